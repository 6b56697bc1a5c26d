/*
 * Checks the comma-separated file of pension members and the refusals around it. SPPAMemberList
 * picks the members and offers each a group, CheckSPPAGroups takes over the groups typed for them,
 * CheckSPPANumbers looks at their numbers, and WriteSPPAFile writes one record for each member
 * into the folder given. The checks and the writer return a fault with a title and a text, or
 * nothing when all is well. Where the data folder matters, the source is given a pointer to an
 * open folder handle, which has to stay alive while the source is used.
 */
#include <gtest/gtest.h>

#include "OutsideWritesNamedFirst.h"
#include "PensionTestData.h"
#include "TempFolder.h"
#include "pensions/SPPAFile.h"
#include "store/BackupFileList.h"

using namespace pensions;

namespace {

TestPractice ScottishPractice() {
    TestPractice p;
    p.Practice.PensionAgency = 2;
    p.Practice.PensionPracticeReference = "PR123";
    // The record takes the written-out forename and all the initials: Anne, then JA.
    auto& anne = p.Member(1, "J Anne", "Smith");
    anne.SuperannuationNumber.Set("1234567");
    anne.ScottishEmploymentNumber.Set("7");
    anne.DateOfBirth.Set("05/06/1965");
    // Joining on 15 October gives the 169 days of the record, and pay from month 7 on matches it.
    anne.PensionJoinDate.Set("15/10/2007");
    anne.NICategory = 4;
    p.Totals[1].EarningsLELtoETToDate[3] = 1000;
    // Together with the 1000 above this makes 6000.40, written in whole pounds as 006000, whereas
    // the pay and contributions are written in pence.
    p.Totals[1].EarningsETtoUELToDate[3] = 5000.4f;
    // Six months of 1500 give 9000.00, written as 00900000; six times 10 of added years gives
    // 60.00, written as 0006000.
    for (int m = 7; m <= 12; ++m)
        p.Paid(1, m, 1500).AddedYearsContribution = 10;

    auto& david = p.Member(2, "David", "Jones");
    david.EmployeeType = 5;
    david.NHSContributionRate = 5;
    david.SuperannuationNumber.Set("7654321");
    // Employment numbers are filled up with noughts to three digits: 12 becomes 012, and 7 above
    // becomes 007.
    david.ScottishEmploymentNumber.Set("12");
    david.DateOfBirth.Set("");
    david.Posts[0].MonthlySalary = 2000;
    for (int m = 1; m <= 12; ++m)
        p.Paid(2, m, 2000);

    // Has pay for April but left within the year, and so is not in the member list, which holds
    // two.
    auto& leaver = p.Member(3, "Left", "Earlier");
    leaver.LeavingDate.Set("30/06/2007");
    p.Paid(3, 1, 900);
    return p;
}

} // namespace

TEST(SPPAFile, WritesTheMembersRecordsByteForByte) {
    const auto practice = ScottishPractice();
    TempFolder data;
    auto source = practice.Source();
    const auto handle = platform::Folder::OpenOwn(data.Path);
    // The source holds only the address of the handle, so the handle is a named variable that
    // lasts to the end of the test.
    source.Data = &handle;
    auto list = SPPAMemberList(source);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].GroupType, 1);
    EXPECT_EQ(list[1].GroupType, 2); // an assistant on 5 % is offered the manual staff group
    TempFolder folder;
    // Longer than the new file, so that anything of it left behind the new records would show in
    // the comparison below.
    folder.Write(SPPAFileName, "an older file, longer than the new one will be\r\n");
    OutsideWritesNamedFirst watch(data.Path);
    ASSERT_FALSE(WriteSPPAFile(source, list, folder.Path));
    // Proves that the watch saw some writing; otherwise the empty list of unnamed writes would
    // mean nothing.
    EXPECT_GT(watch.Seen, 0);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(watch.Unnamed.empty()) << watch.Unnamed.front();
    EXPECT_TRUE(watch.JournalClear());
    // The members stand in the order of their employee numbers, Smith before Jones. Jones has no
    // join date and gets the first day of the year, 01042007, with all 366 days.
    EXPECT_EQ(
        folder.Read(SPPAFileName),
        "03,1234567,007,PR123,05061965,Smith,Anne,JA,169,00900000,00900000,0600,0054000,0126000,0000000,"
        "0000000,0006000,0000000,1800000,006000,15102007,0000000,01,01,0000000\r\n"
        "03,7654321,012,PR123,        ,Jones,David,D,366,02400000,02400000,0500,0144000,0336000,0000000,"
        "0000000,0000000,0000000,2400000,000000,01042007,0000000,02,03,0000000\r\n");
    // Nothing beside it: no temporary of the write left, whatever the writes seen were.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{SPPAFileName});
}

