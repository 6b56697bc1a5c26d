/*
 * Checks how staff costs are charged to practice budgets, from the figures of a single post to the
 * printed analysis and employee cost pages. A shared fixture holds an in-memory practice and tax
 * table; the tests add pay months to it, work out the figures through the production functions and
 * compare them with amounts built from shares and percentages. Printing goes to a recorder, so
 * texts, page counts and box colours can be examined. Months are numbered from April as 1, and
 * budget heads 1 and 2 have budgets while head 0 has none.
 */
#include <gtest/gtest.h>

#include "PensionTestData.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/NationalInsurance.h"
#include "pensions/BudgetAnalysis.h"
#include "pensions/EmployeeBudgetCosts.h"

using namespace pensions;
using common::RoundToPence;

namespace {

// Positions in the figures returned for a budget line. The tests index those figures directly with
// these names, so the order here must stay the same as the order in which the columns are worked
// out.
enum Column {
    Salary,
    Approved,
    Cash,
    Relief,
    NIC,
    Pension,
    Recovered,
    PayShare,
    NICShare,
    PensionShare,
    Total
};

// GoogleTest builds a new fixture for each test, but not for each case inside a test. Loops that
// need a fresh practice therefore clear the employees and months themselves.
struct BudgetPractice : ::testing::Test {
    TestPractice P;
    store::TaxParameters Tax = CompensationTax();

