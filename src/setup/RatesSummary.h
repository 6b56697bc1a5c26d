#pragma once
// "Summary of rates of Income Tax, NIC, SSP and SMP": one A4 portrait page of the rates in force.
#include "common/Dates.h"
#include "common/PrintPrimitives.h"
#include "store/TaxParameters.h"

namespace setup {

// Prints onto the job's canvas and ends the document; nothing when the printer cannot be prepared.
void PrintRatesSummary(common::PrintJob& job, const store::TaxParameters& tax, const common::Date& today);

} // namespace setup
