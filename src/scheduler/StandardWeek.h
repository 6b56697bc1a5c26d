#pragma once
// An employee's standard working week, holiday unit and yearly allowances, as the standard-week dialog
// enters them; written to Employee.p07 at once.
#include <array>
#include <string>

#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"

namespace scheduler {

struct StandardWeekEntry {
    bool Defined = false;
    int Unit = 0;                       // 1 days, 2 half-days, 3 hours; 0 none chosen
    std::array<bool, 7> Am{};           // morning (or the whole day) worked, Sunday..Saturday
    std::array<bool, 7> Pm{};           // afternoon worked
    std::array<std::string, 7> AmHours; // texts of the hours boxes
    std::array<std::string, 7> PmHours;
    std::array<std::string, 4> Allowances; // texts, by break type code; empty for a type switched off
};

// What the dialog shows when it opens for the record (an unset week proposes Monday..Friday, whole days).
StandardWeekEntry StandardWeekEntryOf(const store::EmployeeRecord& record,
                                      const store::PracticeSettings& practice);

// Puts the entries into the record after the checks (a unit must be chosen; a worked half day without
// hours is asked about). False when the dialog stays open; the record is unchanged then.
bool ApplyStandardWeek(const StandardWeekEntry& entry, store::EmployeeRecord& record,
                       platform::Prompter& prompter);

} // namespace scheduler
