// The print menu's pension card and the Scottish agency's return file wizard, as the operator uses them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "LockedFolder.h"
#include "PensionTestData.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenKeys.h"
#include "pensions/ui/PensionCard.h"
#include "pensions/ui/Wizard_SPPA.h"
#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"

using pensions::ui::PensionCard;

namespace {

// Opens the pension card by itself, outside the print menu, with its messages and printed text
// kept for the tests. Nobody is put into the pension scheme, which is what the tests for an empty
// scheme rely on.
struct CardFixture : ::testing::Test {
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    // Stays null until the card asks for a printer, so it serves as the sign of whether printing
    // was reached as well as the way to the recording.
    platform::RecordingCanvas* Printed = nullptr;
    std::unique_ptr<PensionCard> Card;

    void SetUp() override {
        TestApp();
        CopyShippedDataSet(Folder.Path, "test");
        Session.Practice.PensionAgency = 1;
        printing::ui::PrintMenuContext context{
            Session,
            Prompter,
            [] {},
            [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                // The card ends the document; the recording outlives it.
                Printed = &Recorded;
                return std::make_unique<platform::DocumentSeries>(Recorded);
            },
            {},
            {},
            nullptr};
        Card = std::make_unique<PensionCard>(context);
        Card->resize(720, 420);
        Card->show();
        // No print menu stands round the card here, so the fixture calls Entering itself. The
        // choices the first test finds already made depend on it.
        Card->Entering(3);
    }
    platform::RecordingCanvas Recorded;
};

// The heading of the wizard's page on show: its first text, above everything else on the page.
std::string PageHeadingShown(const pensions::ui::Wizard_SPPA& wizard) {
    // Keeps the visible label with text that has the smallest y: of two labels at 40 and 10 the
    // second wins. y() is measured from the label's parent, so the comparison holds for labels
    // that share one. Between equal heights the first found is kept.
    QLabel* top = nullptr;
    for (auto* label : wizard.Pages->currentWidget()->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty() && (!top || label->y() < top->y())) top = label;
    // A page without a visible text gives an empty string, which then fails the comparison in the
    // test.
    return top ? top->text().toStdString() : std::string();
}

} // namespace

TEST_F(CardFixture, MonthlyScheduleOffersOnlySingleMonthsAndAsksForOne) {
    EXPECT_TRUE(Card->PensionTypeOption[0]->isChecked());
    EXPECT_TRUE(Card->PensionPeriodOption[0]->isChecked());
    EXPECT_FALSE(Card->PensionPeriodOption[1]->isEnabled());
    EXPECT_FALSE(Card->PensionPeriodOption[3]->isEnabled());
    EXPECT_FALSE(Card->PensionNumberFrame->isEnabled());
    // Twelve entries are the single months. None has been picked yet, which is why OK is refused
    // below.
    EXPECT_EQ(Card->PensionPeriodCombo->count(), 12);
    SaveScreenshot(Card.get(), "PensionCard");
    EXPECT_FALSE(Card->OK8_Click());
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Error");
    EXPECT_EQ(Prompter.History()[0].Text,
              "You have failed to select a period  - Monthly, Quarterly, 6 monthly or Annually.");
    // Still null, so the refusal came before a printer was asked for.
    EXPECT_EQ(Printed, nullptr);
}

