#include "common/ui/EntryBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <memory>
#include <utility>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/ui/ScreenHelpers.h"

namespace common::ui {
namespace {

// The button a click was going to when the box it left refused its value.
QPointer<QWidget>& RefusedClick() {
    static QPointer<QWidget> button;
    return button;
}

QSet<EntryBox*>& LiveBoxes() {
    static QSet<EntryBox*> boxes;
    return boxes;
}

// Per window, the control Qt last said the focus came to: what the clerk is in while the window is not
// the active one, whose focus Qt moves silently.
QHash<const QWidget*, QPointer<QWidget>>& SaidFocus() {
    static QHash<const QWidget*, QPointer<QWidget>> said;
    static const bool followed = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            if (!now) return;
            auto& all = SaidFocus();
            all.removeIf([](const auto& entry) { return entry.value().isNull(); });
            all.insert(now->window(), now);
        });
        return true;
    }();
    (void)followed;
    return said;
}

class ListMoves : public QObject {
  public:
    ListMoves(QWidget* list, QWidget* next, QWidget* previous)
        : QObject(list), next_(next), previous_(previous) {
        list->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        QWidget* target = key == Qt::Key_Return || key == Qt::Key_Enter ? next_.data()
                          : key == Qt::Key_Up                           ? previous_.data()
                                                                        : nullptr;
        if (!target) return false;
        target->setFocus(key == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }

  private:
    QPointer<QWidget> next_;
    QPointer<QWidget> previous_;
};

} // namespace

void WhenPutInBox(QLineEdit* box, std::function<void()> put) {
    // Qt says a typed change (textEdited) just before the change itself.
    auto typed = std::make_shared<bool>(false);
    QObject::connect(box, &QLineEdit::textEdited, box, [typed] { *typed = true; });
    QObject::connect(box, &QLineEdit::textChanged, box, [typed, put = std::move(put)] {
        if (!std::exchange(*typed, false)) put();
    });
}

void AttachListMoves(QWidget* list, QWidget* next, QWidget* previous) {
    new ListMoves(list, next, previous);
}

EntryBox::EntryBox(QWidget* parent, Kind kind) : QLineEdit(parent), kind_(kind) {
    // Figures show and take a point whatever the desktop's language: the toolkit's own number handling
    // in the box goes by the C locale too.
    setLocale(QLocale::c());
    LiveBoxes().insert(this);
    (void)SaidFocus(); // followed from the first box on
    SetBackground(Qt::white);
    SetKind(kind);
    // A text a screen shows padded in front is meant to stand right-aligned: the box's own alignment keeps
    // it at the right edge whatever width the layout gives the box. What the clerk types changes nothing.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& shown) {
        if (!hasFocus() && shown.startsWith(' ')) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    });
    // Qt names both ends of every move of the focus: where the clerk goes is read from there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == this) FocusMovedTo(now);
    });
}

void EntryBox::SetKind(Kind kind) {
    kind_ = kind;
    // The blanks in front are worked out for a width the layout may not give the box: the box's own
    // alignment keeps the figures at its right edge.
    if (kind != Kind::Text) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

EntryBox::~EntryBox() {
    LiveBoxes().remove(this);
}

double EntryBox::Amount() const {
    return kind_ == Kind::Amount ? TypedAmount(text().toStdString()) : LeadingValue(text().toStdString());
}

void EntryBox::SetBackground(const QColor& colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Base, colour);
    pal.setColor(QPalette::Inactive, QPalette::Base, colour);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
}

void EntryBox::Reformat() {
    const int width = padWidth_ > 0 ? padWidth_ : static_cast<int>(PixelsToTwipsX(this->width(), this));
    if (kind_ == Kind::Amount) {
        setText(PadTextToBoxWidth(QString::fromStdString(FormatAmountText(Amount())), width, this));
        padded_ = text();
    } else if (kind_ == Kind::Padded) {
        const QString typed = text().trimmed();
        setText(typed.isEmpty() ? QString() : PadTextToWidth(typed, width, this));
        padded_ = text();
    } else if (kind_ == Kind::Date) {
        // Only digits and "/" make a typed date; anything else is left for the screen's check to refuse.
        const QString typed = text().trimmed();
        for (const QChar c : typed)
            if ((c < '0' || c > '9') && c != '/') return;
        RewriteDate();
    }
}

bool EntryBox::RewriteDate() {
    const auto d = ParseDate(text().trimmed().toStdString());
    if (!d) return false;
    const int width = padWidth_ > 0 ? padWidth_ : static_cast<int>(PixelsToTwipsX(this->width(), this));
    setText(PadTextToWidth(QString::fromStdString(FormatDate(*d)), width, this));
    padded_ = text();
    return true;
}

void EntryBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // Only the value Reformat showed, not one typed or put there since.
    if (!padded_.isEmpty() && text() == padded_ && padWidth_ == 0 && !hasFocus()) Reformat();
}

void EntryBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const bool keepTyping = keepTyping_ && event->reason() == Qt::ActiveWindowFocusReason;
    keepTyping_ = false;
    Arrive(keepTyping);
}

void EntryBox::TakeFocus() {
    // Without the focus, setting it arrives through focusInEvent (at once, or when the window is active).
    if (!hasFocus()) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    keepTyping_ = false;
    Arrive(false);
}

void EntryBox::Arrive(bool keepTyping) {
    // The caret goes to the start: padding wider than the box would put the value out of sight, so the
    // blanks that do not fit go.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QMargins margins = textMargins();
    const int room = width() - 2 * frame - margins.left() - margins.right() - 6;
    const QString shown = text();
    qsizetype cut = 0;
    // Right-aligned by the box, the blanks only put the caret away from the value: they all go.
    const bool right = alignment() & Qt::AlignRight;
    while (cut < shown.size() && shown.at(cut) == ' ' &&
           (right || fontMetrics().horizontalAdvance(shown.mid(cut)) > room))
        ++cut;
    if (cut > 0) setText(shown.mid(cut));
    SetBackground(QColor(EntryHighlight.R, EntryHighlight.G, EntryHighlight.B));
    overwrite_ = keepTyping ? false : firstKeyReplaces_;
    arriving_ = true;
    deselect();
    setCursorPosition(keepTyping ? static_cast<int>(text().size()) : 0);
    // Qt selects the whole text when tabbing in; the caret belongs at the start with nothing selected.
    QTimer::singleShot(0, this, [this] {
        arriving_ = false;
        if (hasFocus() && (overwrite_ || !firstKeyReplaces_)) {
            deselect();
            setCursorPosition(0);
        }
    });
}

void EntryBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    SetBackground(Qt::white);
    overwrite_ = false;
}

void EntryBox::FocusMovedTo(QWidget* now) {
    // The focus gone to another window (a message box, the calendar) or to none is not leaving the box.
    if (!now || now->window() != window()) return;
    keepTyping_ = false;
    // A move the box makes itself leaves it once the focus stands where it went.
    if (moving_) {
        movedTo_ = now;
        return;
    }
    // A click: the control clicked holds the focus already, and its press comes next. A press on the
    // control the value was refused for does not act.
    if (LeaveUnlessCancelled(now) == Leaving::Refused) RefusedClick() = now;
}

EntryBox::Leaving EntryBox::LeaveUnlessCancelled(QWidget* towards) {
    if (towards == this) towards = nullptr;
    if (cancel_ && towards == cancel_) return Leaving::Taken;
    return LeaveTowards(towards);
}

EntryBox::Leaving EntryBox::MoveThenLeave(const std::function<void()>& move) {
    const QPointer<EntryBox> alive(this);
    if (moving_) { // a move made by a move: the outer one leaves the box
        move();
        return Leaving::Taken;
    }
    moving_ = true;
    movedTo_ = nullptr;
    move();
    if (!alive) return Leaving::Taken;
    moving_ = false;
    // The check runs outside the focus change, so that a message it shows is a window like any other.
    // Where the move put the focus is where the clerk goes.
    // In a window that is not the active one Qt moves the focus without saying so: where it stands now.
    QWidget* towards = movedTo_;
    if (QWidget* now = window()->focusWidget(); !towards && !isActiveWindow() && now != this) towards = now;
    movedTo_ = nullptr;
    return towards ? LeaveUnlessCancelled(towards) : Leaving::Taken;
}

bool EntryBox::focusNextPrevChild(bool next) {
    bool moved = false;
    MoveThenLeave([&] { moved = QLineEdit::focusNextPrevChild(next); });
    return moved;
}

EntryBox::Leaving EntryBox::Leave() {
    return LeaveTowards(nullptr);
}

EntryBox::Leaving EntryBox::LeaveTowards(QWidget* towards) {
    const QPointer<EntryBox> alive(this);
    RefusedClick() = nullptr;
    sentAfterRefusal_ = nullptr;
    Reformat();
    if (!check_) return Leaving::Taken;
    sendOnRefusal_ = nullptr;
    const Check check = check_; // the check may set another
    const bool taken = check(towards);
    if (!alive) return taken ? Leaving::Taken : Leaving::Refused; // the check closed the screen
    if (taken) return Leaving::Taken;
    // Refused: the clerk stays in the box (or goes where the check sent him), and whatever left it (a
    // button) does not act.
    QWidget* const back =
        sendOnRefusal_ && sendOnRefusal_->window() == window() ? sendOnRefusal_.data() : this;
    sendOnRefusal_ = nullptr;
    sentAfterRefusal_ = back;
    back->setFocus(Qt::OtherFocusReason); // nothing happens where it stands already
    return Leaving::Refused;
}

class GoingOnFrom : public QObject {
  public:
    GoingOnFrom(EntryBox* box, QWidget* button) : QObject(box), box_(box) {
        // Another window (a message, the calendar opened on the box) taking the focus is no going on.
        connect(qApp, &QApplication::focusChanged, this, [this, button](QWidget* old, QWidget* now) {
            if (old != button) return;
            auto* towards = qobject_cast<EntryBox*>(now);
            if (towards && towards != box_ && towards->window() == box_->window())
                box_->LeaveTowards(towards);
        });
    }

