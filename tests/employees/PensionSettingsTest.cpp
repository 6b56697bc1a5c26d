/*
 * Puts pension entries through RunPensionOk with a scripted prompter and checks what comes back:
 * whether the entry was stored, where the focus goes, which messages were shown and what the
 * resulting record holds. Stakeholder() and NHS() build entries that are accepted as they stand,
 * so a test that alters one detail can put the outcome down to that detail. Answers have to be
 * queued before the call and messages are read from the prompter's history after it. The record
 * passed in is the starting point for the result, which is why several tests fill it first and
 * then look for what was kept or cleared. The field table near the end holds the pension screen
 * and the record writer to the same idea of "no pension".
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "employees/PensionSettings.h"
#include "store/DataSet.h"

using employees::PensionEntry;
using employees::PensionFocus;
using platform::Answer;

namespace {

// The two flags of a contribution decide where its last number goes. The employee's {false, true,
// 1, 5} is a percentage and ends up as mode 1, percent 5, amount 0; the employer's {true, false,
// 0, 20} is a fixed sum and ends up as mode 0, amount 20.
PensionEntry Stakeholder() {
    PensionEntry e;
    e.Stakeholder = true;
    e.NICode = "A";
    e.Company = "Good Pensions";
    e.Reference = "REF1";
    e.EmployeeContribution = {false, true, 1, 5};
    e.EmployerContribution = {true, false, 0, 20};
    return e;
}

// With letter D this entry is stored without a question. Part time is not set, so the stored hours
// come out as 37, and tests about hours have to set PartTime themselves.
PensionEntry NHS() {
    PensionEntry e;
    e.NHS = true;
    e.NICode = "D";
    e.SuperannuationNumber = "123";
    e.EmploymentNumber = "77";
    e.JoinDate = "01/05/2007";
    e.ContributionRate = 6;
    return e;
}

// Answers holds the replies for the questions a case meets and stays empty where the message is a
// plain refusal. TextStart is only the beginning of the expected message, so a case need not spell
// out the rest.
struct StopCase {
    const char* Name;
    PensionEntry Entry;
    std::vector<Answer> Answers;
    PensionFocus Focus;
    const char* Title;
    const char* TextStart;
};

std::vector<StopCase> StopCases() {
    std::vector<StopCase> cases;
    // The base entry is taken by value and spoiled before it is copied into the list, so one
    // case's change cannot leak into the next. The names and texts are kept as bare pointers,
    // which works because string literals live as long as the program.
    auto add = [&](const char* name, auto spoil, std::vector<Answer> answers, PensionFocus focus,
                   const char* title, const char* text, PensionEntry base) {
        spoil(base);
        cases.push_back({name, base, std::move(answers), focus, title, text});
    };
    // The base already has Stakeholder set, so adding NHS gives both schemes at once. Neither can
    // be singled out as the wrong one and the expected focus is None.
    add(
        "both schemes", [](PensionEntry& e) { e.NHS = true; }, {}, PensionFocus::None, "Error",
        "Both pension check boxes have been clicked on.", Stakeholder());
    // A single blank rather than an empty string: a company name made of blanks counts as not
    // entered.
    add(
        "no company", [](PensionEntry& e) { e.Company = " "; }, {}, PensionFocus::Company, "Error",
        "You have failed to enter a name for the Stakeholder Pension Company.", Stakeholder());
    add(
        "no reference", [](PensionEntry& e) { e.Reference = ""; }, {}, PensionFocus::Reference, "Error",
        "You have failed to enter a reference number for the employee.", Stakeholder());
    // The answer No is what stops this one. The same tick answered with Yes is stored in
    // StakeholderStoredWithItsContributions.
    add(
        "tax net refused", [](PensionEntry& e) { e.TaxNet = true; }, {Answer::No},
        PensionFocus::EmployeePayment, "Warning",
        "You have opted to calculate tax after the pension deduction", Stakeholder());
    add(
        "employee percent zero", [](PensionEntry& e) { e.EmployeeContribution.Value = 0; }, {Answer::No},
        PensionFocus::EmployeePayment, "Warning",
        "You have entered an employee percentage deduction of zero.\n\nIs this what you intended?",
        Stakeholder());
    // The whole contribution is replaced, not just its value. The base is a percentage, so setting
    // only the value to 0 would bring up the percentage question again instead of the one about
    // the monthly deduction.
    add(
        "employee fixed zero",
        [](PensionEntry& e) {
            e.EmployeeContribution = {true, false, 0, 0};
        },
        {Answer::No}, PensionFocus::EmployeePayment, "Warning",
        "You have entered an employee monthly deduction of zero.", Stakeholder());
    // The other way round for the employer, whose base is a fixed sum: it has to be turned into a
    // percentage before a zero brings up the percentage question.
    add(
        "employer percent zero",
        [](PensionEntry& e) {
            e.EmployerContribution = {false, true, 2, 0};
        },
        {Answer::No}, PensionFocus::EmployerPayment, "Warning",
        "You have entered an employer percentage deduction of zero.", Stakeholder());
    add(
        "employer fixed zero", [](PensionEntry& e) { e.EmployerContribution.Value = 0; }, {Answer::No},
        PensionFocus::EmployerPayment, "Warning", "You have entered an employer monthly deduction of zero.",
        Stakeholder());
    // Each number breaks the accepted form S1234567A in one way: a small first letter, a small
    // last letter, six digits instead of seven, and a letter among the digits. The string also
    // serves as the case's name in the trace.
    for (const char* scon : {"s1234567A", "S1234567a", "S123456A", "S12345X7A"})
        add(
            scon, [scon](PensionEntry& e) { e.SCON = scon; }, {}, PensionFocus::SCON, "Error in SCON",
            "The SCON number should have 9 digits.", Stakeholder());
    // 35.5 lies just below the range of 36 to 40 that passes without a question. Cancel stops the
    // OK here, while WholeTimeHoursAskOnlyOutside36To40 shows the value kept.
    add(
        "odd hours cancelled", [](PensionEntry& e) { e.PartTime = true, e.WholeTimeHours = 35.5; },
        {Answer::Cancel}, PensionFocus::WholeTimeHours, "WARNING",
        "You have entered a strange value for the number of hours", NHS());
    // An AVC option and value are given but AVCProviderPosition keeps its default, which counts as
    // no provider chosen.
    add(
        "AVC without provider", [](PensionEntry& e) { e.AVCOption = 1, e.AVCValue = 10; }, {},
        PensionFocus::AVCScheme, "Error in AVC", "You have added a group AVC but you have failed to choose",
        NHS());
    return cases;
}

} // namespace

TEST(PensionSettings, RefusalsStopTheOkAndKeepTheRecord) {
    for (const auto& c : StopCases()) {
        SCOPED_TRACE(c.Name);
        platform::ScriptedPrompter prompter;
        // The answers go in before the run because RunPensionOk asks its questions while it is
        // running.
        for (Answer a : c.Answers)
            prompter.QueueAnswer(a);
        store::EmployeeRecord current;
        current.PensionScheme = 0;
        auto out = employees::RunPensionOk(c.Entry, current, 1, prompter);
        EXPECT_FALSE(out.Stored);
        EXPECT_EQ(out.Focus, c.Focus);
        // An assertion rather than an expectation, since back() on an empty history would be
        // undefined behaviour.
        ASSERT_FALSE(prompter.History().empty());
        // The last message is the one compared: it is the one that ended the run, whatever was
        // shown before it.
        const auto& shown = prompter.History().back();
        EXPECT_EQ(shown.Title, c.Title);
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means that the text begins with TextStart; anything else gives npos.
        EXPECT_EQ(shown.Text.rfind(c.TextStart, 0), 0u) << shown.Text;
    }
}

TEST(PensionSettings, StakeholderStoredWithItsContributions) {
    platform::ScriptedPrompter prompter;
    PensionEntry e = Stakeholder();
    e.SCON = "S1234567A";
    e.TaxNet = true;
    // This Yes answers the question that the TaxNet tick raises. With No the entry would be
    // refused, as in the "tax net refused" case.
    prompter.QueueAnswer(Answer::Yes);
    store::EmployeeRecord current;
    // The two old values meet different fates. The concurrent mode must fall back to 0 when a main
    // stakeholder pension is stored, while the superannuation number of the NHS scheme survives.
    current.ConcurrentStakeholderMode = 1;
    current.SuperannuationNumber.SetRight("999"); // NHS fields are kept
    auto out = employees::RunPensionOk(e, current, 1, prompter);
    ASSERT_TRUE(out.Stored);
    EXPECT_TRUE(out.SchemeChosen);
    const auto& r = out.Record;
    EXPECT_EQ(r.PensionScheme, 2);
    EXPECT_EQ(r.StakeholderCompany.Trimmed(), "Good Pensions");
    EXPECT_EQ(r.StakeholderSCON.Trimmed(), "S1234567A");
    EXPECT_EQ(r.StakeholderEmployeeMode, 1);
    EXPECT_FLOAT_EQ(r.StakeholderEmployeePercent, 5);
    EXPECT_FLOAT_EQ(r.StakeholderEmployeeAmount, 0);
    EXPECT_EQ(r.StakeholderEmployerMode, 0);
    EXPECT_FLOAT_EQ(r.StakeholderEmployerAmount, 20);
    // A ticked TaxNet is stored as -1, not 1, so code that reads this field must not compare it
    // with 1.
    EXPECT_EQ(r.StakeholderTaxAfterPension, -1);
    EXPECT_EQ(r.ConcurrentStakeholderMode, 0);
    EXPECT_EQ(r.SuperannuationNumber.Trimmed(), "999");
}

TEST(PensionSettings, NHSMemberStoredRightAlignedWithScottishNumberOnlyInScotland) {
    platform::ScriptedPrompter prompter;
    PensionEntry e = NHS();
    e.AVCOption = 2;
    e.AVCValue = 3;
    // The position in the list is stored one higher: position 2 becomes provider 3 in the record.
    e.AVCProviderPosition = 2;
    e.ConcurrentOption = 2;
    // The net figure is stored just as entered. At a tax rate of 22% a net 39 stands for a gross
    // 50, but the record's amount has to stay 39.
    e.ConcurrentNet = 39;
    store::EmployeeRecord current;
    auto out = employees::RunPensionOk(e, current, 1, prompter);
    ASSERT_TRUE(out.Stored);
    const auto& r = out.Record;
    EXPECT_EQ(r.PensionScheme, 1);
    // Right-aligned in ten characters: seven blanks and then 123.
    EXPECT_EQ(r.SuperannuationNumber.Str(), "       123");
    // The third argument decides this. With 1 the entered employment number 77 is left out of the
    // record; the second run below passes 2 and gets it right-aligned in five characters.
    EXPECT_TRUE(r.ScottishEmploymentNumber.IsBlank());
    EXPECT_EQ(r.PensionJoinDate.Str(), "01/05/2007");
    EXPECT_EQ(r.NHSPartTime, 0);
    EXPECT_FLOAT_EQ(r.WholeTimeHours, 37);
    EXPECT_EQ(r.GroupAVCMode, 2);
    EXPECT_FLOAT_EQ(r.GroupAVCPercent, 3);
    EXPECT_EQ(r.GroupAVCProvider, 3);
    EXPECT_EQ(r.ConcurrentStakeholderMode, 2);
    EXPECT_FLOAT_EQ(r.ConcurrentStakeholderAmount, 39);
    EXPECT_TRUE(prompter.History().empty()); // letter D asks nothing

    out = employees::RunPensionOk(e, current, 2, prompter);
    EXPECT_EQ(out.Record.ScottishEmploymentNumber.Str(), "   77");
}

// A number longer than its field keeps its last characters: the end of a number is what tells it apart.
TEST(PensionSettings, LongNumbersKeepTheirLastCharacters) {
    platform::ScriptedPrompter prompter;
    PensionEntry e = NHS();
    // The outer blanks have to go before the number is cut. The last ten characters of the eleven
    // digits are 2345678901, whereas cutting first would keep the blank at the end and lose one
    // more digit at the front.
    e.SuperannuationNumber = " 12345678901 ";
    e.EmploymentNumber = "1234567";
    store::EmployeeRecord current;
    // Run with 2 as the third argument, as otherwise the employment number would not be stored and
    // its cut to 34567 could not be seen.
    const auto out = employees::RunPensionOk(e, current, 2, prompter);
    ASSERT_TRUE(out.Stored);
    EXPECT_EQ(out.Record.SuperannuationNumber.Str(), "2345678901");
    EXPECT_EQ(out.Record.ScottishEmploymentNumber.Str(), "34567");
}

TEST(PensionSettings, WholeTimeHoursAskOnlyOutside36To40) {
    // Both limits belong to the accepted range, so 36 and 40 pass in silence and the half hours on
    // either side bring one question each.
    for (double hours : {36.0, 40.0, 35.5, 40.5}) {
        SCOPED_TRACE(hours);
        platform::ScriptedPrompter prompter;
        PensionEntry e = NHS();
        e.PartTime = true;
        e.WholeTimeHours = hours;
        auto out = employees::RunPensionOk(e, {}, 1, prompter); // OK keeps the value
        ASSERT_TRUE(out.Stored);
        // The comparison binds as (hours < 36 || hours > 40) ? 1u : 0u, because || takes
        // precedence over the conditional operator.
        EXPECT_EQ(prompter.History().size(), hours < 36 || hours > 40 ? 1u : 0u);
        EXPECT_EQ(out.Record.NHSPartTime, 1);
        EXPECT_FLOAT_EQ(out.Record.WholeTimeHours, static_cast<float>(hours));
    }
}

// Here the NI letter and the choice of scheme disagree: D or E without the NHS scheme, A or B with
// it. Each pair brings exactly one warning, and unlike the stop cases it does not keep the entry
// from being stored.
TEST(PensionSettings, ContractedOutWarningsGoOn) {
    struct Case {
        bool NHS;
        const char* Letter;
        const char* TextStart;
    };
    const Case cases[] = {
        {false, "D", "You have removed this employee from the NHS pension scheme"},
        {false, "E", "You have removed this employee from the NHS pension scheme"},
        {true, "A", "You have entered this employee into the NHS pension scheme"},
        {true, "B", "You have entered this employee into the NHS pension scheme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Letter);
        platform::ScriptedPrompter prompter;
        PensionEntry e = NHS();
        // Only the tick changes. For the first two cases the entry still carries its NHS numbers
        // and rate but counts as having no scheme.
        e.NHS = c.NHS;
        e.NICode = c.Letter;
        auto out = employees::RunPensionOk(e, {}, 1, prompter);
        EXPECT_TRUE(out.Stored);
        ASSERT_EQ(prompter.History().size(), 1u);
        EXPECT_EQ(prompter.History()[0].Title, "Warning");
        EXPECT_EQ(prompter.History()[0].Text.rfind(c.TextStart, 0), 0u);
        // The closing advice is looked for anywhere in the text, so the wording between it and the
        // checked beginning is left open.
        EXPECT_NE(
            prompter.History()[0].Text.find(
                "\n\nReturn to the main screen and change the NIC code before clicking on the SAVE button."),
            std::string::npos);
    }
}

TEST(PensionSettings, NoPensionClearsEverySchemeField) {
    platform::ScriptedPrompter prompter;
    store::EmployeeRecord r;
    r.PensionScheme = 1;
    r.SuperannuationNumber.SetRight("123");
    // The rate and the hours start away from their resting values on purpose. Clearing does not
    // mean zero for these two: 5 has to become 6 and 30 has to become 37.
    r.NHSContributionRate = 5;
    r.WholeTimeHours = 30;
    r.GroupAVCMode = 1;
    r.GroupAVCAmount = 10;
    r.StakeholderCompany.Set("X");
    r.ConcurrentStakeholderAmount = 5;
    PensionEntry e;
    // Letter A rather than D or E, which without the NHS scheme would bring up the warning about
    // leaving it.
    e.NICode = "A";
    auto out = employees::RunPensionOk(e, r, 1, prompter);
    ASSERT_TRUE(out.Stored);
    EXPECT_FALSE(out.SchemeChosen);
    EXPECT_EQ(out.Record.PensionScheme, 0);
    EXPECT_TRUE(out.Record.SuperannuationNumber.IsBlank());
    EXPECT_TRUE(out.Record.StakeholderCompany.IsBlank());
    EXPECT_FLOAT_EQ(out.Record.NHSContributionRate, 6);
    EXPECT_FLOAT_EQ(out.Record.WholeTimeHours, 37);
    EXPECT_EQ(out.Record.GroupAVCMode, 0);
    EXPECT_FLOAT_EQ(out.Record.GroupAVCAmount, 0);
    EXPECT_FLOAT_EQ(out.Record.ConcurrentStakeholderAmount, 0);
}

// Every field of a pension, as a member of each scheme fills it, and what it holds with no pension. The
// pension screen's "no pension" and the record writer's blanking for the types without a pension clear
// all of them and nothing else.
TEST(PensionSettings, NoPensionClearsTheSameFieldsOnTheScreenAndInTheWriter) {
    using R = store::EmployeeRecord;
    // Fill must set a value for which Cleared is false. Otherwise the field would look cleared
    // before anything had run, and the check on employee types that keep their pension would fail.
    // A new pension field needs a row in the table below.
    struct Field {
        const char* Name;
        std::function<void(R&)> Fill;
        std::function<bool(const R&)> Cleared;
    };
    // Comparing floats with == is exact here because the values used, whole numbers and 2.5, have
    // exact binary forms.
    const std::vector<Field> fields = {
        {"PensionScheme", [](R& r) { r.PensionScheme = 1; }, [](const R& r) { return r.PensionScheme == 0; }},
        {"SuperannuationNumber", [](R& r) { r.SuperannuationNumber.SetRight("12345"); },
         [](const R& r) { return r.SuperannuationNumber.IsBlank(); }},
        {"ScottishEmploymentNumber", [](R& r) { r.ScottishEmploymentNumber.SetRight("77"); },
         [](const R& r) { return r.ScottishEmploymentNumber.IsBlank(); }},
        {"ReservedPensionText", [](R& r) { r.ReservedPensionText.Set("x"); },
         [](const R& r) { return r.ReservedPensionText.IsBlank(); }},
        {"PensionJoinDate", [](R& r) { r.PensionJoinDate.SetRight("01/04/2007"); },
         [](const R& r) { return r.PensionJoinDate.IsBlank(); }},
        {"ReservedPensionFlag", [](R& r) { r.ReservedPensionFlag = 1; },
         [](const R& r) { return r.ReservedPensionFlag == 0; }},
        {"NHSPartTime", [](R& r) { r.NHSPartTime = 1; }, [](const R& r) { return r.NHSPartTime == 0; }},
        {"NHSContributionRate", [](R& r) { r.NHSContributionRate = 5; },
         [](const R& r) { return r.NHSContributionRate == 6; }},
        {"AddedYearsRate", [](R& r) { r.AddedYearsRate = 2.5f; },
         [](const R& r) { return r.AddedYearsRate == 0; }},
        {"WholeTimeHours", [](R& r) { r.WholeTimeHours = 40; },
         [](const R& r) { return r.WholeTimeHours == 37; }},
        {"GroupAVCAmount", [](R& r) { r.GroupAVCAmount = 25; },
         [](const R& r) { return r.GroupAVCAmount == 0; }},
        {"GroupAVCPercent", [](R& r) { r.GroupAVCPercent = 3; },
         [](const R& r) { return r.GroupAVCPercent == 0; }},
        {"GroupAVCMode", [](R& r) { r.GroupAVCMode = 1; }, [](const R& r) { return r.GroupAVCMode == 0; }},
        {"GroupAVCProvider", [](R& r) { r.GroupAVCProvider = 2; },
         [](const R& r) { return r.GroupAVCProvider == 0; }},
        {"StakeholderCompany", [](R& r) { r.StakeholderCompany.Set("Good Pensions"); },
         [](const R& r) { return r.StakeholderCompany.IsBlank(); }},
        {"StakeholderReference", [](R& r) { r.StakeholderReference.Set("REF1"); },
         [](const R& r) { return r.StakeholderReference.IsBlank(); }},
        {"StakeholderSCON", [](R& r) { r.StakeholderSCON.Set("S1234567A"); },
         [](const R& r) { return r.StakeholderSCON.IsBlank(); }},
        {"StakeholderEmployeeMode", [](R& r) { r.StakeholderEmployeeMode = 1; },
         [](const R& r) { return r.StakeholderEmployeeMode == 0; }},
        {"StakeholderEmployeePercent", [](R& r) { r.StakeholderEmployeePercent = 5; },
         [](const R& r) { return r.StakeholderEmployeePercent == 0; }},
        {"StakeholderEmployeeAmount", [](R& r) { r.StakeholderEmployeeAmount = 50; },
         [](const R& r) { return r.StakeholderEmployeeAmount == 0; }},
        {"StakeholderEmployerMode", [](R& r) { r.StakeholderEmployerMode = 2; },
         [](const R& r) { return r.StakeholderEmployerMode == 0; }},
        {"StakeholderEmployerPercent", [](R& r) { r.StakeholderEmployerPercent = 4; },
         [](const R& r) { return r.StakeholderEmployerPercent == 0; }},
        {"StakeholderEmployerAmount", [](R& r) { r.StakeholderEmployerAmount = 40; },
         [](const R& r) { return r.StakeholderEmployerAmount == 0; }},
        {"StakeholderTaxAfterPension", [](R& r) { r.StakeholderTaxAfterPension = -1; },
         [](const R& r) { return r.StakeholderTaxAfterPension == 0; }},
        {"ConcurrentStakeholderAmount", [](R& r) { r.ConcurrentStakeholderAmount = 78; },
         [](const R& r) { return r.ConcurrentStakeholderAmount == 0; }},
        {"ConcurrentStakeholderMode", [](R& r) { r.ConcurrentStakeholderMode = 1; },
         [](const R& r) { return r.ConcurrentStakeholderMode == 0; }},
    };
    // What no pension leaves alone: the voucher flag and the pay that stands for a pension elsewhere.
    auto others = [](const R& r) {
        // These are the values that filled() gives the three fields, so any change to one of them
        // shows that the clearing went too far.
        return r.VoucherReducesPensionablePay == 0 && r.ExtraPayments[0].Pensionable == 1 &&
               r.Posts[0].BudgetEmployerPensionPercent == 50;
    };
    // The order matters: clearing the record first gives a known base, and doing it later would
    // wipe the type and the pension fields just filled in.
    auto filled = [&](int type) {
        R r;
        store::ClearEmployeeRecord(r);
        store::SetInUse(r.InUse, true);
        r.EmployeeType = static_cast<std::int16_t>(type);
        for (const Field& f : fields)
            f.Fill(r);
        r.VoucherReducesPensionablePay = 0;
        r.ExtraPayments[0].Pensionable = 1;
        r.Posts[0].BudgetEmployerPensionPercent = 50;
        return r;
    };

    platform::ScriptedPrompter prompter;
    PensionEntry none;
    none.NICode = "A";
    // An entry with neither scheme is run against a record in which each listed field is filled,
    // so whatever is empty afterwards was emptied by this call.
    const auto screen = employees::RunPensionOk(none, filled(1), 1, prompter);
    ASSERT_TRUE(screen.Stored);
    for (const Field& f : fields)
        EXPECT_TRUE(f.Cleared(screen.Record)) << "the pension screen leaves " << f.Name;
    EXPECT_TRUE(others(screen.Record));

    // The writer clears a pension for relief staff, registrars, health-authority assistants and partners.
    for (int type = 1; type <= 7; ++type) {
        // Types 1, 2 and 5 keep their pension, so for them Cleared has to be false for each field.
        // That half of the loop catches a writer that blanks too much.
        const bool cleared = type == 3 || type == 4 || type == 6 || type == 7;
        R r = filled(type);
        store::BlankFieldsForEmployeeType(r);
        for (const Field& f : fields)
            EXPECT_EQ(f.Cleared(r), cleared) << "type " << type << " " << f.Name;
    }
}

TEST(PensionSettings, SconAndConcurrentArithmetic) {
    EXPECT_TRUE(employees::ValidSCON("S1234567A"));
    EXPECT_FALSE(employees::ValidSCON("S1234567"));
    // Net to gross divides by what the tax leaves: 78 / 0.78 = 100. The way back multiplies, 50 x
    // 0.78 = 39. The small tolerance is there because 0.78 has no exact binary form.
    EXPECT_NEAR(employees::ConcurrentGrossFromNet(78, 22), 100, 1e-9);
    EXPECT_NEAR(employees::ConcurrentNetFromGross(50, 22), 39, 1e-9);
}
