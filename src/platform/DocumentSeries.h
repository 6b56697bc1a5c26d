#pragma once
// Several print documents gathered onto one canvas, one after another: each document's end becomes a
// page break before whatever the next document draws, and the canvas itself ends once, with Finish.
// Forms that are a document each (a P60 per employee, a P35 and its continuation sheets) print this
// way into a single PDF file.
#include "platform/PrintCanvas.h"

namespace platform {

class DocumentSeries : public PrintCanvas {
  public:
    explicit DocumentSeries(PrintCanvas& target) : target_(target) {}

    // Ends the underlying document; true when at least one document drew something and the printer
    // started the job.
    bool Finish();
    int DocumentsEnded() const { return ended_; }
    // Whether a document drew something that Finish would write.
    bool Drawn() const { return drawn_ && !abandoned_; }

    std::string DeviceName() const override { return target_.DeviceName(); }
    bool SetColourMode(int mode) override { return target_.SetColourMode(mode); }
    bool SetDuplexMode(int mode) override { return target_.SetDuplexMode(mode); }
    void SetPaperSize(int paperCode) override { target_.SetPaperSize(paperCode); }
    void SetOrientation(Orientation orientation) override { target_.SetOrientation(orientation); }
    void SetFont(const PrintFont& font) override { target_.SetFont(font); }
    PrintFont Font() const override { return target_.Font(); }
    void SetForeColour(PrintColour colour) override { target_.SetForeColour(colour); }
    PrintColour ForeColour() const override { return target_.ForeColour(); }
    void SetLineWidth(int width) override { target_.SetLineWidth(width); }
    void SetLineStyle(LineStyle style) override { target_.SetLineStyle(style); }
    void SetFillStyle(FillStyle style) override { target_.SetFillStyle(style); }
    void SetFillColour(PrintColour colour) override { target_.SetFillColour(colour); }
    bool OffersFont(const std::string& name) const override { return target_.OffersFont(name); }
    double TextWidth(const std::string& text) override { return target_.TextWidth(text); }

    void DrawText(double x, double y, const std::string& text) override;
    bool DrawTurnedText(double x, double y, const std::string& text) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x1, double y1, double x2, double y2) override;
    bool DrawPicture(double x1, double y1, double x2, double y2, const std::string& image) override;
    void NewPage() override;
    void EndDocument() override;
    // Throws away everything gathered so far.
    void AbandonDocument() override;
    bool StartRefused() const override { return target_.StartRefused(); }

  private:
    // A document that ended leaves a page break for the next one's first drawing.
    void Drawing();

    PrintCanvas& target_;
    bool drawn_ = false;
    bool breakPending_ = false;
    bool abandoned_ = false;
    int ended_ = 0;
};

} // namespace platform
