#pragma once
// The summary sheets of a tax month: one row per employee on two landscape pages (page 1 what made up
// the pay, page 2 tax, NIC, deductions and net pay), in a large size (each page on its own sheet, split
// into sheets A and B above 60 employees) or a small size (both pages side by side on one sheet).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "printing/PayrollYear.h"
#include "printing/YearEndFigures.h"

namespace printing {

enum class SummarySize { Large, Small };

// The small size holds at most this many employees.
inline constexpr int SmallSummaryLimit = 102;
// Rows of a large sheet A before the rest go to sheet B.
inline constexpr int SummaryRowsPerSheet = 60;

struct SummaryLayout {
    double RowHeight = 3.5;
    double FontSize = 7;
    double Scale = 0.9;
    double Inset = 0.75;
    int ThickWidth = 6;
    bool Split = false; // sheets A and B
};
SummaryLayout SummaryLayoutFor(SummarySize size, int employees);

// Column positions X1.. of a page (index 0 unused), scaled as the size asks.
std::vector<double> SummaryColumns(int page, SummarySize size);

// One figure of a row: nullopt prints nothing; a value under 0.01 in size prints only where the
// column prints zeros.
using SummaryFigure = std::optional<double>;
inline constexpr int SummaryPage1Columns = 21; // X2..X23
inline constexpr int SummaryPage2Columns = 18; // X2..X20

struct SummarySheetRow {
    int Employee = 0;
    std::string Name;
    // False: a row of an employee without a payslip this month, with Note in place of figures.
    bool Paid = true;
    std::string Note;
    std::array<SummaryFigure, SummaryPage1Columns> Page1{};
    std::array<SummaryFigure, SummaryPage2Columns> Page2{};
    std::string TaxCode, Letter;
};

// Columns (0-based from X2) that carry no total.
bool SummaryTotalled(int page, int column);
// The running totals of rows, column by column, every figure rounded to pence before it is added.
std::vector<double> SummaryTotals(int page, const std::vector<SummarySheetRow>& rows);

// The rows of tax month `period`: the paid employees, then those without a payslip.
std::vector<SummarySheetRow> SummarySheetRows(const PayrollYear& year, int period);

struct SummaryPrint {
    int Period = 1;
    SummarySize Size = SummarySize::Large;
    PrintMoment Moment;
};

// Print the pages into the open document; neither starts nor ends the document.
void PrintSummarySheetPage1(common::PrintJob& job, const PayrollYear& year, const SummaryPrint& print);
void PrintSummarySheetPage2(common::PrintJob& job, const PayrollYear& year, const SummaryPrint& print);

} // namespace printing
