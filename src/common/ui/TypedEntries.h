#pragma once
// What a dialog's entry controls hold (boxes, several-line texts, ticks, option buttons, lists), so that
// its Cancel can tell whether anything was typed or chosen since it opened and ask before losing it.
#include <QStringList>
#include <QWidget>

namespace common::ui {

// One line per entry control of the dialog, in the order of its children: boxes and texts trimmed, ticks
// and options as set, lists by the entry chosen. Buttons that only act are left out.
QStringList TypedEntries(const QWidget& dialog);

} // namespace common::ui