// By default the file goes into the payroll folder, through the data folder's held handle: its name is none
// of the data set's own files, and a link standing under it is replaced, never written through. The folder is
// judged as it opens, so the payroll folder typed another way (a trailing "/", "/.", a link to it) is the
// payroll folder all the same.
TEST(SPPAFile, ThePayrollFolderIsTakenHoweverItIsTyped) {
    EXPECT_FALSE(store::DataSetEntryName(SPPAFileName));
    const auto practice = ScottishPractice();
    TempFolder data;
    TempFolder outside;
    data.Write("Employee.p07", "the employees");
    // The link under the file's name leads to the employees' file. Writing through it would
    // destroy that file, whose text is checked again at the end.
    std::filesystem::create_symlink(data / "Employee.p07", data / SPPAFileName);
    std::filesystem::create_directory_symlink(data.Path, outside / "payroll");
    auto source = practice.Source();
    const auto handle = platform::Folder::OpenOwn(data.Path);
    source.Data = &handle;
    const auto list = SPPAMemberList(source);
    EXPECT_EQ(SPPADefaultFolder(source), data.Path.string());
    bool first = true;
    for (const std::filesystem::path& typed :
         {std::filesystem::path(SPPADefaultFolder(source)), std::filesystem::path(data.Path.string() + "/"),
          data.Path / ".", outside / "payroll", outside / "payroll/"}) {
        SCOPED_TRACE(typed.string());
        // The first round has to meet the link itself. Later rounds clear away the file of the
        // round before, so that each proves its own write.
        if (!first) std::filesystem::remove(data / SPPAFileName);
        const auto fault = WriteSPPAFile(source, list, typed);
        ASSERT_FALSE(fault) << fault->Text;
        EXPECT_FALSE(std::filesystem::is_symlink(data / SPPAFileName));
        // A search backwards from place 0 can match only at the start, so this asks whether the
        // file begins with Smith's record.
        EXPECT_EQ(data.Read(SPPAFileName).rfind("03,1234567,007,PR123,", 0), 0u);
        first = false;
    }
    EXPECT_EQ(data.Read("Employee.p07"), "the employees");
    // The link to the folder, typed in the last two rounds, is followed and not replaced, unlike
    // the link under the file's name.
    EXPECT_TRUE(std::filesystem::is_symlink(outside / "payroll"));
}

// A folder that cannot take the file is refused with the reason, and nothing is written anywhere.
TEST(SPPAFile, AFolderThatCannotTakeTheFileIsRefusedSayingWhy) {
    const auto practice = ScottishPractice();
    TempFolder data;
    TempFolder outside;
    // The data folder itself is accepted by the test above, but a folder within it is refused.
    std::filesystem::create_directory(data / "sub");
    outside.Write("a file", "not a folder");
    std::filesystem::create_directory(outside / "locked");
    // Read and enter but no write, so the folder can be found and opened and yet takes no new
    // file.
    std::filesystem::permissions(outside / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_read | std::filesystem::perms::group_exec);
    auto source = practice.Source();
    const auto handle = platform::Folder::OpenOwn(data.Path);
    source.Data = &handle;
    const auto list = SPPAMemberList(source);
    struct Case {
        std::filesystem::path Typed;
        std::string Why;
    } cases[] = {
        {outside / "nowhere", "The folder " + (outside / "nowhere").string() + " does not exist."},
        {outside / "nowhere" / "deeper/",
         "The folder " + (outside / "nowhere" / "deeper/").string() + " does not exist."},
        {outside / "a file", (outside / "a file").string() + " is not a folder."},
        {outside / "locked", "You do not seem to have permission to produce a file in the folder " +
                                 (outside / "locked").string() + "."},
        {data / "sub",
         "The folder " + (data / "sub").string() +
             " lies in the payroll data folder, where only the payroll program's own files belong."},
        {"", "No folder has been entered for the file."},
        {"   ", "No folder has been entered for the file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.string());
        const auto fault = WriteSPPAFile(source, list, c.Typed);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->Title, "Error writing file.");
        // The reason stands between fixed sentences, and it repeats the folder just as it was
        // typed, with a trailing slash if there was one.
        EXPECT_EQ(fault->Text,
                  "There is a problem writing the SPPA file to this area of your hard disc.\n\n" + c.Why +
                      "\n\nReturn and select a different site for the file.\n\n"
                      "NB  The program cannot write the file to a CD drive.");
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside / "locked"));
    EXPECT_TRUE(std::filesystem::is_empty(data / "sub"));
    EXPECT_FALSE(std::filesystem::exists(data / SPPAFileName));
    EXPECT_EQ(outside.Read("a file"), "not a folder");
    std::filesystem::permissions(outside / "locked", std::filesystem::perms::owner_all);
}

