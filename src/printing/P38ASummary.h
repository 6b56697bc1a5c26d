#pragma once
// The list of people sent on the P38A (the return of those paid outside the payroll), the sheets that
// follow its e-filing receipt: ten entries a landscape page, read afresh from EOYP38AData.p07.
#include <vector>

#include "common/PrintPrimitives.h"
#include "printing/YearEndFigures.h"
#include "store/DataSet.h"

namespace printing {

// Prints and ends one document of one or two pages; false when the printer refused its set-up.
bool PrintP38ASummary(common::PrintJob& job, const std::vector<store::P38AEmployeeRecord>& entries,
                      const PrintMoment& moment);
bool PrintP38ASummary(common::PrintJob& job, const store::DataSet& data, const PrintMoment& moment);

} // namespace printing
