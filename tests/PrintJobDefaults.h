#pragma once
// What a test's print job is made with when it prints straight on a canvas: the print settings of a
// newly set-up practice (shading on, payslip layout 1) and a progress window nothing watches.
#include "common/PrintSettings.h"
#include "platform/PrintCanvas.h"

inline constexpr common::PrintSettings NewPracticePrint{.Shading = 1, .PayslipLayout = 1};

inline platform::NoProgressWindow& Unwatched() {
    static platform::NoProgressWindow window;
    return window;
}
