#pragma once
// The controls the setup screen's cards are built from: named so tests and keys can find them.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "common/ui/EntryBox.h"

namespace setup::ui::widgets {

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

inline QLabel* Text(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

inline common::ui::EntryBox* Box(const QString& name, QWidget* parent,
                                 common::ui::EntryBox::Kind kind = common::ui::EntryBox::Kind::Text) {
    auto* b = new common::ui::EntryBox(parent, kind);
    b->setObjectName(name);
    return b;
}

// Enter and Down move along the boxes, and from the last to `after` (the card's OK); Up moves back.
template <class Boxes> void Chain(const Boxes& boxes, QWidget* after) {
    const size_t n = boxes.size();
    for (size_t i = 0; i < n; ++i) {
        boxes[i]->SetNext(i + 1 < n ? static_cast<QWidget*>(boxes[i + 1]) : after);
        if (i > 0) boxes[i]->SetPrevious(boxes[i - 1]);
    }
}

} // namespace setup::ui::widgets
