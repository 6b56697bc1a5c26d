/*
 * Draws pages measured in millimetres on a Qt paged device, either a PDF gathered in memory or a
 * system printer. Painting starts late: drawing calls fetch their painter from Painter(), which
 * opens the device at first use and starts the page NewPage asked for. Once the document is
 * abandoned or ended Painter() gives null, and the drawing calls then do nothing. Rich text takes
 * a separate route and needs a canvas on which painting has not begun. PdfCanvas hands its bytes
 * over at EndDocument, while PrinterCanvas starts on the printer remembered from the set-up.
 */
#include "platform/qt/QtPrintCanvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTextDocument>

#include "platform/Prompter.h"
#include "platform/qt/QtText.h"

namespace platform {
namespace {

QColor QColorOf(PrintColour c) {
    return QColor(c.R, c.G, c.B);
}

// Codes other than A5 fall back to A4.
QPageSize PageSizeFor(int paperCode) {
    return QPageSize(paperCode == PaperCodes::A5 ? QPageSize::A5 : QPageSize::A4);
}

Qt::BrushStyle BrushFor(FillStyle style) {
    switch (style) {
    case FillStyle::Solid:
        return Qt::SolidPattern;
    case FillStyle::Transparent:
        return Qt::NoBrush;
    case FillStyle::Horizontal:
        return Qt::HorPattern;
    case FillStyle::Vertical:
        return Qt::VerPattern;
    case FillStyle::UpwardDiagonal:
        return Qt::BDiagPattern;
    case FillStyle::DownwardDiagonal:
        return Qt::FDiagPattern;
    case FillStyle::Cross:
        return Qt::CrossPattern;
    case FillStyle::DiagonalCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

// The thinnest printer line, one dot of a 600 dpi printer.
constexpr double LineUnitMm = 25.4 / 600.0;

} // namespace

QtPrintCanvas::~QtPrintCanvas() {
    EndPainting();
}

// May be called repeatedly: ending the document, abandoning it and the destructors all come here,
// and an ended or missing painter is passed over.
void QtPrintCanvas::EndPainting() {
    if (painter_ && painter_->isActive()) painter_->end();
}

QFont QtPrintCanvas::ToQFont(const PrintFont& f) {
    QFont font(QString::fromStdString(PrintFontFamily(f.Name)));
    font.setPointSizeF(f.Size);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    return font;
}

// With no margins and full-page mode, positions count from the corner of the paper; ToDevice then
// adds the printable corner itself.
void QtPrintCanvas::ApplyPageLayout() {
    QPageLayout layout(PageSizeFor(paperCode_),
                       orientation_ == Orientation::Landscape ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    device_.setPageLayout(layout);
}

// A change of paper or orientation takes effect from the next page begun: a page asked for by NewPage
// begins only with its first mark (or the document's end), so a change made just after NewPage is that
// page's own, as on a printer.
void QtPrintCanvas::SetPaperSize(int paperCode) {
    StatefulPrintCanvas::SetPaperSize(paperCode);
    ApplyPageLayout();
}

void QtPrintCanvas::SetOrientation(Orientation orientation) {
    StatefulPrintCanvas::SetOrientation(orientation);
    ApplyPageLayout();
}

QPainter* QtPrintCanvas::Painter() {
    if (abandoned_ || ended_) return nullptr;
    if (!painter_) {
        ApplyPageLayout();
        painter_ = std::make_unique<QPainter>();
        // A device that refuses is marked abandoned, so later marks do not try it again and
        // DeviceDidNotStart is called only once.
        if (!painter_->begin(&device_)) {
            abandoned_ = true;
            refused_ = true;
            DeviceDidNotStart();
            return nullptr;
        }
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
        originMm_ = PrintableCornerMm();
    }
    // The layout is set before newPage because it applies to the page about to start, and the
    // corner is read again because the new layout may have other margins. So NewPage,
    // SetOrientation, DrawText puts the text on a page already turned.
    for (; pagesAsked_ > 0; --pagesAsked_) {
        ApplyPageLayout();
        device_.newPage();
        originMm_ = PrintableCornerMm();
    }
    return painter_.get();
}

double QtPrintCanvas::PixelsPerMm() const {
    return device_.logicalDpiX() / 25.4;
}

// The two axes are scaled separately, as a device may differ in resolution across and down. At 600
// dpi with a 5 mm corner, x = 20.4 becomes 25.4 mm, which is dot 600.
QPointF QtPrintCanvas::ToDevice(double x, double y) const {
    const double yScale = device_.logicalDpiY() / 25.4;
    return QPointF((x + originMm_.x()) * PixelsPerMm(), (y + originMm_.y()) * yScale);
}

QPen QtPrintCanvas::Pen() const {
    QPen pen(QColorOf(fore_));
    // A width below 1 counts as 1. Width 3 is 3 dots at 600 dpi and 6 dots at 1200 dpi, the same
    // thickness on paper.
    pen.setWidthF(std::max(1, lineWidth_) * LineUnitMm * PixelsPerMm());
    pen.setStyle(lineStyle_ == LineStyle::Dotted   ? Qt::DotLine
                 : lineStyle_ == LineStyle::Dashed ? Qt::DashLine
                                                   : Qt::SolidLine);
    return pen;
}

// Looks up the family by the same mapping as ToQFont, so the answer is about the font that would
// really be asked for.
bool QtPrintCanvas::OffersFont(const std::string& name) const {
    return QFontDatabase::hasFamily(QString::fromStdString(PrintFontFamily(name)));
}

// Measures on the device without calling Painter(), so asking for a width neither opens the
// document nor starts a pending page.
double QtPrintCanvas::TextWidth(const std::string& text) {
    QFontMetricsF metrics(ToQFont(font_), &device_);
    return metrics.horizontalAdvance(FromCp1252(text)) / PixelsPerMm();
}

double QtPrintCanvas::MeasureTextWidth(const PrintFont& font, const std::string& text) {
    // A 600 dpi page stands in for the printer.
    QImage page(1, 1, QImage::Format_Mono);
    // 600 / 0.0254 is 23622.05, rounded to 23622 dots per metre. The width is divided by the
    // image's own resolution below, so it comes out in millimetres.
    const int dotsPerMetre = qRound(600 / 0.0254);
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    QFontMetricsF metrics(ToQFont(font), &page);
    return metrics.horizontalAdvance(FromCp1252(text)) / (page.logicalDpiX() / 25.4);
}

void QtPrintCanvas::DrawText(double x, double y, const std::string& text) {
    QPainter* p = Painter();
    if (!p) return;
    QFont font = ToQFont(font_);
    p->setFont(font);
    p->setPen(QColorOf(fore_));
    p->setBackgroundMode(font_.Transparent ? Qt::TransparentMode : Qt::OpaqueMode);
    p->setBackground(Qt::white);
    QFontMetricsF metrics(font, &device_);
    // Qt places text by its baseline; adding the ascent makes (x, y) the top left corner of the
    // text.
    p->drawText(ToDevice(x, y) + QPointF(0, metrics.ascent()), FromCp1252(text));
}

bool QtPrintCanvas::DrawTurnedText(double x, double y, const std::string& text) {
    QPainter* p = Painter();
    if (!p) return false;
    QFont font = ToQFont(font_);
    // The shift and turn below would otherwise carry over to every later mark on this painter.
    p->save();
    p->setFont(font);
    p->setPen(QColorOf(fore_));
    p->setBackgroundMode(Qt::TransparentMode);
    p->translate(ToDevice(x, y));
    // After the quarter turn the text runs up the page from (x, y), and the ascent moves its
    // baseline to the right instead of down.
    p->rotate(-90);
    p->drawText(QPointF(0, QFontMetricsF(font, &device_).ascent()), FromCp1252(text));
    p->restore();
    return true;
}

void QtPrintCanvas::DrawLine(double x1, double y1, double x2, double y2) {
    QPainter* p = Painter();
    if (!p) return;
    p->setPen(Pen());
    p->drawLine(ToDevice(x1, y1), ToDevice(x2, y2));
}

void QtPrintCanvas::DrawBox(double x1, double y1, double x2, double y2) {
    QPainter* p = Painter();
    if (!p) return;
    p->setPen(Pen());
    p->setBrush(QBrush(QColorOf(fillColour_), BrushFor(fillStyle_)));
    // Normalising lets the two corners be given in either order.
    p->drawRect(QRectF(ToDevice(x1, y1), ToDevice(x2, y2)).normalized());
    p->setBrush(Qt::NoBrush);
}

bool QtPrintCanvas::DrawPicture(double x1, double y1, double x2, double y2, const std::string& image) {
    QImage picture;
    // The bytes are decoded before Painter() is called, so an unreadable picture neither opens the
    // device nor starts a pending page.
    if (image.empty() ||
        !picture.loadFromData(reinterpret_cast<const uchar*>(image.data()), static_cast<int>(image.size())))
        return false;
    QPainter* p = Painter();
    if (!p) return false;
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawImage(QRectF(ToDevice(x1, y1), ToDevice(x2, y2)).normalized(), picture);
    return true;
}

void QtPrintCanvas::NewPage() {
    // This call also starts a page asked for earlier, so two NewPage calls in a row leave a blank
    // page between them, and a NewPage before the first mark leaves page one blank.
    if (!Painter()) return;
    ++pagesAsked_;
}

void QtPrintCanvas::EndDocument() {
    if (ended_) return;
    // A document with nothing drawn still ends as one blank page rather than a broken file.
    if (!abandoned_) Painter();
    EndPainting();
    // Set last, because Painter() above gives null once the document has ended.
    ended_ = true;
}

void QtPrintCanvas::AbandonDocument() {
    if (abandoned_) return;
    // The flag goes up first so that nothing can begin painting again; the device is told to abort
    // before the painter is ended, as ending it normally would finish the job.
    abandoned_ = true;
    AbortDevice();
    EndPainting();
}

bool QtPrintCanvas::PrintRichText(const QTextDocument& document) {
    // The page is the whole document: nothing of the canvas's own may be under way or follow it.
    if (painter_ || abandoned_ || ended_) return false;
    // Set before printing, so the canvas's own drawing calls are shut out from here on, whether or
    // not the device takes the text.
    ended_ = true;
    ApplyPageLayout();
    if (DeviceTookRichText(document)) return true;
    abandoned_ = true; // a PDF writes nothing at its end
    return false;
}

bool PrintRichText(PrintCanvas& canvas, const QTextDocument& document) {
    // Another kind of canvas gives false, the same answer as a device that did not take the text.
    auto* qt = dynamic_cast<QtPrintCanvas*>(&canvas);
    return qt && qt->PrintRichText(document);
}

PdfCanvas::~PdfCanvas() {
    // The buffer and writer are destroyed before the base destructor runs, so the painter has to
    // end here while its device still exists.
    EndPainting();
}

PdfCanvas::PdfCanvas(OutputWriter write)
    : QtPrintCanvas(writer_), write_(std::move(write)), writer_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
    // At this resolution one unit of line width is exactly one dot.
    writer_.setResolution(600);
    writer_.setCreator("GP Payroll");
}

void PdfCanvas::EndDocument() {
    // Painting must end first, since a PDF is completed in the buffer only then. After
    // PrintRichText this call returns early, and the bytes still go out below.
    QtPrintCanvas::EndDocument();
    if (Abandoned() || written_) return;
    // Set before the writer is called, so a second EndDocument cannot deliver the file twice.
    written_ = true;
    const QByteArray& bytes = buffer_.data();
    write_(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool PdfCanvas::DeviceTookRichText(const QTextDocument& document) {
    document.print(&writer_);
    // QTextDocument::print reports no result, so bytes in the buffer are taken as success.
    return buffer_.size() > 0;
}

namespace {

// The printer chosen at the set-up; empty (the system's default) until then.
QString& ChosenPrinterName() {
    static QString name;
    return name;
}

// The system dialog offers printers only: its own "Print to File" would open the name typed for writing
// before any rule of ours could judge it. A file is chosen only by the program's "Print to a PDF file".
bool PrinterChosen(QPrinter& printer, QWidget* parent, const char* objectName, const QString& title = {}) {
    // The dialog works on the caller's printer, which is where an accepted choice is read from
    // afterwards.
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(objectName);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (!title.isEmpty()) dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

PrinterCanvas::PrinterCanvas(Prompter* tell)
    : QtPrintCanvas(printer_), printer_(QPrinter::HighResolution), tell_(tell) {
    printer_.setFullPage(true);
    if (!ChosenPrinterName().isEmpty()) printer_.setPrinterName(ChosenPrinterName());
}

QPointF PrinterCanvas::PrintableCornerMm() const {
    QPageLayout layout = printer_.pageLayout();
    // The margins come in the layout's own units, so these are set to millimetres before reading.
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF edge = layout.minimumMargins();
    // A printer reporting no margin on either edge gets the PDF's edge instead. One zero alone is
    // kept: left 0 and top 4 give (0, 4).
    if (edge.left() <= 0 && edge.top() <= 0) return {PdfCanvas::PrintableEdgeMm, PdfCanvas::PrintableEdgeMm};
    return {edge.left(), edge.top()};
}

void PrinterCanvas::DeviceDidNotStart() {
    // Without a prompter the failure goes untold here.
    if (!tell_) return;
    const std::string name = printer_.printerName().trimmed().toStdString();
    const std::string what = name.empty() ? "no printer is available on this computer."
                                          : "the printer \"" + name + "\" did not start it.";
    tell_->Tell("Printer not available",
                "The document could not be printed: " + what +
                    "\n\nChoose a printer with the \"Printer Setup\" button and print again, or tick \"Print "
                    "to a PDF file\" where the screen has it.",
                Icon::Error);
}

// A printer that would not start the page is left active or in error; one that printed it is idle again.
bool PrinterCanvas::DeviceTookRichText(const QTextDocument& document) {
    if (!printer_.isValid()) return false;
    document.print(&printer_);
    return printer_.printerState() == QPrinter::Idle;
}

// Mode 2 asks for colour and other values for greyscale. The result says whether the printer now
// stands in the wanted mode, so a change asked for in mid-document gives false unless that mode
// was already set.
bool PrinterCanvas::SetColourMode(int mode) {
    const QPrinter::ColorMode wanted = mode == 2 ? QPrinter::Color : QPrinter::GrayScale;
    if (mode == 2) {
        QPrinterInfo info(printer_);
        if (!info.isNull() && !info.supportedColorModes().contains(QPrinter::Color)) return false;
    }
    // A document already under way keeps the mode it began with: the printer takes no change then.
    if (!printer_.paintingActive()) printer_.setColorMode(wanted);
    return printer_.colorMode() == wanted;
}

bool PrinterCanvas::SetDuplexMode(int mode) {
    const QPrinter::DuplexMode wanted = mode == 2 ? QPrinter::DuplexLongSide : QPrinter::DuplexNone;
    if (mode == 2) {
        QPrinterInfo info(printer_);
        // Only a printer known to lack long-side duplex is refused here; one with no information
        // goes on to the check below.
        if (!info.isNull() && !info.supportedDuplexModes().contains(QPrinter::DuplexLongSide)) return false;
    }
    if (!printer_.paintingActive()) printer_.setDuplex(wanted);
    return printer_.duplex() == wanted;
}

std::unique_ptr<PrintCanvas> ChooseSystemPrinter(QWidget* parent, Prompter* tell) {
    // Made before the dialog opens so that the choice lands in the canvas's own printer. That
    // choice serves this document alone, since the remembered name is not changed.
    auto canvas = std::make_unique<PrinterCanvas>(tell);
    if (!PrinterChosen(canvas->Printer(), parent, "PrintDialog")) return nullptr;
    return canvas;
}

void PrinterSetup(QWidget* parent) {
    // A passing canvas, used so that the dialog opens on the printer chosen last time; cancelling
    // leaves the remembered name as it was.
    PrinterCanvas canvas;
    if (!PrinterChosen(canvas.Printer(), parent, "PrinterSetupDialog", "Options to select a printer")) return;
    // The printer chosen here holds for the session's later prints.
    ChosenPrinterName() = canvas.Printer().printerName();
}

// Asks nothing: the canvas takes the remembered printer, or the system's default before any
// set-up.
std::unique_ptr<PrintCanvas> SetUpPrinterCanvas(Prompter* tell) {
    return std::make_unique<PrinterCanvas>(tell);
}

} // namespace platform
