#pragma once
// The data dump of a user-defined summary: a delimited text file for a spreadsheet, with optional
// column headings, a leading name column and a closing line of SUM formulas, or one line of totals.
// Text leaves quoted, and a text a spreadsheet would take for a formula is written as plain text.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Folder.h"

namespace pensions {

struct DumpColumn {
    std::array<std::string, 4> Headings; // the catalogue's heading lines
    bool Text = false;                   // a text cell
    bool Count = false;                  // a whole number ("##0")
    bool Totalled = true;
    bool BlankHeading = false; // a column whose heading is four blanks
};

struct DumpRow {
    std::string Name;
    std::vector<std::string> Texts; // per column, for text cells
    std::vector<double> Values;     // per column, for the others
};

struct DumpOptions {
    char Delimiter = ',';
    bool Headings = true;
    bool Names = true;
    bool TotalsRow = false;
    bool TotalsOnly = false;
};

// A text field as the dump writes it: enclosed in double quotes with its quotes doubled, and begun
// with an apostrophe when it would start a formula (=, +, -, @, tab or carriage return).
std::string DumpText(const std::string& text);

std::string DumpFileContents(const std::vector<DumpColumn>& columns, const std::vector<DumpRow>& rows,
                             const DumpOptions& options);

// Replaces the file `name` in the open folder `folder` (the one judged when the name was chosen) whole
// through a temporary file, named first in the journal of the data folder's temporary files; false when
// it cannot be written.
bool WriteDumpFile(const platform::Folder& data, const platform::Folder& folder, const std::string& name,
                   const std::string& contents);

} // namespace pensions
