#include "payrun/ui/PayrunScreenContext.h"

#include <QAbstractButton>

#include "common/ui/ScreenKeys.h"

namespace payrun::ui {

void ConnectScreenButtons(const PayrunScreenContext& context, QWidget* screen, QAbstractButton* ok,
                          QAbstractButton* cancel, QAbstractButton* help) {
    if (context.Help)
        QObject::connect(help, &QAbstractButton::clicked, screen,
                         [show = context.Help, screen] { show(screen->objectName()); });
    else
        help->setEnabled(false);
    common::ui::ScreenKeys::Attach(screen, ok, cancel, [help] { help->click(); });
}

} // namespace payrun::ui
