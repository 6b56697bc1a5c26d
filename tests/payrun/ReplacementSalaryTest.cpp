/*
 * Checks the replacement of a month's normal salary by a special one. Typed amounts are compared
 * with the standing snapshot to decide whether the salary counts as special and whether the user
 * is asked to include it in pensionable pay. The answer sets the salary switch and leads to a
 * recalculation, unless statutory sick pay is in the month, when including it needs a confirmed
 * warning. The tolerances differ by route: about 50 pence for the one-post question, a penny for
 * several posts, and none for the assistant's question.
 */
#include "payrun/ReplacementSalary.h"

#include <gtest/gtest.h>

#include "PayrunFixture.h"
#include "payrun/PensionOfMonth.h"

TEST(SpecialSalary, WhoIsAskedAboutPension) {
    auto r = payrun_test::NewEmployee(2, "Bob", "Clerk");
    payrun_test::SetPost(r, 1, 800, 20, 10);
    payrun_test::SetPost(r, 3, 600.5f, 15, 8);
    r.PensionScheme = 1;
    const payrun::StandingPaySnapshot snapshot = payrun::TakeSnapshot(r);
    struct Case {
        int scheme;
        bool onePost;
        payrun::CashAmounts amounts;
        bool reinstated;
        bool asked;
    };
    // With one post only the first amount is compared, so post 3's standing 600.5 against an
    // untyped 0 raises no question. Reinstating the salary asks even when the amounts match, but
    // only for scheme 1. Schemes 0 and 2 are not asked, however far the amounts differ.
    const std::vector<Case> cases = {
        {1, true, {800.50}, false, false}, // exactly 50 pence rounds to nothing
        {1, true, {800.51}, false, true},
        {1, true, {799.49}, false, true},
        {1, true, {799.50}, false, false},
        {1, true, {800}, true, true}, // reinstated, then OK
        {0, true, {900}, false, false},
        {0, true, {800}, true, false},
        {1, false, {800, 0, 600.5}, false, false},
        {1, false, {800, 0, 600.52}, false, true},  // above a penny on a post in use
        {1, false, {800, 75, 600.5}, false, false}, // post 2 is not in use
        {1, false, {800, 0, 600.5}, true, true},
        {2, false, {1, 0, 1}, false, false},
    };
    for (const auto& c : cases) {
        r.PensionScheme = static_cast<std::int16_t>(c.scheme);
        EXPECT_EQ(payrun::AsksSpecialSalaryPensionQuestion(r, snapshot, c.amounts, c.onePost, c.reinstated),
                  c.asked)
            << c.scheme << " " << c.onePost << " " << c.amounts[0] << " " << c.amounts[2] << " "
            << c.reinstated;
    }

    // An assistant is asked for any difference, a penny included.
    struct Assistant {
        int scheme;
        double salary;
        bool asked;
    };
    // Scheme 0 is not asked even at 100 over the standing 800, so the scheme matters before the
    // difference does.
    for (const auto& c :
         std::vector<Assistant>{{1, 800.01, true}, {1, 799.99, true}, {1, 800, false}, {0, 900, false}}) {
        r.PensionScheme = static_cast<std::int16_t>(c.scheme);
        EXPECT_EQ(payrun::AsksAssistantSalaryPensionQuestion(r, snapshot, c.salary), c.asked) << c.salary;
    }

    // A difference of one penny is treated as the standing amount, and two pence is the first that
    // counts as special.
    EXPECT_FALSE(payrun::IsSpecialAmount(800.01, 800));
    EXPECT_TRUE(payrun::IsSpecialAmount(800.02, 800));
}

