/*
 * Prints a portrait cost table for one employee group, in one of two forms chosen by the period
 * type. A single month lists each entry on a row and runs over as many pages as needed; other
 * periods give one page with a row for each tax month and a count of employees. GroupEntries
 * filters the claim's entries, GroupCostFigures turns one post's month into fourteen figures, and
 * WorkOutGroupSummary rounds and adds them. PrintGroupCostSummary makes the same choice of form
 * again, so both must test the type alike. PrintGroupCostSummaryDocument refreshes the SSP
 * recovery before entries are gathered.
 */
#include "pensions/GroupCostSummary.h"

#include <algorithm>
#include <set>

#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "payrun/SSPRecovery.h"
#include "pensions/CostStatements.h"
#include "pensions/PrintStyle.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace pensions {

namespace {

// Sixteen edges bound fifteen columns: the name or month lies between X[0] and X[1], and figure k
// between X[k + 1] and X[k + 2]. Figure 0 thus fills 46 to 56 and figure 13 fills 182.5 to 193.
// DrawGroupPage repeats these edges as plain numbers, which must move with them.
constexpr std::array<double, 16> X{1,     46,  56,    67,  77.5,  88,  98.5,  109,
                                   119.5, 130, 140.5, 151, 161.5, 172, 182.5, 193};
constexpr double Top = 45, HeadEnd = 61;

// Groups count from 1; a number outside the headings gives an empty text rather than a read beyond
// the array.
std::string GroupHeadingText(const store::PracticeSettings& practice, int group) {
    if (group < 1 || group >= static_cast<int>(practice.GroupHeadings.size())) return "";
    return store::Trim(practice.GroupHeadings[static_cast<std::size_t>(group)]);
}

// The tax year spans two calendar years, so months from April to December take the start year and
// January to March the end year. Period types other than 0 to 3 give an empty line.
std::string PeriodLine(const ReportPeriod& p) {
    const std::string start = CalendarYearOfMonth(1), end = CalendarYearOfMonth(12);
    switch (p.ReportPeriodType) {
    case 0: {
        static const char* quarters[] = {"April, May & June ", "July, August & September ",
                                         "October, November & December ", "January, February & March "};
        // Only the fourth quarter falls wholly in the later calendar year.
        const int q = std::clamp(p.ReportPeriodNumber, 1, 4);
        return std::string("Figures for ") + quarters[q - 1] + (q == 4 ? end : start);
    }
    case 1:
        return "Figures for " +
               store::MonthNames()[static_cast<std::size_t>(std::clamp(p.ReportPeriodNumber, 1, 12))];
    case 2:
        return p.ReportPeriodNumber == 1 ? "Figures for April, May, June, July, August and September " + start
                                         : "Figures for October, November, December " + start +
                                               " and January, February, March " + end;
    case 3:
        return "Figures for all months from April " + start + " to March " + end;
    default:
        return "";
    }
}

// The rows of the multi-month table: the tax months shown, in order.
std::vector<int> TableMonths(const ReportPeriod& p) {
    std::vector<int> months;
    int first = 1, last = 12;
    // Quarter 2 gives months 4 to 6, and half year 2 below gives 7 to 12. Other types list all
    // twelve months, and a month the period does not cover gets no costs added in
    // WorkOutGroupSummary.
    if (p.ReportPeriodType == 0) {
        first = 3 * p.ReportPeriodNumber - 2;
        last = 3 * p.ReportPeriodNumber;
    } else if (p.ReportPeriodType == 2) {
        first = 6 * p.ReportPeriodNumber - 5;
        last = 6 * p.ReportPeriodNumber;
    }
    // The limits keep months within 1 to 12, so a period number out of range shortens or empties
    // the list.
    for (int m = std::max(first, 1); m <= std::min(last, 12); ++m)
        months.push_back(m);
    return months;
}

void PrintGroupHeadings(common::PrintJob& job, bool singleMonth) {
    UseFont(job, 7);
    job.PrintTextCentred(X[0], 53.5, 30, singleMonth ? "Name" : "Month");
    using Lines = std::vector<const char*>;
    // Only the first heading differs between the forms: weekly hours have a meaning for one entry,
    // while a month's row shows a count of employees there instead.
    const std::array<Lines, 14> heads{singleMonth ? Lines{"Hours", "worked", "per", "week"}
                                                  : Lines{"Number", "of", "Empl-", "oyees"},
                                      Lines{"Total", "gross", "inc SSP", "& SM(AP)P"},
                                      Lines{"Cash", "adjust-", "ment"},
                                      Lines{"O/T", "apprvd"},
                                      Lines{"O/T", "not", "apprvd"},
                                      Lines{"Relief", "pay"},
                                      Lines{"SSP", "claimed", "frm SSP"},
                                      Lines{"Recov'd", "SM(AP)P", "incl NI", "compen"},
                                      Lines{"Total"},
                                      Lines{"Cash", "adjust-", "ment"},
                                      Lines{"O/T", "apprvd"},
                                      Lines{"O/T", "not", "apprvd"},
                                      Lines{"Relief", "pay"},
                                      Lines{"Empl'yr", "contrib", "to", "superan"}};
    for (std::size_t c = 0; c < heads.size(); ++c) {
        // Four-line headings fill the band; the others sit under the group rules.
        double y = heads[c].size() == 4 ? 47.5 : (heads[c].size() == 1 ? 53.5 : 50.5);
        // Lines are 3 apart, so a four-line heading from 47.5 and a three-line one from 50.5 both
        // end at 56.5, above the end of the band at 61.
        for (const char* line : heads[c]) {
            job.PrintTextCentred(X[c + 1], y, X[c + 2] - X[c + 1], line);
            y += 3;
        }
    }
    job.PrintTextCentred(67, 45.5, 46, "Included in gross pay");
    job.PrintTextCentred(130, 45.5, 57.5, "Employer's NIC contributions");
}

// Titles, shading, rules and headings of a page whose body ends at y4.
void DrawGroupPage(common::PrintJob& job, const ClaimSettings& claim, const store::PracticeSettings& practice,
                   int group, double y4, bool singleMonth, int rowLines) {
    // The caller passes y4 because the table's height follows its rows; the totals band takes the
    // 8 below it. Fills precede rules and text so that they do not cover them.
    ResetPageStyle(job);
    UseFont(job, 10, true);
    job.PrintTextAt(30, 15, "Employee Group  --  " + GroupHeadingText(practice, group));
    job.PrintTextAt(30, 25, PeriodLine(claim.Period));
    job.PrintTextAt(
        30, 35,
        claim.BudgetHead == AllBudgets
            ? std::string("Employees reimbursed from all budgets.")
            : "Employees reimbursed from " +
                  store::Trim(
                      practice.BudgetNames[static_cast<std::size_t>(std::clamp(claim.BudgetHead, 0, 10))]) +
                  ".");
    const bool colour = job.PrintInColour == 1;
    const platform::PrintColour medium = colour ? platform::PrintColour{223, 190, 125} : LightGrey;
    const platform::PrintColour light =
        colour ? platform::PrintColour{255, 254, 252} : platform::PrintColour{255, 255, 255};
    job.ShadeBox(1, Top, 193, HeadEnd, medium);
    job.ShadeBox(46, HeadEnd, 193, y4, light);
    job.ShadeBox(46, y4, 193, y4 + 8, medium);
    ResetPageStyle(job);
    for (double y : {Top, HeadEnd, y4})
        job.DrawHorizontalLine(1, 193, y);
    job.DrawHorizontalLine(46, 193, y4 + 8);
    job.DrawHorizontalLine(67, 109, 49);
    job.DrawHorizontalLine(130, 182.5, 49);
    job.DrawVerticalLine(1, Top, y4);
    for (double x : {46.0, 56.0, 67.0, 109.0, 119.5, 130.0, 182.5, 193.0})
        job.DrawVerticalLine(x, Top, y4 + 8);
    // These rules start at 49 instead of the top, which leaves the two headings that span several
    // columns undivided.
    for (double x : {77.5, 88.0, 98.5, 140.5, 151.0, 161.5, 172.0})
        job.DrawVerticalLine(x, 49, y4 + 8);
    // Only the monthly table has rules between rows. The last row needs none, as y4 is its lower
    // edge: a quarter has y4 at 85 and rules at 69 and 77.
    for (int k = 1; !singleMonth && k < rowLines; ++k)
        job.DrawHorizontalLine(1, 193, 61 + 8 * k);
    PrintGroupHeadings(job, singleMonth);
}

// Figures end at the right edge of their own column, and zeros stay blank. The monthly form starts
// from 1, because its first column holds the count of employees.
void PrintGroupFigures(common::PrintJob& job, double y, const GroupCosts& c, int from) {
    for (int k = from; k < 14; ++k)
        job.PrintDoubleAmountRightIfNonZero(X[static_cast<std::size_t>(k) + 2], y,
                                            c[static_cast<std::size_t>(k)], 0.5);
}

// Rounding each figure before adding keeps every total a sum of whole pence. Starting from 1
// leaves out the hours.
void AddRoundedGroupCosts(GroupCosts& sums, const GroupCosts& c, int from = 0) {
    for (std::size_t k = static_cast<std::size_t>(from); k < c.size(); ++k)
        sums[k] += common::RoundToPence(c[k]);
}

} // namespace

