/*
 * Turns a document's texts, amounts, lines and boxes into canvas calls, after setting the printer
 * to a known state and reporting a refused duplex or colour mode. The horizontal texts placed by
 * the Print methods end in DrawFitted or, with nothing to their right, in a plain draw; DrawFitted
 * asks the page marks for the free span and shrinks a text that would cross a neighbour. Because
 * the marks know only what is already drawn, rules must be drawn before the texts they are to
 * bound. Font, colours and fill style are state shared by all calls on the canvas, so helpers that
 * change them mostly put them back.
 */
#include "common/PrintPrimitives.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"

namespace common {

using platform::FillStyle;
using platform::LineStyle;
using platform::Orientation;
using platform::PrintColour;
namespace Colours = platform::PrintColours;

namespace {

// Only spaces are cut, not tabs or line ends; a text of nothing but spaces gives an empty one.
std::string Trimmed(const std::string& s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A twip of the layout in millimetres.
constexpr double TwipMm = 25.4 / 1440.0;

// An amount or count as printed: digits with their point, sign or pound sign.
bool IsFigure(const std::string& text) {
    // At least one digit is needed and no other kind of character allowed: "-1,234.50" is a
    // figure, while "Week 12" fails on its letters and "-" on having no digit.
    return text.find_first_of("0123456789") != std::string::npos &&
           text.find_first_not_of("0123456789.,- \xA3") == std::string::npos;
}

// A message needing more than this much shrinking is one a layout lays across its row's empty cells.
constexpr double SmallestTextScale = 0.6;

} // namespace

void PrintJob::CloseProgress() {
    progress_.Close();
}

// Puts the printer into a plain state first (Arial 10, monochrome, simplex, A4 portrait) so
// nothing carries over from an earlier document, then applies what this one asks for. Both result
// flags are cleared here, so the caller must read PrinterSetupFailed after this call and before
// drawing.
void PrintJob::SetupPrinter() {
    PrintCancelled = 0;
    PrinterSetupFailed = 0;
    platform::PrintFont font = canvas_.Font();
    font.Bold = font.Underline = font.Italic = false;
    font.Name = "Arial";
    font.Size = 10;
    canvas_.SetFont(font);
    // Going back to monochrome and simplex never fails visibly.
    canvas_.SetColourMode(1);
    canvas_.SetDuplexMode(1);
    canvas_.SetLineWidth(1);
    canvas_.SetLineStyle(LineStyle::Solid);
    canvas_.SetPaperSize(platform::PaperCodes::A4);
    canvas_.SetOrientation(Orientation::Portrait);

    if (DuplexRequested == -1) {
        // Layouts 6 to 10 are on A5 landscape and the others on A4 portrait. Of these, 4, 5, 9 and
        // 10 are also two-sided, so layout 9 gives A5 landscape in duplex and layout 6 the same
        // paper in simplex.
        if (PayslipLayout >= 6 && PayslipLayout <= 10) {
            canvas_.SetPaperSize(platform::PaperCodes::A5);
            canvas_.SetOrientation(Orientation::Landscape);
        } else {
            canvas_.SetPaperSize(platform::PaperCodes::A4);
            canvas_.SetOrientation(Orientation::Portrait);
        }
        const bool duplexLayout =
            PayslipLayout == 4 || PayslipLayout == 5 || PayslipLayout == 9 || PayslipLayout == 10;
        // The mode is asked for only when the layout is two-sided, so a printer without duplex
        // raises no message for the other layouts.
        if (duplexLayout && !canvas_.SetDuplexMode(2)) {
            prompter_.Tell(
                "True Duplex mode not supported.",
                Paragraphs(
                    {"An error has occurred when attempting to print this document in duplex mode.  "
                     "Unfortunately this means that the payroll program is not compatible with your printer "
                     "when attemting to print in true duplex.  Often a printer can print in an artificial "
                     "duplex mode - when the paper must be fed back into the printer for a second pass.  The "
                     "payroll program requires true duplex, when both sides are printed in one pass.",
                     "The document will have to be printed in normal mode.",
                     "Inform Caldmor GP Software of the problem (if your printer has a true duplex facility) "
                     "and include information about the name and model of your printer.  An attempt will be "
                     "made to include your printer in the list of supported printers in the next upgrade."}),
                platform::Icon::Error);
            PrinterSetupFailed = -1;
            CloseProgress();
            return;
        }
        // The request is used up once met, so a later document on the same job does not get
        // payslip paper unless it asks again.
        DuplexRequested = 0;
    }

    // As with duplex, the mode is tried only when colour was asked for, and a refusal ends the
    // setup with the flag set and the progress window closed.
    if (PrintInColour == 1 && !canvas_.SetColourMode(2)) {
        prompter_.Tell(
            "Colour printer not supported.",
            Paragraphs({"An error has occurred when attempting to print this document in colour.  "
                        "Unfortunately this means that the payroll program is not compatible with your "
                        "colour printer.",
                        "The document will have to be printed in black and white.",
                        "Inform Caldmor GP Software of the problem and include information about the name "
                        "and model of your colour printer.  An attempt will be made to include your "
                        "printer in the list of supported printers in the next upgrade."}),
            platform::Icon::Error);
        PrinterSetupFailed = -1;
        CloseProgress();
        return;
    }
    SetTransparentPrinting();
}

void PrintJob::ShowPrintProgress(const std::string& caption, const std::string& pageText) {
    // Cleared before the events are processed, so a Cancel pressed as soon as the window shows is
    // not lost. The callback holds this job's address, so the job must outlive any use of it by
    // the window.
    PrintCancelled = 0;
    progress_.Show(caption, Trimmed(canvas_.DeviceName()), pageText, [this] { CancelPrinting(); });
    progress_.ProcessEvents();
}

// Runs from within event processing, so a printing loop learns of it only by reading
// PrintCancelled after ProcessPendingEvents. Abandoning through the canvas also clears the page
// marks.
void PrintJob::CancelPrinting() {
    canvas_.AbandonDocument();
    progress_.ProcessEvents();
    canvas_.EndDocument();
    progress_.ProcessEvents();
    PrintCancelled = -1;
    CloseProgress();
}

// The font is built afresh rather than from the current one, so each style not asked for is
// switched off.
void UseFont(PrintJob& job, double size, bool bold, bool italic, bool underline) {
    platform::PrintFont font;
    font.Name = "Arial";
    font.Size = size;
    font.Bold = bold;
    font.Italic = italic;
    font.Underline = underline;
    font.Transparent = true;
    job.Canvas().SetFont(font);
}

int PrintJob::SetTransparentPrinting() {
    // Read, changed and set again so that the name, size and style in use are kept.
    platform::PrintFont font = canvas_.Font();
    font.Transparent = true;
    canvas_.SetFont(font);
    return 1;
}

void PrintJob::SetPortrait() {
    canvas_.SetOrientation(Orientation::Portrait);
}
void PrintJob::SetLandscape() {
    canvas_.SetOrientation(Orientation::Landscape);
}

// Draws the text at full size if it fits the free span, otherwise shrinks it while its anchored
// end stays at x. With a right-aligned text 30 mm wide ending at 100 and a rule at 75, the room is
// 100 - 75 - 0.4 = 24.6 mm, so a 10 point font is first tried at 8.2. The caller must have
// measured width in the current font.
void PrintJob::DrawFitted(double x, double y, const std::string& text, Anchor anchor, double width) {
    const platform::PrintFont font = canvas_.Font();
    const double height = LineHeightMm(font.Size);
    const double left = anchor == Anchor::Left ? x : anchor == Anchor::Right ? x - width : x - width / 2;
    const FreeSpan span = marks_.SpanAround(x, y, height);
    constexpr double Touch = 0.01;
    // The small tolerance lets a text that exactly fills its column, or starts right on a rule,
    // pass despite rounding in the sums.
    if (left >= span.Left - Touch && left + width <= span.Right + Touch) {
        canvas_.DrawText(left, y, text);
        return;
    }
    // Room kept from a rule or a neighbour on the side that bounds the text.
    constexpr double Clearance = 0.4;
    // A centred text grows equally both ways, so its room is twice the nearer side: 8 mm to the
    // left and 5 to the right give 10, not 13.
    const double toLeft = x - span.Left - Clearance;
    const double toRight = span.Right - Clearance - x;
    const double room = anchor == Anchor::Left    ? toRight
                        : anchor == Anchor::Right ? toLeft
                                                  : 2 * std::min(toLeft, toRight);
    // A figure is shrunk however little room there is, but other text needing less than 0.6 of its
    // size is drawn full size across its neighbours: at 50 mm wide it must have at least 30. The
    // tests for zero also keep the size positive and the division below defined.
    if (room <= 0 || width <= 0 || (room < SmallestTextScale * width && !IsFigure(text))) {
        canvas_.DrawText(left, y, text);
        return;
    }
    platform::PrintFont smaller = font;
    smaller.Size = font.Size * room / width;
    canvas_.SetFont(smaller);
    double fitted = canvas_.TextWidth(text);
    // A printer's widths need not scale exactly with the size.
    for (int i = 0; i < 20 && fitted > room; ++i) {
        smaller.Size *= 0.97;
        canvas_.SetFont(smaller);
        fitted = canvas_.TextWidth(text);
    }
    // Placed by the width measured after shrinking, not by the room, so a right-aligned figure
    // still ends exactly at x.
    const double fittedLeft = anchor == Anchor::Left    ? x
                              : anchor == Anchor::Right ? x - fitted
                                                        : x - fitted / 2;
    // The smaller text keeps the baseline of its line.
    constexpr double Ascent = 0.905;
    // Since y is the top of the text, a smaller font must start lower: going from 10 to 8 points
    // takes 0.71 mm off the height and moves the top down by 0.64 mm.
    canvas_.DrawText(fittedLeft, y + Ascent * (height - LineHeightMm(smaller.Size)), text);
    canvas_.SetFont(font);
}

void PrintJob::PrintTextAt(double x, double y, const std::string& text) {
    // The text is held by its left end, so only a bound on the right can make it too wide.
    const FreeSpan span = marks_.SpanAround(x, y, LineHeightMm(canvas_.Font().Size));
    // Measured only when something on its line could bound it.
    if (std::isinf(span.Right)) {
        canvas_.DrawText(x, y, text);
        return;
    }
    DrawFitted(x, y, text, Anchor::Left, canvas_.TextWidth(text));
}

void PrintJob::PrintTextRightAligned(double x, double y, const std::string& value) {
    DrawFitted(x, y, value, Anchor::Right, canvas_.TextWidth(value));
}

void PrintJob::PrintTextRightAligned(double x, double y, double value) {
    PrintTextRightAligned(x, y, NumberText(value));
}

// Kept apart from the double version because widening would show the float's error: 0.1f has to
// print as "0.1", not "0.100000001490116".
void PrintJob::PrintTextRightAligned(double x, double y, float value) {
    PrintTextRightAligned(x, y, NumberText(value));
}

// The given width serves only to find the middle; the room for the text comes from the marks on
// the page, not from this width.
void PrintJob::PrintTextCentred(double x, double y, double width, const std::string& text) {
    DrawFitted(x + width / 2, y, text, Anchor::Centre, canvas_.TextWidth(text));
}

void PrintJob::PrintAmountText(double x, double y, const std::string& text, double margin) {
    // With the default margin of 3 the text ends 2.25 mm before x, which keeps figures clear of
    // the column's rule.
    PrintTextRightAligned(x - 0.75 * margin, y, text);
}

void PrintJob::PrintAmountRight(double x, double y, float amount, double margin) {
    PrintDoubleAmountRight(x, y, static_cast<double>(amount), margin);
}

void PrintJob::PrintDoubleAmountRight(double x, double y, double amount, double margin) {
    // The small addition lifts a half penny that binary storage holds slightly low: 1.005 in
    // single precision is 1.004999995, which becomes 1.005099995 and prints as "1.01".
    PrintAmountText(x, y, FormatAmountText(amount + 0.0001), margin);
}

void PrintJob::PrintAmountRightIfNonZero(double x, double y, float amount, double margin) {
    PrintDoubleAmountRightIfNonZero(x, y, static_cast<double>(amount), margin);
}

void PrintJob::PrintDoubleAmountRightIfNonZero(double x, double y, double amount, double margin) {
    // A penny held in single precision (0.00999999978) is a penny, not nothing.
    if (UnderAPenny(amount)) return;
    PrintDoubleAmountRight(x, y, amount, margin);
}

void PrintJob::PrintCountRightIfNonZero(double x, double y, short count, double margin) {
    if (count == 0) return;
    PrintAmountText(x, y, FormatWholeText(count), margin);
}

void PrintJob::PrintFieldText(double x, double y, const std::string& text, const std::string& sample) {
    // The sample is measured in the current font, so the field's width follows the font and the
    // caller must set that font first.
    PrintTextRightAligned(x + canvas_.TextWidth(sample), y, text);
}

void PrintJob::PrintFormAmount(double x, double y, float amount) {
    PrintFormDoubleAmount(x, y, static_cast<double>(amount));
}

void PrintJob::PrintFormDoubleAmount(double x, double y, double amount) {
    // The amount is formatted as it stands, without the 0.0001 that PrintDoubleAmountRight adds.
    PrintFieldText(x, y, FormatAmountText(amount), "XXXXX.XX");
}

void PrintJob::PrintFormWholeNumber(double x, double y, short number) {
    PrintFieldText(x, y, FormatWholeText(number), "XXXXX");
}

void PrintJob::DrawHorizontalLine(double x1, double x2, double y) {
    canvas_.DrawLine(x1, y, x2, y);
}
void PrintJob::DrawVerticalLine(double x, double y1, double y2) {
    canvas_.DrawLine(x, y1, x, y2);
}

void PrintJob::DrawBlueHorizontalLine(double x1, double x2, double y) {
    PrintColour fore = canvas_.ForeColour();
    canvas_.SetForeColour(Colours::Blue);
    canvas_.DrawLine(x1, y, x2, y);
    canvas_.SetForeColour(fore);
}

void PrintJob::DrawBlueVerticalLine(double x, double y1, double y2) {
    PrintColour fore = canvas_.ForeColour();
    canvas_.SetForeColour(Colours::Blue);
    canvas_.DrawLine(x, y1, x, y2);
    canvas_.SetForeColour(fore);
}

// Made of four lines rather than a box, so no fill applies and, in a solid line style, both
// upright sides are remembered as rules that bound later texts. A box passes straight to the
// printer and bounds nothing.
void PrintJob::DrawRectangle(double left, double top, double width, double height) {
    canvas_.DrawLine(left, top, left + width, top);
    canvas_.DrawLine(left + width, top, left + width, top + height);
    canvas_.DrawLine(left + width, top + height, left, top + height);
    canvas_.DrawLine(left, top + height, left, top);
}

// Leaves the fill style transparent whatever it was before, so that boxes drawn later do not cover
// what is under them. The outline is drawn in the fore colour, which is why that is changed and
// put back.
void PrintJob::FilledBox(double x1, double y1, double x2, double y2, PrintColour fill, PrintColour outline) {
    PrintColour fore = canvas_.ForeColour();
    canvas_.SetForeColour(outline);
    canvas_.SetFillStyle(FillStyle::Solid);
    canvas_.SetFillColour(fill);
    canvas_.DrawBox(x1, y1, x2, y2);
    canvas_.SetFillStyle(FillStyle::Transparent);
    canvas_.SetForeColour(fore);
}

// With shading off the outline is still drawn, as the form needs its boxes; ShadeBox draws nothing
// at all in that case.
void PrintJob::DrawFormBox(double x1, double y1, double x2, double y2, PrintColour colour) {
    if (PrintShading == 1) {
        FilledBox(x1, y1, x2, y2, colour, canvas_.ForeColour());
    } else {
        canvas_.SetFillStyle(FillStyle::Transparent);
        canvas_.DrawBox(x1, y1, x2, y2);
    }
}

void PrintJob::ShadeBox(double x1, double y1, double x2, double y2, PrintColour colour) {
    if (PrintShading == 1) FilledBox(x1, y1, x2, y2, colour, canvas_.ForeColour());
}

void PrintJob::ShadeBoxWithoutBorder(double x1, double y1, double x2, double y2, PrintColour colour) {
    // Outlining in the fill colour is what makes the border disappear.
    if (PrintShading == 1) FilledBox(x1, y1, x2, y2, colour, colour);
}

// Does not look at PrintShading, so the box is drawn in any case, outlined in the current fore
// colour.
void PrintJob::DrawFilledBox(double x1, double y1, double x2, double y2, FillStyle fillStyle,
                             PrintColour colour) {
    canvas_.SetFillStyle(fillStyle);
    canvas_.SetFillColour(colour);
    canvas_.DrawBox(x1, y1, x2, y2);
    canvas_.SetFillStyle(FillStyle::Transparent);
}

// Draws a 21 mm amount box with a 2.8 mm tab for the number on its left. It leaves the font at
// Arial 6 bold, the fore colour black and the line style solid, so a caller must set its own font
// again before printing the amount.
void PrintJob::DrawNumberedAmountBox(double x, double y, const std::string& number) {
    const double h = 13.0 / 3.0;
    canvas_.SetLineStyle(LineStyle::Solid);
    canvas_.SetForeColour(Colours::Black);
    DrawFormBox(x, y, x + 21, y + h, Colours::White);
    DrawFormBox(x - 2.8, y, x, y + h, Colours::Black);
    // The dotted line parts pounds from pence.
    canvas_.SetLineStyle(LineStyle::Dotted);
    canvas_.DrawLine(x + 15.5, y, x + 15.5, y + h);
    canvas_.SetLineStyle(LineStyle::Solid);

    platform::PrintFont font = canvas_.Font();
    font.Name = "Arial";
    font.Size = 6;
    canvas_.SetFont(font);
    canvas_.SetForeColour(Colours::Black);
    canvas_.DrawText(x + 1, y - 3.4 + h, "\xA3");

    font.Bold = true;
    canvas_.SetFont(font);
    // With shading on the tab is filled black and needs a white number; with it off the tab is
    // only an outline, where white would not show.
    canvas_.SetForeColour(PrintShading == 1 ? Colours::White : Colours::Black);
    PrintTextCentred(x - 2.8, y - 3.4 + h, 2.8, number);
    canvas_.SetForeColour(Colours::Black);
}

void PrintJob::PrintRotatedEnvelopeAddress(double x, double y, const std::string& line1,
                                           const std::string& line2, const std::string& line3,
                                           const std::string& line4, int& result) {
    result = 0;
    // Drawn as on a 10000-twip square at a quarter of its size: lines 1100 twips apart, each starting
    // 9500 twips down and running upwards, in a serif face about 5 mm high.
    const platform::PrintFont saved = canvas_.Font();
    platform::PrintFont turned;
    turned.Name = "Times New Roman";
    turned.Size = 13.5;
    turned.Transparent = true;
    canvas_.SetFont(turned);
    // Text running upwards starts at its lower end: 9500 / 4 is 2375 twips, or about 41.9 mm below
    // y. The lines are 275 twips apart, about 4.85 mm.
    const double start = y + 9500 / 4.0 * TwipMm;
    const double offsets[] = {20, 1120, 2220, 3320};
    const std::string* lines[] = {&line1, &line2, &line3, &line4};
    bool ok = true;
    // Stops at the first line the printer refuses, so one message covers the whole address.
    for (int i = 0; i < 4 && ok; ++i)
        ok = canvas_.DrawTurnedText(x + offsets[i] / 4.0 * TwipMm, start, *lines[i]);
    // Put back before the result is looked at, so both ways out leave the caller's font in place.
    canvas_.SetFont(saved);
    if (ok) return;
    prompter_.Tell(
        "Printer cannot produce this layout.",
        Paragraphs({"It is not possible to print the employee name and address on the payslip using this "
                    "setting (for C6 envelopes) on this printer.",
                    "The C6 layout requires the name and address to be turned through 90 degrees - this "
                    "has not been possible with this printer and the payroll program.",
                    "Try another setting - using A4 paper."}),
        platform::Icon::Error);
    result = 1;
}

} // namespace common
