/*
 * Runs the rules behind the employee details screen with no screen: the boxes are a plain struct,
 * and a scripted prompter hands out queued answers and keeps the messages shown. The save tests
 * start from entries that would save, spoil or vary some of them, call the save for employee 3 and
 * read the stored record back from the data set. Rows in tables drive the refusals and the checks
 * made when a box is left; later tests cover the cancel questions, the buttons and the step to the
 * next employee. Answers must be queued before the call that asks for them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../app/AppTestData.h"
#include "employees/EmployeeDetails.h"
#include "platform/Prompter.h"

namespace {

using employees::Box;
using employees::EmployeeDetailsBoxes;
using platform::Answer;

// Entries that pass the save's checks as they stand. A refusal row spoils one thing in them, so a
// new check in the save must accept these values too, or the rows would stop at its message
// instead of their own.
EmployeeDetailsBoxes GoodBoxes() {
    EmployeeDetailsBoxes b;
    b.Surname = "Smith";
    b.Forename = "Anne";
    b.Address1 = "1 High Street";
    b.DateOfBirth = "01/02/1970";
    // 1 is male, as the row that refuses letter B to males shows; 0 is no choice made and is
    // refused.
    b.Sex = 2;
    // A position in the type list, counted from 0. The record keeps one more: position 0 is stored
    // as type 1, 2 as type 3 and 6 as type 7.
    b.TypePosition = 0;
    b.DateStarted = "01/04/2007";
    b.NINumber = "AB123456C";
    b.NICode = "A";
    b.TaxCode = "522L";
    b.SSPDays = "5";
    return b;
}

// Goes through the store's own clearing, so the text fields satisfy IsBlank, which the test of a
// refused save relies on.
store::EmployeeRecord BlankRecord() {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    return r;
}

// Titles in the order the messages were shown, so a comparison checks both which questions came
// and their sequence.
std::vector<std::string> Titles(const platform::ScriptedPrompter& p) {
    std::vector<std::string> titles;
    for (const auto& shown : p.History())
        titles.push_back(shown.Title);
    return titles;
}

// A new data set with one employee slot to save into.
struct SaveFixture : testing::Test {
    ShippedFolder shipped;
    platform::ScriptedPrompter prompter;
    // Save works on this record through the context, not on a copy. What one Save leaves in it is
    // there for a second Save in the same test and can be looked at after a refusal.
    store::EmployeeRecord record = BlankRecord();

    // Builds a new context at each call, always for employee 3. With bankConfirmed left false the
    // save blanks the bank details, so a test that wants them kept must pass true.
    employees::SaveOutcome Save(const EmployeeDetailsBoxes& boxes, bool bankConfirmed = false) {
        employees::SaveContext c{shipped.Data, 3, record, bankConfirmed};
        return employees::SaveEmployeeDetails(boxes, c, prompter);
    }
    // Reads the slot from the data set and not the fixture's record, which a refused save may
    // already have altered.
    bool SlotInUse() const { return store::InUse(shipped.Data.ReadEmployeeRecordRaw(3).InUse); }
};

// One way to be refused. Change spoils the boxes, the record or both; Answers are the replies to
// questions on the way; the title, part of the text and the focus describe where the save stops.
struct Refusal {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* Name;
    std::function<void(EmployeeDetailsBoxes&, store::EmployeeRecord&)> Change;
    std::vector<Answer> Answers;
    std::string Title;
    std::string TextPart;
    // None when the save stops without naming a box to go back to, as for faults in the posts or
    // the rates of pay.
    Box Focus;
};

class SaveRefusals : public SaveFixture, public testing::WithParamInterface<Refusal> {};

// Only the last message is compared, since a save may put questions before the one that stops it.
// The slot must still be unused at the end: a refusal that had written even part of the record
// would show there.
TEST_P(SaveRefusals, ShowTheirMessageAndWriteNothing) {
    const Refusal& c = GetParam();
    EmployeeDetailsBoxes boxes = GoodBoxes();
    c.Change(boxes, record);
    for (Answer a : c.Answers)
        prompter.QueueAnswer(a);
    const auto outcome = Save(boxes);
    EXPECT_FALSE(outcome.Saved);
    EXPECT_EQ(outcome.Focus, c.Focus);
    // An assertion that ends the test, because back() on an empty history is undefined.
    ASSERT_FALSE(prompter.History().empty());
    EXPECT_EQ(prompter.History().back().Title, c.Title);
    EXPECT_NE(prompter.History().back().Text.find(c.TextPart), std::string::npos)
        << prompter.History().back().Text;
    EXPECT_FALSE(SlotInUse());
}

// Sets no rate per hour. On a blank record the rate stays zero, which is what the part-time rows
// need to be refused.
void PartTimeNHS(store::EmployeeRecord& r) {
    r.PensionScheme = 1;
    r.NHSPartTime = 1;
}
// The index counts from 0, so the post the message calls the third is index 2. The post is marked
// in use even when its title is empty or its rate zero, so the save has to look at it.
void Post(store::EmployeeRecord& r, int i, const char* title, float rate) {
    store::SetInUse(r.Posts[static_cast<size_t>(i)].InUse, true);
    r.Posts[static_cast<size_t>(i)].Title.Set(title);
    r.Posts[static_cast<size_t>(i)].RatePerHour = rate;
}

// Each row departs from GoodBoxes and a blank record just far enough to reach its own message. A
// row whose change trips an earlier check as well would fail on the title.
const Refusal Refusals[] = {
    {"BlankSurname",
     [](auto& b, auto&) { b.Surname = "   "; },
     {},
     "Error in data",
     "No employee surname has been entered",
     Box::Surname},
    {"DigitInSurname",
     [](auto& b, auto&) { b.Surname = "Sm1th"; },
     {},
     "Error in a surname",
     "The abnormal character is 1\n\nReturn and correct this error.",
     Box::Surname},
    {"FullStopInForename",
     [](auto& b, auto&) { b.Forename = "J.R."; },
     {},
     "Error in a forename",
     "The abnormal character is .",
     Box::Forename},
    {"NoSex",
     [](auto& b, auto&) { b.Sex = 0; },
     {},
     "Error in data",
     "You have not entered the sex of the employee.",
     Box::Surname},
    {"NoNICode",
     [](auto& b, auto&) { b.NICode = " "; },
     {},
     "Error in data",
     "No National Insurance Code has been entered",
     Box::NICode},
    {"NoTaxCode",
     [](auto& b, auto&) { b.TaxCode = "      "; },
     {},
     "Error in data",
     "No Income Tax Code has been entered",
     Box::TaxCode},
    {"TaxCodeRefusedWhenLeft",
     [](auto& b, auto&) { b.TaxCode = "522Q"; },
     {},
     "Error in entry of the tax code",
     "must finish with letter",
     Box::TaxCode},
    {"LowerCaseD0OnMonth1",
     [](auto& b, auto&) { b.TaxCode = "d0", b.Week1Month1 = true; },
     {},
     "Error in tax code",
     "A D0 tax code should not be entered as a month1 tax code (A D0 code",
     Box::TaxCode},
    {"NTOnMonth1",
     [](auto& b, auto&) { b.TaxCode = "NT", b.Week1Month1 = true; },
     {},
     "Error in tax code",
     "A NT tax code should not be entered as a month1 tax code. (A NT",
     Box::TaxCode},
    {"NIOnMonth1",
     [](auto& b, auto&) { b.TaxCode = "NI", b.Week1Month1 = true; },
     {},
     "Error in tax code",
     "A NI tax code should not be entered as a month1 tax code.\n\nReturn and correct the tax code entry.",
     Box::TaxCode},
    {"ZeroSSPDaysAmended",
     [](auto& b, auto&) { b.SSPDays = "0"; },
     {Answer::No},
     "Error in data",
     "No SSP qualifying days have been entered.",
     Box::SSPDays},
    {"TemporaryNINumber",
     [](auto& b, auto&) { b.NINumber = "TN010170F"; },
     {},
     "Temporary NI numbers are no longer valid.",
     "Return and remove the temporary NI number.",
     Box::NINumber},
    {"MaleWithLetterB",
     [](auto& b, auto&) { b.Sex = 1, b.NICode = "B"; },
     {},
     "Error in NI code",
     "The B NI code cannot be allocated to males.",
     Box::NICode},
    {"SeveralPostsWithoutPost",
     [](auto& b, auto& r) {
         // Position 1 takes its pay from the posts. With every post marked unused there is no
         // salary to find, though the boxes are otherwise good.
         b.TypePosition = 1;
         for (auto& post : r.Posts)
             store::SetInUse(post.InUse, false);
     },
     {},
     "Error",
     "No salary has been allocated to this employee.",
     Box::None},
    {"PostWithoutTitle",
     [](auto& b, auto& r) {
         // The first post is complete and the second has a rate, so the empty title of the second
         // is the only fault.
         b.TypePosition = 1;
         Post(r, 0, "Nurse", 10);
         Post(r, 1, "", 10);
     },
     {},
     "Error",
     "There is no post title or group heading in one payment line",
     Box::None},
    {"PartTimeNHSWithoutRate",
     [](auto&, auto& r) { PartTimeNHS(r); },
     {},
     "Error",
     "has been allocated a Zero rate per hour.",
     Box::None},
    {"PartTimeNHSPostsWithoutRate",
     [](auto& b, auto& r) {
         // The only post in use has a title but a zero rate, so no post gives a rate at all. This
         // refuses outright, unlike the next row, where one post has a rate.
         b.TypePosition = 1;
         PartTimeNHS(r);
         Post(r, 0, "Nurse", 0);
     },
     {},
     "Error",
     "but has no non-zero rate of pay.",
     Box::None},
    {"PartTimeNHSThirdPostCancelled",
     [](auto& b, auto& r) {
         // The first post pays 10 and the second is unused; only the third is zero. That is a
         // warning the clerk can answer, and it stops the save here because the queued answer is
         // Cancel.
         b.TypePosition = 1;
         PartTimeNHS(r);
         Post(r, 0, "Nurse", 10);
         Post(r, 2, "Clerk", 0);
     },
     {Answer::Cancel},
     "WARNING",
     "allocated a Zero rate per hour in their third post.",
     Box::None},
    {"LetterOutsideTheTable",
     [](auto& b, auto&) { b.NICode = "K"; },
     {},
     "Error in NI code",
     "There is a incorrect National Insurance code.",
     Box::None},
};

INSTANTIATE_TEST_SUITE_P(EmployeeSave, SaveRefusals, testing::ValuesIn(Refusals),
                         [](const auto& info) { return std::string(info.param.Name); });

// Shows the stored layout. Surname is pushed right in 20 characters (16 typed, 4 spaces before)
// and HANumber right in 8, while NINumber fills 9 and TaxCode 6 from the left. Readers of the
// record depend on these sides and widths.
TEST_F(SaveFixture, StoresTheBoxesAlignedAsReadersExpect) {
    EmployeeDetailsBoxes b = GoodBoxes();
    // Apostrophe, hyphen, full stop and space all pass in a surname, while the refusal table shows
    // a full stop refused in a forename.
    b.Surname = "O'Brien-St. John";
    b.NINumber = "AB123456";
    // Spaces around the code and small letters are put right by the save itself, with no need for
    // the check on leaving the box.
    b.TaxCode = "  522l ";
    b.HANumber = "12";
    b.Week1Month1 = true;
    ASSERT_TRUE(Save(b).Saved);
    EXPECT_TRUE(prompter.History().empty());
    const auto r = shipped.Data.ReadEmployeeRecordRaw(3);
    EXPECT_EQ(r.Surname.Str(), "    O'Brien-St. John");
    EXPECT_EQ(r.NINumber.Str(), "AB123456 ");
    EXPECT_EQ(r.TaxCode.Str(), "522L  ");
    EXPECT_EQ(r.HANumber.Str(), "      12");
    EXPECT_EQ(r.DateStarted.Str(), "01/04/2007");
    // The NI letter is kept as a number: A is 1, and a partner, who has none, is stored with 0.
    EXPECT_EQ(r.NICategory, 1);
    EXPECT_EQ(r.Sex, 2);
    EXPECT_EQ(r.SSPQualifyingDays, 5);
    EXPECT_EQ(r.Week1Month1, 1);
    EXPECT_EQ(r.EmployeeType, 1);
    EXPECT_TRUE(store::InUse(r.InUse));
}

// The save cuts a long text instead of refusing it: 26 letters of surname keep the first 20, and
// an address of 23 characters keeps 20. Sending the focus back for length belongs to CheckLength,
// when the box is left.
TEST_F(SaveFixture, LongTextsKeepTheirFirstCharacters) {
    EmployeeDetailsBoxes b = GoodBoxes();
    b.Surname = "Abcdefghijklmnopqrstuvwxyz";
    b.Address1 = "12345678901234567890XYZ";
    ASSERT_TRUE(Save(b).Saved);
    const auto r = shipped.Data.ReadEmployeeRecordRaw(3);
    EXPECT_EQ(r.Surname.Str(), "Abcdefghijklmnopqrst");
    EXPECT_EQ(r.Address1.Str(), "12345678901234567890");
}

// The letter, tax code and SSP days here would each be refused or questioned for type position 0.
// For position 6 they are neither checked nor stored, and even the good NI number from GoodBoxes
// ends up blank.
TEST_F(SaveFixture, PartnerIsSavedWithoutTaxOrNIChecks) {
    EmployeeDetailsBoxes b = GoodBoxes();
    b.TypePosition = 6;
    b.NICode = "K";
    b.TaxCode = "rubbish";
    b.SSPDays = "0";
    ASSERT_TRUE(Save(b).Saved);
    EXPECT_TRUE(prompter.History().empty());
    const auto r = shipped.Data.ReadEmployeeRecordRaw(3);
    EXPECT_EQ(r.EmployeeType, 7);
    EXPECT_TRUE(r.TaxCode.IsBlank());
    EXPECT_TRUE(r.NINumber.IsBlank());
    EXPECT_EQ(r.NICategory, 0);
    EXPECT_EQ(r.SSPQualifyingDays, 0);
}

// Two messages come, the SSP days before the NI number. Only the first has an answer queued; the
// second does not stop the save. Answering No to the first is a refusal, as the ZeroSSPDaysAmended
// row shows.
TEST_F(SaveFixture, WarningsThatLetTheSaveGoOn) {
    EmployeeDetailsBoxes b = GoodBoxes();
    b.NINumber = "";
    b.SSPDays = "";
    b.TaxCode = "BR";
    prompter.QueueAnswer(Answer::Yes); // accept zero SSP days
    ASSERT_TRUE(Save(b).Saved);
    EXPECT_EQ(Titles(prompter),
              (std::vector<std::string>{"Error in data", "Warning - No National Insurance Number"}));
    EXPECT_EQ(shipped.Data.ReadEmployeeRecordRaw(3).SSPQualifyingDays, 0);
}

// BankDetailsKept gives true for a record flagged as holding bank details, so the first save
// stores the sort code. The second passes false, and both the flag and the sort code must go from
// the stored record.
TEST_F(SaveFixture, BankDetailsStayWhileConfirmedAndGoOtherwise) {
    store::SetInUse(record.BankDetailsPresent, true);
    record.SortCode.Set("345678");
    ASSERT_TRUE(Save(GoodBoxes(), employees::BankDetailsKept(record)).Saved);
    auto stored = shipped.Data.ReadEmployeeRecord(3);
    EXPECT_TRUE(store::InUse(stored.BankDetailsPresent));
    EXPECT_EQ(stored.SortCode.Trimmed(), "345678");

    ASSERT_TRUE(Save(GoodBoxes(), false).Saved);
    stored = shipped.Data.ReadEmployeeRecord(3);
    EXPECT_FALSE(store::InUse(stored.BankDetailsPresent));
    EXPECT_TRUE(stored.SortCode.IsBlank());
}

// The context is filled by position: after the bank confirmation come the switch for the accounts
// link and the address of the entry. The context only points at the entry, so it must live until
// the save returns.
TEST_F(SaveFixture, AccountsEntryIsWrittenWithTheRecordWhenTheLinkIsOn) {
    store::AccountsLinkRecord link = store::BlankAccountsLink();
    link.InUse[0] = static_cast<char>(100);
    link.Code = 42;
    employees::SaveContext c{shipped.Data, 3, record, false, true, &link};
    ASSERT_TRUE(employees::SaveEmployeeDetails(GoodBoxes(), c, prompter).Saved);
    EXPECT_EQ(shipped.Data.ReadAccountsLinkRecord(10).Code, 42);
}

// The type goes into the record in memory before the checks, position 2 becoming type 3, but the
// box texts go in only once the checks pass. A caller must not take the record as untouched after
// a refusal.
TEST_F(SaveFixture, RefusalKeepsTheTypeButNoBoxInTheRecord) {
    EmployeeDetailsBoxes b = GoodBoxes();
    b.TypePosition = 2;
    b.NICode = "K";
    EXPECT_FALSE(Save(b).Saved);
    EXPECT_EQ(record.EmployeeType, 3);
    EXPECT_TRUE(record.Surname.IsBlank());
}

// ---- Checks when a box is left ----

struct BoxCase {
    const char* Name;
    // Takes the prompter as its argument so that rows for different checks, each with its own
    // parameters, can share one test.
    std::function<employees::BoxCheck(platform::Prompter&)> Check;
    // What the box should hold afterwards: the text trimmed, cut, put into capitals, left as typed
    // or emptied, according to the check.
    std::string Shown;
    // Separate from whether a message was shown: 522A brings a message about upgrading, yet the
    // focus moves on.
    bool FocusBack;
    std::string Title; // empty: no message
};

class BoxChecks : public testing::TestWithParam<BoxCase> {};

// Compares the first message, where the refusal test compares the last. A row with no title
// demands that nothing was shown at all.
TEST_P(BoxChecks, ShowWhatTheyAcceptAndRefuse) {
    const BoxCase& c = GetParam();
    platform::ScriptedPrompter prompter;
    const auto result = c.Check(prompter);
    EXPECT_EQ(result.Text, c.Shown);
    EXPECT_EQ(result.FocusBack, c.FocusBack);
    if (c.Title.empty()) {
        EXPECT_TRUE(prompter.History().empty());
    } else {
        ASSERT_FALSE(prompter.History().empty());
        EXPECT_EQ(prompter.History().front().Title, c.Title);
    }
}

using employees::CheckLength;
using employees::CheckNINumber;
using employees::CheckTaxCode;

// Lengths count after trimming: the first row types 23 characters, of which 20 are surname, and
// passes. Too long a surname, telephone or HA number is cut to 20, 15 or 8 characters, and an NI
// number to 9, but a tax code over 6 stays as typed. Small letters are raised in a tax code and
// refused in the prefix of an NI number.
const BoxCase BoxCases[] = {
    {"SurnameOfTwenty", [](auto& p) { return CheckLength(Box::Surname, "  Abcdefghijklmnopqrst ", p); },
     "Abcdefghijklmnopqrst", false, ""},
    {"SurnameTooLong", [](auto& p) { return CheckLength(Box::Surname, "Abcdefghijklmnopqrstuv", p); },
     "Abcdefghijklmnopqrst", true, "Too many letters"},
    {"TelephoneTooLong", [](auto& p) { return CheckLength(Box::Telephone, " 0123456789012345", p); },
     "012345678901234", true, "Too many letters"},
    {"HANumberTooLong", [](auto& p) { return CheckLength(Box::HANumber, "123456789", p); }, "12345678", true,
     "Too many letters"},
    {"NINumber", [](auto& p) { return CheckNINumber(" AB123456C", p); }, "AB123456C", false, ""},
    {"NINumberWithoutSuffix", [](auto& p) { return CheckNINumber("AB123456", p); }, "AB123456", false, ""},
    {"NINumberWithSpace", [](auto& p) { return CheckNINumber("AB 123456C", p); }, "", true, "Error"},
    {"NINumberTooLong", [](auto& p) { return CheckNINumber("AB123456CD", p); }, "AB123456C", true,
     "Too many letters"},
    {"NINumberTooShort", [](auto& p) { return CheckNINumber("AB12345", p); }, "", true, "Too few characters"},
    {"TemporaryNINumber", [](auto& p) { return CheckNINumber("TN123456A", p); }, "", true,
     "Temporary NI numbers are no longer valid"},
    {"NINumberPrefix", [](auto& p) { return CheckNINumber("DA123456A", p); }, "", true,
     "Wrong National Insurance number - DA123456A"},
    {"NINumberLowerCasePrefix", [](auto& p) { return CheckNINumber("ab123456A", p); }, "", true,
     "Wrong National Insurance number - ab123456A"},
    {"NINumberDigits", [](auto& p) { return CheckNINumber("AB12X456A", p); }, "", true,
     "Wrong National Insurance number - AB12X456A"},
    {"NINumberSuffix", [](auto& p) { return CheckNINumber("AB123456E", p); }, "", true,
     "Wrong National Insurance number - AB123456E"},
    {"TaxCode", [](auto& p) { return CheckTaxCode(" 522L", p); }, "522L", false, ""},
    {"TaxCodeInSmallLetters", [](auto& p) { return CheckTaxCode("k12", p); }, "K12", false, ""},
    {"TaxCodeRefused", [](auto& p) { return CheckTaxCode("522Q", p); }, "522Q", true,
     "Error in entry of the tax code"},
    {"TaxCodeTooLongIsNotCut", [](auto& p) { return CheckTaxCode("1 1000L", p); }, "1 1000L", true,
     "Too many characters"},
    {"SevenDigitsAreTooMany", [](auto& p) { return CheckTaxCode("1234567", p); }, "1234567", true,
     "Too many characters"},
    {"TaxCodeEndingInA", [](auto& p) { return CheckTaxCode("522A", p); }, "522A", false,
     "Tax code needs upgrading."},
    {"NTCodeInSmallLetters", [](auto& p) { return CheckTaxCode("nt", p); }, "NT", false,
     "Is this a student?"},
};

INSTANTIATE_TEST_SUITE_P(EmployeeBoxes, BoxChecks, testing::ValuesIn(BoxCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The date of birth HMRC take for an unknown birth stands as typed in each of its writings, where the date
// box read its year a century on; any other date stands as the box took it.
TEST(BirthDateBox, UnknownBirthStandsAsTyped) {
    struct Case {
        // Typed is the text in the box, Taken the date the date box made of it, and Kept the one
        // BirthDateTaken must return.
        std::string Typed, Taken, Kept;
    };
    // 1/1/01 and 1/1/1901 are both taken as 01/01/2001, but only the second, with its year written
    // in full, goes back to 1901. 2/1/1901 is another day and so stays in 2001.
    const Case cases[] = {
        {"01/01/1901", "01/01/2001", "01/01/1901"}, {" 1/1/1901 ", "01/01/2001", "01/01/1901"},
        {"01/1/1901", "01/01/2001", "01/01/1901"},  {"1/01/1901", "01/01/2001", "01/01/1901"},
        {"1/1/01", "01/01/2001", "01/01/2001"},     {"2/1/1901", "02/01/2001", "02/01/2001"},
        {"01/01/1970", "01/01/1970", "01/01/1970"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(employees::BirthDateTaken(c.Typed, c.Taken), c.Kept) << c.Typed;
}

// Every position of the NI number: two letters from the issued prefixes, six digits, a suffix A to D
// or none. A wrong character anywhere empties the box with the row's message.
TEST(NINumberBox, EveryPositionIsChecked) {
    // These three are the openings of the messages, not the whole texts; the loop below compares
    // only the start.
    const std::string prefix = "The first two letters of the National Insurance number are not valid.";
    const std::string digits = "There is an invalid character in the National Insurance Number.";
    const std::string suffix = "The last character in the National Insurance Number is invalid.";
    // The characters / and : stand just before 0 and just after 9 in ASCII, so they catch a digit
    // test whose range is one too wide. AB1234567 has the right length but a digit where the
    // suffix belongs.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"DB123456A", prefix}, {"AD123456A", prefix}, {"GB123456A", prefix}, {"ABX23456A", digits},
        {"AB1X3456A", digits}, {"AB12X456A", digits}, {"AB123X56A", digits}, {"AB1234X6A", digits},
        {"AB12345XA", digits}, {"AB/23456A", digits}, {"AB12345:A", digits}, {"AB123456E", suffix},
        {"AB123456a", suffix}, {"AB123456Z", suffix}, {"AB1234567", suffix},
    };
    for (const auto& [number, first] : refused) {
        // A new prompter for each number, so that the count of one message below belongs to this
        // number alone.
        platform::ScriptedPrompter prompter;
        const auto result = CheckNINumber(number, prompter);
        EXPECT_EQ(result.Text, "") << number;
        EXPECT_TRUE(result.FocusBack) << number;
        ASSERT_EQ(prompter.History().size(), 1u) << number;
        EXPECT_EQ(prompter.History()[0].Title, "Wrong National Insurance number - " + number);
        // rfind from position 0 can match only at the start, so a result of 0 means the text
        // begins with the expected sentence.
        EXPECT_EQ(prompter.History()[0].Text.rfind(first, 0), 0u)
            << number << ": " << prompter.History()[0].Text;
    }
    // Between them these carry each suffix from A to D and none, and digits at both ends of the
    // range, 0 and 9. All must come back unchanged and without a message.
    for (const std::string number : {"GY098765A", "ZY000000B", "AB999999C", "AB123450D", "AB909090"}) {
        platform::ScriptedPrompter prompter;
        const auto result = CheckNINumber(number, prompter);
        EXPECT_EQ(result.Text, number);
        EXPECT_FALSE(result.FocusBack) << number;
        EXPECT_TRUE(prompter.History().empty()) << number;
    }
}

TEST(NICodeCheck, LettersAndTheirQuestions) {
    using employees::NICodeOutcome;
    struct Case {
        const char* Text;
        // Empty where the letter is taken without a question. F, J and G ask one: Yes moves on to
        // the tax code and No goes back to the box.
        std::vector<Answer> Answers;
        NICodeOutcome Outcome;
        std::string Shown;
        std::string Title;
    };
    // An empty box is accepted on leaving it, though the save refuses a blank letter later. Small
    // a is refused like K, so letters are not raised here as they are in a tax code.
    const Case cases[] = {
        {"", {}, NICodeOutcome::Accepted, "", ""},
        {" X", {}, NICodeOutcome::Accepted, "X", ""},
        {"D", {}, NICodeOutcome::Accepted, "D", ""},
        {"F", {Answer::Yes}, NICodeOutcome::ToTaxCode, "F", "Check the F code"},
        {"J", {Answer::No}, NICodeOutcome::BackToBox, "J", "Check the J code"},
        {"G", {Answer::Yes}, NICodeOutcome::ToTaxCode, "G", "Check the G code"},
        {"K", {Answer::Retry}, NICodeOutcome::Retry, "", " Error "},
        {"a", {Answer::Retry}, NICodeOutcome::Retry, "", " Error "},
        // Cancel keeps the letter as typed: the screen's own Cancel follows.
        {"K", {Answer::Cancel}, NICodeOutcome::CancelScreen, "K", " Error "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        platform::ScriptedPrompter prompter;
        for (Answer a : c.Answers)
            prompter.QueueAnswer(a);
        const auto check = employees::CheckNICode(c.Text, prompter);
        EXPECT_EQ(check.Outcome, c.Outcome);
        EXPECT_EQ(check.Text, c.Shown);
        EXPECT_EQ(prompter.History().empty() ? "" : prompter.History().front().Title, c.Title);
    }
    // Nothing is queued, as only the wording and the buttons offered matter here and the outcome
    // is not looked at.
    platform::ScriptedPrompter prompter;
    employees::CheckNICode("K", prompter);
    EXPECT_NE(prompter.History()[0].Text.find("A , B , C, D, E, F, J or L."), std::string::npos);
    EXPECT_EQ(prompter.History()[0].ButtonsShown, platform::Buttons::RetryCancel);
}

TEST(SSPDaysCheck, AgainstTheWorkPattern) {
    platform::ScriptedPrompter prompter;
    // The first element is not one of the days: six are 1, yet 5 days agree with the pattern. The
    // same array is passed to each call below, so the steps depend on their order.
    std::array<std::int16_t, 8> pattern{1, 1, 1, 1, 1, 1, 0, 0};
    auto check = employees::CheckSSPDays(" 5", pattern, prompter);
    EXPECT_EQ(check.Text, "5");
    EXPECT_TRUE(prompter.History().empty());

    // No keeps the pattern and puts its 5 back in place of the 3 typed.
    prompter.QueueAnswer(Answer::No);
    check = employees::CheckSSPDays("3", pattern, prompter);
    EXPECT_EQ(check.Text, "5");
    EXPECT_EQ(prompter.History().back().Title, "Different settings");
    EXPECT_EQ(pattern[0], 1);

    // Yes keeps the 3 and clears all eight elements in the caller's array; WorkPatternDropped
    // tells the caller that this happened.
    prompter.QueueAnswer(Answer::Yes);
    check = employees::CheckSSPDays("3", pattern, prompter);
    EXPECT_EQ(check.Text, "3");
    EXPECT_TRUE(check.WorkPatternDropped);
    EXPECT_EQ(pattern, (std::array<std::int16_t, 8>{}));

    check = employees::CheckSSPDays("12", pattern, prompter);
    EXPECT_TRUE(check.FocusBack);
    EXPECT_EQ(check.Text, "");
    EXPECT_EQ(prompter.History().back().Title, "Too many characters");
}

// ---- Cancel ----

TEST(CancelQuestions, EveryChangedBoxCounts) {
    store::EmployeeRecord r = BlankRecord();
    platform::ScriptedPrompter prompter;
    // Fills the record from the same boxes, so that the comparison starts from no difference.
    // Without this every change below would count as changed whatever it did.
    ASSERT_TRUE(employees::StoreBoxes(GoodBoxes(), r, prompter));
    EXPECT_FALSE(employees::MainDetailsChanged(GoodBoxes(), r));
    // One change for each entry, applied to fresh boxes in the loop, so that a box left out of the
    // comparison cannot hide behind another that was changed.
    const std::vector<std::function<void(EmployeeDetailsBoxes&)>> changes = {
        [](auto& b) { b.DateOfBirth = "02/02/1970"; },
        [](auto& b) { b.Address1 = "2 High Street"; },
        [](auto& b) { b.PostCode = "AB1 2CD"; },
        [](auto& b) { b.Telephone = "0123"; },
        [](auto& b) { b.Sex = 1; },
        [](auto& b) { b.DateStarted = "02/04/2007"; },
        [](auto& b) { b.NICode = "D"; },
        [](auto& b) { b.TaxCode = "BR"; },
        [](auto& b) { b.SSPDays = "4"; },
        [](auto& b) { b.TypePosition = 2; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EmployeeDetailsBoxes b = GoodBoxes();
        changes[i](b);
        EXPECT_TRUE(employees::MainDetailsChanged(b, r));
    }
    // The record holds the surname padded and the tax code in capitals, so spaces in front and
    // small letters must not count as a change.
    EmployeeDetailsBoxes padded = GoodBoxes();
    padded.Surname = "      Smith";
    padded.TaxCode = "522l";
    EXPECT_FALSE(employees::MainDetailsChanged(padded, r));
}

TEST(CancelQuestions, AskedInOrderAndNoStops) {
    store::EmployeeRecord r = BlankRecord();
    platform::ScriptedPrompter prompter;
    ASSERT_TRUE(employees::StoreBoxes(GoodBoxes(), r, prompter));
    EmployeeDetailsBoxes b = GoodBoxes();
    b.Surname = "Jones";
    employees::EmployeeScreenFlags flags;
    // -1 stands for yes, here and in the pay details argument below; the last call passes 0 and
    // empty flags for nothing changed.
    flags.BankingDetailsChanged = -1;
    for (int i = 0; i < 3; ++i)
        prompter.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(employees::ConfirmCancel(b, r, -1, flags, prompter));
    EXPECT_EQ(Titles(prompter),
              (std::vector<std::string>{"Details have been changed.", "Pay details have been changed.",
                                        "Banking details have been changed."}));
    // Yes throws the changes away: each question takes No as its default.
    for (const auto& shown : prompter.History())
        EXPECT_EQ(shown.DefaultButton, Answer::No) << shown.Title;
    // With the history cleared, the counts below start from zero. No answer is queued for the next
    // call, so the first question gets its default, No, and the other two are never asked.
    prompter.Clear();
    // A stray Enter (the default) keeps the screen and what was typed.
    EXPECT_FALSE(employees::ConfirmCancel(b, r, -1, flags, prompter));
    EXPECT_EQ(prompter.History().size(), 1u);
    prompter.Clear();
    // Yes to the first question and No to the second: the banking question is not reached, which
    // leaves two messages.
    prompter.QueueAnswer(Answer::Yes);
    prompter.QueueAnswer(Answer::No);
    EXPECT_FALSE(employees::ConfirmCancel(b, r, -1, flags, prompter));
    EXPECT_EQ(prompter.History().size(), 2u);
    prompter.Clear();
    // Nothing differs, so cancelling is allowed without a single question.
    EXPECT_TRUE(employees::ConfirmCancel(GoodBoxes(), r, 0, {}, prompter));
    EXPECT_TRUE(prompter.History().empty());
}

// ---- Buttons ----

TEST(DetailsButtons, TicksFollowWhatTheRecordHolds) {
    store::EmployeeRecord r = BlankRecord();
    r.EmployeeType = 7;
    // Half a penny does not count as drawings and leaves the button without a tick; a penny, set
    // below, gives it one.
    r.PartnerMonthlyDrawings = 0.005f;
    employees::ButtonContext c;
    c.EmployeeNumber = 4;
    auto b = employees::FillButtons(r, c);
    EXPECT_FALSE(b.PayDetails.Tick);
    EXPECT_FALSE(b.Cumulative.Enabled);
    EXPECT_FALSE(b.Pension.Enabled);
    r.PartnerMonthlyDrawings = 0.01f;
    EXPECT_TRUE(employees::FillButtons(r, c).PayDetails.Tick);

    r = BlankRecord();
    r.EmployeeType = 1;
    r.PensionScheme = 1;
    store::SetInUse(r.BankDetailsPresent, true);
    r.WorkPattern[0] = 1;
    b = employees::FillButtons(r, c);
    EXPECT_TRUE(b.Pension.Tick);
    EXPECT_FALSE(b.Bank.Tick); // direct banking off
    EXPECT_FALSE(b.Bank.Enabled);
    EXPECT_TRUE(b.WorkPattern.Tick);
    EXPECT_TRUE(employees::BankDetailsKept(r)); // kept at the save all the same
    // The same record as before: only the setting has changed, so the tick depends on both the
    // bank details and direct banking.
    c.DirectBankPaymentsOn = true;
    EXPECT_TRUE(employees::FillButtons(r, c).Bank.Tick);

    c.TotalsHeld = true;
    EXPECT_FALSE(employees::FillButtons(r, c).Cumulative.Tick); // new mode: only previous pay or tax
    c.ChangeMode = true;
    EXPECT_TRUE(employees::FillButtons(r, c).Cumulative.Tick);
    // With no employee number, pay details and bank are both closed, though the record still holds
    // what ticked the bank button a moment ago.
    c.EmployeeNumber = 0;
    b = employees::FillButtons(r, c);
    EXPECT_FALSE(b.PayDetails.Enabled);
    EXPECT_FALSE(b.Bank.Enabled);

    // ButtonsForType goes by the type passed in, not the one in the record: the record says 4, yet
    // passing 5 ticks the pension.
    r.EmployeeType = 4;
    EXPECT_FALSE(employees::ButtonsForType(4, r).Pension.Enabled);
    EXPECT_TRUE(employees::ButtonsForType(5, r).Pension.Tick);
}

TEST(DetailsButtons, SubScreenRefusals) {
    platform::ScriptedPrompter prompter;
    using employees::SubScreenButton;
    // True means refused, with a message shown. Pay details for employee 3 are refused with -1 as
    // the type and opened with 6, while the bank button is not held back by -1.
    EXPECT_TRUE(employees::RefuseSubScreen(SubScreenButton::Pension, true, 0, 0, prompter));
    EXPECT_EQ(prompter.History().back().Title, "ERROR");
    EXPECT_NE(prompter.History().back().Text.find("before you can examine pension details."),
              std::string::npos);
    EXPECT_TRUE(employees::RefuseSubScreen(SubScreenButton::PayDetails, false, 3, -1, prompter));
    EXPECT_EQ(prompter.History().back().Title, "Error");
    EXPECT_FALSE(employees::RefuseSubScreen(SubScreenButton::PayDetails, false, 3, 6, prompter));
    EXPECT_FALSE(employees::RefuseSubScreen(SubScreenButton::Bank, false, 0, -1, prompter));
}

TEST(DetailsButtons, TotalsOfTheYearGiveTheCumulativeTick) {
    ShippedFolder shipped;
    EXPECT_FALSE(employees::TotalsHeldInYear(shipped.Data, 5));
    // Nothing but the in-use flag is set, which is enough for a period to count as held even with
    // no figures in it.
    store::TotalsRecord t = store::BlankTotals();
    store::SetInUse(t.InUse, true);
    shipped.Data.WriteEmployeeTotals(5, 0, t);
    EXPECT_FALSE(employees::TotalsHeldInYear(shipped.Data, 5)); // the start-of-year record is not the year's
    // The same record in period 7 does count, and for employee 5 alone: employee 6 still has none.
    shipped.Data.WriteEmployeeTotals(5, 7, t);
    EXPECT_TRUE(employees::TotalsHeldInYear(shipped.Data, 5));
    EXPECT_FALSE(employees::TotalsHeldInYear(shipped.Data, 6));
}

// ---- Save then next ----

TEST(NextEmployee, PassesOverLeaversAndEndsTheList) {
    ShippedFolder shipped;
    shipped.AddEmployee(2, "Ann", "Able");
    // The last argument is the date of leaving, which makes 4 and 9 the leavers to be passed over.
    shipped.AddEmployee(4, "Ben", "Baker", "30/06/2007");
    shipped.AddEmployee(6, "Cat", "Cole");
    shipped.AddEmployee(9, "Dan", "Dale", "31/07/2007");
    const std::vector<int> list = {2, 4, 6, 9};
    platform::ScriptedPrompter prompter;
    // From 2 the search skips 4 and stops at 6. LastInList is false because 9 still follows in the
    // list, even though 9 has left.
    auto next = employees::FindNextEmployee(shipped.Data, list, 2, prompter);
    EXPECT_EQ(next.EmployeeNumber, 6);
    EXPECT_EQ(next.Record.Surname.Trimmed(), "Cole");
    EXPECT_FALSE(next.LastInList);
    EXPECT_TRUE(prompter.History().empty());

    // Only a leaver remains after 6, so the search ends with employee number 0 and a message.
    // Starting from 9, the end of the list, gives 0 as well.
    next = employees::FindNextEmployee(shipped.Data, list, 6, prompter);
    EXPECT_EQ(next.EmployeeNumber, 0);
    EXPECT_EQ(prompter.History().back().Title, "No more employees");
    EXPECT_EQ(employees::FindNextEmployee(shipped.Data, list, 9, prompter).EmployeeNumber, 0);
    // With 9 out of the list, 6 is its final entry, and the result says so while still returning
    // that employee.
    EXPECT_EQ(employees::FindNextEmployee(shipped.Data, {2, 6}, 2, prompter).LastInList, true);
}

} // namespace
