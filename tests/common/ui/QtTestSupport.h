#pragma once
// What every screen test needs: one QApplication for the test program, with the program's keys as the
// clerk has them, and a PNG of a screen under
// $SCREENSHOT_DIR so anyone can look at it without running the program.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/ProgramApplication.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

#ifdef PAYROLL_TEST_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "payroll-tests";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: tearing Qt down among the other statics at exit crashes.
    // The program's own, which tells the clerk of a file error a screen lets out.
    static QApplication* app = new common::ui::ProgramApplication(argc, argv);
    common::ui::InstallProgramKeys();
    return *app;
}

// Waits until the window itself has the keys. Qt's own qWaitForWindowActive also counts a window that
// stands in front of the active one (transient for it) as active, before the keys have reached it.
// Whether the display has given the window the keys. Qt counts a window active as soon as the program asks
// the window manager for it (it hears its own request go by), before the window manager has acted, and
// a window closed meanwhile leaves the late handover to land where Qt no longer hears it: a test goes on
// once the display says so too. Without a display, Qt's word is all there is.
inline bool DisplayKeysOn(const QWidget* window) {
#ifdef PAYROLL_TEST_XCB
    // Only the X platform itself has a display to ask (the offscreen one answers for X too, without one).
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return true;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window || !window->windowHandle()) return !x11;
    xcb_connection_t* connection = x11->connection();
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool on = reply && reply->focus == static_cast<xcb_window_t>(window->winId());
    free(reply);
    return on;
#else
    return true;
#endif
}

namespace settling {

// Counts the work the program is given as it runs: every event but its timers' ticks (a clock, not work
// waiting) and the marks the settling posts to `marks`.
class WorkSeen : public QObject {
  public:
    explicit WorkSeen(const QObject& marks) : marks_(&marks) { QCoreApplication::instance()->installEventFilter(this); }
    int Count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != marks_ && event->type() != QEvent::Timer) ++Count;
        return false;
    }

  private:
    const QObject* marks_;
};

} // namespace settling

// Lets the program finish what it has set going: what it posted runs, with what that posts in turn (a
// screen's closing hands on to the window behind it that way), and the windows closed meanwhile go. Waits,
// however long a busy machine takes, until a mark posted behind it all comes through with no other work
// before or after it: the program has nothing left waiting. False, and the test failed, should it never
// settle within the deadline. What the display has yet to send is not the program's: wait for that by
// what it brings (WaitForKeys, WaitPlacedOnceFramed).
inline bool Settle(int timeoutMs = 10000) {
    const QDeadlineTimer deadline(timeoutMs);
    QObject marks; // going, it takes a mark still on its way with it
    settling::WorkSeen work(marks);
    while (!deadline.hasExpired()) {
        work.Count = 0;
        bool reached = false;
        QMetaObject::invokeMethod(&marks, [&reached] { reached = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&reached] { return reached; }, static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        if (work.Count == 0) return true;
    }
    ADD_FAILURE() << "the program never settled: it still had work waiting after " << timeoutMs << " ms";
    return false;
}

inline bool WaitForKeys(QWidget* window, int timeoutMs = 5000) {
    return QTest::qWaitFor(
        [window] { return QApplication::activeWindow() == window->window() && DisplayKeysOn(window->window()); },
        timeoutMs);
}

// Waits, however long a loaded machine takes, until the program says the shown window is done with its
// frame: framed by the window manager (or never to be) and placed again by it where it was placed.
inline bool WaitPlacedOnceFramed(const QWidget& window, int timeoutMs = 10000) {
    return QTest::qWaitFor([&window] { return common::ui::PlacedOnceFramed(window); }, timeoutMs);
}

// Whether the window has been activated since the watch began: the window system's answer to a click on
// it, which the program's own answer follows.
class ActivationSeen : public QObject {
  public:
    explicit ActivationSeen(QWidget& window) : window_(&window) { window.installEventFilter(this); }
    bool Seen() const { return seen_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowActivate) seen_ = true;
        return false;
    }

  private:
    QPointer<QWidget> window_;
    bool seen_ = false;
};

// Whether the window manager keeps `window` in front of `behind`: `behind` is a window it is transient
// for, near or far.
inline bool KeptInFrontOf(const QWidget& window, const QWidget& behind) {
    for (const QWindow* w = window.windowHandle() ? window.windowHandle()->transientParent() : nullptr; w;
         w = w->transientParent())
        if (w == behind.windowHandle()) return true;
    return false;
}

