/*
 * Supplies the employee, rates and months that the statutory tests work on without a data folder.
 * Month() creates and edits records in a map, and Reader() gives code under test a lookup into
 * that same map, so months changed later are seen by a reader made earlier.
 */
#pragma once
// An employee on one post with a Monday-to-Friday pattern, the shipped rates and monthly records in memory.
#include <map>

#include "common/Dates.h"
#include "statutory/SSPDiary.h"
#include "store/Records.h"
#include "store/TaxParameters.h"

namespace statutory_test {

inline int D(const char* text) {
    // The text must be a date SerialOf accepts, since the result is dereferenced unchecked.
    return *common::SerialOf(text);
}

inline store::SSPAbsenceSlot Slot(const char* start, const char* end, int piw, int waiting = 0) {
    store::SSPAbsenceSlot s;
    store::SetInUse(s.InUse, true);
    s.StartDate.Set(start);
    s.EndDate.Set(end);
    s.IsIncapacityPeriod = static_cast<std::int16_t>(piw);
    s.WaitingDaysLeft = static_cast<std::int16_t>(waiting);
    return s;
}

inline store::KITDay Kit(const char* date, float payment) {
    store::KITDay day;
    day.Date.Set(date);
    day.Payment = payment;
    return day;
}

struct StatutoryFixture {
    store::EmployeeRecord Employee;
    store::TaxParameters Tax = store::DefaultTaxParameters(true);
    std::map<int, store::MonthlyRecord> Months;

    StatutoryFixture() {
        store::ClearEmployeeRecord(Employee);
        store::SetInUse(Employee.InUse, true);
        Employee.EmployeeType = 1;
        Employee.SSPQualifyingDays = 5;
        // Elements 1 to 7 are Monday to Sunday; element 0 is no weekday.
        Employee.WorkPattern = {1, 1, 1, 1, 1, 1, 0, 0};
        store::SetInUse(Employee.Posts[0].InUse, true);
        Employee.Posts[0].MonthlySalary = 1500;
    }
    store::MonthlyRecord& Month(int period) {
        auto [it, added] = Months.try_emplace(period, store::BlankMonthly());
        // Only a new month has its slots freed, so a repeated call keeps recorded absences.
        if (added) statutory::FreeSlots(it->second.SSPAbsences);
        return it->second;
    }
    statutory::MonthlyReader Reader() {
        // Holds a pointer to the fixture, which must outlive the reader. A month not in the map is
        // answered with a blank and not added.
        return [this](int period) {
            auto it = Months.find(period);
            if (it != Months.end()) return it->second;
            store::MonthlyRecord blank = store::BlankMonthly();
            statutory::FreeSlots(blank.SSPAbsences);
            return blank;
        };
    }
};

} // namespace statutory_test
