#pragma once
// The month calendar of the scheduler screen: six weeks of day cells, each employee shown (at most nine)
// a lane inside the cells with the chart's bars drawn across the days and halves they cover. Bars are
// dragged or stretched as on the year chart, or with the keyboard: Space/Shift+Space chooses a bar,
// Alt+Left/Right moves it by half a day (with Shift its end, with Ctrl its start). A double-click on a
// bar, or Enter on the chosen one, asks for its break dialog. PageUp/PageDown (or the arrows of the
// heading) move to another month.
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "scheduler/Bookings.h"
#include "scheduler/ChartEditing.h"
#include "scheduler/ui/BarDrag.h"

namespace scheduler::ui {

class SchedulerMonthView : public QWidget {
    Q_OBJECT
  public:
    struct Row {
        QString Title;
        int Employee = 0;
    };
    explicit SchedulerMonthView(QWidget* parent = nullptr);

    // The chart whose bars are shown and dragged; it outlives the view's use of it.
    void SetChart(SchedulerChart* chart);
    void SetMonth(int firstOfMonth, std::vector<Row> rows);
    int MonthStart() const { return monthStart_; }
    const std::vector<Row>& Rows() const { return rows_; }
    void SetStyleColours(const std::array<std::uint32_t, 4>& bars, const std::array<std::uint32_t, 4>& texts);
    // The rectangle of day `serial`'s cell, empty when the six weeks do not hold it.
    QRect CellRect(int serial) const;
    // Where chart time t lies in lane `lane` (from 0), and the bar drawn at a point (0 none).
    QPoint PointAt(double t, int lane) const;
    int BarAtPoint(const QPoint& p) const;
    int SelectedBar() const { return selectedBar_; }
    void SetSelectedBar(int index);
    // Where the break dialog of a bar grows from: the last press, or the chosen bar by the keyboard.
    QPoint LastPress() const { return lastPress_; }

  signals:
    void MonthChange(int firstOfMonth);
    void BarClicked(int index);
    void BarDoubleClicked(int index);
    void BarChangeStart(int index);
    void BarChangeEnd(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    int HeaderHeight() const;
    // The chart time under a point of the day cells; nullopt outside them.
    std::optional<double> TimeAt(const QPoint& p) const;
    // The lane (from 0) under a point of a day cell, -1 none.
    int LaneAt(const QPoint& p) const;
    QRect LaneRect(const QRect& cell, int lane) const;
    // The shown employees' bars, in increasing start.
    std::vector<int> ShownBars() const;
    void NudgeBar(BarGrip grip, double days);

    SchedulerChart* chart_ = nullptr;
    int monthStart_ = 0;
    std::vector<Row> rows_;
    std::array<QColor, 4> bars_, texts_;
    int selectedBar_ = 0;

    BarDrag drag_;
    double pressTime_ = 0; // the calendar's time under the press
    QPoint lastPress_;
};

} // namespace scheduler::ui
