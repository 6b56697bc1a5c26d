#pragma once
// The entry highlight for a box that is not an entry box (a several-line text, a list, a drop-down list):
// pale cyan while it has the focus, white otherwise.
#include <QWidget>

namespace common::ui {

void HighlightOnFocus(QWidget* box);

} // namespace common::ui
