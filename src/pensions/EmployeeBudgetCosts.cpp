/*
 * Prints the landscape statement of what the posts charged to one budget cost over a period.
 * BudgetLines picks the employee and post pairs, WorkOutBudgetLine adds up the covered months of
 * each pair, and PrintEmployeeBudgetCosts lays the results out in pages. Figures are worked out
 * for the whole statement before the first page is framed, because each page's summary box needs
 * the final expenditure and page count. PrintEmployeeBudgetCostsDocument wraps this in a print run
 * and refreshes the SSP recovery first, so that the lines are built on current amounts.
 */
#include "pensions/EmployeeBudgetCosts.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "payrun/SSPRecovery.h"
#include "pensions/BudgetPrintCommon.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace pensions {

namespace {

using common::RoundToPence;

// Right edges of the eleven figure columns; a figure ends 2 mm inside (the budget's pay share 5 mm).
constexpr std::array<double, 11> Right{79, 96, 113, 130, 147, 164.5, 182, 212, 229.5, 247, 269};
// The body from 74 to 185 sets the page capacity: 24 lines of 4.5 mm starting at 76.5 end at
// 184.5. Changing these heights means changing the 24 and 23 in EmployeeBudgetCostPages and in the
// printing loop too.
constexpr BlockRows CostRows{54, 59, 74, 185, 195};

double InsideEdge(std::size_t column) {
    return Right[column] - (column == 7 ? 5 : 2);
}

// Employee lines leave amounts of half a penny or less blank, in either sign. Totals rows pass
// `always`, so a column without costs still shows its zero.
void PrintFigures(common::PrintJob& job, double y, const BudgetLineFigures& f, bool always) {
    for (std::size_t k = 0; k < f.size(); ++k)
        if (always || std::fabs(f[k]) > 0.005)
            job.PrintTextRightAligned(InsideEdge(k), y, common::FormatAmountText(f[k]));
}

// Each figure is rounded before it is added, so a total is the sum of whole pence: two lines of
// 10.004 give 20.00, where the unrounded sum of 20.008 would show 20.01.
void AddRounded(BudgetLineFigures& totals, const BudgetLineFigures& f) {
    for (std::size_t k = 0; k < f.size(); ++k)
        totals[k] += RoundToPence(f[k]);
}

// Posts are numbered from 1, hence the index less one. The title is added for employee type 2
// alone, and not when blank, which would leave empty brackets.
std::string LineName(const store::EmployeeRecord& e, int post) {
    std::string name = store::EmployeeFullName(e);
    const auto& title = e.Posts[static_cast<std::size_t>(post - 1)].Title;
    if (e.EmployeeType == 2 && !title.IsBlank()) name += " (" + title.Trimmed() + ")";
    return name;
}

// Values that are the same on every page, filled in once before the first page is drawn.
struct PageFrame {
    std::string BudgetName, Period;
    double Budget = 0, Expenditure = 0;
    int Pages = 1;
};

// Fills go down first, then rules, then text, since a fill drawn later would cover what is already
// there.
void Frame(common::PrintJob& job, const PageFrame& f, int page, const PrintStamp& stamp,
           const BudgetPageStyle& style) {
    const BudgetShades shades = ShadesOf(job, style);
    ResetPageStyle(job);
    job.SetTransparentPrinting();
    ShadeTitleBoxes(job, 5, shades);
    // The summary box's top row: the year box's colour in colour, the title's in black and white.
    job.ShadeBox(185, 3, 269, 13, shades.Colour ? shades.Medium : shades.Title);
    if (shades.Colour) job.ShadeBox(185, 13, 269, 43, shades.Body);
    ShadeBlock(job, shades, 58, 5, 182, CostRows);
    ShadeBlock(job, shades, 185, 185, 269, CostRows);
    ResetPageStyle(job);
    DrawTitleBoxes(job, 5);
    job.DrawRectangle(185, 3, 84, 40);
    for (double y : {13.0, 23.0, 33.0})
        job.DrawHorizontalLine(185, 269, y);
    job.DrawVerticalLine(234, 13, 43);
    DrawBlock(job, 58, 5, 182, CostRows);
    DrawBlock(job, 185, 185, 269, CostRows);
    // The strip from 182 to 185 separates the gross payments from the payments drawn from the
    // budget, so neither of its edges is in this list of column rules.
    for (double x : {58.0, 79.0, 96.0, 113.0, 130.0, 147.0, 164.5, 212.0, 229.5, 247.0})
        job.DrawVerticalLine(x, CostRows.HeadTop, CostRows.TotalsBottom);

    PrintTitle(job, 10, 73);
    if (f.Pages != 1) {
        UseFont(job, 12);
        job.PrintTextAt(10, 52, "Page " + std::to_string(page) + "  ( of " + std::to_string(f.Pages) + " )");
    }
    UseFont(job, 12, false, false, true);
    job.PrintTextAt(10, 22, "Name of Budget");
    job.PrintTextAt(10, 32, "Period of Analysis");
    UseFont(job, 12, true);
    job.PrintTextAt(50, 22, f.BudgetName);
    UseFont(job, 12);
    job.PrintTextAt(50, 32, f.Period);
    UseFont(job, 9);
    job.PrintTextAt(10, 43, PrintedOn(stamp, true));

    UseFont(job, 14, true);
    job.PrintTextCentred(185, 5.5, 84, "Summary");
    // The balance is taken from the two rounded amounts, so it agrees to the penny with the
    // figures above it. An overspent budget gives a negative balance.
    const std::array<std::pair<const char*, double>, 3> summary{
        {{"Budget", f.Budget},
         {"Expenditure on Staff", f.Expenditure},
         {"Balance", RoundToPence(f.Budget) - RoundToPence(f.Expenditure)}}};
    for (std::size_t i = 0; i < summary.size(); ++i) {
        const double y = 16 + 10 * static_cast<double>(i);
        UseFont(job, 12);
        job.PrintTextRightAligned(231, y, std::string(summary[i].first));
        UseFont(job, 12, true);
        job.PrintTextRightAligned(267, y, common::FormatAmountText(summary[i].second));
    }

    UseFont(job, 9, true);
    job.PrintTextAt(59, 54.75, "Gross payments");
    job.PrintTextAt(187, 54.75, "Payments drawn from budget");
    // One heading for the employee and one for each of the eleven figures. The edges repeat those
    // in Right, except that the eighth figure starts at 185, after the gap, and must move with
    // them.
    const std::array<HeadingColumn, 12> heads{
        {{5, 58, {"Employee"}},
         {58, 79, {"Salary"}},
         {79, 96, {"Approved", "Overtime"}},
         {96, 113, {"Cash", "Adjustment"}},
         {113, 130, {"Relief", "Payments"}},
         {130, 147, {"Employer's", "NIC"}},
         {147, 164.5, {"Employer's", "Pension", "Contribution"}},
         {164.5, 182, {"SSP/SMP", "recovered", "from PAYE"}},
         {185, 212, {"Salary incl. O/T,", "cash adj,relief,less", "SSP/SMP recov'd"}},
         {212, 229.5, {"Employer's", "NIC"}},
         {229.5, 247, {"Employer's", "Pension", "Contribution"}},
         {247, 269, {"Total"}, true}}};
    for (const auto& h : heads)
        PrintHeadingLines(job, h, CostRows.HeadTop);
}

// The same row closes every page: with the running totals it is a carry forward, and on the last
// page those running totals have become the full totals.
void PrintBudgetTotalsRow(common::PrintJob& job, const BudgetLineFigures& totals, int page, int pages) {
    if (page == pages) {
        UseFont(job, 12, true);
        job.PrintTextRightAligned(55, 187.5, std::string("Totals"));
    } else {
        UseFont(job, 10);
        job.PrintTextRightAligned(55, 188.2, "Carried forward to page " + std::to_string(page + 1));
    }
    UseFont(job, 9);
    PrintFigures(job, 188.5, totals, true);
}

} // namespace

