#pragma once
// The employer's payment record (P32) of the year: the month's PAYE, student loan, NIC and the
// statutory pay recovered, month by month, with the e-filing incentive taken from its month.
#include <array>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace views {

// Columns 2..15 of the record (index 0 and 1 unused; column 1 is the month number).
enum P32Column {
    IncomeTax = 2,
    StudentLoan = 3,
    NetIncomeTax = 4,
    GrossNIC = 5,
    SSPRecovered = 6,
    SMPRecovered = 7,
    SMPCompensation = 8,
    SPPRecovered = 9,
    SPPCompensation = 10,
    SAPRecovered = 11,
    SAPCompensation = 12,
    NICDeductions = 13,
    NetNIC = 14,
    TotalDue = 15,
};
constexpr int P32ColumnCount = 16;
using P32Figures = std::array<double, P32ColumnCount>;

// The four-line headings of columns 1..15 (lines separated by line feeds).
const std::array<std::string, P32ColumnCount>& P32Headings();

struct P32Month {
    P32Figures Columns{};
    // False for a month with nothing to pay or recover: its row stays blank.
    bool Shown = false;
    // The e-filing incentive was taken from this month's payment.
    bool Incentive = false;
};

struct P32Year {
    std::array<P32Month, 12> Months;
    P32Figures Totals{};
    // The month (1..12) whose payment the incentive reduced, 0 when none.
    int IncentiveMonth = 0;
    std::string StarText;
};

// The record from the twelve months' records (each 120 records, index 0 = employee 1).
P32Year ComputeP32(const std::vector<std::vector<store::MonthlyRecord>>& year,
                   const store::PracticeSettings& practice, const store::TaxParameters& tax);

// Recomputes the SSP recovered of months 1 to 12 in Monthly.p07, then the record.
P32Year BuildP32(const store::DataSet& data, const store::PracticeSettings& practice,
                 const store::TaxParameters& tax);

// A cell as the record shows it: blank for a month not shown or a sum of exactly zero; column 3 in
// whole pounds; the total due always.
std::string P32Cell(const P32Month& month, int column);
std::string P32TotalCell(const P32Year& year, int column);

// The grid's width and height in twips when it shows every column and row: widths and heights are laid
// out in these proportions, and a narrower grid scrolls.
constexpr int P32WholeGridWidth = 11600;
constexpr int P32WholeGridHeight = 3975;
// The P32 view's width and its grid's size in twips by the screen's size class: the smallest class shows
// part of the others' grid.
struct P32ViewSizes {
    int ViewWidth = 0;
    int GridWidth = 0;
    int GridHeight = 0;
};
P32ViewSizes P32ViewSizesFor(int zoomLevel);

} // namespace views
