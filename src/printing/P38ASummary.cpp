/*
 * Prints people paid outside the payroll as a ruled landscape table, ten rows to a page and at
 * most two pages. The overload taking a data set reads the entries and passes them to the other,
 * which sets up the printer, draws a page's frame and headings, and then fills in its rows from
 * the top down. Both pages belong to one document, ended after the last row.
 */
#include "printing/P38ASummary.h"

#include <cmath>

#include "common/NumberText.h"

namespace printing {

namespace {

constexpr int RowsPerPage = 10;
// Column n, counted from 1, runs from Edges[n - 1] to Edges[n], so the address column 3 lies
// between 70 and 125. The address text at 72 and the horizontal lines from 10 to 260 are written
// out separately and must move with these values.
constexpr double Edges[] = {10, 50, 70, 125, 150, 200, 220, 240, 260};

void PageFurniture(common::PrintJob& job, int page, bool twoPages, const PrintMoment& moment) {
    UseFont(job, 14, true);
    job.PrintTextAt(10, 12, "Summary of employee details on P38A (end-of-year " + TaxYearSpanShort() + ")");
    if (twoPages) job.PrintTextAt(175, 12, page == 1 ? "Page 1 (of 2)" : "Page 2");
    UseFont(job, 10);
    job.PrintTextRightAligned(260, 12, "Printed on " + DateText(moment));
    job.PrintTextRightAligned(250, 17, PaddedClockTime(moment));
    for (double x : Edges)
        job.DrawVerticalLine(x, 28, 183);
    for (double y : {28.0, 43.0, 183.0})
        job.DrawHorizontalLine(10, 260, y);
    UseFont(job, 10, true);
    struct Heading {
        int Column;
        std::vector<std::string> Lines;
    };
    const Heading headings[] = {
        {1, {"Employee Name"}},   {2, {"Section", "(A or B)"}}, {3, {"Employee Address"}}, {4, {"NI Number"}},
        {5, {"Employment Type"}}, {6, {"Start", "Date"}},       {7, {"Stop", "Date"}},     {8, {"Payment"}}};
    for (const auto& h : headings) {
        const double x = Edges[h.Column - 1];
        const double width = Edges[h.Column] - x;
        if (h.Lines.size() == 1) {
            job.PrintTextCentred(x, 34.5, width, h.Lines[0]);
        } else {
            job.PrintTextCentred(x, 31, width, h.Lines[0]);
            job.PrintTextCentred(x, 36, width, h.Lines[1]);
        }
    }
}

// t is the top of a row 14 high. The line drawn at t + 14 closes the row and is also the top of
// the next one.
void Row(common::PrintJob& job, const store::P38AEmployeeRecord& e, double t) {
    auto centred = [&](int column, const std::string& text) {
        job.PrintTextCentred(Edges[column - 1], t + 1, Edges[column] - Edges[column - 1], text);
    };
    centred(1, e.Forenames.Trimmed() + " " + e.Surname.Trimmed());
    centred(2, e.Section.Trimmed());
    TextLines(job, 72, {t + 1, t + 4, t + 7, t + 10},
              {e.Address1.Trimmed(), e.Address2.Trimmed(), e.Address3.Trimmed(), e.Postcode.Trimmed()});
    centred(4, e.NINumber.Trimmed());
    centred(5, e.WorkType.Trimmed());
    centred(6, e.StartDate.Trimmed());
    centred(7, e.EndDate.Trimmed());
    job.DrawHorizontalLine(10, 260, t + 14);
    // A damaged figure prints as nothing rather than as a number it is not.
    if (std::isfinite(e.Pay)) job.PrintTextRightAligned(259, t + 2, common::FormatAmountText(e.Pay));
}

} // namespace

bool PrintP38ASummary(common::PrintJob& job, const std::vector<store::P38AEmployeeRecord>& entries,
                      const PrintMoment& moment) {
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetLandscape();
    // Ten entries still fit on one page; the eleventh brings in the second page and the page
    // numbers.
    const bool twoPages = entries.size() > RowsPerPage;
    PageFurniture(job, 1, twoPages, moment);
    for (std::size_t i = 0; i < entries.size() && i < 2 * RowsPerPage; ++i) {
        if (i == RowsPerPage) {
            job.Canvas().NewPage();
            PageFurniture(job, 2, twoPages, moment);
        }
        // Set again for each row because PageFurniture leaves the larger bold heading font
        // selected.
        UseFont(job, 9);
        // The row position restarts on each page: entry index 12 is row 2 of page 2, at 43 + 28 =
        // 71. Row 9 starts at 169, so its closing line falls on the frame's bottom edge at 183.
        Row(job, entries[i], 43 + static_cast<double>(i % RowsPerPage) * 14);
    }
    job.Canvas().EndDocument();
    return true;
}

bool PrintP38ASummary(common::PrintJob& job, const store::DataSet& data, const PrintMoment& moment) {
    return PrintP38ASummary(job, data.ReadP38AEntries(), moment);
}

} // namespace printing
