/*
 * Checks the print job's setup, progress window, text, amounts, lines and boxes without a printer.
 * Tests on the fixture drive the job, then read back what the recording canvas, prompter and
 * progress window kept. Positions are in millimetres, and expected X values are worked out from a
 * fixed width per character. The job and canvas keep their state between calls, so tests that loop
 * clear the recorded calls before each pass. PrintCancelled, PrinterSetupFailed and
 * DuplexRequested use -1 for yes and 0 for no.
 */
#include <gtest/gtest.h>

#include "PrintJobDefaults.h"
#include "common/PrintPrimitives.h"
#include "platform/RecordingCanvas.h"

using platform::FillStyle;
using platform::LineStyle;
using platform::PrintCall;
using platform::PrintColour;
namespace Colours = platform::PrintColours;

namespace {

// Built afresh for each test, so no flag, font or recorded call carries over from another. Members
// are initialised in the order they are declared, so the job must stay below the three recorders
// it is given.
struct Printing : ::testing::Test {
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    platform::RecordingProgress progress;
    common::PrintJob job{canvas, prompter, NewPracticePrint, progress};

    // The recording printer's text width: half an em a character.
    double Width(const std::string& text, double points = 10) const {
        // A point is 1/72 inch and an inch 25.4 mm, so "Total" at 10 points is 5 * 0.5 * 10 * 25.4
        // / 72, about 8.82 mm.
        return text.size() * 0.5 * points * 25.4 / 72;
    }

    std::vector<PrintCall> Texts() const { return canvas.CallsOf(PrintCall::Kind::Text); }
    std::vector<PrintCall> Boxes() const { return canvas.CallsOf(PrintCall::Kind::Box); }
};

} // namespace

// Font, line width, line style, orientation and the cancel flag are first set to values setup must
// replace, so the checks cannot pass merely because nothing had been changed.
TEST_F(Printing, SetupPrinterStartsEveryDocumentAlike) {
    canvas.SetFont({"Courier", 14, true, true, true, false});
    canvas.SetLineWidth(3);
    canvas.SetLineStyle(LineStyle::Dotted);
    canvas.SetOrientation(platform::Orientation::Landscape);
    job.PrintCancelled = -1;
    job.SetupPrinter();
    EXPECT_EQ(canvas.Font(), (platform::PrintFont{"Arial", 10, false, false, false, true}));
    EXPECT_EQ(canvas.LineWidth(), 1);
    EXPECT_EQ(canvas.CurrentLineStyle(), LineStyle::Solid);
    EXPECT_EQ(canvas.PaperSize(), platform::PaperCodes::A4);
    EXPECT_EQ(canvas.PageOrientation(), platform::Orientation::Portrait);
    EXPECT_EQ(canvas.ColourMode(), 1);
    EXPECT_EQ(canvas.DuplexMode(), 1);
    EXPECT_EQ(job.PrintCancelled, 0);
    EXPECT_EQ(job.PrinterSetupFailed, 0);
    EXPECT_TRUE(prompter.History().empty());
}

// Duplex is requested in every case, yet layouts 1 and 7 still end in mode 1: the request alone
// does not turn it on. The cases share one job, so each setup must also undo the one before, as
// when layout 5 (A4 portrait, mode 2) is followed by 7 (A5 landscape, mode 1). A successful setup
// clears the request, which is why it is set again on each pass.
TEST_F(Printing, PayslipLayoutsChoosePaperAndDuplex) {
    struct Case {
        int layout;
        int paper;
        platform::Orientation orientation;
        int duplex;
    } cases[] = {
        {1, platform::PaperCodes::A4, platform::Orientation::Portrait, 1},
        {4, platform::PaperCodes::A4, platform::Orientation::Portrait, 2},
        {5, platform::PaperCodes::A4, platform::Orientation::Portrait, 2},
        {7, platform::PaperCodes::A5, platform::Orientation::Landscape, 1},
        {9, platform::PaperCodes::A5, platform::Orientation::Landscape, 2},
        {10, platform::PaperCodes::A5, platform::Orientation::Landscape, 2},
    };
    for (const auto& c : cases) {
        job.PayslipLayout = c.layout;
        job.DuplexRequested = -1;
        job.SetupPrinter();
        EXPECT_EQ(canvas.PaperSize(), c.paper) << c.layout;
        EXPECT_EQ(canvas.PageOrientation(), c.orientation) << c.layout;
        EXPECT_EQ(canvas.DuplexMode(), c.duplex) << c.layout;
        EXPECT_EQ(job.DuplexRequested, 0) << c.layout;
        EXPECT_EQ(job.PrinterSetupFailed, 0) << c.layout;
    }
}