    // Budgets are indexed by month, then by head, and are level through the year: head 1 comes to
    // 36000 for twelve months and head 2 to 3000 for a quarter. Later tests rely on both sums.
    void SetUp() override {
        P.Practice.BudgetNames[1] = "Staff budget";
        P.Practice.BudgetNames[2] = "Nursing budget";
        for (std::size_t m = 1; m <= 12; ++m) {
            P.Practice.MonthlyBudget[m][1] = 3000;
            P.Practice.MonthlyBudget[m][2] = 1000;
        }
    }
    // Adds the member on first use only, so one employee can be given several months, or be set up
    // beforehand with special details. One percentage serves salary, NIC and pension of the first
    // post; the returned record lets a test alter the rest.
    store::MonthlyRecord& OnePost(int n, int month, float pay, int head, float pct = 100) {
        if (!P.Employees.count(n)) P.Member(n, "Staff", std::to_string(n));
        auto& m = P.Paid(n, month, pay);
        m.NITableLetter = 1;
        m.PostBudgetHead[0] = static_cast<std::int16_t>(head);
        m.PostSalaryBudgetPercent[0] = pct;
        m.PostNICBudgetPercent[0] = pct;
        m.PostPensionBudgetPercent[0] = pct;
        return m;
    }
    // Takes the expected NIC from the payroll's own calculation on an otherwise blank record, so
    // the tests check how it is shared out and not the rates. The table letter matches the one
    // OnePost sets.
    double EmployerNICOn(double pay) const {
        store::MonthlyRecord m;
        m.NITableLetter = 1;
        m.NIablePay = static_cast<float>(pay);
        store::TotalsRecord t;
        payrun::CalculateNIC(m, t, Tax, false);
        return m.EmployerNIC;
    }
    // Posts are numbered from 1 here, while the arrays in the records start at 0: post 2 is the
    // one held at index 1.
    BudgetLineFigures Line(int employee, int post, int head, const ReportPeriod& period) const {
        return WorkOutBudgetLine(P.Source(), period, Tax, {head}, {employee, post});
    }
    // Holds an entry for every possible employee number, used or not, so that employee n is found
    // at index n - 1.
    std::vector<store::EmployeeRecord> Employees() const {
        std::vector<store::EmployeeRecord> out;
        for (int n = 1; n <= store::MaxEmployees; ++n)
            out.push_back(P.Source().Employee(n));
        return out;
    }
    // Outer index is month - 1 and inner index is employee number - 1, in step with the list from
    // Employees().
    std::vector<std::vector<store::MonthlyRecord>> Year() const {
        std::vector<std::vector<store::MonthlyRecord>> out(12);
        for (int m = 1; m <= 12; ++m)
            for (int n = 1; n <= store::MaxEmployees; ++n)
                out[static_cast<std::size_t>(m - 1)].push_back(P.Source().Monthly(n, m));
        return out;
    }
};

// A post split over two budgets: each budget takes its post's pay, and the employer's NIC, pension and
// recovered SSP by the post's share of the whole pay.
TEST_F(BudgetPractice, APostSplitOverBudgetsSharesNicPensionAndRecovery) {
    auto& e = P.Member(1, "Two", "Posts");
    e.EmployeeType = 2;
    store::SetInUse(e.Posts[1].InUse, true);
    e.Posts[1].Title.Set("Nurse");
    auto& m = OnePost(1, 1, 1500, 1);
    m.PayCategory = 2;
    m.EmployerPension = 280;
    m.SSPRecovered = 40;
    store::SetInUse(m.PostInUse[1], true);
    m.PostSalary[1] = 500;
    m.PostBudgetHead[1] = 2;
    m.PostSalaryBudgetPercent[1] = 50;
    m.PostNICBudgetPercent[1] = 100;
    m.PostPensionBudgetPercent[1] = 0;
    const auto period = StatementPeriod(1, 1);
    // NIC is worked out once on the whole pay of 1500 + 500 and then divided. Working it out for
    // each post separately would give a different sum, because the threshold would be taken off
    // twice.
    const double nic = EmployerNICOn(2000);
    struct Case {
        int post, head;
        double share, salaryPct, pensionPct;
    };
    // Post 1 has 1500 of the 2000, so it bears 30 of the 40 SSP and its budget pays 1470. Post 2
    // bears 10, and half of the remaining 490 gives 245; its pension cost of 70 is still shown,
    // though 0 % is charged. As the heads are 1 and 2, 3 - head is the other one.
    for (const Case c : {Case{1, 1, 0.75, 100, 100}, Case{2, 2, 0.25, 50, 0}}) {
        SCOPED_TRACE(c.post);
        const auto f = Line(1, c.post, c.head, period);
        const double salary = c.share * 2000;
        EXPECT_NEAR(f[Salary], salary, 0.001);
        EXPECT_NEAR(f[NIC], RoundToPence(c.share * nic), 0.001);
        EXPECT_NEAR(f[Pension], c.share * 280, 0.001);
        EXPECT_NEAR(f[Recovered], c.share * 40, 0.001);
        EXPECT_NEAR(f[PayShare], RoundToPence(c.salaryPct / 100 * (salary - c.share * 40)), 0.001);
        EXPECT_NEAR(f[NICShare], RoundToPence(c.share * RoundToPence(nic)), 0.001);
        EXPECT_NEAR(f[PensionShare], c.pensionPct / 100 * c.share * 280, 0.001);
        EXPECT_NEAR(f[Total], f[PayShare] + f[NICShare] + f[PensionShare], 0.011);
        // The other budget takes nothing of this post.
        EXPECT_EQ(Line(1, c.post, 3 - c.head, period)[Salary], 0);
    }
    const auto lines = BudgetLines(P.Source(), period, Tax, {2});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Post, 2);
}

// SMP, SPP and SAP are recovered together: 92 % without compensation when the practice does not
// qualify for small employers' relief, otherwise all of it with the compensation on the sum.
TEST_F(BudgetPractice, StatutoryPayIsRecoveredOnTheKindsTogether) {
    struct Case {
        int relief;
        float smp, spp, sap, ssp;
        double recovered;
    };
    // In the second case 200.02 was paid and 209.03 comes back, so the compensation is 9.01. Two
    // equal payments rounded to pence separately would give an even number of pence, which shows
    // that the sum is used. The third case adds 3.40 to 75.50 and then the SSP of 10, making
    // 88.90.
    for (const Case c : {Case{1, 100.01f, 100.01f, 0, 0, 184.02}, Case{2, 100.01f, 100.01f, 0, 0, 209.03},
                         Case{2, 50, 0, 25.5f, 10, 75.5 + 3.40 + 10}, Case{0, 0, 0, 0, 12.34f, 12.34}}) {
        SCOPED_TRACE(testing::Message() << c.relief << " " << c.smp);
        P.Employees.clear();
        P.Months.clear();
        P.Practice.SmallEmployersRelief = c.relief;
        auto& m = OnePost(1, 1, 1000, 1);
        m.SMPPaid = c.smp;
        m.SPPPaid = c.spp;
        m.SAPPaid = c.sap;
        m.SSPRecovered = c.ssp;
        const auto f = Line(1, 1, 1, StatementPeriod(1, 1));
        EXPECT_NEAR(f[Recovered], c.recovered, 0.001);
        EXPECT_NEAR(f[PayShare], RoundToPence(1000 - c.recovered), 0.001);
    }
}

