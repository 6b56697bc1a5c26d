#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "LockedFolder.h"
#include "accounts/AccountsLink.h"
#include "accounts/AccountsLinkFiles.h"
#include "platform/Folder.h"
#include "store/DataSetLock.h"

#include <functional>
#include <sys/stat.h>
#include <memory>
#include <vector>

using namespace accounts;
using namespace accounts_test;
using platform::Answer;

namespace {

struct LinkFixture : ::testing::Test, AccountsSetup {
    // Card 8 ticked with P entries, each row on `code` with `subcode` (nullopt: the row has no subcodes).
    LinkCardResult Store(int option, std::int32_t code, std::optional<std::int32_t> subcode,
                         int linkState = 0) {
        LinkCardChoice c;
        c.Ticked = true;
        c.Option = option;
        for (auto& row : c.Rows)
            row = {code, subcode.has_value(), subcode};
        c.IdentifierA = IdentifierA;
        c.IdentifierB = IdentifierB;
        return RunLinkCardOK(Session.Data, Prompter, c, linkState);
    }
    std::string Record(int n) const {
        return DataFile("PayAcc.dat").substr(static_cast<std::size_t>((n - 1) * 30), 30);
    }
};

} // namespace

TEST(AccountsCodeFile, ReadAsLaidOut) {
    TempFolder f;
    f.Write("paycodes.gpa", CodeFileBytes(Text("Riverside Surgery", 17) + Chr(0) + std::string(30, 'x'), -2,
                                          123456, PracticeCodes()));
    const auto file = ReadAccountsCodeFile(platform::Folder::OpenChosen(f.Path), "paycodes.gpa");
    EXPECT_EQ(AccountNameOf(file.Header), "Riverside Surgery");
    EXPECT_EQ(file.Header.IdentifierA, 123456);
    EXPECT_EQ(file.Header.IdentifierB, -2);
    ASSERT_EQ(file.Codes.size(), 7u);
    std::vector<std::int32_t> mains, subs;
    for (const auto& c : MainCodes(file))
        mains.push_back(c.Number);
    for (const auto& c : SubcodesOf(file, 10))
        subs.push_back(c.Number);
    EXPECT_EQ(mains, (std::vector<std::int32_t>{10, 20, 30, 40}));
    EXPECT_EQ(subs, (std::vector<std::int32_t>{11, 12}));
    EXPECT_TRUE(SubcodesOf(file, 40).empty());
    EXPECT_EQ(file.Codes[1].Name.Trimmed(), "Nursing staff");
}

TEST(AccountsCodeFile, NameCountAndMissingFile) {
    TempFolder f;
    // A name that starts with Chr(0) is not cut; a count beyond the records held takes those held.
    f.Write("a.gpa", CodeFileBytes(Chr(0) + Text("Old account", 47), 1, 2, {{"Only", 5, 5}}, 900));
    const auto file = ReadAccountsCodeFile(platform::Folder::OpenChosen(f.Path), "a.gpa");
    EXPECT_EQ(AccountNameOf(file.Header), "Old account");
    EXPECT_EQ(file.Codes.size(), 1u);
    f.Write("b.gpa", CodeFileBytes(Text("Negative", 48), 1, 2, {{"Only", 5, 5}}, -4));
    EXPECT_TRUE(ReadAccountsCodeFile(platform::Folder::OpenChosen(f.Path), "b.gpa").Codes.empty());
    const auto missing = ReadAccountsCodeFile(platform::Folder::OpenChosen(f.Path), "none.gpa");
    EXPECT_EQ(missing.Header.IdentifierA, 0);
    EXPECT_TRUE(missing.Codes.empty());
    EXPECT_FALSE(std::filesystem::is_regular_file(f / "none.gpa")); // reading never creates the accounts program's file
}

// A link, a folder or a pipe under the code file's name is no code file: read as none, and what a link
// leads to is never read.
TEST(AccountsCodeFile, ALinkOrAnythingButAFileUnderItsNameReadsAsNone) {
    TempFolder f;
    f.Write("elsewhere/codes.gpa", CodeFileBytes(Text("Someone else", 48), 1, 77, {{"Theirs", 5, 5}}));
    std::filesystem::create_symlink(f / "elsewhere/codes.gpa", f / "link.gpa");
    std::filesystem::create_directory(f / "folder.gpa");
    ASSERT_EQ(::mkfifo((f / "pipe.gpa").c_str(), 0600), 0);
    const auto folder = platform::Folder::OpenChosen(f.Path);
    for (const char* name : {"link.gpa", "folder.gpa", "pipe.gpa"}) {
        const auto read = ReadAccountsCodeFile(folder, name);
        EXPECT_EQ(read.Header.IdentifierA, 0) << name;
        EXPECT_TRUE(read.Codes.empty()) << name;
    }
}

