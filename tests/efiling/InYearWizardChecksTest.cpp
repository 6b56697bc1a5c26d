// The in-year wizards' checks: the first failing check of each page and its box, and the build that
// ends each wizard.
#include <gtest/gtest.h>

#include "EfilingFixture.h"
#include "LockedFolder.h"
#include "efiling/InYearWizards.h"

using namespace efiling;
using platform::Answer;

namespace {

// Code, basis, pay and tax agree with the entries from Good(), so no "differs from the record"
// question is asked unless a case changes one of them. 1200.5 and 110.25 are exact in a float, so
// they equal the typed amounts.
store::EmployeeRecord Starter() {
    store::EmployeeRecord e;
    store::ClearEmployeeRecord(e);
    e.TaxCode.Set("522L");
    e.Week1Month1 = 0;
    e.PreviousEmploymentPay = 1200.5f;
    e.PreviousEmploymentTax = 110.25f;
    return e;
}

// Entries that pass as they stand, with the month box filled and the week box empty. A case that
// needs the week box must clear Month first. The blanks after 123 are there to be trimmed.
P45Part3Entries Good() {
    P45Part3Entries in;
    in.TaxOffice = "123  ";
    in.Reference = "AB456";
    in.LeavingDate = "30/09/2007";
    in.TaxCode = "522L";
    in.Month = "6";
    in.Pay = "1200.50";
    in.Tax = "110.25";
    in.JobTitle = "Receptionist";
    return in;
}

// One change to the good entries and the outcome expected from it. Answers are queued in the order
// the questions come up; Title is compared with the last box, so questions answered on the way are
// not checked.
struct Case {
    const char* Name;
    void (*Change)(P45Part3Entries&);
    const char* Title; // the last box shown
    P45Part3Box Focus;
    std::vector<Answer> Answers = {};
};

} // namespace

