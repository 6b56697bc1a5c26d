/*
 * Builds the month's summary sheet from the payroll year and draws it as two pages of columns, in
 * a large or a small size. SummarySheetRows makes one row per listed employee, SummaryTotals adds
 * up the columns, and the Printer class places both on a grid taken from SummaryLayoutFor and
 * SummaryColumns. For each sheet it draws the shading, lines and headings first, then the rows,
 * then the totals. A figure's column number ties everything together: column c lies between grid
 * lines X(c + 2) and X(c + 3), so rows, headings, shading and totals must change together when a
 * column is added or moved.
 */
#include "printing/SummarySheets.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/AttachmentOrders.h"
#include "payrun/NetPay.h"
#include "payrun/PayElements.h"
#include "payrun/SSPRecovery.h"
#include "payrun/TaxablePay.h"
#include "store/Tables.h"

namespace printing {

namespace {

using common::RoundToPence;
using platform::PrintColour;

constexpr PrintColour Grey{224, 224, 224};

// Heading levels a..j as y positions.
double Level(char level, SummarySize size) {
    static const double large[] = {18, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    static const double small[] = {9, 9, 10.5, 10, 11, 12, 12, 13, 13.5, 14};
    const auto i = static_cast<std::size_t>(level - 'a');
    return size == SummarySize::Large ? large[i] : small[i];
}

// The levels let headings of different depth sit centred in the same band: one line uses f, two
// use d and g, three use b, e and h, four use a, c, f and i. In the large size those four print at
// 18, 21, 24 and 27.
struct HeadingLine {
    char Level;
    const char* Text;
};
struct SheetColumnHeading {
    int From, To; // X indexes
    std::vector<HeadingLine> Lines;
};

const std::vector<SheetColumnHeading>& Page1Headings() {
    static const std::vector<SheetColumnHeading> h{
        {1, 2, {{'f', "Name"}}},
        {2, 3, {{'b', "Salary"}, {'e', "this"}, {'h', "Month"}}},
        {3, 9, {{'a', "Overtime Payments"}}},
        {3, 6, {{'f', "<- - - -Approved- - - - ->"}}},
        {6, 9, {{'f', "<- - -Not Approved- - ->"}}},
        {3, 4, {{'j', "Hours"}}},
        {4, 5, {{'j', "Rate"}}},
        {5, 6, {{'j', "Pay"}}},
        {6, 7, {{'j', "Hours"}}},
        {7, 8, {{'j', "Rate"}}},
        {8, 9, {{'j', "Pay"}}},
        {9, 10, {{'d', "Cash"}, {'g', "Adjust"}}},
        {10, 11, {{'d', "Relief"}, {'g', "Paym'nt"}}},
        {11, 12, {{'d', "Car"}, {'g', "Allow'ce"}}},
        {12, 13, {{'b', "Profit"}, {'e', "on car"}, {'h', "Allow'ce"}}},
        {13, 14, {{'d', "SSP"}, {'g', "days"}}},
        {14, 15, {{'b', "Total"}, {'e', "pay from"}, {'h', "SSP"}}},
        {15, 16, {{'b', "SSP"}, {'e', "recov-"}, {'h', "ered"}}},
        {16, 17, {{'b', "SMP"}, {'e', "(or SAP"}, {'h', "or SPP)"}}},
        {17, 18, {{'a', "Recov'd"}, {'c', "SM(AP)P"}, {'f', "incl NI"}, {'i', "compen"}}},
        {18, 22, {{'a', "Pension deductions"}}},
        {18, 19, {{'f', "Basic"}, {'j', "Pension"}}},
        {19, 20, {{'f', "Added"}, {'j', "Years"}}},
        {20, 21, {{'i', "AVC"}}},
        {21, 22, {{'f', "Employ'r"}, {'j', "Contrib."}}},
        {22, 23, {{'b', "Student"}, {'e', "loan"}, {'h', "repay'nt"}}},
    };
    return h;
}

const std::vector<SheetColumnHeading>& Page2Headings() {
    static const std::vector<SheetColumnHeading> h{
        {1, 2, {{'f', "Name"}}},
        {2, 3, {{'b', "Gross"}, {'e', "pay"}, {'h', "to date"}}},
        {3, 4, {{'b', "Taxable"}, {'e', "pay"}, {'h', "to date"}}},
        {4, 5, {{'a', "Pay"}, {'c', "liable to "}, {'f', "tax this"}, {'i', "month"}}},
        {5, 6, {{'a', "Tax"}, {'c', "code"}, {'f', "this"}, {'i', "month"}}},
        {6, 7, {{'d', "Free"}, {'g', "Pay"}}},
        {7, 8, {{'a', "Total"}, {'c', "tax"}, {'f', "due to"}, {'i', "date"}}},
        {8, 9, {{'b', "Tax"}, {'e', "this"}, {'h', "month"}}},
        {9, 10, {{'a', "Pay"}, {'c', "liable to"}, {'f', "NIC this"}, {'i', "month"}}},
        {10, 11, {{'d', "NIC"}, {'g', "code"}}},
        {11, 12, {{'a', "Total"}, {'c', "Employee"}, {'f', "& Emplo-"}, {'i', "ers NIC."}}},
        {12, 13, {{'d', "Employee"}, {'g', "NIC"}}},
        {13, 14, {{'d', "Employer"}, {'g', "NIC"}}},
        {14, 15, {{'b', "Child"}, {'e', "Care"}, {'h', "Vouchers"}}},
        {15, 17, {{'a', "Attachments"}}},
        {15, 16, {{'g', "Amount"}}},
        {16, 17, {{'f', "Employer"}, {'i', "fee"}}},
        {17, 18, {{'d', "Extra"}, {'g', "additions"}}},
        {18, 19, {{'d', "Extra"}, {'g', "deduct'ns"}}},
        {19, 20, {{'d', "Net"}, {'g', "Pay"}}},
    };
    return h;
}

// Page 2 columns (0-based from X2) of texts, of the SSP day count, and those printed even when zero.
constexpr int TaxCodeColumn = 3, LetterColumn = 8, EmployerNICColumn = 11;
// This one counts on page 1. On page 2 column 11 is the employer's NIC, so the page must be tested
// together with it.
constexpr int SSPDaysColumn = 11;
// These are the page 2 columns from employer's NIC to extra deductions; in a carried-forward line
// they show a zero instead of a blank.
bool ZeroInCarriedForward(int page, int c) {
    return page == 2 && c >= 11 && c <= 16;
}

// Turns column widths into line positions. Element 0 is a filler so that the lines count from 1: a
// first line at 1 with widths 15 and 7.5 gives 0, 1, 16, 23.5.
std::vector<double> Steps(double first, std::initializer_list<std::pair<int, double>> runs) {
    std::vector<double> x{0, first};
    for (const auto& [count, step] : runs)
        for (int i = 0; i < count; ++i)
            x.push_back(x.back() + step);
    return x;
}

// Y1 is the top of the headings and Y4 their foot, where the rows begin. Y2 and Y3 are the levels
// below a group title and a sub-group title.
struct SheetPage {
    SummaryLayout Layout;
    SummarySize Size;
    std::vector<double> X;
    int Last; // the last column line
    double Y1, Y2, Y3, Y4;
};

// The bracket opened before the month name is closed by the ending, so each ending has to start
// with one.
std::string PaddedTitle(int period, const std::string& ending) {
    return "Summary Sheet.  Tax Period  " + std::to_string(period) + ".    (" + MonthName(period) + "  " +
           CalendarYearOf(period) + ending;
}

void Thick(common::PrintJob& job, int width) {
    job.Canvas().SetLineWidth(width);
}

// A colour band across the grid lines From to To, with separate shades for the headings, the rows
// and the totals strip.
struct SheetBox {
    int From, To;
    PrintColour Heading, Body, Totals;
    bool TotalsShaded;
};

// Draws one page of columns. It keeps references to the job, the year and the print settings, so
// these must outlive it; the two functions at the end of the file use it as a temporary for a
// single Run.
class Printer {
  public:
    Printer(common::PrintJob& job, const PayrollYear& year, const SummaryPrint& print, int page)
        : job_(job), year_(year), print_(print), page_(page) {
        // The row height and the grid's depth come from the number listed, not from the rows
        // printed, so both pages get the same depth.
        const int n = year.ListedCount();
        s_.Layout = SummaryLayoutFor(print.Size, n);
        s_.Size = print.Size;
        s_.X = SummaryColumns(page, print.Size);
        s_.Last = page == 1 ? 23 : 20;
        const bool large = print.Size == SummarySize::Large;
        // The small size puts these four levels at exactly half the large ones.
        s_.Y1 = large ? 16 : 8;
        s_.Y2 = large ? 22.5 : 11.25;
        s_.Y3 = large ? 29 : 14.5;
        s_.Y4 = large ? 32 : 16;
        n_ = n;
    }

    // Prints the page, on two sheets A and B when the layout is split. It neither sets up the
    // printer nor ends the document, and starts a new page only between A and B.
    void Run() {
        auto rows = SummarySheetRows(year_, print_.Period);
        // Small page 2 prints neither names nor notes, so unpaid rows would be empty. They stand
        // last in the list, and dropping them leaves each paid row level with the same employee's
        // row on page 1.
        if (page_ == 2 && print_.Size == SummarySize::Small)
            std::erase_if(rows, [](const SummarySheetRow& r) { return !r.Paid; });
        const bool split = s_.Layout.Split;
        const std::size_t onA = split ? SummaryRowsPerSheet : rows.size();
        const std::vector<SummarySheetRow> sheetA(
            rows.begin(), rows.begin() + static_cast<long>(std::min(onA, rows.size())));
        // y5 is the foot of the rows, 5 below the last one. Ten employees in the large size give
        // 32 + 10 * 3.5 + 5 = 72, with the totals printed at 74.
        const double y5 = split ? s_.Y4 + SummaryRowsPerSheet * s_.Layout.RowHeight + 5
                                : s_.Y4 + n_ * s_.Layout.RowHeight + 5;
        Furniture(split ? " (A)" : "", y5);
        PrintRows(sheetA, s_.Y4);
        const auto totalsA = SummaryTotals(page_, sheetA);
        TotalsLine(totalsA, y5 + TotalsDrop(), split);
        if (!split) return;
        job_.Canvas().NewPage();
        // Sheet B needs 5 more than sheet A because its rows start below the carried-forward line.
        const double y5b = s_.Y4 + (n_ - SummaryRowsPerSheet) * s_.Layout.RowHeight + 10;
        Furniture(" (B)", y5b);
        job_.DrawHorizontalLine(s_.X[1], s_.X[static_cast<std::size_t>(s_.Last)], s_.Y4 + 5);
        UseFont(job_, s_.Layout.FontSize);
        job_.PrintTextCentred(s_.X[1], s_.Y4 + 2, s_.X[2] - s_.X[1],
                              page_ == 1 ? "Carried forward from 1 A" : "Carried forward from 2 A");
        // Sheet A's totals are repeated with the same zero rule, so both sheets show identical
        // figures.
        TotalsLine(totalsA, s_.Y4 + 2, true);
        const std::vector<SummarySheetRow> sheetB(
            rows.begin() + static_cast<long>(std::min(onA, rows.size())), rows.end());
        PrintRows(sheetB, s_.Y4 + 5);
        // The final totals are added up afresh from all the rows, not from sheet B alone.
        TotalsLine(SummaryTotals(page_, rows), y5b + TotalsDrop(), false);
    }

  private:
    double TotalsDrop() const { return print_.Size == SummarySize::Large ? 2 : 1; }
    double X(int i) const { return s_.X[static_cast<std::size_t>(i)]; }
    // Amounts pass this to the print job as their margin, while plain text is shifted by Inset
    // itself. The small size's 0.375 gives 0.5.
    double Margin() const { return s_.Layout.Inset / 0.75; }
    bool Large() const { return print_.Size == SummarySize::Large; }
    // Small page 2 leaves out the name column, because its place overlaps the last columns of page
    // 1.
    bool Names() const { return page_ == 1 || Large(); }

    // y5 is the foot of the rows and y6 the foot of the totals strip. In the small size page 1
    // prints the title and page 2 the date and time, so the pair carries each once.
    void Furniture(const std::string& sheet, double y5) {
        const double y6 = y5 + (Large() ? 6 : 3);
        if (page_ == 1 || Large()) {
            UseFont(job_, Large() ? 12 : 6, true, false, true);
            const std::string ending = Large() ? ")     Page " + std::to_string(page_) + sheet : ")";
            job_.PrintTextAt(40, Large() ? 5 : 2, PaddedTitle(print_.Period, ending));
        }
        if (page_ == 2 || Large()) {
            UseFont(job_, Large() ? 8 : 6);
            job_.PrintTextRightAligned(X(s_.Last), 6,
                                       "Printed on " + DateText(print_.Moment) + " (" +
                                           ClockTime(print_.Moment) + ")");
        }
        // Shading goes first so that the lines and headings are drawn on top of it.
        Shading(y5, y6);
        Lines(y5, y6);
        Headings();
    }

    // Lays down the grey of the headings and totals, then in colour paints the same areas again
    // and tints the rows as well. Without colour the rows stay unshaded.
    void Shading(double y5, double y6) {
        const bool colour = job_.PrintInColour == 1;
        const std::vector<SheetBox> boxes =
            page_ == 1
                ? std::vector<SheetBox>{{1, 2, {218, 218, 255}, {245, 245, 255}, {}, false},
                                        {2, 13, {255, 255, 220}, {255, 255, 240}, {255, 255, 220}, false},
                                        {13, 18, {241, 255, 255}, {248, 255, 255}, {241, 255, 255}, true},
                                        {18, 22, {236, 255, 236}, {247, 255, 247}, {236, 255, 236}, true},
                                        {22, 23, {255, 255, 220}, {255, 255, 240}, {255, 255, 220}, true}}
                : std::vector<SheetBox>{{1, 2, {218, 218, 255}, {245, 245, 255}, {}, false},
                                        {2, 9, {255, 236, 255}, {255, 247, 255}, {255, 236, 255}, false},
                                        {9, 14, {255, 236, 191}, {255, 248, 230}, {255, 236, 191}, true},
                                        {14, 19, {255, 255, 220}, {255, 255, 240}, {255, 255, 220}, true},
                                        {19, 20, {218, 218, 255}, {245, 245, 255}, {218, 218, 255}, true}};
        // Totals cells of the columns that add up.
        const std::vector<std::pair<int, int>> totalCells =
            page_ == 1 ? std::vector<std::pair<int, int>>{{2, 4}, {5, 7}, {8, 18}, {18, 23}}
                       : std::vector<std::pair<int, int>>{{4, 5}, {8, 10}, {11, 20}};
        for (const auto& b : boxes) {
            if (!Names() && b.From == 1) continue;
            job_.ShadeBoxWithoutBorder(X(b.From), s_.Y1, X(b.To), s_.Y4, Grey);
        }
        for (const auto& [from, to] : totalCells)
            job_.ShadeBoxWithoutBorder(X(from), y5, X(to), y6, Grey);
        if (!colour) return;
        for (const auto& b : boxes) {
            if (!Names() && b.From == 1) continue;
            job_.ShadeBoxWithoutBorder(X(b.From), s_.Y1, X(b.To), s_.Y4, b.Heading);
            job_.ShadeBoxWithoutBorder(X(b.From), s_.Y4, X(b.To), y5, b.Body);
        }
        // A totals cell can cross several bands, so only the shared part takes each band's colour:
        // cell 8 to 18 is painted 8 to 13 in one shade and 13 to 18 in the next.
        for (const auto& [from, to] : totalCells)
            for (const auto& b : boxes)
                if (from < b.To && to > b.From && b.From != 1)
                    job_.ShadeBoxWithoutBorder(X(std::max(from, b.From)), y5, X(std::min(to, b.To)), y6,
                                               b.Totals);
    }

    // Draws the whole grid thin, then goes over the outer and group borders with the layout's
    // thick line. Lines that end at y5 have no totals cell beside them to enclose.
    void Lines(double y5, double y6) {
        const double y1 = s_.Y1, y2 = s_.Y2, y3 = s_.Y3, y4 = s_.Y4;
        auto h = [&](int from, int to, double y) { job_.DrawHorizontalLine(X(from), X(to), y); };
        auto v = [&](int x, double top, double bottom) { job_.DrawVerticalLine(X(x), top, bottom); };
        Thick(job_, 1);
        if (page_ == 1) {
            h(1, 23, y1), h(1, 23, y5), v(1, y1, y5), v(23, y1, y6);
            for (int x : {2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22})
                v(x, y1, y6);
            // Columns under a group title start at y2, and those under the Approved and Not
            // Approved titles at y3, so no line cuts through a title.
            for (int x : {6, 19, 20, 21})
                v(x, y2, y6);
            for (int x : {4, 5, 7, 8})
                v(x, y3, y6);
            h(3, 9, y2), h(18, 22, y2), h(1, 23, y4);
            h(2, 4, y6), h(5, 7, y6), h(8, 17, y6), h(18, 23, y6);
            Thick(job_, s_.Layout.ThickWidth);
            h(1, 23, y1), h(1, 23, y5);
            h(2, 4, y6), h(5, 7, y6), h(8, 18, y6), h(18, 23, y6);
            v(1, y1, y5);
            for (int x : {2, 13, 18, 22, 23})
                v(x, y1, y6);
            // Only the totals strip is thickened here, to frame the cells on either side of the
            // blank rate columns.
            for (int x : {4, 5, 7, 8})
                v(x, y5, y6);
        } else {
            const int xs = Large() ? 1 : 2;
            h(xs, 20, y1), h(xs, 20, y5);
            if (Large()) v(1, y1, y5);
            v(20, y1, y6);
            for (int x : {2, 3, 6, 7})
                v(x, y1, y5);
            for (int x : {4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20})
                v(x, y1, y6);
            v(16, y2, y6);
            h(xs, 20, y4);
            h(4, 5, y6), h(8, 10, y6), h(11, 20, y6), h(15, 17, y2);
            Thick(job_, s_.Layout.ThickWidth);
            h(1, 20, y1), h(1, 20, y5);
            h(4, 5, y6), h(8, 10, y6), h(11, 20, y6);
            if (Large()) v(1, y1, y5), v(2, y1, y5);
            v(3, y1, y5);
            for (int x : {4, 5, 8, 10, 11})
                v(x, y5, y6);
            for (int x : {9, 14, 15, 17, 18, 19, 20})
                v(x, y1, y6);
        }
        // The width belongs to the canvas and would stay thick for later lines, such as the one
        // Run draws under the carried-forward figures.
        Thick(job_, 1);
    }

    void Headings() {
        UseFont(job_, s_.Layout.FontSize);
        for (const auto& heading : page_ == 1 ? Page1Headings() : Page2Headings()) {
            if (!Names() && heading.From == 1) continue;
            for (const auto& line : heading.Lines)
                job_.PrintTextCentred(X(heading.From), Level(line.Level, s_.Size),
                                      X(heading.To) - X(heading.From), line.Text);
        }
    }

    // Prints one figure against the right-hand line of its column, X(c + 3). SSP days print as a
    // whole number and stay blank below half a day; other figures are amounts, blank at zero
    // unless zeros is set.
    void Figure(int c, double y, double v, bool zeros) {
        const double right = X(c + 3);
        if (page_ == 1 && c == SSPDaysColumn) {
            if (std::fabs(v) >= 0.5)
                job_.PrintTextRightAligned(right - s_.Layout.Inset, y,
                                           common::FormatWholeText(std::lround(v)));
            return;
        }
        if (zeros)
            job_.PrintDoubleAmountRight(right, y, v, Margin());
        else
            job_.PrintDoubleAmountRightIfNonZero(right, y, v, Margin());
    }

    void PrintRows(const std::vector<SummarySheetRow>& rows, double top) {
        UseFont(job_, s_.Layout.FontSize);
        double y = top;
        for (const auto& r : rows) {
            // The step comes before the printing, so the first row stands one row height below
            // top: at 35.5 in the large size when rows are 3.5 high.
            y += s_.Layout.RowHeight;
            if (Names()) job_.PrintTextCentred(X(1), y, X(2) - X(1), r.Name);
            if (!r.Paid) {
                // An unpaid row has a note in place of its figures, starting in the first figure
                // column and running across the others.
                if (page_ == 1 || Large()) job_.PrintTextAt(X(2) + 5, y, r.Note);
                continue;
            }
            if (page_ == 1) {
                // A figure that was never set is skipped, and one set to zero is also left blank
                // on this page.
                for (int c = 0; c < SummaryPage1Columns; ++c)
                    if (r.Page1[static_cast<std::size_t>(c)])
                        Figure(c, y, *r.Page1[static_cast<std::size_t>(c)], false);
            } else {
                // Employer's NIC is the one figure printed even when it is zero.
                for (int c = 0; c < SummaryPage2Columns; ++c)
                    if (r.Page2[static_cast<std::size_t>(c)])
                        Figure(c, y, *r.Page2[static_cast<std::size_t>(c)], c == EmployerNICColumn);
                // Tax code and letter are texts held outside Page2; PaidRow leaves columns 3 and 8
                // unset, so no figure prints over them.
                job_.PrintTextCentred(X(TaxCodeColumn + 2), y, X(TaxCodeColumn + 3) - X(TaxCodeColumn + 2),
                                      r.TaxCode);
                job_.PrintTextCentred(X(LetterColumn + 2), y, X(LetterColumn + 3) - X(LetterColumn + 2),
                                      r.Letter);
            }
        }
    }

    // Takes totals for every column but prints only those that add up; the others hold a zero that
    // means nothing.
    void TotalsLine(const std::vector<double>& totals, double y, bool carriedForward) {
        UseFont(job_, s_.Layout.FontSize);
        for (int c = 0; c < static_cast<int>(totals.size()); ++c)
            if (SummaryTotalled(page_, c))
                Figure(c, y, totals[static_cast<std::size_t>(c)],
                       carriedForward && ZeroInCarriedForward(page_, c));
    }

    common::PrintJob& job_;
    const PayrollYear& year_;
    const SummaryPrint& print_;
    int page_;
    int n_ = 0;
    SheetPage s_;
};

} // namespace

// Picks row height and type size so that longer lists still fit: 40 large rows take 140, while 41
// drop to 2.5 each and take 102.5. The small size changes at 50 and returns before the split test,
// so it never asks for a second sheet here.
SummaryLayout SummaryLayoutFor(SummarySize size, int employees) {
    SummaryLayout l;
    if (size == SummarySize::Small) {
        l.RowHeight = employees <= 50 ? 3 : 1.7;
        l.FontSize = 4;
        l.Scale = 0.95;
        l.Inset = 0.375;
        l.ThickWidth = 4;
        return l;
    }
    l.RowHeight = employees <= 40 ? 3.5 : 2.5;
    l.FontSize = employees <= 40 ? 7 : 6;
    l.Split = employees > SummaryRowsPerSheet;
    return l;
}

// Gives the grid lines, counted from 1: 23 for page 1 and 20 for page 2. The count of widths must
// match the headings and the last line set in Printer.
std::vector<double> SummaryColumns(int page, SummarySize size) {
    const bool large = size == SummarySize::Large;
    std::vector<double> x;
    if (page == 1)
        x = large ? Steps(1, {{1, 37},
                              {1, 13.5},
                              {1, 10.5},
                              {1, 9.5},
                              {1, 11.5},
                              {1, 10.5},
                              {1, 9.5},
                              {1, 11.5},
                              {4, 13},
                              {1, 9},
                              {9, 13}})
                  : Steps(1, {{1, 15}, {1, 7.5}, {6, 5.3}, {4, 6.3}, {1, 4.5}, {9, 6.3}});
    else
        x = large ? Steps(1, {{1, 37},
                              {1, 15.5},
                              {1, 15.5},
                              {1, 14.5},
                              {1, 13},
                              {1, 12.5},
                              {1, 14.5},
                              {1, 12.5},
                              {1, 15.5},
                              {1, 10},
                              {6, 13.5},
                              {1, 14.5},
                              {1, 14.5},
                              {1, 16.5}})
                  : Steps(140.5,
                          {{1, 15.5}, {2, 8.5}, {1, 6.5}, {1, 7}, {1, 6.5}, {3, 7}, {1, 6}, {8, 7}, {1, 8}});
    const double scale = large ? 0.9 : 0.95;
    // Scaling starts at the second line, so the left edge keeps its place and the name column
    // absorbs the difference.
    for (std::size_t i = 2; i < x.size(); ++i)
        x[i] *= scale;
    if (page == 2 && !large)
        for (std::size_t i = 1; i < x.size(); ++i)
            x[i] -= 13.6;
    return x;
}

// Says which columns have a meaningful sum. Page 1 leaves out the two overtime rates; page 2
// leaves out the to-date figures, free pay and the two text columns.
bool SummaryTotalled(int page, int column) {
    if (page == 1) return column != 2 && column != 5;
    switch (column) {
    case 0:
    case 1:
    case TaxCodeColumn:
    case 4:
    case 5:
    case LetterColumn:
        return false;
    default:
        return true;
    }
}

// Adds up each column over the given rows. Unset figures are passed over, and columns that are not
// totalled stay at zero, so the result always has the page's full width.
std::vector<double> SummaryTotals(int page, const std::vector<SummarySheetRow>& rows) {
    std::vector<double> totals(page == 1 ? SummaryPage1Columns : SummaryPage2Columns, 0.0);
    for (const auto& r : rows)
        for (std::size_t c = 0; c < totals.size(); ++c) {
            const SummaryFigure& f = page == 1 ? r.Page1[c] : r.Page2[c];
            // Rounding after each addition keeps tiny binary remainders from building up over a
            // long list into a wrong penny.
            if (f && SummaryTotalled(page, static_cast<int>(c)))
                totals[c] = RoundToPence(totals[c] + common::PenceOfSingle(static_cast<float>(*f)));
        }
    return totals;
}

namespace {

// Fills both pages' figures for an employee with a record in use. A figure left unset prints blank
// and adds nothing to the totals.
SummarySheetRow PaidRow(const PayrollYear& year, int employee, int period) {
    const auto& e = year.Employee(employee);
    const auto& m = year.Monthly(employee, period);
    const auto& month = year.Summary(employee, period);
    SummarySheetRow r;
    r.Employee = employee;
    r.Name = store::EmployeeFullName(e);
    auto& p1 = r.Page1;
    p1[0] = common::PenceOfSingle(month.MonthSalaryTotal);
    auto& p2 = r.Page2;
    // A partner's row stops here, with the month's salary total on page 1 and the first post's
    // salary as net pay on page 2.
    if (m.PayCategory == payrun::PartnerCategory) {
        p2[17] = common::PenceOfSingle(m.PostSalary[0]);
        return r;
    }
    // The rates come from the first post alone, so they are shown only for these two pay
    // categories; the others show hours and pay with the rate blank.
    const bool postOneRates = m.PayCategory == 1 || m.PayCategory == 3;
    // Half a penny is the test for nothing paid, since these are single-precision sums that may
    // not be exactly zero.
    if (month.MonthOvertimeRate1Total > 0.005f) {
        p1[1] = month.MonthOvertimeRate1Hours;
        if (postOneRates) p1[2] = m.PostApprovedOvertimeRate[0];
        p1[3] = common::PenceOfSingle(month.MonthOvertimeRate1Total);
    }
    if (month.MonthOvertimeRate2Total > 0.005f) {
        p1[4] = month.MonthOvertimeRate2Hours;
        if (postOneRates) p1[5] = m.PostUnapprovedOvertimeRate[0];
        p1[6] = common::PenceOfSingle(month.MonthOvertimeRate2Total);
    }
    p1[7] = common::PenceOfSingle(month.MonthCashAdjustmentTotal);
    p1[8] = common::PenceOfSingle(month.MonthReliefPaymentTotal);
    p1[9] = common::PenceOfSingle(m.CarAllowance);
    // Profit is the allowance less the expenses: 200 against 150 shows 50, and expenses above the
    // allowance give a negative figure.
    p1[10] = RoundToPence(static_cast<double>(m.CarAllowance) - m.CarExpenses);
    if (m.SSPDays > 0) {
        p1[11] = m.SSPDays;
        p1[12] = common::PenceOfSingle(m.SSPPaid);
        p1[13] = common::PenceOfSingle(m.SSPRecovered);
    }
    // Maternity, paternity and adoption pay share one column; each is taken to the penny before
    // they are added.
    const double statutory =
        RoundToPence(common::PenceOfSingle(m.SMPPaid) + common::PenceOfSingle(m.SPPPaid) +
                     common::PenceOfSingle(m.SAPPaid));
    p1[14] = statutory;
    // The amount recovered depends on the practice's small employer setting and the year's
    // compensation percentage.
    const auto recovery = payrun::StatutoryPayRecovery(statutory, year.Practice.SmallEmployersRelief,
                                                       year.Tax.SMPCompensationPercent);
    p1[15] = RoundToPence(recovery.Recovered(statutory));
    // A stakeholder member shows one employee contribution and leaves the added years and AVC
    // columns unset. For the other schemes the first column combines the fixed and the employee's
    // contribution.
    if (m.PensionScheme == payrun::StakeholderScheme) {
        p1[16] = common::PenceOfSingle(m.EmployeePension);
    } else {
        p1[16] = RoundToPence(common::PenceOfSingle(m.FixedPensionContribution) +
                              common::PenceOfSingle(m.EmployeePension));
        p1[17] = common::PenceOfSingle(m.AddedYearsContribution);
        p1[18] = RoundToPence(common::PenceOfSingle(m.AVCContribution) +
                              common::PenceOfSingle(m.ConcurrentStakeholderContribution));
    }
    p1[19] = common::PenceOfSingle(m.EmployerPension);
    p1[20] = common::PenceOfSingle(m.StudentLoanDeduction);

    const auto t = year.LatestTotals(employee, period);
    p2[0] = RoundToPence(t.GrossPayToDate);
    // Pay from a previous employment is added to taxable pay to date, as its tax is to tax to date
    // below; gross pay to date leaves it out.
    p2[1] = RoundToPence(RoundToPence(t.TaxablePayToDate) + common::PenceOfSingle(m.PreviousEmploymentPay));
    p2[2] = payrun::TaxablePayOf(m, year.Tax);
    // A code worked on the month 1 basis is marked, so 500L prints as 500L M1.
    r.TaxCode = m.TaxCode.Trimmed() + (m.Month1Basis == 1 ? " M1" : "");
    p2[4] = common::PenceOfSingle(m.FreePayToDate);
    p2[5] = RoundToPence(common::PenceOfSingle(t.TaxToDate) + common::PenceOfSingle(m.PreviousEmploymentTax));
    p2[6] = common::PenceOfSingle(m.TaxDeducted);
    p2[7] = common::PenceOfSingle(m.NIablePay);
    r.Letter = LetterOf(m.NITableLetter);
    p2[9] = common::PenceOfSingle(m.TotalNIC);
    p2[10] = common::PenceOfSingle(m.EmployeeNIC);
    p2[11] = common::PenceOfSingle(m.EmployerNIC);
    p2[12] = common::PenceOfSingle(m.ChildcareVouchers);
    double attached = 0, fees = 0;
    for (std::size_t k = 0; k < 12; ++k) {
        // Only attachment slots applied this month count, both for the amount and for the
        // employer's fee.
        if (!store::InUse(m.AttachmentApplied[k])) continue;
        attached = RoundToPence(attached + common::PenceOfSingle(m.AttachmentDeduction[k]));
        fees += payrun::AttachmentFeesTaken(m, k);
    }
    p2[13] = attached;
    p2[14] = fees;
    double additions = 0, deductions = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        additions = RoundToPence(additions + common::PenceOfSingle(m.ExtraPaymentAmount[k]));
        deductions = RoundToPence(deductions + common::PenceOfSingle(m.DeductionAmount[k]));
    }
    p2[15] = additions;
    p2[16] = deductions;
    // The amount the payslip and the bank file pay, so the sheet and the P32 agree with them.
    p2[17] = payrun::NetPay(m, month);
    return r;
}

} // namespace

// Goes through the employees twice, so paid ones come first and unpaid ones last, each group in
// employee number order. Run relies on this when it drops the unpaid rows.
std::vector<SummarySheetRow> SummarySheetRows(const PayrollYear& year, int period) {
    std::vector<SummarySheetRow> rows;
    for (int e = 1; e <= MaxEmployees; ++e)
        if (year.Listed(e) && store::InUse(year.Monthly(e, period).InUse))
            rows.push_back(PaidRow(year, e, period));
    for (int e = 1; e <= MaxEmployees; ++e) {
        // The exact opposite of the first loop's test among listed employees, so each gets one row
        // and none gets two.
        if (!year.Listed(e) || store::InUse(year.Monthly(e, period).InUse)) continue;
        SummarySheetRow r;
        r.Employee = e;
        r.Name = store::EmployeeFullName(year.Employee(e));
        r.Paid = false;
        r.Note = year.Employee(e).EmployeeType == 3 ? "Relief member of staff - no payslip this month."
                                                    : "No payslip this month";
        rows.push_back(std::move(r));
    }
    return rows;
}

// The document must already be open, and the caller ends it.
void PrintSummarySheetPage1(common::PrintJob& job, const PayrollYear& year, const SummaryPrint& print) {
    Printer(job, year, print, 1).Run();
}

// No new page is started before page 2, so the caller decides whether it goes on a fresh sheet.
void PrintSummarySheetPage2(common::PrintJob& job, const PayrollYear& year, const SummaryPrint& print) {
    Printer(job, year, print, 2).Run();
}

} // namespace printing
