/*
 * Compares a registrar's typed month with the standing pay snapshot and stores it in the
 * adjustment record, the salary as a full amount but pension and car allowance as differences.
 * SumBackDated works apart from that: it reads the employee record and earlier monthly records and
 * returns sums without storing them.
 */
#include "payrun/RegistrarAdjustment.h"

#include <cmath>

#include "common/Rounding.h"

namespace payrun {

bool CarExpensesApply(const store::PracticeSettings& practice) {
    return practice.CarAllowanceTaxOption == 2 || practice.CarAllowanceNICOption == 2;
}

bool RegistrarIsSpecial(const StandingPaySnapshot& snapshot, double salary, double pension) {
    return common::PenceApart(salary, snapshot.StandardPayAmounts[0]) > 1 ||
           common::PenceApart(pension, snapshot.StandardRegistrarSuperannuation) > 1;
}

void StoreRegistrarAdjustment(const StandingPaySnapshot& snapshot, const RegistrarAmounts& amounts,
                              bool expensesApply, store::TempAdjustmentRecord& a) {
    a.PostSalary[0] = static_cast<float>(amounts.Salary);
    a.FixedPensionAdjustment = static_cast<float>(amounts.Pension - snapshot.StandardRegistrarSuperannuation);
    a.CarAllowanceAdjustment = static_cast<float>(amounts.CarAllowance - snapshot.StandardCarAllowance);
    // Writing zero clears expenses stored by an earlier entry once they no longer apply.
    a.CarExpenses = expensesApply ? static_cast<float>(amounts.CarExpenses) : 0.0f;
    a.EmployeePensionablePay = 0;
    a.EmployerPensionablePay = 0;
}

double RegistrarCarExpenses(double miles, double costPerMile) {
    return miles * costPerMile;
}

int BackDatedMonths(double typed) {
    // Halves round away from zero, so 2.5 typed becomes 3 months.
    return static_cast<int>(std::lround(typed));
}

std::optional<BackDatedSums> SumBackDated(const store::DataSet& data, int employee, int currentTaxPeriod,
                                          int months) {
    // In period 4, three months read periods 3, 2 and 1; four would reach period 0 and give none.
    if (currentTaxPeriod - months < 1) return std::nullopt;
    BackDatedSums sums;
    if (months <= 0) return sums;
    const store::EmployeeRecord e = data.ReadEmployeeRecord(employee);
    // Both stored floats go to pence before subtraction, so float error does not build up over the
    // months.
    const auto pence = [](float v) { return static_cast<double>(common::RoundToPenceSingle(v)); };
    for (int k = 1; k <= months; ++k) {
        const store::MonthlyRecord m = data.ReadMonthlyRecord(employee, currentTaxPeriod - k);
        if (!store::InUse(m.InUse)) continue;
        // A payslip of 2,900.00 against a current salary of 3,000.00 adds 100.00; a payslip above
        // the current salary lowers the sum.
        sums.Pay += pence(e.Posts[0].MonthlySalary) - pence(m.PostSalary[0]);
        sums.Superannuation += pence(e.RegistrarMonthlySuperannuation) - pence(m.FixedPensionContribution);
        sums.CarAllowance += pence(e.RegistrarCarAllowance) - pence(m.CarAllowance);
    }
    return sums;
}

} // namespace payrun
