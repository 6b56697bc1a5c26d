#include "common/ui/FrontWindows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWindow>
#include <vector>

#include "common/ui/Opener.h"

namespace common::ui {
namespace {

// A window that opens over another or is opened over: not a list's drop-down, a tip or the opening
// animation's stand-in.
bool FramedWindow(const QWidget* w) {
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// A window that cannot take the keys itself: recorded waiting behind a screen opened from it as that
// screen opened (Opener.h). A window disabled for a step of its own work waits behind nothing.
bool WaitingWindow(const QWidget* window) {
    return Waiting(window);
}

// Enough steps for any chain of windows opened one from another; a longer one has looped.
constexpr int LongestChain = 64;

class FrontWindowKeeper : public QObject {
  public:
    static inline QPointer<FrontWindowKeeper> Instance;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate &&
            type != QEvent::EnabledChange)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (type == QEvent::EnabledChange && window && !window->isWindow()) {
            // A card enabled again after a step: the keys may have left with it.
            if (window->isEnabled() && window->window()->isActiveWindow()) KeepKeysInWindow(window->window());
            return false;
        }
        if (!FramedWindow(window)) return false;
        if (type == QEvent::Show)
            Shown(window);
        else if (type == QEvent::Hide)
            Hidden(window);
        else if (type == QEvent::WindowActivate)
            Activated(window);
        else if (window->isEnabled() && window->isActiveWindow())
            KeepKeysInWindow(window); // enabled again after a message or a step: its keys stand somewhere
        return false;
    }

  private:
    QSet<const QWidget*> keysCheck_;

    // The shown window `window` was opened from: a closed opener stands for its own.
    static QWidget* Opener(const QWidget* window) {
        QWidget* opener = RecordedOpener(*window);
        for (int step = 0; opener && !opener->isVisible() && step < LongestChain; ++step)
            opener = RecordedOpener(*opener);
        return opener && opener->isVisible() ? opener : nullptr;
    }

    // Whether `ancestor` stands anywhere in the chain of openers behind `window`.
    static bool OpenedFrom(const QWidget* window, const QWidget* ancestor) {
        const QWidget* at = RecordedOpener(*window);
        for (int step = 0; at && step < LongestChain; ++step, at = RecordedOpener(*at))
            if (at == ancestor) return true;
        return false;
    }

    // A window opened by no screen's opening (a message box, Qt's own dialogs) is opened from the window it
    // is made over.
    static void Shown(QWidget* window) {
        bool recorded = false;
        RecordedOpener(*window, &recorded);
        if (!recorded) {
            QWidget* over = window->parentWidget() ? window->parentWidget()->window() : nullptr;
            if (over && OpenedFrom(over, window)) over = nullptr;
            RecordOpener(*window, over);
        }
        KeepInFront(window, Opener(window));
    }

    // The windows opened from a window that closes are handed on to its opener.
    static void Hidden(QWidget* window) {
        std::vector<QWidget*> passed;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window && RecordedOpener(*w) == window) passed.push_back(w);
        PassOnScreensOf(window);
        for (QWidget* w : passed)
            if (w->isVisible()) KeepInFront(w, Opener(w));
    }

    void Activated(QWidget* window) {
        if (!WaitingWindow(window)) {
            KeepKeysInWindow(window);
            return;
        }
        QWidget* front = Front(window);
        if (!front) return;
        // After the activation under way has settled: the keys go to the window in front.
        QMetaObject::invokeMethod(
            front,
            [front = QPointer<QWidget>(front), waiting = QPointer<QWidget>(window)] {
                // Nothing to do where the keys have gone elsewhere meanwhile.
                if (!front || !front->isVisible() || QApplication::activeWindow() != waiting) return;
                front->raise();
                front->activateWindow();
            },
            Qt::QueuedConnection);
    }

    // The window in front of a waiting window: the one of those opened from it that was opened last, and on
    // from that one to the last of those opened from it, while there are any.
    static QWidget* Front(QWidget* waiting) {
        QWidget* at = waiting;
        for (int step = 0; step < LongestChain; ++step) {
            QWidget* latest = nullptr;
            unsigned long long when = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != at && w->isVisible() && FramedWindow(w) && Opener(w) == at &&
                    OpeningOrder(*w) >= when) {
                    latest = w;
                    when = OpeningOrder(*w);
                }
            if (!latest) break;
            at = latest;
        }
        if (at == waiting) return nullptr;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != at && OpenedFrom(modal, at))
            return modal;
        return at;
    }

    // Once the window's own code has put its focus (after the event under way), a window whose keys stand
    // nowhere (no control has the focus, or the one that had it is gone) gives them to its first control
    // in Tab order: after a message closes, the keys always stand on a control.
    void KeepKeysInWindow(QWidget* window) {
        if (keysCheck_.contains(window)) return; // one check for all the controls enabled at once
        keysCheck_.insert(window);
        QMetaObject::invokeMethod(
            this,
            [this, window = QPointer<QWidget>(window), key = static_cast<const QWidget*>(window)] {
                keysCheck_.remove(key);
                if (!window || !window->isVisible() || !window->isActiveWindow() || WaitingWindow(window))
                    return;
                const QWidget* now = window->focusWidget();
                if (now && now != window && now->isVisible() && now->isEnabled()) return;
                for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
                    if (w->window() == window && w->isVisible() && w->isEnabled() &&
                        (w->focusPolicy() & Qt::TabFocus)) {
                        w->setFocus(Qt::TabFocusReason);
                        return;
                    }
            },
            Qt::QueuedConnection);
    }

    // The window manager keeps a window in front of the window it is transient for.
    static void KeepInFront(QWidget* window, QWidget* opener) {
        if (!opener) return;
        QWindow* handle = window->windowHandle();
        QWindow* behind = opener->windowHandle();
        if (!handle || !behind || handle == behind || handle->transientParent() == behind) return;
        for (QWindow* w = behind; w; w = w->transientParent())
            if (w == handle) return; // it would stand behind itself
        handle->setTransientParent(behind);
    }
};

} // namespace

void InstallFrontWindows() {
    if (FrontWindowKeeper::Instance || !qApp) return;
    auto* keeper = new FrontWindowKeeper;
    keeper->setParent(qApp);
    qApp->installEventFilter(keeper);
    FrontWindowKeeper::Instance = keeper;
}

} // namespace common::ui
