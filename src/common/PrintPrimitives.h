#pragma once
// The primitives every printed document uses, over a printer measured in millimetres from the page's
// top-left corner. Every document starts with SetupPrinter.
#include <concepts>
#include <string>

#include "common/PageMarks.h"
#include "common/PrintSettings.h"
#include "platform/PrintCanvas.h"
#include "platform/Prompter.h"

namespace common {

class PrintJob {
  public:
    // The practice's settings and the progress window are asked for, never defaulted: a printout made
    // without them would shade, lay out or print silently against what the practice chose.
    PrintJob(platform::PrintCanvas& canvas, platform::Prompter& prompter, const PrintSettings& settings,
             platform::PrintProgress& progress)
        : PayslipLayout(settings.PayslipLayout), PrintShading(settings.Shading), marks_(canvas),
          canvas_(marks_), prompter_(prompter), progress_(progress) {}
    // The canvas reference points into the job itself.
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Every draw goes through the job's page marks, so a text is never printed over a rule or a text
    // already on its line: the primitives' texts that would be are drawn smaller to fit.
    platform::PrintCanvas& Canvas() { return canvas_; }
    platform::Prompter& Prompter() { return prompter_; }
    // Closes the progress window after a document ends or is abandoned.
    void CloseProgressWindow() { CloseProgress(); }
    // Lets pending window events run between pages, so the progress window's Cancel can be pressed.
    void ProcessPendingEvents() { progress_.ProcessEvents(); }

    // Settings the primitives read (the practice's payslip layout 1..10 and shading, 1 = on); a printout
    // that prints its own way (a form always shaded) changes them for the length of its document.
    int PayslipLayout;
    int PrintShading;

    // −1 once Cancel was pressed on the progress window; printing loops stop between pages.
    int PrintCancelled = 0;
    // −1 when the printer refused the duplex or colour mode asked; the caller abandons the document.
    int PrinterSetupFailed = 0;
    // −1 from the payslip printouts: paper and orientation by payslip layout, and duplex tried.
    int DuplexRequested = 0;
    // 1 when the document is to be printed in colour.
    int PrintInColour = 0;
    // The background colour of the screen printing, which black-and-white sheets shade their captions in.
    platform::PrintColour FormBackColour{192, 192, 192};

    void SetupPrinter();
    void ShowPrintProgress(const std::string& caption, const std::string& pageText);
    // What the progress window says is being printed now ("Page 2" reads "Now printing Page 2").
    void ShowPageText(const std::string& pageText) { progress_.SetPageText(pageText); }
    // The progress window's Cancel: abandons the document and closes the window.
    void CancelPrinting();
    int SetTransparentPrinting();
    void SetPortrait();
    void SetLandscape();

    void PrintTextAt(double x, double y, const std::string& text);
    // A value of any kind is printed as its text, ending at x; amounts keep their decimals.
    void PrintTextRightAligned(double x, double y, const std::string& value);
    void PrintTextRightAligned(double x, double y, double value);
    void PrintTextRightAligned(double x, double y, float value);
    template <std::integral T> void PrintTextRightAligned(double x, double y, T value) {
        PrintTextRightAligned(x, y, std::to_string(value));
    }
    void PrintTextCentred(double x, double y, double width, const std::string& text);

    // Right-aligned to end 0.75 × margin before the column edge x; a half penny goes up.
    void PrintAmountRight(double x, double y, float amount, double margin = 3);
    void PrintDoubleAmountRight(double x, double y, double amount, double margin = 3);
    void PrintAmountRightIfNonZero(double x, double y, float amount, double margin = 3);
    void PrintDoubleAmountRightIfNonZero(double x, double y, double amount, double margin = 3);
    void PrintCountRightIfNonZero(double x, double y, short count, double margin = 3);

    // Right-aligned in a field of HMRC stationery starting at x and as wide as a sample text.
    void PrintFormAmount(double x, double y, float amount);
    void PrintFormDoubleAmount(double x, double y, double amount);
    void PrintFormWholeNumber(double x, double y, short number);

    void DrawHorizontalLine(double x1, double x2, double y);
    void DrawVerticalLine(double x, double y1, double y2);
    void DrawBlueHorizontalLine(double x1, double x2, double y);
    void DrawBlueVerticalLine(double x, double y1, double y2);
    void DrawRectangle(double left, double top, double width, double height);

    void DrawFormBox(double x1, double y1, double x2, double y2, platform::PrintColour colour);
    void ShadeBox(double x1, double y1, double x2, double y2, platform::PrintColour colour);
    void ShadeBoxWithoutBorder(double x1, double y1, double x2, double y2, platform::PrintColour colour);
    void DrawFilledBox(double x1, double y1, double x2, double y2, platform::FillStyle fillStyle,
                       platform::PrintColour colour);
    void DrawNumberedAmountBox(double x, double y, const std::string& number);
    void DrawNumberedAmountBox(double x, double y, int number) {
        DrawNumberedAmountBox(x, y, std::to_string(number));
    }

    // The name and address turned through 90 degrees for payslips posted in C6 envelopes, in a square
    // of about 44 mm from (x, y). Sets result 0 when printed, 1 (after a message) when the printer
    // cannot turn text; the caller then stops the payslip run.
    void PrintRotatedEnvelopeAddress(double x, double y, const std::string& line1, const std::string& line2,
                                     const std::string& line3, const std::string& line4, int& result);

  private:
    enum class Anchor { Left, Centre, Right };
    // Draws text held at x by its left end, centre or right end; width is its printed width.
    void DrawFitted(double x, double y, const std::string& text, Anchor anchor, double width);
    void PrintAmountText(double x, double y, const std::string& text, double margin);
    void PrintFieldText(double x, double y, const std::string& text, const std::string& sample);
    void FilledBox(double x1, double y1, double x2, double y2, platform::PrintColour fill,
                   platform::PrintColour outline);
    void CloseProgress();

    PageMarks marks_;
    platform::PrintCanvas& canvas_;
    platform::Prompter& prompter_;
    platform::PrintProgress& progress_;
};

// The printouts' font: Arial at `size` points in the style given, drawn over any shading without a white
// box of its own.
void UseFont(PrintJob& job, double size, bool bold = false, bool italic = false, bool underline = false);

} // namespace common
