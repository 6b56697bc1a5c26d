/*
 * Runs the tool's print command against a small data set on disk and judges each run by its exit
 * code, the JSON in its output and the PDF it leaves. The fixture builds the data set afresh for
 * every test, with one employee still in post and one leaver. Within a test, state carries over
 * from run to run: corrections given on the command line end up in the stored practice settings,
 * and out.pdf stays until it is removed. The order of runs therefore matters.
 */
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
    // Declared after Folder because members are initialised in order of declaration and this one
    // opens Folder's path.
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
        // Totals are stored at the last month each employee was paid for: month 12 for Baker, and
        // month 7 for Cole, since a tax year starting on 6 April has 31 October in its seventh
        // month.
        Data.WriteEmployeeTotals(3, 12, t);
        Data.WriteEmployeeTotals(5, 7, t);
    }

    // The record is cleared before it is filled, so fields not named here hold known values. An
    // empty leaving date stands for someone still employed.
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

    // The tool runs inside Out, so plain names such as out.pdf and refused.xml resolve there. The
    // two paths are quoted against spaces, but the arguments go in as they are and split into
    // words.
    CommandRun Print(const std::string& arguments) {
        return RunIn(Out.Path, std::string("'") + PAYROLL_TOOL + "' --data '" + Folder.Path.string() +
                                   "' print " + arguments);
    }
    // The reply without what Qt writes to the error stream around it.
    nlohmann::json Json(const CommandRun& run) {
        const auto from = run.Output.find('{');
        const auto to = run.Output.rfind('}');
        // Output without braces gives an empty object, so a lookup of a missing key yields null
        // and the comparison fails with a readable message.
        if (from == std::string::npos || to == std::string::npos) return nlohmann::json::object();
        // The last argument turns parse exceptions off: malformed text gives a discarded value
        // instead of throwing here.
        return nlohmann::json::parse(run.Output.substr(from, to - from + 1), nullptr, false);
    }
    // Tells that a file is there, not which run wrote it. Remove out.pdf before a run that is
    // expected to write none.
    bool Pdf() const { return std::filesystem::exists(Out.Path / "out.pdf"); }
};

