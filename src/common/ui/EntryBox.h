#pragma once
// The entry box every screen uses: pale cyan while it has the focus, the first keystroke replacing the
// text, Enter and the arrow keys moving between boxes, and the value reformatted on leaving.
#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace common::ui {

class EntryBox : public QLineEdit {
    Q_OBJECT
  public:
    enum class Kind {
        Text,   // left as typed
        Amount, // "####0.00", padded in front to the box width
        Date,   // dd/mm/yyyy when it reads as a date, padded in front to the box width
        Padded, // a text trimmed and padded in front to the box width (the setup cards' boxes)
    };

    explicit EntryBox(QWidget* parent = nullptr, Kind kind = Kind::Text);
    ~EntryBox() override;

    Kind EntryKind() const { return kind_; }
    // Amounts and dates stand right-aligned by the box itself, whatever width the layout gives it.
    void SetKind(Kind kind);
    // The width in twips the reformatted value is padded to; 0 pads to the box's own width.
    void SetPadWidth(int twips) { padWidth_ = twips; }
    // Rewrites a date in any form the dates take (dotted too) as dd/mm/yyyy, padded as a typed one is;
    // false, and the text kept, when it is no date.
    bool RewriteDate();
    // Where Enter and the down arrow go, and where the up arrow goes; unset follows the tab order. The box
    // itself as the target: the key does nothing.
    void SetNext(QWidget* next) { next_ = next; }
    void SetPrevious(QWidget* previous) { previous_ = previous; }
    // Where the down arrow goes when not where Enter goes (the box itself: Down does nothing).
    void SetDown(QWidget* down) { down_ = down; }
    // Leaving towards this button skips the reformatting and the check.
    void SetCancelButton(QWidget* cancel) { cancel_ = cancel; }

    // What leaving the box made of the value: the screen's check took it, or refused it (the clerk is
    // kept in the box).
    enum class Leaving { Taken, Refused };
    // The screen's check of the value as the box is left: told the control the clerk goes to (null when
    // none, or a control that takes no focus), it shows its own message and returns true when the value is
    // taken. The box's verdict is this check's alone; on a refusal the box takes the focus back itself.
    using Check = std::function<bool(QWidget* towards)>;
    void SetCheck(Check check) { check_ = std::move(check); }
    bool HasCheck() const { return static_cast<bool>(check_); }
    const Check& CurrentCheck() const { return check_; }
    // For a check that refuses: the clerk is sent to `control` of this window instead of staying in the
    // box (a value that needs another box filled first). Holds for this refusal only.
    void SendOnRefusal(QWidget* control) { sendOnRefusal_ = control; }
    // Where the refusal of the value now in the box put the clerk: the box itself, or the control its
    // check sent him to; null when it was not refused since it was typed.
    QWidget* SentAfterRefusal() const { return sentAfterRefusal_ ? sentAfterRefusal_.data() : nullptr; }

    // Leaves the box where it stands: the value reformatted, then checked by its screen, at once.
    Leaving Leave();
    // The value waits while the clerk is on `button` (the box's calendar button): the check runs as he
    // goes on from there into another entry box of the window, told that box.
    void CheckWhenGoingOnFrom(QWidget* button);
    // Leaves the box for `control` as a move of the focus there does (a button that takes no focus: where
    // it stands), and says what the screen's check made of the value; Taken when the box has no focus.
    Leaving LeaveFor(QWidget* control);

