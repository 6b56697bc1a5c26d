#include "common/ui/ScreenKeys.h"

#include "common/ui/EntryBox.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/ui/FrontWindows.h"
#include "common/ui/HelpMessages.h"
#include "common/ui/WholeLineTicks.h"

namespace common::ui {

namespace {
// A disabled or hidden button cannot be pressed by its key either.
bool PressIfAvailable(QAbstractButton* button) {
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    button->click();
    return true;
}

// A control the clerk types a value into, which its screen may take only as the focus leaves it.
bool TypedInto(const QWidget* w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    const auto* list = qobject_cast<const QComboBox*>(w);
    return list && list->isEditable();
}

bool IsButton(const QWidget* widget) {
    return qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget);
}

// Draws a dotted ring inside a focused push or tool button once the keyboard is in use: some styles
// show the default button exactly as a focused one, and tool buttons without any mark.
class FocusRingStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // A drop-down list opens as a list of the rows its screen allows, scrolling for the rest, never
        // as a menu of every row running past the foot of the screen.
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton) DrawRing(option, painter);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ToolButton) DrawRing(option, painter);
    }

  private:
    static void DrawRing(const QStyleOption* option, QPainter* painter) {
        if (!(option->state & State_HasFocus) || !(option->state & State_KeyboardFocusChange)) return;
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(3, 3, -4, -4));
        painter->restore();
    }
};

// The ring is drawn by the program's style over the desktop's: a style given while the program runs (a
// desktop changing its theme) is wrapped again once the change is over, or a focused default button would
// look as it does without the focus.
void KeepFocusRing() {
    static bool pending = false;
    if (pending || !qApp || dynamic_cast<FocusRingStyle*>(QApplication::style())) return;
    pending = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            pending = false;
            QStyle* given = QApplication::style();
            if (dynamic_cast<FocusRingStyle*>(given)) return;
            // The ring's style takes the given one as its base: it is no longer the application's own.
            given->setParent(nullptr);
            QApplication::setStyle(new FocusRingStyle(given));
        },
        Qt::QueuedConnection);
}

