#pragma once
// How a screen is opened: NewScreen<Screen>(opener, arguments...) makes it and records the window it was
// opened from. The window manager keeps it in front of that window (FrontWindows); when that window closes,
// the screen passes to the window that one was opened from.
#include <QWidget>
#include <type_traits>
#include <utility>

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

// Makes the screen with its arguments and, as its last one, the window it is made over (ScreenParent),
// where its constructor takes one; records its opener.
template <class Screen, class... Args> Screen* NewScreen(const QWidget* opener, Args&&... args) {
    Screen* screen;
    if constexpr (std::is_constructible_v<Screen, Args&&..., detail::MadeOver>)
        screen = new Screen(std::forward<Args>(args)..., detail::MadeOver{ScreenParent(opener)});
    else
        screen = new Screen(std::forward<Args>(args)...);
    RecordOpener(*screen, opener);
    return screen;
}

} // namespace common::ui
