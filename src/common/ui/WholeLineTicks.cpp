/*
 * Filters the whole program's mouse events and replaces those on a tick box's or option's line
 * with the same event at the centre of its indicator. Qt's own button handling then does the
 * ticking, so signals and option groups work as usual.
 */
#include "common/ui/WholeLineTicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace common::ui {
namespace {

class WholeLineTicker : public QObject {
  public:
    static constexpr const char* Name = "wholeLineTicks";
    explicit WholeLineTicker(QObject* parent) : QObject(parent) { setObjectName(Name); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        auto* tick = qobject_cast<QAbstractButton*>(watched);
        if (!tick || !(qobject_cast<QCheckBox*>(tick) || qobject_cast<QRadioButton*>(tick))) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // The event sent below passes through this same filter again; finding it at the box's
        // centre already is what ends the recursion.
        const QPoint box = BoxCentre(tick);
        // Off the line (a press dragged away) stays as it is; on the box already, nothing to move.
        if (!tick->rect().contains(at) || at == box) return false;
        // Press, move and release are all moved alike, so the button sees one whole click on its
        // box.
        QMouseEvent onBox(type, box, tick->mapTo(tick->window(), box), tick->mapToGlobal(box),
                          mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        QCoreApplication::sendEvent(tick, &onBox);
        // The original goes no further once true is returned, so it takes over the answer the
        // replacement got.
        event->setAccepted(onBox.isAccepted());
        return true;
    }

  private:
    // Asks the style where it draws the indicator, as that place varies with style and layout
    // direction.
    static QPoint BoxCentre(const QAbstractButton* tick) {
        QStyleOptionButton option;
        option.initFrom(tick);
        const auto element = qobject_cast<const QRadioButton*>(tick) ? QStyle::SE_RadioButtonIndicator
                                                                     : QStyle::SE_CheckBoxIndicator;
        return tick->style()->subElementRect(element, &option, tick).center();
    }
};

} // namespace

// Needs the application object to exist and does nothing without it. The filter is the
// application's child, found by name, so a second call adds no second filter.
void InstallWholeLineTicks() {
    if (!qApp || qApp->findChild<QObject*>(WholeLineTicker::Name, Qt::FindDirectChildrenOnly)) return;
    qApp->installEventFilter(new WholeLineTicker(qApp));
}

} // namespace common::ui
