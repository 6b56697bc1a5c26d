/*
 * Holds two tax months of days in one vector and turns the marked ones into SSP periods, waiting
 * days and paid days. Painting and clearing only change the marks; Recalculate then walks the runs
 * of consecutive marked days, asks FindLinkedIncapacityPeriod how many waiting days remain,
 * classifies each day and fills one slot per run. Last month's recorded absences are a separate
 * flag on the day, so they colour a cell without counting as marked. SetDatesLimits,
 * CheckMarkedPeriod and DaysToMark work on typed dates before anything is painted.
 */
#include "statutory/SSPDiary.h"

#include <algorithm>

#include "common/Dates.h"
#include "common/Validation.h"
#include "statutory/TaxMonthDates.h"
#include "store/Tables.h"

namespace statutory {

namespace {

bool SlotInUse(const store::SSPAbsenceSlot& slot) {
    return store::InUse(slot.InUse);
}

// A blank date gives no serial, as does text that SerialOf can't read, so callers skip the slot
// rather than work with a false day.
std::optional<int> DiarySerial(const store::FixedText<10>& text) {
    if (text.IsBlank()) return std::nullopt;
    return common::SerialOf(text.Trimmed());
}

// Both ends count, and an end before the start gives 0. The pattern is the employee's own, indexed
// by PatternWeekday, where 1 means a qualifying day.
int QualifyingDaysIn(int start, int end, const store::EmployeeRecord& employee) {
    int n = 0;
    for (int d = start; d <= end; ++d)
        if (employee.WorkPattern[static_cast<size_t>(PatternWeekday(d))] == 1) ++n;
    return n;
}

} // namespace

std::string DayText(const DiaryDay& day, int dayOfMonth) {
    switch (day.Class) {
    case DayClass::Paid:
        return "P";
    case DayClass::Waiting:
        return "W";
    case DayClass::ShortAbsence:
    case DayClass::NotQualifying:
        return "-";
    // Unmarked and unclassified days both keep their number, so only the colour tells them apart.
    default:
        return std::to_string(dayOfMonth);
    }
}

// The day's class comes first, then last month's record, then the weekend shade. An unclassified
// day and an unlinked waiting day share one colour; the cell's text, a number or "W", separates
// them.
Rgb DayColour(const DiaryDay& day, bool weekend) {
    switch (day.Class) {
    case DayClass::Unclassified:
        return {255, 128, 128};
    case DayClass::ShortAbsence:
        return {255, 255, 192};
    case DayClass::Waiting:
        return day.Linked ? Rgb{255, 128, 255} : Rgb{255, 128, 128};
    case DayClass::Paid:
        return day.Linked ? Rgb{255, 0, 255} : Rgb{255, 0, 0};
    case DayClass::NotQualifying:
        return day.Linked ? Rgb{255, 192, 255} : Rgb{255, 192, 192};
    case DayClass::Unmarked:
        break;
    }
    if (day.Recorded) return day.RecordedQualifying ? Rgb{128, 128, 255} : Rgb{192, 192, 255};
    return weekend ? Rgb{255, 224, 192} : Rgb{255, 255, 255};
}

// Blanking the dates as well as the flag matters, because DiarySerial then gives nothing for a
// freed slot.
void FreeSlot(store::SSPAbsenceSlot& slot) {
    store::SetInUse(slot.InUse, false);
    slot.StartDate.Blank();
    slot.EndDate.Blank();
    slot.IsIncapacityPeriod = 0;
    slot.WaitingDaysLeft = 0;
}

void FreeSlots(AbsenceSlots& slots) {
    for (auto& slot : slots)
        FreeSlot(slot);
}

// The day before the next tax month starts is the last day, so period 5 covers months 4 and 5.
// Periods 1 and 12 ask FirstDayOfTaxMonth for months 0 and 13. days_ takes its size from first_
// and last_, so it must stay declared after them in the class.
SSPDiary::SSPDiary(int period)
    : period_(period), first_(FirstDayOfTaxMonth(period - 1)), current_(FirstDayOfTaxMonth(period)),
      last_(FirstDayOfTaxMonth(period + 1) - 1), days_(static_cast<size_t>(last_ - first_ + 1)) {}

// Throws std::out_of_range for a day outside the diary, since a serial before first_ wraps to a
// huge index. Check Contains first, as IsMarked does.
const DiaryDay& SSPDiary::Day(int serial) const {
    return days_.at(static_cast<size_t>(serial - first_));
}

// Every class but Unmarked counts as marked, so days already classified are found again and
// Recalculate can be run repeatedly.
bool SSPDiary::IsMarked(int serial) const {
    return Contains(serial) && Day(serial).Class != DayClass::Unmarked;
}

// The range is clipped to the diary before indexing. The class goes back to Unclassified even on a
// day that was Paid, so Recalculate has to follow before the paid days are right.
void SSPDiary::PaintRange(int start, int end) {
    for (int d = std::max(start, first_); d <= std::min(end, last_); ++d)
        days_[static_cast<size_t>(d - first_)].Class = DayClass::Unclassified;
}

// The Recorded flags stay, so a cleared day shows last month's colour again if it had one.
void SSPDiary::ClearDay(int serial) {
    if (!Contains(serial)) return;
    DiaryDay& day = days_[static_cast<size_t>(serial - first_)];
    day.Class = DayClass::Unmarked;
    day.Linked = false;
}

void SSPDiary::ClearRange(int start, int end) {
    for (int d = start; d <= end; ++d)
        ClearDay(d);
}

void SSPDiary::PaintSlots(const AbsenceSlots& slots) {
    for (const auto& slot : slots) {
        if (!SlotInUse(slot)) continue;
        auto s = DiarySerial(slot.StartDate), e = DiarySerial(slot.EndDate);
        if (s && e) PaintRange(*s, *e);
    }
}

// Qualifying days are judged by the work pattern stored with last month's record, not by the
// employee's present one. The class is left alone, which keeps these days out of Recalculate's
// runs and out of the paid days.
int SSPDiary::ShowRecordedAbsences(const store::MonthlyRecord& previousMonth) {
    int lastRecorded = 0;
    for (const auto& slot : previousMonth.SSPAbsences) {
        if (!SlotInUse(slot)) continue;
        auto s = DiarySerial(slot.StartDate), e = DiarySerial(slot.EndDate);
        if (!s || !e) continue;
        for (int d = std::max(*s, first_); d <= std::min(*e, current_ - 1); ++d) {
            DiaryDay& day = days_[static_cast<size_t>(d - first_)];
            day.Recorded = true;
            day.RecordedQualifying =
                previousMonth.SSPWorkPattern[static_cast<size_t>(PatternWeekday(d))] == 1;
        }
        // Only an absence ending inside the previous month counts towards the result, and the
        // latest end wins whatever the slot order.
        if (*e >= first_ && *e < current_) lastRecorded = std::max(lastRecorded, *e);
    }
    return lastRecorded;
}

std::optional<int> SSPDiary::FindNextMarkedDay(int from) const {
    for (int d = std::max(from, first_); d <= last_; ++d)
        if (IsMarked(d)) return d;
    return std::nullopt;
}

// Assumes start itself is marked and returns it when the next day isn't. The search stops at the
// diary's last day.
int SSPDiary::FindMarkedPeriodEnd(int start) const {
    int d = start;
    while (d < last_ && IsMarked(d + 1))
        ++d;
    return d;
}

int SSPDiary::FindMarkedPeriodStart(int day) const {
    int d = day;
    while (d > first_ && IsMarked(d - 1))
        --d;
    return d;
}

// Looks for the latest earlier PIW in three places in turn: this diary's slots, the earlier
// months' records, then the employee's own record. Short absences are passed over. Without a link
// the result keeps its default of 3 waiting days.
LinkResult FindLinkedIncapacityPeriod(int newStart, int slotNumber, const AbsenceSlots& slots, int period,
                                      const store::EmployeeRecord& employee,
                                      const MonthlyReader& readMonthly) {
    LinkResult r;
    // A PIW earlier in the same diary always links.
    for (int n = slotNumber - 1; n >= 1; --n) {
        const auto& slot = slots[static_cast<size_t>(n - 1)];
        if (SlotInUse(slot) && slot.IsIncapacityPeriod == 1) {
            r.Found = r.Linked = true;
            r.WaitingDays = slot.WaitingDaysLeft;
            return r;
        }
    }
    std::optional<int> lastDay;
    int waiting = 3;
    // Months and slots are both read backwards, so the first PIW with a readable end date is taken
    // as the latest, and no earlier month is read after it.
    for (int m = period - 1; m >= 1 && !lastDay; --m) {
        const store::MonthlyRecord month = readMonthly(m);
        for (int n = 6; n >= 1; --n) {
            const auto& slot = month.SSPAbsences[static_cast<size_t>(n - 1)];
            if (!SlotInUse(slot) || slot.IsIncapacityPeriod != 1) continue;
            if (auto e = DiarySerial(slot.EndDate)) {
                lastDay = e;
                waiting = slot.WaitingDaysLeft;
                break;
            }
        }
    }
    if (!lastDay) {
        auto previous = DiarySerial(employee.PreviousPIWEndDate);
        // A recorded date on or after the start of this tax month is ignored, as it can't be an
        // earlier period for it.
        if (previous && *previous < FirstDayOfTaxMonth(period)) {
            lastDay = previous;
            waiting = employee.PreviousPIWWaitingDaysLeft;
        }
    }
    if (!lastDay) return r;
    r.Found = true;
    // The difference of serials is one more than the clear days between. With a last day of 100, a
    // start on 157 gives 57 and links (56 clear days); a start on 158 gives 58 and doesn't, so
    // Found is true but 3 waiting days are served afresh.
    if (newStart - *lastDay < 58) {
        r.Linked = true;
        r.WaitingDays = waiting;
    }
    return r;
}

// Rebuilds all six slots from the marks, in date order. The order matters, because each run looks
// at the slots already filled to see whether it links and how many waiting days are left.
DiaryResult SSPDiary::Recalculate(const store::EmployeeRecord& employee, const MonthlyReader& readMonthly) {
    DiaryResult result;
    FreeSlots(result.Slots);
    int n = 1;
    std::optional<int> start = FindNextMarkedDay(first_);
    while (start) {
        const int end = FindMarkedPeriodEnd(*start);
        LinkResult link = FindLinkedIncapacityPeriod(*start, n, result.Slots, period_, employee, readMonthly);
        int waiting = link.WaitingDays;
        // Four days or more make a PIW: from 10 to 13 the difference is 3, from 10 to 12 only 2.
        bool piw = end - *start > 2;
        // A first short run may continue last month's recorded absence: a PIW carries on; a short
        // absence joins it only when the two together reach four days.
        if (!piw && n == 1 && period_ > 1 && *start <= current_) {
            const store::MonthlyRecord previous = readMonthly(period_ - 1);
            for (const auto& slot : previous.SSPAbsences) {
                auto s = DiarySerial(slot.StartDate), e = DiarySerial(slot.EndDate);
                // Only an absence that ended on the day before this run is continued by it.
                if (!SlotInUse(slot) || !s || !e || *e != *start - 1) continue;
                if (slot.IsIncapacityPeriod == 1) {
                    piw = true;
                } else if ((*e - *s + 1) + (end - *start + 1) >= 4) {
                    piw = true;
                    // Qualifying days in the recorded part have already used up waiting days. Two
                    // recorded days, both qualifying, and two marked days reach four, so 3 waiting
                    // days become 1 for the marked part.
                    waiting = std::max(0, waiting - QualifyingDaysIn(*s, *e, employee));
                }
                if (piw) break;
            }
        }
        // Periods link across tax years: in April last month is in the previous year's data, so the
        // employee's recorded last PIW stands in for its record.
        if (!piw && n == 1 && period_ == 1 && *start <= current_) {
            auto previous = DiarySerial(employee.PreviousPIWEndDate);
            if (previous && *previous == *start - 1) piw = true;
        }
        // Only qualifying days use up waiting days. With 3 left, a Monday to Friday pattern and a
        // run from Monday to Sunday, Monday to Wednesday wait, Thursday and Friday are paid, and
        // the weekend is not qualifying.
        for (int d = *start; d <= end; ++d) {
            DiaryDay& day = days_[static_cast<size_t>(d - first_)];
            day.Linked = piw && link.Linked;
            if (!piw) {
                day.Class = DayClass::ShortAbsence;
            } else if (employee.WorkPattern[static_cast<size_t>(PatternWeekday(d))] == 1) {
                if (waiting < 1) {
                    day.Class = DayClass::Paid;
                } else {
                    day.Class = DayClass::Waiting;
                    --waiting;
                }
            } else {
                day.Class = DayClass::NotQualifying;
            }
        }
        store::SSPAbsenceSlot& slot = result.Slots[static_cast<size_t>(n - 1)];
        store::SetInUse(slot.InUse, true);
        slot.StartDate.Set(DateText(*start));
        slot.EndDate.Set(DateText(end));
        slot.IsIncapacityPeriod = piw ? 1 : 0;
        // What is left over is kept for a later PIW that links to this one; a short absence stores
        // 0.
        slot.WaitingDaysLeft = static_cast<std::int16_t>(piw ? std::clamp(waiting, 0, 3) : 0);

        if (end >= last_) break;
        start = FindNextMarkedDay(end + 1);
        if (start && n == 6) {
            // No slot holds the later periods, so none of their days is classified or paid.
            result.TooManyPeriods = true;
            for (int d = *start; d <= last_; ++d)
                if (IsMarked(d)) {
                    DiaryDay& day = days_[static_cast<size_t>(d - first_)];
                    // An earlier run of Recalculate may have left these days Paid, and the count
                    // below would include them.
                    day.Class = DayClass::Unclassified;
                    day.Linked = false;
                }
            break;
        }
        ++n;
    }
    // Counts over both months, so marked days of the previous month are paid with this one.
    result.PaidDays = static_cast<int>(std::count_if(
        days_.begin(), days_.end(), [](const DiaryDay& d) { return d.Class == DayClass::Paid; }));
    return result;
}

PeriodLimits SetDatesLimits(int period, const store::EmployeeRecord& employee,
                            const store::MonthlyRecord& previousMonth) {
    PeriodLimits limits;
    limits.EarliestFirstDay = FirstDayOfTaxMonth(period - 1);
    limits.LatestLastDay = FirstDayOfTaxMonth(period + 1) - 1;
    std::optional<int> lastPaid;
    if (period > 1) {
        // Takes the last slot in use with a readable end date, whether or not it was a PIW.
        for (int n = 6; n >= 1 && !lastPaid; --n) {
            const auto& slot = previousMonth.SSPAbsences[static_cast<size_t>(n - 1)];
            if (SlotInUse(slot)) lastPaid = DiarySerial(slot.EndDate);
        }
    } else {
        lastPaid = DiarySerial(employee.PreviousPIWEndDate);
    }
    if (lastPaid) {
        // The recorded day itself is still accepted as a first day; DaysToMark then moves the
        // start on by one.
        limits.EarliestFirstDay = std::max(limits.EarliestFirstDay, *lastPaid);
        limits.FirstUnpaidDay = *lastPaid + 1;
    }
    return limits;
}

// With a recorded end of 100, typing 100 to 105 marks 101 to 105, and typing 100 to 100 gives 101
// to 100, which paints nothing. A FirstUnpaidDay of 0 leaves the typed start as it is.
DayRange DaysToMark(int first, int last, const PeriodLimits& limits) {
    return {std::max(first, limits.FirstUnpaidDay), last};
}

// The checks run from missing to unreadable to out of order to outside the limits, and the first
// failure is the one reported. Only an unreadable date has its box emptied. A period of one day,
// with both dates equal, passes.
std::optional<PeriodRefusal> CheckMarkedPeriod(const std::string& first, const std::string& second,
                                               const PeriodLimits& limits, int period) {
    if (first.empty())
        return PeriodRefusal{"Error", "You have failed to enter a date in the first date box.", 0};
    if (second.empty())
        return PeriodRefusal{"Error", "You have failed to enter a date in the second date box.", 1};
    const std::string format = " entry is not in the correct format.  Dates should be entered in the "
                               "'DD/MM/YYYY' format.  Return and try again";
    const auto start = common::SerialOf(first), end = common::SerialOf(second);
    if (!start) return PeriodRefusal{"Error in date", "The first" + format, 0, true};
    if (!end) return PeriodRefusal{"Error in date", "The second" + format, 1, true};
    if (*start > *end)
        return PeriodRefusal{
            "Error in dates",
            "The start date for the period of SSP is later than the finish date.  Return and "
            "correct the date.",
            0};
    // Period 1 reads entry 0 of the month names for the month before it.
    const std::string t = store::Trim(store::MonthNames()[static_cast<size_t>(period)]);
    const std::string p = store::Trim(store::MonthNames()[static_cast<size_t>(period - 1)]);
    if (*start < limits.EarliestFirstDay)
        return PeriodRefusal{
            "Error in date.",
            common::Paragraphs(
                {"The first date is before the valid period for payment of SSP this month.  You can pay "
                 "SSP for absence this month (" +
                     t + ") or absences last month (" + p +
                     ") but you cannot enter a date before the beginning of last month (" + p + ").",
                 "If there were SSP payments made to the employee last month (" + p +
                     ") you cannot enter a date before the end of these payments."}),
            0};
    if (*end > limits.LatestLastDay)
        return PeriodRefusal{
            "Error in date.",
            common::Paragraphs({"The second date is later than the end of the current month.  You can only "
                                "allocate SSP payments for the current month (" +
                                    t + "), or for days in the previous month (" + p +
                                    ") which were not paid in the last tax period. ",
                                "Return and correct the date."}),
            1};
    return std::nullopt;
}

} // namespace statutory
