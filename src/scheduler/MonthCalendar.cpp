#include "scheduler/MonthCalendar.h"

#include <algorithm>
#include <cmath>

#include "common/Dates.h"
#include "scheduler/BreakUnits.h"

namespace scheduler {

int FirstOfMonth(int serial) {
    auto d = common::DateFromSerial(serial);
    d.Day = 1;
    return common::DateSerial(d);
}

int AddMonths(int firstOfMonth, int months) {
    auto d = common::DateFromSerial(firstOfMonth);
    const int index = d.Year * 12 + (d.Month - 1) + months;
    return common::DateSerial({1, index % 12 + 1, index / 12});
}

int CalendarGridStart(int firstOfMonth) {
    return firstOfMonth - WeekdayOf(firstOfMonth);
}

MonthWindow MonthViewWindow(int firstOfMonth, const HolidayYear& year) {
    const int first = CalendarGridStart(firstOfMonth);
    const int periodEnd = year.ThisYear ? year.End : year.End + 1;
    return {firstOfMonth, std::max(first, year.Start), std::min(first + 41, periodEnd)};
}

bool TouchesDays(const ScheduleBreak& b, int first, int last) {
    // As stored, half days and all: a break from midday of the window's last day begins after it.
    const double start = b.Start, end = b.End;
    return (start >= first && start <= last) || (end >= first && end <= last) ||
           (start < first && end > last);
}

std::vector<int> EmployeesWithBreaksIn(const store::DataSet& data, const HolidayYear& year, int first,
                                       int last, int type) {
    std::vector<int> out;
    store::RecordFile employees = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        if (!store::InUse(data.ReadEmployeeRecord(employees, e).InUse)) continue;
        for (const auto& b : EmployeeBreaks(data, e, year))
            if ((type < 0 || b.BreakType == type) && TouchesDays(b, first, last)) {
                out.push_back(e);
                break;
            }
    }
    return out;
}

Lane MonthLane(int n, int i) {
    struct Row {
        int Height, First, Gap;
    };
    static constexpr Row rows[10] = {{0, 0, 0},  {30, 65, 0}, {20, 50, 5}, {20, 20, 5}, {17, 13, 5},
                                     {15, 8, 3}, {14, 2, 2},  {13, 2, 1},  {11, 2, 1},  {10, 2, 1}};
    const Row& r = rows[std::clamp(n, 1, MaxCalendarEmployees)];
    return {r.Height, r.First + (i - 1) * (r.Height + r.Gap)};
}

const char* MonthName(int month) {
    static const char* const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    return names[(month + 11) % 12];
}

std::string MonthYearText(int firstOfMonth) {
    const auto d = common::DateFromSerial(firstOfMonth);
    return std::string(MonthName(d.Month)) + " " + std::to_string(d.Year);
}

SchedulerMessage TooManyEmployeesMessage(const std::string& month) {
    return {
        "Too many employees",
        "There are more than 9 employees with holidays or breaks in " +
            (month.empty() ? "this month" : month) +
            ".  The Single Month Calendar screen cannot show more than 9 employees.  You must use the main "
            "scheduler screen to examine this month."};
}

} // namespace scheduler
