/*
 * Checks the rules behind entering overtime for a month, first each on its own and then together.
 * An OvertimeLines value holds up to three posts' hours and rates; it is refused if hours have no
 * rate, and otherwise stored in a TempAdjustmentRecord as hours plus differences from the
 * employee's standing overtime rate. The pension question comes next: who is asked it, which ticks
 * it opens with, and how an answer changes the flags and the month's pensionable pay.
 */
#include "payrun/OvertimeAdjustment.h"

#include <gtest/gtest.h>

#include "PayrunFixture.h"

using payrun::OvertimeLines;

namespace {

// Posts 1 and 3 are in use and post 2 is left out on purpose, so the tests can tell a post's
// number from its place among the posts in use. The overtime rates are one and a half times the
// last argument: 10 gives 15 and 8 gives 12.
store::EmployeeRecord TwoPosts() {
    auto r = payrun_test::NewEmployee(2, "Bob", "Clerk");
    payrun_test::SetPost(r, 1, 800, 20, 10); // overtime rate 15
    payrun_test::SetPost(r, 3, 600, 15, 8);  // overtime rate 12
    return r;
}

} // namespace

TEST(OvertimeAdjustment, ZeroRateWithHoursIsRefused) {
    const auto r = TwoPosts();
    struct Case {
        bool onePost;
        // Each line reads approved hours, unapproved hours, approved rate, unapproved rate.
        OvertimeLines lines;
        // The post's number counted from 1, with 0 meaning that no post fails. In the fifth case
        // post 3 has 1 unapproved hour at rate 0, so the answer is 3.
        int failing;
    };
    const std::vector<Case> cases = {
        {true, {{{2, 0, 0, 15}}}, 1},
        {true, {{{0, 3, 15, 0}}}, 1},
        {true, {{{0, 0, 0, 0}}}, 0},  // no hours, no rate: fine
        {true, {{{-2, 0, 0, 0}}}, 0}, // negative hours are taken as typed
        {false, {{{2, 0, 15, 15}, {}, {0, 1, 12, 0}}}, 3},
        {false, {{{2, 0, 15, 15}, {5, 0, 0, 0}}}, 0}, // post 2 is not in use
    };
    for (const auto& c : cases)
        EXPECT_EQ(payrun::FirstPostWithoutOvertimeRate(r, c.lines, c.onePost), c.failing);
}

// Rates are stored as differences from the post's own overtime rate: 16.5 typed against 15 stores
// 1.5, and OvertimeShown adds it back to show 16.5. A zero adjustment therefore means the standing
// rate, not a rate of nothing.
TEST(OvertimeAdjustment, StoresHoursAndRateChanges) {
    const auto r = TwoPosts();
    store::TempAdjustmentRecord a{};
    a.PostApprovedOvertimeHours[1] = 7; // a post not in use
    a.PostApprovedOvertimeHours[2] = 4;

    // One post: post 1 only, the others untouched.
    payrun::StoreOvertime(r, {{{2, 1, 15, 16.5}}}, true, a);
    EXPECT_FLOAT_EQ(a.PostApprovedOvertimeHours[0], 2);
    EXPECT_FLOAT_EQ(a.PostUnapprovedOvertimeHours[0], 1);
    EXPECT_FLOAT_EQ(a.PostApprovedOvertimeRateAdjustment[0], 0);
    EXPECT_FLOAT_EQ(a.PostUnapprovedOvertimeRateAdjustment[0], 1.5);
    EXPECT_FLOAT_EQ(a.PostApprovedOvertimeHours[1], 7);
    EXPECT_FLOAT_EQ(a.PostApprovedOvertimeHours[2], 4);
    const OvertimeLines shown = payrun::OvertimeShown(r, a);
    EXPECT_DOUBLE_EQ(shown[0].UnapprovedRate, 16.5);

    // Several posts: posts not in use are cleared; a rate typed as 0 with no hours stores minus the rate.
    payrun::StoreOvertime(r, {{{2, 0, 15, 15}, {9, 9, 9, 9}, {3, 0, 12, 0}}}, false, a);
    EXPECT_FLOAT_EQ(a.PostApprovedOvertimeHours[1], 0);
    EXPECT_FLOAT_EQ(a.PostApprovedOvertimeRateAdjustment[1], 0);
    EXPECT_FLOAT_EQ(a.PostApprovedOvertimeHours[2], 3);
    // The typed rate of 0 less the standing 12.
    EXPECT_FLOAT_EQ(a.PostUnapprovedOvertimeRateAdjustment[2], -12);
}

