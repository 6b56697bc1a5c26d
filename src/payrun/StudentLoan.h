#pragma once
// The month's student loan deduction, in whole pounds.
#include "payrun/CalculationState.h"

namespace payrun {

// Sets MonthlyRecord.StudentLoanDeduction from the month's earnings for Class 1 NIC and adds it to the
// student loan to date.
void CalculateStudentLoan(CalculationState& s);

} // namespace payrun
