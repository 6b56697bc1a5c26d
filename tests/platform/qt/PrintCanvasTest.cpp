#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <tuple>

#include "PrintDialogAnswer.h"
#include "PrintJobDefaults.h"
#include "TempFolder.h"
#include "common/PrintPrimitives.h"
#include "common/ui/QtTestSupport.h"
#include "platform/DocumentSeries.h"
#include "platform/FileSystem.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/PrintProgressWindow.h"
#include "platform/qt/QtPrintCanvas.h"

using namespace platform;

namespace platform {
// The printer inside a printer canvas, pointed at a file here to read back what it printed.
struct PrinterCanvasProbe {
    static QPrinter& Printer(PrinterCanvas& canvas) { return canvas.Printer(); }
};
} // namespace platform

TEST(PdfCanvas, PrintsAOnePageDocument) {
    TestApp();
    TempFolder folder;
    const QString file = QString::fromStdString((folder / "payslip.pdf").string());
    {
        PdfCanvas canvas(ChosenFileWriter(file.toStdString()));
        ScriptedPrompter prompter;
        common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
        job.PayslipLayout = 9;
        job.DuplexRequested = -1;
        job.SetupPrinter();
        ASSERT_EQ(job.PrinterSetupFailed, 0);
        job.PrintTextAt(10, 10, "Payslip for March \xA3");
        job.PrintDoubleAmountRight(100, 20, 1234.565, 3);
        job.DrawRectangle(5, 5, 190, 130);
        job.ShadeBox(10, 30, 60, 40, {220, 220, 220});
        job.DrawNumberedAmountBox(40, 50, 3);
        int result = -1;
        job.PrintRotatedEnvelopeAddress(150, 60, "Mrs J Smith", "1 High Street", "Leeds", "LS1 1AA", result);
        EXPECT_EQ(result, 0);
        canvas.EndDocument();
    }
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    EXPECT_GT(pdf.size(), 1000);
}

namespace {

bool HavePdfToText() {
    return std::system("command -v pdftotext > /dev/null 2>&1") == 0;
}

// Where the word `word` stands on the PDF's page, in millimetres from the paper's corner (its left, and
// its top, the ascent), read back with poppler's pdftotext.
std::pair<double, double> WordAtMm(const std::filesystem::path& pdf, const std::string& word) {
    const auto boxes = pdf.string() + ".html";
    const std::string command = "pdftotext -bbox '" + pdf.string() + "' '" + boxes + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
    std::ifstream in(boxes);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = html.find(">" + word + "<");
    if (at == std::string::npos) {
        ADD_FAILURE() << word << " not found in " << html;
        return {-1, -1};
    }
    const auto tag = html.rfind("<word", at);
    const auto number = [&](const std::string& name) {
        const auto p = html.find(name + "=\"", tag);
        return std::stod(html.substr(p + name.size() + 2));
    };
    const double pointMm = 25.4 / 72;
    return {number("xMin") * pointMm, number("yMin") * pointMm};
}

// An upright page with a word at the printable area's corner, and a landscape page (as the P45's) with
// another in its middle.
void PrintCornerPages(PrintCanvas& canvas) {
    canvas.SetFont({"Arial", 10});
    canvas.DrawText(0, 0, "Starting");
    canvas.NewPage();
    canvas.SetOrientation(Orientation::Landscape);
    canvas.DrawText(150, 100, "XXXXXX");
    canvas.EndDocument();
}

} // namespace

// A text placed at the printable area's corner sits a printer's unprintable edge in from the paper's, not
// on it.
TEST(PdfCanvas, KeepsAPrintableEdge) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    TestApp();
    TempFolder folder;
    const auto pdf = folder / "edge.pdf";
    {
        PdfCanvas canvas(ChosenFileWriter(pdf));
        ScriptedPrompter prompter;
        common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
        job.SetupPrinter();
        job.PrintTextAt(0, 0, "Starting");
        canvas.EndDocument();
    }
    const auto [x, y] = WordAtMm(pdf, "Starting");
    EXPECT_NEAR(x, PdfCanvas::PrintableEdgeMm, 0.3);
    // The text's top (its ascent) is the same edge down.
    EXPECT_NEAR(y, PdfCanvas::PrintableEdgeMm, 0.5);
}

