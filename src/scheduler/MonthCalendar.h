#pragma once
// The month calendar: six weeks from the Sunday on or before the month's first day, with the breaks of at
// most nine employees drawn as lanes inside the day cells.
#include <optional>
#include <string>
#include <vector>

#include "scheduler/ChartEditing.h"

namespace scheduler {

inline constexpr int MaxCalendarEmployees = 9;

// The first day of the month of a date serial, and the serial of the first of the month `months` later.
int FirstOfMonth(int serial);
int AddMonths(int firstOfMonth, int months);
// The Sunday on or before the first of the month: the first day of the six weeks shown.
int CalendarGridStart(int firstOfMonth);

// The days examined for breaks: the six weeks, cut to the holiday period of the year shown (next year's
// window may run one day past its period).
struct MonthWindow {
    int MonthStart = 0;
    int First = 0;
    int Last = 0;
};
MonthWindow MonthViewWindow(int firstOfMonth, const HolidayYear& year);

// A break touches first..last when its Start or End as stored (with their .5) lies in it, or it runs
// across it.
bool TouchesDays(const ScheduleBreak& b, int first, int last);
// The employees in use, in number order, with a break of the year (of `type`, -1 every type) touching
// first..last.
std::vector<int> EmployeesWithBreaksIn(const store::DataSet& data, const HolidayYear& year, int first,
                                       int last, int type = -1);

// Lane i (from 1) of n employees: height and top in percent of a day cell.
struct Lane {
    int Height = 0;
    int Top = 0;
};
Lane MonthLane(int n, int i);

// "Too many employees": `month` empty when entering the calendar, else the month moved to ("mmmm yyyy").
SchedulerMessage TooManyEmployeesMessage(const std::string& month = "");
std::string MonthYearText(int firstOfMonth); // "December 2007"
const char* MonthName(int month);            // 1..12

} // namespace scheduler
