#pragma once
// A bar held by the mouse on the year chart or the month calendar, and the keyboard's half-day moves:
// the drag begins only once the mouse has gone a few pixels, so that a click never moves a bar.
#include <QPoint>
#include <optional>

#include "scheduler/ChartEditing.h"

namespace scheduler::ui {

// How near a bar's end, in pixels, a press takes that end rather than the whole bar.
inline constexpr int GripPixels = 4;

class BarDrag {
  public:
    void Press(const QPoint& at, BarGrip grip, const ChartBar& bar) {
        grip_ = grip;
        dragging_ = false;
        pressPoint_ = at;
        start_ = bar.Start;
        end_ = bar.End;
    }
    void Reset() {
        grip_.reset();
        dragging_ = false;
    }
    bool Held() const { return grip_.has_value(); }
    const QPoint& PressPoint() const { return pressPoint_; }
    // A move of the held bar: true when the drag begins with it.
    bool Begins(const QPoint& at) {
        if (dragging_ || (at - pressPoint_).manhattanLength() < 3) return false;
        dragging_ = true;
        return true;
    }
    bool Dragging() const { return dragging_; }
    // The bar `days` from where it was pressed.
    void Apply(ChartBar& bar, double days) const { DragBarTimes(bar, *grip_, start_, end_, days); }
    // The button let go: true when a drag ends.
    bool Release() {
        const bool ended = dragging_;
        Reset();
        return ended;
    }

  private:
    std::optional<BarGrip> grip_;
    bool dragging_ = false;
    QPoint pressPoint_;
    double start_ = 0, end_ = 0;
};

// Moves the chosen bar half a day (or `days`) by the keyboard, as a drag from start to end.
template <class View>
void NudgeChosenBar(View& view, SchedulerChart& chart, int index, BarGrip grip, double days) {
    auto it = chart.Bars.find(index);
    if (it == chart.Bars.end()) return;
    emit view.BarChangeStart(index);
    DragBarTimes(it->second, grip, it->second.Start, it->second.End, days);
    emit view.BarChangeEnd(index);
}

} // namespace scheduler::ui
