/*
 * Builds and prints summaries whose columns the user has chosen, or turns them into text for a
 * dump file. Both routes go through Prepare, which loads the layout, renews the recovered SSP,
 * selects the employees and works out a table of cells. From there the table goes either to the
 * page printing or to the dump text, so the two show the same figures. Layout columns, cell values
 * and totals are matched by position, which means a column may be blank but must not be dropped on
 * the way. The printed pages share one list of running totals and therefore have to be printed in
 * order.
 */
#include "pensions/UserSummary.h"

#include <algorithm>
#include <cmath>

#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "payrun/SSPRecovery.h"
#include "pensions/PrintStyle.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/OutputFile.h"
#include "store/Tables.h"

namespace pensions {

// Shown after each failed attempt to write the dump, with the choice to retry or cancel.
const char* const DumpFileInUseText =
    "The file that you are using to dump payroll data is already in use by another program.  Check that "
    "you are not accessing this file with another program (e.g. Excel, Write or Word).  If so, close the "
    "other program before trying to dump payroll data.";

// Gives one id per column in layout order, blank columns included as 0, so that index j means the
// same column in the ids, the cells and the totals.
std::vector<int> UserSummaryLayout::Ids() const {
    std::vector<int> ids;
    for (const auto& c : Columns)
        ids.push_back(c.Id);
    return ids;
}

// Turns a stored layout into printable columns by looking up each id in the catalogue, which is
// indexed by the id itself. The stored count is clamped first, so a damaged value cannot lead the
// loop beyond the column array.
UserSummaryLayout MakeUserSummaryLayout(const setup::SummaryLayout& layout,
                                        const std::vector<setup::LibraryEntry>& catalogue) {
    UserSummaryLayout out;
    out.Name = store::Trim(layout.LayoutName);
    const int count = std::clamp(layout.ColumnCount, 0, setup::MaxSummaryColumns);
    for (int i = 1; i <= count; ++i) {
        UserSummaryColumn c;
        // The stored columns count from 1, so slot 0 is never read.
        c.Id = layout.Columns[static_cast<std::size_t>(i)];
        // An id outside the known range becomes a blank column and is not left out, which keeps
        // the columns after it in their places.
        if (c.Id < 1 || c.Id > SummaryColumnIdCount) c.Id = 0;
        if (c.Id != 0 && static_cast<std::size_t>(c.Id) < catalogue.size()) {
            const auto& entry = catalogue[static_cast<std::size_t>(c.Id)];
            c.Width = std::max(0, entry.Width);
            // The column to fill in by hand prints no heading.
            if (c.Id != 115)
                for (std::size_t k = 0; k < 4; ++k)
                    c.Heading[k] = entry.Heading[k].substr(0, 20);
        }
        out.Columns.push_back(c);
    }
    return out;
}

// Takes the layout's slot number, counted from 1, and gives nullopt for a number out of range or a
// slot not in use.
std::optional<UserSummaryLayout> LoadUserSummaryLayout(const store::DataSet& data, int k) {
    if (k < 1 || k > setup::MaxSummaryLayouts) return std::nullopt;
    const auto layouts = setup::ReadSummaryLayouts(data);
    const auto& layout = layouts[static_cast<std::size_t>(k - 1)];
    if (!layout.InUse) return std::nullopt;
    try {
        return MakeUserSummaryLayout(layout, ReadSummaryCatalogue(data.Handle()));
    } catch (const platform::FileError&) {
        return MakeUserSummaryLayout(layout, ShippedSummaryCatalogue()); // no data folder to read it from
    }
}

// Slots not in use are left out, so a position in this list need not be the slot number that
// LoadUserSummaryLayout takes: with slots 1 and 3 in use, the second name belongs to slot 3.
std::vector<std::string> UserSummaryLayoutNames(const store::DataSet& data) {
    std::vector<std::string> names;
    for (const auto& layout : setup::ReadSummaryLayouts(data))
        if (layout.InUse) names.push_back(layout.LayoutName);
    return names;
}

// Takes over the rows and adds one set of cells for each, so Rows[r] and Cells[r] describe the
// same employee. The totals start as one zero per column because they are added to by position.
UserSummaryTable WorkOutUserSummary(const PensionSource& source, const SummaryScope& scope,
                                    const UserSummaryLayout& layout, std::vector<ClaimEntry> rows) {
    UserSummaryTable table;
    table.Rows = std::move(rows);
    const auto ids = layout.Ids();
    table.Totals.assign(ids.size(), 0.0);
    for (const auto& row : table.Rows) {
        table.Cells.push_back(SummaryRowCells(source, scope, ids, row));
        AddToRunningTotals(table.Totals, ids, table.Cells.back());
    }
    return table;
}

// Gives the left edge of the name column, its right edge, and then the right edge of each layout
// column: two more entries than there are columns.
std::vector<double> UserSummaryColumnEdges(const UserSummaryLayout& layout) {
    std::vector<double> edges{0, 28};
    for (const auto& c : layout.Columns)
        edges.push_back(edges.back() + c.Width + 1);
    for (double& x : edges)
        x *= 2;
    // A table wider than 270 is shrunk to fit and a narrower one is centred. Columns of width 10
    // and 14 give edges 0, 28, 39, 54, doubled to 0, 56, 78, 108; the spare 162 is halved, so the
    // table runs from 81 to 189. At a width of 300 the edges are multiplied by 0.9 instead.
    const double wide = edges.back();
    for (double& x : edges)
        x = wide > 270 ? x * 270 / wide : x + (270 - wide) / 2;
    return edges;
}

namespace {

constexpr platform::PrintColour ColourHeading{223, 190, 125};
constexpr platform::PrintColour ColourBody{255, 254, 252};

// Rounds to a whole number and leaves a zero blank, so 3.0 prints as "3" and 0.4 as nothing.
std::string CountText(double value) {
    const long n = std::lround(value);
    return n == 0 ? std::string() : std::to_string(n);
}

// The FP/PS4 front sheet; the percentages print with their % sign as on the claim form.
void PrintDeclarationPage(common::PrintJob& job) {
    ResetPageStyle(job);
    UseFont(job, 12, true);
    job.PrintTextAt(80, 11, "Claim for direct reimbursement");
    job.PrintTextRightAligned(199, 11, "FP/PS4");
    job.PrintTextAt(80, 15, "for practice staff,  including");
    job.PrintTextAt(80, 19, "training expenses.");
    UseFont(job, 12, true, false, true);
    job.PrintTextAt(3, 40, "Details of claiming practice");
    job.PrintTextAt(3, 108.5, "Declaration");
    UseFont(job, 8);
    job.PrintTextAt(156, 45, "Practice stamp");
    job.PrintTextRightAligned(58, 50, "Name of doctor,");
    job.DrawHorizontalLine(64, 129, 52.5);
    job.PrintTextRightAligned(58, 54, "partnership or group");
    job.PrintTextRightAligned(58, 62, "FPC code number");
    job.DrawHorizontalLine(64, 103, 64.5);
    job.PrintTextRightAligned(58, 66, "(of senior partner if partnership)");
    job.PrintTextRightAligned(58, 74, "Practice Address");
    for (double y : {76.5, 84.5, 92.5})
        job.DrawHorizontalLine(64, 129, y);
    job.PrintTextAt(24, 122, "I certify");
    // The dashes share their heights with the first lines of the four statements below, so a
    // statement that is moved needs its dash moved too.
    for (double y : {122.0, 130.0, 158.0, 178.0})
        job.PrintTextAt(47, y, "-");
    const std::pair<double, const char*> lines[] = {
        {122, "that all the information shown on this form and the accompanying annexes is correct"},
        {130, "that during the latest 12 month period for which accounts for the practice have been"},
        {134, "completed, gross receipts from private practice, including non-public appointments"},
        {138, "that are not covered by the provisions of SFA 52.19, constituted"},
        {158, "That any gross receipts from non-public appointments, that have been ignored for the"},
        {162, "purpose of this calculation in accordance with the provisions of SFA 52.19, were for"},
        {166, "work that was wholly performed away from the practice premises and did not require"},
        {170, "assistance from any practice staff which would rank as qualifying duties."},
        {178, "I claim payment of                                  in accordance with"},
    };
    for (const auto& [y, text] : lines)
        job.PrintTextAt(55, y, text);
    job.PrintTextAt(63, 142, "[   ] less than 10% of the total gross practice receipts.");
    job.PrintTextAt(63, 146, "[   ]            % of the total gross practice receipts");
    job.DrawHorizontalLine(68, 74, 149.5);
    job.PrintTextAt(63, 150, "Give the actual percentage if it is 10% or more.");
    job.DrawHorizontalLine(80, 101, 180.5);
    job.PrintTextAt(70, 182, "-   the FPC's approval of my application for direct reimbursement.");
    job.PrintTextAt(70, 186, "-   paragraphs 52.1-52.33 of the Statement of Fees and Allowances");
    job.PrintTextAt(3, 212, "Doctor's signature");
    job.DrawHorizontalLine(36, 89, 214.5);
    job.PrintTextAt(119, 212, "Date");
    job.DrawHorizontalLine(131, 155, 214.5);
}

// Holds references, not copies, so the layout and the edges must outlive it. With columns counted
// from 0, as the loops below do, column j lies between X[j + 1] and X[j + 2].
struct PageGeometry {
    const UserSummaryLayout& Layout;
    const std::vector<double>& X; // X[0] = x1, X[1] = x2, X[i + 1] = right edge of column i
    double Right() const { return X.back(); }
};

void PrintTotalsLine(common::PrintJob& job, const PageGeometry& g, const std::vector<double>& totals,
                     double y) {
    for (std::size_t j = 0; j < g.Layout.Columns.size(); ++j)
        if (TotalledColumn(g.Layout.Columns[j].Id)) job.PrintDoubleAmountRight(g.X[j + 2], y, totals[j], 1);
}

// Prints one page of the table and adds its rows to running, which on entry must hold the sums of
// the pages before it. Nothing here resets the list, so printing a page twice would count its rows
// twice.
void PrintTablePage(common::PrintJob& job, const PageGeometry& g, const UserSummaryTable& table,
                    const SummaryScope& scope, const store::PracticeSettings& practice, bool withDeclaration,
                    const PrintStamp& stamp, int page, int pages, std::vector<double>& running) {
    const auto& layout = g.Layout;
    // The last page takes whatever rows remain. This expects a page number that has at least one
    // row.
    const int first = (page - 1) * UserSummaryRowsPerPage;
    const int count = std::min(UserSummaryRowsPerPage, static_cast<int>(table.Rows.size()) - first);
    const double x1 = g.X[0], x2 = g.X[1], xl = g.Right();

    ResetPageStyle(job);
    UseFont(job, 10, true);
    PrintPeriodStatementHeading(job, scope.Period, stamp);
    job.PrintTextAt(3, 16, PrintedOn(stamp));
    const int budget = scope.BudgetHead;
    job.PrintTextAt(60, 16,
                    budget == AllBudgets || budget < 0 || budget > 10
                        ? std::string("Employees paid by any budget.")
                        : "Employees paid by " +
                              store::Trim(practice.BudgetNames[static_cast<std::size_t>(budget)]) + ".");
    if (pages > 1) job.PrintTextAt(170, 16, "Page " + std::to_string(page));

    const double H1 = 30, heading = 50;
    // Pages after the first begin with a line of totals carried forward, which pushes the rows
    // down by 5. On such a page with four rows, H2 is 55, H3 is 55 + 6 + 12 = 73 and H4 is 80.
    const bool carried = page > 1;
    const double move = carried ? 5 : 0;
    const double H2 = heading + move;
    const double H3 = H2 + 6 + 3.0 * count, H4 = H3 + 7;

    // Shading first, so the rules and texts print over it.
    job.ShadeBox(x1, H1, xl, heading, job.PrintInColour == 1 ? ColourHeading : LightGrey);
    if (job.PrintInColour == 1) {
        job.ShadeBox(x1, heading, xl, H3, ColourBody);
        job.ShadeBox(x2, H3, xl, H4, ColourHeading);
    }
    ResetPageStyle(job);

    UseFont(job, 4);
    for (std::size_t j = 0; j < layout.Columns.size(); ++j)
        if (layout.Columns[j].Id != 0)
            job.PrintTextRightAligned(g.X[j + 2] - 1, heading - 2.5, std::to_string(layout.Columns[j].Id));
    UseFont(job, 8);
    if (carried) {
        job.PrintTextCentred(x1, heading + 1, x2 - x1, "Carried forward");
        // This has to come before the rows are printed, while running still holds the sums of the
        // earlier pages.
        PrintTotalsLine(job, g, running, heading + 1);
        job.DrawHorizontalLine(x1, xl, heading + 5);
    }
    for (double y : {H1, heading, H3})
        job.DrawHorizontalLine(x1, xl, y);
    job.DrawHorizontalLine(x2, xl, H4);
    // The left edge stops at H3 while the other verticals go on to H4, so the totals box begins at
    // the first layout column and the word "Totals" stands outside it.
    job.DrawVerticalLine(x1, H1, H3);
    for (std::size_t i = 1; i < g.X.size(); ++i)
        job.DrawVerticalLine(g.X[i], H1, H4);

    job.PrintTextCentred(x1, H1 + 9, x2 - x1, "Employee Name");
    for (std::size_t j = 0; j < layout.Columns.size(); ++j) {
        const double left = g.X[j + 1], width = g.X[j + 2] - left;
        for (std::size_t k = 0; k < 4; ++k)
            job.PrintTextCentred(left, H1 + 3 + 3.0 * static_cast<double>(k), width,
                                 store::Trim(layout.Columns[j].Heading[k]));
    }

    for (int n = 1; n <= count; ++n) {
        const auto r = static_cast<std::size_t>(first + n - 1);
        const auto& cells = table.Cells[r];
        const double y = H2 + 3.0 * n;
        job.PrintTextCentred(x1, y, x2 - x1, store::Trim(table.Rows[r].Name));
        for (std::size_t j = 0; j < layout.Columns.size(); ++j) {
            const int id = layout.Columns[j].Id;
            const double left = g.X[j + 1], right = g.X[j + 2];
            // Texts and the count in column 63 are centred; other figures are aligned on the right
            // edge, and a zero leaves the cell empty.
            if (KindOfColumn(id) == SummaryColumnKind::Text)
                job.PrintTextCentred(left, y, right - left, store::Trim(cells.Texts[j]));
            else if (id == 63)
                job.PrintTextCentred(left, y, right - left, CountText(cells.Values[j]));
            else
                job.PrintDoubleAmountRightIfNonZero(right, y, cells.Values[j], 1);
        }
        // Added row by row, so the totals at the foot cover the earlier pages and this one.
        AddToRunningTotals(running, layout.Ids(), cells);
    }

    job.PrintTextRightAligned(x2 - 2, H3 + 2,
                              pages > 1 && page < pages ? "Totals (carried forward)" : "Totals");
    PrintTotalsLine(job, g, running, H3 + 2);

    if (withDeclaration) {
        job.PrintTextAt(3, H4 + 10,
                        "I confirm that the pay and training costs shown on this form are correct.");
        UseFont(job, 8, false, false, true);
        job.PrintTextAt(3, H4 + 20, "Signed" + std::string(60, ' '));
        job.PrintTextAt(90, H4 + 20, "Date" + std::string(30, ' '));
        UseFont(job, 8);
    }
}

} // namespace

// Prints the optional declaration sheet and then the table. False means that the user cancelled,
// which is looked at before each table page; the document is not ended here in either case.
bool PrintUserSummary(common::PrintJob& job, const UserSummaryLayout& layout, const UserSummaryTable& table,
                      const SummaryScope& scope, const store::PracticeSettings& practice,
                      bool withDeclaration, const StampClock& clock) {
    const int rows = static_cast<int>(table.Rows.size());
    // Every row is printed: the table runs over as many pages as its rows need.
    const int pages = rows == 0 ? 0 : (rows + UserSummaryRowsPerPage - 1) / UserSummaryRowsPerPage;
    // The declaration sheet is portrait, the table landscape; a change of orientation takes effect
    // from the next page.
    if (withDeclaration) PrintDeclarationPage(job);
    if (pages > 0) job.SetLandscape();
    if (withDeclaration && pages > 0) job.Canvas().NewPage();
    const auto edges = UserSummaryColumnEdges(layout);
    const PageGeometry g{layout, edges};
    // One list for all the pages: it is created here, outside the loop, so that each page can
    // carry on from the sums of the one before.
    std::vector<double> running(layout.Columns.size(), 0.0);
    for (int page = 1; page <= pages; ++page) {
        job.ProcessPendingEvents();
        if (job.PrintCancelled == -1) return false;
        PrintTablePage(job, g, table, scope, practice, withDeclaration, clock.Now(), page, pages, running);
        if (page < pages) job.Canvas().NewPage();
    }
    return true;
}

// Describes the columns with the same tests as the printed table, so texts, the count in column 63
// and totalled columns are told apart alike in both forms.
std::string UserSummaryDumpText(const UserSummaryLayout& layout, const UserSummaryTable& table,
                                const DumpOptions& options) {
    std::vector<DumpColumn> columns;
    for (const auto& c : layout.Columns) {
        DumpColumn d;
        d.Headings = c.Heading;
        d.Text = KindOfColumn(c.Id) == SummaryColumnKind::Text;
        d.Count = c.Id == 63;
        d.Totalled = TotalledColumn(c.Id);
        d.BlankHeading = c.Id == 115;
        columns.push_back(d);
    }
    std::vector<DumpRow> rows;
    for (std::size_t r = 0; r < table.Rows.size(); ++r)
        rows.push_back({table.Rows[r].Name, table.Cells[r].Texts, table.Cells[r].Values});
    return DumpFileContents(columns, rows, options);
}

namespace {

struct Prepared {
    UserSummaryLayout Layout;
    UserSummaryTable Table;
};

// What both forms do first: the SSP recovered of every month worked out afresh, then the table.
std::optional<Prepared> Prepare(const store::DataSet& data, const store::PracticeSettings& practice,
                                const UserSummaryRequest& request) {
    auto layout = LoadUserSummaryLayout(data, request.Layout);
    if (!layout) return std::nullopt;
    // All twelve months are renewed whatever period was asked for, and this must be done before
    // the rows and cells are worked out from the data.
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, request.Scope.Tax.SSPRecoveryPercent);
    const auto source = SourceOf(data, practice);
    // Period, budget and tax settings are copied from the request's scope, so the employees are
    // selected on the same terms as their cells are worked out.
    ClaimSettings claim;
    claim.Period = request.Scope.Period;
    claim.BudgetHead = request.Scope.BudgetHead;
    claim.Tax = request.Scope.Tax;
    auto rows = ClaimEntries(source, claim, request.OnlyEmployee);
    Prepared p{*layout, {}};
    p.Table = WorkOutUserSummary(source, request.Scope, p.Layout, std::move(rows));
    return p;
}

} // namespace

