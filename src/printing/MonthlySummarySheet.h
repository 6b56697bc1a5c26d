#pragma once
// The monthly summary view's printout: the month's rows on landscape A4, the pay items on page 1 and
// tax, NIC, deductions and net pay on page 2, each page with the names and the totals row.
#include <string>

#include "common/PrintPrimitives.h"
#include "views/MonthlySummary.h"

namespace printing {

// Sets up the printer (colour when asked), prints both pages and ends the document; false when the
// printer refused or the run was cancelled (the document is then thrown away).
bool PrintMonthlySummarySheets(common::PrintJob& job, const views::MonthlySummary& summary,
                               const std::string& practiceTitle, bool colour);

} // namespace printing
