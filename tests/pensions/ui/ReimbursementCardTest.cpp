// The print menu's reimbursement card as the operator uses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "LockedFolder.h"
#include "PrintJobDefaults.h"
#include "RecordedCardFixture.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenKeys.h"
#include "pensions/RegistrarPayments.h"
#include "pensions/ui/AuditCard.h"
#include "pensions/ui/ReimbursementCard.h"
#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"
#include "store/Tables.h"

using pensions::ui::ReimbursementCard;

namespace {

struct ReimbursementCardFixture : RecordedCardFixture<ReimbursementCard> {
    void SetUp() override { MakeCard(820, 460); }
    std::string LastMessage() const { return Last().Text; }
};

} // namespace

TEST_F(ReimbursementCardFixture, EntersOnTheClaimForBudgetNoughtAndRefusesAMissingPeriod) {
    EXPECT_TRUE(Card->PeriodOption[0]->isChecked());
    EXPECT_TRUE(Card->EmployeeOption[0]->isChecked());
    EXPECT_TRUE(Card->SummaryOption[0]->isChecked());
    EXPECT_TRUE(Card->NumberOption[0]->isChecked());
    // Row 0 is \"All budgets\", so the budgets are one row further down and row 1 is budget 0.
    EXPECT_EQ(Card->ReimbursementCombo->currentIndex(), 1);
    EXPECT_EQ(Card->ReimbursementCombo->itemText(0), "All budgets");
    EXPECT_FALSE(Card->ChooseMonths->isEnabled());
    EXPECT_TRUE(Card->SummaryOption[2]->isEnabled());
    SaveScreenshot(Card.get(), "ReimbursementCard");

    // Works through three refusals, putting right the cause of one before looking for the next: no
    // period, no months chosen, no employee.
    EXPECT_FALSE(Card->OK5_Click());
    EXPECT_EQ(LastMessage(), "You have failed to select a period for the reimbursement summary");
    // Period 4 is the operator's own choice of months, so it frees the button and then insists
    // that some have been chosen.
    Card->PeriodChosen(4);
    EXPECT_TRUE(Card->ChooseMonths->isEnabled());
    EXPECT_FALSE(Card->OK5_Click());
    EXPECT_EQ(LastMessage(),
              "You have opted to choose the months for the reimbursement statement but you have "
              "not selected any months.\n\nClick on the 'Choose Months' button and select the "
              "months.");
    Card->NumberChosen(1);
    // Period 3 needs nothing picked from a list, so the missing employee is what remains to be
    // reported.
    Card->PeriodChosen(3);
    EXPECT_FALSE(Card->OK5_Click());
    EXPECT_EQ(LastMessage(), "You have failed to select a single employee.");
    // None of the three refusals may have asked for a printer.
    EXPECT_FALSE(Printed);
}

TEST_F(ReimbursementCardFixture, PracticeSummaryPrintsTheSheetAndTheClaimForm) {
    Card->SummaryChosen(1);
    Card->PeriodCombo->setCurrentIndex(0);
    Card->ReimbursementCombo->setCurrentIndex(0);
    EXPECT_TRUE(Card->OK5_Click()) << LastMessage();
    EXPECT_TRUE(Printed);
    EXPECT_TRUE(PrintedText("Summary of amounts claimed on PS4 A (Annex) forms"));
    // The two spellings are separate checks, since PrintedText tells capitals apart; both have to
    // be in the printed output.
    EXPECT_TRUE(PrintedText("(All budgets)"));
    EXPECT_TRUE(PrintedText("(All Budgets)"));
    EXPECT_TRUE(PrintedText("Claim for direct reimbursement"));
}

