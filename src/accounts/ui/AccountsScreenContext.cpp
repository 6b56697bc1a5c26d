#include "accounts/ui/AccountsScreenContext.h"

#include <QComboBox>

namespace accounts::ui {

void SetListBackground(QComboBox* list, bool white, const common::ScreenGeometry& screen) {
    QPalette pal = list->palette();
    const auto back = screen.FormBackColour;
    const QColor colour = white ? QColor(Qt::white) : QColor(back.R, back.G, back.B);
    for (auto role : {QPalette::Base, QPalette::Button}) {
        pal.setColor(role, colour);
        pal.setColor(QPalette::Disabled, role, colour);
    }
    list->setPalette(pal);
}

} // namespace accounts::ui