// Months after the last month with costs show no balance; the variance prints with its sign.
TEST_F(BudgetPractice, AnalysisBalancesStopAtTheLastMonthWithCosts) {
    for (int month = 1; month <= 3; ++month)
        OnePost(1, month, 2000, 1).EmployerPension = 0;
    // Head 0 means no budget: this pay must stay out of the figures for head 1 and appear when
    // head 0 is asked for.
    OnePost(2, 1, 700, 0);
    const auto year = WorkOutBudgetAnalysis(Employees(), Year(), P.Practice, Tax, {1});
    EXPECT_TRUE(year.Months[3].ShowBalance);
    EXPECT_FALSE(year.Months[4].ShowBalance);
    EXPECT_EQ(year.BudgetTotal, 36000);
    const double net = year.Months[1].Sums[views::NetStaffCosts];
    EXPECT_NEAR(net, 2000 + RoundToPence(EmployerNICOn(2000)), 0.011);
    // NIC on 2000 is 12.8 % of 1565, or 200.32, so a month costs 2200.32 and leaves 799.68 of the
    // 3000. The balance accumulates to 1599.36 by the second month, while the variance is the
    // month's own 26.656 % of budget, positive when underspent.
    EXPECT_NEAR(year.Months[2].BalanceToDate, 2 * (3000 - net), 0.011);
    EXPECT_NEAR(year.Months[2].Variance, (3000 - net) / 3000 * 100, 1e-6);

    // With a budget of 0 there is nothing to take a percentage of, so the variance is expected to
    // be 0.
    const auto none = WorkOutBudgetAnalysis(Employees(), Year(), P.Practice, Tax, {0});
    EXPECT_NEAR(none.Months[1].Sums[views::Salaries], 700, 0.001);
    EXPECT_EQ(none.Months[1].Budget, 0);
    EXPECT_EQ(none.Months[1].Variance, 0);

    struct Text {
        double variance;
        const char* text;
    };
    // One decimal is printed, with a plus sign for an underspend; a variance that rounds to zero
    // prints as nothing.
    for (const Text t : {Text{12.34, "+12.3 %"}, Text{12.3, "+12.3 %"}, Text{-4, "-4.0 %"}, Text{-0.006, ""}})
        EXPECT_EQ(BudgetVarianceText(t.variance), t.text);

    RecordedPrint print;
    print.Job.PrintInColour = 1;
    PrintBudgetAnalysis(print.Job, year, "Staff budget", false, print.Stamp);
    EXPECT_EQ(print.Pages(), 1);
    EXPECT_TRUE(print.Printed("Staff budget"));
    EXPECT_TRUE(print.Printed("36000.00"));
    EXPECT_EQ(print.Count(BudgetVarianceText(year.Months[3].Variance)), 3); // April to June only
    EXPECT_TRUE(print.Printed("Printed on - 01/05/2007 (9:30 AM)"));
}

