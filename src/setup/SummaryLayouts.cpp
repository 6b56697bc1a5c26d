/*
 * Turns fixed 100-byte records into editable column layouts and back, and reads the text library
 * of columns the layouts draw on. Changes to the file follow one path: the eight records are
 * decoded into an array, the array is altered, and the eight are encoded and written together.
 * Column editing touches just the layout in memory, which reaches the file when OkSummaryLayout
 * accepts it. The number of layouts in use doubles as the position of the last one, so deleting
 * and saving both keep the used records running from 1 without a gap.
 */
#include "setup/SummaryLayouts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/FixedText.h"
#include "store/ItemFile.h"

namespace setup {

namespace {

// Low byte first. The unsigned char casts stop a byte of 0x80 or more from spreading its sign over
// the other byte; the outer cast then restores the sign of the whole, so FF FF reads as -1.
int Int16At(const std::string& b, size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(b[at]) |
                                     (static_cast<unsigned char>(b[at + 1]) << 8));
}
// Mirror of Int16At: 300 (0x012C) is stored as 2C 01. A value outside the 16-bit range loses its
// upper bits.
void PutInt16(std::string& b, size_t at, int v) {
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    b[at] = static_cast<char>(u & 0xFF);
    b[at + 1] = static_cast<char>(u >> 8);
}

} // namespace

// Byte positions: marker 0, name 1 to 20, column count 21 and 22, sixteen two-byte column entries
// 23 to 54, spare 55 to 99. EncodeSummaryLayout uses the same positions, so the two must change
// together.
SummaryLayout DecodeSummaryLayout(const store::ReimbursementRecord& record) {
    const std::string b(record.Bytes.bytes.data(), record.Bytes.bytes.size());
    SummaryLayout l;
    l.InUse = b[0] == store::InUseMarker;
    l.LayoutName = b.substr(1, 20);
    l.ColumnCount = Int16At(b, 21);
    for (size_t i = 1; i <= MaxSummaryColumns; ++i) {
        const int entry = Int16At(b, 23 + (i - 1) * 2);
        // An entry number the library cannot hold is read as an empty column, which keeps later
        // look-ups within 0..121. As saving and deleting rewrite the eight records, such a number
        // goes back to the file as 0.
        l.Columns[i] = entry >= 0 && entry <= LibraryEntryCount ? entry : 0;
    }
    l.Spare = b.substr(55, 45);
    return l;
}

store::ReimbursementRecord EncodeSummaryLayout(const SummaryLayout& l) {
    std::string b(100, '\0');
    b[0] = l.InUse ? store::InUseMarker : store::FreeMarker;
    std::string name = l.LayoutName;
    // Padded or cut to exactly 20 so that the replacement leaves the string at 100 bytes; another
    // length would shift every field after the name. The spare bytes are treated alike.
    name.resize(20, ' ');
    b.replace(1, 20, name);
    PutInt16(b, 21, l.ColumnCount);
    for (size_t i = 1; i <= MaxSummaryColumns; ++i)
        PutInt16(b, 23 + (i - 1) * 2, l.Columns[i]);
    std::string spare = l.Spare;
    spare.resize(45, ' ');
    b.replace(55, 45, spare);
    store::ReimbursementRecord r;
    std::memcpy(r.Bytes.bytes.data(), b.data(), 100);
    return r;
}

std::array<SummaryLayout, MaxSummaryLayouts> ReadSummaryLayouts(const store::DataSet& data) {
    std::array<SummaryLayout, MaxSummaryLayouts> layouts;
    for (int n = 1; n <= MaxSummaryLayouts; ++n)
        layouts[static_cast<size_t>(n - 1)] = DecodeSummaryLayout(data.ReadReimbursementRecord(n));
    return layouts;
}

// Counts used records wherever they stand. Callers take the result as the number of the last used
// record, which holds as long as there are no gaps.
int CountSummaryLayouts(const std::array<SummaryLayout, MaxSummaryLayouts>& layouts) {
    int count = 0;
    for (const auto& l : layouts)
        count += l.InUse ? 1 : 0;
    return count;
}

