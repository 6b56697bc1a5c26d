/*
 * Draws the monthly summary grid as a landscape document. The 40 columns after the name are split
 * into two logical pages, and each is repeated over as many sheets as the rows need before the
 * next begins. PrintMonthlySummarySheets owns the document and the progress window, PrintPage
 * breaks the rows into sheets, and the helpers place headings and cells by the same column
 * arithmetic, so a change to one must be made in the other. A single first-sheet flag is shared by
 * both pages, and Cancel is looked for before each sheet.
 */
#include "printing/MonthlySummarySheet.h"

#include <sstream>
#include <vector>

namespace printing {

namespace {

constexpr double Left = 8, Right = 289, NameWidth = 38;
// The heading block holds five lines. Rows start at 24 + 5 x 2.6 + 2 = 39, and Bottom is the limit
// that rows and totals together must stay within.
constexpr double HeadingTop = 24, HeadingLine = 2.6, FirstRowGap = 2, RowStep = 4.2, Bottom = 196;
constexpr platform::PrintColour HeadingShade{255, 224, 192};

// Splits a heading at its line breaks; an empty heading gives no lines at all.
std::vector<std::string> HeadingLines(const std::string& heading) {
    std::vector<std::string> lines;
    std::istringstream in(heading);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// First and Last are both included. Column 0, the name, lies outside the range because it is
// printed on every page.
struct Page {
    int First, Last; // columns
    const char* Label;
};

double RowsTop() {
    return HeadingTop + 5 * HeadingLine + FirstRowGap;
}

void PrintHeadings(common::PrintJob& job, const views::MonthlySummary& s, const std::string& title,
                   const Page& page, double width, bool colour) {
    UseFont(job, 11, true);
    job.PrintTextAt(Left, 10, s.Caption);
    UseFont(job, 9, false);
    job.PrintTextAt(Left, 16, title);
    job.PrintTextRightAligned(Right, 10, std::string(page.Label));
    // The shading goes down before the text, which would otherwise be covered by it.
    if (colour) job.ShadeBoxWithoutBorder(Left, HeadingTop - 1, Right, RowsTop() - 1, HeadingShade);
    UseFont(job, 6, true);
    const auto& headings = views::SummaryHeadings();
    job.PrintTextAt(Left, HeadingTop + 4 * HeadingLine, headings[0]);
    for (int c = page.First; c <= page.Last; ++c) {
        const double x = Left + NameWidth + (c - page.First) * width;
        const auto lines = HeadingLines(headings[static_cast<std::size_t>(c)]);
        // The last line of every heading sits on the same line.
        double y = HeadingTop + (5 - static_cast<double>(lines.size())) * HeadingLine;
        for (const auto& l : lines) {
            job.PrintTextCentred(x, y, width, l);
            y += HeadingLine;
        }
    }
    job.DrawHorizontalLine(Left, Right, RowsTop() - 1);
}

// Serves ordinary rows and the totals row alike, so the totals line up with their columns.
void PrintCells(common::PrintJob& job, const views::SummaryCells& cells, const Page& page, double width,
                double y, bool bold) {
    UseFont(job, 6.5, bold);
    job.PrintTextAt(Left, y, cells[0]);
    for (int c = page.First; c <= page.Last; ++c) {
        const std::string& text = cells[static_cast<std::size_t>(c)];
        if (text.empty()) continue;
        const double x = Left + NameWidth + (c - page.First) * width;
        // These four columns are centred; the others are right-aligned, ending 1 short of the next
        // column so that neighbouring figures do not touch.
        if (c == 1 || c == 13 || c == 26 || c == 31)
            job.PrintTextCentred(x, y, width, text);
        else
            job.PrintTextRightAligned(x + width - 1, y, text);
    }
}

// One page's columns for every row, on as many sheets as the rows need; false when cancelled.
bool PrintPage(common::PrintJob& job, const views::MonthlySummary& s, const std::string& title,
               const Page& page, bool colour, bool& firstSheet) {
    // The space beside the names is 289 - 8 - 38 = 243, so page 1 has 22 columns of about 11.05
    // and page 2 has 18 of 13.5.
    const double width = (Right - Left - NameWidth) / (page.Last - page.First + 1);
    // The row number lives outside the loop, so a further sheet carries on where the last one
    // stopped. As the loop tests at its end, a summary without rows still gives a sheet with
    // headings and totals.
    std::size_t row = 0;
    do {
        job.ProcessPendingEvents();
        if (job.PrintCancelled == -1) return false;
        // The flag comes from the caller and is shared by both logical pages, so only the very
        // first sheet of the document goes without a page break.
        if (!firstSheet) job.Canvas().NewPage();
        firstSheet = false;
        PrintHeadings(job, s, title, page, width, colour);
        double y = RowsTop();
        // One row step is kept free for the totals. That allows 36 rows a sheet: the last starts
        // at 186, the next would start at 190.2, and the totals at 191.7 still fit above 196.
        for (; row < s.Rows.size() && y + RowStep < Bottom - RowStep; ++row, y += RowStep)
            PrintCells(job, s.Rows[row].Cells, page, width, y, false);
        // Totals appear only where the rows end. With 40 rows the first sheet has 36 and no
        // totals, the second has 4 and the totals.
        if (row == s.Rows.size()) {
            job.DrawHorizontalLine(Left, Right, y);
            PrintCells(job, s.Totals, page, width, y + 1.5, true);
        }
    } while (row < s.Rows.size());
    return true;
}

} // namespace

bool PrintMonthlySummarySheets(common::PrintJob& job, const views::MonthlySummary& summary,
                               const std::string& practiceTitle, bool colour) {
    job.ShowPrintProgress("Printing Monthly Summary", "a monthly summary");
    job.PrintInColour = colour ? 1 : 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) {
        // A refused printer leaves a document to discard as well as a window to close.
        job.Canvas().AbandonDocument();
        job.CloseProgressWindow();
        return false;
    }
    job.SetLandscape();
    bool firstSheet = true;
    // The two ranges must follow on without a gap, or a column would be missing from the printout.
    const Page pages[] = {{1, 22, "Page 1"}, {23, 40, "Page 2"}};
    for (const Page& page : pages) {
        // Cancel on the progress window has already thrown the document away.
        if (!PrintPage(job, summary, practiceTitle, page, colour, firstSheet)) return false;
    }
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    job.SetPortrait();
    return true;
}

} // namespace printing