TEST_F(StationeryTool, P60sOnBlankPaperAndSingleSheets) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    auto run = Print("p60-blank --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    // Cole left in October: given a P45, not a P60.
    EXPECT_EQ(Json(run)["certificates"], 1);
    EXPECT_TRUE(Pdf());

    // Cole is passed over in the run for everyone but printed when named. Down and right are
    // stored as positive, up and left as negative, so 2 down and 1.5 left become +2.0 and -1.5.
    run = Print("p60-single --employee 5 --down 2 --left 1.5 --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    EXPECT_EQ(Json(run)["certificates"], 1);
    // Corrections given are stored as the practice's, as the stationery screens store theirs.
    const auto stored = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
    EXPECT_EQ(stored.FormVerticalOffset, 2.0f);
    EXPECT_EQ(stored.FormHorizontalOffset, -1.5f);

    run = Print("p60-single --test --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    // A test page belongs to nobody, so naming an employee with it is refused.
    EXPECT_EQ(Print("p60-single --test --employee 5 --pdf out.pdf").Exit == 0, false);
    EXPECT_NE(Print("p60-single --down two --pdf out.pdf").Exit, 0);
}

TEST_F(StationeryTool, P14AndP60OnLaserSheetsInBothDesigns) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    auto run = Print("p14-laser --pdf out.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    // The P14 run takes in the leaver too, so both employees count here, against one for the P60s.
    EXPECT_EQ(Json(run)["certificates"], 2);
    const std::string text = PdfText(Out.Path / "out.pdf");
    // The text comes back empty where pdftotext is not installed; the certificate count above
    // still holds the test up there.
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
    // Exit code 3 means the command was understood but had nothing to print. Slot 9 holds no
    // employee.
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
    // Baker has no leaving date, so the reply carries a message and the run ends with 3.
    run = Print("p45 --employee 3 --sheet 2 --pdf out.pdf");
    EXPECT_EQ(run.Exit, 3) << run.Output;
    EXPECT_EQ(Json(run)["messages"][0]["title"], "Error - no leaving date");
    EXPECT_FALSE(Pdf());
}

} // namespace

// The printouts screens print of their own, each to a PDF through the tool: what each shows of the data
// set, and a run that has nothing to print writing no file and saying why.
TEST_F(StationeryTool, ScreensOwnPrintoutsToPdf) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    // HMRC's reply refusing a return, with two errors of the ten it may list.
    Out.Write("refused.xml",
              "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><Body>"
              "<ErrorResponse xmlns=\"http://www.govtalk.gov.uk/CM/errorresponse\"><Application>"
              "<MessageCount>2</MessageCount></Application>"
              "<Error><RaisedBy>Department</RaisedBy><Number>3001</Number><Type>business</Type>"
              "<Text>The NI number is not valid</Text><Location>P14 Baker</Location></Error>"
              "<Error><RaisedBy>Department</RaisedBy><Number>7725</Number><Type>business</Type>"
              "<Text>Total tax does not agree</Text><Location>P35</Location></Error>"
              "</ErrorResponse></Body></GovTalkMessage>");
    // A reply with no ErrorResponse in its body, which must end as nothing to print.
    Out.Write("accepted.xml", "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><Body/>"
                              "</GovTalkMessage>");
    // With exit code 0 every entry of Shown is looked for in the PDF; with another code just the
    // first is used, as the expected message title.
    struct Case {
        const char* Arguments;
        int Exit;
        std::vector<const char*> Shown; // in the PDF's text, or the message's title where nothing printed
    };
    // missing.txt is never written. With a format the command is complete and ends with 3; the
    // same words without a format are among the wrong commands further down.
    const Case cases[] = {
        {"efiling-errors refused.xml --pdf out.pdf", 0,
         {"3001", "The NI number is not valid", "P14 Baker", "7725", "Total tax does not agree"}},
        {"efiling-errors accepted.xml --pdf out.pdf", 3, {"No errors"}},
        {"view-p11 3 --pdf out.pdf", 0, {"Deduction Working Sheets P11", "Ann Baker", "AB123456C", "Riverside Surgery"}},
        {"eoy-p11s --pdf out.pdf", 0, {"Deduction Working Sheets P11", "Ann Baker", "Ann Cole"}},
        {"view-p32 --pdf out.pdf", 0, {"P32"}},
        {"paper-p35 --pdf out.pdf --shading 1", 0, {"copy the figures to the official P35", "Ann Baker", "Ann Cole"}},
        {"bank-readback missing.txt --format 1 --pdf out.pdf", 3, {"No bank file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        // Without this, the PDF of the case before would satisfy or spoil the checks on this one.
        std::filesystem::remove(Out.Path / "out.pdf");
        const auto run = Print(c.Arguments);
        ASSERT_EQ(run.Exit, c.Exit) << run.Output;
        if (c.Exit != 0) {
            EXPECT_FALSE(Pdf());
            const auto messages = Json(run)["messages"];
            ASSERT_FALSE(messages.empty()) << run.Output;
            EXPECT_EQ(messages[0]["title"], c.Shown.front()) << run.Output;
            continue;
        }
        ASSERT_TRUE(Pdf());
        const std::string text = PdfText(Out.Path / "out.pdf");
        if (text.empty()) continue; // no pdftotext here
        for (const char* shown : c.Shown)
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " not in:\n" << text;
    }
    // The words each takes, and no more.
    for (const char* wrong : {"efiling-errors --pdf out.pdf", "view-p11 --pdf out.pdf", "view-p11 121 --pdf out.pdf",
                              "view-summary 13 --pdf out.pdf", "eoy-p11s 3 --pdf out.pdf",
                              "bank-readback missing.txt --pdf out.pdf", "paper-p35 --shading 2 --pdf out.pdf",
                              "view-p32"})
        EXPECT_NE(Print(wrong).Exit, 0) << wrong;
}
