#pragma once
// Keeps every window in front of the window it was opened from. The opener usually waits disabled
// behind it; a window manager that raises the opener when it is clicked would otherwise hide the window
// the keys belong to, and leave the keys with a window that takes none.
#include <QWidget>

namespace common::ui {

// Installed once for the program: the window manager keeps each window in front of the window it was
// opened from (common/ui/Opener.h; a window not opened that way, as a message box, is opened from the
// window it is made over); a window that closes hands the windows opened from it on to its own opener. A
// window recorded waiting behind another (Opener.h: OpenScreen with its opener waiting, MarkWaiting,
// WaitAcrossChain) that is activated gives the keys to the window in front of it: the one opened from it
// last.
void InstallFrontWindows();

} // namespace common::ui
