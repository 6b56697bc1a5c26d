#pragma once
// The employer's annual return summary (P35 parts 1 and 2) on plain A4 paper, with a continuation sheet
// (P35(CS)) for every 25 employees after the first ten, and the year's figures it prints.
#include <array>
#include <string>
#include <vector>

#include "common/PrintPrimitives.h"
#include "printing/YearEndFigures.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace printing {

struct P35Row {
    std::string Name;
    double NICs = 0; // employee's and employer's NIC of the year, all letters
    double Tax = 0;
};

struct P35Totals {
    std::array<double, 28> Boxes{}; // boxes 1..27 (0 unused)
    // Continuation sheets 1..5 (0 unused): NICs and tax totals.
    std::array<double, 6> SheetNICs{};
    std::array<double, 6> SheetTax{};
    int P14Count = 0;
    // The employees on the return, in employee-number order: the first ten on the summary page.
    std::vector<P35Row> Rows;
};

// The year's return: refreshes the SSP recovered of tax months 1 to 12 (the one thing it writes), then
// works out every box from the totals and monthly records of the employees in use but partners.
P35Totals CalculateP35Totals(const store::DataSet& data, const store::PracticeSettings& practice,
                             const store::TaxParameters& tax, const store::EOYDataRecord& eoy);

// The sheet that lists the k-th employee (1-based): 0 the summary page, 1..5 the continuation sheets.
int P35SheetOf(int k);
// "#####0. 00": pounds, a point, a blank and the pence (−5.5 is "-5. 50").
std::string P35AmountText(double amount);

// The employer's contracted-out number (ECON) of the practice's NHS pension scheme, by pension agency
// 1..3; empty for any other agency.
std::string EmployerContractedOutNumber(int agency);

enum class P35Mode { SentByInternet = 1, PaperWorksheet = 2 };

// Prints the summary page and its continuation sheets, each a document of its own. False when the
// printer refused a set-up (sheets already ended stay printed).
bool PrintP35Summary(common::PrintJob& job, P35Mode mode, const P35Totals& totals,
                     const store::EOYDataRecord& eoy, const store::PracticeSettings& practice,
                     const store::TaxParameters& tax, const PrintMoment& moment);

// The frame, headings and empty grid of one continuation sheet on the current page.
void PrintP35ContinuationSheet(common::PrintJob& job, P35Mode mode);

} // namespace printing