int NewSummaryLayoutNumber(const store::DataSet& data, platform::Prompter& prompter) {
    const int count = CountSummaryLayouts(ReadSummaryLayouts(data));
    if (count >= MaxSummaryLayouts) {
        prompter.Tell("No entries", "You have already declared 8 user-defined layouts, which is the maximum.",
                      platform::Icon::Warning);
        return 0;
    }
    // Nothing is reserved here: the record stays free until OkSummaryLayout writes it.
    return count + 1;
}

// With four layouts and k = 2, layout 3 moves to record 2, layout 4 to record 3, and record 4 is
// marked free while keeping its old name and columns. A failed write reaches the caller as an
// exception.
void DeleteSummaryLayout(const store::DataSet& data, int k) {
    auto layouts = ReadSummaryLayouts(data);
    const int n = CountSummaryLayouts(layouts);
    // Also ends the call when no layout is in use (n = 0), so the index n - 1 below cannot fall
    // under zero.
    if (k < 1 || k > n) return;
    for (int j = k; j < n; ++j)
        layouts[static_cast<size_t>(j - 1)] = layouts[static_cast<size_t>(j)];
    layouts[static_cast<size_t>(n - 1)].InUse = false;
    std::array<store::ReimbursementRecord, MaxSummaryLayouts> records;
    for (size_t i = 0; i < MaxSummaryLayouts; ++i)
        records[i] = EncodeSummaryLayout(layouts[i]);
    data.WriteReimbursementRecords(records);
}

bool PlaceSummaryColumn(SummaryLayout& l, int gridColumn, int entry, bool byDoubleClick,
                        platform::Prompter& prompter) {
    if (byDoubleClick && gridColumn == 17) {
        prompter.Tell("Error", "The maximum number of columns is 16", platform::Icon::Warning);
        return false;
    }
    // Has to be tested before the range check, which lets 1 through: the entry would then land in
    // the unused slot 0.
    if (gridColumn == 1) {
        prompter.Tell("Error",
                      "You cannot change the first column, it will always contain the employee's name.",
                      platform::Icon::Warning);
        return false;
    }
    if (gridColumn < 1 || gridColumn > 17 || entry < 1 || entry > LibraryEntryCount) return false;
    l.Columns[static_cast<size_t>(gridColumn - 1)] = entry;
    // The count grows to reach the new column but never shrinks. With three columns filled, a drop
    // on grid column 8 fills layout column 7 and makes the count 7, leaving 4 to 6 empty;
    // OkSummaryLayout would then save a count of 3.
    if (l.ColumnCount < gridColumn - 1) l.ColumnCount = gridColumn - 1;
    return true;
}

// Grid column a stands for layout column a - 1, so c columns occupy grid columns 2 to c + 1. The
// name column and anything past the last column are left alone.
int DeleteSummaryColumn(SummaryLayout& l, int a) {
    const int c = l.ColumnCount;
    if (a <= 1 || a > c + 1) return a;
    // Removing the last column leaves nothing to close up, so the active column steps one to the
    // left.
    if (a == c + 1) {
        l.Columns[static_cast<size_t>(c)] = 0;
        l.ColumnCount = c - 1;
        return a - 1;
    }
    // With c = 5 and a = 3, columns 3 to 5 move into 2 to 4, column 5 is emptied and grid column 3
    // stays active on what was its right-hand neighbour.
    for (int i = a - 1; i <= c - 1; ++i)
        l.Columns[static_cast<size_t>(i)] = l.Columns[static_cast<size_t>(i + 1)];
    l.Columns[static_cast<size_t>(c)] = 0;
    l.ColumnCount = c - 1;
    return a;
}

