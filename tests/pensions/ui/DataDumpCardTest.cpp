// The print menu's data-dump card and the reimbursement card's user-defined summary as the operator
// uses them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/ui/QtTestSupport.h"
#include "pensions/ui/DataDumpCard.h"
#include "pensions/ui/ReimbursementCard.h"
#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"
#include "setup/SummaryLayouts.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"

using pensions::ui::DataDumpCard;

namespace {

// A practice with one nurse paid in April and May, and a layout of gross pay and the post title.
struct DumpFixture : ::testing::Test {
    // Declared before Session and Context because members are initialised in order and Session
    // opens this path.
    TempFolder Folder;
    TempFolder Out; // the operator's folder for dumps
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    platform::RecordingCanvas Recorded;
    printing::ui::PrintMenuContext Context{Session,
                                           Prompter,
                                           [] {},
                                           [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                                               // Each print gets a new DocumentSeries over the one
                                               // Recorded canvas, so the tests can read the calls
                                               // after the card has let its own canvas go.
                                               return std::make_unique<platform::DocumentSeries>(Recorded);
                                           },
                                           {},
                                           {},
                                           nullptr};

    void SetUp() override {
        TestApp();
        CopyShippedDataSet(Folder.Path, "test");
        // Session was constructed before the shipped files were copied in, so the tax parameters
        // and practice settings are read here, once the files exist.
        Session.Tax = store::ReadTaxParameters(OpenDataSet(Folder.Path));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        const auto& data = Session.Data;
        auto e = data.ReadEmployeeRecordRaw(1);
        store::SetInUse(e.InUse, true);
        e.Forename.Set("Ann");
        e.Surname.Set("Nurse");
        e.EmployeeType = 1;
        store::SetInUse(e.Posts[0].InUse, true);
        e.Posts[0].Title.Set("Nurse");
        data.WriteEmployeeRecord(1, e);
        for (int month : {1, 2}) {
            auto m = store::BlankMonthly();
            store::SetInUse(m.InUse, true);
            m.PayCategory = 1;
            store::SetInUse(m.PostInUse[0], true);
            m.PostBudgetHead[0] = 1;
            // Month 1 is April and pays 1000.50; month 2 is May and pays 2001.00. The two differ,
            // so a dump of one month cannot be mistaken for the other, and together they make the
            // 3001.50 that the summary test looks for.
            m.PostSalary[0] = 1000.5f * month;
            m.NITableLetter = 1;
            data.WriteMonthlyRecord(1, month, m);
        }
        setup::SummaryLayout layout;
        // An ASSERT that fails in SetUp also keeps the test body from running, so no test goes on
        // without its layout.
        ASSERT_TRUE(setup::PlaceSummaryColumn(layout, 2, 1, true, Prompter));
        ASSERT_TRUE(setup::PlaceSummaryColumn(layout, 3, 67, true, Prompter));
        ASSERT_EQ(setup::OkSummaryLayout(layout, 1, "Gross and post", data, Prompter).Outcome,
                  setup::CardOutcome::Saved);
        // Drops whatever saving the layout reported, so the history holds only what the test
        // itself causes.
        Prompter.Clear();
    }
    std::string LastMessage() const {
        // Returns an empty text when nothing has been asked, since back() on an empty history
        // would be undefined.
        return Prompter.History().empty() ? "" : Prompter.History().back().Text;
    }
};

} // namespace

