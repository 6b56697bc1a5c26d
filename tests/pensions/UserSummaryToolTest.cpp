// As a practice manager would: three months' payruns, a summary layout made with the designer's
// rules, then the layout printed to a PDF and dumped to a file, both holding the figures of the
// monthly records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "LockedFolder.h"
#include "PensionTestData.h"
#include "SwapFolderOnWrite.h"
#include "ToolPrintouts.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/PayrunFixture.h"
#include "pensions/UserSummaryCards.h"
#include "pensions/UserSummaryCatalogue.h"
#include "printing/ui/PdfText.h"
#include "store/PracticeSettings.h"

namespace {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

// Layout 1, "Quarter costs", with the given columns from the second on, made with the designer's rules.
void SaveLayout(const store::DataSet& data, const std::vector<int>& columns, platform::Prompter& prompter) {
    ASSERT_TRUE(pensions::InstallSummaryCatalogue(data.Handle()));
    setup::SummaryLayout layout;
    for (std::size_t i = 0; i < columns.size(); ++i)
        ASSERT_TRUE(setup::PlaceSummaryColumn(layout, static_cast<int>(i) + 2, columns[i], true, prompter));
    ASSERT_EQ(setup::OkSummaryLayout(layout, 1, "Quarter costs", data, prompter).Outcome,
              setup::CardOutcome::Saved);
}

struct SummaryTool : ::testing::Test {
    payrun_test::SmallPractice Practice;
    TempFolder Out; // the operator's folder for printouts and dumps, the tool's working folder
    platform::ScriptedPrompter Prompter;
    // Gross pay, payslips, employer NIC, net pay, post title.
    const std::vector<int> Columns{1, 63, 38, 62, 67};

    CommandRun Tool(const std::string& arguments) {
        return RunIn(Out.Path, std::string("'") + PAYROLL_TOOL + "' --data '" +
                                   Practice.Folder.Path.string() + "' " + arguments);
    }
    void SetUp() override {
        const auto& data = Practice.Session.Data;
        auto clerk = data.ReadEmployeeRecordRaw(2);
        clerk.Forename.Set("=HYPERLINK(\"x\")");
        clerk.Surname.Set("O\"Neil, Jr");
        clerk.Posts[1].Title.Set("Reception");
        data.WriteEmployeeRecord(2, clerk);
        for (int month = 1; month <= 3; ++month)
            ASSERT_EQ(Tool("payrun " + std::to_string(month) + " --rebuild").Exit, 0);
        SaveLayout(data, Columns, Prompter);
    }
    // A column's figure of an employee's quarter, summed from the monthly records.
    double Quarter(int employee, float store::MonthlyRecord::*field) const {
        double sum = 0;
        for (int m = 1; m <= 3; ++m) {
            const auto r = Practice.Session.Data.ReadMonthlyRecord(employee, m);
            if (store::InUse(r.InUse)) sum += common::RoundToPence(r.*field);
        }
        return sum;
    }
    // Gross pay of a month's payslip, rounded to pence (0 without a payslip).
    double MonthGross(int employee, int month) const {
        const auto r = Practice.Session.Data.ReadMonthlyRecord(employee, month);
        if (!store::InUse(r.InUse)) return 0;
        double gross = 0;
        for (int k = 0; k < 5; ++k)
            gross += static_cast<double>(r.PostSalary[k]) + r.PostOvertimePay[k] + r.PostCashAdjustment[k] +
                     r.PostReliefPayment[k];
        return common::RoundToPence(gross);
    }
    double QuarterGross(int employee) const {
        return MonthGross(employee, 1) + MonthGross(employee, 2) + MonthGross(employee, 3);
    }
};

} // namespace

