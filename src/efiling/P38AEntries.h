#pragma once
// The P38A wizard's list of people paid outside the payroll, as EOYP38AData.p07 holds it: all 20
// records in memory (entries 1..Count in use, the rest free but keeping their old bytes), the delete
// that closes the gap, and the checks of the entry screen.
#include <array>
#include <optional>
#include <string>

#include "store/DataSet.h"

namespace efiling {

struct P38AEntryList {
    std::array<store::P38AEmployeeRecord, store::MaxP38AEntries + 1> Entries{}; // 1..20 (0 unused)
    int Count = 0;
};

// Records 1..20 (a missing or short file reads as free records); the count stops at the first free one.
P38AEntryList ReadP38AEntryList(const store::DataSet& data);
// All 20 records, entries 1..Count marked in use and the rest free, written whole through a temporary
// file so that a failed write leaves the old list.
void WriteP38AEntryList(const store::DataSet& data, const P38AEntryList& list);
// Removes entry `row` (1..Count): later entries move up, the last place is marked free.
void DeleteP38AEntry(P38AEntryList& list, int row);

} // namespace efiling
