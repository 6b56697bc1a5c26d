/*
 * Carries an employee's standard working week between the stored record and the text and tick
 * values of an entry form. One function fills the entry from the record and the practice's break
 * type switches; the other checks an edited entry and writes it back. Both share the same coding:
 * unit 1 has no separate afternoon, and only unit 3 uses hours. The record is changed in memory
 * only; nothing here saves it.
 */
#include "scheduler/StandardWeek.h"

#include "common/NumberText.h"

namespace scheduler {

StandardWeekEntry StandardWeekEntryOf(const store::EmployeeRecord& record,
                                      const store::PracticeSettings& practice) {
    StandardWeekEntry entry;
    entry.Defined = store::InUse(record.StandardWeekDefined);
    const std::array<bool, 4> typeShown = {true, true, practice.BreakType3Enabled == 1,
                                           practice.BreakType4Enabled == 1};
    // With no week defined, the record's other fields are ignored and a starting week is offered:
    // unit 1, mornings ticked for indexes 1 to 5, and "0" for each break type that is shown.
    if (!entry.Defined) {
        entry.Unit = 1;
        for (int d = 1; d <= 5; ++d)
            entry.Am[static_cast<std::size_t>(d)] = true;
        for (std::size_t c = 0; c < 4; ++c)
            entry.Allowances[c] = typeShown[c] ? "0" : "";
        return entry;
    }
    entry.Unit = record.HolidayUnit;
    for (std::size_t d = 0; d < 7; ++d) {
        // Working flags are stored as -1 for yes, so a stored 1 would read as not working.
        entry.Am[d] = record.StandardWeekAmWorking[d] == -1;
        entry.Pm[d] = record.HolidayUnit != 1 && record.StandardWeekPmWorking[d] == -1;
        if (record.HolidayUnit == 3) {
            if (entry.Am[d]) entry.AmHours[d] = common::FormatAmountText(record.StandardWeekAmHours[d]);
            if (entry.Pm[d]) entry.PmHours[d] = common::FormatAmountText(record.StandardWeekPmHours[d]);
        }
    }
    for (std::size_t c = 0; c < 4; ++c)
        entry.Allowances[c] = typeShown[c] ? common::NumberText(record.HolidayAllowance[c]) : "";
    return entry;
}

// Returns false with the record untouched, because both checks come before the first write to it.
bool ApplyStandardWeek(const StandardWeekEntry& entry, store::EmployeeRecord& record,
                       platform::Prompter& prompter) {
    // Only the flag is cleared; the old unit, days, hours and allowances stay in the record.
    if (!entry.Defined) {
        store::SetInUse(record.StandardWeekDefined, false);
        return true;
    }
    if (entry.Unit < 1 || entry.Unit > 3) {
        prompter.Tell("Error", "You have failed to select the method of counting holidays/breaks",
                      platform::Icon::Warning);
        return false;
    }
    if (entry.Unit == 3) {
        bool blank = false;
        for (std::size_t d = 0; d < 7; ++d)
            blank = blank || (entry.Am[d] && common::LeadingValue(entry.AmHours[d]) == 0) ||
                    (entry.Pm[d] && common::LeadingValue(entry.PmHours[d]) == 0);
        // Any answer but Yes stops the save. After Yes, a ticked morning with "0" hours is stored
        // as working (-1) with 0.0 hours.
        if (blank &&
            prompter.Ask(
                "Blank entry",
                "You have selected a day but you have not entered the number of hours worked.\n\nIt would "
                "not be possible to count the hours that have been taken on holidays/breaks if the number "
                "of hours worked in a day (am and/or pm) is not entered.\n\nDo you want to continue with "
                "the zero entry?",
                platform::Icon::Question, platform::Buttons::YesNoCancel,
                platform::Answer::Yes) != platform::Answer::Yes)
            return false;
    }
    store::SetInUse(record.StandardWeekDefined, true);
    record.HolidayUnit = static_cast<std::int16_t>(entry.Unit);
    for (std::size_t d = 0; d < 7; ++d) {
        // Unit 1 drops any afternoon tick left in the entry, matching how the week is read back.
        const bool pm = entry.Unit != 1 && entry.Pm[d];
        record.StandardWeekAmWorking[d] = entry.Am[d] ? -1 : 0;
        record.StandardWeekPmWorking[d] = pm ? -1 : 0;
        record.StandardWeekAmHours[d] = entry.Unit == 3 && entry.Am[d]
                                            ? static_cast<float>(common::LeadingValue(entry.AmHours[d]))
                                            : 0.0f;
        record.StandardWeekPmHours[d] =
            entry.Unit == 3 && pm ? static_cast<float>(common::LeadingValue(entry.PmHours[d])) : 0.0f;
    }
    for (std::size_t c = 0; c < 4; ++c)
        record.HolidayAllowance[c] = static_cast<float>(common::LeadingValue(entry.Allowances[c]));
    return true;
}

} // namespace scheduler
