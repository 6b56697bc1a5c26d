/*
 * Supplies the dates, settings and employees the scheduler tests start from. The holiday year set
 * here exists only in memory, so a test whose code reads the settings from disk has to write
 * Practice there first.
 */
#pragma once
// A new installation's data set with a few employees and the 2007 holiday year (1/1/2007..31/12/2007).
#include <string>

#include "app/AppTestData.h"
#include "common/Dates.h"
#include "store/PracticeSettings.h"

// Gives the day's serial number. Pass only valid dates, as the result is taken without a check.
inline int Day(const std::string& date) {
    return *common::SerialOf(date);
}

struct SchedulerFolder : ShippedFolder {
    store::PracticeSettings Practice = store::DefaultPracticeSettings(Folder.Path);

    SchedulerFolder() {
        Practice.HolidayPeriodStart = "01/01/2007";
        Practice.HolidayPeriodEnd = "31/12/2007";
    }
    // An employee working Monday..Friday, mornings and afternoons, in the unit given.
    store::EmployeeRecord AddWorker(int slot, const std::string& forename, const std::string& surname,
                                    int unit, float hours = 0, const std::string& leavingDate = "") const {
        store::EmployeeRecord r = AddEmployee(slot, forename, surname, leavingDate);
        store::SetInUse(r.StandardWeekDefined, true);
        r.HolidayUnit = static_cast<std::int16_t>(unit);
        for (std::size_t d = 1; d <= 5; ++d) {
            r.StandardWeekAmWorking[d] = -1;
            // Unit 1 counts whole days, which use the morning mark alone; units 2 and 3 mark the
            // afternoon too.
            r.StandardWeekPmWorking[d] = unit == 1 ? 0 : -1;
            r.StandardWeekAmHours[d] = unit == 3 ? hours : 0;
            r.StandardWeekPmHours[d] = unit == 3 ? hours : 0;
        }
        // The first figure is the allowance for break type 0.
        r.HolidayAllowance = {10, 2, 0, 0};
        Data.WriteEmployeeRecord(slot, r);
        return r;
    }
};
