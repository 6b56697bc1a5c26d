/*
 * Rewrites the whole pattern from the day ticks; cell 0 marks use, so day d goes to cell d + 1:
 * Wednesday, 2, lands in cell 3.
 */
#include "employees/WorkPattern.h"

namespace employees {

int StoreWorkPattern(store::EmployeeRecord& record, bool use, const std::array<bool, 7>& days) {
    record.WorkPattern.fill(0);
    if (!use) return 0;
    record.WorkPattern[0] = 1;
    int count = 0;
    for (std::size_t d = 0; d < days.size(); ++d) {
        record.WorkPattern[d + 1] = days[d] ? 1 : 0;
        count += days[d] ? 1 : 0;
    }
    return count;
}

} // namespace employees