TEST_F(SummaryTool, TheLayoutPrintsAndDumpsTheFiguresOfTheMonthlyRecords) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    const auto dump = Tool("dump --layout 1 --period quarter 1 --headings --names --totals --out dump.txt");
    ASSERT_EQ(dump.Exit, 0) << dump.Output;
    const auto result = nlohmann::json::parse(dump.Output);
    EXPECT_EQ(result["messages"][0]["title"], "Success");
    const auto lines = DumpLines(Out.Read("dump.txt"));
    // The nurse's post, the clerk's two posts (registrar and partner give no rows; the relief staff
    // member had no pay), the heading and the formulas.
    ASSERT_EQ(lines.size(), 5u) << Out.Read("dump.txt");
    EXPECT_EQ(lines[0].substr(0, 16), "\"Employee Names\"");
    const auto nurse = Fields(lines[1]);
    ASSERT_EQ(nurse.size(), 6u);
    EXPECT_EQ(nurse[0], "\" Ann Nurse \"");
    EXPECT_EQ(nurse[1], common::FormatAmountText(QuarterGross(1)));
    EXPECT_EQ(nurse[2], "3");
    EXPECT_EQ(nurse[3], common::FormatAmountText(Quarter(1, &store::MonthlyRecord::EmployerNIC)));
    // A hostile name stays text: quoted with its quote doubled, the formula sign made plain.
    const auto clerk = Fields(lines[3]);
    EXPECT_EQ(clerk[0], "\"' =HYPERLINK(\"\"x\"\") O\"\"Neil, Jr (Reception) \"");
    EXPECT_EQ(clerk[5], "\" Reception \" ");
    EXPECT_EQ(lines[4], "\"TOTALS\"\t=SUM(B2:B4)\t=SUM(C2:C4)\t=SUM(D2:D4)\t=SUM(E2:E4)\t ");

    // The printed summary shows the same figures, and its totals are those of the totals-only dump.
    const auto print =
        Tool("print user-summary --layout 1 --period quarter 1 --declaration --pdf summary.pdf");
    ASSERT_EQ(print.Exit, 0) << print.Output;
    const std::string text = PdfText(Out / "summary.pdf");
    // The declaration sheet is portrait, the table landscape.
    const auto sizes = RunIn(Out.Path, "pdfinfo -f 1 -l 2 summary.pdf").Output;
    EXPECT_NE(sizes.find("Page    1 size:  595 x 842"), std::string::npos) << sizes;
    EXPECT_NE(sizes.find("Page    2 size:  842 x 595"), std::string::npos) << sizes;
    EXPECT_NE(text.find("Claim for direct reimbursement"), std::string::npos) << text;
    EXPECT_NE(text.find("Employees paid by any budget."), std::string::npos) << text;
    EXPECT_NE(text.find("=HYPERLINK(\"x\")"), std::string::npos) << text;
    for (const auto& figure : {nurse[1], nurse[3], nurse[4]})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
    const auto totals = Tool("dump --layout 1 --period quarter 1 --totals-only --headings --out totals.txt");
    ASSERT_EQ(totals.Exit, 0) << totals.Output;
    const auto sums = Fields(DumpLines(Out.Read("totals.txt"))[0]);
    ASSERT_EQ(sums.size(), 5u);
    EXPECT_EQ(sums[1], "9.00"); // nine payslips
    EXPECT_EQ(sums[4], "No total ");
    for (int k = 0; k < 4; ++k)
        EXPECT_NE(text.find(sums[static_cast<std::size_t>(k)]), std::string::npos) << sums[k] << "\n" << text;
}

