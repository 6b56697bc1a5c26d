#pragma once
// The payslip layout form's choices and what its OK stores: paper, shading, colour, the envelope address
// and the two print-position corrections of the address.
#include <array>
#include <optional>
#include <string>

#include "printing/Payslips.h"
#include "store/PracticeSettings.h"

namespace printing {

enum class Paper { None, A4, A5 };

// What the form shows; EnvelopeOption is 0..3, or -1 when none is chosen.
struct PayslipDesignChoice {
    Paper PaperSize = Paper::None;
    bool Shading = false;
    bool Colour = false;
    bool Address = false;
    int EnvelopeOption = -1;
    bool Up = false;      // else down
    double UpDown = 0;    // millimetres, as typed
    bool Left = false;    // else right
    double RightLeft = 0; // millimetres, as typed
};

// The stored layout, 1..10; anything else reads as 1.
int ValidPayslipLayout(int layout);
Paper LayoutPaper(int layout);
// The envelope option of a layout; -1 for the layouts without an address.
int LayoutEnvelopeOption(int layout);
// The layout the choices make; 0 when no paper is chosen.
int LayoutFor(Paper paper, bool address, int envelopeOption);

// The captions of the four envelope options for a paper.
std::array<std::string, 4> EnvelopeOptionCaptions(Paper paper);

// The form as it opens on the stored settings.
PayslipDesignChoice StoredPayslipDesign(const store::PracticeSettings& practice);
// "Default Settings": A4, shading, no colour, no address; the corrections as stored.
PayslipDesignChoice DefaultPayslipDesign(const store::PracticeSettings& practice);

// A choice OK cannot store (no paper, or an address without its option); none when it can.
std::optional<PrintWarning> PayslipDesignProblem(const PayslipDesignChoice& choice);
// Colour needs shading: the question OK asks before storing.
bool ColourNeedsShading(const PayslipDesignChoice& choice);
extern const char* const ColourNeedsShadingTitle;
extern const char* const ColourNeedsShadingText;

// What OK stores; the corrections only when the address is ticked.
void StorePayslipDesign(store::PracticeSettings& practice, const PayslipDesignChoice& choice);

// A correction as the boxes show it: "####0.0".
std::string CorrectionText(double millimetres);

} // namespace printing
