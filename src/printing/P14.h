#pragma once
// The P14 on plain A4 paper in landscape: one employee's year of pay, tax, NIC and statutory payments,
// the form's labels and rulings drawn with the figures.
#include "common/PrintPrimitives.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"
#include "store/TaxParameters.h"

namespace printing {

// Prints the P14 of one employee onto the open document, from the year totals (the latest totals at or
// before tax month 12) and the SSP of the months with SSP recovered (SSPOfRecoveredMonths). A page that
// is not the first starts a new page; NI letters beyond the form's four rows continue on a further sheet
// with the same details. Returns the number of sheets.
int PrintP14(common::PrintJob& job, bool firstPage, const store::PracticeSettings& practice,
             const store::EmployeeRecord& employee, const store::TotalsRecord& totals, double ssp);

// Every employee in use but partners, leavers included, as one landscape document under the progress
// window "Printing P14/P60s", after the SSP recovered of every month is worked out afresh. False when
// the printer refused its set-up or printing was cancelled.
bool PrintP14Run(common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
                 const store::TaxParameters& tax);

} // namespace printing
