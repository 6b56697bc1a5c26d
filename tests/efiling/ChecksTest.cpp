// The checks before e-filing: the first rule that fails, its box, and the questions.
#include <functional>

#include "EfilingFixture.h"
#include "efiling/Checks.h"

namespace {

using efiling::SubmissionKind;
using platform::Answer;

TEST(CharacterChecks, FirstRejectedCharacterAndPostcodes) {
    std::string x = "old";
    EXPECT_TRUE(efiling::CheckCharactersAllowed(efiling::NameLetters, "", &x));
    EXPECT_EQ(x, "");
    EXPECT_FALSE(efiling::CheckCharactersAllowed(efiling::NameLetters, "Ann Lee", &x));
    EXPECT_EQ(x, "<space>");
    EXPECT_TRUE(efiling::CheckCharactersAllowed(efiling::EfilingTextCharacters, "\"Rose\" & \xA3 [1]"));
    EXPECT_FALSE(efiling::CheckCharactersAllowed(efiling::EfilingTextCharacters, "a<b", &x));
    EXPECT_EQ(x, "<");
    EXPECT_TRUE(efiling::CheckPostCode("").Valid);
    EXPECT_TRUE(efiling::CheckPostCode("AB1  2CD").Valid);
    EXPECT_TRUE(efiling::CheckPostCode("anything").Valid);
    const auto long9 = efiling::CheckPostCode("AB12 34CD");
    EXPECT_FALSE(long9.Valid);
    EXPECT_EQ(
        long9.Reason,
        "The post code can only have 8 characters (including spaces - there may be 2 spaces in the middle).");
    EXPECT_EQ(efiling::CheckPostCode("AB1>2CD").Reason,
              "The postcode has an illegal character.  The character is >");
}

struct PracticeChecks : EfilingFixture {};

TEST_F(PracticeChecks, FirstFailingRuleAndItsTitle) {
    using Change = std::function<void(store::PracticeSettings&)>;
    const std::tuple<Change, int, const char*, const char*> cases[] = {
        {[](auto& p) {
             p.GatewayUserID = "HILL 123";
             p.PracticeName = "";
         },
         1, "Space in UserID", ""},
        {[](auto& p) { p.GatewayPassword = "a b"; }, 2, "Space in E-filing password", ""},
        {[](auto& p) { p.PracticeName = "   "; }, 3, "Practice name is missing.", ""},
        {[](auto& p) { p.PracticeName = std::string(36, 'a'); }, 4, "Too many characters.", ""},
        {[](auto& p) { p.PracticeName = "Hill <Dale>"; }, 5, "Faulty character.",
         "The unacceptable character is <"},
        {[](auto& p) { p.TaxOfficeName = ""; }, 6, "Practice tax office is missing.", ""},
        {[](auto& p) { p.TaxOfficeNumber = ""; }, 7, "Tax Office (IR Office) number is missing.", ""},
        {[](auto& p) { p.TaxOfficeNumber = "12"; }, 8, "Error in tax office number", ""},
        {[](auto& p) { p.TaxOfficeNumber = "12A"; }, 9, "Error in tax office number (IR Office Number)", ""},
        {[](auto& p) { p.EmployerPAYEReference = ""; }, 10, "Employer's PAYE reference is missing.", ""},
        {[](auto& p) { p.EmployerPAYEReference = "ABCDEFGHIJK"; }, 11, "Error in Employer's PAYE Reference",
         ""},
        {[](auto& p) { p.EmployerPAYEReference = "AB/456"; }, 12, "Error in Employer's PAYE REference",
         "The faulty character is /"},
        {[](auto& p) { p.ContactName = ""; }, 13, "No name of contact person", ""},
        {[](auto& p) { p.ContactName = "Jane " + std::string(31, 'a'); }, 14, "Error in Contact Name", ""},
        {[](auto& p) { p.ContactName = "Jane"; }, 15, "Error in Contact Name",
         "must have a forename, a space"},
        {[](auto& p) { p.ContactName = "Jane Ann Lee"; }, 16, "Error in Contact Name",
         "can only have one space"},
        {[](auto& p) { p.ContactName = "1ane Lee"; }, 17, "Error in Contact Name", "must be a letter"},
        {[](auto& p) { p.ContactName = "J. Lee"; }, 18, "Error in Contact Name",
         "The unacceptable character is ."},
        {[](auto& p) { p.ContactName = "Jane Lee!"; }, 19, "Error in Contact Name",
         "The unacceptable character is !"},
        {[](auto& p) { p.ContactTelephone = ""; }, 20, "Missing Contact Telephone Number", ""},
        {[](auto& p) { p.ContactTelephone = std::string(36, '1'); }, 21, "Error in Telephone Number", ""},
        {[](auto& p) { p.ContactTelephone = "0123+4"; }, 22, "Error in Telephone Number",
         "The illegal character is +"},
        {[](auto& p) { p.ContactEmail = ""; }, 23, "No E-Mail Addresss", "WARNING!"},
        {[](auto& p) { p.ContactEmail = "jane.nhs.uk"; }, 24, "Error in e-mail address", "is missing."},
        {[](auto& p) { p.ContactEmail = "@nhs.uk"; }, 25, "Error in e-mail address", ""},
        {[](auto& p) { p.ContactEmail = "a@b@c"; }, 26, "Error in e-mail address", "Only one"},
        {[](auto& p) { p.ContactEmail = "j ane@nhs.uk"; }, 27, "Error in e-mail address",
         "character number 2."},
        {[](auto& p) { p.ContactEmail = "jane+1@nhs.uk"; }, 28, "Error in contact email address",
         "will not accept the character + in"},
    };
    EXPECT_FALSE(efiling::FirstPracticeFault(Practice));
    for (const auto& [change, rule, title, fragment] : cases) {
        store::PracticeSettings p = Practice;
        change(p);
        const auto f = efiling::FirstPracticeFault(p);
        ASSERT_TRUE(f) << rule;
        EXPECT_EQ(f->Rule, rule);
        EXPECT_EQ(f->Title, title) << rule;
        EXPECT_NE(f->Text.find(fragment), std::string::npos) << rule << ": " << f->Text;
    }
    // What passes: a hyphenated forename and an apostrophe in the surname, 35 characters, blanks trimmed.
    store::PracticeSettings p = Practice;
    p.ContactName = "Mary-Jo O'Hara";
    p.PracticeName = std::string(35, 'a');
    p.TaxOfficeNumber = " 123 ";
    EXPECT_FALSE(efiling::FirstPracticeFault(p));
}

TEST_F(PracticeChecks, MissingEmailIsAQuestion) {
    Practice.ContactEmail = " ";
    platform::ScriptedPrompter prompter;
    prompter.QueueAnswer(Answer::Yes);
    EXPECT_EQ(efiling::CheckPracticeDataForEfiling(Practice, prompter), 0);
    prompter.QueueAnswer(Answer::No);
    EXPECT_EQ(efiling::CheckPracticeDataForEfiling(Practice, prompter), -1);
    ASSERT_EQ(prompter.History().size(), 2u);
    EXPECT_EQ(prompter.History()[1].Kind, "ask");
    Practice.ContactEmail = "x";
    EXPECT_EQ(efiling::CheckPracticeDataForEfiling(Practice, prompter), -1);
    EXPECT_EQ(prompter.History().back().Title, "Error in e-mail address");
    EXPECT_EQ(prompter.History().back().IconShown, platform::Icon::Error);
}

struct EmployeeChecks : EfilingFixture {
    store::EmployeeRecord E;
    store::TotalsRecord T = store::BlankTotals();
    EmployeeChecks() {
        E = Employ(1, "Ann", "Able", 2, "01/02/1970", "AB123456C", "522L");
        E.Address1.Set("1 High Street");
        E.LeavingDate.Set("30/09/2007");
        E.PostCode.Set("HT1 2AB");
        T.TaxablePayToDate = 1000;
        T.TaxToDate = 100;
    }
    std::optional<efiling::Finding> First(SubmissionKind kind, bool postcodeAccepted = false) {
        return efiling::FirstEmployeeFault({E, T, kind, {13, 12, 2008}, "01234 567890"}, postcodeAccepted);
    }
};

TEST_F(EmployeeChecks, FirstFailingRuleAndItsTitle) {
    using Change = std::function<void(store::EmployeeRecord&, store::TotalsRecord&)>;
    const auto eoy = SubmissionKind::EndOfYear;
    const auto p45 = SubmissionKind::P45Part1, p45p3 = SubmissionKind::P45Part3, p46 = SubmissionKind::P46;
    const std::tuple<Change, SubmissionKind, int, const char*, const char*> cases[] = {
        {[](auto& e, auto&) {
             e.Surname.Set("");
             e.Forename.Set("");
         },
         eoy, 1, "No surname", ""},
        {[](auto& e, auto&) { e.Forename.Set(""); }, eoy, 2, "Employee with no forename",
         "has has no forename"},
        {[](auto& e, auto&) { e.Surname.Set("1Able"); }, eoy, 3, "Error in Employee surname",
         "character is 1"},
        {[](auto& e, auto&) { e.Surname.Set("Ab!e"); }, eoy, 4, "Error in a surname", "character is !"},
        {[](auto& e, auto&) { e.Forename.Set("Ann  Jo"); }, eoy, 5, "Error in Employee forename", ""},
        {[](auto& e, auto&) { e.Forename.Set("-Ann"); }, eoy, 6, "Error in Employee forename", ""},
        {[](auto& e, auto&) { e.Forename.Set("A.J."); }, eoy, 7, "Error in Employee forename",
         "The unacceptable character is . (a period)"},
        {[](auto& e, auto&) { e.Forename.Set("Ann 2Jo"); }, eoy, 8, "Error in Employee forename", ""},
        {[](auto& e, auto&) { e.Forename.Set("Ann Jo!"); }, eoy, 9, "Error in Employee forename",
         "second part"},
        {[](auto& e, auto&) { e.Address1.Set(""); }, p45, 10, "No employee address.", ""},
        {[](auto& e, auto&) { e.Address2.Set("Flat <2>"); }, eoy, 11, "Error in Employee address",
         "second line"},
        {[](auto& e, auto&) { e.PostCode.Set("AB1<2CD"); }, eoy, 12, "An employee post code is wrong.", ""},
        {[](auto& e, auto&) { e.TaxCode.Set("123J"); }, eoy, 13, "Error in tax code",
         "123J should be changed"},
        {[](auto& e, auto&) { e.TaxCode.Set("S522L"); }, eoy, 14, "Error in tax code", ""},
        {[](auto& e, auto&) { e.TaxCode.Set("0522L"); }, eoy, 15, "Error in tax code", ""},
        {[](auto& e, auto&) { e.TaxCode.Set("K0123"); }, eoy, 16, "Error in tax code", ""},
        {[](auto& e, auto&) { e.TaxCode.Set("K12L"); }, eoy, 17, "Error in tax code", ""},
        {[](auto& e, auto&) { e.LeavingDate.Set(""); }, p45, 18, "Missing leaving date.", ""},
        {[](auto& e, auto&) { e.LeavingDate.Set("31/13/2007"); }, p45, 19, "Error in leaving date", ""},
        {[](auto& e, auto&) { e.LeavingDate.Set("06/04/2008"); }, p45, 20, "Error in leaving date",
         "(06/04/2008)"},
        {[](auto& e, auto&) { e.DateStarted.Set(""); }, p46, 21, "Missing start date.", ""},
        {[](auto& e, auto&) { e.DateStarted.Set("1/1/x"); }, p45p3, 22, "Error in start date", ""},
        {[](auto& e, auto&) { e.DateStarted.Set("06/04/2008"); }, p46, 23, "Error in start date", ""},
        {[](auto& e, auto&) { e.DateOfBirth.Set(""); }, p45p3, 24, "No date of birth.",
         "P45 (part 3) is submitted"},
        {[](auto& e, auto&) { e.DateOfBirth.Set(""); }, p46, 25, "No date of birth.", "P46 is submitted"},
        {[](auto& e, auto&) { e.DateOfBirth.Set("14/12/2008"); }, eoy, 26, "Employee with incorrect DOB.",
         ""},
        {[](auto& e, auto&) { e.NINumber.Set("AB123456"); }, p46, 28,
         "Wrong National Insurance number - AB123456", "not 9 digits long"},
        {[](auto& e, auto&) { e.NINumber.Set("TN010270F"); }, eoy, 29,
         "Wrong National Insurance number - TN010270F", ""},
        {[](auto& e, auto&) {
             e.NINumber.Set("");
             e.DateOfBirth.Set("");
         },
         eoy, 30, "Employee with no NI number and no date of birth.", ""},
        {[](auto& e, auto&) { e.NINumber.Set("AB1234"); }, eoy, 31,
         "Wrong National Insurance number - AB1234", ""},
        {[](auto& e, auto&) { e.NINumber.Set("DA123456"); }, eoy, 32,
         "Wrong National Insurance number - DA123456 ", "first two letters"},
        {[](auto& e, auto&) { e.NINumber.Set("AB12X456C"); }, eoy, 33,
         "Wrong National Insurance number - AB12X456C", ""},
        {[](auto& e, auto&) { e.NINumber.Set("AB123456E"); }, eoy, 34,
         "Wrong National Insurance number - AB123456E", ""},
        {[](auto& e, auto& t) {
             e.Sex = 1;
             t.EarningsAtLELToDate[1] = 100;
         },
         eoy, 35, "Employee NI code is invalid", ""},
        {[](auto&, auto& t) { t.EarningsETtoUELToDate[9] = 100; }, eoy, 36, "No SCON noted", ""},
        {[](auto& e, auto&) { e.NICategory = 12; }, eoy, 37, "Employee NI code is invalid", "must be A, B"},
        {[](auto& e, auto& t) {
             e.Sex = 1;
             t.SMPToDate = 10;
         },
         eoy, 38, "Males cannot get SMP", ""},
        {[](auto& e, auto&) { e.PreviousEmploymentPay = -1; }, eoy, 39, "Error in Previous Employment Pay",
         "Helpline (01234 567890)"},
        {[](auto& e, auto&) { e.PreviousEmploymentTax = -1; }, eoy, 40, "Error in Previous Employment Tax",
         ""},
        {[](auto& e, auto&) { e.PreviousEmploymentTax = 10; }, eoy, 41,
         "Error in Previous Employment Pay and Tax", ""},
        {[](auto&, auto& t) {
             t.TaxablePayToDate = -1;
             t.TaxToDate = -2;
         },
         SubmissionKind::Amendment, 42, "Error in This Employment Pay", ""},
        {[](auto&, auto& t) { t.TaxToDate = 1000.01f; }, eoy, 43,
         "Tax is greater than pay in this employment.", ""},
    };
    for (const SubmissionKind kind : {eoy, p45, p45p3, p46})
        EXPECT_FALSE(First(kind)) << static_cast<int>(kind);
    const store::EmployeeRecord e0 = E;
    const store::TotalsRecord t0 = T;
    for (const auto& [change, kind, rule, title, fragment] : cases) {
        E = e0;
        T = t0;
        change(E, T);
        const auto f = First(kind);
        ASSERT_TRUE(f) << rule;
        EXPECT_EQ(f->Rule, rule);
        EXPECT_EQ(f->Title, title) << rule;
        EXPECT_NE(f->Text.find(fragment), std::string::npos) << rule << ": " << f->Text;
    }
}

TEST_F(EmployeeChecks, RulesThatPassByKind) {
    E.NINumber.Set("");
    EXPECT_FALSE(First(SubmissionKind::P46)); // no NI number: the P46 passes after the birth date
    EXPECT_FALSE(First(SubmissionKind::P45Part3));
    E.NINumber.Set("AB123456"); // 8 characters pass for the return and a P45 part 3
    EXPECT_FALSE(First(SubmissionKind::EndOfYear));
    EXPECT_FALSE(First(SubmissionKind::P45Part3));
    EXPECT_EQ(First(SubmissionKind::P45Part1)->Rule, 28);
    E.Surname.Set("O'Brien-Smith 2nd");
    E.Forename.Set("Mary-Jo ann");
    E.Address1.Set("\"Rose\" Cottage & \xA3");
    EXPECT_FALSE(First(SubmissionKind::EndOfYear));
    T.EarningsAtLELToDate[1] = 100; // letter B for a woman
    E.LeavingDate.Set("05/04/2008");
    E.NINumber.Set("AB123456C");
    EXPECT_FALSE(First(SubmissionKind::P45Part1));
    EXPECT_FALSE(First(SubmissionKind::EndOfYear));
}

TEST_F(EmployeeChecks, WrongPostcodeIsAQuestion) {
    E.PostCode.Set("AB1<2CD");
    E.TaxCode.Set("1H");
    platform::ScriptedPrompter prompter;
    prompter.QueueAnswer(Answer::No);
    const efiling::EmployeeCheckInputs in{E, T, SubmissionKind::EndOfYear, {13, 12, 2008}, ""};
    EXPECT_TRUE(efiling::CheckEmployeeDataForEfiling(in, prompter));
    ASSERT_EQ(prompter.History().size(), 1u);
    prompter.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(efiling::CheckEmployeeDataForEfiling(in, prompter)); // on to the tax code
    EXPECT_EQ(prompter.History().back().Title, "Error in tax code");
    E.TaxCode.Set("1T");
    prompter.QueueAnswer(Answer::Yes);
    EXPECT_FALSE(efiling::CheckEmployeeDataForEfiling(in, prompter));
}

TEST_F(EmployeeChecks, WholeReturnStopsAtTheFirstFaultOrSaysNoErrors) {
    platform::ScriptedPrompter prompter;
    const auto today = common::Date{13, 12, 2008};
    EXPECT_TRUE(efiling::CheckEndOfYearData(Data, Practice, SubmissionKind::EndOfYear, today, "", prompter));
    EXPECT_EQ(prompter.History().back().Title, "Efiling is not possible.");
    EXPECT_EQ(
        prompter.History().back().Text.rfind("There are no employee files on the system at present.", 0), 0u);
    Payroll();
    prompter.Clear();
    EXPECT_FALSE(efiling::CheckEndOfYearData(Data, Practice, SubmissionKind::EndOfYear, today, "", prompter));
    ASSERT_EQ(prompter.History().size(), 2u);
    EXPECT_EQ(prompter.History()[0].Title, "An employee post code is wrong."); // Bob's, answered Yes
    EXPECT_EQ(prompter.History()[1].Title, "No errors");
    Employees[3].DateOfBirth.Set("");
    Save(3, Employees[3]);
    EXPECT_TRUE(efiling::CheckEndOfYearData(Data, Practice, SubmissionKind::EndOfYear, today, "", prompter));
    EXPECT_EQ(prompter.History().back().Title, "Employee with no NI number and no date of birth.");
    Practice.GatewayUserID = "A B";
    EXPECT_TRUE(efiling::CheckEndOfYearData(Data, Practice, SubmissionKind::EndOfYear, today, "", prompter));
    EXPECT_EQ(prompter.History().back().Title, "Space in UserID");
}

TEST(TaxCodeAtLeaving, RefusedAsTheEmployeesOwnCodeWouldBe) {
    const std::pair<const char*, int> cases[] = {{"522A", 13},  {"522H", 13},  {"S522L", 14},
                                                 {"0522L", 15}, {"K0123", 16}, {"K12L", 17}};
    for (const auto& [code, rule] : cases) {
        const auto f = efiling::TaxCodeAtLeavingFault(code);
        ASSERT_TRUE(f) << code;
        EXPECT_EQ(f->Rule, rule) << code;
        EXPECT_EQ(f->Title, "Error in tax code");
        EXPECT_EQ(f->Text.rfind("The tax code will not be accepted by the HMRC computer.", 0), 0u);
    }
    EXPECT_EQ(
        efiling::TaxCodeAtLeavingFault("1H")->Text,
        "The tax code will not be accepted by the HMRC computer.\n\nHMRC will not accept a tax code ending "
        "in "
        "\"A or H\".  All such tax codes should be changed to have a \"T\" as the last letter.\n\nChange "
        "the last letter of the code to T.");
    // The zero rules end with their own advice, no empty paragraph after it.
    EXPECT_EQ(
        efiling::TaxCodeAtLeavingFault("0123L")->Text,
        "The tax code will not be accepted by the HMRC computer.\n\nHMRC will not accept a zero in front "
        "of the numerical section of the tax code (unless in the code 0T).\n\nReturn and remove the "
        "leading zero (eg if tax code is 0123L then reenter it as 123L).");
    EXPECT_EQ(
        efiling::TaxCodeAtLeavingFault("K0123")->Text,
        "The tax code will not be accepted by the HMRC computer.\n\nHMRC will not accept a zero in front "
        "of the numerical section of the tax code (eg will not accept K0123).\n\nReturn and remove the "
        "leading zero (eg if tax code is K0123 then reenter it as K123).");
    EXPECT_FALSE(efiling::TaxCodeAtLeavingFault("522J")); // the part 3 checks A and H only
    EXPECT_FALSE(efiling::TaxCodeAtLeavingFault("0T"));
    EXPECT_FALSE(efiling::TaxCodeAtLeavingFault("K123"));
}

} // namespace
