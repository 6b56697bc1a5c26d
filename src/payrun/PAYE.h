#pragma once
// PAYE income tax of a month, cumulative or on the month-1 basis.
#include "payrun/CalculationState.h"

namespace payrun {

// The free pay to date of a tax-code number over `months` months (before a K code's sign).
double FreePayToDate(int taxCodeNumber, int months);

// Works out MonthlyRecord.TaxDeducted, FreePayToDate and TaxNotDeducted of CurrentMonthly from the
// parsed tax code, TaxablePayThisMonth and the totals brought forward, and updates the totals. Sets
// TaxCodeMonth1.
void CalculatePAYE(CalculationState& s);

} // namespace payrun