// The options that choose among each other with the given one: its button group when it has one,
// else the auto-exclusive options beside it.
QList<QAbstractButton*> OptionGroupOf(QRadioButton* option) {
    if (QButtonGroup* group = option->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{};
    QList<QAbstractButton*> options;
    if (!option->autoExclusive() || !option->parentWidget()) return options;
    for (QRadioButton* other :
         option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive() && !other->group()) options.append(other);
    return options;
}

// Makes the chosen option of its group the group's one Tab stop (every option, while the chosen one is
// greyed out or hidden); a group with nothing chosen is left as it is.
void MakeChosenOptionTabStop(QRadioButton* option) {
    const QList<QAbstractButton*> group = OptionGroupOf(option);
    const auto chosen = std::find_if(group.begin(), group.end(), [](const QAbstractButton* b) {
        return b->isChecked() && qobject_cast<const QRadioButton*>(b);
    });
    if (chosen == group.end()) return;
    const bool usable = (*chosen)->isEnabled() && !(*chosen)->isHidden();
    for (QAbstractButton* member : group) {
        const Qt::FocusPolicy policy = member->focusPolicy();
        const Qt::FocusPolicy wanted = member == *chosen || !usable ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                                    : Qt::FocusPolicy(policy & ~Qt::TabFocus);
        if (wanted != policy) member->setFocusPolicy(wanted);
    }
}

// Qt keeps as a group's one Tab stop whichever option last had the focus, so after a choice made by code
// Tab would land on an option not chosen, where Space or an arrow changes the choice. Each option is
// joined once, as it is made ready to show: the chosen one is the stop from then on, whenever the choice,
// the options' state or the focus leaving one of them changes it.
class OptionTabStop : public QObject {
  public:
    static void Join(QRadioButton* option) {
        static const char* const joined = "payrollOptionTabStop";
        if (option->property(joined).toBool()) {
            MakeChosenOptionTabStop(option);
            return;
        }
        option->setProperty(joined, true);
        auto* stop = new OptionTabStop(option);
        option->installEventFilter(stop);
        connect(option, &QAbstractButton::toggled, stop, [option](bool on) {
            if (on) MakeChosenOptionTabStop(option);
        });
        MakeChosenOptionTabStop(option);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::EnabledChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::FocusOut: // Qt made the option that had the focus the stop, chosen or not
            MakeChosenOptionTabStop(static_cast<QRadioButton*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

  private:
    explicit OptionTabStop(QObject* option) : QObject(option) {}
};

// The Tab rules a control keeps from the moment it is made ready to show: a grid or list takes the arrows
// and gives Tab on to the next control (moving from cell to cell by Tab, the clerk could never leave it
// by keys); the chosen option is its group's Tab stop.
void SetTabRules(QWidget* widget) {
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        view->setTabKeyNavigation(false);
    else if (auto* option = qobject_cast<QRadioButton*>(widget))
        OptionTabStop::Join(option);
}

} // namespace

bool InProgramWindow(const QWidget* widget) {
    static const char* const qtDialogs[] = {"QFileDialog",         "QAbstractPrintDialog", "QPageSetupDialog",
                                            "QPrintPreviewDialog", "QColorDialog",         "QFontDialog"};
    for (const QWidget* w = widget ? widget->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        for (const char* dialog : qtDialogs)
            if (w->inherits(dialog)) return false;
    return true;
}

namespace {

// The option an arrow moves to from `from`, chosen as Qt's own buttons choose it: the nearest in the
// arrow's direction, one standing in line with it before any other.
QAbstractButton* OptionTowards(const QRadioButton* from, const QList<QAbstractButton*>& group, int key) {
    const QRect at(from->mapToGlobal(QPoint(0, 0)), from->size());
    const QPoint goal = at.center();
    const bool upDown = key == Qt::Key_Up || key == Qt::Key_Down;
    QAbstractButton* found = nullptr;
    long long best = -1;
    for (QAbstractButton* option : group) {
        if (option == from || option->window() != from->window() || !option->isEnabled() ||
            option->isHidden() || (!from->autoExclusive() && !(option->focusPolicy() & Qt::TabFocus)))
            continue;
        const QRect r(option->mapToGlobal(QPoint(0, 0)), option->size());
        const QPoint p = r.center();
        const long long dx = std::abs(p.x() - goal.x());
        const long long dy = std::abs(p.y() - goal.y());
        long long score;
        if (upDown && r.x() < at.right() && at.x() < r.right())
            score = (dy << 16) + dx;
        else if (!upDown && r.y() < at.bottom() && at.y() < r.bottom())
            score = (dx << 16) + dy;
        else
            score = (1LL << 30) + dx * dx + dy * dy;
        if (found && score > best) continue;
        const bool ahead = key == Qt::Key_Up     ? p.y() < goal.y()
                           : key == Qt::Key_Down ? p.y() > goal.y()
                           : key == Qt::Key_Left ? p.x() < goal.x()
                                                 : p.x() > goal.x();
        if (ahead) {
            found = option;
            best = score;
        }
    }
    return found;
}

// The closed drop-down list whose keys are stepping through it, while they are.
QPointer<const QComboBox>& ListStepping() {
    static QPointer<const QComboBox> list;
    return list;
}

// The grid whose current cell a key is moving, while it is.
QPointer<const QAbstractItemView>& GridStepping() {
    static QPointer<const QAbstractItemView> grid;
    return grid;
}

bool IsGridStepKey(const QKeyEvent& key) {
    return IsListStepKey(key) || ((key.key() == Qt::Key_Left || key.key() == Qt::Key_Right) &&
                                  !(key.modifiers() & Qt::AltModifier));
}

const char* const LettersStepProperty = "payrollLettersStep";

bool IsListStep(const QComboBox& list, const QKeyEvent& key) {
    if (IsListStepKey(key)) return true;
    return list.property(LettersStepProperty).toBool() &&
           !(key.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) && !key.text().isEmpty() &&
           key.text().at(0).isPrint();
}

// The key last pressed in a control of the program, and the way it took the focus once the focus left
// that control.
struct KeyTravel {
    QPointer<QWidget> From;
    FocusTravel Way = FocusTravel::None;
    FocusTravel Moved = FocusTravel::None;
};
KeyTravel& LastKey() {
    static KeyTravel last;
    return last;
}

FocusTravel WayOf(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        return FocusTravel::Back;
    case Qt::Key_Tab:
        return key.modifiers() & Qt::ShiftModifier ? FocusTravel::Back : FocusTravel::On;
    default:
        return FocusTravel::On;
    }
}

// Notes where the keys take the focus: a key pressed in the focused control, and the focus leaving it.
void NoteTravel(QObject* watched, const QEvent* event) {
    KeyTravel& last = LastKey();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w == QApplication::focusWidget())
            last = {w, WayOf(*static_cast<const QKeyEvent*>(event)), FocusTravel::None};
        break;
    case QEvent::KeyRelease: // the key has done its moving: a move after it is the program's
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        last = {};
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<const QFocusEvent*>(event)->reason();
        if (last.From && watched == last.From.data() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            last.Moved = last.Way;
        break;
    }
    default:
        break;
    }
}

class ProgramKeys : public QObject {
    // An arrow in a set of options puts the focus on the next one and then chooses it, so that where the
    // choice's own handler sends the focus ("... and gives it the focus") stands. Qt's buttons choose
    // after moving the focus, which would take it back from the handler.
    static bool StepThroughOptions(QRadioButton* option, QKeyEvent* key) {
        const int k = key->key();
        if (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Left && k != Qt::Key_Right) return false;
        const QList<QAbstractButton*> options = OptionGroupOf(option);
        if (options.size() < 2) return false;
        QAbstractButton* next = OptionTowards(option, options, k);
        if (!next) return false; // nothing that way: the key goes on as Qt sends it
        const bool choose = option->isChecked() && next->isCheckable();
        next->setFocus(k == Qt::Key_Up || k == Qt::Key_Left ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        if (choose) next->click();
        key->accept();
        return true;
    }

    // A step through a closed drop-down list is delivered here, marked as a step for as long as the list
    // and its screen handle it: Qt reports it as a choice made (activated), and the screen's handler
    // keeps the focus on the list (MoveOnFromChoice) so that the clerk can step on.
    static bool StepThroughList(QComboBox* list, QKeyEvent* key) {
        if (!IsListStep(*list, *key) || list->view()->isVisible() || ListStepping() == list) return false;
        return HandStep(list, key, ListStepping());
    }

    // Hands the key to the control, named as the one stepping meanwhile.
    template <class Control>
    static bool HandStep(Control* control, QKeyEvent* key, QPointer<const Control>& stepping) {
        const QPointer<const Control> outer = stepping;
        stepping = control;
        QCoreApplication::sendEvent(control, key);
        stepping = outer;
        key->accept();
        return true;
    }

    // A key moving a grid's current cell is handed to the grid here, so that its screen is told the cell
    // moved by the keys (MovedByKeys) while the grid moves it.
    static bool StepThroughGrid(QAbstractItemView* grid, QKeyEvent* key) {
        if (!IsGridStepKey(*key) || GridStepping() == grid) return false;
        return HandStep(grid, key, GridStepping());
    }

    // A box that only shows a figure is no stop for Tab: reached by Tab or Shift+Tab, it passes the focus
    // on the same way once the focus has settled. A window of nothing but such boxes stops after a round.
    void PassReadOnlyBox(QWidget* box, QEvent* event) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const FocusTravel travel = FocusTravelOfLastMove();
        if (travel == FocusTravel::None && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return;
        // The way the keys were going; a move by the program's own Tab (no key) by its reason.
        const bool back = travel == FocusTravel::Back || (travel == FocusTravel::None && reason == Qt::BacktabFocusReason);
        const auto* line = qobject_cast<QLineEdit*>(box);
        const auto* spin = qobject_cast<QAbstractSpinBox*>(box);
        if (!(line && line->isReadOnly()) && !(spin && spin->isReadOnly())) return;
        if (++passed_ > 64) return;
        QMetaObject::invokeMethod(
            this,
            [box = QPointer<QWidget>(box), back] {
                if (!box || QApplication::focusWidget() != box) return;
                QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                              back ? Qt::ShiftModifier : Qt::NoModifier);
                QCoreApplication::sendEvent(box, &tab);
            },
            Qt::QueuedConnection);
    }
    int passed_ = 0;
    QPointer<QAbstractButton> clicked_; // the button a click is on its way to, the box left for it

    // The button under a point of a window of the program.
    static QAbstractButton* ButtonAt(const QWindow* window, QPoint at) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() != window) continue;
            for (QWidget* w = top->childAt(at); w && w != top; w = w->parentWidget())
                if (auto* button = qobject_cast<QAbstractButton*>(w)) return button;
            return nullptr;
        }
        return nullptr;
    }

    // A button's access key pressed while the focus is in a box: the box is left first, as a click on the
    // button leaves it, and the button acts only when the box took its value.
    bool PressByAccessKey(QObject* watched, QEvent* event) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        QWidget* focus = button ? EntryFocus(button) : nullptr;
        if (!button || shortcut->isAmbiguous() || !InProgramWindow(button) || !focus || focus == button ||
            focus->window() != button->window() || !TypedInto(focus))
            return false;
        PressAfterEntry(button);
        return true;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A style given with no window standing changes none: a window shown next is when it is met.
        if (event->type() == QEvent::StyleChange ||
            (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()))
            KeepFocusRing();
        NoteTravel(watched, event);
        if (event->type() == QEvent::FocusIn) {
            if (auto* box = qobject_cast<QWidget*>(watched); box && InProgramWindow(box)) {
                const bool readOnly =
                    (qobject_cast<QLineEdit*>(box) && static_cast<QLineEdit*>(box)->isReadOnly()) ||
                    (qobject_cast<QAbstractSpinBox*>(box) &&
                     static_cast<QAbstractSpinBox*>(box)->isReadOnly());
                if (!readOnly) passed_ = 0;
                PassReadOnlyBox(box, event);
            }
            return false;
        }
        // The program is driven by keys: a window shows where its focus is from the moment it opens,
        // not only once Tab has been pressed in it.
        if (event->type() == QEvent::Show) {
            if (auto* shown = qobject_cast<QWidget*>(watched);
                shown && shown->isWindow() && InProgramWindow(shown)) {
                shown->setAttribute(Qt::WA_KeyboardFocusChange);
                // Controls made ready before the program's keys were installed.
                for (QWidget* control : shown->findChildren<QWidget*>())
                    SetTabRules(control);
            }
            return false;
        }
        if (event->type() == QEvent::Polish) {
            if (auto* control = qobject_cast<QWidget*>(watched); control && InProgramWindow(control))
                SetTabRules(control);
            return false;
        }
        if (event->type() == QEvent::Shortcut) return PressByAccessKey(watched, event);
        // A click on a button leaves the box where the clerk typed first; a value refused keeps the
        // button from acting. Asked as the press reaches the window, before Qt gives the button the focus:
        // leaving the box by that focus would run its check once more, on what the refusal left there.
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) return false;
            if (auto* window = qobject_cast<QWindow*>(watched)) {
                QAbstractButton* button = ButtonAt(window, press->position().toPoint());
                if (!button || !InProgramWindow(button)) return false;
                if (!EndEntryTowards(button)) return true;
                clicked_ = button;
                return false;
            }
            auto* button = qobject_cast<QAbstractButton*>(watched);
            const bool left = button && std::exchange(clicked_, nullptr) == button; // at the window
            if (!button || left || !InProgramWindow(button)) return false;
            // A press sent to the button itself: Qt gave it the focus first, and the box, left by that,
            // may have refused its value for this very button already.
            if (TakeRefusedClick(button)) return true;
            return !EndEntryTowards(button);
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Alt with a letter or digit no control of the window has does nothing: it never types.
        if (const auto* key = static_cast<QKeyEvent*>(event);
            widget && (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) &&
            ((key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
             (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9)) &&
            InProgramWindow(widget))
            return true;
        if (!widget || widget != QApplication::focusWidget() || !InProgramWindow(widget)) return false;
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        if (auto* option = qobject_cast<QRadioButton*>(widget))
            return StepThroughOptions(option, static_cast<QKeyEvent*>(event));
        if (auto* list = qobject_cast<QComboBox*>(widget); list && !list->isEditable())
            return StepThroughList(list, static_cast<QKeyEvent*>(event));
        if (auto* grid = qobject_cast<QAbstractItemView*>(widget))
            return StepThroughGrid(grid, static_cast<QKeyEvent*>(event));
        if (!IsButton(widget) || !IsEnterKey(*static_cast<QKeyEvent*>(event))) return false;
        PressIfAvailable(static_cast<QAbstractButton*>(widget));
        return true;
    }
};
// Escape on an open drop-down list, calendar or grid cell editor closes only that: the key must reach it
// rather than fire a screen's Escape (Cancel) shortcut, so the shortcut is overridden while one is open.
bool OpenPartTakesEscape() {
    QWidget* focus = QApplication::focusWidget();
    if (!InProgramWindow(focus)) return false;
    if (QApplication::activePopupWidget()) return true;
    for (QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* area = w->parentWidget();
        auto* view = area ? qobject_cast<QAbstractItemView*>(area->parentWidget()) : nullptr;
        if (!view || area != view->viewport()) continue;
        // A cell's own widget stays in the cell; an editor opened on the cell closes on Escape.
        const QModelIndex cell = view->indexAt(w->geometry().center());
        return view->indexWidget(cell) != w && !view->isPersistentEditorOpen(cell);
    }
    return false;
}

