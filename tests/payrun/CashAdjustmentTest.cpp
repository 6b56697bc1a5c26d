/*
 * Checks what becomes of a cash adjustment typed in for a month: whether the pension question is
 * put to the user, how the amounts are stored by post, and what the answer does to the pensionable
 * pay. The first test calls the deciding and storing functions directly on one employee. The other
 * two pass a PensionMember and a fresh adjustment record to AnswerCashPensionQuestion, with a
 * scripted prompter giving the reply to a warning. The answer has to be queued before the call,
 * because the function asks while it runs.
 */
#include "payrun/CashAdjustment.h"

#include <gtest/gtest.h>

#include "PayrunFixture.h"

TEST(CashAdjustment, WhoIsAskedAboutPension) {
    auto r = payrun_test::NewEmployee(2, "Bob", "Clerk");
    // Posts 1 and 3 are set up and post 2 is left out, so amounts[1] belongs to no post in use
    // while amounts[0] and amounts[2] do.
    payrun_test::SetPost(r, 1, 800, 20, 10);
    payrun_test::SetPost(r, 3, 600, 15, 8);
    struct Case {
        int scheme;
        bool onePost;
        payrun::CashAmounts amounts;
        bool asked;
    };
    // With one post, an amount of a penny asks and so does a negative one, while 0 does not. With
    // several posts, 0.02 in post 3 asks but 50 in the unused post 2 does not. Schemes 0 and 2 do
    // not ask even for 30.
    const std::vector<Case> cases = {
        {1, true, {0.01}, true},        {1, true, {-5}, true},      {1, true, {0}, false},
        {1, false, {0.01}, false}, // the several-posts dialog asks only above a penny
        {1, false, {0, 0, 0.02}, true}, {1, false, {0, 50}, false}, // post 2 is not in use
        {0, true, {30}, false},         {2, false, {30}, false},
    };
    for (const auto& c : cases) {
        r.PensionScheme = static_cast<std::int16_t>(c.scheme);
        EXPECT_EQ(payrun::AsksCashPensionQuestion(r, c.amounts, c.onePost), c.asked)
            << c.scheme << " " << c.onePost << " " << c.amounts[0];
    }

    // Relief asks only a part-time member, with the same thresholds.
    struct Relief {
        int scheme, partTime;
        bool onePost;
        payrun::CashAmounts amounts;
        bool asked;
    };
    // The size of the amount counts, not its sign: -0.02 over several posts asks just as a payment
    // would. A member who is not part-time is not asked even for 50.
    for (const auto& c : std::vector<Relief>{{1, 1, true, {0.01}, true},
                                             {1, 1, false, {0.01}, false},
                                             {1, 1, false, {-0.02}, true},
                                             {1, 0, true, {50}, false},
                                             {0, 1, true, {50}, false}}) {
        r.PensionScheme = static_cast<std::int16_t>(c.scheme);
        r.NHSPartTime = static_cast<std::int16_t>(c.partTime);
        EXPECT_EQ(payrun::AsksReliefPensionQuestion(r, c.amounts, c.onePost), c.asked);
    }

    store::TempAdjustmentRecord a{};
    // Five different starting values show which elements a call overwrites and which it leaves
    // alone.
    a.PostCashAdjustment = {1, 2, 3, 4, 5};
    // In one-post mode just the first element is written, so 2 to 5 survive from the record.
    payrun::StoreCash(r, {10, 20, 30, 40, 50}, true, a);
    EXPECT_EQ(a.PostCashAdjustment, (std::array<float, 5>{10, 2, 3, 4, 5}));
    // In several-posts mode the whole array is rewritten: posts 1 and 3 take 10 and 30, and the
    // rest become 0. The 20 offered for post 2 is dropped, and the old 4 and 5 are cleared.
    payrun::StoreCash(r, {10, 20, 30, 40, 50}, false, a);
    EXPECT_EQ(a.PostCashAdjustment, (std::array<float, 5>{10, 0, 30, 0, 0}));
}

namespace {

// A full-time member of the NHS pension scheme on 1500.00 a month, as the payrun set-up takes her.
struct PensionMember {
    // Members are initialised in the order they are declared. The snapshot is taken from r, and in
    // is built from both, so this order must be kept.
    store::EmployeeRecord r = Make();
    payrun::StandingPaySnapshot snapshot = payrun::TakeSnapshot(r);
    payrun::PensionRecalculationInput in{r, snapshot, 1};

