/*
 * Builds the schedules for outside pension providers by scanning employee numbers 1 to
 * MaxEmployees, turning those who qualify into rows of texts and sums, and drawing the rows on a
 * fixed grid. Each print function finishes its rows first, then hands them to PagedRows, which
 * decides the page breaks and calls back for the frame, the row and the foot. The callbacks share
 * totals captured by reference, so their order matters: rows add to the totals and the foot prints
 * them. The two Has functions select as the printing does, so they tell beforehand whether a
 * schedule would have rows.
 */
#include "pensions/ProviderSchedules.h"

#include <vector>

#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "pensions/PensionContacts.h"
#include "pensions/PrintStyle.h"
#include "store/DataSet.h"

namespace pensions {

namespace {

using common::RoundToPence;
using common::RoundToPenceSingle;

// The title, stamp, period and the practice's pension address.
void Heading(common::PrintJob& job, const PensionSource& s, const ReportPeriod& period,
             const PrintStamp& stamp, const std::string& title, double stampX, double stampY, double periodY,
             double fromY, bool boldFrom) {
    ResetPageStyle(job);
    UseFont(job, 10, true, false, true);
    job.PrintTextAt(10, 10, title);
    UseFont(job, 10);
    job.PrintTextAt(stampX, stampY, PrintedOn(stamp));
    const auto label = PensionPeriodLabel(period);
    job.PrintTextAt(35, periodY + 0.3, label.Label);
    UseFont(job, 10, true);
    const double valueX = period.PensionReportPeriodType == 3 ? 65 : 50;
    if (!label.Value.empty()) job.PrintTextAt(valueX, periodY, label.Value);
    UseFont(job, 10, boldFrom);
    job.PrintTextAt(35, fromY, "From:-");
    UseFont(job, 10);
    const auto& p = s.Practice;
    double y = fromY;
    // A blank address line still uses up its 4 units, so the postcode stays 16 below the practice
    // name however many lines are filled in.
    for (const auto& line : {p.PensionPracticeName, p.PensionPracticeAddress1, p.PensionPracticeAddress2,
                             p.PensionPracticeAddress3, p.PensionPracticePostcode}) {
        job.PrintTextAt(55, y, store::Trim(line));
        y += 4;
    }
}

// Needs one more edge than there are headings, because column c is centred between edges[c] and
// edges[c + 1].
void Headings(common::PrintJob& job, const std::vector<double>& edges,
              const std::vector<std::vector<const char*>>& headings) {
    UseFont(job, 9);
    for (std::size_t c = 0; c < headings.size(); ++c) {
        const auto& lines = headings[c];
        // The first line starts higher the more lines there are, which keeps the stack centred in
        // the band from 60 to 80: one line at 68, two at 66 and 70, three at 64, 68 and 72.
        double y = lines.size() == 1 ? 68 : lines.size() == 2 ? 66 : 64;
        for (const char* line : lines) {
            job.PrintTextCentred(edges[c], y, edges[c + 1] - edges[c], line);
            y += 4;
        }
    }
}

// Calls frame, then printRow for the page's rows, then pageEnd, and starts a new page only when
// another row is waiting. With no rows it still draws one frame and one foot, matching the single
// page that PagesFor reports. It neither opens the first page nor ends the document, so that stays
// with the caller.
template <class Row, class PrintRow, class Frame, class PageEnd>
int PagedRows(common::PrintJob& job, const std::vector<Row>& rows, int perPage, Frame frame,
              PrintRow printRow, PageEnd pageEnd) {
    const int pages = PagesFor(static_cast<int>(rows.size()), perPage);
    int page = 1;
    frame(page, pages);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The row number restarts at 1 on each page. With 23 rows at 22 a page, i = 21 gives row
        // 22 and i = 22 gives row 1 again, which closes page 1 and opens page 2.
        const int row = static_cast<int>(i % perPage) + 1;
        if (i > 0 && row == 1) {
            pageEnd(page, pages);
            job.Canvas().NewPage();
            frame(++page, pages);
        }
        // Set again for each row because the frame ends in whatever font it used last, which is
        // size 6 on the AVC schedule.
        UseFont(job, 9);
        // Rows are 5 apart from 83 down. The 22nd AVC row falls at 83 + 5 x 21 = 188, just inside
        // the grid that ends at 191, and the 11th stakeholder row at 133, inside 136. Raising a
        // rows-per-page constant therefore means lengthening its grid as well.
        printRow(rows[i], 83 + 5.0 * (row - 1));
    }
    pageEnd(page, pages);
    return pages;
}

void PageLabel(common::PrintJob& job, int page, int pages, double x, double y) {
    // A schedule that fits on one page carries no page number.
    if (pages < 2) return;
    UseFont(job, 8);
    job.PrintTextRightAligned(x, y, "Page " + std::to_string(page) + " of " + std::to_string(pages));
}

// Any number other than 1 to 3 gets the title for an unspecified provider, so the result is never
// null.
const char* AVCTitle(int provider) {
    switch (provider) {
    case 1:
        return "SCHEDULE OF EMPLOYEE AVC PAYMENTS TO EQUITABLE LIFE ASSURANCE SOCIETY";
    case 2:
        return "SCHEDULE OF EMPLOYEE AVC PAYMENTS TO STANDARD LIFE ";
    case 3:
        return "SCHEDULE OF EMPLOYEE AVC PAYMENTS TO PRUDENTIAL";
    default:
        return "SCHEDULE OF EMPLOYEE AVC PAYMENTS TO GROUP AVC (PROVIDER NOT SPECIFIED)";
    }
}

} // namespace

