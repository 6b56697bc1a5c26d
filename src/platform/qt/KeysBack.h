#pragma once
// Giving the keys back to the window behind as a screen or message over it closes.
#include <QWidget>

namespace platform {

// Gives `window` the keys, on `control` when it is the window's own and can take them (null: where the
// window had them), through the window manager: never set by the program itself behind its back, which
// the window system refuses once the window manager has moved the keys later than the program last heard.
void GiveKeysBack(QWidget& window, QWidget* control = nullptr);

} // namespace platform
