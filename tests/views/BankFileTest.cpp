/*
 * Checks how bank files in formats 1 to 17 are made as text, read back and put on disk. Payments
 * are collected from the fixture's data set, turned into text with the practice's details and a
 * stamp, compared with stored golden files and parsed back into entries. The writing tests pass
 * the payments alongside the text, because the writer checks one against the other before it
 * replaces a file. Further tests give the reader damaged or oversized files, and look at what a
 * write does to neighbouring files, links and the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BankFixture.h"
#include "OutsideWritesNamedFirst.h"
#include "SparseFile.h"
#include "store/Tables.h"
#include "views/BankFileReader.h"

using banktest::BankFixture;
using views::BankFileEntry;

namespace {

// The bank file written where it is named: its folder opened once, as the bank card opens it.
views::BankFileWriteResult WriteNamed(const store::DataSet& data, const std::filesystem::path& path,
                                      int format, const std::vector<views::BankPayment>& payments,
                                      const std::string& text) {
    // The writer takes an open folder and a bare file name, so the path is split here; it must
    // therefore have a folder part.
    const platform::Folder folder = platform::Folder::OpenChosen(path.parent_path());
    return views::WriteBankFile(data.Handle(), folder, path.filename().string(), format, payments, text);
}

std::string Golden(int format) {
    char name[32];
    std::snprintf(name, sizeof name, "/format%02d.txt", format);
    // Binary mode keeps each line end as stored, which the comparison needs. A file that cannot be
    // opened yields an empty string, and the caller has to check for that.
    std::ifstream in(std::string(VIEWS_GOLDEN_DIR) + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What each format's read-back shows of the fixture's payments: name, account, sort code, amount.
struct ExpectedBack {
    std::vector<int> Formats;
    std::vector<BankFileEntry> Entries;
};

// The rows differ in what a format keeps of a name or sort code. The long name comes back as 18
// characters ending in FEATHE, as 20 ending in FEATHERS in format 13, or whole at 29. Formats 3,
// 5, 7 and 9 keep mixed case, and format 16 gives sort codes without hyphens.
const std::vector<ExpectedBack>& ReadBackTable() {
    static const std::vector<ExpectedBack> table = {
        {{1, 2, 4, 8, 10, 11, 12},
         {{"MRS ANN SMITH", "12345678", "12-34-56", 1179.50},
          {"BARTHOLOMEW FEATHE", "55667788", "20-15-10", 1699.75},
          {"DR C JONES", "87654321", "40-01-02", 5000.00},
          {"O NEIL  D", "00112233", "09-01-28", 850.01}}},
        {{3, 5, 7, 9},
         {{"Mrs Ann Smith", "12345678", "12-34-56", 1179.50},
          {"Bartholomew Feathe", "55667788", "20-15-10", 1699.75},
          {"Dr C Jones", "87654321", "40-01-02", 5000.00},
          {"O Neil  D", "00112233", "09-01-28", 850.01}}},
        {{6, 14, 15, 17},
         {{"MRS ANN SMITH", "12345678", "12-34-56", 1179.50},
          {"BARTHOLOMEW FEATHERSTONEHAUGH", "55667788", "20-15-10", 1699.75},
          {"DR C JONES", "87654321", "40-01-02", 5000.00},
          {"O NEIL  D", "00112233", "09-01-28", 850.01}}},
        {{13},
         {{"MRS ANN SMITH", "12345678", "12-34-56", 1179.50},
          {"BARTHOLOMEW FEATHERS", "55667788", "20-15-10", 1699.75},
          {"DR C JONES", "87654321", "40-01-02", 5000.00},
          {"O NEIL  D", "00112233", "09-01-28", 850.01}}},
        {{16},
         {{"MRS ANN SMITH", "12345678", "123456", 1179.50},
          {"BARTHOLOMEW FEATHERSTONEHAUGH", "55667788", "201510", 1699.75},
          {"DR C JONES", "87654321", "400102", 5000.00},
          {"O NEIL  D", "00112233", "090128", 850.01}}},
    };
    return table;
}

void ExpectEntries(const std::vector<BankFileEntry>& got, const std::vector<BankFileEntry>& want,
                   int format) {
    // Leaves the helper before the loop could index past a short list; the calling test goes on to
    // its next format.
    ASSERT_EQ(got.size(), want.size()) << "format " << format;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].AccountName, want[i].AccountName) << "format " << format << " entry " << i;
        EXPECT_EQ(got[i].AccountNumber, want[i].AccountNumber) << "format " << format << " entry " << i;
        EXPECT_EQ(got[i].SortCode, want[i].SortCode) << "format " << format << " entry " << i;
        // Amounts are parsed from text into doubles, so a margin well below a penny is allowed.
        EXPECT_NEAR(got[i].Amount, want[i].Amount, 0.001) << "format " << format << " entry " << i;
    }
}

} // namespace

TEST_F(BankFixture, EveryFormatMatchesItsGoldenFileAndReadsBack) {
    // Group 1 takes everybody, and the final 0 means that no single employee is chosen.
    const auto payments = views::CollectBankPayments(Data, banktest::Month, 1, 0);
    ASSERT_EQ(payments.size(), 4u); // nothing for the zero payslip or the employee paid by cheque
    for (const auto& row : ReadBackTable()) {
        for (int format : row.Formats) {
            const std::string text =
                views::BankFileText(format, payments, views::BankPracticeOf(Practice), Stamp);
            const std::string golden = Golden(format);
            // A missing golden file reads as empty, so the test stops here and names the format
            // rather than show a whole-file difference.
            ASSERT_FALSE(golden.empty()) << "format " << format;
            EXPECT_EQ(text, golden) << "format " << format;
            // Parses the golden text and not the text just made, so a fault in the writer cannot
            // hide one in the reader.
            const auto back = views::ReadBankFileText(golden, format);
            EXPECT_EQ(back.Status, views::BankReadStatus::Read) << "format " << format;
            ExpectEntries(back.Entries, row.Entries, format);
        }
    }
}

TEST_F(BankFixture, FormatOutsideTheTableWritesNothing) {
    const auto payments = views::CollectBankPayments(Data, banktest::Month, 1, 0);
    // The formats run from 1 to 17; the numbers on either side give empty text.
    for (int format : {0, 18})
        EXPECT_EQ(views::BankFileText(format, payments, views::BankPracticeOf(Practice), Stamp), "");
}

TEST_F(BankFixture, GroupsAndSingleEmployee) {
    struct Case {
        int Group;
        int Single;
        std::vector<int> Employees;
    };
    // A Single of 0 lets the group decide. Group 0 gives the same employees as group 1, and the
    // results come in order of employee number.
    const std::vector<Case> cases = {
        {1, 0, {1, 2, 3, 6}}, {2, 0, {1, 2, 6}}, {3, 0, {3}},
        {0, 0, {1, 2, 3, 6}}, {2, 3, {3}}, // one-employee mode takes the chosen employee whatever the group
        {1, 4, {}},                        // nothing to pay
        {1, 5, {}},                        // no bank details
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        for (const auto& p : views::CollectBankPayments(Data, banktest::Month, c.Group, c.Single))
            got.push_back(p.Employee);
        EXPECT_EQ(got, c.Employees) << "group " << c.Group << " single " << c.Single;
    }
}

TEST_F(BankFixture, NegativeNetPayIsLeftOutLikeZero) {
    Put(7, banktest::Payee("Owes Money", "121212", "34343434"), banktest::Payslip(1, 100, 250));
    const auto payments = views::CollectBankPayments(Data, banktest::Month, 1, 0);
    EXPECT_EQ(payments.size(), 4u);
    // The total is checked along with the count: had the negative payslip been included, it would
    // have lowered 8729.26.
    EXPECT_DOUBLE_EQ(views::BankTotal(payments), 8729.26);
}

TEST_F(BankFixture, HeadersTakeTheDateAndFileName) {
    const auto payments = views::CollectBankPayments(Data, banktest::Month, 1, 1);
    const auto practice = views::BankPracticeOf(Practice);
    views::BankFileStamp stamp = Stamp;
    stamp.PaymentDate = {31, 12, 2008};
    stamp.FileName = "march payments.txt";
    // 31 December 2008 is day 366 of a leap year, so the two-digit year and the day give 08366.
    // Formats 2 and 11 cut the file name to 12 characters, 'march paymen', and format 11 puts it
    // in upper case.
    EXPECT_EQ(views::BankFileText(1, payments, practice, stamp).substr(0, 12), "UHL1 08366\r\n");
    EXPECT_EQ(views::BankFileText(2, payments, practice, stamp).substr(0, 13), "1march paymen");
    EXPECT_EQ(views::BankFileText(11, payments, practice, stamp).substr(0, 13), "1MARCH PAYMEN");
    EXPECT_NE(views::BankFileText(5, payments, practice, stamp).find("F04:1\r\nF05:1179.50\r\n"),
              std::string::npos);
}

// The practice's account goes in upper case, but format 13 (Bankline Autopay) writes it as typed, trimmed.
TEST_F(BankFixture, PracticeAccountKeepsItsCaseOnlyInFormat13) {
    Practice.BankAccountNumber = " 1234abcd ";
    const auto payments = views::CollectBankPayments(Data, banktest::Month, 1, 1);
    const auto practice = views::BankPracticeOf(Practice);
    const std::string autopay = views::BankFileText(13, payments, practice, Stamp);
    EXPECT_NE(autopay.find(",1234abcd,00,309634,"), std::string::npos) << autopay;
    // The lower-case form would also be absent if the account were left out, so the next check
    // looks for the upper-case one.
    EXPECT_EQ(views::BankFileText(1, payments, practice, Stamp).find("1234abcd"), std::string::npos);
    EXPECT_NE(views::BankFileText(1, payments, practice, Stamp).find("1234ABCD"), std::string::npos);
}

// A comma inside quotes does not split an item, and blanks around an item are dropped. The comma
// after c, its line end and the empty line together give one empty item, whereas two commas before
// a line end give three.
TEST(BankFileItems, QuotesBlanksAndTrailingCommas) {
    EXPECT_EQ(views::BankFileItems("\"a, b\" , c ,\r\n\r\n x\r\n"),
              (std::vector<std::string>{"a, b", "c", "", "x"}));
    EXPECT_EQ(views::BankFileItems(",,\n"), (std::vector<std::string>{"", "", ""}));
}

TEST(BankFileRead, FaultsByFormat) {
    using S = views::BankReadStatus;
    struct Case {
        int Format;
        std::string Text;
        S Status;
        std::size_t Entries;
    };
    // A sound line of format 6, so the fault in the row that adds to it must come from the short
    // line after it.
    const std::string line6 = "12-34-56,12345678,A,1.00,SALARY\r\n";
    // An absent opening and an opening with nothing after it are told apart. In format 6 a short
    // second line spoils the whole file and the good first entry is dropped, while format 14 keeps
    // its first entry and reports Read. Format 0 gives no entries and no fault.
    const std::vector<Case> cases = {
        {1, "nothing here\r\n", S::MissingOpening, 0},
        {2, "", S::MissingOpening, 0},
        // The file ends on the record that opens the entries: a file cut short, not an empty month.
        {1, "UHL1 header\r\n", S::FaultyFile, 0},
        {2, "1 header\r\n", S::FaultyFile, 0},
        {11, "1 header\r\n", S::FaultyFile, 0},
        {5, "$FN:1\r\n", S::MissingOpening, 0},
        {5, "F05:1.00\r\n$LS\r\nS01:1\r\nS02:2\r\nS03:3\r\nS04:1.00\r\nS05:X\r\n$DE\r\n", S::FaultyFile, 0},
        {5, "F05:1.00\r\n$XX\r\n", S::FaultyFile, 0},
        {5, "F05:1.00\r\n", S::FaultyFile, 0},
        {6, line6 + "12-34-56,1\r\n", S::FaultyFile, 0},
        {14, "\"12-34-56\",\"A\",\"12345678\",\"1.00\",\"SALARY\",\"99\"\r\n\"x\"\r\n", S::Read, 1},
        {13, "DebitDate,BankRef\r\n", S::FaultyFile, 0},
        {0, line6, S::Read, 0},
    };
    for (const auto& c : cases) {
        const auto r = views::ReadBankFileText(c.Text, c.Format);
        EXPECT_EQ(r.Status, c.Status) << "format " << c.Format << ": " << c.Text;
        EXPECT_EQ(r.Entries.size(), c.Entries) << "format " << c.Format;
    }
    EXPECT_EQ(views::ReadBankFile("/nonexistent/bank/file", 6).Status, S::NoFile);
}

// The bound lets through the largest file the writer can make: a payment for every employee, every field
// at the longest its record holds, in every format.
TEST(BankFileRead, TheLargestFileOfEachFormatIsWithinTheBound) {
    std::vector<views::BankPayment> payments;
    for (int e = 1; e <= store::MaxEmployees; ++e)
        payments.push_back({e, "123456", std::string(14, 'A'), std::string(60, 'N'), std::string(18, 'R'),
                            std::string(8, 'B'), 99999999.99});
    const views::BankPractice practice{std::string(30, '1'), std::string(30, 'C'), std::string(30, 'P'),
                                       std::string(30, 'c')};
    const views::BankFileStamp stamp{std::string(30, 'F'), {31, 12, 2008}, {31, 12, 2008}, 23, 59, 59};
    for (int format = 1; format <= 17; ++format)
        EXPECT_LE(views::BankFileText(format, payments, practice, stamp).size(), views::LargestBankFile)
            << "format " << format;
}

// A file beyond the largest bank file (sparse: the size claimed, nothing written) is refused unread, and
// the refusal names it.
TEST(BankFileRead, AFileBeyondTheLargestIsRefusedUnreadNamingIt) {
    TempFolder dir;
    // One byte over the bound tests the edge; 3 << 30 is 3 GiB, more than a signed 32-bit size can
    // hold, and starts from uintmax_t so that the shift does not overflow an int.
    for (const std::uintmax_t size : {views::LargestBankFile + 1, std::uintmax_t{3} << 30}) {
        MakeSparseFile(dir / "SalariesFEB", size);
        const auto read = views::ReadBankFile(dir / "SalariesFEB", 6);
        EXPECT_EQ(read.Status, views::BankReadStatus::TooLarge) << size;
        EXPECT_NE(read.Refusal.find((dir / "SalariesFEB").string()), std::string::npos) << read.Refusal;
        EXPECT_TRUE(read.Entries.empty());
    }
}

TEST_F(BankFixture, WriteReplacesOnlyAfterTheReadBackAgrees) {
    const auto payments = views::CollectBankPayments(Data, banktest::Month, 1, 0);
    TempFolder bank; // where the operator chose, outside the data folder
    const auto target = bank / "SalariesFEB";
    bank.Write("SalariesFEB", "last month\r\n");
    const auto practice = views::BankPracticeOf(Practice);
    // The temporary beside the file is named in the data folder's journal before it is made.
    OutsideWritesNamedFirst watch(Data.Path());
    // A text that does not hold the payments (one line lost) is refused and the old file kept.
    std::string text = views::BankFileText(10, payments, practice, Stamp);
    // Text and payments disagree here: the payments are all four, but the end of the text is gone,
    // so the read-back before replacing must catch it.
    const auto cut = WriteNamed(Data, target, 10, payments, text.substr(0, text.size() - 102));
    EXPECT_FALSE(cut.Written);
    EXPECT_EQ(bank.Read("SalariesFEB"), "last month\r\n");
    EXPECT_FALSE(std::filesystem::exists(bank / "SalariesFEB.writing"));
    const auto ok = WriteNamed(Data, target, 10, payments, text);
    EXPECT_TRUE(ok.Written) << ok.Error;
    EXPECT_EQ(bank.Read("SalariesFEB"), text);
    EXPECT_GT(watch.Seen, 0);
    EXPECT_TRUE(watch.Unnamed.empty()) << watch.Unnamed.front();
    EXPECT_TRUE(watch.JournalClear());
    EXPECT_EQ(NamesIn(bank.Path), std::set<std::string>{"SalariesFEB"});
    // A folder that cannot be written to (removed after it was opened) is reported.
    std::filesystem::create_directory(bank / "gone");
    // The folder is opened while it exists and removed afterwards, so the failure comes from
    // writing and not from opening. WriteNamed would open it by path, hence the direct call below.
    const platform::Folder gone = platform::Folder::OpenChosen(bank / "gone");
    std::filesystem::remove(bank / "gone");
    const auto missing = views::WriteBankFile(Data.Handle(), gone, "x", 10, payments, text);
    EXPECT_FALSE(missing.Written);
    EXPECT_NE(missing.Error, "");
    EXPECT_TRUE(watch.JournalClear());
    EXPECT_EQ(NamesIn(bank.Path), std::set<std::string>{"SalariesFEB"});
    EXPECT_EQ(bank.Read("SalariesFEB"), text);
}

// Files of the user's beside the bank file are never in the way, taken or removed by the next start;
// a link at the bank file's name is replaced, never written through.
TEST_F(BankFixture, TheUsersFilesBesideItAreLeftAloneAndALinkAtTheNameIsReplaced) {
    const auto payments = views::CollectBankPayments(Data, banktest::Month, 1, 0);
    TempFolder bank;
    bank.Write("SalariesFEB.writing", "mine");
    bank.Write("SalariesFEB.tmp", "mine too");
    bank.Write("theirs", "someone else's");
    std::filesystem::create_symlink(bank / "theirs", bank / "SalariesFEB");
    const std::string text = views::BankFileText(10, payments, views::BankPracticeOf(Practice), Stamp);
    const auto result = WriteNamed(Data, bank / "SalariesFEB", 10, payments, text);
    EXPECT_TRUE(result.Written) << result.Error;
    // is_symlink looks at the name itself, which must no longer be a link; reading alone would not
    // tell, as it follows links.
    EXPECT_FALSE(std::filesystem::is_symlink(bank / "SalariesFEB"));
    EXPECT_EQ(bank.Read("SalariesFEB"), text);
    EXPECT_EQ(bank.Read("theirs"), "someone else's");
    store::RemoveJournalledTemporaries(Data.Handle()); // the next start
    EXPECT_EQ(bank.Read("SalariesFEB.writing"), "mine");
    EXPECT_EQ(bank.Read("SalariesFEB.tmp"), "mine too");
}

// A bank file named in the data folder, or through a link into it, is refused and nothing written there.
TEST_F(BankFixture, ABankFileInTheDataFolderIsRefused) {
    const auto payments = views::CollectBankPayments(Data, banktest::Month, 1, 0);
    TempFolder bank;
    // A second route to the same folder: its path does not look like the data folder's, so
    // comparing the names alone would not be enough to refuse it.
    std::filesystem::create_directory_symlink(Data.Path(), bank / "data");
    const std::string text = views::BankFileText(10, payments, views::BankPracticeOf(Practice), Stamp);
    for (const auto& path : {Data.Path() / "SalariesFEB", bank / "data" / "SalariesFEB"}) {
        const auto result = WriteNamed(Data, path, 10, payments, text);
        EXPECT_FALSE(result.Written);
        EXPECT_NE(result.Error.find("SalariesFEB"), std::string::npos) << result.Error;
    }
    // One check serves both paths, since the link leads to this same folder.
    EXPECT_FALSE(std::filesystem::exists(Data.Path() / "SalariesFEB"));
}
