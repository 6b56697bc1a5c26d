#pragma once
// A user-defined summary layout turned into output for a set of employee-post rows over a period: the
// printed summary (landscape pages of 32 rows with totals carried from page to page, optionally with
// the FP/PS4 declaration) and the data dump for a spreadsheet. Both come from the same table of
// figures, so they always agree.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pensions/DataDump.h"
#include "pensions/UserSummaryFigures.h"

namespace platform {
class Prompter;
}

namespace pensions {

struct UserSummaryColumn {
    int Id = 0;    // 0: an empty column
    int Width = 0; // the catalogue width: the column prints 2 x (width + 1) mm before scaling
    std::array<std::string, 4> Heading; // each at most 20 characters
};

struct UserSummaryLayout {
    std::string Name;
    std::vector<UserSummaryColumn> Columns;
    std::vector<int> Ids() const;
};

// The layout's columns with their catalogue widths and heading lines (id 115 keeps blank headings).
UserSummaryLayout MakeUserSummaryLayout(const setup::SummaryLayout& layout,
                                        const std::vector<setup::LibraryEntry>& catalogue);
// The k-th layout of the data folder (1..8), or none when that record holds no layout.
std::optional<UserSummaryLayout> LoadUserSummaryLayout(const store::DataSet& data, int k);
// The names of the layouts in use, in record order (the k-th name is layout k).
std::vector<std::string> UserSummaryLayoutNames(const store::DataSet& data);

// The rows' cells and the running totals after the last row.
struct UserSummaryTable {
    std::vector<ClaimEntry> Rows;
    std::vector<SummaryCells> Cells;
    std::vector<double> Totals;
};
UserSummaryTable WorkOutUserSummary(const PensionSource& source, const SummaryScope& scope,
                                    const UserSummaryLayout& layout, std::vector<ClaimEntry> rows);

// Rows printed on a page of the summary.
inline constexpr int UserSummaryRowsPerPage = 32;

// Column edges of the printed table: the name column, then one per layout column, filling or centred
// in 270 mm.
std::vector<double> UserSummaryColumnEdges(const UserSummaryLayout& layout);

// The printed summary on the document the caller opened: the declaration page when asked, then as
// many table pages as the rows need. False when Cancel on the progress window stopped it between pages.
bool PrintUserSummary(common::PrintJob& job, const UserSummaryLayout& layout, const UserSummaryTable& table,
                      const SummaryScope& scope, const store::PracticeSettings& practice,
                      bool withDeclaration, const StampClock& clock);

// The dump file's text for the table.
std::string UserSummaryDumpText(const UserSummaryLayout& layout, const UserSummaryTable& table,
                                const DumpOptions& options);

// What the reimbursement card and the data-dump card ask for.
struct UserSummaryRequest {
    int Layout = 1; // 1..8
    SummaryScope Scope;
    int OnlyEmployee = 0; // 0: every employee
};

// The reimbursement card's user-defined summary: the SSP recovered of every month worked out afresh,
// the rows, the printer set up, the summary and the end of the document. False when nothing was
// printed (a message says why when there was nothing to print).
bool PrintUserSummaryDocument(common::PrintJob& job, const store::DataSet& data,
                              const store::PracticeSettings& practice, const UserSummaryRequest& request,
                              bool withDeclaration, bool inColour, const StampClock& clock);

// The data-dump card's file `name` in its folder `folder`, opened once by the card, written whole, and
// the number of its rows. When it cannot be written the operator is asked to Retry or Cancel; nothing
// after Cancel (nothing written).
std::optional<int> WriteUserSummaryDump(const store::DataSet& data, const store::PracticeSettings& practice,
                                        const UserSummaryRequest& request, const DumpOptions& options,
                                        const platform::Folder& folder, const std::string& name,
                                        platform::Prompter& prompter);

// The message shown when the dump file cannot be written.
extern const char* const DumpFileInUseText;

} // namespace pensions