// Works on its own copy of the layout, so the caller's is unchanged whether the save succeeds or
// is refused.
CardResult OkSummaryLayout(SummaryLayout l, int number, const std::string& name, const store::DataSet& data,
                           platform::Prompter& prompter) {
    const std::string trimmed = store::Trim(name);
    if (trimmed.empty()) {
        prompter.Tell("ERROR", "You have not entered a name for this user-defined layout.",
                      platform::Icon::Warning);
        return Refused();
    }
    if (number < 1 || number > MaxSummaryLayouts) {
        prompter.Tell("Error",
                      "No layout is being designed.  Click on \"Add a New design\" or \"Change an existing "
                      "design\" first.",
                      platform::Icon::Warning);
        return Refused();
    }
    auto layouts = ReadSummaryLayouts(data);
    // A new layout goes after the last one, never leaving a gap or overwriting another.
    const int count = CountSummaryLayouts(layouts);
    if (number > count + 1) number = count + 1;
    if (number > MaxSummaryLayouts) return Refused();
    int columns = MaxSummaryColumns;
    // The count is worked out afresh from the entries, whatever the editing left in it. Entries
    // after the first gap stay in the record but are not counted, and an empty first column still
    // gives a count of 1.
    for (int i = 1; i <= MaxSummaryColumns; ++i)
        if (l.Columns[static_cast<size_t>(i)] == 0) {
            columns = std::max(1, i - 1);
            break;
        }
    l.ColumnCount = columns;
    l.InUse = true;
    l.LayoutName = FitText(trimmed, 20);
    layouts[static_cast<size_t>(number - 1)] = l;
    std::array<store::ReimbursementRecord, MaxSummaryLayouts> records;
    for (size_t i = 0; i < MaxSummaryLayouts; ++i)
        records[i] = EncodeSummaryLayout(layouts[i]);
    try {
        data.WriteReimbursementRecords(records);
    } catch (const std::exception& e) {
        prompter.Tell("Error", std::string("The layout could not be saved: ") + e.what(),
                      platform::Icon::Error);
        return Refused();
    }
    return {CardOutcome::Saved};
}

// A failed Stat or a plain FileError leaves the text empty, which the parser takes as no file. The
// FileUnreadError handler has to stay ahead of the FileError one so that it is passed on.
std::vector<LibraryEntry> ReadSummaryLibrary(const platform::Folder& folder) {
    std::string text;
    try {
        const std::string name = folder.Find("userdef.dat");
        struct stat st {};
        if (folder.Stat(name, st) == 0) text = folder.Read(name, 4 * 1024 * 1024);
    } catch (const platform::FileUnreadError&) {
        // Its entries are the practice's own: not taken as the shipped ones, to be saved over them.
        throw;
    } catch (const platform::FileError&) {
    }
    return ParseSummaryLibrary(text);
}

// Index 0 is a filler, so that entry k sits at index k as the layouts number them.
std::vector<LibraryEntry> ParseSummaryLibrary(const std::string& text) {
    std::vector<LibraryEntry> entries(LibraryEntryCount + 1);
    for (auto& e : entries)
        e.Definition = FitText("(no definition: userdef.dat lacks this entry)", 80);
    if (text.empty()) return entries;
    store::ItemReader in(text);
    try {
        for (int k = 1; k <= LibraryEntryCount; ++k) {
            // Filled in a local first: if the text gives out halfway through the eight items, this
            // entry keeps its "no definition" wording instead of being half read. The first and
            // last items are read just to step over them.
            LibraryEntry e;
            in.Text();
            e.Definition = FitText(in.Text(), 80);
            for (auto& h : e.Heading)
                h = CutText(in.Text(), 30);
            e.Width = in.Int16();
            in.Text();
            entries[static_cast<size_t>(k)] = e;
        }
    } catch (const std::exception&) {
        // The entries read so far stand; the rest say they are missing.
    }
    return entries;
}

const std::array<LibraryHeading, 13>& LibraryHeadings() {
    // Both ends of a range are included. After "All Options" the ranges follow on from each other
    // and together cover 1 to 121, so a change to one border needs its neighbour changed too.
    static const std::array<LibraryHeading, 13> headings = {{
        {"All Options", 1, 121},
        {"Payroll calculations - payments", 1, 15},
        {"       - SSP and SMP", 16, 20},
        {"       - Pension calculations", 21, 25},
        {"       - Tax calculations", 26, 32},
        {"       - NIC calculations", 33, 42},
        {"       - other payment calculations", 43, 62},
        {"Reimbursement calculations - titles", 63, 69},
        {"       - salary items", 70, 85},
        {"       - employer's NIC", 86, 99},
        {"       - reimbursement calculation", 100, 106},
        {"       - pension reimbursements", 107, 114},
        {"Miscellaneous", 115, 121},
    }};
    return headings;
}

} // namespace setup
