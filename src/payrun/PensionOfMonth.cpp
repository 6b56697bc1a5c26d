/*
 * Backs the dialog in which the operator overrides the month's pensionable pay. Changing a switch
 * stores it and recalculates the pay at once, while accepting the dialog stores the typed amounts
 * without recalculating. PensionSwitch fixes the order of the five switches that the other methods
 * index by.
 */
#include "payrun/PensionOfMonth.h"

#include "common/NumberText.h"

namespace payrun {

// Type 5 is tested first, so the part-time flag has no effect on an assistant.
PensionMemberKind PensionMemberKindOf(const store::EmployeeRecord& e) {
    if (e.EmployeeType == 5) return PensionMemberKind::Assistant;
    return e.NHSPartTime == 1 ? PensionMemberKind::PartTime : PensionMemberKind::FullTime;
}

PensionTicks PensionSwitchesEnabled(PensionMemberKind kind) {
    switch (kind) {
    case PensionMemberKind::Assistant:
        return {true, false, false, false, false};
    case PensionMemberKind::PartTime:
        return {true, true, true, true, true};
    case PensionMemberKind::FullTime:
        break;
    }
    return {true, false, false, true, false};
}

// The one place that ties an index to a field, for reading and writing alike. An index of 4 or
// more reaches the relief switch.
std::int16_t& PensionSwitch(store::TempAdjustmentRecord& a, size_t index) {
    switch (index) {
    case 0:
        return a.SalaryPensionable;
    case 1:
        return a.ApprovedOvertimePensionable;
    case 2:
        return a.UnapprovedOvertimePensionable;
    case 3:
        return a.CashAdjustmentPensionable;
    default:
        return a.ReliefPaymentPensionable;
    }
}

PensionTicks PensionSwitchTicks(const store::TempAdjustmentRecord& adjustment, PensionMemberKind kind) {
    // A copy is needed because PensionSwitch takes a record it may change. A full-time member's
    // stored overtime switch of 1 shows unticked, but the record passed in stays as it was.
    store::TempAdjustmentRecord a = adjustment;
    PensionTicks ticks{};
    for (size_t i = 0; i < 5; ++i)
        ticks[i] = PensionSwitch(a, i) == 1 && (i == 0 || i == 3 || kind == PensionMemberKind::PartTime);
    return ticks;
}

void SetPensionSwitch(const PensionRecalculationInput& in, size_t index, bool ticked,
                      store::TempAdjustmentRecord& a, platform::Prompter& prompter) {
    // The switch must be stored first, because the recalculation reads it from the record. That
    // recalculation replaces both pensionable pays, including typed ones.
    PensionSwitch(a, index) = static_cast<std::int16_t>(ticked ? 1 : 0);
    RecalculatePension(in, a, prompter);
}

void StorePensionOfMonth(double employeePay, double employerPay, double hours, const PensionTicks& ticks,
                         store::TempAdjustmentRecord& a) {
    a.EmployeePensionablePay = static_cast<float>(employeePay);
    a.EmployerPensionablePay = static_cast<float>(employerPay);
    a.PensionableHours = static_cast<float>(hours);
    for (size_t i = 0; i < 5; ++i)
        PensionSwitch(a, i) = static_cast<std::int16_t>(ticks[i] ? 1 : 0);
}

// Left unrounded: 1234.56 at 5 per cent gives 61.728.
double PensionContributionShown(double employeePay, double contributionRate) {
    return employeePay * contributionRate / 100;
}

std::string NormalSalaryNote(const StandingPaySnapshot& standing) {
    // \xA3 is the pound sign as a single byte in the Windows Western code page; in UTF-8 it would
    // take two bytes.
    return "This employee's normal salary is \xA3" + common::FormatAmountText(NormalSalary(standing)) + ".";
}

} // namespace payrun
