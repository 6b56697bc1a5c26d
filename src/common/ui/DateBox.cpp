/*
 * Turns an entry box into a checked date box, optionally with a calendar button. MakeDateBox joins
 * the button and installs the leave check; EntryBox runs that check after its own Reformat, and a
 * false answer makes it take the focus back. The check and the button's click handler run long
 * after MakeDateBox returns, working from their own copies of the rule and calendar.
 */
#include "common/ui/DateBox.h"

#include "common/ui/Opener.h"

namespace common::ui {

namespace {

bool LeaveDateBox(QLineEdit* box, const QWidget* calendarButton, const QWidget* towards,
                  platform::Prompter& prompter, const DateBoxRule& rule) {
    bool quiet = false;
    switch (rule.Quiet) {
    case QuietCalendar::Own:
        // Without the null test, a box with no calendar button left towards no control would
        // compare null with null and count as quiet.
        quiet = calendarButton && towards == calendarButton;
        break;
    case QuietCalendar::AnyOnScreen:
        quiet = IsCalendarButton(towards) && towards->window() == box->window();
        break;
    case QuietCalendar::None:
        break;
    }
    if (quiet && rule.KeepsTextTowardsCalendar) return true;
    const TypedDateCheck r = LeaveDateText(box->text().trimmed().toStdString(), quiet, prompter,
                                           rule.NotADate, rule.CheckCharacters, rule.YearAsTyped);
    if (r.Refused) {
        if (rule.EmptiesRefused) box->clear();
        return false;
    }
    if (r.Text.empty()) {
        // Blank, or no date on the way to the calendar: emptied.
        if (!box->text().trimmed().isEmpty()) box->clear();
        return true;
    }
    // A date box pads the date as it pads a typed one (its own reading moves no year as typed); another
    // box shows it as it is.
    auto* entry = qobject_cast<EntryBox*>(box);
    // The order matters: RewriteDate changes the box, so it runs last, and setText follows only
    // when it was skipped or failed.
    if (!entry || entry->EntryKind() != EntryBox::Kind::Date || rule.YearAsTyped || !entry->RewriteDate())
        box->setText(QString::fromStdString(r.Text));
    return true;
}

void JoinCalendarButton(QAbstractButton* button, QLineEdit* box, const DateCalendar& calendar) {
    AttachCalendarButton(button, box);
    // The copied calendar still holds plain pointers: Caller, Next and Screen must outlive the
    // connection, which ends with the box.
    QObject::connect(button, &QAbstractButton::clicked, box, [box, button, calendar] {
        if (calendar.Opens && !calendar.Opens()) return;
        QWidget* caller = calendar.Caller ? calendar.Caller : box->window();
        Miscellaneous_CalendarFrm::From(button).Open(
            caller, box, calendar.NextAsOpened ? calendar.NextAsOpened() : calendar.Next,
            calendar.Screen ? *calendar.Screen : ScreenGeometry{}, calendar.Place, calendar.CallerWaits);
    });
}

} // namespace

void MakeDateBox(EntryBox* box, QAbstractButton* calendarButton, const DateCalendar& calendar,
                 platform::Prompter& prompter, DateBoxRule rule) {
    if (calendarButton) JoinCalendarButton(calendarButton, box, calendar);
    if (calendarButton && rule.CheckedGoingOnFromCalendar) box->CheckWhenGoingOnFrom(calendarButton);
    if (!rule.CheckedAsLeft) return;
    // The prompter is held by reference, so it must outlive the box's check.
    SetLeaveCheck(box, [box, calendarButton, &prompter, rule = std::move(rule)](QWidget* towards) {
        if (rule.Unchecked && rule.Unchecked(towards)) return true;
        // Read before LeaveDateBox, which may empty or rewrite the box.
        const QString left = box->text();
        const bool taken = LeaveDateBox(box, calendarButton, towards, prompter, rule);
        return rule.Then ? rule.Then(taken, left) : taken;
    });
}

} // namespace common::ui
