#pragma once
// PayrunUnderWay.dat: the payruns begun and not finished, so the next start and the next payrun can
// say which month must be run again. One payrun a line: the tax month and the employee of a
// single-employee payrun (0 for all employees), e.g. "5 0". Written before a payrun's first write
// and cleared once everything, the archives included, is done.
#include <optional>
#include <string>
#include <vector>

#include "store/DataSet.h"

namespace store {

inline constexpr const char* PayrunMarkFileName = "PayrunUnderWay.dat";

struct UnfinishedPayrun {
    int Month = 0;    // 1..12; 0 when the mark cannot be read
    int Employee = 0; // 0 for a payrun of all employees
    bool operator==(const UnfinishedPayrun&) const = default;
};

// Empty when no payrun was interrupted. A mark that cannot be read gives one entry of month 0.
std::vector<UnfinishedPayrun> ReadUnfinishedPayruns(const DataSet& data);
// Adds the payrun to the mark (kept with any earlier unfinished ones). Throws FileError.
void MarkPayrunBegun(const DataSet& data, const UnfinishedPayrun& run);
// Removes what the finished payrun has redone: every entry of its month (and an unreadable mark) for
// a payrun of all employees, its own employee's entry otherwise; the file goes when nothing is left.
// Throws FileError.
void MarkPayrunFinished(const DataSet& data, const UnfinishedPayrun& run);

// The warning about interrupted payruns (nullopt when there is none), naming each month and, for a
// single-employee payrun, the employee.
struct UnfinishedPayrunNotice {
    std::string Title;
    std::string Text;
};
std::optional<UnfinishedPayrunNotice> UnfinishedPayrunWarning(const DataSet& data);

} // namespace store
