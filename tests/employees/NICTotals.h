#pragma once

#include <tuple>

#include "store/Records.h"

// The five NIC totals of every letter of a totals record, to compare two records in one go.
inline auto NICTotalsOf(const store::TotalsRecord& t) {
    return std::make_tuple(t.EarningsAtLELToDate, t.EarningsLELtoETToDate, t.EarningsETtoUELToDate,
                           t.TotalNICToDate, t.EmployeeNICToDate);
}
