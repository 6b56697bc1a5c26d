#pragma once
// The month's pension contributions: NHS scheme with added years and group AVC, stakeholder pension,
// and the fixed contributions of registrars and health-authority assistants.
#include "payrun/CalculationState.h"

namespace payrun {

// What the pension step found about a part-time NHS member's hourly rate.
struct PensionRateCheck {
    enum Outcome {
        Ok,
        // Employee type 1 whose first post has no hourly rate: the payrun must stop.
        StopNoHourlyRate,
        // Employee type 2 with a post in use without an hourly rate: the operator may go on or stop.
        WarnNoHourlyRate,
    };
    Outcome Result = Ok;
    int Post = 0; // the post (1..5) of the warning
};

// Fills the pension fields of CurrentMonthly from CurrentEmployee, the month's adjustments and the
// settings. Runs after the pay elements and before MonthlyRecord.PayCategory is set. On
// StopNoHourlyRate the contributions are not worked out.
PensionRateCheck CalculatePensionContributions(CalculationState& s);

// A stakeholder contribution larger than the pay left after tax and NIC is dropped (after PAYE).
// Returns whether it was dropped.
bool CheckStakeholderAffordability(CalculationState& s);

// Adds the month's pension contributions to the totals.
void AddPensionTotals(CalculationState& s);

} // namespace payrun
