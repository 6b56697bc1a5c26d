/*
 * Reads a typed date into a verdict and the text to show, and tells the clerk when it is refused.
 * ReadDate judges without showing anything; LeaveDateText turns its verdict into what the box is
 * left with, and CheckTypedDate is the same with the calendar route closed. Messages are built as
 * values and shown through Tell.
 */
#include "common/DateText.h"

#include <optional>

#include "common/Dates.h"
#include "common/Validation.h"

namespace common {

namespace {

// As a record's fixed-width text is trimmed.
std::string_view TrimDateBlanks(std::string_view s) {
    // The length must be given: without it the view would end at the zero byte and hold only the
    // blank.
    constexpr std::string_view blanks(" \0", 2);
    const size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

bool OnlyDateCharacters(std::string_view s) {
    for (char c : s)
        if ((c < '0' || c > '9') && c != '/') return false;
    return true;
}

const std::string Quote = "\"";

// The date read, with a four-figure year put back as it was typed: none when the day is not in that year.
std::optional<Date> WithYearAsTyped(std::string_view typed, Date read) {
    const size_t separator = typed.find_last_of("/-.");
    // A two-figure year keeps the century ParseDate gave it. In 01/02/1908 the last separator is
    // at 5 and the length is 10, which leaves four figures to put back.
    if (separator == std::string_view::npos || typed.size() - separator - 1 != 4) return read;
    Date d = read;
    d.Year = 0;
    for (char c : typed.substr(separator + 1))
        d.Year = d.Year * 10 + (c - '0');
    // The trip through the serial exposes a day the typed year lacks. 29/02/1900 is read as
    // 29/02/2000, which exists; with 1900 put back it returns as 01/03/1900, differs, and is no
    // date.
    if (DateFromSerial(DateSerial(d)) != d) return std::nullopt;
    return d;
}

} // namespace

DateReading ReadDate(std::string_view typed, bool checkCharacters, bool yearAsTyped) {
    const std::string_view t = TrimDateBlanks(typed);
    if (t.empty()) return {};
    // Tested before parsing, because ParseDate also accepts "-" and ".": 1-2-08 is a wrong
    // character here, but 01/02/2008 when the check is off.
    if (checkCharacters && !OnlyDateCharacters(t)) return {DateVerdict::BadCharacters, {}};
    auto d = ParseDate(t);
    // This can empty d again, in which case the text falls through to NotADate.
    if (d && yearAsTyped) d = WithYearAsTyped(t, *d);
    if (d) return {DateVerdict::Date, FormatDate(*d)};
    return {DateVerdict::NotADate, {}};
}

ScreenMessage DateFormatMessage(std::string_view date, platform::Icon icon) {
    return {"Error in Date Format",
            Paragraphs({"You have entered the " + std::string(date) + " in the wrong format.",
                        "The date format is  dd/mm/yy or dd/mm/yyyy", "Return and correct this error."}),
            icon};
}

ScreenMessage DateCharactersMessage() {
    return {"Error in date.",
            Paragraphs({"You have entered the date in the wrong format.",
                        "Dates in the payroll program must be entered as " + Quote + "dd/mm/yyyy" + Quote +
                            " or " + Quote + "dd/mm/yy." + Quote,
                        "The payroll program will only accept the " + Quote + "/" + Quote +
                            " or backslash character as the separator character in a date.",
                        "Return and enter the date in the correct format."}),
            platform::Icon::Warning};
}

void Tell(platform::Prompter& prompter, const ScreenMessage& message) {
    prompter.Tell(message.Title, message.Text, message.IconShown);
}

TypedDateCheck LeaveDateText(std::string_view typed, bool towardsCalendar, platform::Prompter& prompter,
                             const ScreenMessage& notADate, bool checkCharacters, bool yearAsTyped) {
    const DateReading r = ReadDate(typed, checkCharacters, yearAsTyped);
    switch (r.Verdict) {
    case DateVerdict::Blank:
        return {};
    case DateVerdict::Date:
        return {r.Shown, false};
    case DateVerdict::BadCharacters:
        // A wrong character is reported and refused even on the way to the calendar; only the
        // NotADate case below looks at towardsCalendar.
        Tell(prompter, DateCharactersMessage());
        return {"", true};
    case DateVerdict::NotADate:
        break;
    }
    // On the way to its calendar a wrong date is only emptied: the calendar gives the date.
    if (towardsCalendar) return {};
    Tell(prompter, notADate);
    return {"", true};
}

TypedDateCheck CheckTypedDate(const std::string& text, const ScreenMessage& notADate,
                              platform::Prompter& prompter) {
    return LeaveDateText(text, false, prompter, notADate);
}

} // namespace common
