// The print menu's budget card as the operator uses it, by mouse and by keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "RecordedCardFixture.h"
#include "common/ScreenLayout.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "pensions/ui/BudgetCard.h"
#include "pensions/ui/DataDumpCard.h"
#include "pensions/ui/ReimbursementCard.h"
#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"

using pensions::ui::BudgetCard;

namespace {

// Runs the budget card against a recorded canvas and scripted prompts, checking what it selects on
// entry, which lacking choices make OK refuse, and what reaches the page. Later tests open the
// modal month chooser, which blocks its caller, so a timer set beforehand has to work it from
// inside. Those tests also build further cards on the same Session to see how ticked months carry
// from one card to another.
struct BudgetCardFixture : RecordedCardFixture<BudgetCard> {
    void SetUp() override {
        // Named before MakeCard builds the card. Row 1 of the budget list is the one selected on
        // entry, so this name must turn up in the print.
        Session.Practice.BudgetNames[1] = "Staff budget";
        MakeCard(760, 440);
    }
};

} // namespace

TEST_F(BudgetCardFixture, EntersOnTheMonthlyAnalysisOfTheFirstBudget) {
    EXPECT_TRUE(Card->BudgetOption[1]->isChecked());
    EXPECT_FALSE(Card->PeriodFrame->isEnabled());
    EXPECT_FALSE(Card->BudgetPeriodCombo->isEnabled());
    // Eleven budgets fill rows 0 to 10 and "All Budgets" takes row 11.
    ASSERT_EQ(Card->BudgetCombo->count(), 12);
    EXPECT_EQ(Card->BudgetCombo->itemText(11), "All Budgets");
    EXPECT_EQ(Card->BudgetCombo->currentIndex(), 1);
    EXPECT_FALSE(Card->BudgetAsIfCheck->isChecked());
    SaveScreenshot(Card.get(), "BudgetCard");
    // If OK refuses, the failure shows the card's last message, which tells what it was lacking.
    EXPECT_TRUE(Card->OKBudget_Click()) << Last().Text;
    EXPECT_TRUE(PrintedText("Budget Analysis   "));
    EXPECT_TRUE(PrintedText("Staff budget"));
    EXPECT_EQ(Recorded.PageOrientation(), platform::Orientation::Landscape);
}

TEST_F(BudgetCardFixture, EmployeeCostsAskForABudgetAndAPeriod) {
    Card->BudgetOptionChosen(0);
    EXPECT_TRUE(Card->BudgetPeriodOption[1]->isChecked());
    EXPECT_EQ(Card->BudgetPeriodCombo->count(), 12);
    EXPECT_EQ(Card->BudgetCombo->count(), 11); // no "All Budgets" for the employee costs
    struct Step {
        std::function<void()> Do;
        const char* Title;
        const char* Text;
    };
    // The steps build on each other: each Do supplies what the step before was refused for, so OK
    // gets as far as its next check. Nothing chosen stops at the budget, budget row 1 stops at the
    // period, and period option 4 stops at the months. Reordering them would change which message
    // comes up.
    const std::vector<Step> steps{
        {[] {}, "No Period", "You have failed to select a budget to be analysed."},
        {[this] { Card->BudgetCombo->setCurrentIndex(1); }, "Error",
         "You have failed to select a period for the reimbursement summary"},
        {[this] { Card->PeriodChosen(4); }, "Error",
         "You have opted to choose the months for the budget statement but you have not selected any months."
         "\n\nClick on the 'Choose Months' button and select the months."},
    };
    for (const auto& step : steps) {
        step.Do();
        EXPECT_FALSE(Card->OKBudget_Click());
        EXPECT_EQ(Last().Title, step.Title);
        EXPECT_EQ(Last().Text, step.Text);
    }
    EXPECT_FALSE(Printed);
    // Period option 0 lists quarters. The year starts in April, so row 0 is April to June and row
    // 1 is July to September, as the print shows.
    Card->PeriodChosen(0);
    Card->BudgetPeriodCombo->setCurrentIndex(1);
    SaveScreenshot(Card.get(), "BudgetCard_EmployeeCosts");
    EXPECT_TRUE(Card->OKBudget_Click()) << Last().Text;
    EXPECT_TRUE(PrintedText("Period of Analysis"));
    EXPECT_TRUE(PrintedText("The Quarter - July 2007, August 2007, September 2007"));
    EXPECT_TRUE(PrintedText("Totals"));
}

