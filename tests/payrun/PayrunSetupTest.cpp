/*
 * Checks how a payrun is opened, from the warnings about the chosen month to the filled pay rows.
 * PayrunSetupMessages reads the stored records and returns messages in order; BuildPayrun then
 * fills the session's adjustments and the PayrunState, or returns a message when it cannot go on.
 * RunPayrunSetup joins the two, putting the messages to a prompter and building only if the
 * answers allow it. Tests that change an employee write the record back first, because the set-up
 * reads from the data set. Months count from 1 in the expectations but from 0 inside a
 * PayrunChoice.
 */
#include "payrun/PayrunSetup.h"

#include <gtest/gtest.h>

#include "PayrunFixture.h"
#include "payrun/EmployeesWithAdjustments.h"

using payrun::PayrunChoice;
using payrun::SetupMessageKind;
using platform::Answer;

namespace {

// Keeps the order and any duplicates, so comparing the result with a list also checks the order in
// which messages are shown.
std::vector<SetupMessageKind> Kinds(const std::vector<payrun::SetupMessage>& messages) {
    std::vector<SetupMessageKind> out;
    for (const auto& m : messages)
        out.push_back(m.Kind);
    return out;
}

// Month 2, which is May, becomes index 1; the other two values mean a payrun for all employees.
PayrunChoice ChoiceFor(int period) {
    return PayrunChoice{period - 1, false, 0};
}

} // namespace

