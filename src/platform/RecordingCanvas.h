#pragma once
// A printer that records every drawing call, for tests that check what a printout puts where.
// Texts are measured at half an em a character, so expected positions can be worked out by hand.
#include <functional>
#include <string>
#include <vector>

#include "platform/PrintCanvas.h"

namespace platform {

struct PrintCall {
    enum class Kind { Text, TurnedText, Line, Box, Picture, NewPage, EndDocument, AbandonDocument };
    Kind What = Kind::Text;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    std::string Text; // a picture: its image bytes
    PrintFont Font;
    PrintColour Fore;
    PrintColour Fill;
    FillStyle Filling = FillStyle::Transparent;
    LineStyle Line = LineStyle::Solid;
    int LineWidth = 1;
};

class RecordingCanvas : public StatefulPrintCanvas {
  public:
    std::string DeviceName() const override { return "Recording printer"; }

    bool SetColourMode(int mode) override;
    bool SetDuplexMode(int mode) override;

    // The fonts this printer offers besides its own Arial and Times New Roman; none unless a test says.
    std::vector<std::string> ExtraFonts;
    bool OffersFont(const std::string& name) const override;
    double TextWidth(const std::string& text) override;
    void DrawText(double x, double y, const std::string& text) override;
    bool DrawTurnedText(double x, double y, const std::string& text) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x1, double y1, double x2, double y2) override;
    // Records any non-empty picture (the recording printer decodes nothing).
    bool DrawPicture(double x1, double y1, double x2, double y2, const std::string& image) override;

    void NewPage() override { Record(PrintCall::Kind::NewPage); }
    void EndDocument() override { Record(PrintCall::Kind::EndDocument); }
    void AbandonDocument() override { Record(PrintCall::Kind::AbandonDocument); }

    // What the printer refuses, for the tests of refusals.
    bool RefuseDuplex = false;
    bool RefuseColour = false;
    bool RefuseTurnedText = false;
    bool RefusePictures = false;
    // A printer that will not start the document: nothing is recorded, and StartRefused answers true from
    // the first drawing or the document's end.
    bool RefuseStart = false;
    bool StartRefused() const override { return startTried_ && RefuseStart; }

    int ColourMode() const { return colourMode_; }
    int DuplexMode() const { return duplexMode_; }
    int PaperSize() const { return paperCode_; }
    Orientation PageOrientation() const { return orientation_; }
    FillStyle CurrentFillStyle() const { return fillStyle_; }
    LineStyle CurrentLineStyle() const { return lineStyle_; }
    int LineWidth() const { return lineWidth_; }

    const std::vector<PrintCall>& Calls() const { return calls_; }
    // Whether the bytes hold a UTF-8 sequence for a character beyond ASCII: text that would print as "Â£"
    // where a Windows-1252 "£" was meant.
    static bool HoldsUtf8Sequence(const std::string& bytes);
    // Called with every text drawn that holds one: the tests fail on it.
    static std::function<void(const std::string&)>& OnUtf8Text();
    // The calls of one kind, in order.
    std::vector<PrintCall> CallsOf(PrintCall::Kind kind) const;
    void ClearCalls() { calls_.clear(); }

  private:
    PrintCall& Record(PrintCall::Kind kind);

    std::vector<PrintCall> calls_;
    PrintCall dropped_;
    bool startTried_ = false;
    int colourMode_ = 1;
    int duplexMode_ = 1;
};

// A progress window that remembers what it was told and can be cancelled by the test.
class RecordingProgress : public PrintProgress {
  public:
    void Show(const std::string& caption, const std::string& printerName, const std::string& pageText,
              std::function<void()> onCancel) override;
    void SetPageText(const std::string& pageText) override { PageLabel = "Now printing " + pageText; }
    void Close() override { Visible = false; }
    void ProcessEvents() override {}
    // What the window's Cancel button does.
    void PressCancel();

    bool Visible = false;
    std::string Caption;
    std::string PrintLabel;
    std::string PageLabel;

  private:
    std::function<void()> onCancel_;
};

} // namespace platform
