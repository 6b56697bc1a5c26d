#pragma once
// What the two budget printouts draw alike: the title and year boxes, blocks of a caption strip, a
// heading row, a body and a totals row, and headings of one to three lines centred in their columns.
#include <vector>

#include "pensions/BudgetAnalysis.h"
#include "pensions/PrintStyle.h"

namespace pensions {

struct BudgetShades {
    bool Colour = false;
    platform::PrintColour Title, Medium, Body;
};

inline BudgetShades ShadesOf(const common::PrintJob& job, const BudgetPageStyle& style) {
    const bool colour = job.PrintInColour == 1;
    return {colour, colour ? platform::PrintColour{196, 161, 108} : style.FormBackColour,
            colour ? platform::PrintColour{223, 190, 125} : LightGrey, platform::PrintColour{255, 254, 252}};
}

// The title box from `left`, 61 mm wide, and the year box after it, 44 mm wide, from y 3 to 15.
inline void ShadeTitleBoxes(common::PrintJob& job, double left, const BudgetShades& s) {
    job.ShadeBox(left, 3, left + 61, 15, s.Title);
    job.ShadeBox(left + 61, 3, left + 105, 15, s.Medium);
}
inline void DrawTitleBoxes(common::PrintJob& job, double left) {
    job.DrawRectangle(left, 3, 61, 12);
    job.DrawRectangle(left + 61, 3, 44, 12);
}
inline void PrintTitle(common::PrintJob& job, double titleX, double yearX) {
    UseFont(job, 18, true);
    job.PrintTextAt(titleX, 6, "Budget Analysis   ");
    job.PrintTextAt(yearX, 6, CalendarYearOfMonth(1) + " - " + CalendarYearOfMonth(12));
}

// A block: its caption strip from captionLeft, the heading row, the body and the totals row from left.
struct BlockRows {
    double CaptionTop, HeadTop, BodyTop, TotalsTop, TotalsBottom;
};
inline void ShadeBlock(common::PrintJob& job, const BudgetShades& s, double captionLeft, double left,
                       double right, const BlockRows& r) {
    job.ShadeBox(captionLeft, r.CaptionTop, right, r.HeadTop, s.Title);
    job.ShadeBox(left, r.HeadTop, right, r.BodyTop, s.Medium);
    if (s.Colour) job.ShadeBox(left, r.BodyTop, right, r.TotalsTop, s.Body);
    job.ShadeBox(left, r.TotalsTop, right, r.TotalsBottom, s.Medium);
}
inline void DrawBlock(common::PrintJob& job, double captionLeft, double left, double right,
                      const BlockRows& r) {
    job.DrawRectangle(captionLeft, r.CaptionTop, right - captionLeft, r.HeadTop - r.CaptionTop);
    for (double y : {r.HeadTop, r.BodyTop, r.TotalsTop, r.TotalsBottom})
        job.DrawHorizontalLine(left, right, y);
    job.DrawVerticalLine(left, r.HeadTop, r.TotalsBottom);
    job.DrawVerticalLine(right, r.HeadTop, r.TotalsBottom);
}

struct HeadingColumn {
    double X1, X2;
    std::vector<const char*> Lines;
    bool Bold = false;
};
// One line 5.5 mm below the row's top, two at 3 and 7, three at 1.5, 5.5 and 9.5.
inline void PrintHeadingLines(common::PrintJob& job, const HeadingColumn& h, double top) {
    UseFont(job, 8, h.Bold);
    double y = top + (h.Lines.size() == 1 ? 5.5 : h.Lines.size() == 2 ? 3 : 1.5);
    for (const char* line : h.Lines) {
        job.PrintTextCentred(h.X1, y, h.X2 - h.X1, line);
        y += 4;
    }
}

} // namespace pensions
