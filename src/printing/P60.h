#pragma once
// The P60 end-of-year certificate: the complete substitute form on blank A4 paper (with or without
// shading), and the figures alone on HMRC's pre-printed single-sheet stationery, with its alignment page.
// Each call prints one document of one employee.
#include "common/PrintPrimitives.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"

namespace printing {

// Prints and ends the substitute P60 of one employee from the year totals; `shading` 1 draws the grey
// panels, 0 the form in outline. NI letters beyond the four rows go on a further sheet. False when the
// printer refused its set-up.
bool PrintP60Substitute(common::PrintJob& job, int shading, const store::PracticeSettings& practice,
                        const store::EmployeeRecord& employee, const store::TotalsRecord& totals);

enum class StationeryMode { Print = 0, AlignmentTest = 1 };
// Prints and ends one P60 on the stationery (or the alignment page of X patterns), every position moved
// by the practice's up/down and left/right corrections. Any other mode makes an empty document.
bool PrintP60OnStationery(common::PrintJob& job, int mode, const store::PracticeSettings& practice,
                          const store::EmployeeRecord& employee, const store::TotalsRecord& totals);

// The P60s of every employee in use but partners and those who left before the year's end, or of one
// employee, each its own document under the progress window `caption`. Returns the number printed; stops at a
// printer refusal or Cancel. `stationery` prints on the pre-printed sheets, otherwise the substitute with
// `shading`.
int PrintP60Run(common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
                bool stationery, int shading, int singleEmployee = 0);

} // namespace printing
