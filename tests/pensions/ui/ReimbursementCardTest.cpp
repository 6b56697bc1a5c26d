// The print menu's reimbursement card as the operator uses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "RecordedCardFixture.h"
#include "TempFolder.h"
#include "common/ui/QtTestSupport.h"
#include "pensions/ui/AuditCard.h"
#include "pensions/ui/ReimbursementCard.h"
#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"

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
    EXPECT_EQ(Card->ReimbursementCombo->currentIndex(), 1);
    EXPECT_EQ(Card->ReimbursementCombo->itemText(0), "All budgets");
    EXPECT_FALSE(Card->ChooseMonths->isEnabled());
    EXPECT_TRUE(Card->SummaryOption[2]->isEnabled());
    SaveScreenshot(Card.get(), "ReimbursementCard");

    EXPECT_FALSE(Card->OK5_Click());
    EXPECT_EQ(LastMessage(), "You have failed to select a period for the reimbursement summary");
    Card->PeriodChosen(4);
    EXPECT_TRUE(Card->ChooseMonths->isEnabled());
    EXPECT_FALSE(Card->OK5_Click());
    EXPECT_EQ(LastMessage(),
              "You have opted to choose the months for the reimbursement statement but you have "
              "not selected any months.\n\nClick on the 'Choose Months' button and select the "
              "months.");
    Card->NumberChosen(1);
    Card->PeriodChosen(3);
    EXPECT_FALSE(Card->OK5_Click());
    EXPECT_EQ(LastMessage(), "You have failed to select a single employee.");
    EXPECT_FALSE(Printed);
}

TEST_F(ReimbursementCardFixture, PracticeSummaryPrintsTheSheetAndTheClaimForm) {
    Card->SummaryChosen(1);
    Card->PeriodCombo->setCurrentIndex(0);
    Card->ReimbursementCombo->setCurrentIndex(0);
    EXPECT_TRUE(Card->OK5_Click()) << LastMessage();
    EXPECT_TRUE(Printed);
    EXPECT_TRUE(PrintedText("Summary of amounts claimed on PS4 A (Annex) forms"));
    EXPECT_TRUE(PrintedText("(All budgets)"));
    EXPECT_TRUE(PrintedText("(All Budgets)"));
    EXPECT_TRUE(PrintedText("Claim for direct reimbursement"));
}

TEST_F(ReimbursementCardFixture, RegistrarsWithoutPayslipsAreReportedAndTheMonthChooserKeepsItsMonths) {
    Card->EmployeeKindChosen(1);
    EXPECT_FALSE(Card->SummaryFrame->isEnabled());
    EXPECT_FALSE(Card->NumberOption[1]->isEnabled());
    Card->PeriodChosen(3);
    EXPECT_FALSE(Card->OK5_Click());
    ASSERT_FALSE(Prompter.History().empty());
    EXPECT_EQ(Prompter.History().back().Title, "No registrars / assistants");
    EXPECT_FALSE(Printed);

    QTimer::singleShot(0, [] {
        auto* chooser =
            qobject_cast<pensions::ui::PrintOutput_FundMonthsfrm*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->MonthsList->item(1)->setSelected(true);
        chooser->MonthsList->item(11)->setSelected(true);
        SaveScreenshot(chooser, "PrintOutput_FundMonthsfrm");
        chooser->OK_Click();
    });
    Card->PeriodChosen(4);
    Card->ChooseMonthsClick();
    EXPECT_TRUE(Card->ChosenMonths[2]);
    EXPECT_TRUE(Card->ChosenMonths[12]);
    EXPECT_FALSE(Card->ChosenMonths[1]);
}

TEST_F(ReimbursementCardFixture, GroupOfEmployeesForcesTheGeneralLayoutAndPrintsTheGroup) {
    EXPECT_FALSE(Card->NumberOption[2]->isEnabled()); // no group headings yet
    Session.Practice.GroupHeadingCount = 2;
    Session.Practice.GroupHeadings[1] = "Receptionists";
    Session.Practice.GroupHeadings[2] = "Nurses";
    Card->Entering(3);
    ASSERT_TRUE(Card->NumberOption[2]->isEnabled());
    Card->EmployeeKindChosen(1);
    Card->NumberChosen(2);
    EXPECT_TRUE(Card->EmployeeOption[0]->isChecked()); // back to a budget
    EXPECT_FALSE(Card->EmployeeOption[1]->isEnabled());
    EXPECT_TRUE(Card->SummaryOption[2]->isChecked());
    EXPECT_FALSE(Card->SummaryFrame->isEnabled());
    ASSERT_EQ(Card->EmployeeCombo->count(), 2);
    EXPECT_EQ(Card->EmployeeCombo->itemText(1), "Nurses");
    Card->PeriodCombo->setCurrentIndex(0);
    EXPECT_FALSE(Card->OK5_Click());
    EXPECT_EQ(LastMessage(), "You have failed to select a Group Heading");
    Card->EmployeeCombo->setCurrentIndex(0);
    SaveScreenshot(Card.get(), "ReimbursementCard_Group");
    EXPECT_TRUE(Card->OK5_Click()) << LastMessage();
    EXPECT_TRUE(PrintedText("Employee Group  --  Receptionists"));
    EXPECT_TRUE(PrintedText("Figures for April, May & June 2007"));

    // Back to all employees: every summary kind may be chosen again.
    Card->NumberChosen(0);
    EXPECT_TRUE(Card->SummaryFrame->isEnabled());
    EXPECT_TRUE(Card->SummaryOption[0]->isEnabled());
    EXPECT_TRUE(Card->EmployeeOption[1]->isEnabled());
}

TEST(AuditCard, PrintsTheYearWithoutChoices) {
    TestApp();
    TempFolder folder;
    store::CreateShippedDataSet(folder.Path, "test");
    store::Session session{folder.Path};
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
    pensions::ui::AuditCard card(context);
    card.resize(600, 300);
    card.show();
    card.Entering(3);
    EXPECT_TRUE(card.AuditColourCheck->isChecked());
    SaveScreenshot(&card, "AuditCard");
    EXPECT_TRUE(card.OK4_Click());
    bool title = false;
    for (const auto& c : recorded.CallsOf(platform::PrintCall::Kind::Text))
        title = title || c.Text == "Summary of expenditure on staff salaries";
    EXPECT_TRUE(title);
}
