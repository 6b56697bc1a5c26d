#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "TempFolder.h"

namespace {

TEST(CommandLine, AnOptionIsNeverTakenForADataFolder) {
    struct Case {
        const char* Program;
        const char* Arguments;
        int Exit;
        const char* Usage;
    };
    const Case cases[] = {
        {PAYROLL_INSTALL, "--help", 0, "usage: payroll-install DATA_FOLDER"},
        {PAYROLL_INSTALL, "-h", 0, "usage: payroll-install DATA_FOLDER"},
        {PAYROLL_INSTALL, "-x", 2, "usage: payroll-install DATA_FOLDER"},
        {PAYROLL_INSTALL, "--data", 2, "usage: payroll-install DATA_FOLDER"},
        {PAYROLL_INSTALL, "", 2, "usage: payroll-install DATA_FOLDER"},
        {PAYROLL_INSTALL, "one two", 2, "usage: payroll-install DATA_FOLDER"},
        {PAYROLL_TOOL, "--help", 0, "usage: payroll-tool [--data DIR] COMMAND"},
        {PAYROLL_TOOL, "--data somewhere -h", 0, "usage: payroll-tool [--data DIR] COMMAND"},
        {PAYROLL_TOOL, "", 2, "usage: payroll-tool [--data DIR] COMMAND"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const CommandRun run = RunIn(dir.Path, std::string("'") + c.Program + "' " + c.Arguments);
        EXPECT_EQ(run.Exit, c.Exit) << c.Program << " " << c.Arguments << "\n" << run.Output;
        EXPECT_NE(run.Output.find(c.Usage), std::string::npos) << c.Arguments << "\n" << run.Output;
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path)) << c.Arguments << ": something was created";
    }
}

// The help lists what this build can run: the printouts only where the tool is built with them.
TEST(CommandLine, HelpListsThePrintoutsOnlyWhereTheToolHasThem) {
#ifdef PAYROLL_TOOL_PRINTS
    const bool printouts = true;
#else
    const bool printouts = false;
#endif
    TempFolder dir;
    const CommandRun run = RunIn(dir.Path, std::string("'") + PAYROLL_TOOL + "' --help");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const struct {
        const char* Text;
        bool Listed;
    } cases[] = {
        {"payrun M", true},
        {"bankfile M", true},
        {"  print payslips", printouts},
        {"print p60 --pdf FILE", printouts},
        {"  print staff-list", printouts},
        {"\nprint ", printouts}, // one a printout file registers
    };
    for (const auto& c : cases)
        EXPECT_EQ(run.Output.find(c.Text) != std::string::npos, c.Listed) << c.Text << "\n" << run.Output;
}

TEST(CommandLine, AFolderNamedWithADashIsSetUpWhenGivenAsAPath) {
    TempFolder dir;
    const CommandRun run = RunIn(dir.Path, std::string("'") + PAYROLL_INSTALL + "' ./-practice");
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_TRUE(std::filesystem::exists(dir / "-practice" / "Tax.p07"));
}

} // namespace

namespace {

// The backup commands go through the backup screens' steps: a backup to a site, then a restore that
// needs the practice manager's password.
TEST(CommandLine, BackupAndRestoreThroughTheTool) {
    TempFolder dir;
    ASSERT_EQ(RunIn(dir.Path, std::string("'") + PAYROLL_INSTALL + "' data").Exit, 0);
    std::filesystem::create_directories(dir / "usb");
    const std::string tool = std::string("'") + PAYROLL_TOOL + "' --data data ";
    const std::string site = (dir / "usb").string();
    const std::string original = dir.Read("data/Employee.p07");

    CommandRun run = RunIn(dir.Path, tool + "backup site '" + site + "'");
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_NE(run.Output.find("\"Backup is complete\""), std::string::npos) << run.Output;
    EXPECT_TRUE(std::filesystem::exists(dir / "usb/PayrollBackup/Payroll.zip"));

    dir.Write("data/Employee.p07", "changed");
    // The password comes on standard input, never on the command line where others could read it.
    run = RunIn(dir.Path, "echo moke | " + tool + "restore site '" + site + "' --password moke");
    EXPECT_EQ(run.Exit, 2) << run.Output;
    EXPECT_EQ(dir.Read("data/Employee.p07"), "changed");

    run = RunIn(dir.Path, "echo wrong | " + tool + "restore site '" + site + "'");
    EXPECT_EQ(run.Exit, 3) << run.Output;
    EXPECT_NE(run.Output.find("\"cancelled\""), std::string::npos) << run.Output;
    EXPECT_EQ(dir.Read("data/Employee.p07"), "changed");

    run = RunIn(dir.Path, "echo moke | " + tool + "restore site '" + site + "'");
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_NE(run.Output.find("\"Restoring of disc is complete\""), std::string::npos) << run.Output;
    EXPECT_EQ(dir.Read("data/Employee.p07"), original);

    EXPECT_EQ(RunIn(dir.Path, tool + "restore somewhere").Exit, 2);
}

} // namespace

