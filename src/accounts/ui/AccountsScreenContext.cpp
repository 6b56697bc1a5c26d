#include "accounts/ui/AccountsScreenContext.h"

#include <QComboBox>

#include "common/ui/ScreenHelpers.h"

namespace accounts::ui {

void SetListBackground(QComboBox* list, bool white, const common::ScreenGeometry& screen) {
    const auto back = screen.FormBackColour;
    // A closed list paints its face in the button colour: the face itself is given the colour.
    common::ui::SetListFace(list, white ? QColor(Qt::white) : QColor(back.R, back.G, back.B));
}

} // namespace accounts::ui
