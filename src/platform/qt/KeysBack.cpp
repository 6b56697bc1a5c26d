#include "platform/qt/KeysBack.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace platform {

void GiveKeysBack(QWidget& window, QWidget* control) {
    // Qt asks the window manager for the keys unless the window it counts as holding them (the screen or
    // message closing now, or one still open over this window) stands over this window: then it sets them
    // itself. Loosened from this window for the asking, the holder leaves the asking to the window manager;
    // the window system hears of the tie only as a window shows, so for it nothing changes.
    QWindow* own = window.windowHandle();
    QWindow* holder = QGuiApplication::focusWindow();
    QPointer<QWindow> over;
    if (own && holder && holder != own && holder->isTopLevel() && own->isAncestorOf(holder)) {
        over = holder->transientParent();
        holder->setTransientParent(nullptr);
    }
    window.activateWindow();
    if (over && holder) holder->setTransientParent(over);
    if (control && control->window() == &window && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace platform