// Found, found where nothing stands yet, or not found; what is found is held open, never reached again by
// its name, and never through a link.
TEST(FindAccountsPayrollFolder, ThreeOutcomes) {
    TempFolder f;
    const std::string home = (f / "Data").string();
    f.Write("withhome/zevov.ini", "[Paths]\nHome=" + home + "\\\n");
    f.Write("Data/PAYROLL/PayCodes.GPA", "x");
    f.Write("nohome/ZEVOV.INI", "[Paths]\n");
    f.Write("madehome/ZEVOV.INI", "[Paths]\n");
    f.Write("madehome/Home/Payroll/readme.txt", "x");
    f.Write("linkedhome/ZEVOV.INI", "[Paths]\n");
    f.Write("linkedhome/Home/readme.txt", "x");
    std::filesystem::create_directory_symlink(f / "Data" / "PAYROLL", f / "linkedhome" / "Home" / "payroll");
    f.Write("linkedpayroll/ZEVOV.INI", "[Paths]\nHome=" + (f / "Linked").string() + "\n");
    std::filesystem::create_directories(f / "Linked");
    std::filesystem::create_directory_symlink(f / "Data" / "PAYROLL", f / "Linked" / "payroll");
    f.Write("emptyhome/ZEVOV.INI", "[Paths]\nHome=" + (f / "Empty").string() + "\n");
    f.Write("Empty/payroll/readme.txt", "x");
    f.Write("relative/ZEVOV.INI", "[Paths]\nHome=Store\\Books\n");
    f.Write("relative/Store/Books/payroll/paycodes.gpa", "x");
    f.Write("noini/readme.txt", "x");
    enum Held { None, Open, Refused };
    struct Case {
        std::string program, expected;
        Held held;
    } cases[] = {
        {(f / "withhome").string(), (f / "Data" / "PAYROLL").string(), Open},
        {(f / "withhome").string() + "/", (f / "Data" / "PAYROLL").string(), Open},
        {(f / "nohome").string(), (f / "nohome" / "Home" / "payroll").string(), None}, // not there yet
        {(f / "madehome").string(), (f / "madehome" / "Home" / "Payroll").string(), Open},
        {(f / "linkedhome").string(), (f / "linkedhome" / "Home" / "payroll").string(), Refused},
        {(f / "relative").string(), (f / "relative" / "Store" / "Books" / "payroll").string(), Open},
        {(f / "linkedpayroll").string(), "", None}, // its paycodes.gpa only through a link
        {(f / "emptyhome").string(), "", None},     // Home's payroll folder lacks paycodes.gpa
        {(f / "noini").string(), "", None},
        {(f / "nowhere").string(), "", None},
        {"", "", None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const auto found = FindAccountsPayrollFolder(c.program);
        EXPECT_EQ(found ? found->Path.string() : "", c.expected);
        if (!found) continue;
        EXPECT_EQ(found->Held.has_value(), c.held == Open);
        EXPECT_EQ(!found->Unopened.empty(), c.held == Refused) << found->Unopened;
        if (found->Held) {
            EXPECT_EQ(found->Held->Path(), found->Path);
        }
    }
}

// The codes are read through the folder held: a folder put in its place by the same name afterwards is
// not read.
TEST(FindAccountsPayrollFolder, CodesAreReadFromTheFolderFound) {
    TempFolder f;
    f.Write("program/ZEVOV.INI", "[Paths]\n");
    std::filesystem::create_directories(f / "program" / "Home" / "payroll");
    const auto found = FindAccountsPayrollFolder((f / "program").string());
    ASSERT_TRUE(found && found->Held);
    std::filesystem::rename(f / "program" / "Home" / "payroll", f / "program" / "Home" / "found");
    std::filesystem::create_directories(f / "program" / "Home" / "payroll");
    f.Write("program/Home/payroll/paycodes.gpa", std::string(2 * AccountsCodeRecordLength, 'x'));
    const auto again = FindAccountsPayrollFolder((f / "program").string());
    ASSERT_TRUE(again && again->Held);
    EXPECT_NE(ReadAccountsCodes(*again).Header.IdentifierA, 0); // the codes the new folder holds
    EXPECT_EQ(ReadAccountsCodes(*found).Header.IdentifierA, 0); // none in the folder found first
}

TEST(AccountsProgramSetting, KeptInTheDataFolder) {
    TempFolder f;
    EXPECT_EQ(ReadAccountsProgramFolder(platform::Folder::OpenOwn(f.Path)), "");
    WriteAccountsProgramFolder(platform::Folder::OpenOwn(f.Path), "/opt/Tormachan Accounts\n");
    EXPECT_EQ(ReadAccountsProgramFolder(platform::Folder::OpenOwn(f.Path)), "/opt/Tormachan Accounts");
}

TEST(LinkIdentifiers, WholeFourByteValueCompared) {
    struct Case {
        std::int32_t a;
        std::int16_t low16;
    } cases[] = {{5, 5},   {32767, 32767},   {32768, -32768}, {70000, 4464},
                 {-1, -1}, {2147483647, -1}, {-70000, -4464}};
    for (const auto& c : cases) {
        store::AccountsLinkHeader h;
        StoreLinkIdentifiers(h, c.a, 9);
        EXPECT_EQ(h.Value1, c.low16) << c.a; // what 2 bytes can hold: the low 16 bits
        EXPECT_EQ(h.Value2, 9);
        EXPECT_TRUE(LinkIdentifiersMatch(h, c.a, 9)) << c.a;
        EXPECT_FALSE(LinkIdentifiersMatch(h, c.a + 65536, 9)) << c.a; // same low 16 bits, another account
        EXPECT_FALSE(LinkIdentifiersMatch(h, c.a, 8)) << c.a;
    }
    // A record written without the whole value (the old form) matches on the 16 bits it holds.
    store::AccountsLinkHeader old;
    old.Value1 = 1234;
    old.Value2 = 3;
    EXPECT_TRUE(LinkIdentifiersMatch(old, 1234, 3));
    EXPECT_FALSE(LinkIdentifiersMatch(old, 1235, 3));
}

TEST_F(LinkFixture, TwoPayeEntriesWrittenByteForByte) {
    const std::string before = DataFile("PayAcc.dat");
    ASSERT_TRUE(Store(1, 40, std::nullopt).Stored);
    const std::string after = DataFile("PayAcc.dat");
    ASSERT_EQ(after.size(), 127u * 30);
    EXPECT_EQ(Record(1), Le16(2) + Le16(0) + std::string(26, ' '));
    EXPECT_EQ(Record(2), Le16(4464) + Le16(7) + "L" + Le32(70000) + std::string(21, ' '));
    EXPECT_EQ(Record(3), Le16(2) + Le16(0) + std::string(26, ' '));
    EXPECT_EQ(Record(4), Chr(100) + Text("Payment to PAYE (TAX)", 25) + Le16(40) + Le16(40));
    EXPECT_EQ(Record(5), Chr(100) + Text("Payment to PAYE (NIC)", 25) + Le16(40) + Le16(40));
    EXPECT_EQ(after.substr(5 * 30), before.substr(5 * 30)); // entries 3 and 4 and every employee untouched
}

TEST_F(LinkFixture, FourEntriesMarkRegistrarsAndKeepSubcodes) {
    ASSERT_TRUE(Store(2, 20, 21).Stored);
    EXPECT_EQ(Record(3).substr(0, 2), Le16(4));
    EXPECT_EQ(Record(6), Chr(200) + Text("Registrar PAYE (TAX)", 25) + Le16(20) + Le16(21));
    EXPECT_EQ(Record(7), Chr(200) + Text("Registrar PAYE (NIC)", 25) + Le16(20) + Le16(21));
    // From four entries to one: records 5 to 7 keep their old contents.
    const std::string four = DataFile("PayAcc.dat");
    ASSERT_TRUE(Store(0, 10, std::nullopt, LinkOn).Stored);
    EXPECT_EQ(Record(4), Chr(100) + Text("Payment to PAYE", 25) + Le16(10) + Le16(10));
    EXPECT_EQ(DataFile("PayAcc.dat").substr(4 * 30), four.substr(4 * 30));
}

TEST_F(LinkFixture, SwitchingOffKeepsEmployeesAndClearingBlanksAll) {
    ASSERT_TRUE(Store(2, 20, 21).Stored);
    auto file = ReadAccountsLinkFile(Session.Data);
    for (int e : {1, 91, 120}) {
        file.Employee(e).InUse[0] = EntryDefined;
        file.Employee(e).Text.Set("Entry " + std::to_string(e));
        file.Employee(e).Code = 10;
        file.Employee(e).Subcode = 11;
    }
    WriteAccountsLinkFile(Session.Data, file);
    const std::string on = DataFile("PayAcc.dat");

    LinkCardChoice off; // unticked: asked first, No changes nothing
    Prompter.QueueAnswer(Answer::No);
    EXPECT_TRUE(RunLinkCardOK(Session.Data, Prompter, off, LinkOn).StayOnCard);
    EXPECT_EQ(DataFile("PayAcc.dat"), on);
    ASSERT_EQ(Prompter.History().back().Title, "Are you sure?");
    Prompter.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(RunLinkCardOK(Session.Data, Prompter, off, LinkOn).Stored);
    EXPECT_EQ(Record(1), Le16(0) + Le16(0) + std::string(26, ' '));
    EXPECT_EQ(Record(2), Le16(0) + on.substr(32, 28)); // only the first number goes
    for (int n = 4; n <= 7; ++n)
        EXPECT_EQ(Record(n), Chr(10) + std::string(25, ' ') + Le16(0) + Le16(0));
    EXPECT_EQ(DataFile("PayAcc.dat").substr(7 * 30), on.substr(7 * 30)); // employees' entries kept

    ClearAccountsLink(Session.Data);
    const std::string blank = Chr(1) + std::string(25, ' ') + Le16(0) + Le16(0);
    EXPECT_EQ(Record(2), Le16(0) + Le16(0) + std::string(26, ' '));
    for (int n : {4, 8, 98, 127})
        EXPECT_EQ(Record(n), blank) << n;
}

TEST_F(LinkFixture, RefusalsWriteNothing) {
    const std::string before = DataFile("PayAcc.dat");
    LinkCardChoice c;
    c.Ticked = true;
    EXPECT_EQ(RunLinkCardOK(Session.Data, Prompter, c, 0).Focus, "AccountsOption0");
    c.Option = 1;
    c.Rows[0].Code = 10;
    EXPECT_EQ(RunLinkCardOK(Session.Data, Prompter, c, 0).Focus, "CodeCombo0"); // row 1 has no code
    c.Rows[1].Code = 10;
    c.Rows[1].SubcodeEnabled = true;
    Prompter.QueueAnswer(Answer::No);
    EXPECT_EQ(RunLinkCardOK(Session.Data, Prompter, c, 0).Focus, "CodeCombo0");
    c.Rows[1] = {40000, false, std::nullopt};
    EXPECT_EQ(RunLinkCardOK(Session.Data, Prompter, c, 0).Focus, "CodeCombo1");
    EXPECT_EQ(DataFile("PayAcc.dat"), before);
    std::vector<std::string> titles;
    for (const auto& m : Prompter.History())
        titles.push_back(m.Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"ERROR", "ERROR", "WARNING - BLANK SUBCODE", "ERROR"}));
    EXPECT_EQ(Prompter.History()[0].Text,
              "You have failed to choose the number of entries for PAYE in the expenditure ledger.");
    EXPECT_EQ(Prompter.History()[1].Text, "You have entered an expenditure code incorrectly.");
}

