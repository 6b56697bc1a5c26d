/*
 * Converts between date texts, Date values and day serials. Text gets in through ParseDate alone,
 * which checks the form, settles the century and then checks month and day; IsValidDate and
 * SerialOf rest on it. DateSerial and DateFromSerial are inverse calculations for real dates and
 * check nothing, so an impossible day rolls over into the next month.
 */
#include "common/Dates.h"

#include <ctime>

#include <cctype>
#include <cstdio>

namespace common {

namespace {

// Counts days from 01/01/1970. The year is taken to begin in March, which puts the leap day last,
// and years are grouped in eras of 400, each 146097 days long.
int DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Days since 1 March: April is month 1, and (153 + 2) / 5 gives the 31 days of March.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table; ParseDate tests it first.
    return m == 2 && Leap(y) ? 29 : days[m - 1];
}

const int Epoch = DaysFromCivil(1899, 12, 30);

} // namespace

int CenturyCorrected(int year) {
    return year < FirstYearTakenAsGiven ? year + 100 : year;
}

std::optional<Date> ParseDate(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\0')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\0')) --e;
    text = text.substr(b, e - b);
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    char sep = 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (digits[part] >= 4) return std::nullopt;
            parts[part] = parts[part] * 10 + (c - '0');
            ++digits[part];
        } else if (c == '/' || c == '-' || c == '.') {
            if (sep && c != sep) return std::nullopt;
            sep = c;
            // Stops at a third separator, before part could index past the arrays.
            if (++part > 2) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2) return std::nullopt;
    if (digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2) return std::nullopt;
    if (digits[2] != 2 && digits[2] != 4) return std::nullopt;
    Date d{parts[0], parts[1], parts[2]};
    // 29 becomes 2029 and 30 becomes 1930.
    if (digits[2] == 2) d.Year += d.Year < 30 ? 2000 : 1900;
    // Must precede the day check, since February depends on the final year: 29/02/1900 becomes
    // 29/02/2000 and passes.
    d.Year = CenturyCorrected(d.Year);
    if (d.Month < 1 || d.Month > 12) return std::nullopt;
    if (d.Day < 1 || d.Day > DaysInMonth(d.Year, d.Month)) return std::nullopt;
    return d;
}

bool IsValidDate(std::string_view text) { return ParseDate(text).has_value(); }

int DateSerial(const Date& d) { return DaysFromCivil(d.Year, d.Month, d.Day) - Epoch; }

Date DateFromSerial(int serial) {
    int z = serial + Epoch + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int y = yoe + era * 400;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March here too, so January and February are 10 and 11 and belong to the
    // next calendar year, which the return adds back.
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    return Date{d, m, y + (m <= 2)};
}

Date Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

std::string FormatDate(const Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.Day, d.Month, d.Year);
    return buf;
}

std::optional<int> SerialOf(std::string_view text) {
    auto d = ParseDate(text);
    if (!d) return std::nullopt;
    return DateSerial(*d);
}

} // namespace common
