#pragma once
// The printing canvas on a Qt paged device: the system printer (chosen in the print dialog) or a PDF
// file. Coordinates are millimetres from the corner of the page's printable area, on the printer and in the
// PDF alike, so stationery lines up the same way both ways; the painter starts with the first page.
#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>

#include "platform/OutputWriter.h"
#include "platform/PrintCanvas.h"
#include "platform/Prompter.h"

class QTextDocument;

namespace platform {

class QtPrintCanvas : public StatefulPrintCanvas {
  public:
    ~QtPrintCanvas() override;

    void SetPaperSize(int paperCode) override;
    void SetOrientation(Orientation orientation) override;

    bool OffersFont(const std::string& name) const override;
    double TextWidth(const std::string& text) override;
    void DrawText(double x, double y, const std::string& text) override;
    bool DrawTurnedText(double x, double y, const std::string& text) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x1, double y1, double x2, double y2) override;
    bool DrawPicture(double x1, double y1, double x2, double y2, const std::string& image) override;

    void NewPage() override;
    void EndDocument() override;
    void AbandonDocument() override;
    bool StartRefused() const override { return refused_; }

    // Prints a rich-text page whole as the canvas's one document, laid out by the page's own layout;
    // nothing else is drawn on the canvas before or after it. False when the device did not take it.
    bool PrintRichText(const QTextDocument& document);

    // The Qt font a printer font is drawn in.
    static QFont ToQFont(const PrintFont& font);
    // A text's printed width in millimetres, measured without a printer or a print job.
    static double MeasureTextWidth(const PrintFont& font, const std::string& text);

  protected:
    explicit QtPrintCanvas(QPagedPaintDevice& device) : device_(device) {}
    // Where the printable area's corner lies on the page now laid out, in millimetres from the paper's.
    virtual QPointF PrintableCornerMm() const = 0;
    // Stops the device's job without printing; false when the device cannot.
    virtual bool AbortDevice() { return false; }
    // The device refused to start the document: nothing of it will print.
    virtual void DeviceDidNotStart() {}
    // The toolkit prints the page on the device with a painter of its own; whether the device took it.
    virtual bool DeviceTookRichText(const QTextDocument& document) = 0;
    bool Abandoned() const { return abandoned_; }
    // Ends the painter; the device classes call it before their device goes.
    void EndPainting();

  private:
    QPainter* Painter(); // begins the document, and the pages asked for, on first use; null after abandoning
    double PixelsPerMm() const;
    QPen Pen() const;
    QPointF ToDevice(double x, double y) const;
    void ApplyPageLayout();

    QPagedPaintDevice& device_;
    std::unique_ptr<QPainter> painter_;
    // Where the page's (0, 0) lies, in millimetres from the paper's corner: the page's own, taken as it
    // begins.
    QPointF originMm_;
    bool abandoned_ = false;
    // The device would not begin the document.
    bool refused_ = false;
    bool ended_ = false;
    // New pages asked for and not begun yet: each begins at the next mark, in the layout then set.
    int pagesAsked_ = 0;
};

// Prints to a PDF file; a PDF takes every colour and duplex mode asked. Its page keeps a printer's usual
// unprintable edge, so an item placed at the edge of the printable area still prints. The document is
// made in memory and written whole at its end by the writer its caller hands it, bound to the file's name
// (the data set's, into the folder judged when the name was chosen, while one is open), so nothing is
// written through a link at the name and an unfinished document writes nothing.
class PdfCanvas : public QtPrintCanvas {
  public:
    explicit PdfCanvas(OutputWriter write);
    ~PdfCanvas() override; // out of line: its writer is the platform's own, made and ended here
    // Writes the file; throws FileError naming it when the name is refused or the file cannot be written.
    void EndDocument() override;
    // A laser printer's usual unprintable edge, one sixth of an inch.
    static constexpr double PrintableEdgeMm = 25.4 / 6;
    std::string DeviceName() const override { return "PDF file"; }
    bool SetColourMode(int mode) override { return mode == 1 || mode == 2; }
    bool SetDuplexMode(int mode) override { return mode == 1 || mode == 2; }

  protected:
    QPointF PrintableCornerMm() const override { return {PrintableEdgeMm, PrintableEdgeMm}; }
    bool DeviceTookRichText(const QTextDocument& document) override;

  private:
    OutputWriter write_;
    QBuffer buffer_;
    QPdfWriter writer_;
    bool written_ = false;
};

// Prints on the system printer through CUPS. A printer that will not start the document is told through
// `tell` (when given), so the clerk does not wait for pages that never come.
class PrinterCanvas : public QtPrintCanvas {
  public:
    explicit PrinterCanvas(Prompter* tell = nullptr);
    ~PrinterCanvas() override { EndPainting(); }
    std::string DeviceName() const override { return printer_.printerName().toStdString(); }
    bool SetColourMode(int mode) override;
    bool SetDuplexMode(int mode) override;

  protected:
    bool AbortDevice() override { return printer_.abort(); }
    // The printer's own printable corner; a printer that gives none (a PDF printer) has the PDF's.
    QPointF PrintableCornerMm() const override;
    void DeviceDidNotStart() override;
    bool DeviceTookRichText(const QTextDocument& document) override;

  private:
    // The toolkit's printer stays inside: handed out, its output file name could be set anywhere. The print
    // dialogs below choose it; the tests' probe points it at a PDF file to read back what was printed.
    friend std::unique_ptr<PrintCanvas> ChooseSystemPrinter(QWidget* parent, Prompter* tell);
    friend void PrinterSetup(QWidget* parent);
    friend struct PrinterCanvasProbe;
    QPrinter& Printer() { return printer_; }

    QPrinter printer_;
    Prompter* tell_;
};

// Shows the print dialog, which offers printers only (never a file); the canvas for the chosen printer,
// a printer that will not start told through `tell`. Null when the operator cancelled.
std::unique_ptr<PrintCanvas> ChooseSystemPrinter(QWidget* parent, Prompter* tell);

// The printer dialog of the "Printer Setup" buttons, printers only: the printer chosen there is the one
// every later document of the run starts on. A cancelled dialog changes nothing.
void PrinterSetup(QWidget* parent);

// The canvas of a document printed without a dialog: the printer chosen at the set-up.
std::unique_ptr<PrintCanvas> SetUpPrinterCanvas(Prompter* tell);

// Prints a rich-text page (a notice shown in a text browser) as the whole document of `canvas`, one made
// by this layer: on the printer chosen, or into the PDF file the canvas writes at its end. False, nothing
// printed, when the canvas is no printer or PDF of this layer or its device did not take the page.
bool PrintRichText(PrintCanvas& canvas, const QTextDocument& document);

} // namespace platform