// An employee qualifies in either of two ways: by the present AVC settings, even if no covered
// month holds a payment, or by a positive contribution to this provider in a covered month.
// Someone who moved from provider 1 to provider 3 within the period is thus on both schedules,
// each counting only its own months.
bool OnAVCSchedule(const PensionSource& source, const store::EmployeeRecord& e, int employee, int provider,
                   const ReportPeriod& period) {
    if (!store::InUse(e.InUse)) return false;
    if (e.PensionScheme == 1 && e.GroupAVCMode > 0 && e.GroupAVCProvider == provider) return true;
    for (int mo = 1; mo <= 12; ++mo) {
        if (!period.Covers(mo)) continue;
        const auto m = source.Monthly(employee, mo);
        if (store::InUse(m.InUse) && m.AVCProvider == provider && m.AVCContribution > 0) return true;
    }
    return false;
}

// Uses the same test as PrintAVCSchedules, so it is true exactly when that schedule would have at
// least one row, though the row's amounts may be zero.
bool HasAVCMembers(const PensionSource& source, int provider, const ReportPeriod& period) {
    for (int n = 1; n <= store::MaxEmployees; ++n)
        if (OnAVCSchedule(source, source.Employee(n), n, provider, period)) return true;
    return false;
}

// Looks only at the employee's present setting and takes no period, just like the selection in
// PrintConcurrentStakeholderSchedule. A true result does not promise that any contribution was
// made.
bool HasConcurrentStakeholders(const PensionSource& source) {
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (store::InUse(e.InUse) && e.ConcurrentStakeholderMode > 0) return true;
    }
    return false;
}

