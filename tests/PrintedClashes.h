#pragma once
// Finds the texts of a recorded printout that run over an upright rule or over another text on their
// line, measured as the recording printer measures them (half an em a character).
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

// "text over the rule at x" or "text / other" for two texts over each other, among the texts from y = top
// down.
inline std::vector<std::string> Clashes(const platform::RecordingCanvas& canvas, double top = 0) {
    using Kind = platform::PrintCall::Kind;
    struct Rule {
        int Page;
        double X, Top, Bottom;
    };
    std::vector<Placed> texts;
    std::vector<Rule> rules;
    int page = 1;
    for (const auto& c : canvas.Calls()) {
        if (c.What == Kind::NewPage || c.What == Kind::EndDocument) ++page;
        if (c.What == Kind::Text && c.Y1 >= top && c.Text.find_first_not_of(' ') != std::string::npos)
            texts.push_back(
                {page, c.X1, c.X1 + RecordedWidth(c), c.Y1, c.Y1 + c.Font.Size * 25.4 / 72.0, c.Text});
        if (c.What == Kind::Line && c.X1 == c.X2 && c.Line == platform::LineStyle::Solid)
            rules.push_back({page, c.X1, std::min(c.Y1, c.Y2), std::max(c.Y1, c.Y2)});
    }
    constexpr double Touch = 0.01;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Placed& t = texts[i];
        for (const Rule& r : rules)
            if (r.Page == t.Page && SameLine(r.Top, r.Bottom, t) && r.X > t.Left + Touch &&
                r.X < t.Right - Touch)
                out.push_back(t.Text + " over the rule at " + std::to_string(r.X));
        for (std::size_t j = 0; j < i; ++j) {
            const Placed& o = texts[j];
            if (o.Page == t.Page && SameLine(o.Top, o.Bottom, t) && o.Left < t.Right - Touch &&
                t.Left < o.Right - Touch)
                out.push_back(t.Text + " / " + o.Text);
        }
    }
    return out;
}

// The first recorded text equal to text.
inline const platform::PrintCall* FindText(const platform::RecordingCanvas& canvas, const std::string& text) {
    for (const auto& c : canvas.Calls())
        if (c.What == platform::PrintCall::Kind::Text && c.Text == text) return &c;
    return nullptr;
}

} // namespace printed_clashes