TEST_F(ReimbursementCardFixture, RegistrarsWithoutPayslipsAreReportedAndTheMonthChooserKeepsItsMonths) {
    // Kind 1 is registrars and assistants. It shuts the summary frame and the choice of a single
    // employee.
    Card->EmployeeKindChosen(1);
    EXPECT_FALSE(Card->SummaryFrame->isEnabled());
    EXPECT_FALSE(Card->NumberOption[1]->isEnabled());
    Card->PeriodChosen(3);
    EXPECT_FALSE(Card->OK5_Click());
    // ASSERT, because the next line reads the last message and there might be none.
    ASSERT_FALSE(Prompter.History().empty());
    EXPECT_EQ(Prompter.History().back().Title, "No registrars / assistants");
    EXPECT_FALSE(Printed);

    QStringList opened;
    common::ui::SetHelpOpener([&opened](const QString& topic) { opened << topic; },
                              [](const QString&) { return true; });
    // ChooseMonthsClick does not return while the chooser is open, so the work on it is queued
    // beforehand. The timer runs its function once the chooser's event loop starts.
    QTimer::singleShot(0, [] {
        auto* chooser =
            qobject_cast<pensions::ui::PrintOutput_FundMonthsfrm*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        // The names stand padded in front.
        for (int m : {0, 4, 11}) {
            EXPECT_TRUE(chooser->MonthsList->item(m)->text().startsWith(' ')) << m;
            // List rows count from 0 but the month names from 1, so row 4 is compared with name 5.
            // The padding in front is trimmed off before comparing.
            EXPECT_EQ(chooser->MonthsList->item(m)->text().trimmed(),
                      QString::fromLatin1(store::Trim(store::MonthNames()[static_cast<std::size_t>(m + 1)])));
        }
        // Help and F1 open the chooser's own topic.
        chooser->Help->click();
        chooser->activateWindow();
        chooser->MonthsList->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(chooser));
        QTest::keyClick(chooser->MonthsList, Qt::Key_F1);
        // Rows 1 and 11 are months 2 and 12, which are the places looked at in ChosenMonths below;
        // month 1 was not selected and stays false.
        chooser->MonthsList->item(1)->setSelected(true);
        chooser->MonthsList->item(11)->setSelected(true);
        SaveScreenshot(chooser, "PrintOutput_FundMonthsfrm");
        // Takes over the selection and closes the chooser, which lets ChooseMonthsClick return.
        chooser->OK_Click();
    });
    Card->PeriodChosen(4);
    Card->ChooseMonthsClick();
    common::ui::SetHelpOpener({}, {});
    // The topic appears twice, once from the Help button and once from F1.
    EXPECT_EQ(opened, QStringList({"PrintOutput_FundMonthsfrm", "PrintOutput_FundMonthsfrm"}));
    EXPECT_TRUE(Card->ChosenMonths[2]);
    EXPECT_TRUE(Card->ChosenMonths[12]);
    EXPECT_FALSE(Card->ChosenMonths[1]);
}

