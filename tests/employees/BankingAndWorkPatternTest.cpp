/*
 * Checks the entry of an employee's bank details and of the working week, and what each leaves in
 * the employee record. The refusal cases all start from one good entry and spoil it, so the box
 * and message reported can be put down to that change. The good entry must therefore pass the
 * check itself, which the acceptance test shows with small variations. The storing tests reuse one
 * record across calls, to see that old values are replaced or cleared.
 */
#include <gtest/gtest.h>

#include "employees/BankingDetails.h"
#include "employees/WorkPattern.h"

using employees::BankingEntry;

namespace {

BankingEntry GoodEntry() {
    BankingEntry e;
    e.BankName = "Northern Bank";
    e.BranchName = "High Street";
    e.SortCode = "345678";
    e.AccountNumber = "12345678";
    e.AccountName = "Ann Smith";
    return e;
}

// Spoil is a plain function pointer, so the lambdas in the table cannot capture anything. Box
// counts from 0 in the order bank, branch, sort code, account number, account name.
struct BankCase {
    const char* Name;
    void (*Spoil)(BankingEntry&);
    int Box;
    const char* TextStart;
};

const BankCase BankCases[] = {
    {"no bank", [](BankingEntry& e) { e.BankName = "   "; }, 0,
     "You have failed to enter the name of the employee bank."},
    {"no branch", [](BankingEntry& e) { e.BranchName = ""; }, 1,
     "You have failed to enter the branch name of the employee bank."},
    {"sort code with dashes", [](BankingEntry& e) { e.SortCode = "34-56-78"; }, 2,
     "You have entered the employee bank sort code incorrectly.\n\nA sort code typically has the form "
     "34-56-78\n\n"
     "The program only requires the 6 numerical digits, i.e 345678"},
    {"five digits", [](BankingEntry& e) { e.SortCode = "34567"; }, 2,
     "You have entered the employee bank sort code"},
    {"letter", [](BankingEntry& e) { e.SortCode = "34567A"; }, 2,
     "You have entered the employee bank sort code"},
    {"no account number", [](BankingEntry& e) { e.AccountNumber = " "; }, 3,
     "You have failed to enter the employee's account number."},
    {"no account name", [](BankingEntry& e) { e.AccountName = ""; }, 4,
     "You have failed to enter the name of the employee's bank account."},
    // The first failing check wins.
    {"bank and sort code", [](BankingEntry& e) { e.BankName = "", e.SortCode = "1"; }, 0,
     "You have failed to enter the name"},
};

} // namespace

TEST(BankingDetails, RefusalsNameTheBoxAndMessage) {
    for (const auto& c : BankCases) {
        // Adds the case name to failures, as the loop reports them all from the same lines.
        SCOPED_TRACE(c.Name);
        BankingEntry e = GoodEntry();
        c.Spoil(e);
        auto refusal = employees::CheckBankingEntry(e);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->Box, c.Box);
        EXPECT_EQ(refusal->Message.Title, "ERROR");
        // rfind with position 0 can match at the start alone, so this is a test for a prefix.
        EXPECT_EQ(refusal->Message.Text.rfind(c.TextStart, 0), 0u) << refusal->Message.Text;
    }
}

TEST(BankingDetails, AcceptsSixDigitsAndABlankReference) {
    BankingEntry e = GoodEntry();
    // Blanks round the six digits are let through, while dashes between them are refused in the
    // table above.
    e.SortCode = " 345678 ";
    e.Reference = "";
    EXPECT_FALSE(employees::CheckBankingEntry(e));
}

TEST(BankingDetails, StoresLeftAlignedAndClearsTheRollNumberOfABankAccount) {
    store::EmployeeRecord r;
    BankingEntry e = GoodEntry();
    e.BankName = "  Northern Bank";
    e.RollNumber = "ROLL-1";
    e.BuildingSociety = true;
    employees::StoreBankingEntry(e, r);
    EXPECT_TRUE(store::InUse(r.BankDetailsPresent));
    // The leading blanks go and the field is filled up to 30 characters: 13 of name and 17 blanks.
    EXPECT_EQ(r.BankName.Str(), "Northern Bank" + std::string(17, ' '));
    EXPECT_EQ(r.IsBuildingSociety, 1);
    EXPECT_EQ(r.RollNumber.Trimmed(), "ROLL-1");

    e.BuildingSociety = false; // the roll number typed before is dropped
    employees::StoreBankingEntry(e, r);
    EXPECT_EQ(r.IsBuildingSociety, 0);
    EXPECT_TRUE(r.RollNumber.IsBlank());
}

TEST(BankingDetails, ProposesNameAndReferenceForANewAccount) {
    store::EmployeeRecord r;
    // The names as the screen shows them: the surname padded in front, the forename with a blank after.
    employees::ProposeBankingDefaults(r, 7, "Ann ", "      Smith");
    EXPECT_EQ(r.AccountName.Trimmed(), "Ann Smith");
    // The employee number is padded with zeros to eight digits.
    EXPECT_EQ(r.BACSReference.Str(), "00000007");
    // The same record again: the reference 00000007 already in it is replaced, not kept.
    employees::ProposeBankingDefaults(r, 12, "Ann", "Smith");
    EXPECT_EQ(r.BACSReference.Str(), "00000012");
}

TEST(WorkPattern, StoresDaysAndCountsThem) {
    store::EmployeeRecord r;
    EXPECT_EQ(employees::StoreWorkPattern(r, true, {true, true, true, true, true, false, false}), 5);
    // The first element is the in-use mark and the seven days follow, so five working days show as
    // six ones.
    EXPECT_EQ(r.WorkPattern, (std::array<std::int16_t, 8>{1, 1, 1, 1, 1, 1, 0, 0}));

    EXPECT_EQ(employees::StoreWorkPattern(r, true, {}), 0); // in use with no working day
    EXPECT_EQ(r.WorkPattern, (std::array<std::int16_t, 8>{1, 0, 0, 0, 0, 0, 0, 0}));

    // Without the in-use mark the days passed in are ignored, and the whole array is cleared.
    EXPECT_EQ(employees::StoreWorkPattern(r, false, {true, true, true, true, true, true, true}), 0);
    EXPECT_EQ(r.WorkPattern, (std::array<std::int16_t, 8>{}));
}