// Reduces the wider cost figures of one post and month to the fourteen columns of this table. When
// the month does not match the claim it returns false with `g` cleared, so no earlier figures
// remain.
bool GroupCostFigures(const store::MonthlyRecord& month, int post, const store::PracticeSettings& practice,
                      const store::TaxParameters& tax, int budgetHead, GroupCosts& g) {
    g = {};
    MonthCosts c;
    MonthCostParts parts;
    if (!MonthCostFigures(month, post, practice, tax, budgetHead, c, &parts)) return false;
    for (int k = 0; k <= 6; ++k)
        g[static_cast<std::size_t>(k)] = c[static_cast<std::size_t>(k)];
    const double claimed = parts.Statutory + parts.Compensation;
    // With several posts the month's amount is divided by share and rounded: a share of 0.4 of
    // 100.01 gives 40.00. A single post takes the whole amount as it stands. The employer's NIC
    // below follows the same rule.
    g[7] = parts.SeveralPosts ? common::RoundToPence(parts.Share * claimed) : claimed;
    g[8] = parts.SeveralPosts ? common::RoundToPence(parts.Share * parts.EmployerNIC) : parts.EmployerNIC;
    // The source holds these four one place further on, so g[9] comes from c[10] and g[12] from
    // c[13].
    for (int k = 9; k <= 12; ++k)
        g[static_cast<std::size_t>(k)] = c[static_cast<std::size_t>(k) + 1];
    // The month's contribution is rounded first and then shared, and the share itself is left
    // unrounded: half of 33.33 is 16.665 here, and becomes whole pence only when added to a total.
    g[13] = month.PensionScheme == 1 ? parts.Share * common::RoundToPence(month.EmployerPension) : 0;
    return true;
}

