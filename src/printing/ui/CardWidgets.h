#pragma once
// The buttons the print menu's cards and forms are built from, named as the screens name them.
#include <QPushButton>
#include <QRadioButton>

namespace printing::ui {

// A push button that Enter does not press by default.
inline QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

inline QRadioButton* Option(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace printing::ui
