/*
 * Checks which changes to a month's adjustments mark an employee as adjusted. Both tests first
 * build the payrun for a small practice, since the finder works from the state which that build
 * fills in. They then alter an adjustment or a payslip message, run the finder and read the flags
 * in the state, where -1 means adjusted and 0 means not. A last argument of 0 covers all
 * employees, and another number covers that employee alone.
 */
#include "payrun/EmployeesWithAdjustments.h"

#include <functional>

#include <gtest/gtest.h>

#include "PayrunFixture.h"

namespace {

struct Change {
    const char* what;
    int employee;
    std::function<void(store::TempAdjustmentRecord&, payrun::PayrunState&)> apply;
    bool counts;
};

} // namespace

TEST(FindEmployeesWithAdjustments, EachKindOfChange) {
    payrun_test::SmallPractice p;
    payrun::PayrunState built;
    ASSERT_FALSE(payrun::BuildPayrun(p.Session, built, payrun::PayrunChoice{1, false, 0}, false));
    // This is a copy of the adjustments as built. Every case starts from it, so no change carries
    // over into the next one.
    const auto fresh = p.Session.PayrunAdjustments;

    using A = store::TempAdjustmentRecord;
    using S = payrun::PayrunState;
    // Small differences are ignored: 0.006 of pay counts but 0.004 does not, and pensionable hours
    // may move by 0.5 but not by 1.5. A message made up of blanks is the same as none. Average pay
    // and the pensionable flag do not count by themselves.
    const std::vector<Change> changes = {
        {"relief payment 0.006", 1, [](A& a, S&) { a.PostReliefPayment[2] = 0.006f; }, true},
        {"relief payment 0.004", 1, [](A& a, S&) { a.PostReliefPayment[2] = 0.004f; }, false},
        {"special salary", 1, [](A& a, S&) { a.PostSalary[0] = 1400; }, true},
        {"overtime hours", 2, [](A& a, S&) { a.PostUnapprovedOvertimeHours[1] = 2; }, true},
        {"payslip message alone", 3, [](A&, S& s) { s.PayrunPayslipMessages[2][3] = "Happy retirement"; },
         true},
        {"blank payslip message", 3, [](A&, S& s) { s.PayrunPayslipMessages[2][3] = "   "; }, false},
        {"pensionable hours +0.5", 2, [](A& a, S&) { a.PensionableHours += 0.5f; }, false},
        {"pensionable hours +1.5", 2, [](A& a, S&) { a.PensionableHours += 1.5f; }, true},
        {"extra payment text", 1, [](A& a, S&) { a.ExtraPaymentText[0].Set("Shoes"); }, true},
        {"extra payment now not taxable", 1, [](A& a, S&) { a.ExtraPaymentTaxable[0] = 0; }, true},
        {"absence slot", 2, [](A& a, S&) { store::SetInUse(a.SSPAbsences[3].InUse, true); }, true},
        {"skipped partner", 5, [](A& a, S&) { a.Skip = 1; }, true},
        {"partner drawings", 5, [](A& a, S&) { a.PartnerDrawings = 6500; }, true},
        {"average pay only", 1, [](A& a, S&) { a.SSPAverageMonthlyPay = 999; }, false},
        {"pensionable flags only", 1, [](A& a, S&) { a.SalaryPensionable = 1; }, false},
        // Left out of the comparison, these would be lost when the month is reopened.
        {"back-dated SMP alone", 1, [](A& a, S&) { a.BackdatedSMP = 120.5f; }, true},
        {"fixed pension change alone", 4, [](A& a, S&) { a.FixedPensionAdjustment = -20; }, true},
    };
    for (const auto& c : changes) {
        payrun::PayrunState state = built;
        auto adjustments = fresh;
        c.apply(adjustments[c.employee], state);
        payrun::FindEmployeesWithAdjustments(state, adjustments, 0);
        EXPECT_EQ(state.AnyAdjustmentsPresent, c.counts ? -1 : 0) << c.what;
        EXPECT_EQ(state.EmployeeHasAdjustments[c.employee], c.counts ? -1 : 0) << c.what;
        // The change must be put down to its own employee, so the other four flags have to stay 0.
        for (int e = 1; e <= 5; ++e) {
            if (e != c.employee) {
                EXPECT_EQ(state.EmployeeHasAdjustments[e], 0) << c.what << " employee " << e;
            }
        }
    }
}

TEST(FindEmployeesWithAdjustments, OneEmployeeLeavesTheOthersAlone) {
    payrun_test::SmallPractice p;
    payrun::PayrunState state;
    ASSERT_FALSE(payrun::BuildPayrun(p.Session, state, payrun::PayrunChoice{1, false, 0}, false));
    p.Session.PayrunAdjustments[1].PostCashAdjustment[0] = 10;
    // The finder writes -1 or 0, so a 1 that is still there afterwards shows that this employee
    // was not touched.
    state.EmployeeHasAdjustments[3] = 1;
    // Looking at employee 2 alone must not notice the 10 given to employee 1, nor raise the
    // general flag because employee 3 is already marked.
    payrun::FindEmployeesWithAdjustments(state, p.Session.PayrunAdjustments, 2);
    EXPECT_EQ(state.AnyAdjustmentsPresent, 0);
    EXPECT_EQ(state.EmployeeHasAdjustments[3], 1);
    payrun::FindEmployeesWithAdjustments(state, p.Session.PayrunAdjustments, 1);
    EXPECT_EQ(state.AnyAdjustmentsPresent, -1);
}
