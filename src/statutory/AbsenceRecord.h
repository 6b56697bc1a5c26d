#pragma once
// The employee's record of absence for the tax year on one landscape page: a thirteen-month calendar with
// each absent day shaded by kind, the days absent per calendar month and the SSP of each tax month.
#include <array>
#include <functional>
#include <string>

#include "common/PrintPrimitives.h"
#include "statutory/SSPDiary.h"

namespace statutory {

struct AbsenceCounts {
    std::array<int, 13> DaysAbsent{};        // by calendar row 0 (March 2007) .. 12
    std::array<int, 13> WorkingDaysAbsent{}; // absent on a day of the work pattern
};
// The counts the printout shows, from the absence slots of the twelve monthly records.
AbsenceCounts CountAbsenceDays(const store::EmployeeRecord& employee, const MonthlyReader& readMonthly);

struct AbsenceRecordOptions {
    bool InColour = false;
    platform::PrintColour FormBackColour{240, 240, 240};
    std::string PrintedOn; // "dd/mm/yyyy (h:mm AM)"
    // The employee's photograph, 25 mm square from (x, y); unset prints none.
    std::function<void(common::PrintJob& job, double x, double y)> Photo;
};

// Prints the page and ends the document. Shading is always on for this page; the job's own setting is
// put back afterwards and the practice's setting is never touched.
void PrintAbsenceRecord(common::PrintJob& job, const store::EmployeeRecord& employee,
                        const MonthlyReader& readMonthly, const AbsenceRecordOptions& options);

} // namespace statutory
