#pragma once
// A canvas that passes every call on to the printer and remembers the upright rules and the texts of
// the current page, so the primitives can keep a text inside its column.
#include <limits>
#include <string>
#include <vector>

#include "platform/PrintCanvas.h"

namespace common {

// The free stretch of a text line between the nearest rules or texts on either side of a point.
struct FreeSpan {
    double Left = -std::numeric_limits<double>::infinity();
    double Right = std::numeric_limits<double>::infinity();
};

class PageMarks : public platform::PrintCanvas {
  public:
    explicit PageMarks(platform::PrintCanvas& target) : target_(target) {}

    // The span around x on the line of a text with its top at y and the given height; a neighbour that
    // covers x itself is no bound.
    FreeSpan SpanAround(double x, double top, double height);

    std::string DeviceName() const override { return target_.DeviceName(); }
    bool SetColourMode(int mode) override { return target_.SetColourMode(mode); }
    bool SetDuplexMode(int mode) override { return target_.SetDuplexMode(mode); }
    void SetPaperSize(int paperCode) override { target_.SetPaperSize(paperCode); }
    void SetOrientation(platform::Orientation orientation) override { target_.SetOrientation(orientation); }
    void SetFont(const platform::PrintFont& font) override { target_.SetFont(font); }
    platform::PrintFont Font() const override { return target_.Font(); }
    void SetForeColour(platform::PrintColour colour) override { target_.SetForeColour(colour); }
    platform::PrintColour ForeColour() const override { return target_.ForeColour(); }
    void SetLineWidth(int width) override { target_.SetLineWidth(width); }
    void SetLineStyle(platform::LineStyle style) override;
    void SetFillStyle(platform::FillStyle style) override { target_.SetFillStyle(style); }
    void SetFillColour(platform::PrintColour colour) override { target_.SetFillColour(colour); }
    bool OffersFont(const std::string& name) const override { return target_.OffersFont(name); }
    double TextWidth(const std::string& text) override { return target_.TextWidth(text); }

    void DrawText(double x, double y, const std::string& text) override;
    bool DrawTurnedText(double x, double y, const std::string& text) override {
        return target_.DrawTurnedText(x, y, text);
    }
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x1, double y1, double x2, double y2) override { target_.DrawBox(x1, y1, x2, y2); }
    bool DrawPicture(double x1, double y1, double x2, double y2, const std::string& image) override {
        return target_.DrawPicture(x1, y1, x2, y2, image);
    }
    void NewPage() override;
    void EndDocument() override;
    void AbandonDocument() override;
    bool StartRefused() const override { return target_.StartRefused(); }

  private:
    struct Rule {
        double X, Top, Bottom;
    };
    struct Text {
        double X, Top, Height;
        platform::PrintFont Font;
        std::string Value;
        double Width = -1; // measured when first needed
    };
    double WidthOf(Text& text);
    void Forget();

    platform::PrintCanvas& target_;
    // Dotted lines part pounds from pence inside one field, so only solid lines bound a column.
    bool solid_ = true;
    std::vector<Rule> rules_;
    std::vector<Text> texts_;
};

// The height of a text line in a font of the given size, in millimetres.
inline double LineHeightMm(double points) {
    return points * 25.4 / 72.0;
}

} // namespace common
