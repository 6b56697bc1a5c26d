#include "printing/ui/YearEndStationeryScreens.h"

#include <QPushButton>

#include "common/ui/ScreenHelpers.h"
#include "printing/ui/End0fYear_P60onBlankPaperFrm.h"
#include "printing/ui/EndofYear_PrintP14P60frm.h"
#include "printing/ui/EndofYear_SingleSheetP60frm.h"
#include "printing/ui/EndofYear_TypeofP60Frm.h"

namespace printing::ui {

namespace {

template <class Screen> Screen* Show(const StationeryScreenContext& context, Screen* screen, QWidget* focus) {
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own: it takes the keys though the screen it was opened over stands greyed.
    screen->setEnabled(true);
    common::ui::FitFormToLayout(screen);
    if (context.Print.Screen) {
        common::ui::CentreWindow(*screen, *context.Print.Screen);
    }
    screen->open();
    screen->activateWindow();
    focus->setFocus();
    return screen;
}

} // namespace

EndofYear_PrintP14P60frm* OpenLaserSummaries(const StationeryScreenContext& context, LaserSheetLayout layout,
                                             QWidget* over) {
    auto* screen = new EndofYear_PrintP14P60frm(context, layout, over);
    return Show(context, screen, screen->PrintTest);
}

EndofYear_SingleSheetP60frm* OpenSingleSheetP60s(const StationeryScreenContext& context, QWidget* over) {
    auto* screen = new EndofYear_SingleSheetP60frm(context, over);
    return Show(context, screen, screen->PrintTest);
}

End0fYear_P60onBlankPaperFrm* OpenP60sOnBlankPaper(const StationeryScreenContext& context, QWidget* over) {
    auto* screen = new End0fYear_P60onBlankPaperFrm(context, over);
    return Show(context, screen, screen->OK);
}

EndofYear_TypeofP60Frm* OpenP60LayoutChooser(const StationeryScreenContext& context, QWidget* over) {
    auto* screen = new EndofYear_TypeofP60Frm(context, over);
    return Show(context, screen, screen->OK);
}

} // namespace printing::ui