TEST(PayrunSetupMessages, SequenceWarningsByLastPayrun) {
    payrun_test::SmallPractice p;
    p.FillMonthlyFileForTheYear();
    const auto& data = p.Session.Data;
    struct Case {
        int last, period;
        std::vector<SetupMessageKind> expected;
    };
    // The month after the last one passes in silence, as 3 then 4 does. A month further on is out
    // of sequence, and the same or an earlier month is a recalculation. With no payrun yet, May is
    // accepted without a warning, but April gives a message of its own kind.
    const std::vector<Case> cases = {
        {0, 2, {}},
        {3, 4, {}},
        {3, 5, {SetupMessageKind::OutOfSequence}},
        {3, 3, {SetupMessageKind::Recalculation}},
        {5, 3, {SetupMessageKind::Recalculation}},
        {0, 1, {SetupMessageKind::AprilRerun}},
        {1, 1, {SetupMessageKind::Recalculation}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kinds(payrun::PayrunSetupMessages(data, ChoiceFor(c.period), c.last)), c.expected)
            << "last " << c.last << " month " << c.period;

    // The last payrun was month 3, June, so July was due; month 5 is August, which leaves July
    // out.
    const auto gap = payrun::PayrunSetupMessages(data, ChoiceFor(5), 3);
    EXPECT_NE(gap[0].Text.find("The last full calculation of a payrun was in June."), std::string::npos);
    EXPECT_NE(gap[0].Text.find("The next tax period should be July otherwise"), std::string::npos);
    EXPECT_EQ(gap[0].Title, "Warning!  Check the tax period");
}

// A default choice has no month, and the second choice asks for a single employee but gives number
// 0. Each must return its one error and nothing else, since the later checks need a valid month
// and employee.
TEST(PayrunSetupMessages, ChoiceErrorsStopBeforeAnythingElse) {
    payrun_test::SmallPractice p;
    EXPECT_EQ(Kinds(payrun::PayrunSetupMessages(p.Session.Data, PayrunChoice{}, 0)),
              std::vector{SetupMessageKind::NoMonthChosen});
    EXPECT_EQ(Kinds(payrun::PayrunSetupMessages(p.Session.Data, PayrunChoice{1, true, 0}, 0)),
              std::vector{SetupMessageKind::NoEmployeeChosen});
}

TEST(PayrunSetupMessages, AgeAndStartDateScans) {
    payrun_test::SmallPractice p;
    p.FillMonthlyFileForTheYear();
    const auto& data = p.Session.Data;
    auto man = data.ReadEmployeeRecord(2);
    man.Sex = 1;
    // Bob reaches 65 on the first day of May 2007 and Ann reaches 60 on the last, so the two
    // birthdays test both ends of the month.
    man.DateOfBirth.Set("01/05/1942");
    man.DateStarted.Set("02/05/2007");
    data.WriteEmployeeRecord(2, man);
    auto woman = data.ReadEmployeeRecord(1);
    woman.DateOfBirth.Set("31/05/1947");
    // Ann starts on the 1st and works the whole month, so she gets no short-month message. Bob
    // starts on the 2nd and does.
    woman.DateStarted.Set("01/05/2007");
    data.WriteEmployeeRecord(1, woman);

    // April was the last payrun, so May is in sequence and no sequence warning mixes with the
    // scans. Both age messages come before the start-date message, which shows that the scans run
    // one after the other and not employee by employee.
    auto messages = payrun::PayrunSetupMessages(data, ChoiceFor(2), 1);
    ASSERT_EQ(Kinds(messages), (std::vector{SetupMessageKind::AgeNICode, SetupMessageKind::AgeNICode,
                                            SetupMessageKind::ShortMonth}));
    EXPECT_EQ(messages[0].Employee, 1);
    EXPECT_NE(messages[0].Text.find(
                  "The employee Ann Nurse reaches the age of 60 this month.  She should be given a "
                  "\"C\" National Insurance code"),
              std::string::npos);
    EXPECT_NE(messages[1].Text.find("Bob Clerk reaches the age of 65 this month.  He should"),
              std::string::npos);
    EXPECT_EQ(messages[2].Employee, 2);
    EXPECT_NE(messages[2].Text.find("has a start date this month. (02/05/2007)"), std::string::npos);
    // Message texts are Windows-1252 bytes, as the prompter shows them: the pound sign is one byte.
    EXPECT_NE(messages[2].Text.find("(entered in the \"Basic/Special Salary (\xA3)\" column.)"),
              std::string::npos);

    // With code C already on his record Bob's age message goes, while Ann's stays and his short
    // month is still reported.
    man.NICategory = 3; // C
    data.WriteEmployeeRecord(2, man);
    EXPECT_EQ(Kinds(payrun::PayrunSetupMessages(data, ChoiceFor(2), 1)),
              (std::vector{SetupMessageKind::AgeNICode, SetupMessageKind::ShortMonth}));
    // A single-employee payrun scans only that employee.
    EXPECT_EQ(Kinds(payrun::PayrunSetupMessages(data, PayrunChoice{1, true, 2}, 1)),
              std::vector{SetupMessageKind::ShortMonth});
}

TEST(BuildPayrun, FreshMonthFromStandingPay) {
    payrun_test::SmallPractice p;
    payrun::PayrunState state;
    // BuildPayrun returns a message only when it stops, so a false result means the month was
    // built. The last argument says whether saved adjustments are to be reused.
    ASSERT_FALSE(payrun::BuildPayrun(p.Session, state, ChoiceFor(2), false));

    EXPECT_EQ(state.EmployeeListCount, 5);
    EXPECT_EQ(p.Session.CurrentTaxPeriod, 2);
    EXPECT_EQ(state.MonthStart, "01/05/2007");
    EXPECT_EQ(state.NextMonthStart, "01/06/2007");
    EXPECT_EQ(state.EmployeePayCategory[5], 7);
    const auto& nurse = p.Session.PayrunAdjustments[1];
    EXPECT_FLOAT_EQ(nurse.PostSalary[0], 1500);
    EXPECT_FLOAT_EQ(nurse.ExtraPaymentAmount[0], 25);
    EXPECT_EQ(nurse.ExtraPaymentText[0].Trimmed(), "Uniform");
    // Salary 1500 plus the 25 for uniform: the extra payment is pensionable and counts for both
    // the employee's and the employer's side.
    EXPECT_FLOAT_EQ(nurse.EmployeePensionablePay, 1525);
    EXPECT_FLOAT_EQ(nurse.EmployerPensionablePay, 1525);
    // Flags of this kind hold -1 for true, so compare with -1 or with zero, not with 1.
    EXPECT_EQ(nurse.SalaryPensionable, -1);
    EXPECT_FLOAT_EQ(nurse.PensionableHours, 0); // full time
    EXPECT_FLOAT_EQ(nurse.SSPAverageMonthlyPay, 1500);

    const auto& clerk = p.Session.PayrunAdjustments[2];
    EXPECT_FLOAT_EQ(clerk.PostSalary[0], 800);
    EXPECT_FLOAT_EQ(clerk.PostSalary[1], 600.5f);
    // The average takes both posts: 800 + 600.50 = 1400.50.
    EXPECT_FLOAT_EQ(clerk.SSPAverageMonthlyPay, 1400.5f);
    EXPECT_FLOAT_EQ(clerk.StatutoryPayAverageMonthlyPay, 1400.5f);
    // 800 / 9.25 = 86.49 and 600.50 / 9.25 = 64.92
    EXPECT_NEAR(clerk.PensionableHours, 151.41, 1e-4);
    EXPECT_NEAR(state.Snapshot[2].StandardPensionableHours, 151.41, 1e-4);

    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[5].PartnerDrawings, 6000);
    EXPECT_FLOAT_EQ(state.Snapshot[5].StandardPartnerDrawings, 6000);
    // Drawings are not salary, so a partner's average pay for sick pay stays at zero.
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[5].SSPAverageMonthlyPay, 0);

    ASSERT_EQ(state.IncrementDueCount, 1);
    // The name is padded on the left, and this list starts at 0, unlike the adjustments and
    // snapshots, which are indexed by employee number.
    EXPECT_EQ(state.IncrementDueNames[0], "           Bob Clerk");

    // Nothing changed yet: nobody has adjustments.
    payrun::FindEmployeesWithAdjustments(state, p.Session.PayrunAdjustments, 0);
    EXPECT_EQ(state.AnyAdjustmentsPresent, 0);
}

