/*
 * Sets a year's staff costs against the monthly budget and draws the comparison on one landscape
 * page. PrintBudgetAnalysisDocument drives the run: it sets up the printer, has the SSP recovery
 * of the twelve months apportioned, reads the records, works out the year and prints it.
 * WorkOutBudgetAnalysis does the budget arithmetic and leaves a BudgetAnalysisYear;
 * PrintBudgetAnalysis places those figures and decides which cells stay blank. The column edges
 * and row bounds below are shared by the shading, the rules and the text, so a change to one has
 * to suit all three.
 */
#include "pensions/BudgetAnalysis.h"

#include <cmath>
#include <cstdio>

#include "common/NumberText.h"
#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "payrun/SSPRecovery.h"
#include "pensions/BudgetPrintCommon.h"
#include "pensions/PrintStyle.h"
#include "store/DataSet.h"
#include "store/Tables.h"
#include "views/ViewRecords.h"

namespace pensions {

namespace {

using common::RoundToPence;
using namespace views;

// The slot in the month's row is the head number itself, so the sum over all budgets runs from 1
// to 10 and leaves slot 0 out. A single head outside 1 to 10 has a budget of 0. The month is used
// as an index unchecked.
double MonthBudget(const store::PracticeSettings& practice, const BudgetSelection& s, int month) {
    const auto& row = practice.MonthlyBudget[static_cast<std::size_t>(month)];
    if (s.All) {
        double sum = 0;
        for (std::size_t b = 1; b <= 10; ++b)
            sum += row[b];
        return sum;
    }
    return s.Head >= 1 && s.Head <= 10 ? row[static_cast<std::size_t>(s.Head)] : 0;
}

// Month column 15-38, then the right edges of the figure columns; a figure ends 1 mm inside its edge
// (the net staff costs 3 mm).
constexpr std::array<double, 8> SumRight{58, 74, 90, 106, 122, 138, 154, 183};
constexpr double BudgetRight = 202, BalanceRight = 218, ToDateRight = 237;
constexpr double VarianceLeft = 237, VarianceRight = 254;
constexpr double HeadTop = 49;
// Caption strip 44 to 49, headings to 64, body to 166, totals to 176. The body has to hold twelve
// rows of 8 mm, the last printed at 157.
constexpr BlockRows Rows{44, HeadTop, 64, 166, 176};

double Inside(std::size_t column) {
    return SumRight[column] - (column == NetStaffCosts ? 3 : 1);
}

} // namespace

BudgetAnalysisYear WorkOutBudgetAnalysis(const std::vector<store::EmployeeRecord>& employees,
                                         const std::vector<std::vector<store::MonthlyRecord>>& year,
                                         const store::PracticeSettings& practice,
                                         const store::TaxParameters& tax, const BudgetSelection& s) {
    // The costs come back with month 1 in slot 0, while the result keeps month 1 in slot 1; hence
    // the m - 1 on one side of the loop.
    const auto costs = ComputeBudgetAnalysis(employees, year, practice, tax, s);
    BudgetAnalysisYear out;
    out.Totals = costs.YearTotals;
    double budgetToDate = 0, balanceToDate = 0;
    for (int m = 1; m <= 12; ++m) {
        const auto& c = costs.Months[static_cast<std::size_t>(m - 1)];
        auto& row = out.Months[static_cast<std::size_t>(m)];
        row.HasCosts = c.HasData;
        row.ShowBalance = c.Shown;
        row.Sums = c.Sums;
        row.Budget = MonthBudget(practice, s, m);
        budgetToDate += row.Budget;
        // Both sides are rounded before subtracting, so the balance agrees with the two amounts
        // printed beside it: 1000.004 less 900.006 gives 1000.00 - 900.01 = 99.99, where the raw
        // difference would print as 100.00.
        row.Balance = RoundToPence(row.Budget) - RoundToPence(row.Sums[NetStaffCosts]);
        balanceToDate += RoundToPence(row.Balance);
        row.BalanceToDate = balanceToDate;
        // Positive means under budget: 150.00 left of 2000.00 to date is 7.5. The test keeps a
        // budget of nothing from being divided by.
        row.Variance = std::fabs(budgetToDate) > 0.01 ? balanceToDate / budgetToDate * 100 : 0;
        out.BudgetTotal += RoundToPence(row.Budget);
    }
    return out;
}

// The minus sign comes with the number, so a plus is all that has to be added: 7.5 gives "+7.5 %".
std::string BudgetVarianceText(double variance) {
    if (std::fabs(variance) <= 0.01) return "";
    return (variance > 0 ? "+" : "") + common::FixedText(variance, 1) + " %";
}

// Unlike MonthBudget, head 0 is accepted here and has a name slot of its own. The all-budgets flag
// wins over whatever head is set.
std::string BudgetNameOf(const store::PracticeSettings& practice, const BudgetSelection& s) {
    if (s.All) return "All Budgets";
    if (s.Head < 0 || s.Head > 10) return "";
    return store::Trim(practice.BudgetNames[static_cast<std::size_t>(s.Head)]);
}

void PrintBudgetAnalysis(common::PrintJob& job, const BudgetAnalysisYear& year, const std::string& budgetName,
                         bool allBudgets, const PrintStamp& stamp, const BudgetPageStyle& style) {
    const BudgetShades shades = ShadesOf(job, style);
    ResetPageStyle(job);
    job.SetTransparentPrinting();
    // Shading first, so that rules and text print over it.
    ShadeTitleBoxes(job, 15, shades);
    // Left and right edges of the four blocks, with 3 mm gaps between them. The first block's
    // caption starts at 38 instead of 15, so no caption strip stands over the month column.
    const std::array<std::array<double, 2>, 4> blocks{{{15, 154}, {157, 183}, {186, 218}, {221, 254}}};
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const double left = b == 0 ? 38 : blocks[b][0], right = blocks[b][1];
        ShadeBlock(job, shades, left, blocks[b][0], right, Rows);
    }
    // Has to follow ShadeBlock, which has just laid the body tint over the month column as well.
    if (shades.Colour) job.ShadeBox(15, Rows.BodyTop, 38, Rows.TotalsTop, shades.Medium);
    ResetPageStyle(job);
    DrawTitleBoxes(job, 15);
    for (std::size_t b = 0; b < blocks.size(); ++b)
        DrawBlock(job, b == 0 ? 38 : blocks[b][0], blocks[b][0], blocks[b][1], Rows);
    for (double x : {38.0, 58.0, 74.0, 90.0, 106.0, 122.0, 138.0, 202.0, 237.0})
        job.DrawVerticalLine(x, HeadTop, Rows.TotalsBottom);