// A refusal is reported in three ways: PrinterSetupFailed becomes -1, the progress window is
// hidden and one error message is shown. The duplex request stays at -1, where a successful setup
// would have cleared it.
TEST_F(Printing, RefusedDuplexStopsTheDocument) {
    canvas.RefuseDuplex = true;
    job.ShowPrintProgress("Payslips", "payslips");
    job.PayslipLayout = 4;
    job.DuplexRequested = -1;
    job.SetupPrinter();
    EXPECT_EQ(job.PrinterSetupFailed, -1);
    EXPECT_EQ(job.DuplexRequested, -1);
    EXPECT_FALSE(progress.Visible);
    ASSERT_EQ(prompter.History().size(), 1u);
    const auto& shown = prompter.History()[0];
    EXPECT_EQ(shown.Title, "True Duplex mode not supported.");
    EXPECT_EQ(shown.IconShown, platform::Icon::Error);
    // Position 0 means the message must open with this sentence; the next check accepts its text
    // anywhere.
    EXPECT_EQ(shown.Text.find("An error has occurred when attempting to print this document in duplex mode."),
              0u);
    EXPECT_NE(shown.Text.find(
                  "one pass.\n\nThe document will have to be printed in normal mode.\n\nInform Caldmor"),
              std::string::npos);
    // Refused before colour was tried and before text was made transparent.
    EXPECT_FALSE(canvas.Font().Transparent);
}

TEST_F(Printing, RefusedColourStopsTheDocument) {
    canvas.RefuseColour = true;
    job.ShowPrintProgress("Holiday chart", "page 1");
    job.PrintInColour = 1;
    job.SetupPrinter();
    EXPECT_EQ(job.PrinterSetupFailed, -1);
    EXPECT_FALSE(progress.Visible);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Colour printer not supported.");
    EXPECT_NE(prompter.History()[0].Text.find(
                  "colour printer.\n\nThe document will have to be printed in black and "
                  "white.\n\nInform Caldmor GP Software of the problem and include"),
              std::string::npos);

    // The same job is set up again once the canvas accepts colour. PrintInColour is not set a
    // second time, so the refusal must have left it standing, and the old failure flag must be
    // cleared by setup itself. The prompter is emptied so that the last check sees only messages
    // from this attempt.
    canvas.RefuseColour = false;
    prompter.Clear();
    job.SetupPrinter();
    EXPECT_EQ(job.PrinterSetupFailed, 0);
    EXPECT_EQ(canvas.ColourMode(), 2);
    EXPECT_TRUE(prompter.History().empty());
}

// Cancelling must set the flag, hide the window, and abandon the document before ending it. The
// count of two also shows that opening the progress window puts no call on the canvas. Showing
// progress for the next document clears the cancel flag, so an old cancel does not stop it.
TEST_F(Printing, ProgressWindowAndCancel) {
    job.ShowPrintProgress("Employee list", "page 1");
    EXPECT_TRUE(progress.Visible);
    EXPECT_EQ(progress.Caption, "Employee list");
    EXPECT_EQ(progress.PrintLabel, "Recording printer");
    EXPECT_EQ(progress.PageLabel, "Now printing page 1");
    progress.PressCancel();
    EXPECT_EQ(job.PrintCancelled, -1);
    EXPECT_FALSE(progress.Visible);
    ASSERT_EQ(canvas.Calls().size(), 2u);
    EXPECT_EQ(canvas.Calls()[0].What, PrintCall::Kind::AbandonDocument);
    EXPECT_EQ(canvas.Calls()[1].What, PrintCall::Kind::EndDocument);
    job.ShowPrintProgress("Employee list", "page 1");
    EXPECT_EQ(job.PrintCancelled, 0);
}

