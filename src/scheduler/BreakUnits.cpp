/*
 * Measures breaks against an employee's standard week and derives from that the summary figures
 * and the shading of non-working time. The summary reads an employee's breaks from the bookings
 * file, counts their units one by one and compares the total with the allowance. Counting and
 * shading read the same working flags and holiday unit, so a change to the meaning of either
 * belongs in both.
 */
#include "scheduler/BreakUnits.h"

#include <algorithm>
#include <cmath>

#include "common/Dates.h"
#include "common/NumberText.h"

namespace scheduler {

int WeekdayOf(int serial) {
    // The second + 7 keeps serials before day 0 in range: serial -1 gives (5 % 7 + 7) % 7 = 5, a
    // Friday, and -8 gives (-2 + 7) % 7 = 5 as well.
    return ((serial + 6) % 7 + 7) % 7; // day 0, 30/12/1899, was a Saturday
}

std::vector<int> PublicHolidaySerials(const store::PracticeSettings& practice, int count) {
    std::vector<int> out;
    // Entries are numbered from 1 and at most 12 are read, whatever count is asked for. An entry
    // without a date is passed over, so the result can be shorter than count.
    for (int n = 1; n <= std::min(count, 12); ++n)
        if (const auto d = common::SerialOf(practice.PublicHolidays[static_cast<std::size_t>(n)].Date))
            out.push_back(*d);
    return out;
}

std::vector<int> PublicHolidaySerials(const store::PracticeSettings& practice) {
    int count = 0;
    // The limit is tested first, so the entry looked at is never beyond number 12.
    while (count < 12 &&
           practice.PublicHolidays[static_cast<std::size_t>(count + 1)].InUse.starts_with(store::InUseMarker))
        ++count;
    return PublicHolidaySerials(practice, count);
}

// Walks the break day by day, both end days included, and adds what the employee would have
// worked. For a Monday to Friday week in half days, 40004.5 to 40007 (Friday midday to Monday
// midday) gives 1 for Friday afternoon, nothing for the weekend and 1 for Monday morning: 2 units.
float CountBreakUnits(const ScheduleBreak& b, const store::EmployeeRecord& employee,
                      const std::vector<int>& publicHolidays, int typeCode) {
    float units = 0;
    if (b.BreakType != typeCode) return units;
    const int first = static_cast<int>(std::floor(b.Start));
    const int last = static_cast<int>(std::floor(b.End));
    const double startFraction = b.Start - first;
    const double endFraction = b.End - last;
    for (int d = first; d <= last; ++d) {
        // A public holiday costs the employee nothing, even on a working day.
        if (std::find(publicHolidays.begin(), publicHolidays.end(), d) != publicHolidays.end()) continue;
        const auto w = static_cast<std::size_t>(WeekdayOf(d));
        const bool amWorked = employee.StandardWeekAmWorking[w] == -1;
        const bool pmWorked = employee.StandardWeekPmWorking[w] == -1;
        bool morning = true, afternoon = true;
        // On a one-day break both fractions matter: 40004 to 40004 is the morning only, 40004.5 to
        // 40004.5 the afternoon only. On longer breaks the start can only remove the first morning
        // and the end only the last afternoon.
        if (first == last) {
            morning = startFraction < 0.1;
            afternoon = endFraction > 0.4;
        } else if (d == first) {
            morning = startFraction <= 0.4;
        } else if (d == last) {
            afternoon = endFraction >= 0.1;
        }
        switch (employee.HolidayUnit) {
        case 1:
            // Full days go by the morning flag alone, so a break covering half of such a day still
            // counts as 1.
            if (amWorked) units += 1;
            break;
        case 2:
            if (morning && amWorked) units += 1;
            if (afternoon && pmWorked) units += 1;
            break;
        case 3:
            if (morning && amWorked) units += employee.StandardWeekAmHours[w];
            if (afternoon && pmWorked) units += employee.StandardWeekPmHours[w];
            break;
        default:
            break;
        }
    }
    return units;
}

std::vector<HolidaySummaryRow> HolidaySummary(const store::DataSet& data,
                                              const store::PracticeSettings& practice, int publicHolidayCount,
                                              const HolidayYear& year, int calculationDate, int typeCode) {
    const auto holidays = PublicHolidaySerials(practice, publicHolidayCount);
    std::vector<HolidaySummaryRow> rows;
    store::RecordFile employees = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto record = data.ReadEmployeeRecord(employees, e);
        if (!store::InUse(record.InUse)) continue;
        HolidaySummaryRow row;
        row.Employee = e;
        row.Name = store::EmployeeFullName(record);
        row.WeekSet = store::InUse(record.StandardWeekDefined);
        // Without a standard week nothing can be counted, so the row carries its message across
        // the unit and allowance columns and the figures stay 0.
        if (!row.WeekSet) {
            row.Unit = "   No basic";
            row.Allowance = "details set ";
            rows.push_back(row);
            continue;
        }
        static const char* const unitNames[] = {"", "Full days", "Half days", "Hours"};
        row.Unit = record.HolidayUnit >= 1 && record.HolidayUnit <= 3 ? unitNames[record.HolidayUnit] : "";
        // typeCode is used directly as an index here, so it must be a valid position in the
        // allowance table.
        const float allowance = record.HolidayAllowance[static_cast<std::size_t>(typeCode)];
        row.Allowance = common::NumberText(allowance);
        for (const auto& b : EmployeeBreaks(data, e, year)) {
            const float units = CountBreakUnits(b, record, holidays, typeCode);
            row.AllocatedUnits += units;
            // A break counts whole by its start: one already under way on the calculation date
            // adds nothing here.
            if (calculationDate < b.Start) row.NotYetTakenUnits += units;
        }
        row.Allocated = row.AllocatedUnits == 0 ? " " : common::NumberText(row.AllocatedUnits);
        const float left = allowance - row.AllocatedUnits;
        // An allowance of 20 with 22 allocated leaves -2 and shows "--"; exactly 0 left is still
        // shown as a number.
        row.ToAllocate = left >= 0 ? common::NumberText(left) : "--";
        row.NotYetTaken = row.NotYetTakenUnits == 0 ? " " : common::NumberText(row.NotYetTakenUnits);
        rows.push_back(row);
    }
    return rows;
}

