#pragma once
// The date box every screen uses: an entry box whose value is read by common::ReadDate as it is left,
// with the calendar button beside it.
#include <QAbstractButton>
#include <QLineEdit>
#include <functional>

#include "common/DateText.h"
#include "common/ScreenLayout.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "platform/Prompter.h"

namespace common::ui {

// Where the box's calendar opens from and what it hands the focus to once a day is chosen.
struct DateCalendar {
    QWidget* Caller = nullptr;              // the window the calendar is opened for
    QWidget* Next = nullptr;                // the control the focus goes on to
    const ScreenGeometry* Screen = nullptr; // null: the plain geometry
    CalendarPlacement Place = Miscellaneous_CalendarFrm::BelowBox;
    // Where the control the focus goes on to hangs on what the screen shows as the calendar opens: asked
    // then, in place of Next.
    std::function<QWidget*()> NextAsOpened;
    // Asked before the calendar opens: false keeps it shut (a screen that checks the box first).
    std::function<bool()> Opens;
    // The caller waits behind the calendar while it is open (OpenScreen), however the calendar closes.
    bool CallerWaits = false;
};

// The calendar buttons a date box is left towards without a word.
enum class QuietCalendar {
    Own,         // the box's own
    AnyOnScreen, // any of the box's window (a date beside another, either calendar giving the day)
    None,        // none: leaving towards a calendar button is checked as any other leaving
};

// What a box takes beyond the plain rule.
struct DateBoxRule {
    // false: a date written with "-" or "." is taken too, and other characters are no date.
    bool CheckCharacters = true;
    // The message for a text that is no date.
    ScreenMessage NotADate = DateFormatMessage();
    QuietCalendar Quiet = QuietCalendar::Own;
    // Towards a quiet calendar button the text stays as typed, unchecked, for a later check to judge;
    // false: a text that is no date is emptied there.
    bool KeepsTextTowardsCalendar = false;
    // false: a refused text stays in the box for the clerk to correct.
    bool EmptiesRefused = true;
    // The text kept on the way to the box's own calendar button is checked as the clerk goes on from the
    // button into another box of the window.
    bool CheckedGoingOnFromCalendar = false;
    // A four-figure year stands as typed, not taken a century on (dates long past).
    bool YearAsTyped = false;
    // false: nothing is checked as the box is left; the screen's OK judges the date with its own messages.
    bool CheckedAsLeft = true;
    // Asked first as the box is left: true takes the box as it stands, unchecked (the screen closing).
    std::function<bool(QWidget* towards)> Unchecked;
    // The screen's own step once the date is judged, told the verdict and the text the clerk left (the box
    // shown padded, what follows from a new date); its answer is the box's verdict.
    std::function<bool(bool taken, const QString& left)> Then;
};

// A date box whole, the one way a screen makes one: its calendar button joined to the box's keys and
// opening the calendar next to the box when pressed (none: `calendarButton` null), and its check as it is
// left, told where the clerk goes: a blank box is taken as it stands; a wrong character empties it and is
// refused with its message; a date is taken and shown dd/mm/yyyy; any other text empties the box and is
// refused with the rule's message, but taken without a word on the way to a quiet calendar button (by
// default the box's own), where the calendar gives the date. Nothing else joins a calendar button or opens
// the calendar from one (scripts/calendar-joins.py).
void MakeDateBox(EntryBox* box, QAbstractButton* calendarButton, const DateCalendar& calendar,
                 platform::Prompter& prompter, DateBoxRule rule = {});

} // namespace common::ui