namespace {

// A tool command run in a freshly installed data folder "data", "TOOL " in it standing for the tool and the
// words that follow it: how it exits and a text its output holds.
struct ToolCase {
    const char* Command;
    int Exit;
    const char* Says;
};

void ExpectToolRuns(const std::string& toolWords, const std::vector<ToolCase>& cases) {
    TempFolder dir;
    ASSERT_EQ(RunIn(dir.Path, std::string("'") + PAYROLL_INSTALL + "' data").Exit, 0);
    const std::string tool = std::string("'") + PAYROLL_TOOL + "' --data data " + toolWords + " ";
    for (const ToolCase& c : cases) {
        std::string command = c.Command;
        command.replace(command.find("TOOL "), 5, tool);
        const CommandRun run = RunIn(dir.Path, command);
        EXPECT_EQ(run.Exit, c.Exit) << c.Command << "\n" << run.Output;
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.Command << "\n" << run.Output;
    }
}

} // namespace

// A date as a date box takes it: typed, a year before 1920 is read a century on; picked on the calendar,
// it is a real day the calendar offers, which shows none before 1920.
TEST(CommandLine, ADateTypedOrPickedAsTheBoxTakesIt) {
    ExpectToolRuns("date", {
                               {"TOOL 1/2/08", 0, "\"shown\": \"01/02/2008\""},
                               {"TOOL 15/06/1908", 0, "\"shown\": \"15/06/2008\""},
                               {"TOOL 31/02/2008", 0, "\"verdict\": \"not a date\""},
                               {"TOOL 15/06/1920 --picked", 0, "\"shown\": \"15/06/1920\""},
                               {"TOOL 31/12/1919 --picked", 1, "from 1920 on"},
                               {"TOOL 15/06/1908 --picked", 1, "from 1920 on"},
                               {"TOOL 31/02/2008 --picked", 1, "a picked day is a real day"},
                           });
}

TEST(CommandLine, RemovalsNeedAPasswordOnStandardInput) {
    ExpectToolRuns(
        "correct",
        {
            {"echo wrong | TOOL payrun 1", 3, "The password is not the payroll or the practice manager's."},
            {"TOOL payrun 1 < /dev/null", 3, "The password is not the payroll or the practice manager's."},
            {"echo moke | TOOL payrun 1", 0, "You have successfully deleted the full payrun for April."},
            {"TOOL nic 1 1", 3, "The last payroll was calculated in  March"},
            {"TOOL budget 1 1 1 0 100 100 100", 3, "did not have a payroll calculation carried out in April"},
            {"echo moke | TOOL payslip 13 1", 1, "the tax month must be 1..12"},
        });
}

namespace {

// A printout with nothing to print writes no PDF and leaves a file already under the name as it was.
TEST(CommandLine, APrintoutWithNothingToPrintLeavesTheFileUnderItsName) {
    TempFolder dir;
    ASSERT_EQ(RunIn(dir.Path, std::string("'") + PAYROLL_INSTALL + "' data").Exit, 0);
    const std::string tool = std::string("'") + PAYROLL_TOOL + "' --data data ";
    for (const char* printout : {"print alerts practice --all", "print alerts employee --all", "print p60"}) {
        dir.Write("mine.pdf", "the practice's own notes");
        const CommandRun run = RunIn(dir.Path, tool + printout + " --pdf mine.pdf");
        EXPECT_NE(run.Exit, 0) << printout << "\n" << run.Output;
        EXPECT_EQ(dir.Read("mine.pdf"), "the practice's own notes") << printout;
    }
}

} // namespace