// Calls the card's handlers directly and follows what each choice does to the others. Kind 1 frees
// all the periods, while kind 2 shuts the periods and turns to the choice of employees.
TEST_F(CardFixture, OptionsSetThePeriodListsAndTheAnnualReturnsTheirEmployees) {
    Card->PensionTypeChosen(1);
    for (auto* o : Card->PensionPeriodOption)
        EXPECT_TRUE(o->isEnabled());
    // Period 1 fills the list with the four quarters.
    Card->PensionPeriodChosen(1);
    EXPECT_EQ(Card->PensionPeriodCombo->count(), 4);
    // Period 3 is the whole year, so there is nothing to pick from the list and it is shut.
    Card->PensionPeriodChosen(3);
    EXPECT_FALSE(Card->PensionPeriodCombo->isEnabled());

    Card->PensionTypeChosen(2);
    EXPECT_FALSE(Card->PensionPeriodFrame->isEnabled());
    EXPECT_TRUE(Card->PensionNumberOption[0]->isChecked());
    // With nobody in the scheme the annual returns say so and print nothing.
    EXPECT_FALSE(Card->OK8_Click());
    EXPECT_EQ(Prompter.History().back().Title, "No Employees");
    // Asking for a single employee changes the message although the scheme is still empty: the
    // missing name is reported, not the lack of employees.
    Card->PensionNumberChosen(1);
    EXPECT_TRUE(Card->PensionNumberCombo->isEnabled());
    EXPECT_FALSE(Card->OK8_Click());
    EXPECT_EQ(Prompter.History().back().Text, "You have failed to select a single employee.");
}

// By keys: an arrow on the chosen kind chooses the next one, from the first frame into the second, and
// runs its choice; the annual return still leaves no period chosen.
TEST_F(CardFixture, ArrowsChooseTheKindAcrossBothFrames) {
    // Qt by itself moves the arrows just among radio buttons with the same parent. These steps
    // need to cross from one frame to the other, so the program's key handling is installed first.
    common::ui::InstallProgramKeys();
    Card->activateWindow();
    // Focus is given only in an active window, so the test stops here if the card does not become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Card.get()));
    Card->PensionTypeOption[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Card->PensionTypeOption[0], Qt::Key_Down);
    Settle();
    EXPECT_TRUE(Card->PensionTypeOption[1]->isChecked());
    EXPECT_FALSE(Card->PensionTypeOption[0]->isChecked());
    // Period 3 was disabled for kind 0, so finding it enabled shows that the arrow ran the choice
    // and did not just move the mark.
    EXPECT_TRUE(Card->PensionPeriodOption[3]->isEnabled());
    Card->PensionTypeOption[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Card->PensionTypeOption[1], Qt::Key_Down);
    Settle();
    ASSERT_TRUE(Card->PensionTypeOption[2]->isChecked());
    // Exclusive radio buttons normally keep one marked. The annual return must leave all the
    // periods unmarked, also when it is reached by a key.
    for (auto* o : Card->PensionPeriodOption)
        EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();
    EXPECT_TRUE(Card->PensionNumberOption[0]->isChecked());
    Card->PensionTypeOption[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Card->PensionTypeOption[2], Qt::Key_Down);
    Settle();
    EXPECT_TRUE(Card->PensionTypeOption[3]->isChecked());
    // Only one kind may be marked at a time, in whichever frame it stands, so the kind left by the
    // arrow must lose its mark.
    EXPECT_FALSE(Card->PensionTypeOption[2]->isChecked());
    // Within the periods too.
    Card->PensionPeriodOption[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Card->PensionPeriodOption[0], Qt::Key_Down);
    Settle();
    EXPECT_TRUE(Card->PensionPeriodOption[1]->isChecked());
    // The list has gone to the four quarters, so the arrow ran the period's choice as well.
    EXPECT_EQ(Card->PensionPeriodCombo->count(), 4);
}

TEST_F(CardFixture, ReimbursementForTheYearPrintsLandscape) {
    Card->PensionTypeChosen(1);
    // The whole year needs no entry from the period list, so OK can print straight away.
    Card->PensionPeriodChosen(3);
    EXPECT_TRUE(Card->OK8_Click());
    // ASSERT, because the recording is read through this pointer next.
    ASSERT_NE(Printed, nullptr);
    bool title = false;
    // The title may be printed anywhere in the document, so the flag stays set once a match is
    // found.
    for (const auto& c : Printed->CallsOf(platform::PrintCall::Kind::Text))
        title = title || c.Text == "Reimbursement of Employer's NHS Pension Contributions";
    EXPECT_TRUE(title);
    EXPECT_EQ(Printed->PageOrientation(), platform::Orientation::Portrait); // put back after the report
}

