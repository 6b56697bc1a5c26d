#pragma once
// The window flags of the program's windows, all here: a screen says which kind it is, never the flags.
#include <Qt>

namespace common::ui {

// A dialog, which the window manager keeps in front of the window that owns it (its parent's window, or
// the program's other windows when it has none): a plain window falls behind the main window when that
// is clicked. The title bar keeps a main window's buttons.
inline constexpr Qt::WindowFlags ScreenWindowFlags =
    Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

// A dialog whose title bar has no buttons: it closes by its own OK or Cancel only.
inline constexpr Qt::WindowFlags TitleOnlyWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// A dialog whose title bar has the close box alone.
inline constexpr Qt::WindowFlags TitleAndCloseWindowFlags = TitleOnlyWindowFlags | Qt::WindowCloseButtonHint;

// A notice shown while work goes on, with the window manager's own title bar.
inline constexpr Qt::WindowFlags NoticeWindowFlags = Qt::Dialog;

// A notice drawn without a frame (a picture that stands alone while data loads).
inline constexpr Qt::WindowFlags FramelessNoticeWindowFlags = Qt::Dialog | Qt::FramelessWindowHint;

// A window that drops down from a control and goes when the clerk clicks elsewhere (the calendar).
inline constexpr Qt::WindowFlags DropDownWindowFlags = Qt::Popup;

// A window of its own, beside the program's screens rather than in front of one (the help window).
inline constexpr Qt::WindowFlags StandAloneWindowFlags = Qt::Window;

// The opening animation's stand-in: a frameless window of its own that never takes the keys.
inline constexpr Qt::WindowFlags StandInWindowFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

} // namespace common::ui