// Prepares the table before the printer is set up, so a missing layout or an empty result ends
// with a message and no print job. The progress window is closed before either message appears.
bool PrintUserSummaryDocument(common::PrintJob& job, const store::DataSet& data,
                              const store::PracticeSettings& practice, const UserSummaryRequest& request,
                              bool withDeclaration, bool inColour, const StampClock& clock) {
    job.ShowPrintProgress("Printing summaries", "summaries");
    const auto prepared = Prepare(data, practice, request);
    if (!prepared) {
        job.CloseProgressWindow();
        job.Prompter().Tell("Error", "You have failed to select a user-defined summary.",
                            platform::Icon::Warning);
        return false;
    }
    // With the declaration asked for, an empty table is no obstacle: the front sheet is then
    // printed alone.
    if (prepared->Table.Rows.empty() && !withDeclaration) {
        job.CloseProgressWindow();
        job.Prompter().Tell("No employees",
                            "There are no employees paid by the chosen budget in this period, so there is "
                            "nothing to print.",
                            platform::Icon::Warning);
        return false;
    }
    job.PrintInColour = inColour ? 1 : 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) {
        job.CloseProgressWindow();
        return false;
    }
    if (!PrintUserSummary(job, prepared->Layout, prepared->Table, request.Scope, practice, withDeclaration,
                          clock))
        return false;
    // Reached when all pages have been printed; a cancelled run returns before the document is
    // ended.
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    return true;
}

