/*
 * Turns tax months into day serials, weekdays and diary columns for the tax year that begins in
 * store::TaxYearStartYear. Month lengths, first weekdays and diary columns all rest on
 * FirstDayOfTaxMonth.
 */
#include "statutory/TaxMonthDates.h"

#include <cstdlib>

#include "common/Dates.h"
#include "store/Tables.h"

namespace statutory {

namespace {
int StartYear() {
    return std::atoi(store::TaxYearStartYear);
}
} // namespace

int FirstDayOfTaxMonth(int t) {
    const int month = t <= 9 ? t + 3 : t - 9;
    const int year = t <= 9 ? StartYear() : StartYear() + 1;
    return common::DateSerial({1, month, year});
}

int FirstWeekdayOfTaxMonth(int t) {
    if (t < 0 || t > 12) return 0;
    return GridWeekday(FirstDayOfTaxMonth(t));
}

int DaysInTaxMonth(int t) {
    if (t < 0 || t > 12) return 0;
    // Month 12 needs the first day of month 13, 1 April of the second year, so FirstDayOfTaxMonth
    // has to work one past the range tested here.
    return FirstDayOfTaxMonth(t + 1) - FirstDayOfTaxMonth(t);
}

int TaxMonthOfDate(int serial) {
    const common::Date d = common::DateFromSerial(serial);
    return d.Year == StartYear() ? d.Month - 3 : d.Month + 9;
}

// Serial 0 (30/12/1899) was a Saturday.
int GridWeekday(int serial) {
    return ((serial % 7) + 7) % 7 + 1;
}

int PatternWeekday(int serial) {
    return ((serial % 7) + 12) % 7 + 1;
}

int DayOfMonth(int serial) {
    return common::DateFromSerial(serial).Day;
}

int DiaryColumn(int serial) {
    // In a month that starts on a Saturday the 1st falls in column 1 + 1 + 1 = 3.
    return FirstWeekdayOfTaxMonth(TaxMonthOfDate(serial)) + DayOfMonth(serial) + 1;
}

std::string DateText(int serial) {
    return common::FormatDate(common::DateFromSerial(serial));
}

} // namespace statutory