TEST(SPPAFile, PartTimeDaysRoundUpAndAZeroWholeTimeMonthAddsNone) {
    TestPractice p;
    auto& e = p.Member(1, "Pat", "Parttime");
    e.NHSPartTime = 1;
    for (int m = 1; m <= 3; ++m) {
        auto& r = p.Paid(1, m, 700);
        r.PensionPartTime = 1;
        // Exactly half of 157, so the days come out as 15.00 and 15.50 with no stray fraction that
        // could tip the rounding up.
        r.PensionableHours = 78.5f;
        r.WholeTimeMonthlyHours = 157;
    }
    // Months are found by employee number and month. This clears June alone, and the hours still
    // entered there must not lead to a division by 0.
    p.Months[{1, 3}].WholeTimeMonthlyHours = 0;
    // April 15.00, May 31 × 78.5 / 157 = 15.50, June nothing: 30.5 days written as 31.
    const auto line = SPPALine(p.Source(), {1, "Pat Parttime", 1}, nullptr);
    ASSERT_TRUE(line);
    EXPECT_NE(line->find(",031,"), std::string::npos) << *line;
    EXPECT_NE(line->find(",02,0000000"), std::string::npos) << *line; // part-time service
}

TEST(SPPAFile, RefusesNamesHoldingItsSeparator) {
    // A comma in a name would move the later fields along by one; a quotation mark is refused as
    // well.
    for (const char* surname : {"Smith, Jr", "O\"Neil"}) {
        auto practice = ScottishPractice();
        practice.Employees[2].Surname.Set(surname);
        TempFolder folder;
        const auto fault = WriteSPPAFile(practice.Source(), SPPAMemberList(practice.Source()), folder.Path);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->Title, "Error writing file.");
        // The refusal comes before the file is made, so not even the records of the other member
        // are left behind.
        EXPECT_FALSE(std::filesystem::exists(folder / SPPAFileName));
    }
}

TEST(SPPAFile, NumberChecksStopAtTheFirstFault) {
    struct Case {
        const char* SB;
        const char* Employment;
        const char* Title;
        const char* Detail;
    };
    // The SB number is checked before the employment number, and a missing number or a wrong
    // length before the characters. So 123456 is reported for its length, and 12345A7, with its
    // right length, for the A.
    for (const Case c :
         {Case{"", "1", "SB number is missing", ""},
          Case{"123456", "1", "SB number is wrong length.", "must have 7 digits"},
          Case{"12345A7", "1", "Faulty character in SB number", "The faulty character is A"},
          Case{"1234 67", "1", "Faulty character in SB number", "The faulty character is a space"},
          Case{"1234567", "", "Employment number is missing", ""},
          Case{"1234567", "1234", "Employment number is too long", "up to 3 digits"},
          Case{"1234567", "1A", "Faulty character in Pension Employment Number",
               "The faulty character is A"}}) {
        auto practice = ScottishPractice();
        practice.Employees[2].SuperannuationNumber.Set(c.SB);
        practice.Employees[2].ScottishEmploymentNumber.Set(c.Employment);
        const auto fault = CheckSPPANumbers(practice.Source());
        ASSERT_TRUE(fault) << c.Title;
        EXPECT_EQ(fault->Title, c.Title);
        // The text names the member, so the user can tell whose number to put right.
        EXPECT_NE(fault->Text.find("David Jones"), std::string::npos) << fault->Text;
        EXPECT_NE(fault->Text.find(c.Detail), std::string::npos) << fault->Text;
    }
    // The untouched practice passes, so the faults above come from the numbers changed in each
    // case.
    EXPECT_FALSE(CheckSPPANumbers(ScottishPractice().Source()));
}

TEST(SPPAFile, GroupEntries) {
    const auto practice = ScottishPractice();
    auto list = SPPAMemberList(practice.Source());
    // The entries go with the members by position. Leading noughts and a letter after the digits
    // are accepted: 06 gives 6 and 16a gives 16.
    EXPECT_FALSE(CheckSPPAGroups(list, {"06", "16a"}));
    EXPECT_EQ(list[0].GroupType, 6);
    EXPECT_EQ(list[1].GroupType, 16);
    EXPECT_EQ(CheckSPPAGroups(list, {"1", "3"})->Title, "Fault in a Group Number");
    EXPECT_EQ(CheckSPPAGroups(list, {" ", "1"})->Title, "A Group Number is missing");
    EXPECT_EQ(list[0].GroupType, 6); // a refused entry stores nothing
}
