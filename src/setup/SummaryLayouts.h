#pragma once
// The practice's own summary layouts (Payreim.dat, records 1..8 of 100 bytes) and the column library
// they are built from (userdef.dat, 121 entries), with the designer card's editing rules.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Folder.h"
#include "setup/CardResult.h"

namespace setup {

constexpr int MaxSummaryLayouts = 8;
constexpr int MaxSummaryColumns = 16;
constexpr int LibraryEntryCount = 121;

struct SummaryLayout {
    bool InUse = false;
    std::string LayoutName;                           // 20 characters
    int ColumnCount = 0;                              // 1..16 when in use
    std::array<int, MaxSummaryColumns + 1> Columns{}; // 1..16: library entry, 0 empty
    std::string Spare = std::string(45, ' ');         // written back as read
};

SummaryLayout DecodeSummaryLayout(const store::ReimbursementRecord& record);
store::ReimbursementRecord EncodeSummaryLayout(const SummaryLayout& layout);

// Records 1..8 (index 0 = record 1); a record past the end of the file is free.
std::array<SummaryLayout, MaxSummaryLayouts> ReadSummaryLayouts(const store::DataSet& data);
int CountSummaryLayouts(const std::array<SummaryLayout, MaxSummaryLayouts>& layouts);

// Add: the record a new layout goes to (count + 1), or 0 after the "8 layouts" message.
int NewSummaryLayoutNumber(const store::DataSet& data, platform::Prompter& prompter);
// Deleting the k-th layout (1-based): the later ones move down a record and the last falls free.
void DeleteSummaryLayout(const store::DataSet& data, int k);

// The designer's editing of the layout in hand.
// Places library entry `entry` in grid column `gridColumn` (2..17 = layout columns 1..16); false (after
// the message) for column 1 or, when double-clicked, column 17. A drop beyond column 17 does nothing.
bool PlaceSummaryColumn(SummaryLayout& layout, int gridColumn, int entry, bool byDoubleClick,
                        platform::Prompter& prompter);
// The Delete key on grid column a; returns the column to make active.
int DeleteSummaryColumn(SummaryLayout& layout, int gridColumn);

// OK9: the name is required; the columns before the first empty one are saved (at least one); only
// records 1..8 are ever written: with no layout started (number 0 or outside 1..8) nothing is written.
CardResult OkSummaryLayout(SummaryLayout layout, int number, const std::string& name,
                           const store::DataSet& data, platform::Prompter& prompter);

struct LibraryEntry {
    std::string Definition;             // 80 characters
    std::array<std::string, 4> Heading; // up to 30 characters each
    int Width = 0;
};
// userdef.dat: 121 entries of eight items. A missing file, or one short of entries, leaves the rest
// with a definition saying so. One that stands but could not be read throws platform::FileUnreadError.
std::vector<LibraryEntry> ReadSummaryLibrary(const platform::Folder& folder);
// The library from userdef.dat's text (empty: no file).
std::vector<LibraryEntry> ParseSummaryLibrary(const std::string& text);

// The thirteen library headings with their entry ranges (position 0: all).
struct LibraryHeading {
    const char* Text;
    int First;
    int Last;
};
const std::array<LibraryHeading, 13>& LibraryHeadings();

} // namespace setup