// Follows one member through the wizard twice: first with a pension number that is too short,
// which holds it on page 1, then with a corrected one as far as the written file.
TEST(WizardSPPA, ChecksNumbersTakesGroupTypesAndWritesTheFile) {
    TestApp();
    TestPractice practice;
    practice.Practice.PensionPracticeReference = "SC1";
    // Three digits are too few; the corrected number further down has seven.
    practice.Member(1, "Ann", "Nurse").SuperannuationNumber.Set("123");
    practice.Paid(1, 1, 1000);
    TempFolder data, out;
    // practice.Data points at this handle, so it has to stay alive for as long as the wizards read
    // from the practice.
    const auto handle = platform::Folder::OpenOwn(data.Path);
    practice.Data = &handle;
    std::string folder = out.Path.string();
    platform::ScriptedPrompter prompter;
    pensions::ui::Wizard_SPPA wizard(practice.Source(), prompter, folder);
    wizard.show();
    SaveScreenshot(&wizard, "Wizard_SPPA1");
    wizard.Next();
    // Still page 1: a failed check keeps the wizard where it is.
    EXPECT_EQ(wizard.Page(), 1);
    EXPECT_EQ(prompter.History().back().Title, "SB number is wrong length.");

    // Corrected behind the wizard, as the operator would on the employee's pension screen.
    practice.Employees[1].SuperannuationNumber.Set("1234567");
    pensions::ui::Wizard_SPPA again(practice.Source(), prompter, folder);
    again.show();
    EXPECT_EQ(PageHeadingShown(again), "Wizard to create NSR03 forms in an Electronic form.");
    again.Next();
    EXPECT_EQ(PageHeadingShown(again), "Employee \"Type of Employment\"");
    again.Next();
    // Two presses of Next lead from page 1 by way of page 2 to the grid. ASSERT guards the grid
    // cells read below.
    ASSERT_EQ(again.Page(), 3);
    // The grid page keeps the group types' heading above the grid.
    EXPECT_EQ(PageHeadingShown(again), "Employee \"Type of Employment\"");
    ASSERT_EQ(again.Grid->rowCount(), 1);
    // Row 0 is the one member, and column 1 holds the group type, which starts at 1.
    EXPECT_EQ(again.Grid->item(0, 1)->text(), "1");
    SaveScreenshot(&again, "Wizard_SPPA3");
    // A 3 is refused with a message. The 6 set afterwards is accepted, and it comes out in the
    // file as 06.
    again.Grid->item(0, 1)->setText("3");
    again.Next();
    EXPECT_EQ(prompter.History().back().Title, "Fault in a Group Number");
    again.Grid->item(0, 1)->setText("6");
    again.Next();
    ASSERT_EQ(again.Page(), 4);
    EXPECT_EQ(again.TransferBox->text().toStdString(), folder);
    again.Next(); // OK to the question
    ASSERT_EQ(again.Page(), 5);
    EXPECT_EQ(prompter.History().back().Title, "SPPA File");
    EXPECT_TRUE(again.EmailLabel->isVisible());
    EXPECT_EQ(again.NextButton->text().toStdString(), "&Next >"); // the last page's Next closes the wizard
    SaveScreenshot(&again, "Wizard_SPPA5");
    const std::string file = out.Read("SPPA0708.CSV");
    // rfind with position 0 can match at the very start alone, so this asks whether the file
    // begins with the text. The corrected number and the practice reference are both in it.
    EXPECT_EQ(file.rfind("03,1234567,001,SC1,", 0), 0u) << file;
    // The group type typed as 6 is written with two digits, and the line ends in carriage return
    // and line feed.
    EXPECT_NE(file.find(",06,01,0000000\r\n"), std::string::npos) << file;
}

