#pragma once
// The figures behind the column ids of the user-defined summaries: a month's 121 catalogue figures of
// an employee's post, and a row's cells gathered over the months of a period.
#include <array>
#include <string>
#include <vector>

#include "pensions/ReimbursementClaim.h"
#include "pensions/UserSummaryCatalogue.h"

namespace pensions {

// One month's figures by column id (index 0 is the empty column).
struct SummaryMonthFigures {
    std::array<double, SummaryColumnIdCount + 1> Value{};
    std::array<std::string, SummaryColumnIdCount + 1> Text{};
};

struct SummaryMonthInput {
    const store::EmployeeRecord& Employee;
    const store::MonthlyRecord& Month; // a month with a payslip
    const store::TotalsRecord& Totals; // the latest totals at or before the month
    int Post = 1;                      // the row's post, 1..5
    int BudgetHead = AllBudgets;
    const store::PracticeSettings& Practice;
    const store::TaxParameters& Tax;
};
SummaryMonthFigures SummaryFiguresOfMonth(const SummaryMonthInput& in);

// A row's cells, one per layout column.
struct SummaryCells {
    std::vector<double> Values;
    std::vector<std::string> Texts;
};

// What the figures of every row read besides the records.
struct SummaryScope {
    ReportPeriod Period;
    int BudgetHead = AllBudgets;
    store::TaxParameters Tax;
};

// The row's cells for the layout's column ids over the months of the period: summed columns add the
// months' figures rounded to pence, last-value columns keep the last month with a payslip, text columns
// its text. A row without a payslip in the period keeps zeros and empty texts.
SummaryCells SummaryRowCells(const PensionSource& source, const SummaryScope& scope,
                             const std::vector<int>& columnIds, const ClaimEntry& row);

// Adds a row's cells to the running totals of the totalled columns (each side rounded to pence).
void AddToRunningTotals(std::vector<double>& totals, const std::vector<int>& columnIds,
                        const SummaryCells& cells);

} // namespace pensions
