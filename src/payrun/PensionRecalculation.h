#pragma once
// The NHS pensionable pay and pensionable hours of one employee's month, worked again whenever a
// dialog of the payrun grid changes an amount that may be pensionable or one of the five flags.
#include "payrun/PayrunSetup.h"
#include "platform/Prompter.h"
#include "store/Records.h"

namespace payrun {

struct PensionRecalculationInput {
    const store::EmployeeRecord& Employee; // as read now
    const StandingPaySnapshot& Snapshot;   // as taken at set-up
    int MonthlySalaryFormula = 1;          // PracticeSettings.MonthlySalaryFormula
};

// Which of the pensionable-pay dialog's boxes take new values.
struct PensionBoxesShown {
    bool Pays = false;
    bool Hours = false;
};

// Works out the employee's and employer's pensionable pay of `entry` from its flags, offers to limit a
// part-time member's pay to the full-time equivalent, then works out the hours.
PensionBoxesShown RecalculatePension(const PensionRecalculationInput& in, store::TempAdjustmentRecord& entry,
                                     platform::Prompter& prompter);

// Works out the pensionable hours of a part-time member from the employer pensionable pay as the
// dialog shows it (to pence).
PensionBoxesShown RecalculateEffectivePensionHours(const PensionRecalculationInput& in,
                                                   store::TempAdjustmentRecord& entry);

// 52 / 12 under salary formula 2, else 365 / 84.
double MonthlyFactor(int monthlySalaryFormula);

} // namespace payrun