TEST_F(ReimbursementCardFixture, GroupOfEmployeesForcesTheGeneralLayoutAndPrintsTheGroup) {
    EXPECT_FALSE(Card->NumberOption[2]->isEnabled()); // no group headings yet
    // Headings are stored from place 1 upwards, so a count of 2 goes with places 1 and 2.
    Session.Practice.GroupHeadingCount = 2;
    Session.Practice.GroupHeadings[1] = "Receptionists";
    Session.Practice.GroupHeadings[2] = "Nurses";
    // The card was entered while the practice had no headings; entering again makes it look at the
    // new count.
    Card->Entering(3);
    ASSERT_TRUE(Card->NumberOption[2]->isEnabled());
    // Registrars are chosen first on purpose, so that the group choice has something to put back
    // to a budget.
    Card->EmployeeKindChosen(1);
    Card->NumberChosen(2);
    EXPECT_TRUE(Card->EmployeeOption[0]->isChecked()); // back to a budget
    EXPECT_FALSE(Card->EmployeeOption[1]->isEnabled());
    EXPECT_TRUE(Card->SummaryOption[2]->isChecked());
    EXPECT_FALSE(Card->SummaryFrame->isEnabled());
    ASSERT_EQ(Card->EmployeeCombo->count(), 2);
    // The list counts from 0 and the headings from 1: row 1 is heading 2, \"Nurses\".
    EXPECT_EQ(Card->EmployeeCombo->itemText(1), "Nurses");
    Card->PeriodCombo->setCurrentIndex(0);
    // The period is set but no heading has been picked, so the heading is what OK asks for.
    EXPECT_FALSE(Card->OK5_Click());
    EXPECT_EQ(LastMessage(), "You have failed to select a Group Heading");
    Card->EmployeeCombo->setCurrentIndex(0);
    SaveScreenshot(Card.get(), "ReimbursementCard_Group");
    EXPECT_TRUE(Card->OK5_Click()) << LastMessage();
    EXPECT_TRUE(PrintedText("Employee Group  --  Receptionists"));
    // Row 0 of the period list was the first quarter of the pension year, printed as its three
    // months.
    EXPECT_TRUE(PrintedText("Figures for April, May & June 2007"));

    // Back to all employees: every summary kind may be chosen again.
    Card->NumberChosen(0);
    EXPECT_TRUE(Card->SummaryFrame->isEnabled());
    for (auto* o : Card->SummaryOption)
        EXPECT_TRUE(o->isEnabled()) << o->objectName().toStdString();
    EXPECT_TRUE(Card->EmployeeOption[1]->isEnabled());
    // The same from a single employee after the group.
    Card->NumberChosen(2);
    // Goes from the group straight to a single employee, without passing through all employees,
    // since that way must free the summaries as well.
    Card->NumberChosen(1);
    for (auto* o : Card->SummaryOption)
        EXPECT_TRUE(o->isEnabled()) << o->objectName().toStdString();
}

// By keys: an arrow on the chosen option chooses the next one and runs its choice, Tab stops once in
// each set of options, and the registrars' choice still leaves no summary kind chosen.
TEST_F(ReimbursementCardFixture, ArrowsChooseWithinEachSetOfOptions) {
    common::ui::InstallProgramKeys();
    Card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Card.get()));
    Card->PeriodOption[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Card->PeriodOption[0], Qt::Key_Down);
    Settle();
    EXPECT_TRUE(Card->PeriodOption[1]->isChecked());
    EXPECT_FALSE(Card->PeriodOption[0]->isChecked());
    // Twelve entries show that the arrow also ran the choice and refilled the list.
    EXPECT_EQ(Card->PeriodCombo->count(), 12); // the months of the year, not the quarters
    // The option that lost its mark no longer takes focus by Tab, which is how Tab comes to stop
    // once in the set.
    EXPECT_EQ(Card->PeriodOption[0]->focusPolicy() & Qt::TabFocus, 0);

    Card->NumberOption[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Card->NumberOption[0], Qt::Key_Down);
    Settle();
    EXPECT_TRUE(Card->NumberOption[1]->isChecked());
    EXPECT_TRUE(Card->EmployeeCombo->isEnabled());

    Card->EmployeeOption[0]->setFocus(Qt::TabFocusReason);
    // A single employee was chosen just above. Moving on to registrars has to take that back to
    // all employees, which the last check confirms.
    QTest::keyClick(Card->EmployeeOption[0], Qt::Key_Down);
    Settle();
    EXPECT_TRUE(Card->EmployeeOption[1]->isChecked());
    for (auto* o : Card->SummaryOption) {
        EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();
        EXPECT_FALSE(o->isEnabled()) << o->objectName().toStdString();
    }
    EXPECT_TRUE(Card->NumberOption[0]->isChecked());
}

