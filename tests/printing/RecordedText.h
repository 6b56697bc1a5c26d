#pragma once
// Reading back what a printout drew on the recording canvas: its texts by page and document, and where
// a right-aligned text ends (the recording canvas measures half an em a character).
#include <cmath>
#include <string>
#include <vector>

#include "platform/RecordingCanvas.h"

struct RecordedPage {
    int Document = 0; // 0-based: bumped by every EndDocument
    std::vector<platform::PrintCall> Texts;
    std::vector<platform::PrintCall> Lines;
    std::vector<platform::PrintCall> Boxes;
};

// Pages in drawing order; a new page starts at NewPage and after EndDocument.
inline std::vector<RecordedPage> PagesOf(const platform::RecordingCanvas& canvas) {
    using K = platform::PrintCall::Kind;
    std::vector<RecordedPage> pages(1);
    int document = 0;
    bool ended = false;
    for (const auto& c : canvas.Calls()) {
        if (c.What == K::EndDocument) {
            ++document;
            ended = true;
            continue;
        }
        if (c.What == K::NewPage || ended) {
            if (ended && pages.back().Texts.empty() && pages.back().Lines.empty() &&
                pages.back().Boxes.empty())
                pages.back().Document = document;
            else
                pages.push_back({document, {}, {}, {}});
            ended = false;
            if (c.What == K::NewPage) continue;
        }
        if (c.What == K::Text || c.What == K::TurnedText) pages.back().Texts.push_back(c);
        if (c.What == K::Line) pages.back().Lines.push_back(c);
        if (c.What == K::Box) pages.back().Boxes.push_back(c);
    }
    if (pages.back().Texts.empty() && pages.back().Lines.empty() && pages.back().Boxes.empty())
        pages.pop_back();
    return pages;
}

inline const platform::PrintCall* FindText(const std::vector<platform::PrintCall>& texts,
                                           const std::string& text, int nth = 0) {
    for (const auto& c : texts)
        if (c.Text == text && nth-- == 0) return &c;
    return nullptr;
}

inline bool HasText(const std::vector<platform::PrintCall>& texts, const std::string& text) {
    return FindText(texts, text) != nullptr;
}

// The first text at (x, y), within a hundredth of a millimetre.
inline const platform::PrintCall* TextAt(const std::vector<platform::PrintCall>& texts, double x, double y) {
    for (const auto& c : texts)
        if (std::abs(c.X1 - x) < 0.01 && std::abs(c.Y1 - y) < 0.01) return &c;
    return nullptr;
}

inline double RightEdge(const platform::PrintCall& c) {
    return c.X1 + static_cast<double>(c.Text.size()) * 0.5 * c.Font.Size * 25.4 / 72.0;
}

// The text whose right edge is at x on line y.
inline const platform::PrintCall* TextEndingAt(const std::vector<platform::PrintCall>& texts, double x,
                                               double y) {
    for (const auto& c : texts)
        if (std::abs(RightEdge(c) - x) < 0.01 && std::abs(c.Y1 - y) < 0.01) return &c;
    return nullptr;
}

inline std::string TextEndingAtOr(const std::vector<platform::PrintCall>& texts, double x, double y) {
    const auto* c = TextEndingAt(texts, x, y);
    return c ? c->Text : std::string("<none>");
}
inline std::string TextAtOr(const std::vector<platform::PrintCall>& texts, double x, double y) {
    const auto* c = TextAt(texts, x, y);
    return c ? c->Text : std::string("<none>");
}

// Presses the progress window's Cancel the nth time pending events run.
struct CancellingProgress : platform::RecordingProgress {
    int After = 0;
    int Calls = 0;
    void ProcessEvents() override {
        if (++Calls == After) PressCancel();
    }
};