// The group belongs to the post and not to the employee, so someone with posts in two groups is
// listed in each for the matching post alone. The order of the claim's entries is kept.
std::vector<ClaimEntry> GroupEntries(const PensionSource& source, const ClaimSettings& claim, int group) {
    std::vector<ClaimEntry> entries;
    for (auto& entry : ClaimEntries(source, claim))
        if (source.Employee(entry.Employee).Posts[static_cast<std::size_t>(entry.Post - 1)].GroupHeading ==
            group)
            entries.push_back(std::move(entry));
    return entries;
}

GroupSummary WorkOutGroupSummary(const PensionSource& source, const ClaimSettings& claim,
                                 const std::vector<ClaimEntry>& entries) {
    GroupSummary s;
    const bool single = claim.Period.ReportPeriodType == 1;
    if (single) {
        const int month = claim.Period.ReportPeriodNumber;
        for (const auto& entry : entries) {
            GroupCosts c{};
            const bool matched = GroupCostFigures(source.Monthly(entry.Employee, month), entry.Post,
                                                  source.Practice, claim.Tax, claim.BudgetHead, c);
            // A row is stored even when the entry did not match, so that row k always belongs to
            // entry k. The flag beside it tells the printing whether to show figures.
            s.EntryRows.push_back(c);
            s.EntryMatched.push_back(matched);
            if (matched) AddRoundedGroupCosts(s.Totals, c);
        }
        return s;
    }
    for (int m = 1; m <= 12; ++m) {
        if (!claim.Period.Covers(m)) continue;
        // A set, so an employee with two posts in the group is counted once in the month.
        std::set<int> paid;
        for (const auto& entry : entries) {
            GroupCosts c;
            if (!GroupCostFigures(source.Monthly(entry.Employee, m), entry.Post, source.Practice, claim.Tax,
                                  claim.BudgetHead, c))
                continue;
            // The hours are skipped here and in the totals, since the monthly table does not show
            // them.
            AddRoundedGroupCosts(s.MonthRows[static_cast<std::size_t>(m)], c, 1);
            paid.insert(entry.Employee);
        }
        s.Employees[static_cast<std::size_t>(m)] = static_cast<int>(paid.size());
        AddRoundedGroupCosts(s.Totals, s.MonthRows[static_cast<std::size_t>(m)], 1);
    }
    return s;
}

