/*
 * Turns the payslip form's choices into stored settings and back again. Paper, address and
 * envelope option are packed into one layout number: LayoutFor builds it, LayoutPaper and
 * LayoutEnvelopeOption take it apart, so the three must change together. StoredPayslipDesign fills
 * the form, PayslipDesignProblem and ColourNeedsShading test it, and StorePayslipDesign writes it
 * without checks of its own. The corrections are stored as signed millimetres but shown as a
 * direction and a size.
 */
#include "printing/PayslipDesign.h"
#include "common/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace printing {

const char* const ColourNeedsShadingTitle = "Colour needs shading option";
const char* const ColourNeedsShadingText =
    "You have selected to print colour but not selected backgound shading.\n\n"
    "Shading must be selected if colour is to be used.  The shading option is usually set in Setup/Options "
    "screen number 1\n\n"
    "Do you want to switch the shading option on now?  Yes or no?";

int ValidPayslipLayout(int layout) {
    return layout >= 1 && layout <= 10 ? layout : 1;
}

Paper LayoutPaper(int layout) {
    return ValidPayslipLayout(layout) <= 5 ? Paper::A4 : Paper::A5;
}

int LayoutEnvelopeOption(int layout) {
    const int l = ValidPayslipLayout(layout);
    // Folds the A5 layouts 6 to 10 on to 1 to 5, so one subtraction serves both papers: layout 8
    // gives 3, then option 1.
    const int within = l <= 5 ? l : l - 5;
    return within - 2; // 1 and 6 have none (-1)
}

int LayoutFor(Paper paper, bool address, int envelopeOption) {
    if (paper == Paper::None) return 0;
    const int base = paper == Paper::A4 ? 1 : 6;
    if (!address || envelopeOption < 0 || envelopeOption > 3) return base;
    // Undoes LayoutEnvelopeOption: A5 with option 2 gives 6 + 1 + 2 = 9, and 9 reads back as 9 - 5
    // - 2 = 2.
    return base + 1 + envelopeOption;
}

std::array<std::string, 4> EnvelopeOptionCaptions(Paper paper) {
    if (paper == Paper::A5)
        return {"Label for a C5 envelope (no folds) - envelope label on a separate A5 sheet.",
                "Label for a C6 envelope (one fold) - envelope label on a separate A5 sheet.",
                "Use TRUE Duplex printing, employee label on back of payslip for C5 envelope.",
                "Use TRUE Duplex printing, employee label on back of payslip for C6 envelope. "};
    return {"Label for a C5 envelope (one fold) - one payslip per A4 sheet.",
            "Label for a C6 envelope (two folds) - one payslip per A4 sheet",
            "Use TRUE Duplex printing, employee label on back of payslip for C5 envelope. ",
            "Use TRUE Duplex printing, employee label on back of payslip for C6 envelope. "};
}

namespace {

void SetCorrections(PayslipDesignChoice& c, const store::PracticeSettings& practice) {
    // A negative offset means up or left, so -2.5 becomes Up with a size of 2.5. Zero counts as
    // down and right.
    c.Up = practice.PayslipLabelVerticalOffset < 0;
    c.UpDown = std::fabs(practice.PayslipLabelVerticalOffset);
    c.Left = practice.PayslipLabelHorizontalOffset < 0;
    c.RightLeft = std::fabs(practice.PayslipLabelHorizontalOffset);
}

// Any number is accepted, but the file holds a single: a size beyond it is kept at its largest.
float ToStored(double millimetres) {
    // NaN compares false with both limits, so the clamp would let it through; it is stored as no
    // correction.
    if (std::isnan(millimetres)) return 0;
    // Clamped while still a double, because converting a value outside the range of float is
    // undefined behaviour.
    return static_cast<float>(
        std::clamp(millimetres, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

} // namespace

PayslipDesignChoice StoredPayslipDesign(const store::PracticeSettings& practice) {
    const int layout = ValidPayslipLayout(practice.PayslipLayout);
    PayslipDesignChoice c;
    c.PaperSize = LayoutPaper(layout);
    c.Shading = practice.PrintShading == 1;
    c.Colour = practice.PayslipColour == 1;
    c.EnvelopeOption = LayoutEnvelopeOption(layout);
    c.Address = c.EnvelopeOption >= 0;
    SetCorrections(c, practice);
    return c;
}

PayslipDesignChoice DefaultPayslipDesign(const store::PracticeSettings& practice) {
    PayslipDesignChoice c;
    c.PaperSize = Paper::A4;
    c.Shading = true;
    SetCorrections(c, practice);
    return c;
}

std::optional<PrintWarning> PayslipDesignProblem(const PayslipDesignChoice& choice) {
    // Tested first: without a paper LayoutFor gives 0, a number that would read back as layout 1.
    if (choice.PaperSize == Paper::None)
        return PrintWarning{
            "No paper size chosen.",
            "You have failed to select a paper size for payslips.\n\nReturn and choose A4 or A5 "
            "paper."};
    if (choice.Address && (choice.EnvelopeOption < 0 || choice.EnvelopeOption > 3))
        return PrintWarning{
            "No address label option chosen",
            "You have opted to include an address on payslips but you have failed to select how "
            "the address is to be printed.\n\nReturn and choose an option for the address label."};
    return std::nullopt;
}

bool ColourNeedsShading(const PayslipDesignChoice& choice) {
    return choice.Colour && !choice.Shading;
}

void StorePayslipDesign(store::PracticeSettings& practice, const PayslipDesignChoice& choice) {
    practice.PrintShading = choice.Shading ? 1 : 0;
    practice.PayslipColour = choice.Colour ? 1 : 0;
    practice.PayslipLayout =
        static_cast<std::int16_t>(LayoutFor(choice.PaperSize, choice.Address, choice.EnvelopeOption));
    // Without an address the stored corrections stay as they are, ready for when one is chosen
    // again.
    if (!choice.Address) return;
    practice.PayslipLabelVerticalOffset = ToStored(choice.Up ? -choice.UpDown : choice.UpDown);
    practice.PayslipLabelHorizontalOffset = ToStored(choice.Left ? -choice.RightLeft : choice.RightLeft);
}

std::string CorrectionText(double millimetres) {
    // Halves away from zero, and never "-0.0".
    double tenths = std::round(millimetres * 10);
    // Minus zero also equals 0 and is replaced by plain 0: -0.04 makes -0.4 tenths, rounds to -0
    // and shows as 0.0.
    if (tenths == 0 || std::isnan(tenths)) tenths = 0;
    return common::FixedText(tenths / 10, 1);
}

} // namespace printing
