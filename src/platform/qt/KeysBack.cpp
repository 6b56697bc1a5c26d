#include "platform/qt/KeysBack.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace platform {
namespace {

// The window given the keys back, until its activation is seen.
struct Handover {
    QPointer<QWindow> Window;
    QDeadlineTimer Limit;
};

Handover& UnderWay() {
    static Handover handover;
    return handover;
}

// The window manager has acted once the window is active, or a window over it that blocks it (a message
// box still open over it, the modal window Qt hands its activation on to).
void WatchForLanding() {
    static bool watching = false;
    if (watching || !qGuiApp) return;
    watching = true;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow* now) {
        QWindow* given = UnderWay().Window;
        if (!given || !now || !now->isVisible()) return;
        if (now == given || given->isAncestorOf(now) || now == QGuiApplication::modalWindow())
            UnderWay() = {};
    });
}

} // namespace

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
    WatchForLanding();
    // Only a window manager gives the keys later than asked; elsewhere the platform gives them at once.
    if (own && QGuiApplication::focusWindow() != own && QGuiApplication::platformName() == "xcb")
        UnderWay() = {own, QDeadlineTimer(KeysBackLimitMs)};
    else
        UnderWay() = {};
    if (control && control->window() == &window && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

bool KeysBackUnderWay() {
    Handover& handover = UnderWay();
    if (handover.Window && handover.Window->isVisible() && !handover.Limit.hasExpired()) return true;
    handover = {};
    return false;
}

} // namespace platform