TEST_F(DumpFixture, EntersWithTheKeptFileAndTheLayoutsAndKeepsTotalsOnlyAlone) {
    // The data folder (a new data set's default) gives way to the folder above: the dump may not go there.
    Session.Practice.DumpFolder = Folder.Path.string();
    // The kept name carries a leading backslash. The box must show folder and name joined by a
    // single slash, as in /home/pm/dumps/payroll.txt.
    Session.Practice.DumpFileName = "\\payroll.txt";
    DataDumpCard card(Context);
    card.resize(760, 420);
    card.show();
    card.Entering(2);
    EXPECT_EQ(card.DumpBox->text().toStdString(), (Folder.Path.parent_path() / "payroll.txt").string());
    Session.Practice.DumpFolder = "/home/pm/dumps";
    card.Entering(2);
    EXPECT_EQ(card.DumpBox->text().toStdString(), "/home/pm/dumps/payroll.txt");
    ASSERT_EQ(card.UserCombo1->count(), 1);
    EXPECT_EQ(card.UserCombo1->itemText(0).trimmed(), "Gross and post");
    // No layout is chosen for the operator, even when there is just one.
    EXPECT_EQ(card.UserCombo1->currentIndex(), -1);
    EXPECT_EQ(card.DumpCombo->currentIndex(), 2);
    EXPECT_EQ(card.DumpCombo->itemText(0), "All budgets");
    EXPECT_TRUE(card.DelimiterOption[0]->isChecked());
    EXPECT_TRUE(card.ExcelPeriodOption[1]->isChecked());
    EXPECT_EQ(card.ExcelPeriodCombo->count(), 12);
    EXPECT_FALSE(card.ChooseMonths1->isEnabled());
    SaveScreenshot(&card, "DataDumpCard");
    // The file box is pale cyan while it has the focus, white once left.
    QApplication::setActiveWindow(&card);
    card.DumpBox->setFocus();
    Settle();
    EXPECT_EQ(card.DumpBox->palette().color(QPalette::Base), QColor(160, 255, 255));
    card.UserCombo1->setFocus();
    Settle();
    EXPECT_EQ(card.DumpBox->palette().color(QPalette::Base), QColor(Qt::white));

    // Options 0 and 2 are ticked first so that option 3 has something to clear. Clicking option 1
    // afterwards must clear option 3 in turn, so the rule works both ways.
    card.IncludeOption[2]->click();
    card.IncludeOption[0]->click();
    card.IncludeOption[3]->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(card.IncludeOption[i]->isChecked(), i == 3) << i;
    card.IncludeOption[1]->click();
    EXPECT_FALSE(card.IncludeOption[3]->isChecked());
    EXPECT_TRUE(card.IncludeOption[1]->isChecked());

    // Option 0 offers the four quarters in place of the twelve months. Option 3 needs no list and
    // disables it, and option 4 turns on the month button instead.
    card.ExcelPeriodOption[0]->click();
    EXPECT_EQ(card.ExcelPeriodCombo->count(), 4);
    card.ExcelPeriodOption[3]->click();
    EXPECT_FALSE(card.ExcelPeriodCombo->isEnabled());
    card.ExcelPeriodOption[4]->click();
    EXPECT_TRUE(card.ChooseMonths1->isEnabled());
    // With a layout chosen, OK gets past that check and refuses for the months alone.
    card.UserCombo1->setCurrentIndex(0);
    EXPECT_FALSE(card.OK10_Click());
    EXPECT_EQ(LastMessage(),
              "You have opted to choose the months for the excel dump but you have not selected "
              "any months.\n\nClick on the 'Choose Months' button and select the months.");
    // A refusal also puts the focus on the control that would put it right.
    EXPECT_EQ(card.focusWidget(), card.ChooseMonths1);
}

TEST_F(DumpFixture, BrowseThenOkWritesTheFileAndLeavesTheCard) {
    DataDumpCard card(Context);
    card.show();
    card.Entering(2);
    bool left = false;
    // A successful OK leaves the card by way of Cancel10, so its clicked signal tells whether the
    // card was left. The flag stays false after the refusal and turns true once the file is
    // written.
    QObject::connect(card.Cancel10, &QPushButton::clicked, [&] { left = true; });
    const QString chosen = QString::fromStdString((Out.Path / "april.txt").string());
    // Stands in for the file dialog, so Browse returns a path at once without a modal window.
    card.ChooseDumpFile = [&](QWidget*, const QString&) { return chosen; };
    card.BrowseBtn->click();
    EXPECT_EQ(card.DumpBox->text(), chosen);
    card.DumpCombo->setCurrentIndex(0);
    card.ExcelPeriodCombo->setCurrentIndex(0);
    // Budget and period are set but no layout is, which is enough to refuse.
    EXPECT_FALSE(card.OK10_Click());
    EXPECT_EQ(Prompter.History().back().Title, "Selection Error");
    EXPECT_FALSE(left);
    card.UserCombo1->setCurrentIndex(0);
    // This option puts the employee's name at the front of each line, and delimiter option 1
    // separates the fields with commas. The keyboard test leaves both alone and gets tabs and no
    // name.
    card.IncludeOption[1]->click();
    card.DelimiterOption[1]->click();
    ASSERT_TRUE(card.OK10_Click()) << LastMessage();
    EXPECT_TRUE(left);
    EXPECT_EQ(Prompter.History().back().Title, "Success");
    // One nurse and one month give one line. Texts are quoted with a blank on each side, the
    // amount has two decimals, and a blank comes before the CR LF.
    EXPECT_EQ(Out.Read("april.txt"), "\" Ann Nurse \",1000.50,\" Nurse \" \r\n");
    // Read afresh from disk, which shows that the name was saved and not just held in Session, and
    // that it was saved without its folder.
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings.DumpFileName, "april.txt");
}

// Browse's chooser starts on the box's file, offers text files and gives a bare name ".txt".
TEST_F(DumpFixture, BrowseChooserAddsTheTextExtension) {
    QFileDialog dialog;
    // Qt's own dialog is used so that selectFile and selectedFiles behave alike on each platform
    // without a system window.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString kept = QString::fromStdString((Out.Path / "june.txt").string());
    pensions::ui::PrepareDumpFileDialog(dialog, kept);
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QString::fromStdString(Out.Path.string()));
    EXPECT_EQ(dialog.nameFilters(), QStringList{"*.txt"});
    // A bare "march" gains ".txt", while "march.TXT" already has an extension and keeps its
    // capitals.
    for (const auto& [typed, expected] : {std::pair{"march", "march.txt"}, {"march.TXT", "march.TXT"}}) {
        dialog.selectFile(QString::fromStdString((Out.Path / typed).string()));
        ASSERT_FALSE(dialog.selectedFiles().isEmpty());
        EXPECT_EQ(QFileInfo(dialog.selectedFiles().constFirst()).fileName(), expected) << typed;
    }
}

