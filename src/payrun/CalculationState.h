#pragma once
// The working state shared by the per-employee calculation routines. The records belong to the caller
// (the payrun commit, the gross-to-net dialog, the bonus wizard), so each can run the same routines on
// its own copies and decide what to keep.
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"
#include "store/TaxParameters.h"

namespace payrun {

struct CalculationState {
    CalculationState(store::EmployeeRecord& employee, store::MonthlyRecord& monthly,
                     store::TotalsRecord& totals, const store::TempAdjustmentRecord& adjustment,
                     const store::TaxParameters& tax, const store::PracticeSettings& practice)
        : CurrentEmployee(employee), CurrentMonthly(monthly), CurrentTotals(totals), Adjustment(adjustment),
          Tax(tax), Practice(practice) {}

    store::EmployeeRecord& CurrentEmployee;
    // The month's record being built.
    store::MonthlyRecord& CurrentMonthly;
    // The previous month's totals on entry, this month's on exit.
    store::TotalsRecord& CurrentTotals;
    // The employee's adjustments of the month.
    const store::TempAdjustmentRecord& Adjustment;
    const store::TaxParameters& Tax;
    const store::PracticeSettings& Practice;

    // The parsed tax code of CurrentEmployee (TaxCodeNumber, TaxCodeBR, TaxCodeNT, TaxCodeK).
    store::TaxCodeFlags TaxCode;
    // The tax month, 1 = April .. 12 = March.
    int CurrentTaxPeriod = 0;

    // Set by CalculateTaxablePay, read by CalculatePAYE (pounds, held to the penny).
    double TaxablePayThisMonth = 0;
    // Set by CalculatePAYE: 1 on the month-1 basis.
    int TaxCodeMonth1 = 0;
};

} // namespace payrun