// One printout lands in one place: through the printer (here one that gives no unprintable edge of its
// own, printing to a PDF) every mark stands where "Print to a PDF file" puts it, measured from the
// printable corner, on an upright and a landscape page alike.
TEST(PrinterCanvas, PlacesThePageAsThePdfDoes) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    TestApp();
    TempFolder folder;
    {
        PdfCanvas pdf(ChosenFileWriter(folder / "pdf.pdf"));
        PrintCornerPages(pdf);
    }
    {
        PrinterCanvas printer;
        PrinterCanvasProbe::Printer(printer).setOutputFileName(
            QString::fromStdString((folder / "printer.pdf").string()));
        PrintCornerPages(printer);
    }
    for (const char* word : {"Starting", "XXXXXX"}) {
        SCOPED_TRACE(word);
        const auto [pdfX, pdfY] = WordAtMm(folder / "pdf.pdf", word);
        const auto [printerX, printerY] = WordAtMm(folder / "printer.pdf", word);
        EXPECT_NEAR(printerX, pdfX, 0.2);
        EXPECT_NEAR(printerY, pdfY, 0.2);
    }
    EXPECT_NEAR(WordAtMm(folder / "printer.pdf", "Starting").first, PdfCanvas::PrintableEdgeMm, 0.3);
}

TEST(PdfCanvas, MeasuresInMillimetresWithTheLiberationFaces) {
    TestApp();
    TempFolder folder;
    PdfCanvas canvas(ChosenFileWriter(folder / "m.pdf"));
    EXPECT_EQ(QtPrintCanvas::ToQFont({"Arial", 10}).family(), "Liberation Sans");
    EXPECT_EQ(QtPrintCanvas::ToQFont({"Times New Roman", 10}).family(), "Liberation Serif");
    canvas.SetFont({"Arial", 10});
    // Ten digits of 10-point Arial are 0.556 em each: about 19.6 mm.
    EXPECT_NEAR(canvas.TextWidth("0123456789"), 10 * 0.556 * 10 * 25.4 / 72, 0.5);
    canvas.SetFont({"Arial", 20});
    EXPECT_NEAR(canvas.TextWidth("0123456789"), 2 * 10 * 0.556 * 10 * 25.4 / 72, 1.0);
    canvas.AbandonDocument();
}

TEST(PrintProgressWindow, CancelAbandonsTheDocument) {
    TestApp();
    TempFolder folder;
    const QString file = QString::fromStdString((folder / "list.pdf").string());
    PdfCanvas canvas(ChosenFileWriter(file.toStdString()));
    ScriptedPrompter prompter;
    const QWidget* answering = nullptr;
    PrintProgressWindow window([&answering](QWidget& shown) { answering = &shown; });
    common::PrintJob job(canvas, prompter, NewPracticePrint, window);
    job.ShowPrintProgress("Employee list", "page 1");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Employee list");
    EXPECT_EQ(window.PrintLabel()->text(), "PDF file");
    EXPECT_EQ(window.PageLabel()->text(), "Now printing page 1");
    auto* onThePrinter = window.findChild<QLabel*>("OnThePrinterLabel");
    ASSERT_NE(onThePrinter, nullptr);
    EXPECT_EQ(onThePrinter->text(), "on the printer");
    EXPECT_TRUE(onThePrinter->isVisible());
    job.SetupPrinter();
    job.PrintTextAt(10, 10, "First page");
    SaveScreenshot(&window, "PrintOutput_PrintFrm");
    QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(job.PrintCancelled, -1);
    EXPECT_FALSE(window.isVisible());
    // Events run between the steps with this window's own Cancel the one answering.
    EXPECT_EQ(answering, &window);
    // Nothing more reaches the abandoned document.
    job.PrintTextAt(10, 20, "Second line");
    canvas.EndDocument();
}

