#pragma once
// The controls the setup and print cards are built from: named so tests and keys can find them.
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "common/ui/EntryBox.h"

namespace common::ui::cards {

inline QRadioButton* Option(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Options that choose among each other wherever they stand (in one frame or across two): an arrow key
// chooses the next one, and Tab stops once in the set.
template <class Options> QButtonGroup* OptionSet(const Options& options, QObject* owner) {
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* o : options)
        group->addButton(o);
    return group;
}

// Leaves none of a set's options chosen.
inline void ClearOptions(QButtonGroup* group) {
    if (!group) return;
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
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
        // Up in the first box stays there; a card that has a box before the chain sets it afterwards.
        boxes[i]->SetPrevious(i > 0 ? boxes[i - 1] : boxes[0]);
    }
}

namespace detail {
class SideKeys : public QObject {
  public:
    SideKeys(QWidget* left, QWidget* right) : QObject(left), left_(left), right_(right) {
        left->installEventFilter(this);
        right->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        QWidget* target = watched == left_ && key == Qt::Key_Right   ? right_.data()
                          : watched == right_ && key == Qt::Key_Left ? left_.data()
                                                                     : nullptr;
        if (!target) return false;
        target->setFocus(key == Qt::Key_Right ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

  private:
    QPointer<QWidget> left_;
    QPointer<QWidget> right_;
};
} // namespace detail

// Two boxes on one line: Right in the left box moves to the right one, Left in the right box back.
inline void SideBySide(QWidget* left, QWidget* right) {
    new detail::SideKeys(left, right);
}

} // namespace common::ui::cards
