/*
 * Prints made-up payrun summaries on a canvas that records its calls, then counts the recorded
 * texts and page breaks. Summary builds the rows and their totals, and Count looks for texts in
 * what was drawn. One test has a single sheet for each half of the columns, the other enough
 * employees to need several.
 */
#include <gtest/gtest.h>

#include "platform/RecordingCanvas.h"
#include "printing/MonthlySummarySheet.h"

using platform::PrintCall;

namespace {

views::MonthlySummary Summary(int rows) {
    views::MonthlySummary s;
    s.Caption = "Summary of month's payrun calculations  -  May 2007";
    for (int r = 0; r < rows; ++r) {
        views::SummaryRow row;
        row.Employee = r + 1;
        // Three cells are enough to trace a total: three rows give 3 x 1000.00 = 3000.00 and 3 x
        // 812.34 = 2437.02.
        row.Cells[0] = "Employee " + std::to_string(r + 1);
        row.Cells[2] = "1000.00";
        row.Cells[40] = "812.34";
        s.Rows.push_back(row);
    }
    s.Totals = views::SummaryTotals(s.Rows);
    return s;
}

int Count(const platform::RecordingCanvas& canvas, const std::string& text) {
    int n = 0;
    // The whole text has to match, so "Page 1" doesn't also count a "Page 10".
    for (const auto& c : canvas.CallsOf(PrintCall::Kind::Text))
        n += c.Text == text ? 1 : 0;
    return n;
}

TEST(MonthlySummarySheet, PayItemsThenTaxAndNetPayEachWithNamesAndTotals) {
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    common::PrintJob job(canvas, prompter);
    ASSERT_TRUE(printing::PrintMonthlySummarySheets(job, Summary(3), "Riverside Surgery", false));
    EXPECT_EQ(canvas.CallsOf(PrintCall::Kind::NewPage).size(), 1u);
    EXPECT_EQ(canvas.CallsOf(PrintCall::Kind::EndDocument).size(), 1u);
    EXPECT_EQ(Count(canvas, "Page 1"), 1);
    EXPECT_EQ(Count(canvas, "Page 2"), 1);
    EXPECT_EQ(Count(canvas, "Employee 3"), 2);
    EXPECT_EQ(Count(canvas, "TOTALS"), 2);
    EXPECT_EQ(Count(canvas, "3000.00"), 1); // salaries, on page 1
    EXPECT_EQ(Count(canvas, "2437.02"), 1); // net pay, on page 2
}

TEST(MonthlySummarySheet, ManyEmployeesContinueOnNewSheets) {
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    common::PrintJob job(canvas, prompter);
    ASSERT_TRUE(printing::PrintMonthlySummarySheets(job, Summary(120), "Riverside Surgery", true));
    EXPECT_EQ(Count(canvas, "Employee 120"), 2);
    EXPECT_EQ(Count(canvas, "TOTALS"), 2);
    // The first sheet starts without a NewPage call, hence the one added.
    const int sheets = static_cast<int>(canvas.CallsOf(PrintCall::Kind::NewPage).size()) + 1;
    EXPECT_EQ(sheets % 2, 0);
    EXPECT_GE(sheets, 6);
    // Each half numbers its sheets alike, so half of them say "Page 1".
    EXPECT_EQ(Count(canvas, "Page 1"), sheets / 2);
    for (const auto& c : canvas.CallsOf(PrintCall::Kind::Text))
        EXPECT_LT(c.Y1, 200) << c.Text;
}

} // namespace
