#include <gtest/gtest.h>

#include "ViewModelFixture.h"
#include "common/Rounding.h"
#include "payrun/NationalInsurance.h"
#include "store/TaxParameters.h"
#include "views/BudgetView.h"

using namespace views;
using viewtest::Month;
using viewtest::Staff;

namespace {

void Post(store::MonthlyRecord& m, std::size_t post, float salary, int head) {
    store::SetInUse(m.PostInUse[post], true);
    m.PostSalary[post] = salary;
    m.PostBudgetHead[post] = static_cast<std::int16_t>(head);
    m.PostSalaryBudgetPercent[post] = 100;
    m.PostNICBudgetPercent[post] = 100;
    m.PostPensionBudgetPercent[post] = 100;
}

struct BudgetFixture : ::testing::Test {
    store::TaxParameters Tax = store::DefaultTaxParameters(true);
    store::PracticeSettings Practice;
    std::vector<store::EmployeeRecord> Employees{120};
    std::vector<std::vector<store::MonthlyRecord>> Year{12, std::vector<store::MonthlyRecord>(120)};

    BudgetFixture() {
        for (int m = 1; m <= 12; ++m) {
            Practice.MonthlyBudget[static_cast<std::size_t>(m)][1] = 3000;
            Practice.MonthlyBudget[static_cast<std::size_t>(m)][2] = 0.5;
        }
        Practice.AnnualBudget[1] = 36000;
        Practice.AnnualBudget[2] = 6;
        // Two posts charged to budgets 1 and 2, paid in April.
        Employees[0] = Staff("Split", 2);
        Employees[0].Posts[0].BudgetHead = 1;
        store::SetInUse(Employees[0].Posts[1].InUse, true);
        Employees[0].Posts[1].BudgetHead = 2;
        store::MonthlyRecord split = Month(2, 0);
        Post(split, 0, 1500, 1);
        Post(split, 1, 500, 2);
        split.EmployerPension = 200;
        Year[0][0] = split;
        // One post on budget 1 paid in April and June, with overtime at the unapproved rate.
        Employees[1] = Staff("Single");
        Employees[1].Posts[0].BudgetHead = 3; // moved to budget 3 since
        store::MonthlyRecord single = Month(1, 1000);
        Post(single, 0, 1000, 1);
        single.PostUnapprovedOvertimePay[0] = 100;
        single.PostApprovedOvertimePay[0] = 50;
        single.EmployerPension = 140;
        Year[0][1] = single;
        Year[2][1] = single;
        // A registrar on budget 1 and a post with no budget.
        Employees[2] = Staff("Registrar", 4);
        Year[0][2] = Month(4, 2500);
        Year[0][2].PostBudgetHead[0] = 1;
        Employees[3] = Staff("Unallocated");
        store::MonthlyRecord none = Month(1, 700);
        Post(none, 0, 700, 0);
        Year[0][3] = none;
    }
    BudgetAnalysis Run(BudgetSelection s) { return ComputeBudgetAnalysis(Employees, Year, Practice, Tax, s); }
    double EmployerNICOn(double pay) {
        store::MonthlyRecord m = Month(1, static_cast<float>(pay));
        store::TotalsRecord t;
        payrun::CalculateNIC(m, t, Tax, false);
        return m.EmployerNIC;
    }
};

TEST_F(BudgetFixture, EmployerNicAndPensionAreSplitByPostShare) {
    const auto one = Run({1});
    const auto two = Run({2});
    const double nic = EmployerNICOn(2000);
    const double nicSingle = common::RoundToPenceSingle(static_cast<float>(EmployerNICOn(1050)));
    EXPECT_NEAR(two.Months[0].Sums[EmployerNIC], common::RoundToPence(0.25 * nic), 0.006);
    EXPECT_NEAR(one.Months[0].Sums[EmployerNIC] - nicSingle, common::RoundToPence(0.75 * nic), 0.006);
    EXPECT_NEAR(one.Months[0].Sums[EmployerNIC] - nicSingle + two.Months[0].Sums[EmployerNIC], nic, 0.011);
    EXPECT_NEAR(two.Months[0].Sums[EmployerPension], 50, 0.001);
    EXPECT_NEAR(one.Months[0].Sums[EmployerPension], 150 + 140, 0.001);
    // Salaries and approved overtime only; registrars and unapproved overtime are never charged.
    EXPECT_NEAR(one.Months[0].Sums[Salaries], 2500, 0.001);
    EXPECT_NEAR(one.Months[0].Sums[ApprovedOvertime], 50, 0.001);
    EXPECT_NEAR(OvertimeCashRelief(one.Months[0].Sums), 50, 0.001);
    EXPECT_NEAR(two.Months[0].Sums[NetStaffCosts], 500 + common::RoundToPence(0.25 * nic) + 50, 0.011);
}

TEST_F(BudgetFixture, MonthsBalancesAndVariance) {
    const auto one = Run({1});
    EXPECT_TRUE(one.Months[1].Shown);
    EXPECT_FALSE(one.Months[1].HasData);
    EXPECT_NEAR(one.Months[1].Balance, 3000, 0.001); // an empty month keeps its whole budget
    EXPECT_TRUE(one.Months[2].Shown);
    EXPECT_FALSE(one.Months[3].Shown);
    EXPECT_NEAR(one.Months[1].BalanceToDate, 6000 - one.Months[0].Sums[NetStaffCosts], 0.011);
    ASSERT_TRUE(one.Months[1].Variance);
    EXPECT_NEAR(*one.Months[1].Variance, one.Months[1].BalanceToDate / 6000, 1e-9);
    EXPECT_EQ(*one.AnnualBudget, 36000);

    // A budget of 0.50 a month gives no variance until its budget to date passes 1.00.
    const auto two = Run({2});
    EXPECT_FALSE(two.Months[0].Variance);
    EXPECT_FALSE(two.Months[1].Shown);
    ASSERT_TRUE(two.Months[2].Variance);
}

TEST_F(BudgetFixture, UnallocatedAllBudgetsAndAsIf) {
    const auto unallocated = Run({0});
    EXPECT_NEAR(unallocated.Months[0].Sums[Salaries], 700, 0.001);
    EXPECT_FALSE(unallocated.Months[0].Budget);
    EXPECT_FALSE(unallocated.AnnualBudget);
    EXPECT_EQ(unallocated.Months[0].Balance, 0);
    EXPECT_FALSE(unallocated.Months[0].Variance);

    const auto all = Run({1, true});
    EXPECT_NEAR(all.Months[0].Sums[Salaries], 1500 + 500 + 1000 + 700, 0.001);
    EXPECT_NEAR(*all.Months[0].Budget, 3000.5, 0.001);
    EXPECT_NEAR(*all.AnnualBudget, 36006, 0.001);

    // "As if": the single post's whole year follows its move to budget 3.
    const auto three = Run({3, false, true});
    EXPECT_NEAR(three.Months[0].Sums[Salaries], 1000, 0.001);
    EXPECT_NEAR(three.YearTotals[Salaries], 2000, 0.001);
    EXPECT_NEAR(Run({1, false, true}).YearTotals[Salaries], 1500, 0.001);
    EXPECT_EQ(VarianceText(-0.1234), "-12.3%");
}

// A month's cell is blank at 5p or less either way, a year's total at half a penny or less; approved
// overtime, cash adjustments and relief pay fill one column together.
TEST(BudgetCells, SmallFiguresAreLeftBlank) {
    const struct {
        double Amount;
        const char* Month;
        const char* Total;
    } cases[] = {{0, "", ""},
                 {0.005, "", ""},
                 {0.006, "", "0.01"},
                 {0.05, "", "0.05"},
                 {-0.05, "", "-0.05"},
                 {0.051, "0.05", "0.05"},
                 {0.06, "0.06", "0.06"},
                 {-0.06, "-0.06", "-0.06"},
                 {1234.5, "1234.50", "1234.50"}};
    for (const auto& c : cases) {
        for (const BudgetSum sum : {Salaries, EmployerNIC, EmployerPension, Recovered, NetStaffCosts}) {
            std::array<double, BudgetSumCount> sums{};
            sums[sum] = c.Amount;
            const auto month = BudgetMonthCells(sums);
            const auto total = BudgetTotalCells(sums);
            const std::size_t column = sum == Salaries ? 0 : static_cast<std::size_t>(sum) - 2;
            for (std::size_t k = 0; k < BudgetColumnCount; ++k) {
                EXPECT_EQ(month[k], k == column ? c.Month : "")
                    << c.Amount << " sum " << sum << " column " << k;
                EXPECT_EQ(total[k], k == column ? c.Total : "")
                    << c.Amount << " sum " << sum << " column " << k;
            }
        }
    }
    // Three figures of 3p, 2p and 1p are shown together though each alone would be blank.
    std::array<double, BudgetSumCount> sums{};
    sums[ApprovedOvertime] = 0.03;
    sums[CashAdjustments] = 0.02;
    sums[ReliefPayments] = 0.01;
    EXPECT_EQ(BudgetMonthCells(sums)[1], "0.06");
    sums[CashAdjustments] = -0.02;
    EXPECT_EQ(BudgetMonthCells(sums)[1], "");
    EXPECT_EQ(BudgetTotalCells(sums)[1], "0.02");
}

// The variance is blank before one is worked out and while its size is 0.005 (half a percent) or less.
TEST(BudgetCells, VarianceShownOverHalfAPercent) {
    const struct {
        std::optional<double> Variance;
        const char* Shown;
    } cases[] = {{std::nullopt, ""}, {0.0, ""},          {0.005, ""},       {-0.005, ""},
                 {0.0051, "0.5%"},   {-0.0051, "-0.5%"}, {0.1234, "12.3%"}, {-1.5, "-150.0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(BudgetVarianceCell(c.Variance), c.Shown) << (c.Variance ? *c.Variance : -999.0);
}

} // namespace

namespace {

// Each pay element of a post keeps its own column, and only what the budget bears reaches the net cost.
TEST(BudgetPostCosts, PayElementsKeepTheirOwnColumns) {
    const auto tax = store::DefaultTaxParameters(true);
    store::PracticeSettings practice;
    const auto e = Staff("Elements");
    store::MonthlyRecord m = Month(1, 1000);
    Post(m, 0, 1000, 1);
    m.PostApprovedOvertimePay[0] = 40;
    m.PostCashAdjustment[0] = 30;
    m.PostReliefPayment[0] = 20;
    m.PostUnapprovedOvertimePay[0] = 500; // never charged
    m.PostSalaryBudgetPercent[0] = 50;
    m.PostNICBudgetPercent[0] = 0;
    m.PostPensionBudgetPercent[0] = 100;
    m.EmployerPension = 140;
    const auto c = PostMonthCosts(e, m, 1, practice, tax, {1});
    ASSERT_TRUE(c.Charged);
    EXPECT_NEAR(c.Sums[Salaries], 1000, 0.001);
    EXPECT_NEAR(c.Sums[ApprovedOvertime], 40, 0.001);
    EXPECT_NEAR(c.Sums[CashAdjustments], 30, 0.001);
    EXPECT_NEAR(c.Sums[ReliefPayments], 20, 0.001);
    EXPECT_NEAR(c.PayCharged, 545, 0.001);
    EXPECT_EQ(c.NICCharged, 0);
    EXPECT_NEAR(c.PensionCharged, 140, 0.001);
    EXPECT_NEAR(c.Sums[NetStaffCosts], 685, 0.001);
}

// A month paid on one post charges post 1 only, whatever other posts the employee had earlier.
TEST(BudgetPostCosts, OnlyPostOneOfAOnePostMonthIsCharged) {
    const auto tax = store::DefaultTaxParameters(true);
    store::PracticeSettings practice;
    const auto e = Staff("Changed type", 1);
    store::MonthlyRecord m = Month(1, 1000);
    Post(m, 0, 1000, 1);
    struct Case {
        int post, category;
        bool charged;
    };
    for (const Case c : {Case{1, 1, true}, Case{2, 1, false}, Case{1, 3, true}, Case{1, 4, false},
                         Case{1, 7, false}, Case{2, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.post << "/" << c.category);
        m.PayCategory = static_cast<std::int16_t>(c.category);
        EXPECT_EQ(PostMonthCosts(e, m, c.post, practice, tax, {1, true}).Charged, c.charged);
    }
}

} // namespace