TEST_F(SummaryTool, TheDumpCardRefusesBadChoicesAndKeepsTheFilesPlace) {
    auto& session = Practice.Session;
    pensions::DataDumpChoice choice;
    choice.BudgetEntry = 0;
    choice.PeriodOption = 0;
    choice.PeriodEntry = 0;
    choice.LayoutEntry = 0;
    struct Case {
        std::string File;
        std::string Message;
    };
    const std::string folder = Practice.Folder.Path.string();
    for (const Case& c :
         {Case{"  ", "You have failed to enter a file name."},
          Case{"dump.csv",
               "The file name must have a .TXT extension to be loaded by Excel (and other spreadsheets)."},
          Case{folder + "/none/dump.txt",
               "The directory " + folder +
                   "/none/ does not exist.  You must dump the file to an existing directory."}}) {
        choice.FileText = c.File;
        const auto r = pensions::RunDataDumpCard(session, choice, Prompter);
        EXPECT_FALSE(r.Written);
        EXPECT_EQ(r.Focus, "DumpBox");
        EXPECT_EQ(Prompter.History().back().Text, c.Message);
    }
    choice.FileText = "month.TxT"; // the extension in any case, taken in the data folder
    choice.PeriodOption = 1;
    choice.PeriodEntry = -1;
    EXPECT_FALSE(pensions::RunDataDumpCard(session, choice, Prompter).Written);
    EXPECT_EQ(Prompter.History().back().Text,
              "You have failed to select a period - a month, a quarter or a half-year.");
    choice.PeriodEntry = 1;
    choice.LayoutEntry = 1; // no second layout
    EXPECT_FALSE(pensions::RunDataDumpCard(session, choice, Prompter).Written);
    EXPECT_EQ(Prompter.History().back().Title, "Selection Error");
    EXPECT_FALSE(std::filesystem::exists(Practice.Folder / "month.TxT"));

    choice.LayoutEntry = 0;
    // A folder at the name is no file: refused at once, named, as no retry mends it.
    std::filesystem::create_directory(Out / "busy.txt");
    choice.FileText = (Out / "busy.txt").string();
    Prompter.Clear();
    EXPECT_FALSE(pensions::RunDataDumpCard(session, choice, Prompter).Written);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_NE(Prompter.History()[0].Text.find((Out / "busy.txt").string() + " is a folder"),
              std::string::npos)
        << Prompter.History()[0].Text;
    std::filesystem::remove(Out / "busy.txt");
    // A file that cannot be written (its name leaves no room for the file it is written through first) is
    // asked about again until the operator cancels; nothing is written.
    choice.FileText = (Out / (std::string(251, 'b') + ".txt")).string();
    Prompter.Clear();
    Prompter.QueueAnswer(platform::Answer::Retry);
    Prompter.QueueAnswer(platform::Answer::Cancel);
    EXPECT_FALSE(pensions::RunDataDumpCard(session, choice, Prompter).Written);
    ASSERT_EQ(Prompter.History().size(), 2u);
    for (const auto& asked : Prompter.History()) {
        EXPECT_EQ(asked.Title, "Error");
        EXPECT_EQ(asked.Text, pensions::DumpFileInUseText);
        EXPECT_EQ(asked.ButtonsShown, platform::Buttons::RetryCancel);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Out.Path), {}), 0);

    // A name in the data folder is refused at once, the file named: no retry mends it.
    choice.FileText = "month.TxT";
    Prompter.Clear();
    EXPECT_FALSE(pensions::RunDataDumpCard(session, choice, Prompter).Written);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_NE(Prompter.History()[0].Text.find((Practice.Folder / "month.TxT").string()), std::string::npos)
        << Prompter.History()[0].Text;
    EXPECT_NE(Prompter.History()[0].Text.find("payroll data folder"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Practice.Folder / "month.TxT"));

    choice.FileText = (Out / "month.TxT").string();
    const auto written = pensions::RunDataDumpCard(session, choice, Prompter);
    ASSERT_TRUE(written.Written) << Prompter.History().back().Text;
    EXPECT_EQ(written.Rows, 3);
    const auto saved = store::ReadPracticeSettings(OpenDataSet(Practice.Folder.Path)).Settings;
    EXPECT_EQ(pensions::DumpPathOf(saved), (Out / "month.TxT").string());
    // Without headings or names the first field is the first column's figure.
    EXPECT_EQ(Fields(DumpLines(Out.Read("month.TxT"))[0])[0], common::FormatAmountText(MonthGross(1, 2)));
}

// The dump's folder swapped for a link after the card judged it (as the card saves the file's place in the
// practice settings): the dump is written in the folder judged, and nothing where the link leads.
TEST_F(SummaryTool, TheDumpsFolderSwappedForALinkAfterTheCardJudgedItIsNeverReachedThroughIt) {
    pensions::DataDumpChoice choice;
    choice.BudgetEntry = 0;
    choice.PeriodOption = 0;
    choice.PeriodEntry = 0;
    choice.LayoutEntry = 0;
    const std::filesystem::path data = Practice.Folder.Path;
    for (const bool toData : {true, false}) {
        SCOPED_TRACE(toData ? "linked to the data folder" : "linked elsewhere");
        const std::string side = toData ? "a" : "b";
        const std::filesystem::path dumps = Out / ("dumps-" + side);
        const std::filesystem::path judged = Out / ("judged-" + side);
        const std::filesystem::path elsewhere = Out / ("elsewhere-" + side);
        std::filesystem::create_directory(dumps);
        std::filesystem::create_directory(elsewhere);
        choice.FileText = (dumps / "month.txt").string();
        pensions::DataDumpResult written;
        {
            SwapFolderOnWrite swap("Pract07", dumps, judged, toData ? data : elsewhere);
            written = pensions::RunDataDumpCard(Practice.Session, choice, Prompter);
            ASSERT_TRUE(swap.Swapped);
        }
        EXPECT_TRUE(written.Written) << Prompter.History().back().Text;
        EXPECT_EQ(DumpLines(Out.Read("judged-" + side + "/month.txt")).size(), 3u);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(data / "month.txt")));
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    }
}