// The print dialog and Printer Setup offer printers only: a name typed where a clerk would look for
// "Print to File" is never opened, so a link there to a journal's name in the data folder makes no file.
TEST(PrintDialogs, OfferPrintersOnlyAndOpenNoFile) {
    TestApp();
    TempFolder root;
    std::filesystem::create_directory(root / "data");
    std::filesystem::create_directory(root / "out");
    std::filesystem::create_symlink(root / "data/RestoreUnderWay.dat", root / "out/list.pdf");
    const QString typed = QString::fromStdString((root / "out/list.pdf").string());
    const std::function<void()> dialogs[] = {[] { ChooseSystemPrinter(nullptr, nullptr); },
                                             [] { PrinterSetup(nullptr); }};
    for (const auto& dialog : dialogs) {
        PrintDialogSeen seen;
        AnswerPrintDialog(typed, &seen);
        dialog();
        EXPECT_TRUE(seen.Shown);
        EXPECT_FALSE(seen.OfferedFile);
        EXPECT_TRUE(std::filesystem::is_empty(root / "data"));
    }
}

namespace {
QStringList& QtWarnings() {
    static QStringList warnings;
    return warnings;
}
void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) QtWarnings() << message;
}
} // namespace

// A printout that sets the printer up again for a later section of its document keeps the document's
// colour and duplex modes, without asking the printer for a change it refuses while printing.
TEST(PrinterCanvas, ASecondSetUpWithinTheDocumentAsksThePrinterNothing) {
    TestApp();
    TempFolder folder;
    PrinterCanvas canvas;
    PrinterCanvasProbe::Printer(canvas).setOutputFileName(
        QString::fromStdString((folder / "sections.pdf").string()));
    ScriptedPrompter prompter;
    common::PrintJob job{canvas, prompter, NewPracticePrint, Unwatched()};
    job.SetupPrinter();
    job.PrintTextAt(20, 20, "First section");
    QtWarnings().clear();
    const QtMessageHandler before = qInstallMessageHandler(KeepWarning);
    job.SetupPrinter(); // the next section, on the same page run
    job.PrintTextAt(20, 30, "Second section");
    qInstallMessageHandler(before);
    EXPECT_EQ(job.PrinterSetupFailed, 0);
    EXPECT_TRUE(QtWarnings().isEmpty()) << QtWarnings().join("\n").toStdString();
    canvas.EndDocument();
    EXPECT_GT(std::filesystem::file_size(folder / "sections.pdf"), 0u);
}

// A printer that will not start the document (here a PDF printer given no file) prints nothing: the
// clerk is told once, as an error, rather than left waiting for pages that never come.
TEST(PrinterCanvas, APrinterThatWillNotStartTheDocumentIsTold) {
    TestApp();
    ScriptedPrompter prompter;
    PrinterCanvas canvas(&prompter);
    PrinterCanvasProbe::Printer(canvas).setOutputFormat(QPrinter::PdfFormat);
    PrinterCanvasProbe::Printer(canvas).setOutputFileName(QString());
    common::PrintJob job{canvas, prompter, NewPracticePrint, Unwatched()};
    job.SetupPrinter();
    job.PrintTextAt(10, 10, "Practice alerts");
    canvas.NewPage();
    job.PrintTextAt(10, 10, "Page 2");
    canvas.EndDocument();
    ASSERT_EQ(prompter.History().size(), 1u);
    const auto& told = prompter.History()[0];
    EXPECT_EQ(told.Kind, "tell");
    EXPECT_EQ(told.Title, "Printer not available");
    EXPECT_EQ(told.IconShown, Icon::Error);
    EXPECT_EQ(told.Text.rfind("The document could not be printed: ", 0), 0u) << told.Text;
    EXPECT_NE(told.Text.find("\"Printer Setup\""), std::string::npos) << told.Text;
}