// Returns the number of employees written, which can be 0 because an empty table is still dumped;
// nullopt means that no file was completed.
std::optional<int> WriteUserSummaryDump(const store::DataSet& data, const store::PracticeSettings& practice,
                                        const UserSummaryRequest& request, const DumpOptions& options,
                                        const platform::Folder& folder, const std::string& name,
                                        platform::Prompter& prompter) {
    const auto prepared = Prepare(data, practice, request);
    if (!prepared) {
        prompter.Tell("Selection Error", "You have not selected a user-defined layout.",
                      platform::Icon::Warning);
        return std::nullopt;
    }
    // The text is made once, before the first attempt, so a retry writes the same contents and
    // does not work out the figures again.
    const std::string text = UserSummaryDumpText(prepared->Layout, prepared->Table, options);
    // A name refused (in the data folder, a pipe or device) is a mistake no retry mends: said at once.
    try {
        store::JudgeOutputIn(data.Handle(), folder, name);
    } catch (const platform::FileError& e) {
        prompter.Tell("Error", e.what(), platform::Icon::Error);
        return std::nullopt;
    }
    // Each try writes in the same folder, judged once.
    while (!WriteDumpFile(data.Handle(), folder, name, text))
        if (prompter.Ask("Error", DumpFileInUseText, platform::Icon::Error, platform::Buttons::RetryCancel,
                         platform::Answer::Cancel) != platform::Answer::Retry)
            return std::nullopt;
    return static_cast<int>(prepared->Table.Rows.size());
}

} // namespace pensions
