// As a practice manager would: three months' payruns for a practice with budgets and group headings,
// then the budget analyses and the group cost summary to PDF, checked against the monthly records.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "LockedFolder.h"
#include "ToolPrintouts.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/PayrunFixture.h"
#include "printing/ui/PdfText.h"
#include "store/PracticeSettings.h"

namespace {

struct BudgetToolPractice : ::testing::Test {
    payrun_test::SmallPractice Practice;
    TempFolder Out; // the operator's folder for printouts, the tool's working folder

    CommandRun Tool(const std::string& arguments) {
        return RunIn(Out.Path, std::string("'") + PAYROLL_TOOL + "' --data '" +
                                   Practice.Folder.Path.string() + "' " + arguments);
    }
    void SetUp() override {
        auto settings = store::ReadPracticeSettings(OpenDataSet(Practice.Folder.Path)).Settings;
        settings.BudgetNames[1] = "Staff budget";
        for (std::size_t m = 1; m <= 12; ++m)
            settings.MonthlyBudget[m][1] = 5000;
        settings.GroupHeadingCount = 1;
        settings.GroupHeadings[1] = "Nurses";
        store::WritePracticeSettings(OpenDataSet(Practice.Folder.Path), settings);
        const auto& data = Practice.Session.Data;
        auto nurse = data.ReadEmployeeRecordRaw(1);
        nurse.Posts[0].GroupHeading = 1;
        data.WriteEmployeeRecord(1, nurse);
        for (int month = 1; month <= 3; ++month) {
            const auto run = Tool("payrun " + std::to_string(month) + " --rebuild");
            ASSERT_EQ(run.Exit, 0) << run.Output;
        }
    }
    // Salaries of the posts charged to budget 1 in a month, from the monthly records.
    double Salaries(int month) const {
        double sum = 0;
        for (int n = 1; n <= store::MaxEmployees; ++n) {
            const auto m = Practice.Session.Data.ReadMonthlyRecord(n, month);
            const int c = m.PayCategory;
            if (!store::InUse(m.InUse) || c == 4 || c == 7 || c < 1 || c > 7) continue;
            for (int k = 0; k < (c == 2 ? 5 : 1); ++k)
                if (store::InUse(m.PostInUse[k]) && m.PostBudgetHead[k] == 1)
                    sum += common::RoundToPenceSingle(m.PostSalary[k]);
        }
        return sum;
    }
    std::string Pdf(const std::string& name) const { return PdfText(Out / name); }
};

TEST_F(BudgetToolPractice, BudgetPrintoutsShowTheMonthlyRecords) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    ASSERT_GT(Salaries(1), 0);
    auto run = Tool("print budget-analysis --budget 1 --pdf analysis.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    std::string text = Pdf("analysis.pdf");
    EXPECT_NE(text.find("Budget Analysis"), std::string::npos) << text;
    EXPECT_NE(text.find("Staff budget"), std::string::npos);
    EXPECT_NE(text.find(common::FormatAmountText(Salaries(2))), std::string::npos) << text;
    EXPECT_NE(text.find("60000.00"), std::string::npos); // the year's budget

    run = Tool("print budget-employees --budget 1 --period quarter 1 --pdf employees.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    text = Pdf("employees.pdf");
    EXPECT_NE(text.find("Ann Nurse"), std::string::npos) << text;
    EXPECT_NE(text.find("15000.00"), std::string::npos); // the quarter's budget
    EXPECT_NE(text.find(common::FormatAmountText(Salaries(1) + Salaries(2) + Salaries(3))), std::string::npos)
        << text;

    run = Tool("print group-costs --group 1 --period quarter 1 --budget 1 --pdf group.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    text = Pdf("group.pdf");
    EXPECT_NE(text.find("Nurses"), std::string::npos) << text;
    double nurse = 0;
    for (int month = 1; month <= 3; ++month)
        nurse += common::RoundToPenceSingle(Practice.Session.Data.ReadMonthlyRecord(1, month).PostSalary[0]);
    EXPECT_NE(text.find(common::FormatAmountText(nurse)), std::string::npos) << text;

    EXPECT_NE(Tool("print budget-employees --budget all --period year --pdf x.pdf").Exit, 0);
    EXPECT_NE(Tool("print group-costs --period year --pdf x.pdf").Exit, 0);
}

// The view's grid as the screen shows it: each month's salaries from the monthly records, nothing after
// the last month paid, and the variance as the balance to date over the 5000 a month budgeted to date.
TEST_F(BudgetToolPractice, BudgetViewGridAsShown) {
    const auto run = Tool("view budget --budget 1");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const auto out = nlohmann::json::parse(run.Output, nullptr, false);
    ASSERT_TRUE(out.is_object()) << run.Output;
    double year = 0;
    for (int month = 1; month <= 12; ++month) {
        const auto& row = out["months"][static_cast<std::size_t>(month - 1)];
        if (month > 3) {
            EXPECT_FALSE(row.contains("cells")) << month;
            EXPECT_FALSE(row.contains("varianceShown")) << month;
            continue;
        }
        year += Salaries(month);
        ASSERT_EQ(row["cells"].size(), 6u) << month;
        EXPECT_EQ(row["cells"][0], common::FormatAmountText(Salaries(month))) << month;
        char variance[32];
        std::snprintf(variance, sizeof variance, "%.1f%%",
                      row["balanceToDate"].get<double>() / (5000.0 * month) * 100);
        EXPECT_EQ(row["varianceShown"], variance) << month;
    }
    ASSERT_EQ(out["totalCells"].size(), 6u);
    EXPECT_EQ(out["totalCells"][0], common::FormatAmountText(year));
}

} // namespace
