/*
 * Checks the month's transfer to the accounts program from the payroll records through to the
 * bytes on disk. The fixture stores employees, their payslips and a link with ledger entries, then
 * each test adjusts these or the request, runs the transfer and reads back its outcome, the
 * prompts, the transfer file and Payref.dat. The same Session, Prompter and folders serve every
 * run within one test, so a second run meets the files and prompts left by the first. Answers to
 * prompts must be queued before the run that asks for them. Months count from April as 1, which
 * makes September 6.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "AccountsFixture.h"
#include "CommandRun.h"
#include "SwapFolderOnWrite.h"
#include "WriteHook.h"
#include "accounts/AccountsTransfer.h"
#include "accounts/ChequeNumbers.h"
#include "store/Records.h"

using namespace accounts;
using namespace accounts_test;
using platform::Answer;

namespace {

// Marks the entry as defined as well as filling it in, so assigning the result over a record also
// replaces whatever mark that record had.
store::AccountsLinkRecord Entry(const std::string& text, int code, int subcode) {
    store::AccountsLinkRecord r;
    r.InUse[0] = EntryDefined;
    r.Text.Set(text);
    r.Code = static_cast<std::int16_t>(code);
    r.Subcode = static_cast<std::int16_t>(subcode);
    return r;
}

// September: a nurse (net 1179.50), a clerk on maternity pay (net 1524.75 after her student loan), a
// registrar (net 1900.00), a partner drawing 5000.00, a partner drawing 0.05 and no entry, and a
// clerk paid only in August.
struct TransferFixture : ::testing::Test, AccountsSetup {
    // The order matters: the card's OK stores the link with its two PAYE entries, and only then is
    // the link read back, given the employees' entries and written whole. Starting from a blank
    // link instead would lose the PAYE entries.
    TransferFixture() {
        Put(1, Person("Ann", "Smith", 1), Payslip(1, 1500, 200, 120.5f, 250.75f));
        // The last figure of a payslip is the NIC that reaches the PAYE entry. It plays no part in
        // net pay: 2000 less 300.25, 150 and the 25 loan gives 1524.75.
        auto clerk = Payslip(1, 2000, 300.25f, 150, 310.4f);
        clerk.SMPPaid = 400;
        clerk.StudentLoanDeduction = 25;
        Put(2, Person("Beth", "  Jones", 1), clerk);
        Put(3, Person("Carl", "Brown", 4), Payslip(4, 2500, 400, 200, 420));
        auto drawings = Payslip(7, 0, 0, 0, 0);
        drawings.PartnerDrawings = 5000;
        Put(4, Person("Dai", "Evans", 7), drawings);
        drawings.PartnerDrawings = 0.05f;
        Put(5, Person("Eve", "Ford", 7), drawings);
        // Fay has a payslip for month 5 and none for September, so she must neither be transferred
        // nor be reported as lacking an entry.
        auto fay = Person("Fay", "Gray", 1);
        Session.Data.WriteEmployeeRecord(6, fay);
        auto august = Payslip(1, 100, 0, 0, 0);
        Session.Data.WriteMonthlyRecord(6, 5, august);

        LinkCardChoice c;
        c.Ticked = true;
        c.Option = 1; // tax and NIC
        // No subcode is chosen for either PAYE row, and the transferred PAYE records then carry
        // the code itself, 40.
        c.Rows[0] = {40, false, std::nullopt};
        c.Rows[1] = {40, false, std::nullopt};
        c.IdentifierA = IdentifierA;
        c.IdentifierB = IdentifierB;
        EXPECT_TRUE(RunLinkCardOK(Session.Data, Prompter, c, 0).Stored);
        auto link = ReadAccountsLinkFile(Session.Data);
        link.Employee(1) = Entry("Ann Smith (Pay)", 10, 11);
        link.Employee(2) = Entry("Beth Jones (Pay)", 10, 10);
        link.Employee(3) = Entry("Carl Brown (Pay)", 20, 21);
        link.Employee(4) = Entry("Drawings D Evans", 30, 30);
        WriteAccountsLinkFile(Session.Data, link);
        // Forgets what setting up the link prompted, so a test's history holds its own messages
        // alone.
        Prompter.Clear();
    }
    void Put(int e, store::EmployeeRecord r, store::MonthlyRecord m) {
        Session.Data.WriteEmployeeRecord(e, r);
        Session.Data.WriteMonthlyRecord(e, September, m);
    }
    // Gives no cheque numbers and leaves the lodgement choice at its default; tests that need
    // either set it on the copy they get.
    TransferRequest Request() const {
        TransferRequest r;
        r.Month = September;
        r.ExpenditureDate = "30/09/2007";
        r.PayeDate = "19/10/2007";
        return r;
    }
    std::string TransferFile() const { return Folder.Read("AccountsData/Payroll/AC092007.pyw"); }
    // Joins the titles in the order shown, each followed by a semicolon, so one comparison checks
    // both which messages appeared and that no others did.
    std::string Titles() const {
        std::string t;
        for (const auto& m : Prompter.History())
            t += m.Title + ";";
        return t;
    }
};

// Builds one record of 47 bytes: 25 + 10 + 4 + 1 + 1 + 4 + 1 + 1. Tests cut the file at multiples
// of 47, and within a record find the amount at offset 35 and the first flag at 39.
std::string Record(const std::string& text, const std::string& cheque, std::int64_t amount, int f1, int f2,
                   std::int64_t code, int f3, int lodgement) {
    return Text(text, 25) + Text(cheque, 10) + Le32(amount) + Chr(f1) + Chr(f2) + Le32(code) + Chr(f3) +
           Chr(lodgement);
}

} // namespace

// Months 1 to 9 fall in 2007 and 10 to 12 in 2008, so month 10 gives AC012008. The proposed date
// takes only the day from today, cut back to the last day of the payroll month: day 31 gives 30
// April, and 29 February in 2008, a leap year.
TEST(TransferNames, FileNameDateAndListNames) {
    EXPECT_EQ(TransferFileName(1), "AC042007.pyw");
    EXPECT_EQ(TransferFileName(9), "AC122007.pyw");
    EXPECT_EQ(TransferFileName(10), "AC012008.pyw");
    EXPECT_EQ(TransferFileName(12), "AC032008.pyw");
    struct Case {
        int month, today;
        common::Date expected;
    } dates[] = {{1, 31, {30, 4, 2007}},
                 {11, 31, {29, 2, 2008}},
                 {11, 28, {28, 2, 2008}},
                 {9, 31, {31, 12, 2007}},
                 {6, 15, {15, 9, 2007}}};
    for (const auto& c : dates)
        EXPECT_EQ(ProposedTransferDate(c.month, {c.today, 7, 2026}), c.expected) << c.month << " " << c.today;

    EXPECT_EQ(StaffListName(Person("  Ann ", "  Smith", 1)), Text("Ann Smith", 20));
    // The staff list keeps the first 20 characters of a long name, while the transfer list below
    // is right-aligned and keeps the last 20.
    EXPECT_EQ(StaffListName(Person("Bartholomew", "Featherstonehaugh", 1)), "Bartholomew Feathers");
    EXPECT_EQ(TransferListName(Person("Dai", "Evans", 7)), std::string(11, ' ') + "Dai Evans");
    EXPECT_EQ(TransferListName(Person("Bartholomew", "Featherstonehaugh", 7)), "ew Featherstonehaugh");
}

TEST_F(TransferFixture, SeptembersFileByteForByte) {
    auto request = Request();
    // Numbers go by place in the transfer list: four for the employees transferred, then the fifth
    // for PAYE, which both PAYE records share. Carl's is left empty to show that a blank is
    // allowed.
    request.ChequeNumbers = {KeptChequeNumber("231"),
                             KeptChequeNumber("232"),
                             {},
                             KeptChequeNumber("CHQ0099"),
                             KeptChequeNumber("500")};
    const auto result = RunAccountsTransfer(Session, Prompter, request);
    ASSERT_EQ(result.Outcome, TransferOutcome::Written) << Titles();
    EXPECT_EQ(Titles(), "Transfer complete;");

    // Staff: tax 200 + 300.25 + loan 25 = 525.25; NIC 250.75 + 310.40 less 92 % of 400 SMP = 193.15.
    // Registrars: tax 400.00, NIC 420.00. Two PAYE entries: tax together, NIC together.
    const std::string expected = Record("19/10/2007", "30/09/2007", IdentifierB, 4, 2, IdentifierA, 1, 0) +
                                 Record("Payment to PAYE (TAX)", "500", 52525 + 40000, 0, 0, 40, 1, 0) +
                                 Record("Payment to PAYE (NIC)", "500", 19315 + 42000, 0, 0, 40, 1, 0) +
                                 Record("Ann Smith (Pay)", "231", 117950, 1, 0, 11, 0, 0) +
                                 Record("Beth Jones (Pay)", "232", 152475, 1, 0, 10, 0, 0) +
                                 Record("Carl Brown (Pay)", "", 190000, 1, 0, 21, 0, 0) +
                                 Record("Drawings D Evans", "CHQ0099", 500000, 1, 0, 30, 0, 0);
    EXPECT_EQ(TransferFile(), expected);

    // payref.dat: the month's numbers at (month − 1) × 121 + employee, the PAYE number at month × 121.
    const std::string payref = DataFile("Payref.dat");
    // Twelve months of 121 numbers make 1452 records, each eight characters wide.
    ASSERT_EQ(payref.size(), 1452u * 8);
    // Records count from 1, so employee 1 in September is record 606, at byte 605 × 8 = 4840.
    auto record = [&](int n) { return payref.substr(static_cast<std::size_t>((n - 1) * 8), 8); };
    EXPECT_EQ(record(5 * 121 + 1), "     231");
    EXPECT_EQ(record(5 * 121 + 2), "     232");
    EXPECT_EQ(record(5 * 121 + 3), "        ");
    EXPECT_EQ(record(5 * 121 + 4), " CHQ0099");
    EXPECT_EQ(record(6 * 121), "     500");
    EXPECT_EQ(payref.substr(0, 5 * 121 * 8), std::string(5 * 121 * 8, ' ')); // other months untouched
    EXPECT_FALSE(std::filesystem::is_regular_file(Exchange / "AC092007.pyw.tmp"));
}

// Recovered SMP may exceed the NIC due: 561.15 less 920.00 is −358.85, which must go out as a
// negative amount and not be held at zero. Registrars with PAYE entries of their own no longer add
// their tax and NIC to the staff's.
TEST_F(TransferFixture, NegativeGroupAmountAndFourEntries) {
    auto clerk = Session.Data.ReadMonthlyRecord(2, September);
    clerk.SMPPaid = 1000; // 920.00 recovered against 561.15 of staff NIC
    Session.Data.WriteMonthlyRecord(2, September, clerk);
    auto link = ReadAccountsLinkFile(Session.Data);
    // Four PAYE entries fill records 4 to 7 of the link, just before employee 1 at record 8. The
    // card stored the first two, and the registrars' pair goes in 6 and 7.
    link.Headers[2].Value1 = 4;
    link.Record(6) = Entry("Registrar PAYE (TAX)", 20, 21);
    link.Record(7) = Entry("Registrar PAYE (NIC)", 20, 20);
    // Must follow the assignment of record 6, since Entry puts the ordinary mark there.
    link.Record(6).InUse[0] = RegistrarEntryDefined;
    WriteAccountsLinkFile(Session.Data, link);
    auto request = Request();
    request.OneLodgement = true;
    ASSERT_EQ(RunAccountsTransfer(Session, Prompter, request).Outcome, TransferOutcome::Written);
    const std::string file = TransferFile();
    // One header, four PAYE records and four employees.
    ASSERT_EQ(file.size(), 9u * 47);
    EXPECT_EQ(file.substr(0, 47), Record("19/10/2007", "30/09/2007", IdentifierB, 4, 4, IdentifierA, 1, 1));
    EXPECT_EQ(file.substr(47, 47), Record("Payment to PAYE (TAX)", "", 52525, 0, 0, 40, 1, 0));
    EXPECT_EQ(file.substr(2 * 47, 47), Record("Payment to PAYE (NIC)", "", -35885, 0, 0, 40, 1, 0));
    // −35885 is FFFF73D3 in two's complement, stored lowest byte first.
    EXPECT_EQ(file.substr(2 * 47 + 35, 4), std::string("\xd3\x73\xff\xff", 4)); // −35885 as a Long
    EXPECT_EQ(file.substr(3 * 47, 47), Record("Registrar PAYE (TAX)", "", 40000, 0, 0, 21, 1, 0));
    EXPECT_EQ(file.substr(4 * 47, 47), Record("Registrar PAYE (NIC)", "", 42000, 0, 0, 20, 1, 0));
    // One lodgement sets the last byte in the header and in an employee's record, while the PAYE
    // records keep 0.
    EXPECT_EQ(file.substr(5 * 47, 47), Record("Ann Smith (Pay)", "", 117950, 1, 0, 11, 0, 1));
}

TEST_F(TransferFixture, SecondTransferReplacesTheWholeFile) {
    ASSERT_EQ(RunAccountsTransfer(Session, Prompter, Request()).Outcome, TransferOutcome::Written);
    ASSERT_EQ(TransferFile().size(), 7u * 47);
    auto gone = Session.Data.ReadMonthlyRecord(3, September);
    // With his September record out of use, Carl drops out of the transfer although his accounts
    // entry remains.
    store::SetInUse(gone.InUse, false);
    Session.Data.WriteMonthlyRecord(3, September, gone);
    ASSERT_EQ(RunAccountsTransfer(Session, Prompter, Request()).Outcome, TransferOutcome::Written);
    EXPECT_EQ(TransferFile().size(), 6u * 47); // no record of the earlier transfer is left behind
    // Byte 39 is the header's count of employees, which must fall from 4 to 3 along with the
    // records.
    EXPECT_EQ(TransferFile()[39], Chr(3)[0]);
}

// The exchange folder swapped for a link after the transfer opened it (as the cheque numbers are saved):
// the file is written in the folder opened, and nothing where the link leads.
TEST_F(TransferFixture, TheExchangeFolderSwappedForALinkAfterItWasOpenedIsNeverReachedThroughIt) {
    const std::filesystem::path opened = Folder / "AccountsData" / "Payroll.opened";
    const std::filesystem::path elsewhere = Folder / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    for (const bool toData : {true, false}) {
        SCOPED_TRACE(toData ? "linked to the data folder" : "linked elsewhere");
        TransferResult result;
        {
            SwapFolderOnWrite swap("Payref", Exchange, opened, toData ? DataFolder : elsewhere);
            result = RunAccountsTransfer(Session, Prompter, Request());
            // Shows that the swap really happened during the transfer, without which the checks
            // below would prove nothing about the link.
            ASSERT_TRUE(swap.Swapped);
        }
        EXPECT_EQ(result.Outcome, TransferOutcome::Written) << Titles();
        EXPECT_EQ(Folder.Read("AccountsData/Payroll.opened/AC092007.pyw").size(), 7u * 47);
        // symlink_status does not follow links, so even a dangling link left under this name would
        // be noticed.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(DataFolder / "AC092007.pyw")));
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
        // Put back as it was for the next case.
        std::filesystem::remove(Exchange);
        // The link has to be removed first to free the name; remove takes away the link itself and
        // leaves its target alone.
        std::filesystem::rename(opened, Exchange);
        std::filesystem::remove(Exchange / "AC092007.pyw");
    }
}

// Each refusal is tried on the same data, and Payref.dat is compared with its first contents at
// the end, so cheque numbers must not be saved by an attempt that fails.
TEST_F(TransferFixture, RefusalsAndFailuresWriteNothing) {
    const std::string payref = DataFile("Payref.dat");
    auto noMonth = Request();
    noMonth.Month = 0;
    EXPECT_EQ(RunAccountsTransfer(Session, Prompter, noMonth).Outcome, TransferOutcome::Refused);
    auto april = Request();
    april.Month = 1;
    EXPECT_EQ(RunAccountsTransfer(Session, Prompter, april).Outcome, TransferOutcome::Refused);
    EXPECT_EQ(Prompter.History().back().Text, "No employees had payments in April       .");

    // A clerk without an entry: the missing-details list, by name.
    Put(7, Person("Gil", "Hart", 2), Payslip(2, 800, 0, 0, 0));
    const auto missing = RunAccountsTransfer(Session, Prompter, Request());
    EXPECT_EQ(missing.Outcome, TransferOutcome::MissingDetails);
    // Gil alone is named: Eve has no entry either, but her drawings of 0.05 are too small to be
    // transferred.
    EXPECT_EQ(missing.MissingNames, std::vector<std::string>{Text("Gil Hart", 20)});
    auto link = ReadAccountsLinkFile(Session.Data);
    // With his entry in place the missing-details check passes, and the next attempts get as far
    // as the accounts folder.
    link.Employee(7) = Entry("Gil Hart (Pay)", 10, 12);
    WriteAccountsLinkFile(Session.Data, link);

    // The accounts program moved, or its payroll folder is not a folder: nothing is written.
    WriteAccountsProgramFolder(platform::Folder::OpenOwn(DataFolder), (Folder.Path / "moved").string());
    EXPECT_EQ(RunAccountsTransfer(Session, Prompter, Request()).Outcome, TransferOutcome::NotWritten);
    EXPECT_EQ(Prompter.History().back().Title, "ERROR");
    EXPECT_NE(Prompter.History().back().Text.find("unable to find the GP accounts program"),
              std::string::npos);
    // This file lets the folder pass as the accounts program's, so the failure comes from payroll
    // being a file.
    Folder.Write("Other/ZEVOV.INI", "[Paths]\n");
    Folder.Write("Other/Home/payroll", "a file, not a folder");
    WriteAccountsProgramFolder(platform::Folder::OpenOwn(DataFolder), (Folder.Path / "Other").string());
    EXPECT_EQ(RunAccountsTransfer(Session, Prompter, Request()).Outcome, TransferOutcome::NotWritten);
    EXPECT_NE(Prompter.History().back().Text.find("is not a folder"), std::string::npos);
    EXPECT_EQ(DataFile("Payref.dat"), payref);
    EXPECT_FALSE(std::filesystem::is_regular_file(Exchange / "AC092007.pyw"));
}

// The file goes into the accounts program's folder, outside the data folder: its temporary is named in
// the data folder's journal before it is made, so a program stopped part-way leaves it to the next
// start, and struck off once the file stands.
TEST_F(TransferFixture, TheTemporaryInTheAccountsFolderIsNamedBeforeItIsMade) {
    std::string journalAtTheWrite;
    platform::SetWriteHook([&](const std::filesystem::path& p) {
        // Other files are written during a transfer too; the hook is given the final name, not the
        // temporary's.
        if (p.filename() != "AC092007.pyw") return;
        std::ifstream in(DataFolder / "TemporaryFiles.dat");
        journalAtTheWrite.assign(std::istreambuf_iterator<char>(in), {});
    });
    const auto outcome = RunAccountsTransfer(Session, Prompter, Request()).Outcome;
    // Cleared before any assertion can leave the test, because the hook refers to local variables.
    platform::SetWriteHook({});
    ASSERT_EQ(outcome, TransferOutcome::Written);
    // Under a name beside the file with a part no one can foresee: "AC092007.pyw.<16 hex digits>.tmp".
    const auto named = journalAtTheWrite.find("AC092007.pyw.");
    ASSERT_NE(named, std::string::npos) << journalAtTheWrite;
    // Twelve characters of file name, a dot and 16 digits must stand before ".tmp", and the line
    // end shows that the name is whole.
    EXPECT_EQ(journalAtTheWrite.find(".tmp\n", named), named + 12 + 1 + 16) << journalAtTheWrite;
    EXPECT_FALSE(std::filesystem::exists(DataFolder / "TemporaryFiles.dat"));
}

// The first run stores 231 and the later ones bring no numbers, which would blank it. Answering No
// must leave both files as they were; Yes writes the transfer and blanks employee 1's number.
TEST_F(TransferFixture, StoredChequeNumbersOfferedBeforeTheyAreBlanked) {
    auto request = Request();
    request.ChequeNumbers = {KeptChequeNumber("231")};
    ASSERT_EQ(RunAccountsTransfer(Session, Prompter, request).Outcome, TransferOutcome::Written);
    const std::string payref = DataFile("Payref.dat");
    const std::string file = TransferFile();
    Prompter.Clear();
    Prompter.QueueAnswer(Answer::No);
    EXPECT_EQ(RunAccountsTransfer(Session, Prompter, Request()).Outcome, TransferOutcome::Abandoned);
    EXPECT_EQ(Prompter.History().front().Title, "WARNING");
    EXPECT_EQ(DataFile("Payref.dat"), payref);
    EXPECT_EQ(TransferFile(), file);
    Prompter.QueueAnswer(Answer::Yes);
    ASSERT_EQ(RunAccountsTransfer(Session, Prompter, Request()).Outcome, TransferOutcome::Written);
    EXPECT_EQ(DataFile("Payref.dat").substr((5 * 121) * 8, 8), std::string(8, ' '));
}

TEST_F(TransferFixture, ToolWritesWhatTheScreenWrites) {
    auto request = Request();
    // The command is given a single date, so the screen's request must use one date for both to
    // make the files comparable.
    request.PayeDate = request.ExpenditureDate;
    request.ChequeNumbers = {
        KeptChequeNumber("231"), KeptChequeNumber("232"), {}, {}, KeptChequeNumber("500")};
    ASSERT_EQ(RunAccountsTransfer(Session, Prompter, request).Outcome, TransferOutcome::Written);
    const std::string byScreen = TransferFile();
    // Removed so that the file compared afterwards can only be the tool's.
    std::filesystem::remove(Exchange / "AC092007.pyw");
    WriteAccountsProgramFolder(platform::Folder::OpenOwn(DataFolder),
                               ""); // the command names the folder itself

    const std::string tool =
        std::string(PAYROLL_TOOL) + " --data '" + DataFolder.string() + "' accounts-transfer ";
    const auto run = RunIn(Folder.Path, tool + "6 --folder '" + Program.string() + "' --date 30/9/2007");
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_NE(run.Output.find("\"written\": true"), std::string::npos) << run.Output;
    EXPECT_EQ(TransferFile(), byScreen); // the month's stored cheque numbers go in again
    // The folder given on the command line is also stored as the accounts program's folder.
    EXPECT_EQ(ReadAccountsProgramFolder(platform::Folder::OpenOwn(DataFolder)), Program.string());

    const auto april = RunIn(Folder.Path, tool + "1 --folder '" + Program.string() + "'");
    // Having nobody to pay has an exit code of its own, distinct from the 1 that month 13 gives
    // below.
    EXPECT_EQ(april.Exit, 3);
    EXPECT_NE(april.Output.find("No payments to transfer"), std::string::npos) << april.Output;
    EXPECT_EQ(RunIn(Folder.Path, tool + "13 --folder x").Exit, 1);
}

// A partner with an accounts entry is transferred for drawings over 5p (payrun::DrawingsOverFivePence).
TEST_F(TransferFixture, PartnersDrawingsOverFivePenceAreTransferred) {
    // The first amount is the very next float above 0.05f, which still counts as five pence; a
    // plain comparison with 0.05f would list it.
    const struct {
        float Drawings;
        bool Listed;
    } cases[] = {{std::nextafter(0.05f, 1.0f), false}, {0.06f, true}};
    const auto link = ReadAccountsLinkFile(Session.Data);
    for (const auto& c : cases) {
        auto drawings = Payslip(7, 0, 0, 0, 0);
        drawings.PartnerDrawings = c.Drawings;
        // Uses employee 4, who has an accounts entry, so only the amount can decide whether he is
        // listed.
        Put(4, Person("Dai", "Evans", 7), drawings);
        const auto list = BuildTransferList(Session.Data, link, September);
        const bool listed =
            std::any_of(list.begin(), list.end(), [](const TransferListEntry& t) { return t.Employee == 4; });
        EXPECT_EQ(listed, c.Listed) << c.Drawings;
    }
}
