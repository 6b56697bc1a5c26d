// A month of several posts whose whole pay comes to a penny or two, held a hair low or high as sums of
// single and double amounts fall (0.03 less 0.02 is a hair under the penny in single and double
// precision, 0.05 less 0.04 a hair over in both). Pay is shared by only when it comes to more than a
// penny: then the post that earned it bears the month's employer pension, which its budget claims in
// full; a penny, however its last bits fall, shares nothing.
#include <gtest/gtest.h>

#include "PensionTestData.h"
#include "pensions/AuditSummary.h"
#include "pensions/CostStatements.h"
#include "pensions/ReimbursementClaim.h"
#include "pensions/UserSummaryFigures.h"

using namespace pensions;

namespace {

constexpr double PennyMonthPension = 50;

// Post 1 is paid `salary` with a cash adjustment of `cash`; post 2 is in use with no pay. Both are
// charged to budget 2, post 1's employer pension in full.
TestPractice PennyOfPayInTwoPosts(float salary, float cash) {
    TestPractice p;
    auto& e = p.Member(1, "Pat", "Penny");
    e.EmployeeType = 2;
    store::SetInUse(e.Posts[1].InUse, true);
    e.Posts[0].BudgetEmployerPensionPercent = 100;
    auto& m = p.Paid(1, 1, salary);
    m.PayCategory = 2;
    m.NITableLetter = 1;
    m.PostCashAdjustment[0] = cash;
    m.EmployerPension = static_cast<float>(PennyMonthPension);
    store::SetInUse(m.PostInUse[1], true);
    for (int k = 0; k < 2; ++k) {
        m.PostBudgetHead[static_cast<std::size_t>(k)] = 2;
        m.PostSalaryBudgetPercent[static_cast<std::size_t>(k)] = 0;
        m.PostNICBudgetPercent[static_cast<std::size_t>(k)] = 0;
        m.PostPensionBudgetPercent[static_cast<std::size_t>(k)] = k == 0 ? 100 : 0;
    }
    return p;
}

struct PennyCase {
    const char* Name;
    float Salary, Cash;
    double Share, Pension; // post 1's share and the pension its budget bears
};

const PennyCase PennyCases[] = {
    {"PennyHeldLow", 0.03f, -0.02f, 0, 0},
    {"PennyHeldHigh", 0.05f, -0.04f, 0, 0},
    {"TwoPenceHeldLow", 0.04f, -0.02f, 1, PennyMonthPension},
    {"TwoPenceHeldHigh", 0.05f, -0.03f, 1, PennyMonthPension},
};

TEST(PennyOfPayInSeveralPosts, OnlyMoreThanAPennyIsSharedAndThenThePostThatEarnedItBearsThePension) {
    const store::TaxParameters tax = CompensationTax();
    for (const PennyCase& c : PennyCases) {
        SCOPED_TRACE(c.Name);
        const TestPractice practice = PennyOfPayInTwoPosts(c.Salary, c.Cash);
        const store::MonthlyRecord& month = practice.Months.at({1, 1});

        MonthCosts costs;
        MonthCostParts parts;
        ASSERT_TRUE(MonthCostFigures(month, 1, practice.Practice, tax, 2, costs, &parts));
        EXPECT_NEAR(parts.Share, c.Share, 1e-9);
        ASSERT_TRUE(MonthCostFigures(month, 2, practice.Practice, tax, 2, costs, &parts));
        EXPECT_NEAR(parts.Share, 0, 1e-9);

        EXPECT_NEAR(AuditFigures(practice.Source(), tax).Months[1].Expected, c.Pension, 1e-9);

        ClaimSettings claim;
        claim.Period = StatementPeriod(0, 1);
        claim.BudgetHead = 2;
        claim.Tax = tax;
        const ClaimEntry entry{1, 1, "Pat Penny", false, false, false};
        EXPECT_NEAR(PrintPS4AAnnex(nullptr, practice.Source(), claim, entry, {}).Pension, c.Pension, 1e-9);

        const store::TotalsRecord totals = store::BlankTotals();
        const SummaryMonthInput in{practice.Employees.at(1), month, totals, 1, 2, practice.Practice, tax};
        EXPECT_NEAR(SummaryFiguresOfMonth(in).Value[108], c.Pension, 1e-9);
    }
}

} // namespace
