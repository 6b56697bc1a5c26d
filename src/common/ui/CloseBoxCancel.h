#pragma once
// A screen whose Cancel asks before changes are dropped is closed by the window manager (its close box,
// Alt+F4) only as its Cancel closes it: the close is turned into a press of Cancel, question and all.
class QAbstractButton;
class QWidget;

namespace common::ui {

void CloseBoxPressesCancel(QWidget& screen, QAbstractButton& cancel);

} // namespace common::ui
