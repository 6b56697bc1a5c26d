#pragma once
// Checks that a record, or the record files as a whole, hold what the data set's state implies:
// no amount that is not a number, too small to be a normal number or far beyond any pay, no count of
// weeks or days beyond a year, no control character in a text; no record file missing, cut short or
// ending part-way through a record, no record neither in use nor free, no calculated month without its
// totals.
#include <optional>
#include <string>

#include "store/DataSet.h"
#include "store/Layout.h"

namespace store {

// Amounts beyond this (in pounds, hours or percent) are damage, not pay.
inline constexpr double MaxRecordAmount = 10'000'000;

struct ImpossibleValue {
    std::string Field; // e.g. "Posts.MonthlySalary(2)"
    std::string Value; // as read, e.g. "nan" or "3.4e+38"
};

// The first field of `record` (laid out by `layout`) holding an impossible value.
std::optional<ImpossibleValue> FindImpossibleValue(const Layout& layout, const void* record);
template <class R> std::optional<ImpossibleValue> FindImpossibleValue(const R& record) {
    return FindImpossibleValue(LayoutOf<R>(), &record);
}

// Employee.p07, Monthly.p07 and Totals.p07 against the last calculated month: the message that
// stops the payrun, naming the file, or nullopt when they are sound.
std::optional<std::string> CheckRecordFiles(const DataSet& data, int lastPayrunPeriod);

} // namespace store