// Prints one provider's schedule. Page totals restart with each frame, while the brought-forward
// sum runs on through the whole schedule, so the last page's amount payable covers all the pages.
int PrintAVCSchedules(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                      const PrintStamp& stamp, int provider) {
    struct Row {
        std::string Name, Number, NI;
        double Fixed = 0, Percent = 0;
    };
    // The rows are complete before anything is drawn, because the first frame already needs the
    // page count for its "Page 1 of n" label.
    std::vector<Row> rows;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!OnAVCSchedule(source, e, n, provider, period)) continue;
        Row r{store::EmployeeFullName(e),
              (source.Practice.PensionAgency == 2 ? "SB " : "") + e.SuperannuationNumber.Trimmed(),
              e.NINumber.Trimmed()};
        for (int mo = 1; mo <= 12; ++mo) {
            if (!period.Covers(mo)) continue;
            const auto m = source.Monthly(n, mo);
            // Months paid to another provider are left out here, since an employee can be on the
            // schedule because of the present settings or just one matching month.
            if (!store::InUse(m.InUse) || m.AVCProvider != provider || m.AVCContribution <= 0) continue;
            (e.GroupAVCMode == 2 ? r.Percent : r.Fixed) += RoundToPenceSingle(m.AVCContribution);
        }
        rows.push_back(r);
    }
    const std::vector<double> edges{35, 70, 94, 118, 142, 166};
    // These live outside the callbacks so that they last from one call to the next. Only the first
    // two are cleared for a new page.
    double fixedTotal = 0, percentTotal = 0, broughtForward = 0;
    auto frame = [&](int page, int pages) {
        Heading(job, source, period, stamp, AVCTitle(provider), 35, 20, 26, 33, true);
        PageLabel(job, page, pages, 166, 20);
        const bool colour = job.PrintInColour == 1;
        // Shading comes before the grid and the text, so that the lines and words are drawn over
        // it.
        job.ShadeBox(35, 60, 166, 80, colour ? LightBlue : LightGrey);
        job.ShadeBox(118, 215, 142, 223, colour ? LightBlue : LightGrey);
        if (colour) {
            job.ShadeBox(35, 80, 166, 191, PaleBlue);
            job.ShadeBox(118, 191, 166, 199, PaleBlue);
            job.ShadeBox(118, 199, 142, 215, PaleBlue);
        }
        for (double x : edges)
            job.DrawVerticalLine(x, 60, 191);
        job.DrawHorizontalLine(35, 166, 80);
        job.DrawVerticalLine(118, 191, 223);
        job.DrawVerticalLine(142, 191, 223);
        job.DrawVerticalLine(166, 191, 199);
        for (double y : {199.0, 207.0, 215.0, 223.0})
            job.DrawHorizontalLine(118, y == 199 ? 166 : 142, y);
        SetLineWidth(job, 5);
        job.DrawRectangle(35, 60, 131, 131);
        job.DrawRectangle(118, 191, 48, 8);
        job.DrawRectangle(118, 215, 24, 8);
        SetLineWidth(job, 1);
        Headings(job, edges,
                 {{"Member's Name"},
                  {"Superannuation", "Number"},
                  {"National", "Insurance", "Number"},
                  {"Fixed", "Amount", "AVC"},
                  {"Percentage", "of salary", "AVC"}});
        UseFont(job, 10, true);
        job.PrintTextRightAligned(117, 193.5, std::string("Totals"));
        job.PrintTextRightAligned(117, 217.5, std::string("Amount Payable"));
        job.PrintTextAt(119, 217.5, "\xA3");
        UseFont(job, 10, false, true);
        job.PrintTextRightAligned(117, 201.5, std::string("Add percentage of salary AVC"));
        job.PrintTextRightAligned(117, 209.5, std::string("Brought forward from previous page if used"));
        UseFont(job, 6);
        job.PrintTextAt(160, 248, "Printed by");
        job.PrintTextAt(160, 250, "Caldmoor DE Vuriroz Software");
        // Cleared here, after the previous page's foot has printed them and added them to the
        // brought-forward sum, and before the new page's first row.
        fixedTotal = percentTotal = 0;
    };
    // The left money column adds up downwards: fixed total, percentage total repeated from the
    // right column, brought forward, then payable. If page 1 has 500.00 fixed and 120.00
    // percentage, it shows 620.00 payable. If page 2 then has 80.00 fixed, it shows 620.00 brought
    // forward and 700.00 payable.
    auto pageEnd = [&](int page, int pages) {
        UseFont(job, 9);
        job.PrintDoubleAmountRightIfNonZero(142, 193.5, fixedTotal);
        job.PrintDoubleAmountRightIfNonZero(166, 193.5, percentTotal);
        job.PrintDoubleAmountRightIfNonZero(142, 201.5, percentTotal);
        job.PrintDoubleAmountRightIfNonZero(142, 209.5, broughtForward);
        // Must come after the brought-forward line is printed and before the payable line, because
        // the same variable serves for both. Rounding each total stops small binary errors from
        // building up across pages.
        broughtForward += RoundToPence(fixedTotal) + RoundToPence(percentTotal);
        job.PrintDoubleAmountRightIfNonZero(142, 217.5, broughtForward);
        // Only the last page, which holds the full amount payable, gets the confirmation and
        // signature lines.
        if (page < pages) return;
        job.PrintTextAt(10, 233, "I confirm that the above amount is correct.  Signed");
        job.PrintTextAt(120, 233, "Position");
        job.PrintTextAt(166, 233, "Date");
        job.DrawHorizontalLine(84, 117, 236);
        job.DrawHorizontalLine(132, 164, 236);
        job.DrawHorizontalLine(174, 186, 236);
        if (provider == 1) {
            job.PrintTextAt(10, 240,
                            "Please complete above and forward with Remittance to :  The Equitable Life "
                            "Assurance Society");
            job.PrintTextAt(92, 244, contacts::EquitableLifeAddress1);
            job.PrintTextAt(92, 248, contacts::EquitableLifeAddress2);
        }
    };
    return PagedRows(
        job, rows, AVCPageRows, frame,
        [&](const Row& r, double y) {
            job.PrintTextCentred(35, y, 35, r.Name);
            job.PrintTextAt(73, y, r.Number);
            job.PrintTextCentred(94, y, 24, r.NI);
            job.PrintDoubleAmountRightIfNonZero(142, y, r.Fixed);
            job.PrintDoubleAmountRightIfNonZero(166, y, r.Percent);
            fixedTotal += RoundToPence(r.Fixed);
            percentTotal += RoundToPence(r.Percent);
        },
        pageEnd);
}

