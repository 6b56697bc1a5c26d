#pragma once
// Statutory sick pay and the weekly-scheme maternity, paternity and adoption pay of a month.
#include "payrun/CalculationState.h"

namespace payrun {

enum class StatutoryPayKind { SMP = 1, SPP = 2, SAP = 3 };

// SSP for `sspDays` days from the average monthly pay. With `addToTotals` the amount is also added to
// the SSP to date (the payrun passes CurrentMonthly.SSPPaid as `result`).
void CalculateSSP(CalculationState& s, double averageMonthlyPay, int sspDays, float& result,
                  bool addToTotals);

// SMP, SPP or SAP of the month into CurrentMonthly; SPP uses only `lowerRateWeeks`.
void CalculateStatutoryPay(CalculationState& s, int higherRateWeeks, int lowerRateWeeks,
                           double averageMonthlyPay, bool addToTotals, StatutoryPayKind kind);

// The weekly 90 % rate: 90 % of the average weekly earnings, any fraction of a penny rounded up.
double StatutoryPayHigherRate(double averageMonthlyPay);

} // namespace payrun
