/*
 * Makes a screen on the heap as a child of the opener's top-level window, not of the opener
 * itself.
 */
#pragma once
#include <QWidget>
#include <utility>

namespace common::ui {

// The parent goes last, after any arguments of the screen's own, so its constructor must take them
// in that order. A null opener gives a screen with no parent, which the caller must then delete.
template <class Screen, class... Args> Screen* NewScreen(const QWidget* opener, Args&&... args) {
    return new Screen(std::forward<Args>(args)..., opener ? opener->window() : nullptr);
}

} // namespace common::ui