// Right-aligned text ends at the X given, so its start is that X less its width. For centred text
// the third argument is a column width, not a right edge: "Payslip" is about 12.35 mm wide, so in
// 60 mm from X 10 it starts near 33.83.
TEST_F(Printing, TextPlacement) {
    job.SetupPrinter();
    job.PrintTextAt(20, 30, "Surgery");
    job.PrintTextRightAligned(100, 40, "Total");
    job.PrintTextRightAligned(100, 45, 1234L);
    job.PrintTextCentred(10, 50, 60, "Payslip");
    auto t = Texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_DOUBLE_EQ(t[0].X1, 20);
    EXPECT_DOUBLE_EQ(t[0].Y1, 30);
    EXPECT_EQ(t[0].Font.Name, "Arial");
    EXPECT_DOUBLE_EQ(t[1].X1, 100 - Width("Total"));
    EXPECT_EQ(t[2].Text, "1234");
    EXPECT_DOUBLE_EQ(t[2].X1, 100 - Width("1234"));
    EXPECT_DOUBLE_EQ(t[3].X1, 10 + (60 - Width("Payslip")) / 2);
}

// Values print as their shortest plain decimal, with no exponent, no trailing zeros and no binary
// tail: 1234.56f, held as about 1234.56006, gives 1234.56, and 0.1 + 0.2 gives 0.3. Negative zero
// loses its sign.
TEST_F(Printing, RightAlignedValuesOfEveryKindKeepTheirDecimals) {
    job.SetupPrinter();
    job.PrintTextRightAligned(100, 10, 1234.56);
    job.PrintTextRightAligned(100, 15, 1234.56f);
    job.PrintTextRightAligned(100, 20, 12.5);
    job.PrintTextRightAligned(100, 25, 0.1 + 0.2);
    job.PrintTextRightAligned(100, 30, 0.00001);
    job.PrintTextRightAligned(100, 35, -0.0);
    job.PrintTextRightAligned(100, 40, -7.25f);
    job.PrintTextRightAligned(100, 45, 42);
    job.PrintTextRightAligned(100, 50, static_cast<short>(-3));
    job.PrintTextRightAligned(100, 55, 100000.0);
    const char* printed[] = {"1234.56", "1234.56", "12.5", "0.3", "0.00001",
                             "0",       "-7.25",   "42",   "-3",  "100000"};
    auto t = Texts();
    // Stops the test on a wrong count, so the loop cannot index past the end of the expected
    // texts.
    ASSERT_EQ(t.size(), std::size(printed));
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].Text, printed[i]);
        EXPECT_DOUBLE_EQ(t[i].X1, 100 - Width(printed[i])) << printed[i];
    }
}

// Amounts round on their decimal value: 2.675 is held slightly under that figure, yet prints as
// 2.68. The non-zero forms test for a whole penny before rounding, so 0.009 prints nothing
// although it would round to 0.01.
TEST_F(Printing, AmountsRightAlignedBeforeTheColumnEdge) {
    struct Case {
        double amount;
        bool nonZeroOnly;
        const char* printed; // nullptr: nothing printed
    } cases[] = {
        {2.675, false, "2.68"},
        {1234.5, false, "1234.50"},
        {0, false, "0.00"},
        {0.004, true, nullptr},
        {-0.009, true, nullptr},
        {-0.01, true, "-0.01"},
        {0.01, true, "0.01"},
        {-2.344, false, "-2.34"},
        // A penny held in single precision, or left a hair under by a sum, is a penny.
        {static_cast<double>(0.01f), true, "0.01"},
        {-static_cast<double>(0.01f), true, "-0.01"},
        {0.03 - 0.02, true, "0.01"},
        {static_cast<double>(0.009f), true, nullptr},
    };
    for (const auto& c : cases) {
        // Each case goes through both the float and the double method, and both must print the
        // same text in the same place.
        for (bool single : {true, false}) {
            canvas.ClearCalls();
            if (single && c.nonZeroOnly)
                job.PrintAmountRightIfNonZero(150, 60, static_cast<float>(c.amount), 3);
            if (single && !c.nonZeroOnly) job.PrintAmountRight(150, 60, static_cast<float>(c.amount), 3);
            if (!single && c.nonZeroOnly) job.PrintDoubleAmountRightIfNonZero(150, 60, c.amount, 3);
            if (!single && !c.nonZeroOnly) job.PrintDoubleAmountRight(150, 60, c.amount, 3);
            auto t = Texts();
            if (!c.printed) {
                EXPECT_TRUE(t.empty()) << c.amount;
                // Nothing was printed, as expected, so there is no first text to examine; go on to
                // the other precision.
                continue;
            }
            ASSERT_EQ(t.size(), 1u) << c.amount << (single ? " single" : " double");
            EXPECT_EQ(t[0].Text, c.printed) << c.amount << (single ? " single" : " double");
            // The last argument counts steps of 0.75 mm back from the column edge: 3 gives 2.25
            // mm, so the text ends at 147.75.
            EXPECT_DOUBLE_EQ(t[0].X1, 150 - 0.75 * 3 - Width(c.printed));
        }
    }
}

