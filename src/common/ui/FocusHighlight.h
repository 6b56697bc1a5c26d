#pragma once
// The entry highlight for a box that is not an entry box (a several-line text, a list, a drop-down list):
// pale cyan while it has the focus, white otherwise.
#include <QWidget>
#include <functional>

namespace common::ui {

void HighlightOnFocus(QWidget* box);

// A box that shows a value and never keeps the focus while `to` names a control: reached by Tab, a click or
// the code, it hands the focus on to that control at once, without its highlight or its check on leaving;
// reached by a key going back (Shift+Tab, Up: FocusTravelOfLastMove) it hands it to the control before it
// in the tab order, so that the clerk can go back past it. While `to` gives null the box takes the focus as any box. The box takes the Tab key.
void HandFocusOn(QWidget* box, std::function<QWidget*()> to);

} // namespace common::ui
