#pragma once
// Which employees' month adjustments say anything their standing pay would not say by itself. The
// answer decides the markers of the stored adjustment records and the month's flag.
#include <array>

#include "payrun/PayrunSetup.h"
#include "store/Records.h"

namespace payrun {

// Examines `employee` (below 1: every employee 1..120); sets state.EmployeeHasAdjustments of each
// examined employee (−1 has adjustments, 0 none) and state.AnyAdjustmentsPresent (−1 when any has).
void FindEmployeesWithAdjustments(
    PayrunState& state, const std::array<store::TempAdjustmentRecord, store::MaxEmployees + 1>& adjustments,
    int employee);

// The test for one employee.
bool EmployeeHasAdjustments(const PayrunState& state, const store::TempAdjustmentRecord& adjustment,
                            int employee);

} // namespace payrun
