#pragma once
// The days of a normal week the employee is expected at work: the SSP qualifying days.
#include <array>

#include "store/Records.h"

namespace employees {

// Stores the pattern (cell 0 = in use, cells 1..7 Monday to Sunday) and returns the number of
// working days; switched off, every cell is 0 and the count 0.
int StoreWorkPattern(store::EmployeeRecord& record, bool use, const std::array<bool, 7>& days);

} // namespace employees
