#pragma once
// A month's payrun as the monthly summary shows it: one row per employee paid, 41 columns, and a
// totals row.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"
#include "views/ViewRecords.h"

namespace views {

constexpr int SummaryColumnCount = 41;
using SummaryCells = std::array<std::string, SummaryColumnCount>;

// The column headings; a line feed separates the lines of one heading.
const SummaryCells& SummaryHeadings();

struct SummaryRow {
    int Employee = 0;
    // Column 0 the name, 1..40 the figures as the grid shows them; an empty text is a blank cell.
    SummaryCells Cells;
};

struct MonthlySummary {
    int Period = 0;
    // "Summary of month's payrun calculations  -  May 2007"
    std::string Caption;
    std::vector<SummaryRow> Rows;
    SummaryCells Totals;
};

// The cells of one employee's row.
SummaryRow SummaryRowOf(int employee, const store::EmployeeRecord& e, const store::MonthlyRecord& m,
                        const store::MonthSummary& month, const store::TotalsRecord& totals,
                        const store::TaxParameters& tax, const store::PracticeSettings& practice);

// The totals row of the rows: the columns that add up, each the sum of the cells as shown.
SummaryCells SummaryTotals(const std::vector<SummaryRow>& rows);

// Recomputes the month's SSP recovered in Monthly.p07, then builds the summary of tax month `period`
// (no rows when nobody but partners was paid).
MonthlySummary BuildMonthlySummary(const store::DataSet& data, const store::TaxParameters& tax,
                                   const store::PracticeSettings& practice, int period);

// The message of a month without payroll calculations.
ViewMessage NoSummaryMessage(int period);

} // namespace views
