#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CommandRun.h"
#include "TempFolder.h"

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

TEST(CommandLine, AFolderNamedWithADashIsSetUpWhenGivenAsAPath) {
    TempFolder dir;
    const CommandRun run = RunIn(dir.Path, std::string("'") + PAYROLL_INSTALL + "' ./-practice");
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_TRUE(std::filesystem::exists(dir / "-practice" / "Tax.p07"));
}