// A zero count leaves no text, so four texts come from five calls. The form methods take the left
// edge of a field and right-align inside the width of a pattern of X characters: "XXXXX.XX" is
// about 14.11 mm wide, so from 40 the field ends near 54.11 and "1234.50" starts near 41.76. The
// exact half 7.125 goes up to 7.13.
TEST_F(Printing, CountsAndStationeryFields) {
    job.PrintCountRightIfNonZero(80, 10, 0, 3);
    job.PrintCountRightIfNonZero(80, 10, 12, 2);
    job.PrintFormAmount(40, 20, 1234.5f);
    job.PrintFormDoubleAmount(40, 25, 7.125);
    job.PrintFormWholeNumber(40, 30, 52);
    auto t = Texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].Text, "12");
    EXPECT_DOUBLE_EQ(t[0].X1, 80 - 1.5 - Width("12"));
    EXPECT_EQ(t[1].Text, "1234.50");
    EXPECT_DOUBLE_EQ(t[1].X1, 40 + Width("XXXXX.XX") - Width("1234.50"));
    EXPECT_EQ(t[2].Text, "7.13");
    EXPECT_EQ(t[3].Text, "52");
    EXPECT_DOUBLE_EQ(t[3].X1, 40 + Width("XXXXX") - Width("52"));
}

TEST_F(Printing, LinesAndRectangles) {
    canvas.SetForeColour({10, 20, 30});
    job.DrawHorizontalLine(10, 90, 50);
    job.DrawBlueVerticalLine(40, 5, 25);
    job.DrawRectangle(10, 20, 30, 40);
    auto lines = canvas.CallsOf(PrintCall::Kind::Line);
    // One horizontal line, one blue vertical line and four sides of the rectangle, in the order
    // drawn.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].Fore, (PrintColour{10, 20, 30}));
    EXPECT_DOUBLE_EQ(lines[0].Y1, 50);
    EXPECT_DOUBLE_EQ(lines[0].X2, 90);
    EXPECT_EQ(lines[1].Fore, Colours::Blue);
    // The blue line must put back the caller's colour, or whatever is drawn next would be blue
    // too.
    EXPECT_EQ(canvas.ForeColour(), (PrintColour{10, 20, 30}));
    // The rectangle's last two arguments are width and height: its right side is at 10 + 30 and
    // its foot at 20 + 40.
    EXPECT_DOUBLE_EQ(lines[3].X1, 40);
    EXPECT_DOUBLE_EQ(lines[3].Y2, 60);
}

