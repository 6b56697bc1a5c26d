#pragma once
// A caption made with the control it names: its access letter ("&First day") takes the keys to that
// control and is drawn underlined. Tied here, not found later from where the caption stands in a layout,
// so moving the control into a row of its own cannot leave the letter reaching nothing.
#include <QLabel>
#include <QString>
#include <QWidget>

namespace common::ui {

// The caption stands in `parent`, or beside the control (in the control's parent) when none is given.
inline QLabel* Caption(const QString& text, QWidget* control, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent ? parent : control->parentWidget());
    label->setBuddy(control);
    return label;
}

} // namespace common::ui
