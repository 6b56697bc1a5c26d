// The setup's printout of the rates in force, printed by the tool as the rates card prints it.
#include <gtest/gtest.h>

#include <filesystem>

#include "CommandRun.h"
#include "ToolPrintouts.h"
#include "app/AppTestData.h"

namespace {

TEST(SetupTool, RatesSummaryToPdf) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    ShippedFolder folder;
    TempFolder out;
    const auto run = [&](const std::string& arguments) {
        return RunIn(out.Path, std::string("'") + PAYROLL_TOOL + "' --data '" + folder.Folder.Path.string() +
                                   "' " + arguments);
    };
    const auto printed = run("print rates --pdf rates.pdf --today 13/12/2007");
    EXPECT_EQ(printed.Exit, 0) << printed.Output;
    EXPECT_NE(printed.Output.find("\"printed\": true"), std::string::npos) << printed.Output;
    const std::string pdf = out.Read("rates.pdf");
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_GT(pdf.size(), 500u);
    // A date that is no date, or no file, prints nothing.
    for (const char* wrong : {"print rates --pdf none.pdf --today 31/02/2007", "print rates"}) {
        EXPECT_NE(run(wrong).Exit, 0) << wrong;
        EXPECT_FALSE(std::filesystem::exists(out.Path / "none.pdf")) << wrong;
    }
}

} // namespace