TEST(P45Part3Checks, FirstFailingCheckAndItsBox) {
    using B = P45Part3Box;
    // Limits are tried from both sides: a reference of 10 characters passes and 11 fails, week 56
    // passes and 57 fails, month 12 passes and 13 fails. A No to a question about a difference
    // from the employee record ends the check, so that question is the last box.
    const Case cases[] = {
        {"passes", [](P45Part3Entries&) {}, "Data gathering is complete", B::None},
        {"office of 4 digits", [](P45Part3Entries& e) { e.TaxOffice = "1234"; }, "Tax office is wrong",
         B::TaxOffice},
        {"office with a letter", [](P45Part3Entries& e) { e.TaxOffice = "12A"; }, "Tax office is wrong",
         B::TaxOffice},
        {"empty reference", [](P45Part3Entries& e) { e.Reference = "  "; }, "Tax office reference is wrong",
         B::Reference},
        {"reference of 10", [](P45Part3Entries& e) { e.Reference = "ABCDE12345"; },
         "Data gathering is complete", B::None},
        {"reference of 11", [](P45Part3Entries& e) { e.Reference = "ABCDE123456"; },
         "Tax office reference is wrong", B::Reference},
        {"blank in reference", [](P45Part3Entries& e) { e.Reference = "AB 456"; },
         "Tax office reference is wrong", B::Reference},
        {"no date", [](P45Part3Entries& e) { e.LeavingDate = ""; }, "Leaving date is missing.",
         B::LeavingDate},
        {"bad date", [](P45Part3Entries& e) { e.LeavingDate = "31/02/2007"; }, "Date format is wrong",
         B::LeavingDate},
        {"other code, No",
         [](P45Part3Entries& e) { e.TaxCode = "103T"; },
         "Check the tax code",
         B::TaxCode,
         {Answer::No}},
        {"code ending A", [](P45Part3Entries& e) { e.TaxCode = "522A"; }, "Error in tax code", B::TaxCode},
        {"code with S", [](P45Part3Entries& e) { e.TaxCode = "S522L"; }, "Error in tax code", B::TaxCode},
        {"leading zero", [](P45Part3Entries& e) { e.TaxCode = "0522L"; }, "Error in tax code", B::TaxCode},
        {"0T passes K", [](P45Part3Entries& e) { e.TaxCode = "0T"; }, "Data gathering is complete", B::None},
        {"K0", [](P45Part3Entries& e) { e.TaxCode = "K012"; }, "Error in tax code", B::TaxCode},
        {"K with letter", [](P45Part3Entries& e) { e.TaxCode = "K12L"; }, "Error in tax code", B::TaxCode},
        {"week1 differs, No",
         [](P45Part3Entries& e) { e.Week1Month1 = 1; },
         "Check week 1 / month 1",
         B::None,
         {Answer::No}},
        {"both boxes", [](P45Part3Entries& e) { e.Week = "3"; }, "Cannot use both boxes", B::Month},
        {"week 57",
         [](P45Part3Entries& e) {
             e.Week = "57";
             // Good() fills the month, and with both boxes in use the check would stop at "Cannot
             // use both boxes" before looking at the 57. The refusal puts the focus on the month
             // box, although the week was typed.
             e.Month = "";
         },
         "Error", B::Month},
        {"week 56",
         [](P45Part3Entries& e) {
             e.Week = "56";
             e.Month = "";
         },
         "Data gathering is complete", B::None},
        {"month 13", [](P45Part3Entries& e) { e.Month = "13"; }, "Error", B::Month},
        {"month 12", [](P45Part3Entries& e) { e.Month = "12"; }, "Data gathering is complete", B::None},
        {"neither", [](P45Part3Entries& e) { e.Month = ""; }, "Error", B::Month},
        {"negative week",
         [](P45Part3Entries& e) {
             // Unlike a week that is too high, a negative one puts the focus on the week box
             // itself.
             e.Week = "-3";
             e.Month = "";
         },
         "Error", B::Week},
        {"negative month", [](P45Part3Entries& e) { e.Month = "-1"; }, "Error", B::Month},
        {"negative pay", [](P45Part3Entries& e) { e.Pay = "-5"; }, "Error", B::Pay},
        {"negative tax", [](P45Part3Entries& e) { e.Tax = "-5"; }, "Error", B::Tax},
        {"pay differs, No",
         [](P45Part3Entries& e) { e.Pay = "1300"; },
         "Check previous employment pay",
         B::Pay,
         {Answer::No}},
        {"tax differs, No",
         [](P45Part3Entries& e) { e.Tax = "99"; },
         "Check previous employment pay",
         B::Tax,
         {Answer::No}},
        {"tax above pay",
         [](P45Part3Entries& e) {
             // Both amounts differ from the record's 1200.50 and 110.25, so two questions come
             // first, and each needs a Yes before tax is compared with pay. The amounts are a
             // penny apart: 100.00 against 99.99.
             e.Pay = "99.99";
             e.Tax = "100.00";
         },
         "Previous tax greater than pay",
         B::Pay,
         {Answer::Yes, Answer::Yes}},
        {"job title with <", [](P45Part3Entries& e) { e.JobTitle = "Nurse <lead>"; }, "Faulty character.",
         B::JobTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        P45Part3Entries in = Good();
        c.Change(in);
        // A new prompter for each case keeps unused answers and earlier boxes from leaking into
        // the next.
        platform::ScriptedPrompter p;
        for (Answer a : c.Answers)
            p.QueueAnswer(a);
        P45Part3Details d;
        const EntryCheck r = CheckP45Part3Entries(in, Starter(), "0845 7143 143", d, p);
        // Success shows a box as well, so an empty history is a failure in every case, and back()
        // below needs at least one entry.
        ASSERT_FALSE(p.History().empty());
        EXPECT_EQ(p.History().back().Title, c.Title);
        EXPECT_EQ(r.Passed, std::string(c.Title) == "Data gathering is complete");
        // A focus of None does not mean the entries passed: refusing the week 1 / month 1 question
        // also gives None. Passed has to be read for that.
        EXPECT_EQ(r.Focus, c.Focus);
    }
}

TEST(P45Part3Checks, MessagesNameTheFaultAndTheHelpline) {
    platform::ScriptedPrompter p;
    P45Part3Entries in = Good();
    in.Reference = "AB 456";
    P45Part3Details d;
    CheckP45Part3Entries(in, Starter(), "0845 7143 143", d, p);
    // A blank would be invisible in the message, so it is spelt out as <space>.
    EXPECT_NE(p.History()[0].Text.find("The faulty character is <space>\n\n"), std::string::npos);
    in = Good();
    in.Month = "";
    // Clearing the history makes entry 0 the first box of the second call.
    p.Clear();
    CheckP45Part3Entries(in, Starter(), "0845 7143 143", d, p);
    // The helpline number is the one passed in by the caller, placed at the very end of the text.
    EXPECT_TRUE(p.History()[0].Text.ends_with("contact the HMRC Employer's Helpline (0845 7143 143)."));
}

TEST(P45Part3Checks, CheckedEntriesAreKept) {
    platform::ScriptedPrompter p;
    P45Part3Details d;
    P45Part3Entries in = Good();
    in.Month = "";
    // With the month empty this counts as a week, period type 0, and 2.5 becomes week 2.
    in.Week = "2.5"; // a half goes to the even number
    // Blanks are trimmed before the title is cut to 28 characters. The trimmed title has 29 and
    // loses one exclamation mark; cutting first would have spent two places on the leading blanks
    // and lost more of the text.
    in.JobTitle = "  A job title of thirty chars!!  ";
    ASSERT_TRUE(CheckP45Part3Entries(in, Starter(), "", d, p).Passed);
    EXPECT_EQ(d.PreviousTaxOffice, "123");
    EXPECT_EQ(d.PeriodType, 0);
    EXPECT_EQ(d.PeriodNumber, 2);
    EXPECT_DOUBLE_EQ(d.TotalPayToDate, 1200.5);
    EXPECT_EQ(d.JobTitle, "A job title of thirty chars!");

    // Week 1 / month 1 sends no last entries, whatever the boxes held; the code differing from the
    // employee's is not checked when it equals it, even ending in A.
    store::EmployeeRecord w1 = Starter();
    // The employee is on week 1 / month 1 as well, so the entry matches the record and raises no
    // question.
    w1.Week1Month1 = 1;
    w1.TaxCode.Set("522A");
    in = Good();
    in.TaxCode = "522A";
    in.Week1Month1 = 1;
    p.Clear();
    ASSERT_TRUE(CheckP45Part3Entries(in, w1, "", d, p).Passed);
    // The entries still hold month 6, pay and tax from Good(), and d still holds week 2 from the
    // call above, so these noughts show that the values are actively reset.
    EXPECT_EQ(d.PeriodNumber, 0);
    EXPECT_EQ(d.TotalPayToDate, 0);
    EXPECT_EQ(d.TotalTaxToDate, 0);
    // The completion box alone: neither the code nor the basis was queried.
    EXPECT_EQ(p.History().size(), 1u);
}

// The leaving date's box as it is left: a blank or a date goes on without a word; anything else is refused.
TEST(P45Part3Checks, LeavingDateBoxTakesABlankOrADate) {
    // 31/02/2007 has the right shape but is no day of the calendar, so the check goes beyond the
    // pattern of digits.
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"14/05/2007", true}, {"31/02/2007", false}, {"14/13/2007", false}, {"next week", false}};
    for (const auto& [typed, taken] : cases) {
        platform::ScriptedPrompter prompter;
        EXPECT_EQ(LeaveP45LeavingDate(typed, prompter), taken) << typed;
        std::vector<std::string> titles;
        for (const auto& shown : prompter.History())
            titles.push_back(shown.Title);
        // Comparing the whole list also catches a second box after a refusal, or any box for an
        // accepted entry.
        EXPECT_EQ(titles, taken ? std::vector<std::string>{} : std::vector<std::string>{"Wrong date format"})
            << typed;
    }
}

