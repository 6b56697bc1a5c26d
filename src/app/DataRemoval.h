#pragma once
// Removal of all payroll data, or of the holiday scheduler's data, asked for from the
// payrun-correction screen after the password has been confirmed.
#include "app/ProgramData.h"
#include "store/Session.h"

namespace app {

// Empties the year's records (totals, employees, adjustments, monthly records, accounts-link entries,
// cheque numbers, holiday bookings), deletes the linked photographs and letters and clears the
// payslip messages. Passwords, rates and the other practice settings stay. The files change together
// or not at all.
// Throws store::StoreError or platform::FileError.
void RemoveAllPayrollData(store::Session& session, ShellState& state);

// Empties the holiday bookings and the standard week and allowances of every employee in use.
void RemoveSchedulerData(const store::Session& session);

} // namespace app