// An employee gets a separate line for each of up to five posts. The covered months are fetched
// once and then tested for each post, and one charged month is enough to include it.
std::vector<BudgetLine> BudgetLines(const PensionSource& source, const ReportPeriod& period,
                                    const store::TaxParameters& tax,
                                    const views::BudgetSelection& selection) {
    std::vector<BudgetLine> lines;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!store::InUse(e.InUse)) continue;
        std::vector<store::MonthlyRecord> months;
        for (int m = 1; m <= 12; ++m)
            if (period.Covers(m)) months.push_back(source.Monthly(n, m));
        for (int post = 1; post <= 5; ++post) {
            const bool charged = std::any_of(months.begin(), months.end(), [&](const auto& month) {
                return views::PostMonthCosts(e, month, post, source.Practice, tax, selection).Charged;
            });
            if (!charged) continue;
            // Tested before adding, so the list never grows beyond MaxBudgetLines.
            if (static_cast<int>(lines.size()) == MaxBudgetLines) return lines;
            lines.push_back({n, post});
        }
    }
    return lines;
}

// Months in which the post is not charged to this budget add nothing, so a post moved to the
// budget in the last month of a quarter shows that month's costs alone.
BudgetLineFigures WorkOutBudgetLine(const PensionSource& source, const ReportPeriod& period,
                                    const store::TaxParameters& tax, const views::BudgetSelection& selection,
                                    const BudgetLine& line) {
    BudgetLineFigures f{};
    const auto e = source.Employee(line.Employee);
    for (int m = 1; m <= 12; ++m) {
        if (!period.Covers(m)) continue;
        const auto c = views::PostMonthCosts(e, source.Monthly(line.Employee, m), line.Post, source.Practice,
                                             tax, selection);
        if (!c.Charged) continue;
        // The first seven sums go straight into the first seven columns, so the two orders must
        // stay the same.
        for (std::size_t k = 0; k < 7; ++k)
            f[k] += c.Sums[k];
        f[7] += c.PayCharged;
        f[8] += c.NICCharged;
        f[9] += c.PensionCharged;
        // Unlike the other columns, the total is rounded month by month: 100.004 in three months
        // makes 300.00, not 300.01.
        f[10] += RoundToPence(c.Sums[views::NetStaffCosts]);
    }
    return f;
}