    PrintTitle(job, 20, 83);
    UseFont(job, 12, false, false, true);
    job.PrintTextAt(15, 21, "Name of Budget");
    UseFont(job, 12, true);
    job.PrintTextAt(55, 21, allBudgets ? std::string("All Budgets") : budgetName);
    UseFont(job, 9);
    job.PrintTextAt(15, 33, PrintedOn(stamp, true));

    UseFont(job, 9, true);
    job.PrintTextAt(39, 44.75, "Gross payments to staff from the selected budget.");
    job.PrintTextCentred(157, 44.75, 26, "Net staff costs");
    job.PrintTextCentred(186, 44.75, 32, "Budget");
    job.PrintTextCentred(221, 44.75, 33, "Figures to date");
    UseFont(job, 8);
    const std::array<HeadingColumn, 12> heads{
        {{38, 58, {"Salaries"}},
         {58, 74, {"Approved", "Overtime"}},
         {74, 90, {"Cash", "Adjustment"}},
         {90, 106, {"Relief", "Payments"}},
         {106, 122, {"Employer's", "NIC"}},
         {122, 138, {"Employer's", "Pension", "Contribution"}},
         {138, 154, {"Less any", "recovered", "SSP/SMP"}},
         {157, 183, {"See below for", "method of calcul-", "ating net staff costs"}},
         {186, 202, {"Budget", "available"}},
         {202, 218, {"Balance", "this", "month"}},
         {221, 237, {"Balance", "to date"}},
         {237, 254, {"Variance(%)", "under/over", "budget"}}}};
    for (const auto& h : heads)
        PrintHeadingLines(job, h, HeadTop);

