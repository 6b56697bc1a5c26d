#pragma once
// What a date box takes: the rule every date typed into the program is read by, and its messages.
#include <string>
#include <string_view>

#include "platform/Prompter.h"

namespace common {

// A message box a screen shows: its title, text and icon.
struct ScreenMessage {
    std::string Title;
    std::string Text;
    platform::Icon IconShown = platform::Icon::Warning;
};

enum class DateVerdict {
    Blank,         // nothing but blanks
    Date,          // a date, rewritten dd/mm/yyyy
    BadCharacters, // a character other than a digit or "/"
    NotADate,      // digits and "/" that make no date (31/02/2008, 1/2, 1/2/345)
};

struct DateReading {
    DateVerdict Verdict = DateVerdict::Blank;
    std::string Shown; // dd/mm/yyyy for a date, else empty
};

// Reads a typed date, surrounding blanks ignored: d/m/yy or d/m/yyyy, a two-digit year below 30 being
// 20yy and any other 19yy, a year before 1920 taken a century on. Without `checkCharacters` a date
// written with "-" or "." is read too, and any other text is no date rather than a wrong character. With
// `yearAsTyped` a four-figure year stands as typed (a date long past), and is no date where the day is not
// in it.
DateReading ReadDate(std::string_view typed, bool checkCharacters = true, bool yearAsTyped = false);

// The wrong-format message, naming the date where a screen has several ("start date" gives "You have
// entered the start date in the wrong format.").
ScreenMessage DateFormatMessage(std::string_view date = "date",
                                platform::Icon icon = platform::Icon::Warning);
// The message for a character other than a digit or "/".
ScreenMessage DateCharactersMessage();
void Tell(platform::Prompter& prompter, const ScreenMessage& message);

// What leaving a date box leaves in it. Refused: the box is emptied and takes the focus back.
struct TypedDateCheck {
    std::string Text;
    bool Refused = false;
};
// A date box left: blank passes; a wrong character gets DateCharactersMessage; a date is rewritten
// dd/mm/yyyy; any other text empties the box and is refused with `notADate`, unless the clerk goes to the
// box's calendar (`towardsCalendar`), when it is only emptied.
TypedDateCheck LeaveDateText(std::string_view typed, bool towardsCalendar, platform::Prompter& prompter,
                             const ScreenMessage& notADate = DateFormatMessage(), bool checkCharacters = true,
                             bool yearAsTyped = false);
// The same, for the boxes whose calendar is no way out of a wrong date.
TypedDateCheck CheckTypedDate(const std::string& text, const ScreenMessage& notADate,
                              platform::Prompter& prompter);

} // namespace common