TEST(FreshAdjustment, PartTimeHoursOfOnePostEmployee) {
    // The month's hours follow the pensionable pay, which counts every post's salary, each rounded to
    // pence; the standing hours are the first post's salary as it stands. The rate is rounded to
    // pence for both.
    struct Case {
        float Post1, Post2, Rate;
        // In the second case 1200 / 8 gives 150 hours for the month, but the standing hours stay
        // at 1000 / 8 = 125. In the third the rate 7.996 becomes 8.00 before dividing. In the
        // fourth 1003.33 / 9.99 is 100.43 and 1000 / 9.99 is 100.10. A rate of 0 gives 0 hours and
        // no division.
        double Hours, StandingHours;
    };
    // 10,021 a year is 835.0833 a month: 835.08 / 8.50 is 98.2447, 835.0833 / 8.50 is 98.2451.
    for (Case c : {Case{1000, 0, 8, 125, 125}, Case{1000, 200, 8, 150, 125},
                   Case{1000.004f, 0, 7.996f, 125, 125}, Case{1000, 3.33f, 9.99f, 100.43, 100.1},
                   Case{10021.0f / 12, 0, 8.5f, 98.24, 98.25}, Case{1000, 200, 0, 0, 0}}) {
        auto e = payrun_test::NewEmployee(1, "Ann", "Nurse");
        payrun_test::SetPost(e, 1, c.Post1, 20, c.Rate);
        e.Posts[1].MonthlySalary = c.Post2; // left from before, post not in use
        e.PensionScheme = 1;
        // A full-time member gets no hours at all, so without this flag each case would give 0.
        e.NHSPartTime = 1;
        const auto a = payrun::FreshAdjustment(e);
        EXPECT_NEAR(a.PensionableHours, c.Hours, 1e-4) << c.Post2 << " " << c.Rate;
        EXPECT_NEAR(payrun::TakeSnapshot(e).StandardPensionableHours, c.StandingHours, 1e-4) << c.Post2;
    }
}

TEST(BuildPayrun, LeaversAndOtherEmployeesStayOut) {
    payrun_test::SmallPractice p;
    auto r = p.Session.Data.ReadEmployeeRecord(3);
    // The last day of April is the day before the May payrun's month begins, so he is already out
    // of it.
    r.LeavingDate.Set("30/04/2007");
    p.Session.Data.WriteEmployeeRecord(3, r);
    payrun::PayrunState state;
    ASSERT_FALSE(payrun::BuildPayrun(p.Session, state, ChoiceFor(2), false));
    EXPECT_EQ(state.EmployeeListCount, 4);
    // EmployeeListNumbers is indexed by employee number and holds 0 for someone left out.
    // PayrunEmployeeNumbers below is indexed by row, starting at 1.
    EXPECT_EQ(state.EmployeeListNumbers[3], 0);

    // The same state is used again, so the build has to replace the earlier list of four with this
    // single employee.
    ASSERT_FALSE(payrun::BuildPayrun(p.Session, state, PayrunChoice{1, true, 2}, false));
    EXPECT_EQ(state.EmployeeListCount, 1);
    EXPECT_EQ(state.PayrunEmployeeNumbers[1], 2);
    EXPECT_EQ(state.SingleEmployeePayrun, -1);

    // Employee 3 is the leaver. Choosing him alone leaves an empty list, and the build returns a
    // message instead of opening an empty payrun.
    const auto stop = payrun::BuildPayrun(p.Session, state, PayrunChoice{1, true, 3}, false);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->Text, "There are no employees present.");
}