TEST(P45Part3Checks, ValReadsTheNumberAtTheStart) {
    // Reading skips leading blanks and stops at the first character that cannot continue the
    // number: "1.2.3" ends at the second point, and "1,200" at the comma, giving 1. Text with no
    // number at its start gives 0, the same as an empty box.
    const std::pair<const char*, double> cases[] = {{"", 0},        {"12", 12}, {" 12.5x", 12.5}, {"-3", -3},
                                                    {"1.2.3", 1.2}, {"abc", 0}, {"1,200", 1}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(Val(text), value) << text;
}

TEST(P46Checks, StatementLoanAndJobTitle) {
    platform::ScriptedPrompter p;
    P46Details d;
    // Statement 0 means no option was chosen, which raises a question. No refuses the page; Yes,
    // queued further down, lets it pass and records class 3.
    p.QueueAnswer(Answer::No);
    EXPECT_FALSE(CheckP46Entries(0, false, "", d, p).Passed);
    EXPECT_EQ(p.History()[0].Title, "No option selected.");

    p.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(CheckP46Entries(0, false, "", d, p).Passed);
    EXPECT_EQ(d.StatementClass, 3);

    // A chosen option asks nothing, so no answer is queued.
    ASSERT_TRUE(CheckP46Entries(2, true, "Practice nurse and phlebotomist", d, p).Passed);
    EXPECT_EQ(d.StatementClass, 2);
    EXPECT_EQ(d.StudentLoanDeclared, 1);
    // The title of 31 characters is cut to the same 28 as on the P45 page.
    EXPECT_EQ(d.JobTitle, "Practice nurse and phlebotom");

    // Needed because entry 0 is read below and the history still holds the boxes of the earlier
    // calls.
    p.Clear();
    const EntryCheck r = CheckP46Entries(1, false, "a<b", d, p);
    EXPECT_FALSE(r.Passed);
    EXPECT_EQ(r.Focus, P45Part3Box::JobTitle);
    EXPECT_EQ(p.History()[0].Title, "Faulty character.");
    EXPECT_NE(p.History()[0].Text.find("The unacceptable character is <"), std::string::npos);
    // A refused page can therefore leave d partly filled, so a caller has to look at Passed before
    // using it.
    EXPECT_EQ(d.StatementClass, 1); // kept before the refusal
}

TEST_F(EfilingFixture, LeaverWithOnlyTheTakeOnRecordHasNoDataToSend) {
    Payroll();
    // Employee 5 gets a record for period 0 alone. It holds pay of 100, yet does not count as pay
    // this year.
    Year(5, 0, 0, 100, 10, 0, 0, 0);
    const auto none = NoPayThisYear(Data, 5);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Title, "No data to send");
    // An employee with something to send gets an empty result, which tests as false; a filled one
    // carries the box to show.
    EXPECT_FALSE(NoPayThisYear(Data, 2));
}

