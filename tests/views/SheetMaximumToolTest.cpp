// The bank summary sheet's maximum box read through payroll-tool, as the card reads it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "ShippedCopy.h"
#include "TempFolder.h"

namespace {

// Works on a temporary copy of the shipped data set, made before the test body runs the command.
struct SheetMaximumTool : ::testing::Test {
    TempFolder Folder;
    void SetUp() override { CopyShippedDataSet(Folder.Path, "test"); }
    // The arguments reach the shell as they stand, so each case does its own quoting: '' passes
    // one empty text, while an empty string passes no argument. The paths are quoted here so that
    // spaces in them hold.
    CommandRun BankMaximum(const std::string& arguments) const {
        return RunIn(Folder.Path, std::string("'") + PAYROLL_TOOL + "' --data '" + Folder.Path.string() +
                                      "' bank-maximum " + arguments);
    }
};

TEST_F(SheetMaximumTool, NotSetTakenOrOverTheMost) {
    // Empty, zero and negative text counts as not set. 12.6 is rounded to 13, and anything above
    // 40 is reported and held at 40.
    const struct {
        const char* Box; // as the shell passes it
        const char* Verdict;
        int Entries;
    } cases[] = {
        {"''", "not set", 0},  {"0", "not set", 0}, {"-3", "not set", 0},        {"'  12 '", "taken", 12},
        {"12.6", "taken", 13}, {"40", "taken", 40}, {"41", "over the most", 40}, {"500", "over the most", 40},
    };
    for (const auto& c : cases) {
        const CommandRun run = BankMaximum(c.Box);
        ASSERT_EQ(run.Exit, 0) << c.Box << "\n" << run.Output;
        const auto out = nlohmann::json::parse(run.Output, nullptr, false);
        EXPECT_EQ(out["verdict"], c.Verdict) << c.Box << "\n" << run.Output;
        EXPECT_EQ(out["entries"], c.Entries) << c.Box << "\n" << run.Output;
    }
    // No argument and two arguments are both usage errors, unlike the quoted empty text above,
    // which gets a verdict.
    for (const char* arguments : {"", "12 13"}) {
        const CommandRun run = BankMaximum(arguments);
        EXPECT_NE(run.Exit, 0) << arguments << "\n" << run.Output;
        EXPECT_NE(run.Output.find("usage: bank-maximum TEXT"), std::string::npos) << arguments << run.Output;
    }
}

} // namespace