// The card joins the print menu as card 5; keys alone choose a layout and make the file.
TEST_F(DumpFixture, JoinsThePrintMenuAndWorksByKeyboard) {
    Session.Practice.DumpFolder = Out.Path.string() + "/";
    Session.Practice.DumpFileName = "keys.txt";
    // Registered before the menu is built, because the menu makes its cards from what is
    // registered.
    printing::ui::RegisterPrintCard(DataDumpCard::CardIndex,
                                    [](const printing::ui::PrintMenuContext& context, QWidget* parent) {
                                        return new DataDumpCard(context, parent);
                                    });
    printing::ui::PrintOutput_Mainfrm menu(Context);
    // The menu already holds its card, as the cast below shows. Unregistering at once keeps the
    // card out of menus that other tests build.
    printing::ui::UnregisterPrintCard(DataDumpCard::CardIndex);
    menu.Opening();
    menu.show();
    QApplication::setActiveWindow(&menu);
    auto* card = dynamic_cast<DataDumpCard*>(menu.tab1->widget(DataDumpCard::CardIndex));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(menu.tab1->tabText(DataDumpCard::CardIndex), "Excel Dump");
    EXPECT_TRUE(menu.tab1->isTabEnabled(DataDumpCard::CardIndex));
    menu.tab1->setCurrentIndex(DataDumpCard::CardIndex);
    // Turning to the tab puts the focus on the layout list, so the operator can start with the
    // arrow keys.
    ASSERT_EQ(QApplication::focusWidget(), card->UserCombo1);
    QTest::keyClick(card->UserCombo1, Qt::Key_Down); // the first layout
    EXPECT_EQ(card->UserCombo1->currentIndex(), 0);
    card->ExcelPeriodCombo->setFocus();
    QTest::keyClick(card->ExcelPeriodCombo, Qt::Key_Down); // April
    EXPECT_EQ(card->ExcelPeriodCombo->currentIndex(), 0);
    // F2 goes to the menu and not to the card; the menu passes it on as the current card's OK.
    QTest::keyClick(&menu, Qt::Key_F2);
    ASSERT_FALSE(Prompter.History().empty());
    EXPECT_EQ(Prompter.History().back().Title, "Success") << LastMessage();
    // The same April line as in the Browse test, but with the default tab and without the name.
    EXPECT_EQ(Out.Read("keys.txt"), "1000.50\t\" Nurse \" \r\n");
    SaveScreenshot(&menu, "PrintOutput_Mainfrm_DataDumpCard");
}

TEST_F(DumpFixture, ReimbursementCardPrintsTheUserDefinedSummaryWithItsDeclaration) {
    pensions::ui::ReimbursementCard card(Context);
    card.resize(820, 460);
    card.show();
    card.Entering(2);
    EXPECT_TRUE(card.SummaryOption[3]->isEnabled());
    card.SummaryChosen(3);
    ASSERT_EQ(card.UserCombo->count(), 1);
    EXPECT_EQ(card.UserCombo->currentIndex(), -1);
    // Period and reimbursement are chosen first, so the summary is the only choice left for OK to
    // refuse over.
    card.PeriodCombo->setCurrentIndex(0);
    card.ReimbursementCombo->setCurrentIndex(0);
    EXPECT_FALSE(card.OK5_Click());
    EXPECT_EQ(LastMessage(), "You have failed to select a user-defined summary.");
    card.UserCombo->setCurrentIndex(0);
    SaveScreenshot(&card, "ReimbursementCard_UserDefined");

    // Queued before the click because OK asks its question while it runs. Cancel makes OK return
    // false with nothing drawn, not even the summary without its declaration.
    Prompter.QueueAnswer(platform::Answer::Cancel);
    EXPECT_FALSE(card.OK5_Click());
    EXPECT_EQ(Prompter.History().back().Title, "Option of Declaration Sheet");
    // The question's own words, as the practice has always read them.
    EXPECT_TRUE(Prompter.History().back().Text.ends_with(
        "\n\nDo you want to print a declaration sheet with the user-defined surgery?"));
    EXPECT_TRUE(Recorded.Calls().empty());

    Prompter.QueueAnswer(platform::Answer::Yes);
    ASSERT_TRUE(card.OK5_Click()) << LastMessage();
    bool declaration = false, row = false, total = false;
    // The flags only gather whether each text occurs somewhere, so the order of the pages and the
    // position on them do not matter.
    for (const auto& c : Recorded.CallsOf(platform::PrintCall::Kind::Text)) {
        declaration = declaration || c.Text == "Claim for direct reimbursement";
        row = row || c.Text == "Ann Nurse";
        // April's 1000.50 and May's 2001.00 add up to 3001.50, so both months must have been
        // counted.
        total = total || c.Text == "3001.50";
    }
    EXPECT_TRUE(declaration);
    EXPECT_TRUE(row);
    EXPECT_TRUE(total); // April and May
}