class EscapeGuard : public QObject {
  public:
    static void Install() {
        static QPointer<QObject> guard;
        if (guard || !qApp) return;
        guard = new EscapeGuard;
        guard->setParent(qApp);
        qApp->installEventFilter(guard);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        if (!OpenPartTakesEscape()) return false;
        key->accept();
        return true;
    }
};

struct HelpOpener {
    std::function<void(const QString&, QWidget*)> Open;
    std::function<bool(const QString&)> Has;
};
HelpOpener& Help() {
    static HelpOpener help;
    return help;
}
} // namespace

FocusTravel FocusTravelOfLastMove() {
    return LastKey().Moved;
}

bool EndEntryTowards(QAbstractButton* button) {
    const QPointer<QWidget> focus = button ? EntryFocus(button) : nullptr;
    if (!button || !focus || focus == button || focus->window() != button->window() || !TypedInto(focus))
        return true;
    if (!button->isVisible() || !button->isEnabled()) return false;
    const QPointer<QAbstractButton> alive = button;
    // The box says whether it took its value; an entry box is left as the focus goes to the button.
    if (!LeaveBoxFor(focus, button)) return false;
    if (!alive) return false;
    if (focus && !qobject_cast<EntryBox*>(focus) && (alive->focusPolicy() & Qt::ClickFocus))
        alive->setFocus(Qt::ShortcutFocusReason); // another kind of box takes its value as a click leaves it
    return alive && alive->isVisible() && alive->isEnabled();
}

