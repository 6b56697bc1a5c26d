// payroll-tool eoy transfer, run as a developer runs it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "YearFixture.h"

using endofyear_test::Year;

TEST(EndOfYearTool, TransferRunsHeadlessOnlyWithConfirmationAndThePassword) {
    Year y;
    const std::string tool =
        std::string(PAYROLL_TOOL) + " --data '" + y.P.Folder.Path.string() + "' eoy transfer";
    const auto before = y.Files();

    EXPECT_EQ(RunIn(y.P.Folder.Path, "echo boss | " + tool).Exit, 2); // no --confirm
    // The password on the command line, where others could read it, is not taken.
    EXPECT_EQ(RunIn(y.P.Folder.Path, "echo boss | " + tool + " --confirm --password boss").Exit, 2);
    const auto wrong = RunIn(y.P.Folder.Path, "echo clerk | " + tool + " --confirm");
    EXPECT_EQ(wrong.Exit, 3);
    EXPECT_NE(wrong.Output.find("WRONG PASSWORD"), std::string::npos);
    EXPECT_EQ(correction_test::Differences(y.Files(), before), correction_test::Names{});

    const auto run = RunIn(y.P.Folder.Path, "echo boss | " + tool + " --confirm --program '" +
                                                y.Program.Program.string() + "'");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const auto out = nlohmann::json::parse(run.Output);
    EXPECT_EQ(out["outcome"], "done");
    EXPECT_EQ(out["copy"]["folder"], "2007Payroll");
    EXPECT_EQ(out["copy"]["complete"], true);
    EXPECT_EQ(out["leavers"], nlohmann::json::array({2}));
    EXPECT_EQ(y.Data.ReadCurrentTaxPeriod(), 0);
    EXPECT_FALSE(store::InUse(y.Data.ReadEmployeeRecordRaw(2).InUse));

    // A second run is refused unless asked for again, and then copies to the name given.
    EXPECT_EQ(RunIn(y.P.Folder.Path, "echo boss | " + tool + " --confirm").Exit, 3);
    const auto again =
        RunIn(y.P.Folder.Path, "echo boss | " + tool + " --confirm --again --copy-name Second");
    ASSERT_EQ(again.Exit, 0) << again.Output;
    EXPECT_EQ(nlohmann::json::parse(again.Output)["copy"]["folder"], "Second");
}
