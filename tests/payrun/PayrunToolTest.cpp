// payroll-tool's payrun command as the practice runs it: what its exit status says.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "PayrunFixture.h"

#ifdef PAYROLL_TOOL

// A month written whose archives could not be made is neither a success nor "nothing written": the
// command says what stands and exits with a status of its own, the one its help names.
TEST(PayrunTool, AMonthWithoutItsArchivesExitsWithItsOwnStatusAfterSayingWhatStands) {
    payrun_test::SmallPractice p;
    p.Folder.Write("Payzip", "a file where the folder should be");
    const CommandRun run = RunIn(p.Folder.Path, std::string(PAYROLL_TOOL) + " --data . payrun 1 --date 30/04/2007");
    EXPECT_EQ(run.Exit, 4) << run.Output;
    const auto out = nlohmann::json::parse(run.Output, nullptr, false);
    ASSERT_FALSE(out.is_discarded()) << run.Output;
    EXPECT_TRUE(out["committed"].get<bool>());
    ASSERT_FALSE(out["warnings"].empty());
    EXPECT_NE(out["warnings"][0].get<std::string>().find("The month's payrun has been saved all the same"),
              std::string::npos)
        << out["warnings"][0];
    EXPECT_TRUE(out["archives"].empty());
    EXPECT_EQ(p.Folder.Read("Payzip"), "a file where the folder should be");

    const CommandRun help = RunIn(p.Folder.Path, std::string(PAYROLL_TOOL) + " --help");
    EXPECT_NE(help.Output.find("4 when the month was written\n                        but its archives in Payzip "
                               "could not be made"),
              std::string::npos)
        << help.Output;

    // The month made again with Payzip a folder: the archives are made and the command succeeds.
    std::filesystem::remove(p.Folder / "Payzip");
    const CommandRun again = RunIn(p.Folder.Path, std::string(PAYROLL_TOOL) + " --data . payrun 1 --reuse --date 30/04/2007");
    EXPECT_EQ(again.Exit, 0) << again.Output;
}

#endif
