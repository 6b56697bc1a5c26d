#pragma once
// Finds the texts of a recorded printout that run over an upright rule or over another text on their
// line, or that a level rule strikes through, measured as the recording printer measures them (half an
// em a character).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/RecordingCanvas.h"

namespace printed_clashes {

struct Placed {
    int Page;
    double Left, Right, Top, Bottom;
    std::string Text;
};

inline double RecordedWidth(const platform::PrintCall& c) {
    return static_cast<double>(c.Text.size()) * 0.5 * c.Font.Size * 25.4 / 72.0;
}

// Two things share a line when they overlap the middle of it.
inline bool SameLine(double top, double bottom, const Placed& t) {
    const double h = t.Bottom - t.Top;
    return top < t.Top + 0.8 * h && bottom > t.Top + 0.2 * h;
}

// A rule of the page: upright at x = At from y = From to To, or level at y = At from x = From to To.
struct Rule {
    int Page;
    double At, From, To;
};

struct Drawing {
    std::vector<Placed> Texts; // from y = top down
    std::vector<Rule> Upright; // solid
    std::vector<Rule> Level;
};

inline Drawing DrawingOf(const platform::RecordingCanvas& canvas, double top) {
    using Kind = platform::PrintCall::Kind;
    Drawing d;
    int page = 1;
    for (const auto& c : canvas.Calls()) {
        if (c.What == Kind::NewPage || c.What == Kind::EndDocument) ++page;
        if (c.What == Kind::Text && c.Y1 >= top && c.Text.find_first_not_of(' ') != std::string::npos)
            d.Texts.push_back(
                {page, c.X1, c.X1 + RecordedWidth(c), c.Y1, c.Y1 + c.Font.Size * 25.4 / 72.0, c.Text});
        if (c.What != Kind::Line) continue;
        if (c.X1 == c.X2 && c.Line == platform::LineStyle::Solid)
            d.Upright.push_back({page, c.X1, std::min(c.Y1, c.Y2), std::max(c.Y1, c.Y2)});
        else if (c.Y1 == c.Y2)
            d.Level.push_back({page, c.Y1, std::min(c.X1, c.X2), std::max(c.X1, c.X2)});
    }
    return d;
}

constexpr double Touch = 0.01;

// "text over the rule at x" or "text / other" for two texts over each other, among the texts from y = top
// down.
inline std::vector<std::string> Clashes(const platform::RecordingCanvas& canvas, double top = 0) {
    const Drawing d = DrawingOf(canvas, top);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < d.Texts.size(); ++i) {
        const Placed& t = d.Texts[i];
        for (const Rule& r : d.Upright)
            if (r.Page == t.Page && SameLine(r.From, r.To, t) && r.At > t.Left + Touch &&
                r.At < t.Right - Touch)
                out.push_back(t.Text + " over the rule at " + std::to_string(r.At));
        for (std::size_t j = 0; j < i; ++j) {
            const Placed& o = d.Texts[j];
            if (o.Page == t.Page && SameLine(o.Top, o.Bottom, t) && o.Left < t.Right - Touch &&
                t.Left < o.Right - Touch)
                out.push_back(t.Text + " / " + o.Text);
        }
    }
    return out;
}

// "text struck by the rule at y" for each text from y = top down that a level rule runs through.
inline std::vector<std::string> StruckThrough(const platform::RecordingCanvas& canvas, double top = 0) {
    const Drawing d = DrawingOf(canvas, top);
    std::vector<std::string> out;
    for (const Placed& t : d.Texts)
        for (const Rule& r : d.Level)
            if (r.Page == t.Page && SameLine(r.At, r.At, t) && r.From < t.Right - Touch &&
                r.To > t.Left + Touch)
                out.push_back(t.Text + " struck by the rule at " + std::to_string(r.At));
    return out;
}

// The first recorded text equal to text.
inline const platform::PrintCall* FindText(const platform::RecordingCanvas& canvas, const std::string& text) {
    for (const auto& c : canvas.Calls())
        if (c.What == platform::PrintCall::Kind::Text && c.Text == text) return &c;
    return nullptr;
}

} // namespace printed_clashes
