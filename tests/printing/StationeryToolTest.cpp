#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "LockedFolder.h"
#include "TempFolder.h"
#include "ToolPrintouts.h"
#include "printing/ui/PdfText.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace {

struct StationeryTool : ::testing::Test {
    TempFolder Folder;
    TempFolder Out; // the printouts' folder, the working folder of the tool
    store::DataSet Data = OpenDataSet(Folder.Path);

    StationeryTool() {
        // The key files that make the folder a data set for the tool.
        store::WriteTaxParameters(OpenDataSet(Folder.Path), store::DefaultTaxParameters(true));
        Folder.Write("Employee.p07", "");
        store::PracticeSettings practice;
        practice.PracticeName = "Riverside Surgery";
        practice.TaxOfficeNumber = "123";
        practice.EmployerPAYEReference = "AB456";
        practice.PrintShading = 0;
        store::WritePracticeSettings(OpenDataSet(Folder.Path), practice);
        Employ(3, "Baker", "");
        Employ(5, "Cole", "31/10/2007");
        store::TotalsRecord t = store::BlankTotals();
        store::SetInUse(t.InUse, true);
        t.TaxablePayToDate = 8000;
        Data.WriteEmployeeTotals(3, 12, t);
        Data.WriteEmployeeTotals(5, 7, t);
    }

    void Employ(int slot, const std::string& surname, const std::string& leaving) {
        store::EmployeeRecord e;
        store::ClearEmployeeRecord(e);
        store::SetInUse(e.InUse, true);
        e.EmployeeType = 1;
        e.Forename.Set("Ann");
        e.Surname.Set(surname);
        e.NINumber.Set("AB123456C");
        e.TaxCode.Set("522L");
        e.LeavingDate.Set(leaving);
        Data.WriteEmployeeRecord(slot, e);
    }

    CommandRun Print(const std::string& arguments) {
        return RunIn(Out.Path, std::string("'") + PAYROLL_TOOL + "' --data '" + Folder.Path.string() +
                                   "' print " + arguments);
    }
    // The reply without what Qt writes to the error stream around it.
    nlohmann::json Json(const CommandRun& run) {
        const auto from = run.Output.find('{');
        const auto to = run.Output.rfind('}');
        if (from == std::string::npos || to == std::string::npos) return nlohmann::json::object();
        return nlohmann::json::parse(run.Output.substr(from, to - from + 1), nullptr, false);
    }
    bool Pdf() const { return std::filesystem::exists(Out.Path / "out.pdf"); }
};

TEST_F(StationeryTool, P60sOnBlankPaperAndSingleSheets) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    auto run = Print("p60-blank --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    // Cole left in October: given a P45, not a P60.
    EXPECT_EQ(Json(run)["certificates"], 1);
    EXPECT_TRUE(Pdf());

    run = Print("p60-single --employee 5 --down 2 --left 1.5 --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    EXPECT_EQ(Json(run)["certificates"], 1);
    // Corrections given are stored as the practice's, as the stationery screens store theirs.
    const auto stored = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
    EXPECT_EQ(stored.FormVerticalOffset, 2.0f);
    EXPECT_EQ(stored.FormHorizontalOffset, -1.5f);

    run = Print("p60-single --test --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    EXPECT_EQ(Print("p60-single --test --employee 5 --pdf out.pdf").Exit == 0, false);
    EXPECT_NE(Print("p60-single --down two --pdf out.pdf").Exit, 0);
}

TEST_F(StationeryTool, P14AndP60OnLaserSheetsInBothDesigns) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    auto run = Print("p14-laser --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    EXPECT_EQ(Json(run)["certificates"], 2);
    const std::string text = PdfText(Out.Path / "out.pdf");
    if (!text.empty()) {
        EXPECT_NE(text.find("Baker"), std::string::npos);
        EXPECT_NE(text.find("Cole"), std::string::npos);
        EXPECT_NE(text.find("8000.00"), std::string::npos);
    }

    run = Print("p14-laser --layout landscape --employee 5 --up 1 --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    EXPECT_EQ(Json(run)["certificates"], 1);
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings.FormVerticalOffset, -1.0f);

    run = Print("p14-laser --layout landscape --test --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    EXPECT_FALSE(Json(run).contains("certificates"));
    EXPECT_NE(Print("p14-laser --layout sideways --pdf out.pdf").Exit, 0);
    EXPECT_NE(Print("p14-laser --test --employee 5 --pdf out.pdf").Exit, 0);

    // Nobody to print: no file that could pass for the forms.
    std::filesystem::remove(Out.Path / "out.pdf");
    EXPECT_EQ(Print("p14-laser --employee 9 --pdf out.pdf").Exit, 3);
    EXPECT_FALSE(Pdf());
}

TEST_F(StationeryTool, P45SheetsForALeaverStoreTheCorrections) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    auto run = Print("p45 --employee 5 --sheet 1 --up 1.5 --right 2 --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    EXPECT_TRUE(Pdf());
    const auto json = Json(run);
    EXPECT_EQ(json["sheet"], 1);
    EXPECT_EQ(json["messages"][0]["title"], "Place sheet 1 in printer");
    const auto stored = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
    EXPECT_EQ(stored.FormVerticalOffset, -1.5f);
    EXPECT_EQ(stored.FormHorizontalOffset, 2.0f);

    EXPECT_EQ(Print("p45 --employee 5 --sheet align --pdf out.pdf").Exit, 0);
    EXPECT_EQ(Print("p45 --employee 5 --sheet 3 --pdf out.pdf").Exit == 0, false);

    std::filesystem::remove(Out.Path / "out.pdf");
    run = Print("p45 --employee 3 --sheet 2 --pdf out.pdf");
    EXPECT_EQ(run.Exit, 3) << run.Output;
    EXPECT_EQ(Json(run)["messages"][0]["title"], "Error - no leaving date");
    EXPECT_FALSE(Pdf());
}

} // namespace
