#pragma once
// The month's pensionable pay of an NHS member as the operator overrides it: the two pensionable pays,
// the pension hours and the five switches of what counts as pensionable.
#include <array>
#include <cstdint>
#include <string>

#include "payrun/PensionRecalculation.h"
#include "store/Records.h"

namespace payrun {

enum class PensionMemberKind { Assistant, PartTime, FullTime };

PensionMemberKind PensionMemberKindOf(const store::EmployeeRecord& employee);

// The switches in order: special salary, approved overtime, non-approved overtime, cash, relief.
using PensionTicks = std::array<bool, 5>;

// Which switches the operator may change: the special salary always, the cash too for a full-time
// member, all five for a part-time one.
PensionTicks PensionSwitchesEnabled(PensionMemberKind kind);

// The ticks as the dialog opens: only a switch at 1 is ticked; the overtime and relief switches only
// for a part-time member.
PensionTicks PensionSwitchTicks(const store::TempAdjustmentRecord& adjustment, PensionMemberKind kind);

std::int16_t& PensionSwitch(store::TempAdjustmentRecord& adjustment, size_t index);

// One switch ticked or unticked: stored as 1 or 0, and the pensionable pay worked out again.
void SetPensionSwitch(const PensionRecalculationInput& in, size_t index, bool ticked,
                      store::TempAdjustmentRecord& adjustment, platform::Prompter& prompter);

// OK: the typed amounts as they stand and every switch as 1 or 0.
void StorePensionOfMonth(double employeePay, double employerPay, double hours, const PensionTicks& ticks,
                         store::TempAdjustmentRecord& adjustment);

// The employee's contribution shown for a pensionable pay (never stored).
double PensionContributionShown(double employeePay, double contributionRate);

// The pension dialog's note beside the employer's pensionable pay: the normal salary to compare with.
std::string NormalSalaryNote(const StandingPaySnapshot& standing);

} // namespace payrun
