#pragma once
// The end-of-year summary on HMRC's three-part laser stationery (the orange NI copy, the green tax copy
// and the blue P60 carry the same layout), in the portrait or the landscape design. Only the figures are
// printed, every position moved by the practice's up/down and left/right corrections; the alignment
// page marks every field where the summaries print it.
#include "common/PrintPrimitives.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"
#include "store/TaxParameters.h"

namespace printing {

enum class LaserSheetLayout { Portrait = 1, Landscape = 2 };
// The design a stored choice names: 2 is the landscape design, anything else the portrait one.
LaserSheetLayout LaserSheetLayoutOf(int value);

// One employee's summary as a document of its own; NI letters beyond the sheet's four lines continue on
// a further sheet with the employee's details. `ssp` is the SSP of the months with SSP recovered
// (SSPOfRecoveredMonths). False when the printer refused its set-up.
bool PrintLaserSummary(common::PrintJob& job, LaserSheetLayout layout,
                       const store::PracticeSettings& practice, const store::EmployeeRecord& employee,
                       const store::TotalsRecord& totals, double ssp);

// The alignment page: runs of "X" over every field of the design, as one document.
bool PrintLaserAlignmentPage(common::PrintJob& job, LaserSheetLayout layout,
                             const store::PracticeSettings& practice);

// The summaries of every employee in use but partners (leavers included), or of one employee, each its
// own document under the progress window "Printing P14/P60s". Each month's SSP recovered is worked
// out again first (and written back). Returns the number printed; a printer refusal or Cancel stops the
// run.
int PrintLaserSummaryRun(common::PrintJob& job, const store::DataSet& data,
                         const store::PracticeSettings& practice, const store::TaxParameters& tax,
                         LaserSheetLayout layout, int singleEmployee = 0);

} // namespace printing
