#pragma once
// Giving the keys back to the window behind as a screen or message over it closes.
#include <QWidget>

namespace platform {

// Gives `window` the keys, on `control` when it is the window's own and can take them (null: where the
// window had them), through the window manager: never set by the program itself behind its back, which
// the window system refuses once the window manager has moved the keys later than the program last heard.
void GiveKeysBack(QWidget& window, QWidget* control = nullptr);

// Whether keys given back are still on their way: the window manager asked, the window still shown and the
// display not yet seen giving it them (Qt's own word comes before the window manager acts), for at most
// KeysBackLimitMs from the asking. A screen opening waits for them (OpenScreen).
bool KeysBackUnderWay();

// How long keys given back are waited for at most: longer than a busy window manager takes to act, and the
// end of the wait should it never give them (the screen then asks for the keys after all).
inline constexpr int KeysBackLimitMs = 3000;

} // namespace platform
