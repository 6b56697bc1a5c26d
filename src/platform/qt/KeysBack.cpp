#include "platform/qt/KeysBack.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

namespace platform {
namespace {

// The window given the keys back, until the display is seen to give them.
struct Handover {
    QPointer<QWindow> Window;
    QDeadlineTimer Limit;
};

Handover& UnderWay() {
    static Handover handover;
    return handover;
}

// The display's connection; null where there is no X display to ask (the offscreen platform answers for
// X too, without one).
xcb_connection_t* Display() {
    if (!qGuiApp || QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The program's window that X window is, if any. Only windows made already are asked: asking another
// for its id would make it.
QWindow* ProgramWindow(xcb_window_t id) {
    if (id == XCB_NONE) return nullptr;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == id) return w;
    return nullptr;
}

// Whether `now` holding the keys means the handover to `given` has landed: the window itself, or a window
// over it that blocks it (a message box still open over it, the modal window the keys are passed on to).
bool LandedOn(const QWindow* given, const QWindow* now) {
    return given && now && now->isVisible() &&
           (now == given || given->isAncestorOf(now) || now == QGuiApplication::modalWindow());
}

// Which window the display gives the keys to now: none of the program's is null. Nothing where there is
// no display to ask.
std::optional<QWindow*> DisplayKeys(xcb_connection_t* display) {
    if (!display) return std::nullopt;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(display, xcb_get_input_focus(display), nullptr);
    if (!reply) return std::nullopt;
    QWindow* window = ProgramWindow(reply->focus);
    std::free(reply);
    return window;
}

// The display tells each window given the keys as it gives them; a handover lands with the first of
// these that names the window given them, whatever follows it before the program next looks.
class FocusWatch : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !UnderWay().Window) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
        const auto* in = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        // Told only because the pointer stands over the window, not given the keys.
        if (in->detail == XCB_NOTIFY_DETAIL_POINTER) return false;
        if (LandedOn(UnderWay().Window, ProgramWindow(in->event))) UnderWay() = {};
        return false;
    }
};

void WatchTheDisplay() {
    static bool watching = false;
    if (watching || !qGuiApp) return;
    watching = true;
    static FocusWatch watch;
    qGuiApp->installNativeEventFilter(&watch);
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
    // Only a window manager gives the keys later than asked; elsewhere the platform gives them at once. Qt
    // counts the window active as soon as it hears its own asking go by, before the window manager has
    // acted: only the display says they have landed.
    xcb_connection_t* display = Display();
    const std::optional<QWindow*> now = DisplayKeys(display);
    if (own && now && !LandedOn(own, *now)) {
        WatchTheDisplay();
        UnderWay() = {own, QDeadlineTimer(KeysBackLimitMs)};
    } else {
        UnderWay() = {};
    }
    if (control && control->window() == &window && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

bool KeysBackUnderWay() {
    Handover& handover = UnderWay();
    if (handover.Window && handover.Window->isVisible() && !handover.Limit.hasExpired()) {
        // Landed meanwhile without the display telling (given them before it was watched).
        const std::optional<QWindow*> now = DisplayKeys(Display());
        if (!now || !LandedOn(handover.Window, *now)) return true;
    }
    handover = {};
    return false;
}

} // namespace platform