// With shading off, the form box keeps its outline but loses its fill, and both shade calls draw
// nothing. The filled box is drawn either way, because its pattern does not depend on
// PrintShading. That makes two boxes with shading off and four with it on.
TEST_F(Printing, ShadingDecidesWhichBoxesFill) {
    const PrintColour grey{220, 220, 220};
    for (int shading : {0, 1}) {
        canvas.ClearCalls();
        job.PrintShading = shading;
        job.DrawFormBox(1, 2, 3, 4, grey);
        job.ShadeBox(1, 2, 3, 4, grey);
        job.ShadeBoxWithoutBorder(1, 2, 3, 4, grey);
        job.DrawFilledBox(1, 2, 3, 4, FillStyle::DownwardDiagonal, Colours::Blue);
        auto boxes = Boxes();
        if (shading == 0) {
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].Filling, FillStyle::Transparent);
            EXPECT_EQ(boxes[1].Filling, FillStyle::DownwardDiagonal);
            EXPECT_EQ(boxes[1].Fill, Colours::Blue);
        } else {
            ASSERT_EQ(boxes.size(), 4u);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(boxes[i].Filling, FillStyle::Solid);
                EXPECT_EQ(boxes[i].Fill, grey);
            }
            EXPECT_EQ(boxes[0].Fore, Colours::Black);
            EXPECT_EQ(boxes[2].Fore, grey); // outlined in its own colour
        }
        // Every path must leave the canvas with a transparent fill and a black foreground, or
        // later boxes and text would take on this one's look.
        EXPECT_EQ(canvas.CurrentFillStyle(), FillStyle::Transparent);
        EXPECT_EQ(canvas.ForeColour(), Colours::Black);
    }
}

// The amount box is 21 mm wide and 13/3 mm high from the point given. The number sits in a 2.8 mm
// box against its left side, from 47.2 to 50, and a dotted rule stands 5.5 mm inside the right
// edge, at 65.5. Shading turns the number from black on clear to white on black.
TEST_F(Printing, NumberedAmountBox) {
    const double h = 13.0 / 3.0;
    for (int shading : {0, 1}) {
        canvas.ClearCalls();
        job.PrintShading = shading;
        job.DrawNumberedAmountBox(50, 100, 12);
        auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_DOUBLE_EQ(boxes[0].X2, 71);
        EXPECT_DOUBLE_EQ(boxes[0].Y2, 100 + h);
        EXPECT_DOUBLE_EQ(boxes[1].X1, 47.2);
        EXPECT_DOUBLE_EQ(boxes[1].X2, 50);
        EXPECT_EQ(boxes[1].Filling, shading ? FillStyle::Solid : FillStyle::Transparent);
        if (shading) {
            EXPECT_EQ(boxes[1].Fill, Colours::Black);
        }
        auto lines = canvas.CallsOf(PrintCall::Kind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Line, LineStyle::Dotted);
        EXPECT_DOUBLE_EQ(lines[0].X1, 65.5);
        EXPECT_EQ(canvas.CurrentLineStyle(), LineStyle::Solid);
        auto t = Texts();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].Text, "\xA3");
        EXPECT_DOUBLE_EQ(t[0].X1, 51);
        EXPECT_DOUBLE_EQ(t[0].Y1, 100 - 3.4 + h);
        EXPECT_EQ(t[0].Fore, Colours::Black);
        EXPECT_EQ(t[1].Text, "12");
        EXPECT_TRUE(t[1].Font.Bold);
        EXPECT_DOUBLE_EQ(t[1].Font.Size, 6);
        // At 6 points "12" is about 2.12 mm wide, which leaves about 0.34 mm on each side of it in
        // the 2.8 mm box.
        EXPECT_DOUBLE_EQ(t[1].X1, 47.2 + (2.8 - Width("12", 6)) / 2);
        EXPECT_EQ(t[1].Fore, shading ? Colours::White : Colours::Black);
        EXPECT_EQ(canvas.ForeColour(), Colours::Black);
        // Colour and line style end as black and solid, but the font is bold after the call, so a
        // caller wanting plain text next must set it.
        EXPECT_TRUE(canvas.Font().Bold);
    }
}

