#pragma once
// The window flags of a screen that opens over the program's windows.
#include <Qt>

namespace common::ui {

// A dialog, which the window manager keeps in front of the window that owns it (its parent's window, or
// the program's other windows when it has none): a plain window falls behind the main window when that
// is clicked. The title bar keeps a main window's buttons.
inline constexpr Qt::WindowFlags ScreenWindowFlags =
    Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

} // namespace common::ui
