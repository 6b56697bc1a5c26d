#pragma once
// The printer as the printouts see it: one page at a time, measured in millimetres from the top-left
// corner (x to the right, y downwards), with the state a document sets and the primitives draw with.
// Texts are Windows-1252 bytes, as everywhere in the logic.
#include <functional>
#include <string>

namespace platform {

struct PrintColour {
    int R = 0;
    int G = 0;
    int B = 0;
    bool operator==(const PrintColour&) const = default;
};

namespace PrintColours {
inline constexpr PrintColour Black{0, 0, 0};
inline constexpr PrintColour White{255, 255, 255};
inline constexpr PrintColour Blue{0, 0, 255};
} // namespace PrintColours

struct PrintFont {
    std::string Name = "Arial";
    double Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Transparent = false;
    bool operator==(const PrintFont&) const = default;
};

enum class LineStyle { Solid, Dotted, Dashed };

// The fill styles a box can take; the hatches are the holiday scheduler's bars.
enum class FillStyle {
    Solid,
    Transparent,
    Horizontal,
    Vertical,
    UpwardDiagonal,
    DownwardDiagonal,
    Cross,
    DiagonalCross
};

enum class Orientation { Portrait = 1, Landscape = 2 };

// Paper sizes by their printer codes.
namespace PaperCodes {
inline constexpr int A4 = 9;
inline constexpr int A5 = 11;
} // namespace PaperCodes

// The font family a named font is drawn in: the metric-compatible Liberation faces stand in for
// "Arial" and "Times New Roman" so printed positions hold.
std::string PrintFontFamily(const std::string& name);

class PrintCanvas {
  public:
    virtual ~PrintCanvas() = default;

    virtual std::string DeviceName() const = 0;

    // Document set-up; the two modes answer false when the printer refuses them.
    virtual bool SetColourMode(int mode) = 0; // 1 monochrome, 2 colour
    virtual bool SetDuplexMode(int mode) = 0; // 1 simplex, 2 double-sided
    virtual void SetPaperSize(int paperCode) = 0;
    virtual void SetOrientation(Orientation orientation) = 0;

    // Drawing state.
    virtual void SetFont(const PrintFont& font) = 0;
    virtual PrintFont Font() const = 0;
    virtual void SetForeColour(PrintColour colour) = 0;
    virtual PrintColour ForeColour() const = 0;
    virtual void SetLineWidth(int width) = 0; // in printer lines, 1 the thinnest
    virtual void SetLineStyle(LineStyle style) = 0;
    virtual void SetFillStyle(FillStyle style) = 0;
    virtual void SetFillColour(PrintColour colour) = 0;

    // Whether the printer has the named font (a symbol font such as "Wingdings" is often missing).
    virtual bool OffersFont(const std::string& name) const {
        (void)name;
        return false;
    }
    // The printed width of a text in the current font, in millimetres.
    virtual double TextWidth(const std::string& text) = 0;
    // A text with the top-left corner of its first character at (x, y).
    virtual void DrawText(double x, double y, const std::string& text) = 0;
    // A text turned 90 degrees anticlockwise, running upwards from (x, y), the top of its letters to the
    // left; false when the printer cannot turn text.
    virtual bool DrawTurnedText(double x, double y, const std::string& text) = 0;
    // A line in the fore colour, width and style.
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    // A box between two corners, outlined in the fore colour and filled in the fill style and colour.
    virtual void DrawBox(double x1, double y1, double x2, double y2) = 0;
    // A picture (the bytes of an image file, such as a JPEG) stretched into the box between two corners;
    // false, with nothing drawn, when the printer takes no pictures or the bytes are no image.
    virtual bool DrawPicture(double x1, double y1, double x2, double y2, const std::string& image) {
        (void)x1, (void)y1, (void)x2, (void)y2, (void)image;
        return false;
    }

    virtual void NewPage() = 0;
    virtual void EndDocument() = 0;
    // Throws the document away; nothing more is printed.
    virtual void AbandonDocument() = 0;
    // Whether the printer would not start the document (no printer, or it turned the job away), so nothing
    // drawn here prints: a printout on it is never reported printed. Known from the first drawing or the
    // document's end.
    virtual bool StartRefused() const = 0;
};

// A canvas that keeps the drawing state the primitives set; back ends draw with it.
class StatefulPrintCanvas : public PrintCanvas {
  public:
    void SetPaperSize(int paperCode) override { paperCode_ = paperCode; }
    void SetOrientation(Orientation orientation) override { orientation_ = orientation; }
    void SetFont(const PrintFont& font) override { font_ = font; }
    PrintFont Font() const override { return font_; }
    void SetForeColour(PrintColour colour) override { fore_ = colour; }
    PrintColour ForeColour() const override { return fore_; }
    void SetLineWidth(int width) override { lineWidth_ = width; }
    void SetLineStyle(LineStyle style) override { lineStyle_ = style; }
    void SetFillStyle(FillStyle style) override { fillStyle_ = style; }
    void SetFillColour(PrintColour colour) override { fillColour_ = colour; }

  protected:
    PrintFont font_;
    PrintColour fore_ = PrintColours::Black;
    PrintColour fillColour_ = PrintColours::Black;
    FillStyle fillStyle_ = FillStyle::Transparent;
    LineStyle lineStyle_ = LineStyle::Solid;
    int lineWidth_ = 1;
    int paperCode_ = PaperCodes::A4;
    Orientation orientation_ = Orientation::Portrait;
};

// The progress window a document shows while it prints.
class PrintProgress {
  public:
    virtual ~PrintProgress() = default;
    // Shows the window; its Cancel button calls onCancel.
    virtual void Show(const std::string& caption, const std::string& printerName, const std::string& pageText,
                      std::function<void()> onCancel) = 0;
    // "Now printing " + pageText.
    virtual void SetPageText(const std::string& pageText) = 0;
    virtual void Close() = 0;
    // Lets pending window events run, so that Cancel can be pressed while printing.
    virtual void ProcessEvents() = 0;
};

// For a printout no window watches: a trial run on a recording, the command-line tool's PDF.
class NoProgressWindow final : public PrintProgress {
  public:
    void Show(const std::string&, const std::string&, const std::string&, std::function<void()>) override {}
    void SetPageText(const std::string&) override {}
    void Close() override {}
    void ProcessEvents() override {}
};

} // namespace platform