// The 22 rounds the division up: 24 lines need 1 page, 25 to 47 need 2 and 48 need 3. No lines
// still give one page.
int EmployeeBudgetCostPages(int lines) {
    return lines <= 24 ? 1 : 1 + (lines - 24 + 22) / 23;
}

std::string BudgetPeriodText(const ReportPeriod& p) {
    auto monthYear = [](int m) { return MonthName(m) + " " + CalendarYearOfMonth(m); };
    switch (p.ReportPeriodType) {
    case 0: {
        // Month 1 is April, so quarter 2 covers months 4 to 6, July to September.
        const int q = std::clamp(p.ReportPeriodNumber, 1, 4);
        return "The Quarter - " + monthYear(3 * q - 2) + ", " + monthYear(3 * q - 1) + ", " +
               monthYear(3 * q);
    }
    case 1:
        return monthYear(std::clamp(p.ReportPeriodNumber, 1, 12));
    case 2:
        // A number other than 1 is taken as the second half year.
        return p.ReportPeriodNumber == 1
                   ? "April - September " + CalendarYearOfMonth(1) + " (incl.)"
                   : "October " + CalendarYearOfMonth(1) + " - March " + CalendarYearOfMonth(12) + " (incl.)";
    case 3:
        return "Full Year - April " + CalendarYearOfMonth(1) + " to March " + CalendarYearOfMonth(12) +
               " (incl.)";
    case 4: {
        static const char* shortNames[] = {"Apr", "May", "Jun", "Jul", "Aug", "Sept",
                                           "Oct", "Nov", "Dec", "Jan", "Feb", "March"};
        std::string text;
        for (int m = 1; m <= 12; ++m)
            if (p.Covers(m)) text += (text.empty() ? "" : ", ") + std::string(shortNames[m - 1]);
        return text;
    }
    default:
        return "";
    }
}

