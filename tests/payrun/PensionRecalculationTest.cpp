/*
 * Checks how pensionable pay and pensionable hours are worked out from an employee, a snapshot of
 * the standing pay and the month's adjustment entry. The calculation writes its results into the
 * entry, and a scripted prompter supplies the answers and records what was asked or told. For
 * part-time members the pay can be held to the full-time equivalent, which is whole-time hours ×
 * rate × 365 / 84 a month. A separate calculation goes the other way and derives the hours from
 * the employer's pensionable pay.
 */
#include "payrun/PensionRecalculation.h"

#include <gtest/gtest.h>

#include "PayrunFixture.h"

using platform::Answer;

namespace {

// Keeps an employee together with the snapshot and entry made from it. Both are taken when the
// member is built, so a later change to Employee does not reach them until Refresh() runs, and
// Refresh() also discards whatever was typed into Entry.
struct Member {
    store::EmployeeRecord Employee;
    payrun::StandingPaySnapshot Snapshot;
    store::TempAdjustmentRecord Entry;

    explicit Member(store::EmployeeRecord e) : Employee(std::move(e)) { Refresh(); }
    void Refresh() {
        Snapshot = payrun::TakeSnapshot(Employee);
        Entry = payrun::FreshAdjustment(Employee);
    }
    payrun::PensionRecalculationInput In() const { return {Employee, Snapshot, 1}; }
};

// The post has 20 hours against whole-time hours of 37.5. The salary is set independently of the
// rate, so a test can put the pay above or below the full-time equivalent.
Member PartTimeNurse(float salary, float rate) {
    auto e = payrun_test::NewEmployee(1, "Ann", "Nurse");
    payrun_test::SetPost(e, 1, salary, 20, rate);
    e.PensionScheme = 1;
    e.NHSPartTime = 1;
    e.WholeTimeHours = 37.5f;
    return Member(e);
}

} // namespace

TEST(RecalculatePension, NoPensionablePayOutsideTheScheme) {
    for (int type : {3, 4, 6}) {
        auto e = payrun_test::NewEmployee(type, "A", "B");
        payrun_test::SetPost(e, 1, 1000, 20, 10);
        e.PensionScheme = 1;
        Member m(e);
        // Filled in beforehand so that the zeros below prove the amounts are cleared, not just
        // never set. Being marked as in the pension scheme does not make these types pay.
        m.Entry.EmployeePensionablePay = m.Entry.EmployerPensionablePay = 500;
        platform::ScriptedPrompter prompter;
        EXPECT_FALSE(payrun::RecalculatePension(m.In(), m.Entry, prompter).Pays) << type;
        EXPECT_FLOAT_EQ(m.Entry.EmployeePensionablePay, 0) << type;
        EXPECT_FLOAT_EQ(m.Entry.EmployerPensionablePay, 0) << type;
    }
}

TEST(RecalculatePension, FullTimeMemberCountsSalaryAndCashOnly) {
    auto e = payrun_test::NewEmployee(1, "A", "B");
    payrun_test::SetPost(e, 1, 1500, 37.5f, 9.23f);
    e.PensionScheme = 1;
    Member m(e);
    m.Entry.PostSalary[0] = 1600;
    m.Entry.PostCashAdjustment[0] = 40;
    m.Entry.PostApprovedOvertimeHours[0] = 10;
    m.Entry.PostReliefPayment[0] = 70;
    // Less than half a penny, so although it is marked pensionable it must add nothing to the
    // expected pay. The overtime and relief switches are on as well, but a full-time member's pay
    // ignores them.
    m.Entry.ExtraPaymentAmount[0] = 0.004f;
    m.Entry.ExtraPaymentPensionable[0] = 1;
    m.Entry.ApprovedOvertimePensionable = m.Entry.ReliefPaymentPensionable = 1;
    platform::ScriptedPrompter prompter;

    struct Case {
        int salary, cash;
        float expected;
    };
    // A salary switch of 1 takes the month's 1600, while 0 and -1 both fall back to the standing
    // 1500. Cash adds its 40 only at 1, so the last case gives 1500 + 40 = 1540.
    for (const Case c : {Case{0, 0, 1500}, Case{1, 0, 1600}, Case{1, 1, 1640}, Case{-1, 1, 1540}}) {
        m.Entry.SalaryPensionable = static_cast<std::int16_t>(c.salary);
        m.Entry.CashAdjustmentPensionable = static_cast<std::int16_t>(c.cash);
        payrun::RecalculatePension(m.In(), m.Entry, prompter);
        EXPECT_FLOAT_EQ(m.Entry.EmployeePensionablePay, c.expected) << c.salary << c.cash;
        EXPECT_FLOAT_EQ(m.Entry.EmployerPensionablePay, c.expected);
        EXPECT_FLOAT_EQ(m.Entry.PensionableHours, 0);
    }
    EXPECT_TRUE(prompter.History().empty());
}

