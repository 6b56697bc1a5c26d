#pragma once
// Opening the year-end stationery screens: each is centred, shown over the screen that opens it, which
// waits (it takes no input) until the opened screen closes; a closed screen deletes itself.
#include "printing/P14Laser.h"
#include "printing/ui/StationeryPrintScreen.h"

namespace printing::ui {

class End0fYear_P60onBlankPaperFrm;
class EndofYear_PrintP14P60frm;
class EndofYear_SingleSheetP60frm;
class EndofYear_TypeofP60Frm;

// The P14/P60 on three-part laser stationery in the design given; the focus on "Print Test Page".
EndofYear_PrintP14P60frm* OpenLaserSummaries(const StationeryScreenContext& context, LaserSheetLayout layout,
                                             QWidget* over);
// The P60 on single-sheet stationery; the focus on "Print Test Page".
EndofYear_SingleSheetP60frm* OpenSingleSheetP60s(const StationeryScreenContext& context, QWidget* over);
// The substitute P60 on blank paper; the focus on "Print P60s".
End0fYear_P60onBlankPaperFrm* OpenP60sOnBlankPaper(const StationeryScreenContext& context, QWidget* over);
// The P60 layout chooser; the focus on its OK.
EndofYear_TypeofP60Frm* OpenP60LayoutChooser(const StationeryScreenContext& context, QWidget* over);

} // namespace printing::ui
