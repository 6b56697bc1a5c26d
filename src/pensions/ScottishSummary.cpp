/*
 * Works out a year's contributions to the pension scheme for the practice's staff and prints them
 * on a ruled landscape form. ScottishSummaryMembers runs first, because the number of rows fixes
 * the page count and the form needs the count of staff left over. PrintPensionSummary then draws
 * the empty form for a page, fills in its lines and closes it with totals, carrying the sums from
 * page to page. The current font and line width are shared state on the print job: a tick or a
 * totals row leaves its own font behind, so text that follows has to set its font again.
 */
#include "pensions/ScottishSummary.h"

#include <cmath>

#include "common/Dates.h"
#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "pensions/PensionContacts.h"
#include "pensions/PrintStyle.h"
#include "store/DataSet.h"

namespace pensions {

namespace {

using common::RoundToPence;
using common::RoundToPenceSingle;

// Column edges across the page. Money column k, from 0 to 3, runs from Columns[5 + k] to Columns[6
// + k], so the employer's column (k = 1) lies between 169 and 199. The rules in Form and the
// member lines repeat these values as plain numbers, so a column that is moved must be changed in
// all of these places.
constexpr double Columns[] = {1, 46, 74, 106, 129, 139, 169, 199, 229, 259};

// The tick of the form: Wingdings' tick where the printer has that font, else an Arial "x".
void Tick(common::PrintJob& job, double x1, double x2, double y, double size) {
    if (job.Canvas().OffersFont("Wingdings")) {
        platform::PrintFont font;
        font.Name = "Wingdings";
        font.Size = size;
        font.Transparent = true;
        job.Canvas().SetFont(font);
        job.PrintTextCentred(x1, y, x2 - x1, "\xFC");
        return;
    }
    UseFont(job, size);
    job.PrintTextCentred(x1, y, x2 - x1, "x");
}

// Draws the empty form for one page, before the figures go on it. The last page differs from the
// others: it adds the count of staff outside the scheme, blackens the box under the Total column,
// heads the third totals row "Total contributions" and labels box T10.
void Form(common::PrintJob& job, const PensionSource& s, int page, int pages, int notInScheme) {
    ResetPageStyle(job);
    const bool colour = job.PrintInColour == 1;
    const bool last = page == pages;
    UseFont(job, 30);
    job.PrintTextAt(1, 5, "sppa");
    job.DrawHorizontalLine(7, 80, 16.5);
    UseFont(job, 6);
    job.PrintTextAt(7, 17, "SCOTTISH PUBLIC PENSIONS AGENCY");
    UseFont(job, 14, true);
    job.PrintTextAt(50, 23, "Summary of Contributions Received 2007/2008");
    UseFont(job, 10, true);
    job.PrintTextAt(200, 6, "GP Practice ID  " + store::Trim(s.Practice.PensionPracticeReference));
    UseFont(job, 8);
    if (last)
        job.PrintTextRightAligned(259, 30,
                                  "Number of staff on the payroll who are not in the Pension Scheme = " +
                                      std::to_string(notInScheme));
    const auto& p = s.Practice;
    job.PrintTextAt(200, 11, store::Trim(p.PensionPracticeName));
    job.PrintTextAt(200, 15, store::Trim(p.PensionPracticeAddress1));
    std::string line = store::Trim(p.PensionPracticeAddress2);
    if (!store::Trim(p.PensionPracticeAddress3).empty())
        line += ", " + store::Trim(p.PensionPracticeAddress3);
    if (!store::Trim(p.PensionPracticePostcode).empty())
        line += ", " + store::Trim(p.PensionPracticePostcode);
    job.PrintTextAt(200, 19, line);

    const auto box = colour ? CaptionBlue : LightGrey;
    // The shading goes down before the rules and texts, which would otherwise be covered by it.
    job.ShadeBox(1, 35, 259, 43, box);
    job.ShadeBox(139, 133, 259, 148, box);
    job.ShadeBox(229, 148, 259, 153, box);
    if (colour) job.ShadeBox(1, 43, 259, 133, PaleBlue);
    // On the last page the Total column has no figure in the third totals row. The grand total
    // stands in the box below it, T10, which is why the last call of TotalsRow prints three
    // columns.
    if (last)
        job.DrawFilledBox(229, 143, 259, 148, platform::FillStyle::Solid, platform::PrintColours::Black);

    auto hline = [&](double x1, double x2, double y) {
        colour ? job.DrawBlueHorizontalLine(x1, x2, y) : job.DrawHorizontalLine(x1, x2, y);
    };
    auto vline = [&](double x, double y1, double y2) {
        colour ? job.DrawBlueVerticalLine(x, y1, y2) : job.DrawVerticalLine(x, y1, y2);
    };
    // The grid is drawn in two passes. The thin pass rules the lines from 43 to 133 in steps of 5,
    // which bound the 18 member rows, and the heavy pass goes again over the top and bottom of
    // that block and adds the verticals. The width of 5 stays set when the loop ends.
    for (int width : {1, 5}) {
        SetLineWidth(job, width);
        hline(1, 259, 35);
        for (double y = 43; y <= 133.01; y += 5) {
            if (width == 1 || y == 43 || y > 132) hline(1, 259, y);
        }
        for (double y : {138.0, 143.0, 148.0})
            hline(139, 259, y);
        hline(229, 259, 153);
        if (width == 1) continue;
        for (double x : {1.0, 46.0, 74.0, 106.0, 129.0})
            vline(x, 35, 133);
        for (double x : {139.0, 169.0, 199.0})
            vline(x, 35, 148);
        for (double x : {229.0, 259.0})
            vline(x, 35, 153);
        const double right = colour ? 129 : 139;
        hline(1, right, 168);
        hline(1, right, 193);
        vline(1, 168, 193);
        vline(right, 168, 193);
    }

    UseFont(job, 8);
    job.PrintTextCentred(1, 37.5, 45, "Name");
    job.PrintTextCentred(46, 36, 28, "SB Number");
    job.PrintTextCentred(46, 39, 28, "or NI Number");
    job.PrintTextCentred(74, 36, 32, "Scheme start date or");
    // The leading spaces leave room for the sample tick, which is drawn separately between 75 and
    // 79.
    job.PrintTextCentred(74, 39, 32, "   if before 01/04/06");
    Tick(job, 75, 79, 39, 10);
    UseFont(job, 8);
    job.PrintTextCentred(106, 37.5, 23, "Date of leaving");
    job.PrintTextCentred(129, 37.5, 10, "M or S");
    const char* money[] = {"Employee", "Employer", "Additional Service", "Total"};
    for (int k = 0; k < 4; ++k) {
        job.PrintTextCentred(Columns[5 + k], 36, 30, money[k]);
        job.PrintTextCentred(Columns[5 + k], 39, 30, "Contributions");
    }
    job.PrintTextRightAligned(137, 134.5, std::string("Total this page"));
    job.PrintTextRightAligned(137, 139.5, std::string("Total brought forward from other pages"));
    job.PrintTextRightAligned(137, 144.5,
                              std::string(last ? "Total contributions" : "Totals carried to next page"));
    if (last) {
        UseFont(job, 6);
        job.PrintTextRightAligned(219, 150, std::string("=T7+T8+T9"));
        UseFont(job, 8);
        job.PrintTextRightAligned(227, 149.5, std::string("T10"));
    }
    UseFont(job, 4);
    // These labels state the sums that the totals rows must satisfy: the third row is this page's
    // totals plus the totals brought forward, column by column.
    const char* names[3][3] = {{"T1", "T2", "T3"}, {"T4", "T5", "T6"}, {"T7=T1+T4", "T8=T2+T5", "T9=T3+T6"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            job.PrintTextAt(Columns[5 + c] + 0.2, 133 + 5 * r + 1.9, names[r][c]);

    UseFont(job, 8);
    job.PrintTextAt(2, 169, "Explanation if required");
    UseFont(job, 7, true);
    job.PrintTextAt(
        1, 152,
        "I confirm that the total contributions paid to the Agency relating to this financial year is as "
        "disclosed at (T10).  Any difference is explained below.");
    job.PrintTextAt(14, 160, "Name");
    job.PrintTextAt(81, 160, "Position");
    job.PrintTextAt(156, 160, "Signature");
    job.PrintTextAt(231, 160, "Date");
    job.PrintTextAt(179.5, 169, "When completed please return to:");
    job.PrintTextAt(179.5, 182, "or fax to:");
    // The heavy width of the grid carries on to the end of the page.
    job.DrawHorizontalLine(21.5, 72, 163);
    job.DrawHorizontalLine(93, 141, 163);
    job.DrawHorizontalLine(169.5, 228.5, 163);
    job.DrawHorizontalLine(238.5, 262, 163);
    UseFont(job, 7);
    job.PrintTextAt(225, 169, contacts::SPPADepartment);
    job.PrintTextAt(225, 172, contacts::SPPAStreet);
    job.PrintTextAt(225, 175, contacts::SPPATown);
    job.PrintTextAt(225, 178, contacts::SPPAPostcode);
    job.PrintTextAt(225, 182, contacts::SPPAFax);
    job.PrintTextAt(179.5, 186,
                    std::string("Any problems completing this form please call us on ") +
                        contacts::SPPATelephone);
}

// Prints one totals row against the right edges of the money columns, so k = 0 ends at 169. With
// ifNonZero set, a zero amount leaves its box empty; columns = 3 leaves out the Total column.
void TotalsRow(common::PrintJob& job, double y, const std::array<double, 4>& t, bool ifNonZero,
               int columns = 4) {
    UseFont(job, 9);
    for (int k = 0; k < columns; ++k) {
        const double x = Columns[6 + k];
        if (ifNonZero)
            job.PrintDoubleAmountRightIfNonZero(x, y, t[k], 4);
        else
            job.PrintDoubleAmountRight(x, y, t[k], 4);
    }
}

} // namespace

// Splits the candidates, employees in use of type 1, 2, 3 or 5, into rows to print and a bare
// count. Other employees are in neither, so the count on the form is not the whole of the
// remaining payroll.
ScottishSummaryRows ScottishSummaryMembers(const PensionSource& source) {
    ScottishSummaryRows out;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!store::InUse(e.InUse)) continue;
        if (e.EmployeeType != 1 && e.EmployeeType != 2 && e.EmployeeType != 3 && e.EmployeeType != 5)
            continue;
        ScottishSummaryRow row{n};
        for (int mo = 1; mo <= 12; ++mo) {
            const auto m = source.Monthly(n, mo);
            // A month outside the scheme adds nothing, and its statutory pay does not set the tick
            // either, since the month is left before that test.
            if (!store::InUse(m.InUse) || m.PensionScheme != 1) continue;
            // Each month is rounded before it is added, so the year agrees with the monthly
            // amounts in pence: twelve months of 50.004 make 600.00, not 600.05.
            row.Figures[0] += RoundToPenceSingle(m.EmployeePension);
            row.Figures[1] += RoundToPenceSingle(m.EmployerPension);
            row.Figures[2] += RoundToPenceSingle(m.AddedYearsContribution);
            if (m.SSPPaid > 0.005f || m.SMPPaid > 0.005f || m.SPPPaid > 0.005f || m.SAPPaid > 0.005f)
                row.StatutoryPay = true;
        }
        // The total is made from the rounded parts, so that the line adds up as printed. Being
        // whole pence, it passes the test below from one penny upwards.
        row.Figures[3] =
            RoundToPence(row.Figures[0]) + RoundToPence(row.Figures[1]) + RoundToPence(row.Figures[2]);
        // One test decides both the row and the count, so the page count and the staff count agree
        // with the rows printed.
        if (row.Figures[3] > 0.001)
            out.Rows.push_back(row);
        else
            ++out.NotInScheme;
    }
    return out;
}

int PrintPensionSummary(common::PrintJob& job, const PensionSource& source, const PrintStamp&) {
    const auto members = ScottishSummaryMembers(source);
    const int pages = PagesFor(static_cast<int>(members.Rows.size()), ScottishSummaryPageRows);
    job.SetLandscape();
    int page = 1;
    std::array<double, 4> pageTotals{}, brought{};
    Form(job, source, page, pages, members.NotInScheme);
    const auto april2006 = common::DateSerial({1, 4, 2006});
    for (std::size_t i = 0; i < members.Rows.size(); ++i) {
        const int row = static_cast<int>(i % ScottishSummaryPageRows) + 1;
        // A full page is closed when the first row of the next one comes up, so with 18 rows to a
        // page this happens at i = 18, 36 and so on. A list of exactly 18 rows never gets here and
        // is closed by the code after the loop.
        if (i > 0 && row == 1) {
            TotalsRow(job, 134.5, pageTotals, false);
            TotalsRow(job, 139.5, brought, false);
            // The old brought-forward figures must be printed before this line replaces them. With
            // 500.00 on this page and 1000.00 brought forward, 1500.00 is printed as carried and
            // becomes the next page's brought-forward figure.
            for (int k = 0; k < 4; ++k)
                brought[k] = RoundToPence(pageTotals[k]) + RoundToPence(brought[k]);
            TotalsRow(job, 144.5, brought, false);
            pageTotals = {};
            job.Canvas().NewPage();
            Form(job, source, ++page, pages, members.NotInScheme);
        }
        const auto& r = members.Rows[i];
        const auto e = source.Employee(r.Employee);
        // The first row prints at 44.2 and the eighteenth at 129.2, just inside the last ruled
        // line at 133.
        const double y = 44.2 + 5.0 * (row - 1);
        UseFont(job, 9);
        job.PrintTextCentred(1, y, 45, store::EmployeeFullName(e));
        // The superannuation number is preferred and gets the prefix SB; the National Insurance
        // number stands in when it is blank.
        std::string reference = e.SuperannuationNumber.Trimmed();
        reference = !reference.empty() ? "SB" + reference : e.NINumber.Trimmed();
        if (reference.empty()) reference = "Neither known";
        job.PrintTextCentred(46, y, 28, reference);
        const std::string join = e.PensionJoinDate.Trimmed();
        if (join.empty()) {
            job.PrintTextCentred(74, y, 32, "No entry");
        } else if (const auto d = common::ParseDate(join)) {
            if (common::DateSerial(*d) < april2006)
                Tick(job, 74, 106, y - 0.5, 12);
            else
                job.PrintTextCentred(74, y, 32, common::FormatDate(*d));
        }
        UseFont(job, 9);
        if (const auto left = common::ParseDate(e.LeavingDate.Trimmed());
            left && common::DateSerial(*left) > april2006)
            job.PrintTextCentred(106, y, 23, common::FormatDate(*left));
        if (r.StatutoryPay) Tick(job, 129, 139, y - 0.5, 12);
        UseFont(job, 9);
        job.PrintDoubleAmountRight(169, y, r.Figures[0], 4);
        job.PrintDoubleAmountRight(199, y, r.Figures[1], 4);
        job.PrintDoubleAmountRightIfNonZero(229, y, r.Figures[2], 4);
        job.PrintDoubleAmountRight(259, y, r.Figures[3], 4);
        for (int k = 0; k < 4; ++k)
            pageTotals[k] += RoundToPence(r.Figures[k]);
    }
    TotalsRow(job, 134.5, pageTotals, false);
    // On the last page zero amounts brought forward are left blank, so a summary of one page shows
    // nothing in this row.
    TotalsRow(job, 139.5, brought, true);
    std::array<double, 4> carried{};
    for (int k = 0; k < 4; ++k)
        carried[k] = RoundToPence(pageTotals[k]) + RoundToPence(brought[k]);
    TotalsRow(job, 144.5, carried, false, 3);
    job.PrintDoubleAmountRight(259, 149.5, carried[3], 4);
    return pages;
}

} // namespace pensions