// Expects the entries that GroupEntries returned for the same claim and group, because rows and
// names are matched by position.
void PrintGroupCostSummary(common::PrintJob& job, const PensionSource& source, const ClaimSettings& claim,
                           int group, const std::vector<ClaimEntry>& entries, const StampClock& clock) {
    const auto summary = WorkOutGroupSummary(source, claim, entries);
    const auto& practice = source.Practice;
    const auto heading = [&] {
        ResetPageStyle(job);
        UseFont(job, 10, true);
        PrintPeriodStatementHeading(job, claim.Period, clock.Now());
    };
    if (claim.Period.ReportPeriodType != 1) {
        const auto months = TableMonths(claim.Period);
        const int rows = static_cast<int>(months.size());
        // Rows are 8 high below the headings: three months end the body at 85, twelve at 157.
        const double y4 = 61 + 8 * rows;
        DrawGroupPage(job, claim, practice, group, y4, false, rows);
        UseFont(job, 7);
        for (int r = 0; r < rows; ++r) {
            const int m = months[static_cast<std::size_t>(r)];
            const double y = 63 + 8 * r;
            job.PrintTextCentred(X[0], y, 30, MonthName(m));
            job.PrintCountRightIfNonZero(
                X[2], y, static_cast<short>(summary.Employees[static_cast<std::size_t>(m)]), 2);
            PrintGroupFigures(job, y, summary.MonthRows[static_cast<std::size_t>(m)], 1);
        }
        PrintGroupFigures(job, y4 + 2, summary.Totals, 1);
        // The count has a dash for its total, since the same people usually appear in several
        // months and adding the months would count them repeatedly.
        job.PrintTextCentred(X[1], y4 + 2, X[2] - X[1], "-");
        job.PrintTextRightAligned(44, y4 + 2, std::string("Totals"));
        heading();
        return;
    }
    const int n = static_cast<int>(entries.size());
    const int pages = PagesFor(n, GroupRowsPerPage);
    GroupCosts running{};
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) job.Canvas().NewPage();
        const int first = (page - 1) * GroupRowsPerPage;
        const int count = std::min(n - first, GroupRowsPerPage);
        // The table shrinks to the rows on the page. With ten entries the names run from 64 to 91
        // and the body ends at 97.
        const double y4 = 67 + 3 * count;
        heading();
        DrawGroupPage(job, claim, practice, group, y4, true, 0);
        if (pages > 1) {
            UseFont(job, 10, true);
            job.PrintTextAt(160, 15, "Page " + std::to_string(page) + " of " + std::to_string(pages));
        }
        UseFont(job, 7);
        for (int i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(first + i);
            const double y = 61 + 3 * (i + 1);
            job.PrintTextCentred(X[0], y, X[1] - X[0], entries[k].Name);
            // An entry without matching costs keeps its name on the list but shows no figures and
            // adds nothing.
            if (!summary.EntryMatched[k]) continue;
            PrintGroupFigures(job, y, summary.EntryRows[k], 0);
            AddRoundedGroupCosts(running, summary.EntryRows[k]);
        }
        if (page < pages) job.PrintTextRightAligned(44, y4 + 2, std::string("Carried forward"));
        // Earlier pages show the sum so far, including the pages before them. The last page shows
        // the full totals, which add the same rounded rows.
        PrintGroupFigures(job, y4 + 2, page < pages ? running : summary.Totals, 0);
    }
}

bool PrintGroupCostSummaryDocument(common::PrintJob& job, const store::DataSet& data,
                                   const store::PracticeSettings& practice, const ClaimSettings& claim,
                                   int group, bool inColour, const StampClock& clock) {
    job.PrintInColour = inColour ? 1 : 0;
    job.ShowPrintProgress("Printing summaries", "summaries");
    // Every month is apportioned before entries and figures are drawn from the data, so the SSP
    // columns rest on fresh amounts.
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, claim.Tax.SSPRecoveryPercent);
    const auto source = SourceOf(data, practice);
    const auto entries = GroupEntries(source, claim, group);
    job.ProcessPendingEvents();
    // Cancelling is tested before the printer is set up, so a cancelled run prints no page.
    if (job.PrintCancelled == -1) return false;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetPortrait();
    PrintGroupCostSummary(job, source, claim, group, entries, clock);
    // The document is ended here and not in PrintGroupCostSummary, so a caller using that function
    // directly has to end it.
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    return true;
}

} // namespace pensions