bool PressAfterEntry(QAbstractButton* button) {
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    if (!EndEntryTowards(button)) return false;
    return PressIfAvailable(button);
}

bool SteppingThrough(const QComboBox* list) {
    return list && ListStepping() == list;
}

bool MovedByKeys(const QAbstractItemView* grid) {
    return grid && GridStepping() == grid;
}

void MoveOnFromChoice(const QComboBox* list, QWidget* next, Qt::FocusReason reason) {
    if (next && !SteppingThrough(list)) next->setFocus(reason);
}

void LettersStepThrough(QComboBox* list) {
    list->setProperty(LettersStepProperty, true);
}

bool IsListStepKey(const QKeyEvent& key) {
    static const int steps[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    return std::find(std::begin(steps), std::end(steps), key.key()) != std::end(steps) &&
           !(key.modifiers() & Qt::AltModifier);
}

bool IsEnterKey(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           !(key.modifiers() & ~Qt::KeypadModifier);
}

bool IsShiftF10(const QKeyEvent& key) {
    return key.key() == Qt::Key_F10 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

bool OpenMenuOnShiftF10(QWidget* screen, QWidget* grid, const QObject* watched, const QEvent* event) {
    if (watched != grid || event->type() != QEvent::KeyPress ||
        !IsShiftF10(*static_cast<const QKeyEvent*>(event)))
        return false;
    QContextMenuEvent byKeys(QContextMenuEvent::Keyboard, QPoint(), grid->mapToGlobal(QPoint()));
    QCoreApplication::sendEvent(screen, &byKeys);
    return true;
}

bool RowMenuByKeys(QAbstractItemView* grid, int column, const QObject* watched, const QEvent* event,
                   const std::function<void(int row, const QPoint& at)>& open) {
    if (OpenMenuOnShiftF10(grid, grid, watched, event)) return true;
    if (watched != grid || event->type() != QEvent::ContextMenu ||
        static_cast<const QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard)
        return false;
    if (const QModelIndex at = grid->currentIndex(); at.isValid())
        open(at.row() + 1, grid->viewport()->mapToGlobal(
                               grid->visualRect(grid->model()->index(at.row(), column)).center()));
    return true;
}

std::optional<int> RowChosenByTab(QAbstractItemView* grid, const QEvent* event) {
    if (event->type() != QEvent::FocusIn) return std::nullopt;
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return std::nullopt;
    if (!grid->currentIndex().isValid() && grid->model() && grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 0));
    return grid->currentIndex().isValid() ? grid->currentIndex().row() + 1 : 0;
}

void SetHelpOpener(std::function<void(const QString& topic, QWidget* from)> open,
                   std::function<bool(const QString& topic)> has) {
    Help() = {std::move(open), std::move(has)};
}

bool HelpTopicAvailable(const QString& topic) {
    return Help().Has && Help().Has(topic);
}

void OpenHelpTopic(const QString& topic, QWidget* from) {
    if (Help().Open) Help().Open(topic, from);
}

namespace {

// The topic given to a page or screen, else its name, when the help has it.
QString AvailableTopic(const QWidget* w) {
    for (const QString& topic : {w->property(HelpTopicProperty).toString(), w->objectName()})
        if (!topic.isEmpty() && HelpTopicAvailable(topic)) return topic;
    return {};
}

} // namespace

QString ScreenTopic(const QWidget* screen) {
    // A wizard or cards that show their pages one at a time in a stack: the page shown has a topic of
    // its own.
    for (const QStackedWidget* stack : screen->findChildren<QStackedWidget*>())
        if (const QWidget* page = stack->currentWidget())
            if (QString topic = AvailableTopic(page); !topic.isEmpty()) return topic;
    const QString given = screen->property(HelpTopicProperty).toString();
    return given.isEmpty() ? screen->objectName() : given;
}

void ConnectHelpButton(QAbstractButton* help, QWidget* screen, const QString& topic) {
    help->setEnabled(HelpTopicAvailable(topic.isEmpty() ? screen->objectName() : topic));
    QObject::connect(help, &QAbstractButton::clicked, screen, [topic, screen] {
        OpenHelpTopic(topic.isEmpty() ? ScreenTopic(screen) : topic, screen);
    });
}

void InstallProgramKeys() {
    static QPointer<QObject> keys;
    if (keys || !qApp) return;
    InstallWholeLineTicks(); // before the keys, whose check of a box left for a click comes first
    keys = new ProgramKeys;
    keys->setParent(qApp);
    qApp->installEventFilter(keys);
    EscapeGuard::Install();
    InstallFrontWindows();
    QApplication::setStyle(new FocusRingStyle(QApplication::style()->name()));
}

void LeaveArea(QWidget* screen) {
    screen->setEnabled(false);
    screen->hide();
}

namespace {

// Marks a box whose Enter is its own answer.
constexpr const char* EnterIsItsOwn = "payrollEnterIsItsOwn";

} // namespace

void ActOnEnterIn(QLineEdit* box, std::function<void()> act) {
    box->setProperty(EnterIsItsOwn, true);
    QObject::connect(box, &QLineEdit::returnPressed, box, std::move(act));
}

namespace {

// Enter in a box of a window without a default button to press (none, or greyed) goes on to the next
// control, as Tab does (a box leaving by its check, a set of options one stop); false for what is no box,
// which keeps the key.
bool MoveOnFromBox(QWidget* focus) {
    if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<QAbstractSpinBox*>(focus) &&
        !qobject_cast<QComboBox*>(focus) && !qobject_cast<QAbstractButton*>(focus))
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &tab);
    return true;
}

} // namespace

