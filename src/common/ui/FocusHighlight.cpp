#include "common/ui/FocusHighlight.h"
#include "common/ui/ScreenColours.h"

#include <QComboBox>
#include <QEvent>

#include "common/ui/ScreenHelpers.h"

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

} // namespace

void HighlightOnFocus(QWidget* box) {
    new FocusColour(box);
}

} // namespace common::ui
