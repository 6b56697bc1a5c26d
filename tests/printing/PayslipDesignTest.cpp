/*
 * Checks the step between the stored payslip settings and the choices on the design form. Most
 * tests follow the same path: settings are opened with StoredPayslipDesign, the choice is changed,
 * and StorePayslipDesign writes it back to the same settings. The rest covers the refusal of
 * incomplete choices, the default design, and the captions and correction texts the form shows.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "printing/PayslipDesign.h"

using namespace printing;

namespace {

// Builds settings with a layout number and the two signed label corrections; the other settings
// keep their defaults.
store::PracticeSettings Practice(int layout, float vertical = 0, float horizontal = 0) {
    store::PracticeSettings p;
    p.PayslipLayout = static_cast<std::int16_t>(layout);
    p.PayslipLabelVerticalOffset = vertical;
    p.PayslipLabelHorizontalOffset = horizontal;
    return p;
}

// Every layout opens as its paper, address and option, and stores back as itself.
TEST(PayslipDesign, LayoutsRoundTripThroughTheForm) {
    // Option -1 stands for no address label. With one, the layout is the option plus 2 on A4 or
    // plus 7 on A5, so A5 with option 2 is stored as 9. Numbers outside 1 to 10, here 0, 11 and
    // -3, open as plain A4 and are stored back as 1.
    struct Case {
        int Stored;
        Paper PaperSize;
        bool Address;
        int Option;
        int StoredBack;
    };
    const Case cases[] = {
        {1, Paper::A4, false, -1, 1}, {2, Paper::A4, true, 0, 2},   {3, Paper::A4, true, 1, 3},
        {4, Paper::A4, true, 2, 4},   {5, Paper::A4, true, 3, 5},   {6, Paper::A5, false, -1, 6},
        {7, Paper::A5, true, 0, 7},   {8, Paper::A5, true, 1, 8},   {9, Paper::A5, true, 2, 9},
        {10, Paper::A5, true, 3, 10}, {0, Paper::A4, false, -1, 1}, {11, Paper::A4, false, -1, 1},
        {-3, Paper::A4, false, -1, 1}};
    for (const auto& c : cases) {
        auto practice = Practice(c.Stored);
        const auto choice = StoredPayslipDesign(practice);
        EXPECT_EQ(choice.PaperSize, c.PaperSize) << c.Stored;
        EXPECT_EQ(choice.Address, c.Address) << c.Stored;
        EXPECT_EQ(choice.EnvelopeOption, c.Option) << c.Stored;
        EXPECT_FALSE(PayslipDesignProblem(choice)) << c.Stored;
        StorePayslipDesign(practice, choice);
        EXPECT_EQ(practice.PayslipLayout, c.StoredBack) << c.Stored;
    }
    // The option keeps its number when the paper changes: layout 3 on A5 is 8.
    EXPECT_EQ(LayoutFor(Paper::A5, true, 1), 8);
    // Without an address the option is ignored, and without a paper size there is no layout, which
    // is given as 0.
    EXPECT_EQ(LayoutFor(Paper::A5, false, 1), 6);
    EXPECT_EQ(LayoutFor(Paper::None, true, 1), 0);
}

// The file holds one signed number per direction, the form a size and a flag: negative means up or
// left, so -2.5 opens as Up with 2.5. Layout 2 is used because it has an address; without one the
// corrections would not be written.
TEST(PayslipDesign, CorrectionsCarryTheirDirection) {
    auto practice = Practice(2, -2.5f, 4);
    auto choice = StoredPayslipDesign(practice);
    EXPECT_TRUE(choice.Up);
    EXPECT_DOUBLE_EQ(choice.UpDown, 2.5);
    EXPECT_FALSE(choice.Left);
    EXPECT_DOUBLE_EQ(choice.RightLeft, 4);
    StorePayslipDesign(practice, choice);
    EXPECT_FLOAT_EQ(practice.PayslipLabelVerticalOffset, -2.5f);
    EXPECT_FLOAT_EQ(practice.PayslipLabelHorizontalOffset, 4);

    // Down and left: the signs turn; no range is checked.
    choice.Up = false;
    choice.UpDown = 300;
    choice.Left = true;
    choice.RightLeft = 1.5;
    StorePayslipDesign(practice, choice);
    EXPECT_FLOAT_EQ(practice.PayslipLabelVerticalOffset, 300);
    EXPECT_FLOAT_EQ(practice.PayslipLabelHorizontalOffset, -1.5f);

    // A number beyond what the file holds is kept at its largest rather than overflowing.
    choice.UpDown = 1e300;
    StorePayslipDesign(practice, choice);
    EXPECT_FLOAT_EQ(practice.PayslipLabelVerticalOffset, FLT_MAX);

    // Without the address the corrections keep their stored values.
    choice.Address = false;
    choice.UpDown = 9;
    StorePayslipDesign(practice, choice);
    EXPECT_FLOAT_EQ(practice.PayslipLabelVerticalOffset, FLT_MAX);
    // The choice is still A4, so dropping the address also turns layout 2 into layout 1.
    EXPECT_EQ(practice.PayslipLayout, 1);
}

// Colour without shading is the one combination here that ColourNeedsShading reports; switching
// shading on settles it.
TEST(PayslipDesign, ShadingColourAndDefaults) {
    auto practice = Practice(9, 1, -1);
    practice.PrintShading = 0;
    practice.PayslipColour = 1;
    auto choice = StoredPayslipDesign(practice);
    EXPECT_FALSE(choice.Shading);
    EXPECT_TRUE(choice.Colour);
    EXPECT_TRUE(ColourNeedsShading(choice));
    choice.Shading = true;
    EXPECT_FALSE(ColourNeedsShading(choice));
    StorePayslipDesign(practice, choice);
    EXPECT_EQ(practice.PrintShading, 1);
    EXPECT_EQ(practice.PayslipColour, 1);

    // The defaults are plain A4 with shading and no colour. They carry no address, so storing them
    // leaves the label corrections at 1 and -1.
    const auto defaults = DefaultPayslipDesign(practice);
    StorePayslipDesign(practice, defaults);
    EXPECT_EQ(practice.PayslipLayout, 1);
    EXPECT_EQ(practice.PrintShading, 1);
    EXPECT_EQ(practice.PayslipColour, 0);
    EXPECT_FLOAT_EQ(practice.PayslipLabelVerticalOffset, 1);
    EXPECT_FLOAT_EQ(practice.PayslipLabelHorizontalOffset, -1);
}

// A fresh choice has no paper size, and that is reported first. The missing label option comes up
// once a paper is chosen and an address is asked for.
TEST(PayslipDesign, IncompleteChoicesAreRefused) {
    PayslipDesignChoice choice;
    auto problem = PayslipDesignProblem(choice);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Title, "No paper size chosen.");
    EXPECT_EQ(problem->Text,
              "You have failed to select a paper size for payslips.\n\nReturn and choose A4 or A5 paper.");
    choice.PaperSize = Paper::A5;
    choice.Address = true;
    problem = PayslipDesignProblem(choice);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Title, "No address label option chosen");
    choice.EnvelopeOption = 3;
    EXPECT_FALSE(PayslipDesignProblem(choice));
}

// Captions are indexed by the envelope option. Option 1 is worded differently for each paper,
// option 3 the same for both.
TEST(PayslipDesign, CaptionsAndCorrectionText) {
    EXPECT_EQ(EnvelopeOptionCaptions(Paper::A4)[1],
              "Label for a C6 envelope (two folds) - one payslip per A4 sheet");
    EXPECT_EQ(EnvelopeOptionCaptions(Paper::A5)[1],
              "Label for a C6 envelope (one fold) - envelope label on a separate A5 sheet.");
    EXPECT_EQ(EnvelopeOptionCaptions(Paper::A5)[3], EnvelopeOptionCaptions(Paper::A4)[3]);
    EXPECT_EQ(CorrectionText(2.5), "2.5");
    EXPECT_EQ(CorrectionText(0), "0.0");
    // An exact half is rounded away from zero: -12.25 gives -12.3, where rounding half to even
    // would give -12.2.
    EXPECT_EQ(CorrectionText(-12.25), "-12.3");
    EXPECT_EQ(CorrectionText(1234.0), "1234.0");
    // A small negative value that rounds to nought must lose its sign, so the text is not "-0.0".
    EXPECT_EQ(CorrectionText(-0.04), "0.0");
}

} // namespace
