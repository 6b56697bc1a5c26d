#pragma once
// Class 1 National Insurance contributions of a month, with the contracted-out rebates and the
// earnings columns of the deduction working sheet.
#include "payrun/CalculationState.h"

namespace payrun {

// Works out the NIC fields of `m` from MonthlyRecord.NIablePay and its NI table letter. With
// `addToTotals` the month is added to the letter's totals in `totals`. A letter outside 1..11 has no
// rates and adds to no total.
void CalculateNIC(store::MonthlyRecord& m, store::TotalsRecord& totals, const store::TaxParameters& tax,
                  bool addToTotals);
// Adds the month's NIC figures, as they stand in `m`, to its letter's totals (none for a letter
// outside 1..11).
void AddNICToTotals(const store::MonthlyRecord& m, store::TotalsRecord& totals);
inline void CalculateNIC(CalculationState& s, bool addToTotals) {
    CalculateNIC(s.CurrentMonthly, s.CurrentTotals, s.Tax, addToTotals);
}

} // namespace payrun
