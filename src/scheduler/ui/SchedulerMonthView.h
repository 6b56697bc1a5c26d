#pragma once
// The month calendar of the scheduler screen: six weeks of day cells, each employee shown (at most nine)
// a lane inside the cells with a bar over every half day of a break. PageUp/PageDown (or the arrows of the
// heading) move to another month.
#include <QWidget>
#include <array>
#include <vector>

#include "scheduler/Bookings.h"

namespace scheduler::ui {

class SchedulerMonthView : public QWidget {
    Q_OBJECT
  public:
    struct Row {
        QString Title;
        std::vector<ScheduleBreak> Breaks;
    };
    explicit SchedulerMonthView(QWidget* parent = nullptr);

    void SetMonth(int firstOfMonth, std::vector<Row> rows);
    int MonthStart() const { return monthStart_; }
    const std::vector<Row>& Rows() const { return rows_; }
    void SetStyleColours(const std::array<std::uint32_t, 4>& bars, const std::array<std::uint32_t, 4>& texts);
    // The rectangle of day `serial`'s cell, empty when the six weeks do not hold it.
    QRect CellRect(int serial) const;

  signals:
    void MonthChange(int firstOfMonth);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int HeaderHeight() const;
    int monthStart_ = 0;
    std::vector<Row> rows_;
    std::array<QColor, 4> bars_, texts_;
};

} // namespace scheduler::ui
