#include "scheduler/ChartEditing.h"

#include <algorithm>
#include <cmath>

#include "common/Dates.h"

namespace scheduler {

namespace {

const std::string Quote = "\"";

std::string LongDate(int serial) {
    static const char* const months[] = {"",        "January",  "February", "March",  "April",
                                         "May",     "June",     "July",     "August", "September",
                                         "October", "November", "December"};
    const auto d = common::DateFromSerial(serial);
    return std::to_string(d.Day) + " " + months[d.Month] + " " + std::to_string(d.Year);
}

// The drag's refusal by the holiday period, if any.
std::optional<SchedulerMessage> DragPeriodRefusal(const HolidayYear& year, double start, double end) {
    if (year.ThisYear) {
        if (DayOf(end) > year.End)
            return SchedulerMessage{"Error",
                                    "You have entered a break which is beyond the defined holiday period.  "
                                    "This is not possible.  You could use the " +
                                        Quote + "Next Year" + Quote +
                                        " period to note the extension of this break, but the days will "
                                        "not be included in this year's count."};
        if (DayOf(start) < year.Start)
            return SchedulerMessage{"Error",
                                    "You have entered a break which is before the defined holiday period.  "
                                    "This is not possible."};
    } else {
        if (DayOf(end) > year.End)
            return SchedulerMessage{"Error", "You have entered a break which is beyond the end of " + Quote +
                                                 "Next Years's" + Quote +
                                                 " holiday period.  This is not possible.  "};
        if (DayOf(start) < year.Start)
            return SchedulerMessage{"Error",
                                    "You have entered a break which is before the start of " + Quote +
                                        "Next Year's" + Quote +
                                        " holiday period. This is not possible, but it should be possible "
                                        "to add this entry to " +
                                        Quote + "This Years" + Quote + " scheduler."};
    }
    return std::nullopt;
}

} // namespace

// Up to 6:00 is the morning, up to 18:00 midday, later the end of the day.
double SnapStart(double t) {
    const int day = DayOf(t), minutes = MinutesOf(t);
    if (minutes <= 360) return day + MorningStart;
    if (minutes <= 1080) return day + Midday;
    return day + 1 + MorningStart;
}

double SnapEnd(double t) {
    const int day = DayOf(t), minutes = MinutesOf(t);
    if (minutes <= 360) return day - 1 + EndOfDay;
    if (minutes <= 1080) return day + Midday;
    return day + EndOfDay;
}

bool OverlapsOtherBreak(const SchedulerChart& chart, int employee, int exceptIndex, double start,
                        double end) {
    // Bars that only meet carry the same chart time at the meeting point.
    for (int i = chart.FirstIndexOf(employee); i <= chart.LastIndexOf(employee); ++i) {
        if (i == exceptIndex) continue;
        const ChartBar* other = chart.Bar(i);
        if (other && start < other->End && end > other->Start) return true;
    }
    return false;
}

SchedulerMessage OverlapMessage() {
    return {"Error",
            "You have entered a range which overlaps another break for this employee.\n\nThe program will "
            "not accept overlapping breaks for the same employee.\n\nEither enter a different period or "
            "change the period of the existing entry."};
}

SchedulerMessage DeleteBreakQuestion() {
    return {"Warning", "Are you sure you want to delete this employee holiday?"};
}

void DragBarTimes(ChartBar& bar, BarGrip grip, double startBefore, double endBefore, double days) {
    bar.Start = grip == BarGrip::End ? startBefore : startBefore + days;
    bar.End = grip == BarGrip::Start ? endBefore : endBefore + days;
}

int StepThrough(const std::vector<int>& bars, int current, int direction) {
    if (bars.empty()) return 0;
    const auto at = std::find(bars.begin(), bars.end(), current);
    if (at == bars.end()) return direction > 0 ? bars.front() : bars.back();
    const auto n = static_cast<std::ptrdiff_t>(bars.size());
    return bars[static_cast<std::size_t>(((at - bars.begin()) + n + direction) % n)];
}

DragResult SettleDraggedBar(SchedulerChart& chart, int index, double savedStart, double savedEnd,
                            platform::Prompter& prompter) {
    auto it = chart.Bars.find(index);
    if (it == chart.Bars.end()) return {DragOutcome::Restored, false};
    ChartBar& bar = it->second;
    auto restore = [&] {
        bar.Start = savedStart;
        bar.End = savedEnd;
    };
    // A collapsed or turned bar, before snapping or after it (an end dragged into the first quarter of
    // its start's own day snaps to the day before).
    auto collapsed = [&](double start, double end) -> std::optional<DragResult> {
        if (start < end) return std::nullopt;
        const auto q = DeleteBreakQuestion();
        if (prompter.Ask(q.Title, q.Text, platform::Icon::Question, platform::Buttons::YesNo,
                         platform::Answer::No) == platform::Answer::Yes) {
            chart.Bars.erase(it);
            return DragResult{DragOutcome::Removed, true};
        }
        restore();
        return DragResult{DragOutcome::Restored, false};
    };
    if (auto r = collapsed(bar.Start, bar.End)) return *r;
    const double start = SnapStart(bar.Start);
    const double end = SnapEnd(bar.End);
    if (auto r = collapsed(start, end)) return *r;

    const int employee = chart.EmployeeOfIndex(index);
    std::optional<SchedulerMessage> refusal;
    if (OverlapsOtherBreak(chart, employee, index, start, end))
        refusal = OverlapMessage();
    else
        refusal = DragPeriodRefusal(chart.Year, start, end);
    if (refusal) {
        prompter.Tell(refusal->Title, refusal->Text, platform::Icon::Warning);
        restore();
        return {DragOutcome::Restored, false};
    }
    bar.Start = start;
    bar.End = end;
    const bool changed = std::abs(start - savedStart) > 0.1 || std::abs(end - savedEnd) > 0.1;
    return {DragOutcome::Settled, changed};
}

std::string BreakTypeWord(int type, const store::PracticeSettings& practice) {
    switch (type) {
    case 0:
        return "holiday";
    case 1:
        return "training day";
    case 2:
        return practice.BreakType3Name;
    case 3:
        return practice.BreakType4Name;
    default:
        return "";
    }
}

BreakCheck CheckBreakEntry(const BreakEntry& entry, const SchedulerChart& chart, int row, int editingIndex,
                           const store::PracticeSettings& practice) {
    BreakCheck check;
    auto refuse = [&](std::string title, std::string text, BreakField focus) {
        check.Refusal = SchedulerMessage{std::move(title), std::move(text)};
        check.Focus = focus;
        return check;
    };
    const bool typeShown = entry.Type == 0 || entry.Type == 1 ||
                           (entry.Type == 2 && practice.BreakType3Enabled == 1) ||
                           (entry.Type == 3 && practice.BreakType4Enabled == 1);
    if (!typeShown) return refuse("Error", "You have failed to choose a type of break.", BreakField::None);
    const std::string w = BreakTypeWord(entry.Type, practice);
    const auto first = common::SerialOf(entry.FirstDay);
    if (!first)
        return refuse("Error in date",
                      "The date of the first " + w + " is invalid.  Return and correct the date.",
                      BreakField::FirstDay);
    const auto last = common::SerialOf(entry.LastDay);
    if (!last)
        return refuse("Error in date",
                      "The date of the last " + w + " is invalid.  Return and correct the date.",
                      BreakField::LastDay);
    const HolidayYear& year = chart.Year;
    if (*first < year.Start)
        return refuse("Error in first date",
                      year.ThisYear
                          ? "The date of the " + w +
                                " is before the beginning of the defined holiday period.  The beginning "
                                "of the period is " +
                                LongDate(year.Start) + "."
                          : "The date of the " + w + " is before the beginning of " + Quote + "Next Year's" +
                                Quote + " holiday period.  The beginning of that period is " +
                                LongDate(year.Start) + ".",
                      BreakField::FirstDay);
    if (*last > year.End)
        return refuse("Error in second date",
                      year.ThisYear
                          ? "The date of the " + w +
                                " is after the end of the defined holiday period.  The end of the period "
                                "is " +
                                LongDate(year.End) + "."
                          : "The date of the " + w + " is after the end of " + Quote + "Next Years's" +
                                Quote + " holiday period.  The end of that period is " + LongDate(year.End) +
                                ".",
                      BreakField::LastDay);
    if (*first > *last)
        return refuse("Error",
                      "The first " + w + " is after the last " + w + ".  Return and correct the error.",
                      BreakField::FirstDay);
    if (*first == *last && entry.FromMidday && !entry.IncludeAllDay)
        return refuse("Error",
                      "The " + w +
                          " starts and stops on the same day at midday.  Return and correct this error.",
                      BreakField::None);
    const double start = *first + (entry.FromMidday ? Midday : MorningStart);
    const double end = *last + (entry.IncludeAllDay ? EndOfDay : Midday);
    const int employee = chart.Rows.at(static_cast<std::size_t>(row)).Employee;
    if (OverlapsOtherBreak(chart, employee, editingIndex, start, end)) {
        const auto m = OverlapMessage();
        return refuse(m.Title, m.Text, BreakField::None);
    }
    int index = editingIndex;
    if (index == 0) {
        const auto free = chart.LowestFreeIndex(employee);
        if (!free) {
            const std::string n = std::to_string(chart.Slots());
            return refuse("Entries full.",
                          "This employee already has " + n +
                              " separate holidays noted.  The program will only accept " + n +
                              " separate entries",
                          BreakField::None);
        }
        index = *free;
    }
    check.Index = index;
    check.Bar = {row, start, end, entry.Type};
    return check;
}

BreakCheck ApplyBreakEntry(const BreakEntry& entry, SchedulerChart& chart, int row, int editingIndex,
                           const store::PracticeSettings& practice) {
    BreakCheck check = CheckBreakEntry(entry, chart, row, editingIndex, practice);
    if (!check.Refusal) chart.Bars[check.Index] = check.Bar;
    return check;
}

std::optional<int> MovedViewStart(int viewStart, int step, bool shift, bool ctrl, const HolidayYear& year) {
    if (shift && ctrl) return std::nullopt;
    const bool month = shift || ctrl;
    if (step > 0) {
        if (month ? viewStart < year.End - 31 : viewStart < year.End) return viewStart + (month ? 30 : 1);
    } else {
        if (month ? viewStart > year.Start + 31 : viewStart > year.Start) return viewStart - (month ? 30 : 1);
    }
    return std::nullopt;
}

} // namespace scheduler
