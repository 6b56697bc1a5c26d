#pragma once
// Editing the chart: a dragged bar snapped to mornings, middays and ends of days and checked against the
// employee's other breaks and the holiday period; the break dialog's checks; the view's key moves.
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompter.h"
#include "scheduler/Bookings.h"

namespace scheduler {

struct SchedulerMessage {
    std::string Title;
    std::string Text;
    platform::Icon IconShown = platform::Icon::Warning;
};

// A dragged start or end put on the nearest morning, midday or end of day.
double SnapStart(double t);
double SnapEnd(double t);

// True when [start, end) meets another bar of the employee (bars that only touch do not overlap).
bool OverlapsOtherBreak(const SchedulerChart& chart, int employee, int exceptIndex, double start, double end);

SchedulerMessage OverlapMessage();
SchedulerMessage DeleteBreakQuestion();

// The part of a bar a drag holds: the whole bar, or one of its ends.
enum class BarGrip { Body, Start, End };
// Puts the held part of a bar `days` away from where the bar was when the drag began.
void DragBarTimes(ChartBar& bar, BarGrip grip, double startBefore, double endBefore, double days);
// The bar `direction` (+1, -1) places from `current` among `bars`, round the end; the first (or the last)
// when `current` is not among them; 0 when there are none.
int StepThrough(const std::vector<int>& bars, int current, int direction);

enum class DragOutcome { Settled, Restored, Removed };
struct DragResult {
    DragOutcome Outcome = DragOutcome::Settled;
    bool Changed = false; // the chart now differs from the file
};
// Settles bar `index` after a drag that began at savedStart..savedEnd: asks before removing a
// collapsed bar (also when snapping collapses it), snaps it, and puts it back when it overlaps or leaves
// the holiday period.
DragResult SettleDraggedBar(SchedulerChart& chart, int index, double savedStart, double savedEnd,
                            platform::Prompter& prompter);

// The break dialog's entries.
struct BreakEntry {
    std::string FirstDay;
    std::string LastDay;
    bool FromMidday = false;
    bool IncludeAllDay = true;
    int Type = -1; // 0..3, -1 none chosen
};
enum class BreakField { None, FirstDay, LastDay };
struct BreakCheck {
    std::optional<SchedulerMessage> Refusal;
    BreakField Focus = BreakField::None;
    int Index = 0; // the bar to set when accepted
    ChartBar Bar;
};
// The type's word in messages; the practice's names for types 2 and 3.
std::string BreakTypeWord(int type, const store::PracticeSettings& practice);
// Checks the entries of a new break (editingIndex 0) or of bar editingIndex for the employee's row.
BreakCheck CheckBreakEntry(const BreakEntry& entry, const SchedulerChart& chart, int row, int editingIndex,
                           const store::PracticeSettings& practice);
// Checks, and on success sets the bar; the refusal, if any, comes back.
BreakCheck ApplyBreakEntry(const BreakEntry& entry, SchedulerChart& chart, int row, int editingIndex,
                           const store::PracticeSettings& practice);

// The view start after a key on the chart or screen (Right/Left, with exactly Shift or exactly Ctrl for
// 30 days); nullopt when the key moves nothing.
std::optional<int> MovedViewStart(int viewStart, int step, bool shift, bool ctrl, const HolidayYear& year);

} // namespace scheduler