  private:
    EntryBox* box_;
};

void EntryBox::CheckWhenGoingOnFrom(QWidget* button) {
    new GoingOnFrom(this, button);
}

EntryBox::Leaving EntryBox::LeaveFor(QWidget* control) {
    if (EntryFocus(control && control->window() == window() ? control : this) != this) return Leaving::Taken;
    // A control that takes no focus (or of another window) leaves the box where it stands.
    if (!control || control->window() != window() || !(control->focusPolicy() & Qt::ClickFocus))
        return LeaveTowards(control);
    return MoveThenLeave([control] { control->setFocus(Qt::ShortcutFocusReason); });
}

void EntryBox::MoveTo(QWidget* target, bool forward) {
    if (target == this) return;
    MoveThenLeave([&] { MoveFocus(target, forward); });
}

void EntryBox::MoveFocus(QWidget* target, bool forward) {
    const auto reason = forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (target) {
        target->setFocus(reason);
        return;
    }
    // Enter goes from box to box: a button passed by on Enter (a calendar button) is for Tab and
    // Shift+Tab only, and is passed by before the focus leaves the box (the box's checks see where the
    // focus really goes).
    auto takesTab = [this](const QWidget* w) {
        return w->window() == window() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
               w->isVisible() && w->isEnabled();
    };
    bool passedButton = false;
    for (QWidget* w = this;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this) break;
        if (!takesTab(w)) continue;
        if (PassedByOnEnter(w)) {
            passedButton = true;
            continue;
        }
        if (!passedButton) break;
        w->setFocus(reason);
        return;
    }
    QLineEdit::focusNextPrevChild(forward);
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
    RefusedClick() = nullptr;
    sentAfterRefusal_ = nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MoveTo(next_, true);
        return;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier) break; // Alt+Down opens a date box's calendar
        MoveTo(down_ ? down_.data() : next_.data(), true);
        return;
    case Qt::Key_Up:
        MoveTo(previous_, false);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // An amount's comma is its decimal point on a desktop that writes 1234,56, where the amount has none
    // yet; elsewhere it groups thousands (1,234.56) and goes nowhere: never pounds without their pence.
    if (kind_ == Kind::Amount && typed == QStringLiteral(",") && !isReadOnly()) {
        QString rest = overwrite_ ? QString() : text();
        if (!overwrite_ && hasSelectedText()) rest.remove(selectionStart(), selectedText().size());
        if (QLocale().decimalPoint() == QStringLiteral(",") && !rest.contains('.')) {
            QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                            event->isAutoRepeat(), static_cast<quint16>(event->count()));
            keyPressEvent(&point);
        }
        event->accept();
        return;
    }
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (overwrite_ && printable && !isReadOnly()) {
        overwrite_ = false;
        QString old = text();
        setText(QString());
        QLineEdit::keyPressEvent(event);
        if (text().isEmpty()) setText(old); // a validator refused the key: keep what was there
        setCursorPosition(text().size());
        return;
    }
    if (overwrite_ && event->matches(QKeySequence::Paste) && !isReadOnly()) {
        // A paste is the first change too: what is pasted takes the place of the whole text.
        overwrite_ = false;
        selectAll();
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (overwrite_ && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete))
        overwrite_ = false;
    QLineEdit::keyPressEvent(event);
}

namespace {
const char* const PassedByOnEnterProperty = "payrollPassedByOnEnter";
}

void PassByOnEnter(QWidget* button) {
    button->setProperty(PassedByOnEnterProperty, true);
}

bool PassedByOnEnter(const QWidget* widget) {
    return widget && widget->property(PassedByOnEnterProperty).toBool();
}

void SetLeaveCheck(EntryBox* box, EntryBox::Check check) {
    box->SetCheck(std::move(check));
}

bool LeaveBoxFor(QWidget* box, QWidget* control) {
    if (auto* entry = qobject_cast<EntryBox*>(box))
        return entry->LeaveFor(control) == EntryBox::Leaving::Taken;
    return true;
}

QWidget* EntryFocus(const QWidget* going) {
    if (!going) return nullptr;
    const QWidget* window = going->window();
    QWidget* focus = QApplication::focusWidget();
    if ((focus && focus->window() == window) || window->isActiveWindow()) return focus;
    if (QWidget* stands = window->focusWidget(); stands && stands != going) return stands;
    return SaidFocus().value(window).data();
}

bool TakeRefusedClick(const QWidget* button) {
    const bool refused = button && RefusedClick() == button;
    RefusedClick() = nullptr;
    return refused;
}

void ResetEntryOverwriteFlags() {
    for (EntryBox* box : LiveBoxes())
        box->ClearOverwriteFlag();
}

} // namespace common::ui

#include "moc_EntryBox.cpp"