namespace {

// The two stakeholder schedules share their frame; they differ in columns and orientation.
struct StakeholderLayout {
    const char* Title;
    double StampX;
    bool BoldFrom;
    // Column boundaries from left to right, one more than there are headings.
    std::vector<double> Edges;
    std::vector<std::vector<const char*>> Headings;
    // How many of the rightmost columns hold money and get a total. Each row must supply at least
    // this many sums.
    int MoneyColumns;
    // The total row's heavy frame: whole, or only its bottom and right side.
    bool WholeTotalFrame = true;
};

// Draws either schedule from its layout. Unlike the AVC page totals, the running sums are not
// cleared between pages, so each foot shows the total of all rows so far and the last foot is the
// grand total.
template <class Row>
int PrintStakeholderRows(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                         const PrintStamp& stamp, const StakeholderLayout& layout,
                         const std::vector<Row>& rows) {
    const auto& edges = layout.Edges;
    const double right = edges.back();
    // The left edge of the first money column. Seven edges with two money columns give edges[4],
    // which is 190 on the stakeholder schedule; five edges with one give edges[3], which is 140 on
    // the concurrent one.
    const double moneyLeft = edges[edges.size() - 1 - layout.MoneyColumns];
    std::vector<double> running(layout.MoneyColumns, 0.0);
    auto frame = [&](int page, int pages) {
        Heading(job, source, period, stamp, layout.Title, layout.StampX, 10, 20, 28, layout.BoldFrom);
        PageLabel(job, page, pages, right, 20);
        ShadeHeading(job, edges.front(), 60, right, 80);
        ShadeBody(job, edges.front(), 80, right, 136);
        ShadeHeading(job, moneyLeft, 136, right, 144);
        // Lines from the first money column rightwards run on to 144 to enclose the total row,
        // while the others stop at the grid's foot at 136.
        for (double x : edges)
            job.DrawVerticalLine(x, 60, x >= moneyLeft ? 144 : 136);
        job.DrawHorizontalLine(edges.front(), right, 80);
        job.DrawHorizontalLine(moneyLeft, right, 144);
        SetLineWidth(job, 5);
        job.DrawRectangle(edges.front(), 60, right - edges.front(), 76);
        if (layout.WholeTotalFrame) {
            job.DrawRectangle(moneyLeft, 136, right - moneyLeft, 8);
        } else {
            job.DrawHorizontalLine(moneyLeft, right, 144);
            job.DrawVerticalLine(right, 136, 144);
        }
        SetLineWidth(job, 1);
        Headings(job, edges, layout.Headings);
    };
    auto pageEnd = [&](int page, int pages) {
        UseFont(job, 9);
        // The label appears only when another page follows. That page has no brought-forward line;
        // its own foot already includes this amount.
        if (page < pages) job.PrintTextRightAligned(moneyLeft - 1, 138.5, std::string("Carried forward"));
        for (int k = 0; k < layout.MoneyColumns; ++k)
            job.PrintDoubleAmountRightIfNonZero(edges[edges.size() - layout.MoneyColumns + k], 138.5,
                                                running[k], 12);
    };
    return PagedRows(
        job, rows, StakeholderPageRows, frame,
        [&](const Row& r, double y) {
            for (std::size_t c = 0; c < r.Texts.size(); ++c)
                job.PrintTextCentred(edges[c], y, edges[c + 1] - edges[c], r.Texts[c]);
            for (int k = 0; k < layout.MoneyColumns; ++k) {
                job.PrintDoubleAmountRightIfNonZero(edges[edges.size() - layout.MoneyColumns + k], y,
                                                    r.Sums[k], 12);
                running[k] += RoundToPence(r.Sums[k]);
            }
        },
        pageEnd);
}

// Texts fill the columns from the left and Sums those at the right, so together they must match
// the number of headings in the layout: four and two for stakeholder pensions, three and one for
// concurrent ones.
struct StakeholderRow {
    std::vector<std::string> Texts;
    std::vector<double> Sums;
};

} // namespace