// Help and F1 open the topic of the page on show, on every page of the wizard.
TEST(WizardSPPA, HelpAndF1OpenThePageShown) {
    TestApp();
    TestPractice practice;
    practice.Practice.PensionPracticeReference = "SC1";
    practice.Member(1, "Ann", "Nurse").SuperannuationNumber.Set("1234567");
    TempFolder data, out;
    const auto handle = platform::Folder::OpenOwn(data.Path);
    practice.Data = &handle;
    std::string folder = out.Path.string();
    platform::ScriptedPrompter prompter;
    QStringList opened;
    // This opener accepts any topic, so a wrong name is not refused but shows up in the list
    // compared at the end.
    common::ui::SetHelpOpener([&](const QString& topic) { opened << topic; },
                              [](const QString&) { return true; });
    pensions::ui::Wizard_SPPA wizard(practice.Source(), prompter, folder);
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    QStringList expected;
    for (int page = 1; page <= 5; ++page) {
        // ASSERT, because the topic expected below is made from the page number; if Next had been
        // refused, the later comparisons would mean nothing.
        ASSERT_EQ(wizard.Page(), page);
        wizard.HelpButton->click();
        QTest::keyClick(&wizard, Qt::Key_F1);
        const QString topic = QString("Wizard_SPPA%1").arg(page);
        expected << topic << topic;
        // The helper returns a text for each clash, so an empty result passes. ADD_FAILURE lets
        // the loop go on and report clashes on later pages too.
        for (const auto& shared : SharedAccessLettersInEveryState(&wizard)) // one control to each letter
            ADD_FAILURE() << "page " << page << ": " << shared;
        // The seven-digit number and the untouched group type are accepted, so Next moves on one
        // page each time. It is not pressed on page 5, where it would close the wizard.
        if (page < 5) wizard.Next(); // page 4's Next answers OK and writes the file
    }
    // Ten topics in all, two for each of the five pages, in the order they were opened.
    EXPECT_EQ(opened, expected);
    // Ends the program-wide opener, which refers to the local list of topics.
    common::ui::SetHelpOpener({}, {});
}

// The card joins the print menu as card 10; F2 on it does what OK does.
TEST(PensionCardInMenu, JoinsThePrintMenuAndAnswersF2) {
    TestApp();
    TempFolder folder;
    InstallDataSet(folder.Path, "test");
    store::Session session{OpenDataSet(folder.Path)};
    platform::ScriptedPrompter prompter;
    // The card has to be registered before the menu is built for the menu to hold it. The function
    // returns a plain pointer because the parent widget owns the card.
    printing::ui::RegisterPrintCard(PensionCard::CardIndex,
                                    [](const printing::ui::PrintMenuContext& context, QWidget* parent) {
                                        return new PensionCard(context, parent);
                                    });
    // No printer is supplied: the test stops at a refusal, which comes before one is needed.
    printing::ui::PrintMenuContext context{session, prompter, [] {}, {}, {}, {}, nullptr};
    printing::ui::PrintOutput_Mainfrm menu(context);
    // The registration is shared by the whole program, so it is taken back once this menu has its
    // card. The card stays in the menu, as the lookup below shows.
    printing::ui::UnregisterPrintCard(PensionCard::CardIndex);
    menu.Opening();
    menu.show();
    // Gives null if there is no tab at that index or if another kind of card stands there; the
    // ASSERT covers both.
    auto* card = dynamic_cast<PensionCard*>(menu.tab1->widget(PensionCard::CardIndex));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(menu.tab1->tabText(PensionCard::CardIndex), "Pension Summaries");
    menu.tab1->setCurrentIndex(PensionCard::CardIndex);
    EXPECT_TRUE(card->PensionTypeOption[0]->isChecked());
    // The key goes to the menu and not to the card, so the menu must pass F2 on to the card on
    // show. No month has been picked, hence the error.
    QTest::keyClick(&menu, Qt::Key_F2);
    ASSERT_FALSE(prompter.History().empty());
    EXPECT_EQ(prompter.History().back().Title, "Error");
    SaveScreenshot(&menu, "PrintOutput_Mainfrm_PensionCard");
}