// The employee lines run over landscape pages of 24 and then 23 lines, carrying the totals.
TEST_F(BudgetPractice, EmployeeCostsPageAtTwentyFourThenTwentyThreeLines) {
    EXPECT_EQ(EmployeeBudgetCostPages(0), 1);
    EXPECT_EQ(EmployeeBudgetCostPages(140), 7);
    struct Case {
        int lines, pages;
    };
    for (const Case c : {Case{0, 1}, Case{24, 1}, Case{25, 2}, Case{47, 2}, Case{48, 3}}) {
        SCOPED_TRACE(c.lines);
        P.Employees.clear();
        P.Months.clear();
        // Pay falls in month 4, July, the first month of the second quarter. The 50 % reduces the
        // budget's share but not the salary column, so the salary total remains 1000 a line.
        for (int n = 1; n <= c.lines; ++n)
            OnePost(n, 4, 1000, 2, 50).EmployerPension = 0;
        const auto period = StatementPeriod(0, 2);
        const auto lines = BudgetLines(P.Source(), period, Tax, {2});
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
        RecordedPrint print;
        PrintEmployeeBudgetCosts(print.Job, P.Source(), period, Tax, {2}, lines, print.Stamp);
        EXPECT_EQ(print.Pages(), c.pages);
        EXPECT_EQ(print.Count("Totals"), 1);
        EXPECT_TRUE(print.Printed("The Quarter - July 2007, August 2007, September 2007"));
        EXPECT_TRUE(print.Printed("3000.00")); // the quarter's budget
        const auto last = print.PageTexts(c.pages);
        EXPECT_TRUE(RecordedPrint::Has(last, common::FormatAmountText(1000.0 * c.lines)));
        if (c.pages == 1) {
            EXPECT_FALSE(print.Printed("Page 1  ( of 1 )"));
            continue;
        }
        EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(1), "Carried forward to page 2"));
        EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(1), "24000.00"));
        EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(2), "Carried from page 1"));
        EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(2), "Staff 25"));
        EXPECT_TRUE(RecordedPrint::Has(last, "Page " + std::to_string(c.pages) + "  ( of " +
                                                 std::to_string(c.pages) + " )"));
        // No line reaches the totals row.
        for (const auto& call : print.Canvas.CallsOf(platform::PrintCall::Kind::Text))
            if (call.Text.rfind("Staff ", 0) == 0) {
                EXPECT_LT(call.Y1, 185);
            }
    }
}

// The summary box's top row takes the year box's colour in colour and the title's in black and white.
TEST_F(BudgetPractice, EmployeeCostsSummaryTopRowShading) {
    const auto period = StatementPeriod(0, 2);
    const auto lines = BudgetLines(P.Source(), period, Tax, {2});
    for (const bool colour : {true, false}) {
        RecordedPrint print;
        // Shading is on in both runs, so colour printing is the only difference between them.
        print.Job.PrintShading = 1;
        print.Job.PrintInColour = colour ? 1 : 0;
        PrintEmployeeBudgetCosts(print.Job, P.Source(), period, Tax, {2}, lines, print.Stamp);
        const platform::PrintCall* top = nullptr;
        for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Box))
            if (c.X1 == 185 && c.Y1 == 3 && c.X2 == 269 && c.Y2 == 13 && !top) top = &c;
        ASSERT_TRUE(top) << colour;
        const platform::PrintColour want =
            colour ? platform::PrintColour{223, 190, 125} : pensions::BudgetPageStyle{}.FormBackColour;
        EXPECT_TRUE(top->Fill == want)
            << colour << ": " << top->Fill.R << "," << top->Fill.G << "," << top->Fill.B;
    }
}

// In "as if" mode a post moved to another budget is charged to its present budget in every month.
TEST_F(BudgetPractice, AsIfChargesTheWholePeriodToThePresentBudget) {
    // The employee's record holds the present budget, 2, while the April pay record still holds
    // budget 1.
    auto& e = P.Member(1, "Moved", "Post");
    e.Posts[0].BudgetHead = 2;
    e.Posts[0].BudgetSalaryPercent = 100;
    OnePost(1, 1, 1000, 1);
    OnePost(1, 2, 1000, 2);
    const auto year = StatementPeriod(3, 1);
    // Normally each month's own record decides the budget, so only May's 1000 counts. The third
    // selection value turns on "as if" mode: April joins it to make 2000, and budget 1 is left
    // without lines.
    EXPECT_NEAR(Line(1, 1, 2, year)[Salary], 1000, 0.001);
    EXPECT_NEAR(WorkOutBudgetLine(P.Source(), year, Tax, {2, false, true}, {1, 1})[Salary], 2000, 0.001);
    EXPECT_TRUE(BudgetLines(P.Source(), year, Tax, {1, false, true}).empty());
    EXPECT_EQ(BudgetPeriodText(StatementPeriod(2, 2)), "October 2007 - March 2008 (incl.)");
    // Thirteen entries let the month number serve as the index, leaving entry 0 unused; 6 is
    // September and 12 is March.
    std::array<bool, 13> chosen{};
    chosen[6] = chosen[12] = true;
    EXPECT_EQ(BudgetPeriodText(StatementPeriod(4, 0, chosen)), "Sept, March");
}

} // namespace