EnterKey::EnterKey(QWidget* screen) : QObject(screen), screen_(screen) {
    screen->installEventFilter(this);
}

EnterKey* EnterKey::Attach(QWidget* screen, QAbstractButton* defaultButton) {
    auto* enter = new EnterKey(screen);
    enter->SetDefault(defaultButton);
    return enter;
}

void EnterKey::SetDefault(QAbstractButton* defaultButton) {
    if (auto* old = qobject_cast<QPushButton*>(default_.data())) old->setDefault(false);
    default_ = defaultButton;
    if (auto* button = qobject_cast<QPushButton*>(defaultButton)) button->setDefault(true);
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event) {
    if (watched != screen_ || event->type() != QEvent::KeyPress) return false;
    if (!IsEnterKey(*static_cast<QKeyEvent*>(event))) return false;
    // The key reaches the screen only when the focused control left it; the focus must still be here
    // (a handler may have closed the screen and moved the focus to another).
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != screen_ && !screen_->isAncestorOf(focus))) return false;
    if (focus->property(EnterIsItsOwn).toBool()) return true; // answered by the box itself
    if (IsButton(focus)) {
        PressIfAvailable(static_cast<QAbstractButton*>(focus));
        return true;
    }
    // Enter in a grid or list acts on its cell (a payrun grid opens the cell's dialog), never on OK.
    for (QWidget* w = focus; w && w != screen_; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w)) return false;
    QAbstractButton* target = current_ ? current_() : default_.data();
    // Where the screen asks for it, Enter on an option the arrows reached takes that option, then goes on.
    if (auto* option = qobject_cast<QRadioButton*>(focus);
        optionsTakeEnter_ && option && !option->isChecked() && target)
        PressIfAvailable(option);
    if (!target || !target->isEnabled() || !target->isVisible()) return MoveOnFromBox(focus);
    // Taken here whatever the box said: a refused value must not reach a dialog's own default button.
    PressAfterEntry(target);
    return true;
}