    static store::EmployeeRecord Make() {
        auto r = payrun_test::NewEmployee(1, "Ann", "Nurse");
        payrun_test::SetPost(r, 1, 1500, 37.5f, 9.23f);
        r.PensionScheme = 1;
        r.WholeTimeHours = 37.5f;
        return r;
    }
};

} // namespace

TEST(CashAdjustment, AnsweringTheQuestion) {
    const PensionMember member;
    const auto& r = member.r;
    const auto& in = member.in;
    struct Case {
        bool include;
        int ssp;
        platform::Answer warning;
        bool done;
        int flag;
        float pensionable;
    };
    // Including the 30.00 lifts the pensionable pay from 1500 to 1530 and sets the flag to 1.
    // Cancelling the warning returns false and changes neither figure.
    const std::vector<Case> cases = {
        {true, 0, platform::Answer::Ok, true, 1, 1530},       {false, 0, platform::Answer::Ok, true, 0, 1500},
        {false, 2, platform::Answer::Ok, true, -1, 1500}, // statutory pay: left as it was
        {true, 2, platform::Answer::Cancel, false, -1, 1500}, {true, 2, platform::Answer::Ok, true, 1, 1530},
    };
    for (const auto& c : cases) {
        store::TempAdjustmentRecord a = payrun::FreshAdjustment(r);
        // Neither answer stores -1, so finding it afterwards proves that the flag was not written.
        a.CashAdjustmentPensionable = -1;
        a.PostCashAdjustment[0] = 30;
        a.SSPDays = static_cast<std::int16_t>(c.ssp);
        platform::ScriptedPrompter prompter;
        prompter.QueueAnswer(c.warning);
        EXPECT_EQ(payrun::AnswerCashPensionQuestion(in, c.include, a, prompter), c.done);
        EXPECT_EQ(a.CashAdjustmentPensionable, c.flag);
        EXPECT_NEAR(a.EmployeePensionablePay, c.pensionable, 0.005) << c.include << " " << c.ssp;
    }
}

TEST(CashAdjustment, StatutoryPayOfEitherSchemeWarnsBeforeIncluding) {
    const PensionMember member;
    const auto& r = member.r;
    const auto& in = member.in;
    // Each kind of statutory pay noted for the month, old weeks or new-scheme amounts.
    const std::vector<std::pair<const char*, void (*)(store::TempAdjustmentRecord&)>> noted = {
        {"SSP days", [](store::TempAdjustmentRecord& a) { a.SSPDays = 3; }},
        {"old SMP weeks", [](store::TempAdjustmentRecord& a) { a.SMPLowerRateWeeks = 2; }},
        {"new SMP", [](store::TempAdjustmentRecord& a) { a.SMPNewScheme = 483.46f; }},
        {"new SAP", [](store::TempAdjustmentRecord& a) { a.SAPNewScheme = 483.46f; }},
    };
    // The same record goes through both answers. That works because the cancelled call has to
    // leave it untouched, which the checks in between confirm.
    for (const auto& [name, note] : noted) {
        SCOPED_TRACE(name);
        store::TempAdjustmentRecord a = payrun::FreshAdjustment(r);
        a.EmployeePensionablePay = 1116.54f; // as the statutory pay wizard set it
        a.CashAdjustmentPensionable = -1;
        a.PostCashAdjustment[0] = 100;
        note(a);
        // Including it warns first; Cancel leaves everything as it was.
        platform::ScriptedPrompter prompter;
        prompter.QueueAnswer(platform::Answer::Cancel);
        EXPECT_FALSE(payrun::AnswerCashPensionQuestion(in, true, a, prompter));
        // This has to be an ASSERT, since the next line reads the first entry and would run off an
        // empty history.
        ASSERT_EQ(prompter.History().size(), 1u);
        EXPECT_EQ(prompter.History()[0].Title, "WARNING");
        EXPECT_EQ(a.CashAdjustmentPensionable, -1);
        EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 1116.54f);
        // Leaving it out asks nothing and keeps the pensionable pay the wizard set.
        prompter.Clear();
        EXPECT_TRUE(payrun::AnswerCashPensionQuestion(in, false, a, prompter));
        EXPECT_TRUE(prompter.History().empty());
        EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 1116.54f);
    }
}