// Documents gathered for one job on a printer that will not start it come to nothing printed, while the
// same documents into a PDF file are printed; only the printer's own refusal is told.
TEST(PrinterCanvas, ASeriesOnAPrinterThatWillNotStartIsNotPrinted) {
    TestApp();
    TempFolder folder;
    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts ? "PDF file" : "printer that will not start");
        ScriptedPrompter prompter;
        std::unique_ptr<QtPrintCanvas> canvas;
        if (starts) {
            canvas = std::make_unique<PdfCanvas>(ChosenFileWriter(folder / "p35.pdf"));
        } else {
            auto printer = std::make_unique<PrinterCanvas>(&prompter);
            PrinterCanvasProbe::Printer(*printer).setOutputFormat(QPrinter::PdfFormat);
            PrinterCanvasProbe::Printer(*printer).setOutputFileName(QString());
            canvas = std::move(printer);
        }
        DocumentSeries series(*canvas);
        common::PrintJob job{series, prompter, NewPracticePrint, Unwatched()};
        job.PrintTextAt(10, 10, "P35");
        series.EndDocument();
        job.PrintTextAt(10, 10, "Continuation sheet");
        series.EndDocument();
        EXPECT_EQ(series.Finish(), starts);
        EXPECT_EQ(canvas->StartRefused(), !starts);
        ASSERT_EQ(prompter.History().size(), starts ? 0u : 1u);
        if (!starts) {
            EXPECT_EQ(prompter.History()[0].Title, "Printer not available");
        }
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "p35.pdf"));
}

// A rich-text page (a notice shown in a browser) prints as the whole document of a printer or PDF canvas,
// once; a device that does not take it, or a canvas that cannot print rich text, says so.
TEST(PrintRichText, PrintsThePageWholeOrSaysItDidNot) {
    TestApp();
    TempFolder folder;
    QTextDocument page;
    page.setHtml("<h1>Notice to change tax code</h1><p>AB123456C</p>");
    const QString pdf = QString::fromStdString((folder / "notice.pdf").string());
    struct Case {
        const char* Name;
        std::function<std::unique_ptr<PrintCanvas>()> Make;
        bool Printed;
    };
    const Case cases[] = {
        {"PDF file", [&] { return std::make_unique<PdfCanvas>(ChosenFileWriter(pdf.toStdString())); }, true},
        {"printer that will not start",
         [] {
             auto printer = std::make_unique<PrinterCanvas>();
             PrinterCanvasProbe::Printer(*printer).setOutputFormat(QPrinter::PdfFormat);
             PrinterCanvasProbe::Printer(*printer).setOutputFileName(QString());
             return printer;
         },
         false},
        {"canvas without rich text", [] { return std::make_unique<RecordingCanvas>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto canvas = c.Make();
        EXPECT_EQ(PrintRichText(*canvas, page), c.Printed);
        canvas->EndDocument();
        if (c.Printed) {
            EXPECT_EQ(ReadWholeFile(pdf.toStdString(), 1 << 20).substr(0, 5), "%PDF-");
            EXPECT_FALSE(PrintRichText(*canvas, page)) << "a second document on the same canvas";
        }
    }
}

namespace {
// The pages' sizes in points, in page order, as the PDF's media boxes give them.
std::vector<std::pair<int, int>> PageSizes(const std::filesystem::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::pair<int, int>> sizes;
    const std::string key = "/MediaBox [0 0 ";
    for (auto at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
        double w = 0, h = 0;
        std::sscanf(bytes.c_str() + at + key.size(), "%lf %lf", &w, &h);
        sizes.emplace_back(static_cast<int>(w + 0.5), static_cast<int>(h + 0.5));
    }
    return sizes;
}
} // namespace

// The orientation or paper set just after a new page is the new page's own, as on a printer whose page
// begins with its first mark: the address page of an A5 payslip stands upright and the slip after it
// lies on its side. A page left empty between two new pages still comes out.
TEST(PdfCanvas, TheOrientationSetAfterANewPageIsThatPagesOwn) {
    TestApp();
    TempFolder folder;
    {
        PdfCanvas canvas(ChosenFileWriter(folder / "slips.pdf"));
        canvas.SetPaperSize(PaperCodes::A5);
        canvas.SetOrientation(Orientation::Portrait);
        canvas.DrawText(35, 35, "Mrs J Smith");
        for (const auto& [blank, orientation, text] : {std::tuple{false, Orientation::Landscape, "Payslip"},
                                                       {true, Orientation::Portrait, "Mr A Jones"}}) {
            canvas.NewPage();
            if (blank) canvas.NewPage();
            canvas.SetOrientation(orientation);
            canvas.DrawText(10, 10, text);
        }
        canvas.EndDocument();
    }
    const std::vector<std::pair<int, int>> expected{{420, 595}, {595, 420}, {595, 420}, {420, 595}};
    EXPECT_EQ(PageSizes(folder / "slips.pdf"), expected);
}