TEST_F(Printing, TurnedEnvelopeAddress) {
    job.SetupPrinter();
    // Starts at a value that is neither outcome, so the 0 below must have been written by the
    // call.
    int result = -5;
    job.PrintRotatedEnvelopeAddress(120, 15, "Mrs J Smith", "1 High Street", "Leeds", "LS1 1AA", result);
    EXPECT_EQ(result, 0);
    auto turned = canvas.CallsOf(PrintCall::Kind::TurnedText);
    ASSERT_EQ(turned.size(), 4u);
    // A twip is 1/1440 inch, about 0.0176 mm: 2375 of them make about 41.9 mm and 275 about 4.85
    // mm.
    const double twip = 25.4 / 1440;
    EXPECT_EQ(turned[0].Text, "Mrs J Smith");
    EXPECT_EQ(turned[3].Text, "LS1 1AA");
    // Turned lines run up the page, so all four share one Y and follow each other along X.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(turned[i].Y1, 15 + 2375 * twip, 1e-9); // about 42 mm down the square, running up
        EXPECT_EQ(turned[i].Font.Name, "Times New Roman");
    }
    EXPECT_NEAR(turned[1].X1 - turned[0].X1, 275 * twip, 1e-9); // about 5 mm apart
    EXPECT_NEAR(turned[0].X1, 120 + 5 * twip, 1e-9);
    // The printer's own font is left as it was.
    EXPECT_EQ(canvas.Font().Name, "Arial");
    EXPECT_TRUE(prompter.History().empty());
}

