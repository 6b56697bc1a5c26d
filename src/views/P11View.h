#pragma once
// An employee's deduction working sheet for the year as the P11 view shows it: one row per tax month,
// columns 1 ("NI") to 23 ("8"), and the year's totals by NI letter.
#include <array>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/TaxParameters.h"

namespace views {

constexpr int P11ColumnCount = 24; // columns 1..23; index 0 unused
using P11Cells = std::array<std::string, P11ColumnCount>;

// "NI", "1a" .. "1j", " ", "Tax Code", "2", "3", "4a", "4b", "5", "6", "6a", "6b", "7", "8".
const P11Cells& P11Headings();

// One letter's year totals: the letter, 1a, 1b, 1c, 1d, 1e.
using P11LetterTotals = std::array<std::string, 6>;

struct P11Sheet {
    int Employee = 0;
    // "Deduction Working Sheet (P11) for " + the employee's name.
    std::string Caption;
    // Tax months 1..12; a month without a payslip holds only its number in column 12.
    std::array<P11Cells, 12> Months;
    // Every NI letter used in the year, in the order of the letters (three rows are laid out; more go
    // below them).
    std::vector<P11LetterTotals> Letters;
    // Columns 1f to 1j of the year: SSP, SMP, SPP, SAP, student loan.
    std::array<std::string, 5> StatutoryTotals;
    // Pay and tax of the previous employment (row 14) and of this one (row 15).
    std::string PreviousPay, PreviousTax, ThisPay, ThisTax;
};

// The row of tax month `period` from its monthly record and the totals written for that month.
P11Cells P11MonthRow(int period, const store::MonthlyRecord& m, const store::TotalsRecord& totals,
                     const store::TaxParameters& tax);

// The year block from the year's totals (the latest at or before March) and the employee record.
void FillP11Year(P11Sheet& sheet, const store::TotalsRecord& year, const store::EmployeeRecord& e);

P11Sheet BuildP11Sheet(const store::DataSet& data, const store::TaxParameters& tax, int employee);

// The P11 view's width in twips, window frame included, by the screen's size class (`zoomLevel`) and width.
int P11ViewWidthTwips(int zoomLevel, int screenWidthTwips);

// The P11 view's sizes in twips by the screen's size class: its height (frame included), its grid, and
// whether the grid scrolls sideways. The largest classes show every column in a grid without scroll bars.
struct P11ViewSizes {
    int ViewHeight = 0;
    int GridWidth = 0;
    int GridHeight = 0;
    bool Scrolls = false;
};
P11ViewSizes P11ViewSizesFor(int zoomLevel);
// The grid's width and height in twips when it shows every column and row: widths and heights are laid
// out in these proportions.
constexpr int P11WholeGridWidth = 15510;
constexpr int P11WholeGridHeight = 4485;

} // namespace views
