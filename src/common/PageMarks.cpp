/*
 * Solid upright lines and texts are noted on their way to the target canvas, and SpanAround then
 * tells how much of a text line is free around a point. The notes hold for one page: a new page,
 * or the end or abandoning of the document, clears them. Order matters, since a span counts only
 * what was drawn before it was asked for.
 */
#include "common/PageMarks.h"

#include <algorithm>
#include <cmath>

namespace common {
namespace {

// Two things share a line when they overlap the middle of it; a rule that only touches a text's top or
// foot (the underline of a heading) bounds nothing.
bool OnLine(double top, double bottom, double lineTop, double lineHeight) {
    // For a 5 mm line at 100 the middle is 101 to 104, so a rule ending at 100.5 is ignored.
    return top < lineTop + 0.8 * lineHeight && bottom > lineTop + 0.2 * lineHeight;
}

constexpr double Touch = 0.01;

} // namespace

void PageMarks::SetLineStyle(platform::LineStyle style) {
    solid_ = style == platform::LineStyle::Solid;
    target_.SetLineStyle(style);
}

void PageMarks::DrawText(double x, double y, const std::string& text) {
    const platform::PrintFont font = target_.Font();
    texts_.push_back({x, y, LineHeightMm(font.Size), font, text});
    target_.DrawText(x, y, text);
}

void PageMarks::DrawLine(double x1, double y1, double x2, double y2) {
    // The ends are sorted because a line may be drawn upwards, while OnLine needs the top first.
    if (solid_ && std::fabs(x1 - x2) < 1e-9) rules_.push_back({x1, std::min(y1, y2), std::max(y1, y2)});
    target_.DrawLine(x1, y1, x2, y2);
}

void PageMarks::Forget() {
    rules_.clear();
    texts_.clear();
}

void PageMarks::NewPage() {
    Forget();
    target_.NewPage();
}

void PageMarks::EndDocument() {
    Forget();
    target_.EndDocument();
}

void PageMarks::AbandonDocument() {
    Forget();
    target_.AbandonDocument();
}

double PageMarks::WidthOf(Text& text) {
    // A negative width means not yet measured. Measuring needs the text's own font in the target,
    // so the current font is put back afterwards.
    if (text.Width < 0) {
        const platform::PrintFont current = target_.Font();
        target_.SetFont(text.Font);
        text.Width = target_.TextWidth(text.Value);
        target_.SetFont(current);
    }
    return text.Width;
}

FreeSpan PageMarks::SpanAround(double x, double top, double height) {
    FreeSpan span;
    for (const Rule& r : rules_) {
        if (!OnLine(r.Top, r.Bottom, top, height)) continue;
        if (r.X < x - Touch) span.Left = std::max(span.Left, r.X);
        if (r.X > x + Touch) span.Right = std::min(span.Right, r.X);
    }
    for (Text& t : texts_) {
        if (t.Value.empty() || !OnLine(t.Top, t.Top + t.Height, top, height)) continue;
        // A text starting at or after x can bound only the right, by its start, so it needs no
        // measuring.
        if (t.X >= x - Touch) {
            if (t.X > x + Touch) span.Right = std::min(span.Right, t.X);
            continue;
        }
        const double end = t.X + WidthOf(t);
        if (end <= x + Touch) span.Left = std::max(span.Left, end);
    }
    return span;
}

} // namespace common
