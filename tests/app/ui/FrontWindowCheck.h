#pragma once
// The walkers' rule for a window opened over others: it stays in front of every window waiting behind it
// (disabled, or with no control left to take the keys), a click on one of those gives the keys back to
// it, and so does a message closing over it, the keys then on one of its controls.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>
#include <vector>

#include "ScreenChecks.h"
#include "common/ui/QtTestSupport.h"
#include "platform/qt/QtPrompter.h"

namespace screen_walker {

// A window of the program that cannot take the keys: disabled, or none of its controls can.
inline bool WaitsBehind(const QWidget* w) {
    if (!w->isWindow() || !w->isVisible() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
        return false;
    if (!w->isEnabled()) return true;
    for (const QWidget* c : w->findChildren<QWidget*>())
        if (c->window() == w && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
            return false;
    return true;
}

// Waits until the window has the keys, as the window system says too (under a window manager it gives
// them), after the click on another where there was one, and the program's answers have run: whether it
// has them.
inline bool WaitForKeysBack(const QPointer<QWidget>& window, const ActivationSeen* clicked = nullptr) {
    const bool back = QTest::qWaitFor(
        [&] {
            return window && (!clicked || clicked->Seen()) && QApplication::activeWindow() == window &&
                   QGuiApplication::focusWindow() == window->windowHandle() && DisplayKeysOn(window);
        },
        10000);
    Settle();
    return back && window && QApplication::activeWindow() == window;
}

inline std::vector<std::string> FrontFaults(QWidget* window) {
    std::vector<std::string> faults;
    std::vector<QPointer<QWidget>> waiting;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && WaitsBehind(w)) waiting.emplace_back(w);
    const QPointer<QWidget> alive = window;
    const QPointer<QWidget> focus = KeysAt(window);
    auto inFront = [&](const char* when) {
        for (const auto& behind : waiting)
            if (behind && behind->isVisible() && !KeptInFrontOf(*window, *behind))
                faults.push_back(std::string("front: ") + when + Describe(window) +
                                 " is not kept in front of " + Describe(behind) + ", which waits behind it");
    };
    inFront("");
    // A click on each: the window system activates it, and the keys must come back.
    for (const auto& behind : waiting) {
        if (!behind || !alive) break;
        const ActivationSeen clicked(*behind);
        if (const std::string missed = ClickOnWindow(*behind); !missed.empty()) {
            faults.push_back("front: " + missed);
            break;
        }
        // Running out is the fault told here: the keys stay with the window clicked on, or go elsewhere.
        if (!WaitForKeysBack(alive, &clicked) && alive)
            faults.push_back(clicked.Seen()
                                 ? "front: a click on " + Describe(behind) + " leaves the keys with " +
                                       Describe(QApplication::activeWindow()) + ", not " + Describe(window)
                                 : "front: the window system never activated " + Describe(behind));
        if (!alive) break;
        if (const std::string missed = ClickOnWindow(*window); !missed.empty())
            faults.push_back("front: " + missed);
        QApplication::setActiveWindow(window);
        if (!WaitForKeysBack(alive) && alive)
            faults.push_back("front: " + Describe(window) + " never had the keys back when activated");
        if (focus) focus->setFocus(Qt::OtherFocusReason);
    }
    if (!alive) return faults;
    // A message over the window, answered.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answer.stop();
            box->accept();
        }
    });
    answer.start();
    platform::QtPrompter().Tell("Check", "A message over the window.", platform::Icon::Information);
    answer.stop();
    // Running out is the fault told below: the keys not back with the window.
    (void)WaitForKeysBack(alive);
    if (!alive) return faults;
    if (QApplication::activeWindow() != window)
        faults.push_back("front: after a message the keys are with " +
                         Describe(QApplication::activeWindow()) + ", not " + Describe(window));
    if (QWidget* keys = KeysAt(window); !keys || keys == window || !keys->isVisible() || !keys->isEnabled())
        faults.push_back("front: after a message no control of " + Describe(window) + " has the focus");
    inFront("after a message ");
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
    return faults;
}

} // namespace screen_walker
