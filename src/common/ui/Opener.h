#pragma once
// How a screen is opened: NewScreen<Screen>(opener, arguments...) makes it and records the window it was
// opened from; OpenScreen(screen, opener, how) does the rest of its opening and its closing. The window
// manager keeps it in front of that window (FrontWindows); when that window closes, the screen passes to
// the window that one was opened from.
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/ScreenLayout.h"

class QDialog;

namespace common::ui {

// The window a screen opened from `opener` is made over: the program's main window behind the opener (the
// first window in its chain that is not a dialog), or none for an opener standing alone. Never the opener's
// own dialog: Qt disables and deletes a widget's windows with it, and an opener waits disabled behind its
// screen, or closes and leaves it open.
QWidget* ScreenParent(const QWidget* opener);

// Records that `screen` is opened from `opener` (its window), now: a screen kept loaded and opened again,
// perhaps from another window, is recorded at each opening.
void RecordOpener(QWidget& screen, const QWidget* opener);

// The window `screen` was recorded opened from (passed on as openers close), or null when none is
// recorded; `recorded` says which.
QWidget* RecordedOpener(const QWidget& screen, bool* recorded = nullptr);

// The order in which the screens were recorded opened: a later opening has a larger number.
unsigned long long OpeningOrder(const QWidget& screen);

// Passes the screens opened from `window` to the window it was opened from: called as a window closes.
void PassOnScreensOf(const QWidget* window);

namespace detail {
// Converts to QWidget* alone: never passed for a constructor's last flag or number.
struct MadeOver {
    QWidget* Window;
    template <class T>
    requires std::is_same_v<T, QWidget*>
    operator T() const { return Window; }
};
} // namespace detail

// Makes the screen with its arguments and, as its last one, the window it is made over (ScreenParent);
// records its opener. A screen whose constructor takes no window last does not compile: made over
// nothing, it would stand alone behind the window it was opened from.
template <class Screen, class... Args> Screen* NewScreen(const QWidget* opener, Args&&... args) {
    static_assert(std::is_constructible_v<Screen, Args&&..., detail::MadeOver>,
                  "NewScreen: the screen's constructor takes, last, the window it is made over (QWidget* parent)");
    Screen* screen = new Screen(std::forward<Args>(args)..., detail::MadeOver{ScreenParent(opener)});
    RecordOpener(*screen, opener);
    return screen;
}

// Where a screen stands as it opens.
struct Placement {
    enum class Kind { Centred, At, GrownFromControl, GrownFromPoint, WhereItStands };
    Kind How = Kind::Centred;
    QPoint Point;                    // At: the frame's top-left; GrownFromPoint: the point
    QPointer<const QWidget> Control; // GrownFromControl: the control it grows from
    std::optional<int> TopTwips;     // GrownFromControl: its top, when not centred
    int Speed = 0;                   // the practice's window opening speed for the animation
    std::optional<int> LeftTwips;    // GrownFromControl: its left, when not centred

    // Centred on the screen, at the size its layout gives when it was never sized.
    static Placement Centred() { return {}; }
    // Its frame's top-left at a point of the screen (pixels), kept wholly on the screen.
    static Placement At(QPoint topLeft) { return {Kind::At, topLeft, {}, {}, 0}; }
    // Grown by the opening animation from a control to the centre of the screen (or to `topTwips`, and
    // `leftTwips`, where given).
    static Placement GrownFrom(const QWidget* control, int speed, std::optional<int> topTwips = std::nullopt,
                               std::optional<int> leftTwips = std::nullopt) {
        return {Kind::GrownFromControl, {}, control, topTwips, speed, leftTwips};
    }
    // Grown from a point of the screen (a grid's cell, a point of a chart) to the centre.
    static Placement GrownFromPoint(QPoint onScreen, int speed) {
        return {Kind::GrownFromPoint, onScreen, {}, {}, speed};
    }
    // Where it stands already: placed by its own code, or kept loaded where it was.
    static Placement WhereItStands() { return {Kind::WhereItStands, {}, {}, {}, 0}; }
};

// How a screen opens: its colours and the screen it is centred on, its place, whether its opener waits
// (disabled behind it) and where the keys go when it closes.
struct Opening {
    const ScreenGeometry* Screen = nullptr; // the colour scheme and the screen; none: neither applied
    Placement Place = Placement::Centred();
    bool OpenerWaits = true;
    // Where the keys go when it closes, for an opener that waits: the control that opened it (the
    // opener's focused control, for a window) when none is given.
    QPointer<QWidget> KeysBackTo;
    // Run once the colours are applied, before the screen is placed: false leaves it unopened.
    std::function<bool(QWidget& screen)> BeforeShowing;
    // Blocks the window it is made over while it is open (Qt::WindowModal), the rest of the program
    // going on: a view over its screen, a stationery screen over its wizard.
    bool BlocksWindowBehind = false;
};

// The one way a screen opens: recorded opened from `opener` (a control or a window), coloured by the
// scheme, made ready (BeforeShowing), its opener's window waiting when asked (for the window the screen
// is made over, the main window, its own controls: disabling a window disables the windows made over
// it), placed, shown and given the keys. When it closes (closed, deleted, or hidden when it is not deleted
// on closing) the waiting window is enabled again and the keys go back to the control that opened it.
// false when BeforeShowing refused it.
bool OpenScreen(QWidget& screen, QWidget* opener, const Opening& how);

// A screen that acts on what `holder` keeps (its list, its chart, its own handlers) goes at once when
// `holder` goes: left open, a made-over screen outlives the window it was opened from, and its buttons
// would act on what is no more.
void GoesWith(QWidget& screen, QObject& holder);

// The modal form of OpenScreen, for a dialog whose answer its caller needs before going on: opened as
// OpenScreen opens it, modal to the whole program from its first showing, and run until it closes. Its
// result; QDialog::Rejected when BeforeShowing refused it.
int OpenScreenModal(QDialog& dialog, QWidget* opener, const Opening& how);

// Where the keys go when `screen`, opened by OpenScreen with its opener waiting, closes, in place of what
// its opening said: for a screen whose way of closing decides it (its OK to one control, its Cancel to
// another). Nothing for a screen not open so.
void SendKeysBackTo(const QWidget& screen, QWidget* control);

// Whether `window` waits behind a screen opened from it: recorded by OpenScreen, or by MarkWaiting for a
// window whose waiting is not one screen's life (the main menu across a chain of its screens).
bool Waiting(const QWidget* window);
void MarkWaiting(const QWidget* window, bool waiting);

// A window that waits across a chain of screens opened from it (a wizard's pages, each handing on to the
// next): disabled and marked waiting (MarkWaiting) until the chain ends, by EndWaitAcrossChain where the
// chain gives it back, or, once a screen opened from it has shown, however its last screen goes (the close
// box included) when none opened from it, near or far, stands open. The keys then go back to `keysTo`, or to the control that had them as the
// wait began. A window waiting already waits on.
void WaitAcrossChain(QWidget& window, QWidget* keysTo = nullptr);
// Ends the wait now: the window enabled, in front, with the keys on `keysTo` where given. Nothing for a
// window not waiting across a chain.
void EndWaitAcrossChain(QWidget& window, QWidget* keysTo = nullptr);

} // namespace common::ui