TEST(SpecialSalary, AnsweringTheQuestionRecalculatesThePension) {
    const auto r = payrun_test::FullTimeMember();
    const payrun::StandingPaySnapshot snapshot = payrun::TakeSnapshot(r);
    const payrun::PensionRecalculationInput in{r, snapshot, 1};
    struct Case {
        bool include;
        int ssp;
        platform::Answer warning;
        bool done;
        int flag;
        float pensionable; // 0: not checked
    };
    // Without sick pay, including the salary takes the month's 1200 and leaving it out gives the
    // standing 1500. With 2 days of sick pay, leaving it out changes nothing, so the switch stays
    // at -1. Including it then warns first: Cancel reports false and leaves the record alone,
    // while Ok sets the switch.
    const std::vector<Case> cases = {
        {true, 0, platform::Answer::Ok, true, 1, 1200},
        {false, 0, platform::Answer::Ok, true, 0, 1500},
        {false, 2, platform::Answer::Ok, true, -1, 1500}, // statutory pay: left as it was
        {true, 2, platform::Answer::Cancel, false, -1, 1500},
        {true, 2, platform::Answer::Ok, true, 1, 0},
    };
    for (const auto& c : cases) {
        store::TempAdjustmentRecord a = payrun::FreshAdjustment(r);
        a.SalaryPensionable = -1;
        a.PostSalary[0] = 1200;
        a.EmployeePensionablePay = a.EmployerPensionablePay = 1500;
        a.SSPDays = static_cast<std::int16_t>(c.ssp);
        platform::ScriptedPrompter prompter;
        // An answer is queued even where no warning is due. The history check below is what proves
        // that those cases ask nothing.
        prompter.QueueAnswer(c.warning);
        EXPECT_EQ(payrun::AnswerSpecialSalaryPensionQuestion(in, c.include, a, prompter), c.done);
        EXPECT_EQ(a.SalaryPensionable, c.flag) << c.include << " " << c.ssp;
        if (c.pensionable != 0) {
            EXPECT_NEAR(a.EmployeePensionablePay, c.pensionable, 0.005) << c.include << " " << c.ssp;
            EXPECT_NEAR(a.EmployerPensionablePay, c.pensionable, 0.005) << c.include << " " << c.ssp;
        }
        // The warning depends on both conditions, so sick pay alone does not raise it when the
        // salary is left out.
        const bool warned = c.include && c.ssp > 0;
        ASSERT_EQ(prompter.History().empty(), !warned) << c.include << " " << c.ssp;
        if (warned) {
            EXPECT_NE(prompter.History().front().Text.find("If you continue to include this specal salary in "
                                                           "pensionable pay you must recheck the pensionable "
                                                           "pays."),
                      std::string::npos);
        }
    }
}

TEST(SpecialSalary, AssistantWhosePensionTheHealthAuthorityManages) {
    auto r = payrun_test::NewEmployee(6, "Gus", "Retainer");
    payrun_test::SetPost(r, 1, 3000, 0, 0);
    r.AssistantMonthlyPension = 180;
    const payrun::StandingPaySnapshot snapshot = payrun::TakeSnapshot(r);
    struct Case {
        double salary, pension;
        bool special;
        float adjustment;
    };
    // The adjustment is the typed contribution less the standing 180, so 200 gives 20. A
    // half-penny difference is still stored as 0.005 but is too small to make the month special.
    // In the last case the lower salary alone makes it special and the adjustment stays 0.
    for (const auto& c : std::vector<Case>{{3000, 180, false, 0}, // the standing contribution: no adjustment
                                           {3000.005, 180.005, false, 0.005f},
                                           {3000, 200, true, 20},
                                           {2900, 180, true, 0}}) {
        store::TempAdjustmentRecord a{};
        // Neither this 5 nor the 99 below may survive: the adjustment is replaced, not added to,
        // and the pensionable pays are cleared.
        a.FixedPensionAdjustment = 5;
        a.EmployeePensionablePay = a.EmployerPensionablePay = 99;
        payrun::StoreAssistant2Salary(snapshot, c.salary, c.pension, a);
        EXPECT_EQ(payrun::Assistant2IsSpecial(snapshot, c.salary, c.pension), c.special) << c.salary;
        EXPECT_FLOAT_EQ(a.PostSalary[0], static_cast<float>(c.salary));
        EXPECT_NEAR(a.FixedPensionAdjustment, c.adjustment, 0.001);
        EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 0);
        EXPECT_FLOAT_EQ(a.EmployerPensionablePay, 0);
    }
}