// The practice's count of group headings decides the group choice, not whether heading texts are
// stored: a new data set holds "0" in every heading with a count of 0.
TEST_F(ReimbursementCardFixture, GroupOfEmployeesFollowsTheCountOfGroupHeadings) {
    // The middle case separates the two possible rules: heading texts are stored but the count is
    // 0, and the group must not be offered.
    struct Case {
        int Count;
        const char* Heading;
        bool Offered;
    };
    for (const Case c : {Case{0, "0", false}, Case{0, "Nurses", false}, Case{1, "Nurses", true}}) {
        SCOPED_TRACE(c.Count);
        Session.Practice.GroupHeadingCount = static_cast<std::int16_t>(c.Count);
        // Place 0 is passed over because headings are stored from place 1.
        for (std::size_t g = 1; g < Session.Practice.GroupHeadings.size(); ++g)
            Session.Practice.GroupHeadings[g] = c.Heading;
        Card->Entering(3);
        EXPECT_EQ(Card->NumberOption[2]->isEnabled(), c.Offered);
    }
}

// Registrars and assistants of the period print under the card's "Printing summaries" window.
TEST(RegistrarPaymentsRun, PrintsUnderTheSummariesProgressWindow) {
    TestApp();
    TempFolder folder;
    InstallDataSet(folder.Path, "test");
    store::Session session{OpenDataSet(folder.Path)};
    // The record is read, changed and written back, so the fields not set here keep what the data
    // set holds.
    auto e = session.Data.ReadEmployeeRecordRaw(7);
    store::SetInUse(e.InUse, true);
    e.Forename.Set("Dan");
    e.Surname.Set("Registrar");
    e.EmployeeType = 4;
    session.Data.WriteEmployeeRecord(7, e);
    // One month's pay record for the same employee, with one post in use at a salary of 2500,
    // gives the run something to print. Without payslips the card reports that there are no
    // registrars or assistants.
    auto m = store::BlankMonthly();
    store::SetInUse(m.InUse, true);
    m.PayCategory = 4;
    store::SetInUse(m.PostInUse[0], true);
    m.PostSalary[0] = 2500;
    session.Data.WriteMonthlyRecord(7, 2, m);
    platform::ScriptedPrompter prompter;
    platform::RecordingCanvas recorded;
    platform::RecordingProgress progress;
    common::PrintJob job{recorded, prompter, NewPracticePrint, progress};
    // Calls the printing function directly, without the card, so the caption and page label
    // checked below come from the run itself. ASSERT stops the test if nothing was printed.
    ASSERT_TRUE(pensions::PrintRegistrarPaymentsDocument(job, session.Data, session.Practice, 0, 0,
                                                         pensions::StatementPeriod(0, 1), false, {}));
    EXPECT_EQ(progress.Caption, "Printing summaries");
    EXPECT_EQ(progress.PageLabel, "Now printing summaries");
}

TEST(AuditCard, PrintsTheYearWithoutChoices) {
    TestApp();
    TempFolder folder;
    InstallDataSet(folder.Path, "test");
    store::Session session{OpenDataSet(folder.Path)};
    // Set before the card is built; the colour box is then expected to be ticked on entry.
    session.Practice.ColourPrinting = 1;
    platform::ScriptedPrompter prompter;
    platform::RecordingCanvas recorded;
    printing::ui::PrintMenuContext context{session,
                                           prompter,
                                           [] {},
                                           [&](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                                               return std::make_unique<platform::DocumentSeries>(recorded);
                                           },
                                           {},
                                           {},
                                           nullptr};
    // Built after the session, prompter and recording it works with, so it is destroyed before
    // them.
    pensions::ui::AuditCard card(context);
    card.resize(600, 300);
    card.show();
    card.Entering(3);
    EXPECT_TRUE(card.AuditColourCheck->isChecked());
    SaveScreenshot(&card, "AuditCard");
    // Nothing is chosen first: unlike the cards that ask for a period, this one prints as soon as
    // OK is pressed.
    EXPECT_TRUE(card.OK4_Click());
    bool title = false;
    for (const auto& c : recorded.CallsOf(platform::PrintCall::Kind::Text))
        title = title || c.Text == "Summary of expenditure on staff salaries";
    EXPECT_TRUE(title);
}
