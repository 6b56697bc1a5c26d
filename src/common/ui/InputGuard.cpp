/*
 * Holds back the clerk's input while the program works, and shows that it is busy by the pointer
 * and a disabled screen. An event filter on the whole application swallows input while events are
 * still processed, either for one pass or until a condition or time limit is met. The guards undo
 * their effect when destroyed, so they belong in a scope around the work.
 */
#include "common/ui/ScreenHelpers.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>

namespace common::ui {

namespace {
class InputDropper : public QObject {
  public:
    explicit InputDropper(const QWidget* answering) : answering_(answering) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous events come from the window system; those the program sends itself pass, as
        // does input to the answering window.
        if (!event->spontaneous() || Answering(watched)) return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        // A close asked for through the window system is dropped; the program's own close() still
        // works.
        case QEvent::Close:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

  private:
    // The window's own input reaches first its handle, then its widgets.
    bool Answering(QObject* watched) const {
        // With no answering window, or once it has been destroyed, no window is exempt.
        if (!answering_) return false;
        if (const auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == answering_;
        if (const auto* handle = qobject_cast<QWindow*>(watched)) return handle == answering_->windowHandle();
        return false;
    }
    QPointer<const QWidget> answering_;
};
} // namespace

InputDropped::InputDropped(const QWidget* answering) : filter_(new InputDropper(answering)) {
    QCoreApplication::instance()->installEventFilter(filter_);
}

InputDropped::~InputDropped() {
    delete filter_; // removed from the application with it
}

void PumpHoldingInput(const QWidget* answering) {
    const InputDropped dropped(answering);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// An unset `done` waits out the whole limit and gives false. Dropped input is lost, while
// KeptForAfter leaves it queued for the next ordinary event pass.
bool WaitHoldingInput(const std::function<bool()>& done, int limitMs, HeldInput held) {
    const auto isDone = [&done] { return done && done(); };
    std::optional<InputDropped> dropped;
    if (held == HeldInput::Dropped) dropped.emplace();
    const QEventLoop::ProcessEventsFlags flags =
        QEventLoop::WaitForMoreEvents |
        (held == HeldInput::KeptForAfter ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    const QDeadlineTimer limit(limitMs);
    // Wakes the wait at its limit when no other event comes; set again should it wake a little early.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!isDone() && !limit.hasExpired()) {
        // At least 1 ms: with under a millisecond left, remainingTime() can round to 0.
        if (!wake.isActive()) wake.start(static_cast<int>(std::max<qint64>(1, limit.remainingTime())));
        QCoreApplication::processEvents(flags);
    }
    // Asked once more, so work that finishes just at the limit counts as done. `done` must
    // therefore bear being called again after it has given true.
    return isDone();
}

Hourglass::Hourglass(bool shown) {
    Show(shown);
}

Hourglass::~Hourglass() {
    Show(false);
}

void Hourglass::Show(bool on) {
    // Override cursors form a stack, so each set needs exactly one restore; showing twice must not
    // push twice.
    if (on == shown_) return;
    shown_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Laid on top of an hourglass already showing, which comes back when this one is removed.
PointerForMessage::PointerForMessage() {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

PointerForMessage::~PointerForMessage() {
    QApplication::restoreOverrideCursor();
}

// The focus is noted before the screen is disabled, because disabling takes it away. A control
// outside the screen is not remembered.
BusyScreen::BusyScreen(QWidget* screen) : screen_(screen), focus_(screen->window()->focusWidget()) {
    if (focus_ && !screen->isAncestorOf(focus_) && focus_ != screen) focus_ = nullptr;
    screen->setEnabled(false);
}

BusyScreen::~BusyScreen() {
    Release();
}

// May be called before the destructor, which then does nothing more. The screen is enabled first,
// since a disabled control cannot take the focus.
void BusyScreen::Release() {
    if (released_ || !screen_) return;
    released_ = true;
    screen_->setEnabled(true);
    QWidget* now = screen_->window()->focusWidget();
    // Focus that the work itself has put on the screen is left where it is.
    const bool placedOnScreen = now && (now == screen_ || screen_->isAncestorOf(now));
    if (focus_ && !placedOnScreen && focus_->isEnabled() && focus_->isVisible() &&
        focus_->window() == screen_->window())
        focus_->setFocus(Qt::OtherFocusReason);
}

} // namespace common::ui