TEST(RecalculatePension, PartTimePayLimitedToTheFullTimeEquivalentOnYes) {
    // 37.5 hours at 8.00 under the 365-day formula: 1303.57 a month.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        Member m = PartTimeNurse(1200, 8);
        m.Entry.PostSalary[0] = 1400;
        m.Entry.SalaryPensionable = 1;
        platform::ScriptedPrompter prompter;
        prompter.QueueAnswer(answer);
        payrun::RecalculatePension(m.In(), m.Entry, prompter);
        // An ASSERT, because the next line reads the first history item and must not run on an
        // empty list.
        ASSERT_EQ(prompter.History().size(), 1u);
        EXPECT_EQ(prompter.History()[0].Title, "WARNING");
        const float pay = answer == Answer::Yes ? 1303.57f : 1400.0f;
        EXPECT_FLOAT_EQ(m.Entry.EmployeePensionablePay, pay);
        EXPECT_FLOAT_EQ(m.Entry.EmployerPensionablePay, pay);
        // The hours are the pay divided by the rate of 8, to two decimals: 1303.57 / 8 = 162.95
        // when limited, and 1400 / 8 = 175 when the answer is No.
        EXPECT_FLOAT_EQ(m.Entry.PensionableHours, answer == Answer::Yes ? 162.95f : 175.0f);
    }
}

// The posts add up to 40 hours against 30 whole-time hours. With different rates there is no
// single rate to limit the pay by, so the user is only told the maximum hours, 30 × 365 / 84 =
// 130.36, and the pay stays at 800 + 900. With equal rates the user is asked, and Yes applies the
// limit.
TEST(RecalculatePension, TwoPostsOverFullTimeHours) {
    auto e = payrun_test::NewEmployee(2, "Bob", "Clerk");
    payrun_test::SetPost(e, 1, 800, 20, 10);
    payrun_test::SetPost(e, 2, 900, 20, 12);
    e.PensionScheme = 1;
    e.NHSPartTime = 1;
    e.WholeTimeHours = 30;
    Member mixed(e);
    platform::ScriptedPrompter told;
    payrun::RecalculatePension(mixed.In(), mixed.Entry, told);
    ASSERT_EQ(told.History().size(), 1u);
    EXPECT_EQ(told.History()[0].Kind, "tell");
    EXPECT_NE(told.History()[0].Text.find("The maximum pensionable hours will be 130.36 in the month."),
              std::string::npos);
    EXPECT_FLOAT_EQ(mixed.Entry.EmployeePensionablePay, 1700);

    e.Posts[1].RatePerHour = 10;
    Member equal(e);
    platform::ScriptedPrompter asked;
    asked.QueueAnswer(Answer::Yes);
    payrun::RecalculatePension(equal.In(), equal.Entry, asked);
    ASSERT_EQ(asked.History().size(), 1u);
    EXPECT_EQ(asked.History()[0].Kind, "ask");
    // The tolerance is tight enough to need the unrounded limit: 30 × 10 × 365 / 84 is 1303.5714,
    // and a stored 1303.57 would fail.
    EXPECT_NEAR(equal.Entry.EmployeePensionablePay, 30 * 10 * 365.0 / 84, 1e-3);
    EXPECT_NEAR(equal.Entry.PensionableHours, 30 * 365.0 / 84, 1e-4);
}

TEST(RecalculateEffectivePensionHours, FromTheEmployerPayAsShown) {
    Member m = PartTimeNurse(1000, 8);
    // The pay is rounded to pennies before the division. Without that, 800.004 / 8 would give
    // 100.0005 hours, which the comparison would not accept as 100.
    m.Entry.EmployerPensionablePay = 800.004f;
    payrun::RecalculateEffectivePensionHours(m.In(), m.Entry);
    EXPECT_FLOAT_EQ(m.Entry.PensionableHours, 100);

    // A pensionable extra payment and a deduction that reduces pensionable pay are taken back out of
    // the pay first, so the hours follow the pay of the posts alone.
    m.Entry.EmployerPensionablePay = 800 + 40 - 16;
    // Undoing both items gives 824 - 40 + 16 = 800, and 800 / 8 is again 100 hours.
    m.Entry.ExtraPaymentAmount[0] = 40;
    m.Entry.ExtraPaymentPensionable[0] = 1;
    m.Entry.DeductionAmount[0] = 16;
    m.Entry.DeductionReducesPensionablePay[0] = 1;
    payrun::RecalculateEffectivePensionHours(m.In(), m.Entry);
    EXPECT_FLOAT_EQ(m.Entry.PensionableHours, 100);

    // No rate per hour: no hours, and nothing fails.
    Member noRate = PartTimeNurse(1000, 0);
    noRate.Entry.EmployerPensionablePay = 1000;
    payrun::RecalculateEffectivePensionHours(noRate.In(), noRate.Entry);
    EXPECT_FLOAT_EQ(noRate.Entry.PensionableHours, 0);

    // A full-time member has no pensionable hours.
    auto e = m.Employee;
    e.NHSPartTime = 0;
    Member fullTime(e);
    // A leftover value, to show that the hours are reset to 0 and not simply skipped.
    fullTime.Entry.PensionableHours = 12;
    payrun::RecalculateEffectivePensionHours(fullTime.In(), fullTime.Entry);
    EXPECT_FLOAT_EQ(fullTime.Entry.PensionableHours, 0);
}