ScreenKeys::ScreenKeys(QWidget* screen)
    : QObject(screen), screen_(screen), enter_(EnterKey::Attach(screen, nullptr)) {
    EscapeGuard::Install();
    auto bind = [&](QKeySequence key, void (ScreenKeys::*action)()) {
        auto* shortcut = new QShortcut(key, screen);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
        return shortcut;
    };
    f1Key_ = bind(QKeySequence(Qt::Key_F1), &ScreenKeys::F1);
    f2Key_ = bind(QKeySequence(Qt::Key_F2), &ScreenKeys::F2);
    escapeKey_ = bind(QKeySequence(Qt::Key_Escape), &ScreenKeys::Escape);
    screen->installEventFilter(this);
}

void ScreenKeys::F1() {
    if (help_) {
        help_();
    } else if (cards_) {
        if (const QString topic = cardTopic_(cards_->currentIndex()); !topic.isEmpty())
            OpenHelpTopic(topic, screen_);
    } else {
        OpenHelpTopic(ScreenTopic(screen_), screen_);
    }
}

void ScreenKeys::F2() {
    if (f2_)
        f2_();
    else
        PressAfterEntry(ShownOk(true));
}

void ScreenKeys::Escape() {
    if (escape_)
        escape_();
    else
        PressIfAvailable(cancel_);
}

