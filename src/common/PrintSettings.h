#pragma once
// The practice's print settings every printed document follows. A print job is made from them, so no
// printout can start with settings of its own by leaving them out.

namespace common {

struct PrintSettings {
    // 1 = boxes are shaded, 0 = lines only.
    int Shading;
    // The payslip layout 1..10: paper, orientation and two-sided printing of payslip documents.
    int PayslipLayout;
};

} // namespace common
