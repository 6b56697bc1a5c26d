#pragma once
// Checks that a record, or the record files as a whole, hold what the data set's state implies:
// no amount that is not a number, too small to be a normal number or far beyond any pay, no count of
// weeks or days beyond a year, no control character in a text; no record file missing, cut short or
// ending part-way through a record, no record neither in use nor free, no calculated month without its
// totals.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/Layout.h"

namespace store {

// Amounts beyond this (in pounds, hours or percent) are damage, not pay.
inline constexpr double MaxRecordAmount = 10'000'000;

// Many times the largest record file of a year; a larger one is damage, refused unread.
inline constexpr std::uintmax_t MaxRecordFileBytes = 64 * 1024 * 1024;

struct ImpossibleValue {
    std::string Field; // e.g. "Posts.MonthlySalary(2)"
    std::string Value; // as read, e.g. "nan" or "3.4e+38"
};

// What one layout's checks look at, worked out once: where its texts, amounts and counts lie in the
// record and the limit of each count. The payrun checks several records of every employee.
class ValueChecks {
  public:
    explicit ValueChecks(const Layout& layout);
    // The first field of `record` (laid out by the layout) holding an impossible value.
    std::optional<ImpossibleValue> Find(const void* record) const;

  private:
    struct Count {
        std::ptrdiff_t At;
        int Limit;
    };
    bool AnyImpossible(const char* record) const;

    const Layout* layout_;
    std::ptrdiff_t textsFrom_ = 0;        // where the first text starts
    std::vector<unsigned char> textMask_; // from there, 0xFF in each byte of a text, 0 between texts
    std::vector<std::ptrdiff_t> singles_;
    std::vector<std::ptrdiff_t> doubles_;
    std::vector<Count> counts_;
};

// The first field of `record` holding an impossible value.
template <class R> std::optional<ImpossibleValue> FindImpossibleValue(const R& record) {
    static const ValueChecks checks(LayoutOf<R>());
    return checks.Find(&record);
}

// Employee.p07, Monthly.p07 and Totals.p07 against the last calculated month: the message that
// stops the payrun, naming the file, or nullopt when they are sound.
std::optional<std::string> CheckRecordFiles(const DataSet& data, int lastPayrunPeriod);
// The same check's finding alone, "The payroll records are damaged: ..." without the payrun's advice,
// for a caller that gives its own (a restore refusing a backup).
std::optional<std::string> RecordFilesDamage(const DataSet& data, int lastPayrunPeriod);

// The start's look at the same files: only what needs no month, each file whole records and each record
// in use, free or never written (a file replaced by another kind of file fails both). Each file is read
// once, bounded, a few megabytes at most. The warning names the file and says to restore a backup; the
// start goes on so that the restore can be made; nullopt when they are sound.
std::optional<std::string> CheckRecordFilesAtStart(const DataSet& data);

} // namespace store