TEST_F(BudgetCardFixture, WorksByKeyboardAlone) {
    Card->BudgetOption[0]->setFocus();
    QTest::keyClick(Card->BudgetOption[0], Qt::Key_Space);
    EXPECT_TRUE(Card->BudgetOption[0]->isChecked());
    EXPECT_FALSE(Card->BudgetOption[1]->isChecked());
    // An arrow chooses among the periods and runs the choice.
    Card->activateWindow();
    // Keyboard focus needs an active window. The arrow keys below move focus between the buttons,
    // so the test ends here if the window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Card.get()));
    Card->BudgetPeriodOption[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Card->BudgetPeriodOption[1], Qt::Key_Up);
    Settle();
    EXPECT_TRUE(Card->BudgetPeriodOption[0]->isChecked());
    EXPECT_FALSE(Card->BudgetPeriodOption[1]->isChecked());
    // Going back down to option 1 restores the list of months, which the choice of April below
    // relies on.
    QTest::keyClick(Card->BudgetPeriodOption[0], Qt::Key_Down);
    Settle();
    EXPECT_TRUE(Card->BudgetPeriodOption[1]->isChecked());
    // Choosing from a list moves on to OK.
    Card->BudgetCombo->setFocus();
    QTest::keyClick(Card->BudgetCombo, Qt::Key_Down);
    Card->BudgetPeriodCombo->setFocus();
    // The period list starts with nothing chosen (-1), so a single Down lands on row 0, which is
    // April.
    QTest::keyClick(Card->BudgetPeriodCombo, Qt::Key_Down);
    EXPECT_EQ(Card->BudgetPeriodCombo->currentIndex(), 0);
    QTest::keyClick(Card->BudgetAsIfCheck, Qt::Key_Space);
    EXPECT_TRUE(Card->BudgetAsIfCheck->isChecked());
    Card->OKBudget->setFocus();
    QTest::keyClick(Card->OKBudget, Qt::Key_Space);
    EXPECT_TRUE(Printed) << Last().Text;
    EXPECT_TRUE(PrintedText("April 2007"));
    // Entering again starts from the monthly analysis with the "as if" box clear.
    Card->Entering(3);
    EXPECT_FALSE(Card->BudgetAsIfCheck->isChecked());
    EXPECT_TRUE(Card->BudgetOption[1]->isChecked());
}

// Months ticked in the chooser of one card are the chosen months of the others, until the reimbursement
// card is entered.
TEST_F(BudgetCardFixture, MonthsTickedOnTheDumpCardStayTickedUntilTheClaimCard) {
    // Both extra cards share the fixture's Session. The canvas factory can stay empty because
    // nothing is printed here.
    const printing::ui::PrintMenuContext context{Session, Prompter, [] {}, {}, {}, {}, nullptr};
    pensions::ui::DataDumpCard dump(context);
    dump.Entering(3);
    auto chooseAndCheck = [](std::vector<int> tick, std::vector<int> expected) {
        // Must be queued before ChooseMonthsClick, which returns only once the chooser closes; the
        // timer then fires in the chooser's own event loop. The lists are captured by value
        // because chooseAndCheck has returned by that time.
        QTimer::singleShot(0, [tick, expected] {
            auto* chooser =
                qobject_cast<pensions::ui::PrintOutput_FundMonthsfrm*>(QApplication::activeModalWidget());
            // An ASSERT in a lambda leaves only the lambda, not the test around it.
            ASSERT_NE(chooser, nullptr);
            std::vector<int> shown;
            for (int m = 1; m <= 12; ++m)
                if (chooser->MonthsList->item(m - 1)->isSelected()) shown.push_back(m);
            // Compared before any new ticks are set, so it shows what the chooser opened with.
            EXPECT_EQ(shown, expected);
            for (int m : tick)
                chooser->MonthsList->item(m - 1)->setSelected(true);
            chooser->OK_Click();
        });
    };
    chooseAndCheck({5}, {});
    dump.ChooseMonthsClick();
    Card->Entering(3);
    Card->BudgetOption[0]->click();
    Card->BudgetPeriodOption[4]->click();
    // Month 5 was ticked on the dump card and must already be selected here, although this card
    // has been entered since.
    chooseAndCheck({}, {5});
    Card->ChooseMonthsClick();
    pensions::ui::ReimbursementCard claim(context);
    claim.Entering(3);
    // Entering the claim card has cleared month 5, so the budget card's chooser opens with nothing
    // ticked.
    chooseAndCheck({}, {});
    Card->ChooseMonthsClick();
}