TEST_F(EfilingFixture, InYearBuildKeepsAMaskedCopyAndCarriesTheTestServiceValues) {
    Payroll();
    // The session opens the data set in the fixture's folder, but practice and tax settings have
    // to be handed over separately before the build.
    store::Session session{OpenDataSet(Folder.Path)};
    session.Practice = Practice;
    session.Tax = Tax;
    MessageRequest r;
    r.Kind = SubmissionKind::P45Part1;
    r.Mode = ServiceMode::TestService;
    r.EmployeeNumber = 2;
    const InYearBuild b = BuildInYearSubmission(session, Config, r);
    ASSERT_FALSE(b.Refused);
    EXPECT_EQ(b.Copy.filename(), "P45part1.xml");
    EXPECT_EQ(b.Message.Kind, 4);
    EXPECT_TRUE(b.Message.TestService);
    // In test service mode the message carries the test service's values in place of the
    // practice's own.
    EXPECT_NE(b.Message.Xml.find("TESTSENDER"), std::string::npos);
    EXPECT_NE(b.Message.Xml.find("TqhmRwd7"), std::string::npos);
    // The copy is read back from disk, so the masking is checked on the file itself. The value
    // just found in the outgoing message must be missing from it.
    const std::string copy = Folder.Read("P45part1.xml");
    EXPECT_EQ(copy.find("TqhmRwd7"), std::string::npos);
    // The practice's own settings are untouched.
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings.GatewayUserID, "HILL123");

    // Session and request are otherwise the same as in the build that succeeded, so the mode alone
    // causes the refusal.
    r.Mode = ServiceMode::TestInLive;
    EXPECT_TRUE(BuildInYearSubmission(session, Config, r).Refused);
}
