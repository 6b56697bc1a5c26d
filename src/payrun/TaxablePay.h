#pragma once
// Pay figures derived from a month's record: taxable pay, gross pay and the month's extra payments
// less deductions.
#include "payrun/CalculationState.h"

namespace payrun {

// The pay subject to tax of `m` (may be negative).
double TaxablePayOf(const store::MonthlyRecord& m, const store::TaxParameters& tax);

// Sets TaxablePayThisMonth from CurrentMonthly.
void CalculateTaxablePay(CalculationState& s);

// The taxable pay of a monthly record of the previous tax year, with the current voucher cap.
double CalculateTaxablePayForCompliance(const store::MonthlyRecord& previousYearMonthly,
                                        const store::TaxParameters& tax);

// Pay of the posts, NIable or taxable extra payments and a registrar's car allowance (by its NIC option).
double CalculateGrossPay(const store::MonthlyRecord& m);

// The month's extra payments less its deductions, whatever their tax and NIC flags.
double SumRegularAdjustments(const store::MonthlyRecord& m);

} // namespace payrun