TEST(SummaryToolMovedPost, TheBudgetAPostMovedIntoKeepsTheEarlierMonthsPayElementsButNotItsSalary) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    payrun_test::SmallPractice practice;
    TempFolder out;
    const auto& data = practice.Session.Data;
    auto tool = [&](const std::string& arguments) {
        return RunIn(out.Path, std::string("'") + PAYROLL_TOOL + "' --data '" +
                                   practice.Folder.Path.string() + "' " + arguments);
    };
    // April, charged to budget 1: approved overtime, a cash adjustment and relief pay besides the salary.
    auto april = store::BlankAdjustment();
    store::SetInUse(april.HasAdjustments, true);
    april.PostSalary[0] = 1500;
    april.PostApprovedOvertimeHours[0] = 4;
    april.PostCashAdjustment[0] = 30;
    april.PostReliefPayment[0] = 20;
    data.WriteTempAdjustment(1, 1, april);
    data.SetMonthAdjustmentFlag(1, true);
    ASSERT_EQ(tool("payrun 1 --reuse").Exit, 0);
    // From May the nurse's post is charged to budget 2.
    auto nurse = data.ReadEmployeeRecordRaw(1);
    nurse.Posts[0].BudgetHead = 2;
    data.WriteEmployeeRecord(1, nurse);
    for (int month : {2, 3})
        ASSERT_EQ(tool("payrun " + std::to_string(month) + " --rebuild").Exit, 0);
    platform::ScriptedPrompter prompter;
    // Salary items, approved overtime, cash and relief of the post.
    SaveLayout(data, {70, 79, 81, 78}, prompter);

    const auto dump = tool("dump --layout 1 --period quarter 1 --budget 2 --names --out moved.txt");
    ASSERT_EQ(dump.Exit, 0) << dump.Output;
    const auto lines = DumpLines(out.Read("moved.txt"));
    ASSERT_EQ(lines.size(), 1u) << out.Read("moved.txt"); // the nurse's post only
    const auto row = Fields(lines[0]);
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0], "\" Ann Nurse \"");
    const auto m = [&](int month) { return data.ReadMonthlyRecord(1, month); };
    using common::RoundToPence;
    const double overtime = RoundToPence(m(1).PostApprovedOvertimePay[0]);
    const double cash = RoundToPence(m(1).PostCashAdjustment[0]);
    const double relief = RoundToPence(m(1).PostReliefPayment[0]);
    ASSERT_GT(overtime, 0);
    ASSERT_GT(cash, 0);
    EXPECT_EQ(m(1).PostBudgetHead[0], 1);
    EXPECT_EQ(m(2).PostBudgetHead[0], 2);
    // May's and June's salaries; of April, charged to budget 1, only the pay elements.
    const double salaries = RoundToPence(m(2).PostSalary[0]) + RoundToPence(m(3).PostSalary[0]);
    EXPECT_EQ(row[1], common::FormatAmountText(salaries + overtime + cash + relief));
    EXPECT_EQ(row[2], common::FormatAmountText(overtime));
    EXPECT_EQ(row[3], common::FormatAmountText(cash));
    EXPECT_EQ(row[4], common::FormatAmountText(relief) + " "); // the line's last field
}

// The dump card never offers a name the dump would be refused at: a folder that is the data folder, in
// it or reaching it through a link gives way to the folder above it; any other folder stands.
TEST(DataDumpCard, OffersTheFolderAboveWhenTheStoredFolderIsTheDataFolderOrInIt) {
    TempFolder root;
    for (const char* made : {"payroll/let", "payroll2", "dumps"})
        std::filesystem::create_directories(root / made);
    std::filesystem::create_directory_symlink(root / "payroll", root / "shortcut");
    const std::string r = root.Path.string();
    struct Case {
        std::string Folder;
        std::string Offered;
    };
    const Case cases[] = {
        {r + "/payroll", r + "/payroll.txt"},     {r + "/payroll/", r + "/payroll.txt"},
        {r + "/payroll/let", r + "/payroll.txt"}, {r + "/payroll/new", r + "/payroll.txt"},
        {r + "/shortcut", r + "/payroll.txt"},    {r + "/payroll2", r + "/payroll2/payroll.txt"},
        {r + "/dumps", r + "/dumps/payroll.txt"},
    };
    for (const auto& c : cases) {
        store::PracticeSettings practice;
        practice.DumpDrive.clear();
        practice.DumpFolder = c.Folder;
        practice.DumpFileName = "\\payroll.txt";
        for (const std::string& spelt : {r + "/payroll", r + "/payroll/"}) {
            const auto data = platform::Folder::OpenOwn(spelt);
            EXPECT_EQ(pensions::DumpPathOffered(practice, data), c.Offered) << c.Folder << " " << spelt;
        }
    }
}
