#pragma once
// The push button every screen makes: named as the tests and the keys find it ("OK", "Cancel", "Help"),
// and never a dialog's automatic default, so that Enter presses only the button ScreenKeys says.
#include <QPushButton>
#include <QString>

namespace common::ui {

inline QPushButton* ScreenButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace common::ui