// The month chooser stands centred on the screen each time it opens, and Space ticks or clears the one
// month it is on: the names are padded with blanks in front, which Space must not take as a search.
TEST_F(BudgetCardFixture, MonthChooserOpensCentredAndSpaceTicksOneMonth) {
    common::ScreenGeometry screen;
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Qt gives the screen centre in pixels while the geometry holds twips, hence the conversion.
    // The cast drops any fraction, which the 3-pixel tolerance below allows for.
    screen.ScreenCentreX = static_cast<int>(common::ui::PixelsToTwipsX(middle.x()));
    screen.ScreenCentreY = static_cast<int>(common::ui::PixelsToTwipsY(middle.y()));
    const printing::ui::PrintMenuContext context{Session, Prompter, [] {}, {}, {}, {}, &screen};
    BudgetCard card(context);
    card.resize(760, 440);
    // Kept in the corner so that, on a larger screen, a chooser centred on the card instead of on
    // the screen would fail.
    card.move(0, 0);
    card.show();
    card.Entering(3);
    card.BudgetOption[0]->click();
    card.BudgetPeriodOption[4]->click();
    struct Round {
        std::vector<int> Keys; // rows to press Space on, in turn
        std::vector<int> Expected;
    };
    // The first round presses Space on row 2, which ticks month 3. The second opens with month 3
    // still ticked; two presses on row 3 tick and clear month 4, and one on row 4 ticks month 5,
    // leaving {3, 5}.
    const std::vector<Round> rounds{{{2}, {3}}, {{3, 3, 4}, {3, 5}}};
    for (const auto& round : rounds) {
        // The chooser grows from the button before it waits for the operator: act once it waits.
        QTimer poll;
        poll.setInterval(10);
        // Capturing poll and round by reference is sound because ChooseMonthsClick returns only
        // after the chooser closes, while both are still alive.
        QObject::connect(&poll, &QTimer::timeout, [&poll, &round, middle] {
            auto* chooser =
                qobject_cast<pensions::ui::PrintOutput_FundMonthsfrm*>(QApplication::activeModalWidget());
            if (!chooser) return;
            // Stopped before the keys are sent, so the timer cannot fire again and repeat the
            // presses.
            poll.stop();
            const QRect frame = chooser->frameGeometry();
            EXPECT_NEAR(frame.center().x(), middle.x(), 3);
            EXPECT_NEAR(frame.center().y(), middle.y(), 3);
            for (int row : round.Keys) {
                // NoUpdate moves the current row without selecting it, so that any change in the
                // ticks comes from Space alone.
                chooser->MonthsList->setCurrentRow(row, QItemSelectionModel::NoUpdate);
                QTest::keyClick(chooser->MonthsList, Qt::Key_Space);
            }
            std::vector<int> shown;
            for (int m = 1; m <= 12; ++m)
                if (chooser->MonthsList->item(m - 1)->isSelected()) shown.push_back(m);
            EXPECT_EQ(shown, round.Expected);
            chooser->OK_Click();
        });
        poll.start();
        card.ChooseMonthsClick();
    }
}