TEST_F(LinkFixture, LinkCheckAndTheMenusChecks) {
    ASSERT_TRUE(Store(0, 40, std::nullopt).Stored);
    EXPECT_TRUE(CheckAccountsLink(Session, Prompter));
    EXPECT_TRUE(AccountsTransferChecks(Session.Data, Prompter));
    EXPECT_TRUE(Prompter.History().empty());

    // Another account with the same low 16 bits of identifier A: the link is faulty; Cancel keeps it.
    WriteCodes(IdentifierA + 65536, IdentifierB);
    const std::string linked = DataFile("PayAcc.dat");
    Prompter.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(AccountsTransferChecks(Session.Data, Prompter));
    ASSERT_EQ(Prompter.History().size(), 2u);
    EXPECT_EQ(Prompter.History()[0].Title, "Faulty Accounts link");
    EXPECT_EQ(Prompter.History()[1].Title, "Faulty accounts link");
    EXPECT_NE(Prompter.History()[1].Text.find("changed at the accounts end"), std::string::npos);
    EXPECT_EQ(DataFile("PayAcc.dat"), linked);
    // OK clears it.
    bool cleared = false;
    Prompter.QueueAnswer(Answer::Ok);
    EXPECT_FALSE(CheckAccountsLink(Session, Prompter, &cleared));
    EXPECT_TRUE(cleared);
    EXPECT_EQ(ReadAccountsLinkFile(Session.Data).LinkState(), 0);

    // The program moved: the check is silent, the menu says so.
    Prompter.Clear();
    WriteAccountsProgramFolder(platform::Folder::OpenOwn(DataFolder), (Folder.Path / "moved").string());
    EXPECT_FALSE(CheckAccountsLink(Session, Prompter));
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_FALSE(AccountsTransferChecks(Session.Data, Prompter));
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Faulty Accounts Link");
    EXPECT_EQ(Prompter.History()[0].IconShown, platform::Icon::Warning);
}