std::vector<ShadeBlock> NonWorkingTimeBlocks(ShadeOption option, const SchedulerChart& chart,
                                             const std::vector<store::EmployeeRecord>& employees,
                                             const std::vector<int>& publicHolidays) {
    std::vector<ShadeBlock> blocks;
    const int from = chart.Year.Start, to = chart.Year.End;
    if (option == ShadeOption::Weekends) {
        // One block starting on Saturday and lasting two days covers the whole weekend, over every
        // row.
        blocks.push_back({-1, from, to, 6, 0, 2, chart.Year.ThisYear ? 0xB0FFFFu : 0xC0C0FFu});
    } else if (option == ShadeOption::EmployeeWeeks) {
        // Records and rows are matched by position, so employees must be in the same order as
        // chart.Rows; the loop stops at the shorter of the two.
        for (std::size_t r = 0; r < employees.size() && r < chart.Rows.size(); ++r) {
            const auto& e = employees[r];
            if (!store::InUse(e.StandardWeekDefined)) continue;
            const int row = static_cast<int>(r);
            for (int w = 0; w < 7; ++w) {
                const auto cell = static_cast<std::size_t>(w);
                // Full-day employees have the whole day shaded on the morning flag alone, as
                // CountBreakUnits counts it; the other two units shade the halves separately.
                if (e.HolidayUnit == 1) {
                    if (e.StandardWeekAmWorking[cell] != -1)
                        blocks.push_back({row, from, to, w, 0, 1, 0xE0E0E0u});
                } else if (e.HolidayUnit == 2 || e.HolidayUnit == 3) {
                    if (e.StandardWeekAmWorking[cell] != -1)
                        blocks.push_back({row, from, to, w, 0, 0.5, 0xE0E0E0u});
                    if (e.StandardWeekPmWorking[cell] != -1)
                        blocks.push_back({row, from, to, w, 0.5, 0.5, 0xE0E0E0u});
                }
            }
        }
    }
    // Added under every option, so PublicHolidaysOnly needs no branch of its own. The block runs
    // from 0:01 for 23 hours 50 minutes, to 23:51.
    for (const int d : publicHolidays)
        blocks.push_back({-1, d, d, -1, MorningStart, 23.0 / 24.0 + 50.0 / 1440.0, 0xC0E0FFu});
    return blocks;
}

} // namespace scheduler
