#pragma once
// Breaks measured in the employee's own unit (days, half-days or hours) from the standard working week,
// leaving out the practice's public holidays; the holiday summary figures; the chart's shading of
// non-working time.
#include <cstdint>
#include <string>
#include <vector>

#include "scheduler/Bookings.h"

namespace scheduler {

// The dates of the first `count` public holidays (those up to the first unused entry).
std::vector<int> PublicHolidaySerials(const store::PracticeSettings& practice, int count);
// The same, counting the entries in use from the first up to the first unused one.
std::vector<int> PublicHolidaySerials(const store::PracticeSettings& practice);

// The units of one break for the employee; 0 when its type is not `typeCode`.
float CountBreakUnits(const ScheduleBreak& b, const store::EmployeeRecord& employee,
                      const std::vector<int>& publicHolidays, int typeCode);

// One row of the holiday summary: texts as the grid shows them.
struct HolidaySummaryRow {
    int Employee = 0;
    std::string Name;
    bool WeekSet = false;
    std::string Unit;        // "Full days", "Half days", "Hours"; "   No basic" without a week
    std::string Allowance;   // "details set " without a week
    std::string Allocated;   // " " when 0
    std::string ToAllocate;  // "--" when over the allowance
    std::string NotYetTaken; // " " when 0
    float AllocatedUnits = 0;
    float NotYetTakenUnits = 0;
};
// Every employee in use, with the units of `typeCode` in the year; a break not yet taken begins after
// the calculation date (midday of that date counts as after it).
std::vector<HolidaySummaryRow> HolidaySummary(const store::DataSet& data,
                                              const store::PracticeSettings& practice, int publicHolidayCount,
                                              const HolidayYear& year, int calculationDate, int typeCode);

// A shaded block behind the bars: over one row (or every row, -1), on every day of `Weekday` (0 Sunday
// .. 6 Saturday; -1 = once, on From) between From and To, starting at `DayOffset` into the day and
// lasting `Duration` days.
struct ShadeBlock {
    int Row = -1;
    int From = 0;
    int To = 0;
    int Weekday = -1;
    double DayOffset = 0;
    double Duration = 1;
    std::uint32_t Colour = 0; // 0x00BBGGRR
};
enum class ShadeOption { Weekends = 0, EmployeeWeeks = -1, PublicHolidaysOnly = 2 };
// The blocks of `ShadeNonWorkingTime` for the chart's year; `employees` gives each row's record.
std::vector<ShadeBlock> NonWorkingTimeBlocks(ShadeOption option, const SchedulerChart& chart,
                                             const std::vector<store::EmployeeRecord>& employees,
                                             const std::vector<int>& publicHolidays);

// Weekday cell of a date serial, 0 = Sunday.
int WeekdayOf(int serial);

} // namespace scheduler
