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

// Average weekly earnings (the monthly average × 12 / 52) below the weekly lower earnings limit: no SSP,
// SMP, SPP or SAP is due.
bool BelowLowerEarningsLimit(double averageMonthlyPay, const store::TaxParameters& tax);
// The average weekly earnings of an average monthly pay, as the limit is tested.
double AverageWeeklyEarnings(double averageMonthlyPay);

// The weekly 90 % rate: 90 % of the average weekly earnings, any fraction of a penny rounded up.
double StatutoryPayHigherRate(double averageMonthlyPay);

} // namespace payrun