    const double figureSize = allBudgets ? 7 : 9;
    for (int m = 1; m <= 12; ++m) {
        const auto& row = year.Months[static_cast<std::size_t>(m)];
        // Month 1 prints at 69 and month 12 at 157, clear of the totals rule at 166.
        const double y = 69 + 8 * (m - 1);
        UseFont(job, 9, true);
        job.PrintTextCentred(15, y, 23, store::MonthNames()[static_cast<std::size_t>(m)]);
        UseFont(job, figureSize);
        // Without costs the cells stay blank. With costs, net staff costs print even when zero,
        // and the other columns print from just over half a penny either way.
        if (row.HasCosts) {
            for (std::size_t k = 0; k < SumRight.size(); ++k)
                if (k == NetStaffCosts || std::fabs(row.Sums[k]) > 0.005)
                    job.PrintTextRightAligned(Inside(k), y, common::FormatAmountText(row.Sums[k]));
        }
        job.PrintTextRightAligned(BudgetRight - 1, y, common::FormatAmountText(row.Budget));
        // The budget has been printed by now, so months after the last one with costs still show
        // what is available but no balance or variance.
        if (!row.ShowBalance) continue;
        job.PrintTextRightAligned(BalanceRight - 1, y, common::FormatAmountText(row.Balance));
        job.PrintTextRightAligned(ToDateRight - 1, y, common::FormatAmountText(row.BalanceToDate));
        const auto variance = BudgetVarianceText(row.Variance);
        if (!variance.empty()) job.PrintTextCentred(VarianceLeft, y, VarianceRight - VarianceLeft, variance);
    }
    UseFont(job, figureSize);
    // Totals print even when zero. The balance and variance columns have none, since their last
    // shown month already carries the figures to date.
    for (std::size_t k = 0; k < SumRight.size(); ++k)
        job.PrintTextRightAligned(Inside(k), 169.5, common::FormatAmountText(year.Totals[k]));
    job.PrintTextRightAligned(BudgetRight - 1, 169.5, common::FormatAmountText(year.BudgetTotal));

    UseFont(job, 8, true);
    job.PrintTextAt(38, 180, "Net staff costs:  ");
    UseFont(job, 8);
    job.PrintTextAt(63, 180,
                    "Calculated from the gross expenditure on salaries, overtime and cash adjustments, plus "
                    "employer's NIC and pension contributions, using the percentage ");
    job.PrintTextAt(63, 184, "figures which were declared in each employee's pay details screen");
}

bool PrintBudgetAnalysisDocument(common::PrintJob& job, const store::DataSet& data,
                                 const store::PracticeSettings& practice, const store::TaxParameters& tax,
                                 const BudgetSelection& selection, bool inColour, const PrintStamp& stamp,
                                 const BudgetPageStyle& style) {
    job.PrintInColour = inColour ? 1 : 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetLandscape();
    job.ShowPrintProgress("Printing budget summaries", "budget summaries");
    // Must come before the monthly records are read below, or the net costs would be worked out
    // from the earlier SSP recovery.
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, tax.SSPRecoveryPercent);
    const auto year = WorkOutBudgetAnalysis(ReadAllEmployees(data), ReadYearOfMonthlyRecords(data), practice,
                                            tax, selection);
    job.ProcessPendingEvents();
    // A cancel also returns false, before anything is drawn on the page.
    if (job.PrintCancelled == -1) return false;
    PrintBudgetAnalysis(job, year, BudgetNameOf(practice, selection), selection.All, stamp, style);
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    return true;
}

} // namespace pensions