namespace {

// The link and cheque files, each read and written whole.
struct WholeDataFile {
    const char* Name;
    std::function<bool(const store::DataSet&)> ReadsBlank;
    std::function<void(const store::DataSet&)> Write;
};

std::vector<WholeDataFile> WholeDataFiles() {
    return {
        {"PayAcc.dat", [](const store::DataSet& d) { return ReadAccountsLinkFile(d).Headers[1].Value2 == 0; },
         [](const store::DataSet& d) {
             AccountsLinkFile file = ReadAccountsLinkFile(d);
             StoreLinkIdentifiers(file.Headers[1], 77, 5);
             WriteAccountsLinkFile(d, file);
         }},
        {"payref.dat", [](const store::DataSet& d) { return ReadChequeFile(d).At(1, 1).IsBlank(); },
         [](const store::DataSet& d) {
             ChequeFile file = ReadChequeFile(d);
             file.At(1, 1).Set("100234");
             WriteChequeFile(d, file);
         }},
    };
}

} // namespace

// A data file planted as a link to a file elsewhere is never read through nor written through: it reads
// as no file, and a write puts a plain file in its place, the file elsewhere as it was.
TEST_F(LinkFixture, ALinkInPlaceOfADataFileIsNeverFollowed) {
    const std::string theirs(30 * 130, 'L');
    Folder.Write("elsewhere/theirs", theirs);
    for (const auto& file : WholeDataFiles()) {
        SCOPED_TRACE(file.Name);
        const auto at = DataFolder / Session.Data.Name(file.Name);
        std::filesystem::remove(at);
        std::filesystem::create_symlink(Folder.Path / "elsewhere/theirs", at);
        EXPECT_TRUE(file.ReadsBlank(Session.Data));
        file.Write(Session.Data);
        EXPECT_FALSE(std::filesystem::is_symlink(at));
        EXPECT_TRUE(std::filesystem::is_regular_file(at));
        EXPECT_EQ(Folder.Read("elsewhere/theirs"), theirs);
    }
}

// Once the lock file is no longer the one this program locked, a second program could have the data set:
// the writes through the data folder's handle are refused and the files stay as they were.
TEST_F(LinkFixture, NoWholeFileWriteOnceTheLockIsLost) {
    for (const auto& file : WholeDataFiles()) {
        std::filesystem::remove(DataFolder / Session.Data.Name(file.Name));
        Folder.Write(std::string("data/") + file.Name, "as it was");
    }
    auto lock = std::make_shared<store::DataSetLock>(TakeLock(DataFolder));
    Session.HoldLock(lock);
    std::filesystem::remove(DataFolder / store::DataSetLockFileName);
    Folder.Write(std::string("data/") + store::DataSetLockFileName, "");
    for (const auto& file : WholeDataFiles()) {
        SCOPED_TRACE(file.Name);
        EXPECT_THROW(file.Write(Session.Data), platform::FileError);
        EXPECT_EQ(DataFile(file.Name), "as it was");
    }
}