// A point of the window (global) that a click reaches: clear of its controls and of every other window of
// the program that may stand in front of it. None where the window may be wholly covered.
inline std::optional<QPoint> ClearPointOf(const QWidget& window) {
    const QRect inside = window.rect().adjusted(3, 3, -3, -3);
    const QPoint candidates[] = {inside.bottomLeft(),
                                 inside.bottomRight(),
                                 inside.topLeft(),
                                 inside.topRight(),
                                 {inside.center().x(), inside.bottom()},
                                 {inside.center().x(), inside.top()},
                                 {inside.left(), inside.center().y()},
                                 {inside.right(), inside.center().y()}};
    for (const QPoint& p : candidates) {
        if (window.childAt(p)) continue;
        const QPoint global = window.mapToGlobal(p);
        bool covered = false;
        for (const QWidget* w : QApplication::topLevelWidgets())
            covered = covered || (w != &window && w->isVisible() && !KeptInFrontOf(window, *w) &&
                                  w->frameGeometry().contains(global));
        if (!covered) return global;
    }
    return std::nullopt;
}

// A click on the window as the clerk clicks: on a display, the pointer's own press through the window
// system (xdotool's XTest), which the window manager always answers by giving the window the keys, where
// a program's request to activate may be refused or left waiting on a busy machine. Offscreen no window
// manager stands between: the platform activates the window at once. Empty once clicked; else why not.
inline std::string ClickOnWindow(QWidget& window) {
    if (QGuiApplication::platformName() != "xcb") {
        window.activateWindow();
        return {};
    }
    const std::optional<QPoint> at = ClearPointOf(window);
    if (!at)
        return "no part of " + window.objectName().toStdString() +
               " is clear of its controls and other windows";
    QProcess click;
    click.start("xdotool", {"mousemove", QString::number(at->x()), QString::number(at->y()), "click", "1"});
    // However long a busy machine takes to start it: it asks the display nothing of this program.
    if (!click.waitForFinished(60000)) return "xdotool did not click: " + click.errorString().toStdString();
    if (click.exitStatus() != QProcess::NormalExit || click.exitCode() != 0)
        return "xdotool failed: " + click.readAllStandardError().toStdString();
    return {};
}

inline void SaveScreenshot(QWidget* widget, const QString& name) {
    QString dir = qEnvironmentVariable("SCREENSHOT_DIR", PAYROLL_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    widget->grab().save(dir + "/" + name + ".png");
}

// The colour of a box's or list's face as drawn: three points down its left side, clear of the frame
// and the text.
inline std::vector<QColor> FaceColours(QWidget* box) {
    const QImage image = box->grab().toImage();
    return {image.pixelColor(4, 4), image.pixelColor(4, image.height() / 2),
            image.pixelColor(4, image.height() - 5)};
}

// How far two colours stand apart to the eye, as the contrast ratio of the web's accessibility guidelines:
// 1 for the same colour, 21 for black on white.
inline double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The entries of the menu Shift+F10 opens on the widget, the menu then closed by Escape; empty when no
// menu opens.
inline QStringList MenuOpenedByShiftF10(QWidget* widget) {
    QStringList items;
    QTimer::singleShot(0, [&items] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            for (QAction* a : menu->actions())
                items << a->text();
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
    Settle();
    return items;
}

// Puts the keys of a list grid on `row` (counted from 0) as the clerk does, by its keys: Ctrl+Home to the
// top, down past the row and back up to it, so that the last step lands on it whatever row it started on.
// The grid needs a row below `row`.
inline void KeysToRow(QAbstractItemView* grid, int row) {
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i <= row; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Up);
}

// The window holding the widget lies wholly inside the available area of a screen, frame and all:
// every part of it can be seen and reached.
inline bool WhollyOnScreen(const QWidget& widget) {
    const QRect frame = widget.window()->frameGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame)) return true;
    return false;
}

// Whether `window` is made over `over` (its parent, or further back): closed or disabled with it.
inline bool MadeOver(const QWidget& window, const QWidget& over) {
    for (const QWidget* w = window.parentWidget(); w; w = w->parentWidget())
        if (w == &over) return true;
    return false;
}

// The program's window of that object name that is shown, or null.
inline QWidget* ShownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// Deletes the windows a case left open whose class inherits `className`; deleting one may take others
// with it, so each is checked as it comes.
inline void DeleteWindowsOf(const char* className) {
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(className)) windows.emplace_back(w);
    for (const auto& w : windows)
        delete w.data();
}
