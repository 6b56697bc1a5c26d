/*
 * Checks how a month's five pension switches are enabled, ticked and stored, and how one click
 * changes the pensionable pay. The kind of member, worked out from the employee's type and
 * part-time marker, decides which switches are enabled, and the ticks are then read from the
 * month's adjustment record. A switch field can hold 1, 0 or -1, where -1 shows unticked and is
 * replaced by 0 or 1 when the dialog's values are stored. Switch positions run salary, approved
 * overtime, unapproved overtime, cash adjustment, relief payment.
 */
#include "payrun/PensionOfMonth.h"

#include <gtest/gtest.h>

#include "PayrunFixture.h"

using payrun::PensionMemberKind;
using payrun::PensionTicks;

TEST(PensionOfMonth, SwitchesShownByKindOfMember) {
    store::TempAdjustmentRecord a{};
    a.SalaryPensionable = 1;
    a.ApprovedOvertimePensionable = 1;
    a.UnapprovedOvertimePensionable = 0;
    a.CashAdjustmentPensionable = -1;
    a.ReliefPaymentPensionable = 1;
    struct Case {
        int type, partTime;
        PensionMemberKind kind;
        PensionTicks enabled, ticks;
    };
    // The one record gives different ticks by kind. Approved overtime and relief are both 1, yet
    // show ticked only for the part-time member, whose switches for them are enabled. The cash
    // switch is enabled for the first two kinds but stays unticked because it holds -1.
    const std::vector<Case> cases = {
        {1,
         0,
         PensionMemberKind::FullTime,
         {true, false, false, true, false},
         {true, false, false, false, false}},
        {2, 1, PensionMemberKind::PartTime, {true, true, true, true, true}, {true, true, false, false, true}},
        {5,
         1,
         PensionMemberKind::Assistant,
         {true, false, false, false, false},
         {true, false, false, false, false}},
    };
    for (const auto& c : cases) {
        auto r = payrun_test::NewEmployee(c.type, "Ann", "Nurse");
        r.NHSPartTime = static_cast<std::int16_t>(c.partTime);
        const PensionMemberKind kind = payrun::PensionMemberKindOf(r);
        EXPECT_EQ(kind, c.kind) << c.type;
        EXPECT_EQ(payrun::PensionSwitchesEnabled(kind), c.enabled) << c.type;
        EXPECT_EQ(payrun::PensionSwitchTicks(a, kind), c.ticks) << c.type;
    }
    // A cash switch at 1 shows ticked (though disabled) for an assistant.
    a.CashAdjustmentPensionable = 1;
    EXPECT_TRUE(payrun::PensionSwitchTicks(a, PensionMemberKind::Assistant)[3]);
}

TEST(PensionOfMonth, OkStoresTypedAmountsAndEverySwitchAsOneOrZero) {
    store::TempAdjustmentRecord a{};
    // Starting from -1 shows that the unticked switches are written as 0 and not left as they
    // were.
    a.SalaryPensionable = a.ApprovedOvertimePensionable = a.UnapprovedOvertimePensionable = -1;
    a.CashAdjustmentPensionable = a.ReliefPaymentPensionable = -1;
    a.PensionableHours = 120;
    payrun::StorePensionOfMonth(1234.5, 1000, 0, {true, false, false, false, false}, a);
    EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 1234.5f);
    EXPECT_FLOAT_EQ(a.EmployerPensionablePay, 1000);
    EXPECT_FLOAT_EQ(a.PensionableHours, 0);
    EXPECT_EQ(a.SalaryPensionable, 1);
    for (auto flag : {a.ApprovedOvertimePensionable, a.UnapprovedOvertimePensionable,
                      a.CashAdjustmentPensionable, a.ReliefPaymentPensionable})
        EXPECT_EQ(flag, 0);
    EXPECT_NEAR(payrun::PensionContributionShown(1000, 6), 60, 1e-9);
}

TEST(PensionOfMonth, ASwitchClickedRecalculatesThePay) {
    const auto r = payrun_test::FullTimeMember();
    const payrun::StandingPaySnapshot snapshot = payrun::TakeSnapshot(r);
    const payrun::PensionRecalculationInput in{r, snapshot, 1};
    store::TempAdjustmentRecord a = payrun::FreshAdjustment(r);
    a.PostCashAdjustment[0] = 40;
    a.PostSalary[0] = 1600;
    platform::ScriptedPrompter prompter;
    struct Step {
        size_t index;
        bool ticked;
        float pensionable;
    };
    // The record carries over from step to step, so the order matters. Cash on gives 1500 + 40 =
    // 1540, salary on swaps the standing 1500 for the month's 1600 to give 1640, cash off leaves
    // 1600, and salary off returns to 1500.
    for (const auto& s :
         std::vector<Step>{{3, true, 1540}, {0, true, 1640}, {3, false, 1600}, {0, false, 1500}}) {
        payrun::SetPensionSwitch(in, s.index, s.ticked, a, prompter);
        EXPECT_EQ(payrun::PensionSwitch(a, s.index), s.ticked ? 1 : 0);
        EXPECT_NEAR(a.EmployeePensionablePay, s.pensionable, 0.005) << s.index << " " << s.ticked;
    }
}
