#pragma once
// Tax months as calendar rows: month t = 0 (March 2007) .. 12 (March 2008), weekdays Saturday = 1.
#include <string>

namespace statutory {

// The weekday (Saturday = 1 .. Friday = 7) of the first day of tax month t; 0 outside 0..12.
int FirstWeekdayOfTaxMonth(int t);
// Days in tax month t; 0 outside 0..12.
int DaysInTaxMonth(int t);
// Day serial of the first day of tax month t (t may run from 0 to 13).
int FirstDayOfTaxMonth(int t);
// The tax month of a day serial: calendar month − 3 in the first calendar year, else month + 9.
int TaxMonthOfDate(int serial);
// Weekday of a day serial as the work patterns count it: Monday = 1 .. Sunday = 7.
int PatternWeekday(int serial);
// Weekday of a day serial as the diary grids count it: Saturday = 1 .. Friday = 7.
int GridWeekday(int serial);
// The grid column (from 3) of a day serial in its month's row.
int DiaryColumn(int serial);
// Day of the month of a day serial.
int DayOfMonth(int serial);
// "dd/mm/yyyy" of a day serial.
std::string DateText(int serial);

} // namespace statutory
