/*
 * Creates the year-end stationery screens and puts them up over the window that asked. The public
 * functions differ only in the screen type, the control that takes the focus and, for the laser
 * summaries, an extra layout argument; a shared template does the creating, sizing, placing and
 * showing in a fixed order. The pointer handed back is not the caller's to delete, and it dangles
 * once the screen has closed.
 */
#include "printing/ui/YearEndStationeryScreens.h"

#include <QPushButton>

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "printing/ui/End0fYear_P60onBlankPaperFrm.h"
#include "printing/ui/EndofYear_PrintP14P60frm.h"
#include "printing/ui/EndofYear_SingleSheetP60frm.h"
#include "printing/ui/EndofYear_TypeofP60Frm.h"

namespace printing::ui {

namespace {

// Made over the main window and recorded opened from `over`, which waits across its chain of these
// screens (its own wait), so nothing here disables or enables it.
template <class Screen, class... Args>
Screen* Open(const StationeryScreenContext& context, QWidget* over, QWidget* (*focus)(Screen&), Args&&... args) {
    auto* screen = common::ui::NewScreen<Screen>(over, context, std::forward<Args>(args)...);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // The size has to be settled before the window is centred, or the centring would be worked out
    // from the wrong size.
    common::ui::FitFormToLayout(screen);
    common::ui::Opening how{.OpenerWaits = false, .BlocksWindowBehind = true};
    // Centring is done only when the context names a screen; WhereItStands then keeps OpenScreen
    // from moving the window again. Otherwise the default placement applies.
    if (context.Print.Screen) {
        common::ui::CentreWindow(*screen, *context.Print.Screen);
        how.Place = common::ui::Placement::WhereItStands();
    }
    common::ui::OpenScreen(*screen, over, how);
    focus(*screen)->setFocus();
    return screen;
}

} // namespace

EndofYear_PrintP14P60frm* OpenLaserSummaries(const StationeryScreenContext& context, LaserSheetLayout layout,
                                             QWidget* over) {
    // The layout follows the context into the screen's constructor, so it is fixed for the life of
    // the screen.
    return Open<EndofYear_PrintP14P60frm>(
        context, over, [](EndofYear_PrintP14P60frm& s) -> QWidget* { return s.PrintTest; }, layout);
}

EndofYear_SingleSheetP60frm* OpenSingleSheetP60s(const StationeryScreenContext& context, QWidget* over) {
    return Open<EndofYear_SingleSheetP60frm>(context, over,
                                             [](EndofYear_SingleSheetP60frm& s) -> QWidget* { return s.PrintTest; });
}

End0fYear_P60onBlankPaperFrm* OpenP60sOnBlankPaper(const StationeryScreenContext& context, QWidget* over) {
    return Open<End0fYear_P60onBlankPaperFrm>(context, over,
                                              [](End0fYear_P60onBlankPaperFrm& s) -> QWidget* { return s.OK; });
}

EndofYear_TypeofP60Frm* OpenP60LayoutChooser(const StationeryScreenContext& context, QWidget* over) {
    return Open<EndofYear_TypeofP60Frm>(context, over, [](EndofYear_TypeofP60Frm& s) -> QWidget* { return s.OK; });
}

} // namespace printing::ui
