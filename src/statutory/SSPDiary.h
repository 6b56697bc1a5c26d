#pragma once
// The SSP diary of one employee: the marked days of the previous and the current tax month, their
// classification into periods of incapacity for work (PIW) with linking and waiting days, and the six
// absence slots and SSP days of the month that result.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/Records.h"

namespace statutory {

using AbsenceSlots = std::array<store::SSPAbsenceSlot, 6>;
// Reads the employee's monthly record of a tax month 1..12 (a blank record when never calculated).
using MonthlyReader = std::function<store::MonthlyRecord(int period)>;

struct Rgb {
    int R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

enum class DayClass { Unmarked, Unclassified, ShortAbsence, Waiting, Paid, NotQualifying };

struct DiaryDay {
    DayClass Class = DayClass::Unmarked;
    bool Linked = false;
    // Shown from last month's record (never marked); the colour tells a qualifying day.
    bool Recorded = false;
    bool RecordedQualifying = false;
};

// The text of a day's cell: "P", "W", "-" or the day number.
std::string DayText(const DiaryDay& day, int dayOfMonth);
// The back colour of a day's cell; `weekend` for Saturday and Sunday.
Rgb DayColour(const DiaryDay& day, bool weekend);

struct LinkResult {
    bool Found = false;
    bool Linked = false;
    int WaitingDays = 3;
};

struct DiaryResult {
    AbsenceSlots Slots{};
    int PaidDays = 0;
    // A seventh period was found: the first six stay; the days of the later periods stay marked but
    // unclassified, so none of them is paid.
    bool TooManyPeriods = false;
};

class SSPDiary {
  public:
    // `period` is the current tax month 1..12; the diary covers it and the month before.
    explicit SSPDiary(int period);

    int Period() const { return period_; }
    int FirstDay() const { return first_; }     // first day of the previous tax month
    int MonthStart() const { return current_; } // first day of the current tax month
    int LastDay() const { return last_; }       // last day of the current tax month
    bool Contains(int serial) const { return serial >= first_ && serial <= last_; }

    const DiaryDay& Day(int serial) const;
    bool IsMarked(int serial) const;
    // Gives every day from start to end the unclassified mark (days outside the diary are ignored).
    void PaintRange(int start, int end);
    void ClearDay(int serial);
    void ClearRange(int start, int end);
    // Paints the slots in use (the month's slots when the diary opens).
    void PaintSlots(const AbsenceSlots& slots);
    // Shows last month's recorded absences in the previous-month row; returns the last recorded day
    // (0 when none), before which no period may start.
    int ShowRecordedAbsences(const store::MonthlyRecord& previousMonth);

    std::optional<int> FindNextMarkedDay(int from) const;
    int FindMarkedPeriodEnd(int start) const;
    int FindMarkedPeriodStart(int day) const;

    // Classifies every marked day and works out the slots and the paid days.
    DiaryResult Recalculate(const store::EmployeeRecord& employee, const MonthlyReader& readMonthly);

  private:
    int period_;
    int first_;
    int current_;
    int last_;
    std::vector<DiaryDay> days_;
};

// The earlier PIW a new one starting on `newStart` links to. `slots` are the diary's slots before slot
// `slotNumber` (1..6); earlier months are read back to April; the employee's recorded previous PIW counts
// last. Linked when the gap is below 58 days.
LinkResult FindLinkedIncapacityPeriod(int newStart, int slotNumber, const AbsenceSlots& slots, int period,
                                      const store::EmployeeRecord& employee,
                                      const MonthlyReader& readMonthly);

void FreeSlot(store::SSPAbsenceSlot& slot);
void FreeSlots(AbsenceSlots& slots);

// The set-dates dialog's limits: the first day a new period may start (last month's last recorded day of
// absence, or in April the recorded previous PIW's last day: only an earlier day is refused) and the last
// day it may end. That recorded day was paid with its own month, so a period typed from it is marked from
// the day after (FirstUnpaidDay), which continues the recorded absence; no day is paid twice.
struct PeriodLimits {
    int EarliestFirstDay = 0;
    int LatestLastDay = 0;
    int FirstUnpaidDay = 0; // 0: nothing recorded before the diary's months
};
PeriodLimits SetDatesLimits(int period, const store::EmployeeRecord& employee,
                            const store::MonthlyRecord& previousMonth);
// The days a period taken by the dialog marks: from its first day, or from the first unpaid day when it
// starts on the recorded one. Empty (first > last) when it holds nothing but that day.
struct DayRange {
    int First = 0;
    int Last = -1;
};
DayRange DaysToMark(int first, int last, const PeriodLimits& limits);

// The set-dates dialog's OK on the two dates as typed in tax month `period`: the refusal of a missing,
// wrong or out of order date, or one outside the limits, with the date box (0 or 1) the clerk goes back to
// and whether it is emptied.
struct PeriodRefusal {
    std::string Title;
    std::string Text;
    int Box = 0;
    bool Emptied = false;
};
std::optional<PeriodRefusal> CheckMarkedPeriod(const std::string& first, const std::string& second,
                                               const PeriodLimits& limits, int period);

} // namespace statutory
