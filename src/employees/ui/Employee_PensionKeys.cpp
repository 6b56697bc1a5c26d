/*
 * Routes key presses and focus changes of the pension screen's controls. A key press in an entry
 * box goes from eventFilter to KeyMove, which picks the next widget from the option buttons as
 * they stand and from agency_, and changes nothing itself; eventFilter then sets the focus and
 * decides whether the box still sees the key. A focus change looks up a text for PensionAdvice
 * instead. The controls must exist before the first key arrives, because KeyMove dereferences the
 * option buttons at once.
 */
#include "employees/ui/Employee_PensionFrm.h"

#include <QKeyEvent>
#include <array>
#include <map>

#include "common/ui/EntryBox.h"

// The pension screen's own keys: where Enter and the arrows move from each box, and the advice each
// control gives as it takes the keys.
namespace employees::ui {

using common::ui::EntryBox;

// Tests the box first and then the key, so each branch lists the exits of one box. A key without
// an exit drops out of its branch to the final return. The option states are read afresh on each
// call, so a changed option alters the route from the next key on.
QWidget* Employee_PensionFrm::KeyMove(QObject* box, int key) const {
    const bool partTime = PartTimeOption[1]->isChecked();
    const bool noAVC = AdditionalOption[0]->isChecked();
    const bool concurrent = ConcurrencyOption[1]->isChecked() || ConcurrencyOption[2]->isChecked();
    const bool scotland = agency_ == 2;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool down = key == Qt::Key_Down;
    const bool up = key == Qt::Key_Up;
    const bool left = key == Qt::Key_Left;
    const bool right = key == Qt::Key_Right;
    // A typed null: in the conditional expressions below it gives the compiler a QWidget* to which
    // the box on the other side can convert.
    QWidget* none = nullptr;
    if (box == PensionBox[0]) {
        // Enter visits the boxes in turn while Down keeps to the column: with agency_ 2 Enter goes
        // to ScottishBox and Down passes it by for PensionBox[1]; with agency_ 1 both reach
        // PensionBox[1].
        if (enter) return scotland ? static_cast<QWidget*>(ScottishBox) : PensionBox[1];
        if (down) return PensionBox[1];
        if (right && scotland) return ScottishBox;
    } else if (box == ScottishBox) {
        if (enter || down) return PensionBox[1];
        if (left) return PensionBox[0];
    } else if (box == PensionBox[1]) {
        if (enter || down) return PensionBox[2];
        if (up) return PensionBox[0];
    } else if (box == PensionBox[2]) {
        // PensionBox[4] is on the route only for a part-time employee. Enter then takes it in
        // before AdditionalBox[0]; otherwise Enter and Down lead to the same place.
        if (enter) return partTime ? PensionBox[4] : AdditionalBox[0];
        if (down) return AdditionalBox[0];
        if (up) return PensionBox[1];
        if (right && partTime) return PensionBox[4];
    } else if (box == PensionBox[4]) {
        if (enter) return AdditionalBox[0];
        // With no AVC chosen this gives null, and eventFilter then swallows the key, so the focus
        // stays where it is.
        if (down) return noAVC ? none : AdditionalBox[1];
        if (up) return scotland ? static_cast<QWidget*>(ScottishBox) : PensionBox[1];
        if (left) return PensionBox[2];
    } else if (box == AdditionalBox[0]) {
        // The cast is needed because a button and an entry box are different classes, and a
        // conditional expression can't find their common base by itself.
        if (enter) return noAVC ? static_cast<QWidget*>(OK) : AdditionalBox[1];
        if (down) return concurrent ? ConcurrentBox[0] : none;
        if (up) return PensionBox[2];
        if (right && !noAVC) return AdditionalBox[1];
    } else if (box == AdditionalBox[1]) {
        // The concurrent boxes come between the AVC box and OK only when ConcurrencyOption[1] or
        // [2] is chosen; without them Enter ends at OK and Down stays put.
        if (enter) return concurrent ? static_cast<QWidget*>(ConcurrentBox[0]) : OK;
        if (down) return concurrent ? ConcurrentBox[0] : none;
        if (left) return AdditionalBox[0];
    } else if (box == ConcurrentBox[0]) {
        if (enter || down) return ConcurrentBox[1];
        if (up) return AdditionalBox[0];
    } else if (box == ConcurrentBox[1]) {
        if (enter || down) return OK;
        if (up) return ConcurrentBox[0];
    } else {
        // The stakeholder boxes run company, reference, SCON, employee payment, employer payment.
        const std::array<QWidget*, 5> order{Stakebox[0], Stakebox[1], Stakebox[4], Stakebox[2], Stakebox[3]};
        // The position in the order array, not the Stakebox index, decides the neighbour. Enter in
        // Stakebox[1] matches at i = 1 and gives order[2], which is Stakebox[4]; from Stakebox[3],
        // at i = 4, there is no next entry, so it gives OK. Up from Stakebox[0] gives null.
        for (size_t i = 0; i < order.size(); ++i) {
            if (box != order[i]) continue;
            if (enter || down) return i + 1 < order.size() ? order[i + 1] : OK;
            if (up) return i > 0 ? order[i - 1] : none;
        }
    }
    // Reached for an unknown box, for ordinary typing, and for Left or Right where the box has no
    // sideways neighbour.
    return none;
}

// Sees the events of watched controls before they do: returning true keeps an event from the
// control, while passing it to the base class lets it through.
bool Employee_PensionFrm::eventFilter(QObject* watched, QEvent* event) {
    // The cast limits the key handling to entry boxes, so check boxes, radio buttons and buttons
    // keep Qt's own keys.
    if (event->type() == QEvent::KeyPress && qobject_cast<EntryBox*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Left and Right are absent on purpose: they are held back only when KeyMove finds a
        // target. Right in PensionBox[2] moves to PensionBox[4] for a part-time employee, but
        // otherwise reaches the box as a caret key.
        const bool moveKey =
            key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up;
        QWidget* target = KeyMove(watched, key);
        // Up and Left give the backward reason and the other keys the forward one, so the
        // receiving widget sees the same reason as for Shift+Tab or Tab.
        if (target)
            target->setFocus(key == Qt::Key_Up || key == Qt::Key_Left ? Qt::BacktabFocusReason
                                                                      : Qt::TabFocusReason);
        // Enter and the arrows up and down never fall through to the box; left and right do when they
        // move nowhere, to move the caret.
        if (target || moveKey) return true;
    }
    if (event->type() == QEvent::FocusIn) {
        const bool scotland = agency_ == 2;
        const QString avcHint =
            "The AVC payment to a group AVC (eg Equitable Life) can be a fixed amount each month or "
            "a percentage of gross pay each month.";
        // Built anew on each focus change, so the two AVC texts follow agency_ as it is at that
        // moment. The keys are the widgets' addresses, which is why the lookup needs no names.
        const std::map<QObject*, QString> hints = {
            {PensionCheck, "Click on the check box if the employee has joined the NHS pension scheme."},
            {PensionBox[0],
             "The Pension Agency will inform the practice of the employee superannuation number.  This "
             "field is left blank until the practice is informed of the number."},
            {ScottishBox,
             "Only used in Scotland.  This Pension Agency will inform the practice of this number, along "
             "with the superannuation number."},
            {PensionBox[1],
             "The date of joining should be typed in the usual format, dd/mm/yy or dd/mm/yyyy.  This "
             "should be the date of joining the scheme in this employment."},
            {PensionBox[2],
             "This should be 6.0%.  If the employee has purchased extra years, the extra rate is entered "
             "in the lower field."},
            {PensionBox[4],
             "When an employee is part-time the pension agency must know what would be the number of "
             "hours per week in the full-time equivalent job. (WTE = whole time equivalent)"},
            {PartTimeOption[0], "Full-time employees will not pay superannuation payments on any overtime"},
            {PartTimeOption[1],
             "The Pension Agency must know the number of hours per week in the equivalent full-time "
             "post.  Enter this figure in the field to the right of this option"},
            {AdditionalBox[0],
             "When an employee purchases extra years they will pay an extra contribution.  Enter the "
             "percentage above the normal rate."},
            {AdditionalOption[0],
             "An employee can pay additional voluntary contributions (AVC) to a group AVC (eg "
             "Equitable Life).  This can be a fix monthly sum or a percentage of monthly salary "
             "(only the fixed sum option is available in Scotland)"},
            {AdditionalOption[1],
             scotland ? "In Scotland the AVC payment to a group AVC (eg Equitable Life)is a fixed "
                        "amount each month."
                      : avcHint},
            {AdditionalBox[1],
             scotland ? "In Scotland the AVC payment to a group AVC (eg Equitable Life) is a fixed "
                        "amount each month."
                      : avcHint},
            {ConcurrentBox[0],
             "The first box is the gross stakeholder contribution, before allowance is made for "
             "standard rate tax.  The actual monthly deduction from employee is shown in the lower "
             "'net' box."},
            {ConcurrentBox[1],
             "The lower box is the net amount sent to the stakeholder provider each month: the "
             "actual monthly deduction from the employee."},
            {Stakebox[0], "Enter the name of the Stakeholder Pension Company for this employee."},
            {Stakebox[1],
             "Enter the reference number for this employee (supplied by the Stakeholder Pension Company."},
            {Stakebox[2],
             "Enter the employee's fixed payment per month, or percentage payment per month, depending on "
             "which option has been chosen."},
            {Stakebox[3],
             "Enter the employer's fixed payment per month, or percentage payment per month, depending on "
             "which option has been chosen."},
            {Stakebox[4],
             "Enter the scheme SCON (Scheme contracted out number) - only if the scheme is a contracted "
             "out scheme (which is very unlikely)"},
            {TaxCheck[0],
             "Tax will be calculated BEFORE the pension deduction is taken from the gross pay.  This is "
             "the normal setting."},
            {TaxCheck[1],
             "Tax will be calculated on the net pay, after the pension has been deducted.  This is not "
             "normal for stakeholder pensions and you should ensure that the pension has been set up with "
             "this facility (with written confirmation from the Stakeholder Company)."},
        };
        // A control that isn't in the map leaves the previous advice standing.
        if (auto it = hints.find(watched); it != hints.end()) PensionAdvice->setText(it->second);
    }
    // Focus events always go on from here, since the control must still handle its own focus;
    // showing the advice is only a side effect.
    return QWidget::eventFilter(watched, event);
}

} // namespace employees::ui