    // false: typing adds to the text instead of the first keystroke replacing it (a linked document's
    // position, which is usually amended rather than retyped).
    void SetFirstKeyReplaces(bool replaces) { firstKeyReplaces_ = replaces; }
    bool OverwriteFlag() const { return overwrite_; }
    // Not for a box the focus has only just come to: it replaces at the first key, as after Tab.
    void ClearOverwriteFlag() {
        if (!arriving_) overwrite_ = false;
    }
    // The box raised a message while being typed in: when the focus comes back from the message, typing
    // goes on at the end of the text instead of the first keystroke replacing it.
    void KeepTypingAfterMessage() {
        overwrite_ = false;
        keepTyping_ = true;
    }
    // Gives the box the focus as arriving in it (highlighted, caret at the start, the first keystroke
    // replacing the text), also when it has the focus already: a card entered again, or switched to while
    // the focus moved into it, fills its boxes after the focus arrived.
    void TakeFocus();
    // The amount the box holds: the number at the start of its text, 0 when none (in an amount box a
    // comma with no point is its decimal point).
    double Amount() const;
    // Reformats the value by the box's kind (what leaving the box does). A value so padded is padded again
    // to the box's width whenever the box is resized, while it stands unchanged: a screen shows its values
    // with Reformat as it loads, before its layout gives the boxes their widths.
    void Reformat();


  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    friend class GoingOnFrom;
    void Arrive(bool keepTyping);
    void SetBackground(const QColor& colour);
    void MoveTo(QWidget* target, bool forward);
    void MoveFocus(QWidget* target, bool forward);
    // Runs `move`; when it took the focus out of the box, the box is left then (not for Cancel).
    Leaving MoveThenLeave(const std::function<void()>& move);
    Leaving LeaveUnlessCancelled(QWidget* towards);
    // Qt's word that the focus went from the box to `now` (null: to no control).
    void FocusMovedTo(QWidget* now);
    Leaving LeaveTowards(QWidget* towards);

    Kind kind_;
    int padWidth_ = 0;
    bool overwrite_ = false;
    bool firstKeyReplaces_ = true;
    bool keepTyping_ = false;
    // The focus came in during the event being handled: a reset made by the code that gave the focus
    // (the calendar closing, a message box or a window closing before it) leaves the arrival standing.
    bool arriving_ = false;
    bool moving_ = false;
    QPointer<QWidget> movedTo_; // where a move the box made took the focus
    QString padded_; // the text Reformat last showed, padded to the box's width
    QPointer<QWidget> next_;
    QPointer<QWidget> previous_;
    QPointer<QWidget> down_;
    QPointer<QWidget> cancel_;
    Check check_;
    QPointer<QWidget> sendOnRefusal_;
    QPointer<QWidget> sentAfterRefusal_;
};

// A button beside a box that Tab and Shift+Tab stop on but Enter and the arrows, moving from box to box,
// pass by (a date box's calendar button).
void PassByOnEnter(QWidget* button);
bool PassedByOnEnter(const QWidget* widget);

// The check of an entry box as it is left (true: the value taken, given the control the clerk goes to).
// Only an entry box is checked: its leaving by Tab, Enter, the arrows or a click runs the check before
// anything else happens, which a box of another kind could not promise.
void SetLeaveCheck(EntryBox* box, EntryBox::Check check);
// Leaves the focused `box` for `control` (EntryBox::LeaveFor): false when the value was refused; true for
// a control of another kind, which has no check.
bool LeaveBoxFor(QWidget* box, QWidget* control);

// The control of the window of `going` the clerk is in as he goes to `going`. Keys and clicks can reach a
// window that is not the active one (the window manager slow to say which is); Qt moves its focus
// without saying so: there it is where the focus stands, or, where Qt put it on `going` for the click
// itself, the control Qt last said the focus came to.
QWidget* EntryFocus(const QWidget* going);

// Whether a box, left as a click gave `button` the focus, refused its value: the click's press that follows
// must not act. Asked once.
bool TakeRefusedClick(const QWidget* button);

// Runs `put` whenever the box's text changes other than by the clerk typing into it: a date the calendar
// writes, the value rewritten as the box takes it, the box emptied.
void WhenPutInBox(QLineEdit* box, std::function<void()> put);

// A drop-down list among the boxes: Enter moves to next, Up to previous (the list keeps Down).
void AttachListMoves(QWidget* list, QWidget* next, QWidget* previous);

// Clears the first-keystroke flag of every entry box, as screens do before and after filling boxes; a box
// the focus has only just come to keeps it, as arriving there by Tab would.
void ResetEntryOverwriteFlags();

} // namespace common::ui