// Months and heads index the budget table directly from 1, without subtracting one. A head outside
// 1 to 10 has no budget and gives 0.
double PeriodBudget(const store::PracticeSettings& practice, const ReportPeriod& period, int head) {
    if (head < 1 || head > 10) return 0;
    double budget = 0;
    for (int m = 1; m <= 12; ++m)
        if (period.Covers(m))
            budget += practice.MonthlyBudget[static_cast<std::size_t>(m)][static_cast<std::size_t>(head)];
    return budget;
}

void PrintEmployeeBudgetCosts(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                              const store::TaxParameters& tax, const views::BudgetSelection& selection,
                              const std::vector<BudgetLine>& lines, const PrintStamp& stamp,
                              const BudgetPageStyle& style) {
    std::vector<BudgetLineFigures> figures;
    BudgetLineFigures totals{};
    for (const auto& line : lines) {
        figures.push_back(WorkOutBudgetLine(source, period, tax, selection, line));
        AddRounded(totals, figures.back());
    }
    PageFrame frame;
    frame.BudgetName = BudgetNameOf(source.Practice, selection);
    frame.Period = BudgetPeriodText(period);
    frame.Budget = PeriodBudget(source.Practice, period, selection.Head);
    frame.Expenditure = totals[10];
    frame.Pages = EmployeeBudgetCostPages(static_cast<int>(lines.size()));

    BudgetLineFigures running{};
    int page = 1, onPage = 0;
    Frame(job, frame, page, stamp, style);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The page is turned only when another line is waiting, so exactly 24 lines do not leave
        // an empty second page. This keeps the pages printed equal to the count in the frame.
        if (onPage == (page == 1 ? 24 : 23)) {
            PrintBudgetTotalsRow(job, running, page, frame.Pages);
            job.Canvas().NewPage();
            ++page;
            onPage = 0;
            Frame(job, frame, page, stamp, style);
            UseFont(job, 9);
            job.PrintTextCentred(5, 75.5, 53, "Carried from page " + std::to_string(page - 1));
            PrintFigures(job, 75.5, running, true);
            job.DrawHorizontalLine(5, 269, 80);
        }
        // Later pages start at 81, below the carried totals and their rule at 80. Both layouts
        // place their last line at 180.
        const double y = (page == 1 ? 76.5 : 81) + 4.5 * onPage;
        UseFont(job, 9);
        job.PrintTextCentred(5, y, 53, LineName(source.Employee(lines[i].Employee), lines[i].Post));
        PrintFigures(job, y, figures[i], false);
        // Adds the same rounded pence as the first pass, so the running totals end equal to
        // `totals`.
        AddRounded(running, figures[i]);
        ++onPage;
    }
    PrintBudgetTotalsRow(job, running, page, frame.Pages);
}

bool PrintEmployeeBudgetCostsDocument(common::PrintJob& job, const store::DataSet& data,
                                      const store::PracticeSettings& practice,
                                      const store::TaxParameters& tax, const ReportPeriod& period,
                                      const views::BudgetSelection& selection, bool inColour,
                                      const PrintStamp& stamp, const BudgetPageStyle& style) {
    job.PrintInColour = inColour ? 1 : 0;
    // All twelve months are apportioned, whatever the period, and ahead of the lines, whose
    // figures include the SSP recovered.
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, tax.SSPRecoveryPercent);
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetLandscape();
    job.ShowPrintProgress("Printing budget summaries", "budget summaries");
    const auto source = SourceOf(data, practice);
    const auto lines = BudgetLines(source, period, tax, selection);
    job.ProcessPendingEvents();
    // The last test for cancelling in this function; from here the pages are printed and the
    // document is ended.
    if (job.PrintCancelled == -1) return false;
    PrintEmployeeBudgetCosts(job, source, period, tax, selection, lines, stamp, style);
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    return true;
}

} // namespace pensions
