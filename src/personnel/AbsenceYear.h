#pragma once
// The absence year of one employee as the profile's absence screen shows it: every day of an SSP
// absence slot stored in the monthly records, on its tax month's row, with the days counted per month.
#include <array>

#include "platform/Prompter.h"
#include "statutory/SSPDiary.h"

namespace personnel {

enum class AbsenceDay { None, Qualifying, Other };

struct AbsenceYear {
    // By tax month 0..12 (0, the March before the year) and day of the month 1..31.
    std::array<std::array<AbsenceDay, 32>, 13> Days{};
    // By tax month 0..12: the qualifying days absent, and all days absent.
    std::array<int, 13> QualifyingDays{};
    std::array<int, 13> AbsentDays{};
    int YearQualifyingDays = 0;
    int YearAbsentDays = 0;
};

// Reads the twelve monthly records and paints each slot in use: a day is qualifying by the work
// pattern of the month whose slot holds it; where periods overlap the later one shows. Only days of
// tax months 0..12 (from the March before the year) are painted.
AbsenceYear ReadAbsenceYear(const statutory::MonthlyReader& readMonthly);

// Partners have no absence record: false after the "Not available" message.
bool AbsenceRecordAvailable(int employeeType, platform::Prompter& prompter);

} // namespace personnel
