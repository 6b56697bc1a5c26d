#pragma once
// The column catalogue of the user-defined summaries (userdef.dat): what each of the 121 column ids
// is called, how wide it prints and how its figure runs over months and rows. The file is installation
// data; the program ships its own entries and reads the file the practice holds.
#include <filesystem>
#include <string>
#include <vector>

#include "setup/SummaryLayouts.h"

namespace pensions {

inline constexpr int SummaryColumnIdCount = 121;

// How a column's figure runs over the months of a row.
enum class SummaryColumnKind {
    Summed,    // added up over the months and totalled over the rows
    LastValue, // the value of the last month with a payslip
    Text,      // a text, never totalled
};
// Ids outside 1..121 (0: an empty column) are text columns.
SummaryColumnKind KindOfColumn(int id);
// Summed columns and the two last-value columns 64 and 65 are totalled.
bool TotalledColumn(int id);

// The entries the program ships (index 1..121; entry 0 is the empty column).
const std::vector<setup::LibraryEntry>& ShippedSummaryCatalogue();
// userdef.dat as shipped: eight items an entry, texts in double quotes, CR LF line ends.
std::string SummaryCatalogueFileText();

// The catalogue of the data folder: its userdef.dat, or the shipped entries when it has none.
std::vector<setup::LibraryEntry> ReadSummaryCatalogue(const platform::Folder& data);
// Puts the shipped userdef.dat into a data folder that has none (written whole); false when it
// could not be written. A file already there is left as it is.
bool InstallSummaryCatalogue(const platform::Folder& data);

} // namespace pensions
