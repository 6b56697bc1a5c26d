// A month of several posts whose whole pay comes to a penny or two, held a hair under (0.03 less 0.02)
// or over (0.05 less 0.04) in single precision: pay is shared by only when it comes to more than a
// penny, and then the post that earned it bears the month's employer pension and the post with none
// bears nothing; a penny shares nothing, however its last bits fall.
#include <gtest/gtest.h>

#include "ViewModelFixture.h"
#include "store/TaxParameters.h"
#include "views/BudgetView.h"

namespace {

TEST(BudgetPennyOfPay, OnlyMoreThanAPennyIsSharedAndThenThePostThatEarnedItBearsThePension) {
    const auto tax = store::DefaultTaxParameters(true);
    store::PracticeSettings practice;
    const auto e = viewtest::Staff("Penny", 2);
    struct Case {
        const char* Name;
        float Salary, Cash;
        double Pension; // what the post that earned the pay bears
    };
    for (const Case c : {Case{"PennyHeldLow", 0.03f, -0.02f, 0}, Case{"PennyHeldHigh", 0.05f, -0.04f, 0},
                         Case{"TwoPenceHeldLow", 0.04f, -0.02f, 50}, Case{"TwoPenceHeldHigh", 0.05f, -0.03f, 50}}) {
        SCOPED_TRACE(c.Name);
        store::MonthlyRecord m = viewtest::Month(2, c.Salary + c.Cash);
        m.PensionScheme = 1;
        m.EmployerPension = 50;
        for (std::size_t k = 0; k < 2; ++k) {
            store::SetInUse(m.PostInUse[k], true);
            m.PostBudgetHead[k] = 1;
            m.PostPensionBudgetPercent[k] = 100;
        }
        m.PostSalary[0] = c.Salary;
        m.PostCashAdjustment[0] = c.Cash;
        const auto earner = views::PostMonthCosts(e, m, 1, practice, tax, {1});
        ASSERT_TRUE(earner.Charged);
        EXPECT_NEAR(earner.Sums[views::EmployerPension], c.Pension, 1e-9);
        EXPECT_NEAR(earner.PensionCharged, c.Pension, 1e-9);
        const auto idle = views::PostMonthCosts(e, m, 2, practice, tax, {1});
        ASSERT_TRUE(idle.Charged);
        EXPECT_NEAR(idle.Sums[views::EmployerPension], 0, 1e-9);
    }
}

} // namespace
