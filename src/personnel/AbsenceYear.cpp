/*
 * Turns the SSP absence slots of twelve monthly records into a day-by-day year and counts it.
 * ReadAbsenceYear paints all the cells first and counts them afterwards, so a day held by two
 * slots counts once: periods on days 3 to 7 and 6 to 10 of a month give 8 absent days, not 10.
 * AbsenceRecordAvailable is a separate gate, which turns employee type 7 away with a message.
 */
#include "personnel/AbsenceYear.h"

#include <algorithm>

#include "common/Dates.h"
#include "statutory/TaxMonthDates.h"
#include "store/FixedText.h"

namespace personnel {

AbsenceYear ReadAbsenceYear(const statutory::MonthlyReader& readMonthly) {
    AbsenceYear year;
    const int firstDay = statutory::FirstDayOfTaxMonth(0); // March before the year has its row too
    // The day before tax month 13 begins. Clipping each slot to these two limits keeps the row
    // index within 0 to 12.
    const int lastDay = statutory::FirstDayOfTaxMonth(13) - 1;
    for (int m = 1; m <= 12; ++m) {
        const store::MonthlyRecord record = readMonthly(m);
        for (const auto& slot : record.SSPAbsences) {
            if (!store::InUse(slot.InUse)) continue;
            const auto start = common::SerialOf(slot.StartDate.Trimmed());
            const auto end = common::SerialOf(slot.EndDate.Trimmed());
            if (!start || !end) continue;
            // Days outside the tax year have no cell of their own.
            for (int d = std::max(*start, firstDay); d <= std::min(*end, lastDay); ++d) {
                const int t = statutory::TaxMonthOfDate(d);
                const bool qualifying =
                    record.SSPWorkPattern[static_cast<std::size_t>(statutory::PatternWeekday(d))] == 1;
                year.Days[static_cast<std::size_t>(t)][static_cast<std::size_t>(statutory::DayOfMonth(d))] =
                    qualifying ? AbsenceDay::Qualifying : AbsenceDay::Other;
            }
        }
    }
    // Cell 0 of each row stays None, since days of the month start at 1, so whole rows can be
    // counted.
    for (std::size_t t = 0; t <= 12; ++t) {
        for (AbsenceDay day : year.Days[t]) {
            year.QualifyingDays[t] += day == AbsenceDay::Qualifying;
            year.AbsentDays[t] += day != AbsenceDay::None;
        }
        year.YearQualifyingDays += year.QualifyingDays[t];
        year.YearAbsentDays += year.AbsentDays[t];
    }
    return year;
}

bool AbsenceRecordAvailable(int employeeType, platform::Prompter& prompter) {
    if (employeeType != 7) return true;
    prompter.Tell("Not available",
                  "Partners do not have an absence record as SSP cannot be allocated to partners at the "
                  "temporary adjustment screen.\n\nThe absence record is created by adding periods of SSP.",
                  platform::Icon::Error);
    return false;
}

} // namespace personnel
