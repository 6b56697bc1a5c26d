#include <gtest/gtest.h>

#include "PensionTestData.h"
#include "pensions/AuditSummary.h"
#include "pensions/GroupCostSummary.h"
#include "pensions/ReimbursementClaim.h"

using namespace pensions;

namespace {

// Two posts paid 1100 with 48 unapproved overtime and 600 (shares 1148/1748 and 600/1748) in April,
// with SMP and its 4.5 % compensation. Only `reimbursed` is reimbursed, its salary in full; no NIC or
// pension is reimbursed, so each printout's figure is the salary less the shared SMP.
TestPractice TwoPostsWithSMP(int reimbursed, float smp) {
    TestPractice p;
    p.Practice.SmallEmployersRelief = 2;
    auto& e = p.Member(1, "Ann", "Two");
    e.EmployeeType = 2;
    auto& m = p.Paid(1, 1, 1100);
    m.PayCategory = 2;
    m.NITableLetter = 1;
    m.PostOvertimePay[0] = 48;
    m.PostUnapprovedOvertimePay[0] = 48;
    store::SetInUse(m.PostInUse[1], true);
    m.PostSalary[1] = 600;
    m.SMPPaid = smp;
    for (int k = 0; k < 2; ++k) {
        store::SetInUse(e.Posts[static_cast<std::size_t>(k)].InUse, true);
        m.PostBudgetHead[k] = 2;
        m.PostSalaryBudgetPercent[k] = k + 1 == reimbursed ? 100 : 0;
    }
    return p;
}

} // namespace

// The post's share of SMP and compensation is rounded once (or not at all), as each printout's rule says.
TEST(SeveralPostShares, StatutoryPayAndCompensationAreSharedAsOneFigure) {
    enum class Printout { Annex, GroupCosts, Audit };
    struct Case {
        Printout printout;
        int post;
        float smp;
        double expected;
    };
    const Case cases[] = {
        // SMP 1412.16, compensation 63.55. Each share rounded on its own would give a penny more or less:
        // net salary 1100 - E x 1412.16 - E x 63.55, unrounded: 1100 - 927.4369 - 41.7365 (not 130.82).
        {Printout::Annex, 1, 1412.16f, 130.83},
        {Printout::Annex, 2, 1412.16f, 93.46},
        // The claimed statutory pay with its compensation: R(E x 1475.71), not 927.44 + 41.74.
        {Printout::GroupCosts, 1, 1412.16f, 969.17},
        {Printout::GroupCosts, 2, 1412.16f, 506.54},
        // Expected reimbursement: the salary less R(g x (1412.16 + 63.55)).
        {Printout::Audit, 1, 1412.16f, 130.83},
        {Printout::Audit, 2, 1412.16f, 93.46},
        // SMP 1412.32, compensation 63.56: shares a few hundred-thousandths of a penny below the half
        // penny, which rounding to pence (it adds 0.0001) takes up, as everywhere in the program:
        // 130.71497 and 506.59497.
        {Printout::Annex, 1, 1412.32f, 130.72},
        {Printout::GroupCosts, 2, 1412.32f, 506.60},
        {Printout::Audit, 2, 1412.32f, 93.40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.printout) << " post " << c.post << " SMP " << c.smp);
        const auto practice = TwoPostsWithSMP(c.post, c.smp);
        ClaimSettings claim;
        claim.Period = StatementPeriod(0, 1);
        claim.BudgetHead = 2;
        claim.Tax = CompensationTax();
        double figure = 0;
        switch (c.printout) {
        case Printout::Annex: {
            // A varying percentage claims the months' reimbursements as worked out, April's alone here.
            ClaimEntry entry{1, c.post, "Ann Two", true, false, false};
            figure = PrintPS4AAnnex(nullptr, practice.Source(), claim, entry, {}).ClaimedGross;
            break;
        }
        case Printout::GroupCosts: {
            GroupCosts g;
            ASSERT_TRUE(
                GroupCostFigures(practice.Months.at({1, 1}), c.post, practice.Practice, claim.Tax, 2, g));
            figure = g[7];
            break;
        }
        case Printout::Audit:
            figure = AuditFigures(practice.Source(), claim.Tax).Months[1].Expected;
            break;
        }
        EXPECT_NEAR(figure, c.expected, 0.001);
    }
}
