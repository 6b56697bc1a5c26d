/*
 * Runs the bank card from the user's choices to the file on disk, and its printouts to a recorded
 * canvas, judging a run by the messages shown and the files or drawing calls it leaves. A shared
 * setup holds a data set in a temporary folder, a session on it, a prompter with scripted answers
 * and a ready choice; a test alters some of this and then runs the card. Answers must be queued
 * before the run that asks for them. Smaller tests call the helpers for file names, folders,
 * account numbers and sheet limits directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "BankFixture.h"
#include "LockedFolder.h"
#include "OutsideWritesNamedFirst.h"
#include "PrintJobDefaults.h"
#include "SwapFolderOnWrite.h"
#include "platform/RecordingCanvas.h"
#include "store/PracticeSettings.h"
#include "views/BankCard.h"
#include "views/BankFileReader.h"

using banktest::BankFixture;
using platform::Icon;

namespace {

// The base is built before the members, so Folder already exists when Session's initialiser takes
// a path in it. Kept apart from the gtest class so that a table-driven test can make a new one for
// each row.
struct CardSetup : banktest::BankSetup {
    store::Session Session{MakeDataSet(Folder.Path / "data")};
    platform::ScriptedPrompter Prompter;
    views::BankCardClock Clock{{20, 2, 2008}, 14, 30, 5};
    views::BankCardChoice Choice;

    CardSetup() {
        // Session gets a copy of the base's practice settings, so a test that changes them must
        // change Session.Practice to reach the card.
        Session.Practice = Practice;
        // MonthIndex counts from zero while banktest::Month counts from one.
        Choice.MonthIndex = banktest::Month - 1;
        Choice.TransferBox = (Folder.Path / "SalariesFEB").string();
        Choice.PaymentDateBox = "  01/02/2008";
    }
    views::BankCardResult RunCard(int format) {
        // Choice and the session are read at the time of the call, so changes made before it count
        // and the same setup can be run again.
        return views::RunBankCard(Session, format, Choice, Prompter, Clock);
    }
};

struct CardFixture : ::testing::Test, CardSetup {};

// A change to one employee's stored bank details.
template <class Field>
std::function<void(CardSetup&)> BankField(int employee, Field store::EmployeeRecord::*field,
                                          std::string text) {
    // Captures by copy because employee, field and text are parameters of a call that has ended by
    // the time the returned change is run.
    return [=](CardSetup& f) {
        auto r = f.Data.ReadEmployeeRecord(employee);
        (r.*field).Set(text);
        f.Data.WriteEmployeeRecord(employee, r);
    };
}

} // namespace

TEST_F(CardFixture, EveryRefusalWithItsMessage) {
    struct Case {
        const char* Name;
        std::function<void(CardSetup&)> Change;
        int Format;
        std::string Title;
        // Left empty where the text holds a temporary path unknown when the table is built; the
        // text is then not compared.
        std::string Text;
        Icon IconShown;
    };
    const std::string para = "\n\n";
    // Two rows put something at the target name itself, a folder and a link, and 'Employee.p07'
    // has no folder part yet is refused as lying in the data folder. The zero-pay row shows that
    // account numbers are checked even for an employee who gets no payment this month.
    const std::vector<Case> cases = {
        {"no month", [](CardSetup& f) { f.Choice.MonthIndex = -1; }, 10, "Error",
         "You have failed to select a tax period", Icon::Warning},
        {"no single employee", [](CardSetup& f) { f.Choice.SingleEmployee = true; }, 10, "Error",
         "You have failed to choose a single employee.", Icon::Warning},
        {"single without payslip",
         [](CardSetup& f) {
             f.Choice.SingleEmployee = true;
             f.Choice.SingleEmployeeNumber = 9;
         },
         10, "Error", "This single employee did not have a payment in the chosen tax period.", Icon::Warning},
        {"single without bank details",
         [](CardSetup& f) {
             f.Choice.SingleEmployee = true;
             // Employee 5 has a payslip but no bank details in the fixture, which sets this
             // refusal apart from the one above.
             f.Choice.SingleEmployeeNumber = 5;
         },
         10, "Error", "The single employee chosen is not paid by direct bank transfer", Icon::Warning},
        {"empty path", [](CardSetup& f) { f.Choice.TransferBox = "   "; }, 10, "Error",
         "You have failed to enter a proper file and path.", Icon::Error},
        {"missing folder",
         [](CardSetup& f) { f.Choice.TransferBox = (f.Folder.Path / "gone" / "x").string(); }, 10,
         "Directory does not exist.", "", Icon::Warning},
        {"inside the data folder", [](CardSetup& f) { f.Choice.TransferBox = "Employee.p07"; }, 10, "Error",
         "The bank file cannot be written into the payroll data folder." + para +
             "Return and select a file in another folder",
         Icon::Error},
        {"a folder for a name", [](CardSetup& f) { f.Choice.TransferBox = f.Folder.Path.string() + "/"; }, 10,
         "Error", "You have not entered a proper file name." + para + "Return and select another file name",
         Icon::Error},
        {"a folder under the name",
         [](CardSetup& f) { std::filesystem::create_directory(f.Folder / "SalariesFEB"); }, 10, "Error",
         "You have not entered a proper file name." + para + "Return and select another file name",
         Icon::Error},
        {"a link at the name into the data folder",
         [](CardSetup& f) { std::filesystem::create_symlink("data/Employee.p07", f.Folder / "SalariesFEB"); },
         10, "Error",
         "The bank file cannot be written into the payroll data folder." + para +
             "Return and select a file in another folder",
         Icon::Error},
        {"bad payment date", [](CardSetup& f) { f.Choice.PaymentDateBox = "31/02/2008"; }, 5, "Error",
         "There is not a valid date in the payment date box.", Icon::Error},
        {"empty payment date", [](CardSetup& f) { f.Choice.PaymentDateBox = ""; }, 11, "Error",
         "There is not a valid date in the payment date box.", Icon::Error},
        {"seven-digit account", BankField(2, &store::EmployeeRecord::AccountNumber, "1234567"), 10,
         "Error in bank account number",
         "The bank account number for Pat Bartholome is incorrect." + para +
             "Account names should have 8 numbers.  Electronic transfer requires a correct account number.  "
             "When "
             "paying an employee salary to a building society the building society account number should be "
             "used, "
             "not the roll number (which can be a collection of numbers and characters)." +
             para +
             "You must return to the employee's main file and correct the account number before electronic "
             "payment is possible.",
         Icon::Error},
        {"account with a blank inside", BankField(1, &store::EmployeeRecord::AccountNumber, "1234 678"), 10,
         "Error in bank account number", views::AccountNumberMessage("Pat Mrs Ann Sm").Text, Icon::Error},
        {"zero-pay employee still checked", BankField(4, &store::EmployeeRecord::AccountNumber, "1234567X"),
         10, "Error in bank account number", views::AccountNumberMessage("Pat Zero Pay").Text, Icon::Error},
        {"short sort code", BankField(6, &store::EmployeeRecord::SortCode, "09012"), 10,
         "Error in bank sort code", views::SortCodeMessage("Pat O\"Neil, D").Text, Icon::Error},
        {"practice sort code", [](CardSetup& f) { f.Session.Practice.BankSortCode = "30-96-34"; }, 1,
         "Error in bank sort code", views::PracticeSortCodeMessage().Text, Icon::Error},
        {"partners only with none paid",
         [](CardSetup& f) {
             // Option 2 leaves employee 3 as the only one who could be paid; overwriting that
             // month with a zero payslip leaves nobody, though the other employees still have
             // their pay.
             f.Choice.GroupOption = 2;
             auto m = banktest::Payslip(7, 0, 0);
             f.Data.WriteMonthlyRecord(3, banktest::Month, m);
         },
         10, "No employees",
         "There are no employee payments to be paid to the bank this month." + para +
             "Have you carried out the payroll calculations for this month?",
         Icon::Error},
    };
    for (const auto& c : cases) {
        CardSetup f;
        c.Change(f);
        const auto r = f.RunCard(c.Format);
        EXPECT_FALSE(r.Written) << c.Name;
        // Exactly one message, as the card stops at its first refusal. ASSERT is used because the
        // next line indexes the history.
        ASSERT_EQ(f.Prompter.History().size(), 1u) << c.Name;
        const auto& shown = f.Prompter.History()[0];
        EXPECT_EQ(shown.Title, c.Title) << c.Name;
        if (!c.Text.empty()) {
            EXPECT_EQ(shown.Text, c.Text) << c.Name;
        }
        EXPECT_EQ(shown.IconShown, c.IconShown) << c.Name;
        // symlink_status does not follow links, so the rows that put a folder or a link at this
        // name pass only if it has not become a plain file, and the others only if no file was
        // written.
        EXPECT_FALSE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(f.Folder / "SalariesFEB")))
            << c.Name;
    }
}

TEST_F(CardFixture, MissingFolderNamesIt) {
    Choice.TransferBox = (Folder.Path / "gone" / "x").string();
    RunCard(10);
    EXPECT_EQ(Prompter.History()[0].Text,
              "The directory " + (Folder.Path / "gone").string() +
                  " does not exist.  You must dump the file to an existing directory.");
}

TEST_F(CardFixture, WritesTheFileSavesTheFolderAndSaysWhere) {
    const auto r = RunCard(10);
    ASSERT_TRUE(r.Written);
    EXPECT_EQ(r.Payments, 4);
    // The four payments are 1179.50, 1699.75, 5000.00 and 850.01, which add up to 8729.26.
    EXPECT_DOUBLE_EQ(r.Total, 8729.26);
    ASSERT_EQ(Prompter.History().size(), 1u);
    const auto& shown = Prompter.History()[0];
    EXPECT_EQ(shown.Title, "Successful file creation");
    EXPECT_EQ(shown.IconShown, Icon::Information);
    EXPECT_EQ(shown.Text,
              "A file containing employee details has been created.\n\nIt is formatted for BACS standard "
              "file\n\nThe file name and position is:-\n\n" +
                  (Folder.Path / "SalariesFEB").string() +
                  "\n\nYour banking program can read this file to complete the transfer of salaries to "
                  "your staff.\n\nYou should now print a summary of the information in the file by "
                  "clicking on 'Print a summary .. ' button.");
    EXPECT_EQ(views::ReadBankFile(Folder / "SalariesFEB", 10).Entries.size(), 4u);
    // Opens the data set again from disk, so the check sees what was saved and not the session's
    // copy in memory.
    const auto saved = store::ReadPracticeSettings(OpenDataSet(Folder.Path / "data")).Settings;
    EXPECT_EQ(saved.BankExportFolder, Folder.Path.string());
}

// The probe of the chosen folder and the file's own temporary are both named in the data folder's
// journal before they are made; files of the user's beside it are never taken or in the way.
TEST_F(CardFixture, TemporariesBesideTheFileAreNamedFirstAndTheUsersFilesBesideItAreKept) {
    // These are names a temporary for this file might well take, so a writer that reused or
    // removed one would lose the user's text.
    Folder.Write("SalariesFEB.writing", "mine");
    Folder.Write("SalariesFEB.tmp", "mine too");
    auto names = NamesIn(Folder.Path);
    {
        OutsideWritesNamedFirst watch(Session.Data.Path());
        ASSERT_TRUE(RunCard(10).Written);
        // Without a count above zero the next check would pass even if the watcher had noticed no
        // write at all.
        EXPECT_GT(watch.Seen, 0);
        // front() is not called on an empty list: gtest evaluates the streamed text only when the
        // check fails, and then the list has an entry.
        EXPECT_TRUE(watch.Unnamed.empty()) << watch.Unnamed.front();
        EXPECT_TRUE(watch.JournalClear());
    }
    // The bank file is the one name added: neither the probe nor the temporary is left.
    names.insert("SalariesFEB");
    EXPECT_EQ(NamesIn(Folder.Path), names);
    EXPECT_EQ(views::ReadBankFile(Folder / "SalariesFEB", 10).Entries.size(), 4u);
    store::RemoveJournalledTemporaries(Session.Data.Handle()); // the next start
    EXPECT_EQ(Folder.Read("SalariesFEB.writing"), "mine");
    EXPECT_EQ(Folder.Read("SalariesFEB.tmp"), "mine too");
}

// The bank file's folder swapped for a link after the card judged it (as the card saves the folder in the
// practice settings): the file is written in the folder judged, and nothing where the link leads.
TEST(BankCardFolder, SwappedForALinkAfterTheCardJudgedItIsNeverReachedThroughIt) {
    // Both targets matter: a link into the data folder could put the file among the payroll
    // records, and a link elsewhere shows that the result does not rest on the data folder being
    // refused.
    for (const bool toData : {true, false}) {
        SCOPED_TRACE(toData ? "linked to the data folder" : "linked elsewhere");
        CardSetup f;
        const std::filesystem::path bank = f.Folder / "bank";
        const std::filesystem::path elsewhere = f.Folder / "elsewhere";
        std::filesystem::create_directory(bank);
        std::filesystem::create_directory(elsewhere);
        f.Choice.TransferBox = (bank / "SalariesFEB").string();
        // The data folder's names before the run. The later comparison allows for just the
        // settings file, and so shows up a stray bank file or temporary.
        auto dataNames = NamesIn(f.Folder / "data");
        dataNames.insert("Pract07.dat"); // the folder kept in the practice settings
        views::BankCardResult r;
        {
            SwapFolderOnWrite swap("Pract07", bank, f.Folder / "bank.judged",
                                   toData ? f.Folder / "data" : elsewhere);
            r = f.RunCard(10);
            // If the swap never took place, the run would be an ordinary one and the checks below
            // would prove nothing.
            ASSERT_TRUE(swap.Swapped);
        }
        EXPECT_TRUE(r.Written) << f.Prompter.History().back().Text;
        // The file turns up in the folder under its new name, so it was written through the folder
        // as opened earlier and not by looking up the path again.
        EXPECT_EQ(views::ReadBankFile(f.Folder / "bank.judged" / "SalariesFEB", 10).Entries.size(), 4u);
        EXPECT_EQ(NamesIn(f.Folder / "bank.judged"), std::set<std::string>{"SalariesFEB"});
        EXPECT_EQ(NamesIn(f.Folder / "data"), dataNames);
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    }
}

TEST_F(CardFixture, ReplacesAnExistingFileOnlyWhenTheUserSaysYes) {
    Folder.Write("SalariesFEB", "last month\r\n");
    // In the first run the answer No must leave the old file as it was, and the prompt must offer
    // No as its default.
    Prompter.QueueAnswer(platform::Answer::No);
    EXPECT_FALSE(RunCard(6).Written);
    EXPECT_EQ(Prompter.History()[0].Title, "File exists");
    EXPECT_EQ(Prompter.History()[0].DefaultButton, platform::Answer::No);
    EXPECT_EQ(Folder.Read("SalariesFEB"), "last month\r\n");
    Prompter.Clear();
    Prompter.QueueAnswer(platform::Answer::Yes);
    EXPECT_TRUE(RunCard(6).Written);
    EXPECT_EQ(views::ReadBankFile(Folder / "SalariesFEB", 6).Entries.size(), 4u);
}

TEST_F(CardFixture, FailedChecksLeaveLastMonthsFile) {
    Folder.Write("SalariesFEB", "last month\r\n");
    auto r = Data.ReadEmployeeRecord(1);
    r.AccountNumber.Set("1234567");
    Data.WriteEmployeeRecord(1, r);
    // Yes is queued so that a question about replacing the file, if asked, could not be what stops
    // the write; only the bad account number can.
    Prompter.QueueAnswer(platform::Answer::Yes);
    EXPECT_FALSE(RunCard(10).Written);
    EXPECT_EQ(Folder.Read("SalariesFEB"), "last month\r\n");
}

TEST_F(CardFixture, SingleEmployeeFileHoldsOnlyThatPayment) {
    Choice.SingleEmployee = true;
    // Employee 3 is the one that option 1 would drop in a run for everybody, so finding the
    // payment shows that the single choice wins over the group.
    Choice.SingleEmployeeNumber = 3;
    Choice.GroupOption = 1; // excluding partners: ignored for one employee
    ASSERT_TRUE(RunCard(1).Written);
    const auto back = views::ReadBankFile(Folder / "SalariesFEB", 1);
    ASSERT_EQ(back.Entries.size(), 1u);
    EXPECT_EQ(back.Entries[0].AccountName, "DR C JONES");
}

// The name depends on the format and the month, counted from April as 1, so 11 gives FEB and 12
// gives MAR. Format 13 uses a fixed Salaries.txt unless the last argument is true, when it takes
// the month and .TXT like format 6. Format 11 has the fixed name too.
TEST(BankCardNames, DefaultFileNamesAndFolder) {
    store::PracticeSettings p;
    p.BankExportFolder = "/home/pm/bank";
    EXPECT_EQ(views::DefaultBankFilePath(p, 6, 1, false), "/home/pm/bank/SalariesAPR.TXT");
    EXPECT_EQ(views::DefaultBankFilePath(p, 10, 11, false), "/home/pm/bank/SalariesFEB");
    EXPECT_EQ(views::DefaultBankFilePath(p, 12, 12, false), "/home/pm/bank/SalariesMAR.CSV");
    EXPECT_EQ(views::DefaultBankFilePath(p, 13, 1, false), "/home/pm/bank/Salaries.txt");
    EXPECT_EQ(views::DefaultBankFilePath(p, 13, 1, true), "/home/pm/bank/SalariesAPR.TXT");
    EXPECT_EQ(views::DefaultBankFilePath(p, 2, 2, true), "/home/pm/bank/SalariesMAY");
    // A folder that already ends in a slash must not get a second one.
    p.BankExportFolder = "/";
    EXPECT_EQ(views::DefaultBankFilePath(p, 11, 2, false), "/Salaries.txt");
}

// The return value tells whether the folder had to be changed: false keeps it, true means it was
// replaced, by the data folder's parent.
TEST(BankCardNames, FolderThatIsNotADirectoryFallsBackBesideTheData) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "2007payroll");
    const auto data = platform::Folder::OpenOwn(folder / "2007payroll");
    store::PracticeSettings p;
    // An empty folder exists.
    p.BankExportFolder = folder.Path.string();
    EXPECT_FALSE(views::EnsureBankExportFolder(p, data));
    // A folder that does not exist, the data folder itself and an empty name are all replaced.
    for (const std::string& bad :
         {std::string("/no/such/folder"), (folder / "2007payroll").string(), std::string()}) {
        p.BankExportDrive.clear();
        p.BankExportFolder = bad;
        EXPECT_TRUE(views::EnsureBankExportFolder(p, data)) << bad;
        EXPECT_EQ(p.BankExportFolder, folder.Path.string()) << bad;
    }
    folder.Write("file", "x");
    p.BankExportFolder = (folder / "file").string();
    EXPECT_TRUE(views::EnsureBankExportFolder(p, data));
}

// The file option is dimmed when the settings could not be read: the card says why, naming the file.
TEST(BankCardChecks, UnreadSettingsSayWhyNoBankFileCanBeWritten) {
    store::PracticeSettings practice;
    EXPECT_FALSE(views::UnreadBankFormatMessage(practice));
    // UnreadFile holds the reason for the failure, which the message puts in brackets after the
    // name Pract07.dat.
    practice.UnreadFile = "Input/output error";
    const auto m = views::UnreadBankFormatMessage(practice);
    ASSERT_TRUE(m);
    EXPECT_NE(m->Text.find("Pract07.dat could not be read (Input/output error)"), std::string::npos) << m->Text;
    EXPECT_NE(m->Text.find("no bank file can be written"), std::string::npos) << m->Text;
}

TEST(BankCardChecks, AccountAndSortCodeRules) {
    // Blanks around an account number are ignored but a blank inside it is not, and eight digits
    // are needed: '1234 678' has eight characters and still fails. Eight zeros pass, as only the
    // form is judged.
    for (const char* good : {"12345678", " 00000000 "})
        EXPECT_TRUE(views::ValidAccountNumber(good)) << good;
    for (const char* bad : {"1234567", "12345678X", "1234 678", "", "123456789"})
        EXPECT_FALSE(views::ValidAccountNumber(bad)) << bad;
    EXPECT_TRUE(views::ValidSortCode("090128"));
    for (const char* bad : {"09-01-28", "09012", "0901281", "ab0128"})
        EXPECT_FALSE(views::ValidSortCode(bad)) << bad;
}

TEST_F(CardFixture, PrintoutChecksAndMessages) {
    using views::BankCardPrintout;
    struct Case {
        const char* Name;
        BankCardPrintout Kind;
        std::function<void(views::BankCardPrintChoice&)> Change;
        std::string Title;
        std::string Text;
    };
    const std::string noMax =
        "You have opted to set a maximum number of employees per bank sheet but you have not "
        "set the maximum number.\n\nReturn and set a maximum number.";
    // Builds the change for a row from the text typed in the box. The inner lambda copies only the
    // pointer, which stays good because the rows pass string literals.
    auto maximum = [](const char* text) {
        return [=](views::BankCardPrintChoice& c) {
            c.SetMaximum = true;
            c.Maxbox = text;
        };
    };
    const std::vector<Case> cases = {
        {"no month", BankCardPrintout::GiroSlips, [](auto& c) { c.MonthIndex = -1; }, "Error",
         "You have failed to select a tax period"},
        {"no giro employee", BankCardPrintout::GiroSlips, [](auto& c) { c.SingleGiroSlip = true; }, "Error",
         "You have failed to choose an employee for a single giro slip"},
        {"giro employee paid by cheque", BankCardPrintout::GiroSlips,
         [](auto& c) {
             c.SingleGiroSlip = true;
             c.GiroEmployeeNumber = 5;
         },
         "Error", "The single employee chosen is not paid by direct bank transfer"},
        {"empty maximum", BankCardPrintout::SummarySheet, maximum(" "), "Error", noMax},
        {"zero maximum", BankCardPrintout::SummarySheet, maximum("0"), "Error", noMax},
        {"negative maximum", BankCardPrintout::SummarySheet, maximum("-3"), "Error", noMax},
        {"too many, cancelled", BankCardPrintout::SummarySheet, maximum("41"), "Too many.",
         "The maximum number of entries on one sheet is 40."},
    };
    for (const auto& c : cases) {
        CardSetup f;
        platform::RecordingCanvas canvas;
        common::PrintJob job(canvas, f.Prompter, NewPracticePrint, Unwatched());
        views::BankCardPrintChoice choice;
        choice.MonthIndex = banktest::Month - 1;
        c.Change(choice);
        // Only the row with 41 needs this answer: cancelling there must end the print, whereas
        // accepting would go on with 40.
        f.Prompter.QueueAnswer(platform::Answer::Cancel);
        EXPECT_FALSE(
            views::RunBankCardPrint(f.Session, c.Kind, choice, job, f.Prompter, {"20/02/2008", "2:30 PM"}))
            << c.Name;
        ASSERT_EQ(f.Prompter.History().size(), 1u) << c.Name;
        EXPECT_EQ(f.Prompter.History()[0].Title, c.Title) << c.Name;
        EXPECT_EQ(f.Prompter.History()[0].Text, c.Text) << c.Name;
        // No drawing calls at all means the choice is checked before a document is begun.
        EXPECT_TRUE(canvas.Calls().empty()) << c.Name;
    }
}

TEST_F(CardFixture, PrintoutsAsOneDocument) {
    // Employees 7 to 48 add 42 payments to those of the fixture, more than one sheet of 40 can
    // hold.
    for (int e = 7; e <= 48; ++e)
        Put(e, banktest::Payee("Staff", "112233", "10000000"), banktest::Payslip(1, 100, 0));
    platform::RecordingCanvas canvas;
    common::PrintJob job(canvas, Prompter, NewPracticePrint, Unwatched());
    views::BankCardPrintChoice choice;
    choice.MonthIndex = banktest::Month - 1;
    choice.SetMaximum = true;
    choice.Maxbox = "   45";
    Prompter.QueueAnswer(platform::Answer::Ok); // "Too many.": 40 a sheet
    ASSERT_TRUE(views::RunBankCardPrint(Session, views::BankCardPrintout::SummarySheet, choice, job, Prompter,
                                        {"20/02/2008", "2:30 PM"}));
    EXPECT_EQ(canvas.CallsOf(platform::PrintCall::Kind::NewPage).size(), 1u); // 47 rows: 40 and 7
    EXPECT_EQ(canvas.Calls().back().What, platform::PrintCall::Kind::EndDocument);

    // Drops the summary's calls so that the counts below cover the slip alone; the choice keeps
    // its earlier settings.
    canvas.ClearCalls();
    choice.SingleGiroSlip = true;
    choice.GiroEmployeeNumber = 2;
    ASSERT_TRUE(views::RunBankCardPrint(Session, views::BankCardPrintout::GiroSlips, choice, job, Prompter,
                                        {"20/02/2008", "2:30 PM"}));
    EXPECT_EQ(canvas.CallsOf(platform::PrintCall::Kind::NewPage).size(), 0u);
    EXPECT_EQ(canvas.ColourMode(), 1); // slips always in black and white
}

// The limit of 40 is compared with the number as typed, before rounding: 40.01 is already too many
// although it would round to 40. Lower down, 0.5 rounds to 1 and is taken, while 0.4 rounds to 0
// and counts as not set. Text after a leading number is ignored, so 12x gives 12, and abc gives
// nothing.
TEST(BankSheetMaximum, OverFortyAsTypedIsTooManyAndTheRestIsRoundedToAWholeNumber) {
    using views::SheetMaximumVerdict;
    struct Case {
        const char* Box;
        SheetMaximumVerdict Verdict;
        int Entries;
    };
    const Case cases[] = {
        {"", SheetMaximumVerdict::NotSet, 0},        {"0", SheetMaximumVerdict::NotSet, 0},
        {"-5", SheetMaximumVerdict::NotSet, 0},      {"0.4", SheetMaximumVerdict::NotSet, 0},
        {"abc", SheetMaximumVerdict::NotSet, 0},     {"0.5", SheetMaximumVerdict::Taken, 1},
        {"1", SheetMaximumVerdict::Taken, 1},        {" 12 ", SheetMaximumVerdict::Taken, 12},
        {"12x", SheetMaximumVerdict::Taken, 12},     {"40", SheetMaximumVerdict::Taken, 40},
        {"40.4", SheetMaximumVerdict::OverMost, 40}, {"40.01", SheetMaximumVerdict::OverMost, 40},
        {"41", SheetMaximumVerdict::OverMost, 40},   {"999", SheetMaximumVerdict::OverMost, 40},
    };
    for (const Case& c : cases) {
        const views::SheetMaximum read = views::ReadSheetMaximum(c.Box);
        EXPECT_EQ(read.Verdict, c.Verdict) << '"' << c.Box << '"';
        EXPECT_EQ(read.Entries, c.Entries) << '"' << c.Box << '"';
    }
}

TEST(BankSheetMaximum, AnAgreedMaximumOverFortyStandsAsForty) {
    views::BankCardPrintChoice choice;
    choice.SetMaximum = true;
    choice.Maxbox = "55";
    // Changes Maxbox in place: 55 becomes 40, while 25 further down is below the limit and is left
    // as it was.
    views::KeepAgreedMaximum(choice);
    EXPECT_EQ(choice.Maxbox, "40");
    EXPECT_FALSE(views::MaximumMissing(choice));
    choice.Maxbox = "25";
    views::KeepAgreedMaximum(choice);
    EXPECT_EQ(choice.Maxbox, "25");
    choice.Maxbox = "0";
    EXPECT_TRUE(views::MaximumMissing(choice));
    // Without the maximum option the box is not read at all.
    choice.SetMaximum = false;
    choice.Maxbox = "55";
    views::KeepAgreedMaximum(choice);
    EXPECT_EQ(choice.Maxbox, "55");
    EXPECT_FALSE(views::MaximumMissing(choice));
}