TEST(OvertimeAdjustment, PensionQuestionOnlyForPartTimeMembersWithHours) {
    auto r = TwoPosts();
    const OvertimeLines hours{{{2, 0, 15, 15}}};
    struct Case {
        int scheme, partTime;
        OvertimeLines lines;
        bool asked;
    };
    // The first case meets all the conditions and each of the others breaks one: not part-time,
    // another scheme, no hours.
    const std::vector<Case> cases = {
        {1, 1, hours, true}, {1, 0, hours, false}, {2, 1, hours, false}, {1, 1, OvertimeLines{}, false}};
    for (const auto& c : cases) {
        r.PensionScheme = static_cast<std::int16_t>(c.scheme);
        r.NHSPartTime = static_cast<std::int16_t>(c.partTime);
        EXPECT_EQ(payrun::AsksOvertimePensionQuestion(r, c.lines, false), c.asked) << c.scheme << c.partTime;
    }

    struct Preset {
        int approved, unapproved;
        bool a, u, n;
    };
    // -1 stands for a question not yet answered. Both flags unanswered or both 0 open with Neither
    // ticked, but the mixed pair -1 and 0 opens with no tick at all.
    for (const auto& p : std::vector<Preset>{{-1, -1, false, false, true},
                                             {0, 0, false, false, true},
                                             {1, 0, true, false, false},
                                             {0, 1, false, true, false},
                                             {1, 1, true, true, false},
                                             {-1, 0, false, false, false}}) {
        store::TempAdjustmentRecord a{};
        a.ApprovedOvertimePensionable = static_cast<std::int16_t>(p.approved);
        a.UnapprovedOvertimePensionable = static_cast<std::int16_t>(p.unapproved);
        const auto t = payrun::PresetOvertimePensionTicks(a);
        EXPECT_EQ(t.Approved, p.a);
        EXPECT_EQ(t.Unapproved, p.u);
        EXPECT_EQ(t.Neither, p.n);
    }
}

TEST(OvertimeAdjustment, AnsweringTheQuestionStoresAndRecalculates) {
    auto r = TwoPosts();
    r.PensionScheme = 1;
    r.NHSPartTime = 1;
    r.WholeTimeHours = 37.5f;
    payrun::StandingPaySnapshot snapshot = payrun::TakeSnapshot(r);
    const payrun::PensionRecalculationInput in{r, snapshot, 1};
    struct Case {
        payrun::OvertimePensionTicks ticks;
        // Days of statutory pay turn a tick for approved overtime into a warning first. Cancel
        // there returns false and leaves the record alone; OK stores the ticks as usual.
        int ssp;
        platform::Answer warning;
        bool done;
        int approved, unapproved; // flags afterwards
    };
    const std::vector<Case> cases = {
        {{true, true, false}, 0, platform::Answer::Ok, true, 1, 1},
        {{false, false, true}, 0, platform::Answer::Ok, true, 0, 0},
        {{false, false, false}, 0, platform::Answer::Ok, true, 0, 0},
        {{false, false, true}, 3, platform::Answer::Ok, true, -1, -1}, // statutory pay: left as it was
        {{true, false, false}, 3, platform::Answer::Cancel, false, -1, -1},
        {{true, false, false}, 3, platform::Answer::Ok, true, 1, 0},
    };
    for (const auto& c : cases) {
        store::TempAdjustmentRecord a = payrun::FreshAdjustment(r);
        const float before = a.EmployeePensionablePay;
        // Starting from -1 lets the cases tell flags left alone from flags stored as 0.
        a.ApprovedOvertimePensionable = a.UnapprovedOvertimePensionable = -1;
        a.PostApprovedOvertimeHours[0] = 4;
        a.SSPDays = static_cast<std::int16_t>(c.ssp);
        platform::ScriptedPrompter prompter;
        // The answer is queued in every case but is used only if the warning is shown; the check
        // on the history below tells which cases showed it.
        prompter.QueueAnswer(c.warning);
        EXPECT_EQ(payrun::AnswerOvertimePensionQuestion(in, c.ticks, a, prompter), c.done);
        EXPECT_EQ(a.ApprovedOvertimePensionable, c.approved);
        EXPECT_EQ(a.UnapprovedOvertimePensionable, c.unapproved);
        const bool warned = !prompter.History().empty() && prompter.History().front().Title == "WARNING";
        EXPECT_EQ(warned, c.ssp > 0 && c.ticks.Approved);
        // Pensionable approved overtime raises the month's pensionable pay.
        if (c.approved == 1) {
            // The margin of 1 keeps a mere rounding difference from passing as a rise.
            EXPECT_GT(a.EmployeePensionablePay, before + 1);
        }
        if (c.approved == -1) {
            EXPECT_FLOAT_EQ(a.EmployeePensionablePay, before);
        }
    }
}
