#pragma once
// The fonts and colours every pension printout draws with. Each printout sets its own state at the
// start of each page, so nothing is left over from the document printed before it.
#include "common/PrintPrimitives.h"
#include "platform/PrintCanvas.h"

namespace pensions {

inline constexpr platform::PrintColour LightBlue{218, 218, 255};
inline constexpr platform::PrintColour PaleBlue{245, 245, 255};
inline constexpr platform::PrintColour CaptionBlue{192, 192, 255};
inline constexpr platform::PrintColour LightGrey{224, 224, 224};

inline void SetLineWidth(common::PrintJob& job, int width) {
    job.Canvas().SetLineWidth(width);
}

// Black thin solid lines, no fill, Arial 10: the state a page starts from.
inline void ResetPageStyle(common::PrintJob& job) {
    auto& c = job.Canvas();
    c.SetForeColour(platform::PrintColours::Black);
    c.SetLineWidth(1);
    c.SetLineStyle(platform::LineStyle::Solid);
    c.SetFillStyle(platform::FillStyle::Transparent);
    UseFont(job, 10);
}

// Heading bands: light blue in colour, light grey otherwise; value bands only in colour.
inline void ShadeHeading(common::PrintJob& job, double x1, double y1, double x2, double y2) {
    job.ShadeBox(x1, y1, x2, y2, job.PrintInColour == 1 ? LightBlue : LightGrey);
}
inline void ShadeBody(common::PrintJob& job, double x1, double y1, double x2, double y2) {
    if (job.PrintInColour == 1) job.ShadeBox(x1, y1, x2, y2, PaleBlue);
}

// Pages needed for rows at perPage a page; an empty report still prints one page.
inline int PagesFor(int rows, int perPage) {
    return rows <= 0 ? 1 : (rows + perPage - 1) / perPage;
}

} // namespace pensions
