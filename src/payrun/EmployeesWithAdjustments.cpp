/*
 * Decides whether an employee's month departs from the standing pay, by comparing the month's
 * adjustment record with the snapshot in the payrun state. EmployeeHasAdjustments returns at the
 * first difference it finds, and FindEmployeesWithAdjustments writes the answers into the state as
 * -1 or 0. Items with a standing value are compared with it, while one-off items such as overtime
 * or cash count as soon as they are not zero.
 */
#include "payrun/EmployeesWithAdjustments.h"

#include <cmath>

#include "payrun/PayElements.h"

namespace payrun {

using store::TempAdjustmentRecord;

namespace {

// The difference must exceed the tolerance, so that rounding in stored float amounts is not taken
// for a change.
bool Differs(double a, double b, double by) {
    return std::fabs(a - b) > by;
}
bool AwayFromZero(double a, double by) {
    return std::fabs(a) > by;
}

// Slots are compared by position, so the same payment moved to another slot counts as a change.
// Texts are trimmed first, which keeps padding from counting, but a changed tax, NIC or pension
// switch counts even when the amount is the same.
bool ExtrasChanged(const StandingPaySnapshot& s, const TempAdjustmentRecord& a) {
    for (int k = 0; k < 3; ++k) {
        const auto& p = s.StandardExtraPayments[k];
        if (Differs(a.ExtraPaymentAmount[k], p.Amount, 0.005) ||
            a.ExtraPaymentText[k].Trimmed() != p.PayslipText.Trimmed() ||
            a.ExtraPaymentTaxable[k] != p.BeforeTax || a.ExtraPaymentNIable[k] != p.BeforeNIC ||
            a.ExtraPaymentPensionable[k] != p.Pensionable)
            return true;
        const auto& d = s.StandardExtraDeductions[k];
        if (Differs(a.DeductionAmount[k], d.Amount, 0.005) ||
            a.DeductionText[k].Trimmed() != d.PayslipText.Trimmed() ||
            a.DeductionBeforeTax[k] != d.BeforeTax || a.DeductionBeforeNIC[k] != d.BeforeNIC ||
            a.DeductionReducesPensionablePay[k] != d.BeforePension)
            return true;
    }
    return false;
}

// Rebuilds the pensionable pay the standing figures would give and compares both the employee's
// and the employer's figure with it. Posts of 1000, a pensionable payment of 50 and a deduction of
// 20 before pension give 1030; a stored 1030 is no change, 1040 is one. Outside the NHS scheme
// nothing is compared.
bool PensionChanged(const StandingPaySnapshot& s, const TempAdjustmentRecord& a) {
    if (s.StandardPensionScheme != NHSScheme) return false;
    double standard = 0;
    for (float amount : s.StandardPayAmounts)
        standard += amount;
    for (int k = 0; k < 3; ++k) {
        const auto& p = s.StandardExtraPayments[k];
        if (p.Amount > 0.001 && p.Pensionable == 1) standard += p.Amount;
        const auto& d = s.StandardExtraDeductions[k];
        if (d.Amount > 0.001 && d.BeforePension == 1) standard -= d.Amount;
    }
    if (Differs(a.EmployeePensionablePay, standard, 0.01) ||
        Differs(a.EmployerPensionablePay, standard, 0.01))
        return true;
    // Hours matter for part-time members only.
    return s.StandardNHSPartTime == 1 && Differs(a.PensionableHours, s.StandardPensionableHours, 1);
}

} // namespace

bool EmployeeHasAdjustments(const PayrunState& state, const TempAdjustmentRecord& a, int employee) {
    const StandingPaySnapshot& s = state.Snapshot[employee];
    // For a partner only the skip mark and the drawings decide; the posts, extras and payslip
    // message below are not looked at.
    if (state.EmployeePayCategory[employee] == PartnerCategory)
        return a.Skip != 0 || Differs(a.PartnerDrawings, s.StandardPartnerDrawings, 0.01);

    for (int p = 0; p < 5; ++p) {
        if (Differs(a.PostSalary[p], s.StandardPayAmounts[p], 0.01) ||
            AwayFromZero(a.PostApprovedOvertimeHours[p], 0.01) ||
            AwayFromZero(a.PostUnapprovedOvertimeHours[p], 0.01) ||
            AwayFromZero(a.PostCashAdjustment[p], 0.01) || AwayFromZero(a.PostReliefPayment[p], 0.005))
            return true;
    }
    if (a.SSPDays != 0 || a.SMPHigherRateWeeks != 0 || a.SMPLowerRateWeeks != 0 || a.SPPWeeks != 0 ||
        a.SAPWeeks != 0)
        return true;
    if (AwayFromZero(a.CarAllowanceAdjustment, 0.01) || AwayFromZero(a.CarExpenses, 0.01)) return true;
    if (a.Skip != 0) return true;
    if (AwayFromZero(a.SMPNewScheme, 0.01) || AwayFromZero(a.SAPNewScheme, 0.01)) return true;
    // A back-dated statutory payment or a changed fixed pension deduction is an adjustment too:
    // left out, a month whose only change it is would be stored as having none and lose it on reopening.
    if (AwayFromZero(a.BackdatedSMP, 0.001) || AwayFromZero(a.FixedPensionAdjustment, 0.005)) return true;
    if (ExtrasChanged(s, a) || PensionChanged(s, a)) return true;
    // An absence slot in use counts by itself, even with no SSP days noted.
    for (const auto& slot : a.SSPAbsences)
        if (store::InUse(slot.InUse)) return true;
    const int month = state.CurrentTaxPeriod;
    // The month is checked before it serves as an index; outside 1 to 12 no message is looked up
    // and the answer is no. A message of blanks alone does not count.
    return month >= 1 && month <= 12 && !store::Trim(state.PayrunPayslipMessages[month][employee]).empty();
}

// An employee number below 1 means all employees, from 1 to MaxEmployees; otherwise only that
// employee's flag is rewritten.
void FindEmployeesWithAdjustments(
    PayrunState& state, const std::array<store::TempAdjustmentRecord, store::MaxEmployees + 1>& adjustments,
    int employee) {
    // Cleared on each call, so afterwards it speaks only for the employees this call went through.
    state.AnyAdjustmentsPresent = 0;
    const int first = employee < 1 ? 1 : employee;
    const int last = employee < 1 ? store::MaxEmployees : employee;
    for (int e = first; e <= last; ++e) {
        const bool has = EmployeeHasAdjustments(state, adjustments[e], e);
        state.EmployeeHasAdjustments[e] = has ? -1 : 0;
        if (has) state.AnyAdjustmentsPresent = -1;
    }
}

} // namespace payrun