// A key that reaches the screen itself, where no control of it has the focus, acts as it does from a
// control.
bool ScreenKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != screen_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    const std::pair<QShortcut*, void (ScreenKeys::*)()> keys[] = {
        {f1Key_, &ScreenKeys::F1}, {f2Key_, &ScreenKeys::F2}, {escapeKey_, &ScreenKeys::Escape}};
    for (const auto& [shortcut, action] : keys)
        if (shortcut->key() == QKeySequence(key->key()) && shortcut->isEnabled()) {
            (this->*action)();
            return true;
        }
    return false;
}

ScreenKeys* ScreenKeys::Attach(QWidget* screen, QAbstractButton* ok, QAbstractButton* cancel,
                               std::function<void()> help) {
    auto* keys = new ScreenKeys(screen);
    keys->SetOk(ok);
    keys->cancel_ = cancel;
    keys->help_ = std::move(help);
    return keys;
}

ScreenKeys* ScreenKeys::Of(const QWidget* screen) {
    return screen ? screen->findChild<ScreenKeys*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ScreenKeys::SetOk(QAbstractButton* ok) {
    ok_ = ok;
    enter_->SetDefault(ok);
}

void ScreenKeys::SetF2(std::function<void()> f2) {
    f2_ = std::move(f2);
    UpdateF2();
}

ScreenKeys* ScreenKeys::Leave(Key key) {
    if (key == Key::F2) f2Left_ = true;
    (key == Key::F1 ? f1Key_ : key == Key::F2 ? f2Key_ : escapeKey_)->setEnabled(false);
    return this;
}

ScreenKeys* ScreenKeys::WholeWindow() {
    for (QShortcut* key : {f1Key_, f2Key_, escapeKey_})
        key->setContext(Qt::WindowShortcut);
    return this;
}

QAbstractButton* ScreenKeys::ShownOk(bool forF2) const {
    if (!cards_) return ok_;
    const auto found = cardOks_.find(cards_->currentIndex());
    if (found == cardOks_.end() || (forF2 && !found->second.F2)) return nullptr;
    return found->second.Ok;
}

// On a screen of cards F2 is the screen's only on a card whose OK it presses: elsewhere the key is the
// card's controls' own.
void ScreenKeys::UpdateF2() {
    f2Key_->setEnabled(!f2Left_ && (!cards_ || f2_ || ShownOk(true)));
}

void ScreenKeys::SetCards(QTabWidget* cards, std::function<QString(int card)> topic,
                          std::function<int()> stepFrom) {
    cards_ = cards;
    cardTopic_ = std::move(topic);
    enter_->SetDefault(nullptr);
    enter_->SetDefaultFrom([this] { return ShownOk(false); });
    for (int card = 0; card < cards->count(); ++card)
        if (ScreenKeys* own = Of(cards->widget(card)); own && own != this)
            own->Leave(Key::F1)->Leave(Key::F2)->Leave(Key::Escape);
    connect(cards, &QTabWidget::currentChanged, this, [this] { UpdateF2(); });
    UpdateF2();

    const auto step = [cards, stepFrom = std::move(stepFrom)](int by) {
        const int count = cards->count();
        const int from = stepFrom ? stepFrom() : cards->currentIndex();
        for (int i = 1; i < count; ++i) {
            const int card = ((from + by * i) % count + count) % count;
            if (cards->isTabEnabled(card)) {
                cards->setCurrentIndex(card);
                // The card's set-up has run and may have chosen options: the focus that moved in goes
                // to the option chosen, not to one its set-up left unchosen.
                if (auto* option = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                    option && !option->isChecked() && cards->widget(card)->isAncestorOf(option))
                    for (QAbstractButton* member : OptionGroupOf(option))
                        if (member->isChecked() && member->isEnabled()) member->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    };
    // The card row's scroll arrows are for the mouse; Ctrl+Tab moves between cards, so Tab passes them by.
    for (QToolButton* arrow : cards->tabBar()->findChildren<QToolButton*>())
        arrow->setFocusPolicy(Qt::NoFocus);
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), cards, nullptr, nullptr,
                               Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, cards, [step] { step(1); });
    // Shift+Tab comes as Tab with Shift from some keyboards, as Backtab from others: the shortcut map tries
    // Backtab as Tab with Shift when nothing takes Backtab itself, so this one sequence serves both.
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), cards, nullptr, nullptr,
                                   Qt::WidgetWithChildrenShortcut);
    connect(previous, &QShortcut::activated, cards, [step] { step(-1); });
}

void ScreenKeys::SetCardOk(int card, QAbstractButton* ok, bool f2) {
    cardOks_[card] = {ok, f2};
    // Marked as the button Enter presses, as a screen's own default is.
    if (auto* button = qobject_cast<QPushButton*>(ok)) button->setDefault(true);
    UpdateF2();
}

} // namespace common::ui

#include "moc_ScreenKeys.cpp"
