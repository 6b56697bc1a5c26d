#pragma once
// A registrar's month: salary, the pension deduction fixed by the pension agency, car allowance and car
// expenses, and the back pay after a pay rise worked out from the earlier payslips of the tax year.
#include <optional>

#include "payrun/PayrunSetup.h"
#include "store/DataSet.h"
#include "store/Records.h"

namespace payrun {

struct RegistrarAmounts {
    double Salary = 0;
    double Pension = 0;
    double CarAllowance = 0;
    double CarExpenses = 0;
};

// Car expenses count only where the practice taxes or charges NIC on the profit element alone.
bool CarExpensesApply(const store::PracticeSettings& practice);

// The salary or the pension deduction more than a penny from the standing one.
bool RegistrarIsSpecial(const StandingPaySnapshot& snapshot, double salary, double pension);

// The pension and car allowance as differences from the standing ones; no pensionable pay for registrars.
void StoreRegistrarAdjustment(const StandingPaySnapshot& snapshot, const RegistrarAmounts& amounts,
                              bool expensesApply, store::TempAdjustmentRecord& adjustment);

// A registrar's car expenses of the month: the miles claimed at the allowed cost per mile.
double RegistrarCarExpenses(double miles, double costPerMile);

// The months typed, to the nearest whole month.
int BackDatedMonths(double typed);

struct BackDatedSums {
    double Pay = 0;
    double Superannuation = 0;
    double CarAllowance = 0;
};

// The differences between the employee's current salary, superannuation and car allowance and what each
// of the last `months` payslips of the tax year paid; months without a payslip add nothing. None when the
// months reach back before the tax year.
std::optional<BackDatedSums> SumBackDated(const store::DataSet& data, int employee, int currentTaxPeriod,
                                          int months);

} // namespace payrun