TEST(BuildPayrun, AnEmployeeWithoutATypeIsLeftOutAndNamed) {
    payrun_test::SmallPractice p;
    // Saved without a type being chosen: the record holds pay but no pay category.
    auto ivy = payrun_test::NewEmployee(0, "Ivy", "Notype");
    payrun_test::SetPost(ivy, 1, 1200, 37.5f, 8);
    p.Session.Data.WriteEmployeeRecord(6, ivy);

    // No payrun has been run and May is chosen, which gives no sequence warning, so the missing
    // type is the only message.
    const auto messages = payrun::PayrunSetupMessages(p.Session.Data, ChoiceFor(2), 0);
    ASSERT_EQ(Kinds(messages), std::vector{SetupMessageKind::NoEmployeeType});
    EXPECT_EQ(messages[0].Employee, 6);
    EXPECT_NE(messages[0].Text.find("The employee Ivy Notype has no employee type"), std::string::npos);
    EXPECT_NE(messages[0].Text.find("left out of this payrun"), std::string::npos);
    // OK is the one answer offered and it goes on: the operator is told, not asked.
    EXPECT_EQ(messages[0].GoOn, std::vector{Answer::Ok});

    payrun::PayrunState state;
    ASSERT_FALSE(payrun::BuildPayrun(p.Session, state, ChoiceFor(2), false));
    EXPECT_EQ(state.EmployeeListCount, 5);
    EXPECT_EQ(state.EmployeeListNumbers[6], 0);
    for (int row = 1; row <= state.EmployeeListCount; ++row)
        EXPECT_NE(state.PayrunEmployeeNumbers[static_cast<size_t>(row)], 6);

    const auto stop = payrun::BuildPayrun(p.Session, state, PayrunChoice{1, true, 6}, false);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->Text, "There are no employees present.");
}

TEST(BuildPayrun, SavedAdjustmentsReusedOrRebuilt) {
    payrun_test::SmallPractice p;
    const auto& data = p.Session.Data;
    auto saved = store::BlankAdjustment();
    store::SetInUse(saved.HasAdjustments, true);
    // An amount that neither the old salary nor the new one could give, so the checks can tell a
    // reused record from a fresh one.
    saved.PostSalary[0] = 1234.56f;
    data.WriteTempAdjustment(1, 2, saved);
    // The month's flag goes with the saved record. Month 3 has neither, and no question is asked
    // for it.
    data.SetMonthAdjustmentFlag(2, true);
    // Her salary rises after the month was saved.
    auto nurse = data.ReadEmployeeRecord(1);
    nurse.Posts[0].MonthlySalary = 1600;
    data.WriteEmployeeRecord(1, nurse);

    ASSERT_TRUE(payrun::SavedAdjustmentsQuestion(data, ChoiceFor(2)));
    EXPECT_FALSE(payrun::SavedAdjustmentsQuestion(data, ChoiceFor(3)));
    // One employee without a saved record of the month: nothing is asked.
    EXPECT_FALSE(payrun::SavedAdjustmentsQuestion(data, PayrunChoice{1, true, 2}));
    EXPECT_TRUE(payrun::SavedAdjustmentsQuestion(data, PayrunChoice{1, true, 1}));

    payrun::PayrunState state;
    ASSERT_FALSE(payrun::BuildPayrun(p.Session, state, ChoiceFor(2), true));
    // The saved amount wins over her new salary when reuse is chosen.
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1234.56f);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].SSPAverageMonthlyPay,
                    1600); // zero filled from today's pay
    // -1 marks a row taken from a saved record; the rebuild further down sets it back to 0.
    EXPECT_EQ(state.SavedAdjustmentsReused[1], -1);
    EXPECT_EQ(state.EmployeeHasAdjustments[2], 1);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[2].PostSalary[0], 800); // no saved record: built afresh

    // With reuse refused the saved record is passed over and the salary comes from the employee
    // record, now 1600.
    ASSERT_FALSE(payrun::BuildPayrun(p.Session, state, ChoiceFor(2), false));
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1600);
    EXPECT_EQ(state.SavedAdjustmentsReused[1], 0);
}

TEST(RunPayrunSetup, StopsOnTheAnswerThatReturnsToTheMenu) {
    payrun_test::SmallPractice p;
    p.FillMonthlyFileForTheYear();
    // June was the last payrun, so choosing May raises the recalculation question.
    p.Session.LastPayrunPeriod = 3;
    payrun::PayrunState state;
    platform::ScriptedPrompter no;
    no.QueueAnswer(Answer::No);
    EXPECT_FALSE(payrun::RunPayrunSetup(p.Session, state, ChoiceFor(2), no).Opened);
    // The questions come before the build, so a refusal leaves the state unfilled.
    EXPECT_EQ(state.EmployeeListCount, 0);

    // With no answer queued the prompter gives its default, and for this question the default goes
    // on.
    platform::ScriptedPrompter defaults;
    const auto outcome = payrun::RunPayrunSetup(p.Session, state, ChoiceFor(2), defaults);
    EXPECT_TRUE(outcome.Opened);
    ASSERT_EQ(defaults.History().size(), 1u);
    // The recalculation title has capitals in \"Tax Period\", which the out-of-sequence title
    // checked earlier does not.
    EXPECT_EQ(defaults.History()[0].Title, "Warning!  Check the Tax Period");
    EXPECT_EQ(state.EmployeeListCount, 5);
}
