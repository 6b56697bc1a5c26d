#include "common/ui/FocusHighlight.h"
#include "common/ui/ScreenColours.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

namespace common::ui {
namespace {

class FocusColour : public QObject {
  public:
    explicit FocusColour(QWidget* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        Colour();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) Colour();
        return false;
    }

  private:
    void Colour() {
        QPalette pal = box_->palette();
        const QColor colour = box_->hasFocus() ? QColor(EntryHighlight.R, EntryHighlight.G, EntryHighlight.B)
                                               : QColor(Qt::white);
        // A closed list draws its face in the button colour, shaded by the style: it is given the plain
        // colour of the boxes.
        if (auto* list = qobject_cast<QComboBox*>(box_)) {
            SetListFace(list, colour);
            return;
        }
        common::ui::SetBackRoles(pal, {QPalette::Base}, colour, false);
        box_->setPalette(pal);
    }

    QWidget* box_;
};

class FocusHandedOn : public QObject {
  public:
    FocusHandedOn(QWidget* box, std::function<QWidget*()> to) : QObject(box), box_(box), to_(std::move(to)) {
        box->setFocusPolicy(Qt::StrongFocus);
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && handing_) {
            handing_ = false;
            return true; // the box never showed that it had the focus
        }
        if (event->type() != QEvent::FocusIn) return false;
        QWidget* const to = to_();
        if (!to) return false;
        // The way the clerk was going, by the key that left the control before: Shift+Tab or Up goes back
        // past the box, anything else (a click too) on to `to`.
        const bool back = FocusTravelOfLastMove() == FocusTravel::Back;
        QWidget* const target = back ? TabStopBefore() : to;
        if (!target || target == box_) return false;
        handing_ = true;
        target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        handing_ = false;
        return true;
    }

  private:
    // The control Shift+Tab would have reached from here: the one before in the chain that takes Tab.
    QWidget* TabStopBefore() const {
        for (QWidget* w = box_->previousInFocusChain(); w && w != box_; w = w->previousInFocusChain())
            if (w->window() == box_->window() && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                return w;
        return nullptr;
    }

    QWidget* box_;
    std::function<QWidget*()> to_;
    bool handing_ = false;
};

} // namespace

void HighlightOnFocus(QWidget* box) {
    new FocusColour(box);
}

void HandFocusOn(QWidget* box, std::function<QWidget*()> to) {
    new FocusHandedOn(box, std::move(to));
}

} // namespace common::ui