// Lists employees whose present scheme is 2, including any with nothing paid in the period, whose
// money columns then add nothing to the totals.
int PrintStakeholderSchedule(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                             const PrintStamp& stamp) {
    job.SetLandscape();
    std::vector<StakeholderRow> rows;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!store::InUse(e.InUse) || e.PensionScheme != 2) continue;
        StakeholderRow r{{store::EmployeeFullName(e), e.StakeholderCompany.Trimmed(),
                          e.StakeholderReference.Trimmed(), e.NINumber.Trimmed()},
                         {0, 0}};
        for (int mo = 1; mo <= 12; ++mo) {
            if (!period.Covers(mo)) continue;
            const auto m = source.Monthly(n, mo);
            // The month's own scheme is checked as well as the employee's, so months spent in
            // another scheme do not count towards this provider's sums.
            if (!store::InUse(m.InUse) || m.PensionScheme != 2) continue;
            // Each month is rounded to pence before it is added, so the sum is that of the monthly
            // amounts in whole pence.
            r.Sums[0] += RoundToPenceSingle(m.EmployeePension);
            r.Sums[1] += RoundToPenceSingle(m.EmployerPension);
        }
        rows.push_back(r);
    }
    const StakeholderLayout layout{"SCHEDULE OF STAKEHOLDER PENSION PAYMENTS",
                                   120,
                                   true,
                                   {35, 70, 130, 160, 190, 220, 250},
                                   {{"Employee"},
                                    {"Stakeholder Pension", "Company"},
                                    {"Employee", "Reference", "Number"},
                                    {"National", "Insurance", "Number"},
                                    {"Employee", "Contribution"},
                                    {"Employer", "Contribution"}},
                                   2};
    return PrintStakeholderRows(job, source, period, stamp, layout, rows);
}

// Leaves the page orientation as the caller set it, unlike PrintStakeholderSchedule. Selection
// goes by the employee's present mode alone, whatever the period holds.
int PrintConcurrentStakeholderSchedule(common::PrintJob& job, const PensionSource& source,
                                       const ReportPeriod& period, const PrintStamp& stamp) {
    std::vector<StakeholderRow> rows;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!store::InUse(e.InUse) || e.ConcurrentStakeholderMode <= 0) continue;
        StakeholderRow r{{store::EmployeeFullName(e),
                          e.ConcurrentStakeholderMode == 1   ? "Standard Life"
                          : e.ConcurrentStakeholderMode == 2 ? "Prudential"
                                                             : "",
                          e.NINumber.Trimmed()},
                         {0}};
        for (int mo = 1; mo <= 12; ++mo) {
            if (!period.Covers(mo)) continue;
            const auto m = source.Monthly(n, mo);
            // No provider or scheme is checked for the month, so every covered month in use counts
            // under the company shown for the employee's present mode.
            if (store::InUse(m.InUse)) r.Sums[0] += RoundToPenceSingle(m.ConcurrentStakeholderContribution);
        }
        rows.push_back(r);
    }
    const StakeholderLayout layout{"SCHEDULE OF CONCURRENT STAKEHOLDER PENSION PAYMENTS",
                                   140,
                                   false,
                                   {30, 70, 110, 140, 170},
                                   {{"Employee"},
                                    {"Concurrent", "Stakeholder Pension", "Company"},
                                    {"National", "Insurance", "Number"},
                                    {"Employee Net", "Contribution"}},
                                   1,
                                   false};
    return PrintStakeholderRows(job, source, period, stamp, layout, rows);
}

} // namespace pensions