TEST(SpecialSalary, DialogMarksEachPostShownAndTotalsThem) {
    auto r = payrun_test::NewEmployee(2, "Bob", "Clerk");
    payrun_test::SetPost(r, 1, 1234.56f, 20, 10); // not exact in single precision
    payrun_test::SetPost(r, 3, 600.5f, 15, 8);
    const payrun::StandingPaySnapshot snapshot = payrun::TakeSnapshot(r);
    struct Case {
        bool severalPosts;
        payrun::CashAmounts typed;
        std::array<bool, 5> special;
        double total;
    };
    // Only posts shown count towards the marks and the total. The 50 typed for post 2 is left out,
    // so 1234.56 + 600.5 gives 1835.06, and the one-post dialog ignores the 999. A typed 0 is an
    // amount like any other: it marks both posts in use as special and totals 0.
    const Case cases[] = {
        {false, {1234.56}, {}, 1234.56},
        {false, {1234.57}, {}, 1234.57}, // a penny apart is the standing salary
        {false, {1234.55}, {}, 1234.55},
        {false, {1234.58}, {true}, 1234.58},
        {false, {1234.54, 0, 999}, {true}, 1234.54}, // only post 1 in the one-post dialog
        {true, {1234.56, 50, 600.5}, {}, 1835.06},   // post 2 is not in use, so not shown
        {true, {1234.56, 0, 600.52}, {false, false, true}, 1835.08},
        {true, {0, 0, 0}, {true, false, true}, 0},
    };
    for (const Case& c : cases) {
        std::array<bool, 5> shown{};
        for (size_t p = 0; p < 5; ++p)
            shown[p] = payrun::SalaryDialogShowsPost(r, p, c.severalPosts);
        // Post 1 is shown in both dialogs, post 3 only in the one for several posts, and the
        // unused posts in neither.
        EXPECT_EQ(shown, (std::array<bool, 5>{true, false, c.severalPosts, false, false})) << c.severalPosts;
        const auto marks = payrun::MarkSpecialSalaries(c.typed, snapshot, shown);
        EXPECT_EQ(marks.Special, c.special) << c.typed[0] << " " << c.typed[2];
        EXPECT_NEAR(marks.Total, c.total, 1e-9) << c.typed[0] << " " << c.typed[2];
        // Posts 1 and 3 are the only ones that can be shown here, so these two marks settle the
        // overall one.
        EXPECT_EQ(marks.AnySpecial, c.special[0] || c.special[2]) << c.typed[0] << " " << c.typed[2];
    }
}

TEST(SpecialSalary, NormalSalaryIsTheStandingPostsTogether) {
    auto r = payrun_test::NewEmployee(2, "Bob", "Clerk");
    payrun_test::SetPost(r, 1, 1234.56f, 20, 10);
    payrun_test::SetPost(r, 3, 600.5f, 15, 8);
    const payrun::StandingPaySnapshot snapshot = payrun::TakeSnapshot(r);
    // The tolerance allows for 1234.56 being held in single precision, where it is slightly off.
    EXPECT_NEAR(payrun::NormalSalary(snapshot), 1835.06, 1e-4);
    // The literal is split after \xA3, the pound sign in a single-byte Western code page. Joined
    // up, the digits of the amount would be read as part of the hex escape.
    EXPECT_EQ(payrun::NormalSalaryNote(snapshot), "This employee's normal salary is \xA3"
                                                  "1835.06.");
    // An empty snapshot has no standing pay, and the note still shows an amount with two decimals.
    EXPECT_EQ(payrun::NormalSalaryNote({}), "This employee's normal salary is \xA3"
                                            "0.00.");
}
