#pragma once
// Keeps every window in front of the window it was opened from. The opener usually waits disabled
// behind it; a window manager that raises the opener when it is clicked would otherwise hide the window
// the keys belong to, and leave the keys with a window that takes none.
#include <QWidget>

namespace common::ui {

// Installed once for the program: a window shown while another of the program's windows has the keys
// is opened from that one (from the window it was made over, where that one is further back) and the
// window manager keeps it in front of it; a window that closes hands the windows opened from it on to
// its own opener. A window waiting behind another (disabled, or with no control able to take the keys)
// that is activated gives the keys to the window in front of it.
void InstallFrontWindows();

} // namespace common::ui
