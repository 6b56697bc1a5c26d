#pragma once
// Dates of the data set are texts "dd/mm/yyyy"; calculations use day serials (days since 30/12/1899).
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct Date {
    int Day = 0;
    int Month = 0;
    int Year = 0;
    bool operator==(const Date&) const = default;
};

// A year before 1920 is one written a century out (1908 for 2008): it is taken 100 years on. Every
// date the clerk types is read by it; the calendar offers no day before 1920.
inline constexpr int FirstYearTakenAsGiven = 1920;
int CenturyCorrected(int year);

// Reads d/m/yy or d/m/yyyy (the separator '/', '-' or '.'); a two-digit year below 30 is 20yy, else
// 19yy, and the year is CenturyCorrected. Surrounding blanks are ignored.
std::optional<Date> ParseDate(std::string_view text);
bool IsValidDate(std::string_view text);

int DateSerial(const Date& d);
Date DateFromSerial(int serial);
std::string FormatDate(const Date& d); // dd/mm/yyyy
// Today on the computer's clock in its own time zone: the screens' and the tool's one "today".
Date Today();
std::optional<int> SerialOf(std::string_view text);

} // namespace common
