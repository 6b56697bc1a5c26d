#include "payrun/StudentLoan.h"

#include <cmath>

#include "common/Rounding.h"
#include "payrun/PayElements.h"

namespace payrun {

namespace {

// Deductions are whole pounds, any part of a pound dropped; the guard keeps a product held a hair
// below a whole pound from losing it.
double WholePoundsDown(double amount) {
    return std::floor(amount + 1e-9);
}

} // namespace

void CalculateStudentLoan(CalculationState& s) {
    store::MonthlyRecord& m = s.CurrentMonthly;
    m.StudentLoanDeduction = 0;
    if (m.PayCategory == PartnerCategory || s.CurrentEmployee.StudentLoan == 0) return;
    double threshold = common::RoundToPence(static_cast<double>(s.Tax.StudentLoanThreshold) / 12.0);
    // The earnings are those for Class 1 NIC exactly: exempt vouchers are not among them.
    double earnings = Pence(m.NIablePay);
    if (threshold >= earnings) return;
    double deduction = WholePoundsDown((earnings - threshold) * Percentage(s.Tax.StudentLoanRate) / 100.0);
    m.StudentLoanDeduction = static_cast<float>(deduction);
    AddToTotal(s.CurrentTotals.StudentLoanToDate, deduction);
}

} // namespace payrun
