#pragma once
// The month's pay subject to National Insurance.
#include "payrun/CalculationState.h"

namespace payrun {

// Sets MonthlyRecord.NIablePay of `m` from its pay elements, NIable extra payments, deductions before
// NIC, exempt vouchers and a registrar's car allowance; never below 0.
void CalculateNIablePay(store::MonthlyRecord& m, const store::TaxParameters& tax);
inline void CalculateNIablePay(CalculationState& s) {
    CalculateNIablePay(s.CurrentMonthly, s.Tax);
}

// Takes the exempt childcare vouchers off MonthlyRecord.NIablePay (floored at 0), for callers that have
// put one post's pay there.
void DeductVouchersFromNIablePay(store::MonthlyRecord& m, const store::TaxParameters& tax);

} // namespace payrun