// A canvas that cannot turn text gives result 1 and exactly one message, whose full wording is
// checked.
TEST_F(Printing, TurnedAddressRefused) {
    canvas.RefuseTurnedText = true;
    int result = 0;
    job.PrintRotatedEnvelopeAddress(120, 15, "a", "b", "c", "d", result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Printer cannot produce this layout.");
    EXPECT_EQ(
        prompter.History()[0].Text,
        "It is not possible to print the employee name and address on the payslip using this setting (for C6 "
        "envelopes) on this printer.\n\nThe C6 layout requires the name and address to be turned through 90 "
        "degrees - this has not been possible with this printer and the payroll program.\n\nTry another "
        "setting - using A4 paper.");
}

TEST(PrintFonts, LiberationFacesStandIn) {
    EXPECT_EQ(platform::PrintFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(platform::PrintFontFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(platform::PrintFontFamily("Liberation Mono"), "Liberation Mono");
}

namespace {

// A text's recorded extent: left, right and the size it was drawn in.
struct FitExtent {
    double Left, Right, Size;
};

// Uses the size the text was really drawn in, so a shrunken text gives its true right edge. Ten
// characters at 8 points come to about 14.11 mm.
FitExtent ExtentOf(const PrintCall& c) {
    return {c.X1, c.X1 + c.Text.size() * 0.5 * c.Font.Size * 25.4 / 72, c.Font.Size};
}

} // namespace

// A 7-digit total in a 13 mm column (8 pt: 14.1 mm on the recording printer) and its kin: what does not
// fit between the rules of its line is drawn smaller, held at its own edge or centre; what fits, or has
// nothing on its line to run into, is left alone.
TEST_F(Printing, TextsThatDoNotFitTheirColumnAreDrawnSmaller) {
    // Picks the job method that a case is run through.
    enum Primitive { Amount, Left, Centred, Right };
    struct Rule {
        double X, Top, Bottom;
        bool Dotted = false;
    };
    struct Case {
        const char* Name;
        std::vector<Rule> Rules;
        Primitive What;
        double X; // the column's right edge, a left text's start, or a centred text's column start
        const char* Text;
        // Whether the text must come out under 8 points. Where it need not shrink, Low and High
        // are only loose bounds.
        bool Smaller;
        double Low, High; // where the text must lie
    } cases[] = {
        {"7-digit total in a narrow column",
         {{23, 65, 204}, {36, 65, 204}},
         Amount,
         36,
         "1128433.81",
         true,
         23.4,
         35.25},
        {"the same total in a wide column",
         {{20, 65, 204}, {36, 65, 204}},
         Amount,
         36,
         "1128433.81",
         false,
         20,
         35.25},
        {"no rule on its line", {{23, 65, 190}, {36, 65, 190}}, Amount, 36, "1128433.81", false, 21, 35.25},
        {"a dotted rule parts pounds from pence",
         {{30, 65, 204, true}},
         Amount,
         36,
         "1128433.81",
         false,
         21,
         35.25},
        {"text up to the next rule",
         {{175, 0, 200}, {205, 0, 200}},
         Left,
         176,
         "Relief (Staff budget)",
         true,
         176,
         204.6},
        {"centred between its rules",
         {{175, 0, 200}, {205, 0, 200}},
         Centred,
         175,
         "Relief (Not allocated)",
         true,
         175.4,
         204.6},
        {"a centred text that fits",
         {{175, 0, 200}, {205, 0, 200}},
         Centred,
         175,
         "Relief (Budget)",
         false,
         175,
         205},
        {"right-aligned up to the rule before it",
         {{143, 0, 200}},
         Right,
         160,
         "Not allocated",
         true,
         143.4,
         160},
        {"a title with no rules", {}, Left, 2, "Summary of expenditure on staff salaries", false, 2, 300},
        {"a message laid across its row's empty cells",
         {{52, 0, 200}, {72, 0, 200}, {107, 0, 200}},
         Left,
         54,
         "This employee is not paid by bank transfer.",
         false,
         54,
         300},
    };
    for (const Case& c : cases) {
        job.Canvas().NewPage(); // a page of its own: earlier rules bound nothing
        canvas.ClearCalls();
        for (const Rule& r : c.Rules) {
            // The job draws a rule in the canvas's current line style, so the style is set before
            // each rule and returned to solid after the last.
            job.Canvas().SetLineStyle(r.Dotted ? LineStyle::Dotted : LineStyle::Solid);
            job.DrawVerticalLine(r.X, r.Top, r.Bottom);
        }
        job.Canvas().SetLineStyle(LineStyle::Solid);
        job.Canvas().SetFont({"Arial", 8});
        switch (c.What) {
        case Amount:
            // The figure is fixed here, so an Amount case must have 1128433.81 as its Text. It
            // ends 0.75 mm before X.
            job.PrintDoubleAmountRightIfNonZero(c.X, 197, 1128433.81, 1);
            break;
        case Left:
            job.PrintTextAt(c.X, 197, c.Text);
            break;
        case Centred:
            // The column is always 30 mm wide, which matches the rules at 175 and 205 in the
            // centred cases.
            job.PrintTextCentred(c.X, 197, 30, c.Text);
            break;
        case Right:
            job.PrintTextRightAligned(c.X, 197, c.Text);
            break;
        }
        const auto t = Texts();
        ASSERT_EQ(t.size(), 1u) << c.Name;
        EXPECT_EQ(t[0].Text, c.Text) << c.Name;
        const FitExtent e = ExtentOf(t[0]);
        EXPECT_EQ(e.Size < 8, c.Smaller) << c.Name << ": " << e.Size << " pt";
        EXPECT_GE(e.Left, c.Low - 1e-9) << c.Name;
        EXPECT_LE(e.Right, c.High + 1e-9) << c.Name;
        // A smaller text keeps its line's baseline and the font is back for the next text.
        if (c.Smaller) {
            // Y grows down the page, so a smaller text must start below 197 to rest on the same
            // baseline.
            EXPECT_GT(t[0].Y1, 197) << c.Name;
        }
        EXPECT_DOUBLE_EQ(canvas.Font().Size, 8) << c.Name;
    }
}

// The first total runs from about 23.14 to 37.25, clear of the rule at 20, and keeps its size. At
// 8 points the second would start near 35.14, over the end of the first. It must start at 37.55 or
// later and still end at 49.25, which leaves 11.7 mm, or about 6.6 points. The order matters: only
// a text already printed can bound the next.
TEST_F(Printing, TwoTotalsSideBySideNeverRunTogether) {
    job.Canvas().SetFont({"Arial", 8});
    job.DrawVerticalLine(20, 65, 204);
    job.PrintDoubleAmountRightIfNonZero(38, 197, 1128433.81, 1);
    // No rule between the next column and this one: the total already printed bounds it.
    job.PrintDoubleAmountRightIfNonZero(50, 197, 1128198.25, 1);
    const auto t = Texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].Text, "1128198.25");
    EXPECT_GE(ExtentOf(t[1]).Left, ExtentOf(t[0]).Right + 0.3);
    EXPECT_LT(ExtentOf(t[1]).Size, 8);
    EXPECT_DOUBLE_EQ(ExtentOf(t[1]).Right, 50 - 0.75);
}
