#include "scheduler/ui/SchedulerMonthView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/Dates.h"
#include "scheduler/MonthCalendar.h"
#include "scheduler/ui/SchedulerChartView.h"

namespace scheduler::ui {

SchedulerMonthView::SchedulerMonthView(QWidget* parent) : QWidget(parent) {
    setObjectName("MonthView");
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("Month calendar");
    setToolTip("PageUp / PageDown: the month before or after");
}

void SchedulerMonthView::SetMonth(int firstOfMonth, std::vector<Row> rows) {
    monthStart_ = firstOfMonth;
    rows_ = std::move(rows);
    update();
}

void SchedulerMonthView::SetStyleColours(const std::array<std::uint32_t, 4>& bars,
                                         const std::array<std::uint32_t, 4>& texts) {
    for (std::size_t i = 0; i < 4; ++i) {
        bars_[i] = WindowsColour(bars[i]);
        texts_[i] = WindowsColour(texts[i]);
    }
    update();
}

int SchedulerMonthView::HeaderHeight() const {
    return fontMetrics().height() * 3;
}

QRect SchedulerMonthView::CellRect(int serial) const {
    const int first = CalendarGridStart(monthStart_);
    const int n = serial - first;
    if (n < 0 || n > 41) return {};
    const int top = HeaderHeight();
    const double w = width() / 7.0, h = (height() - top) / 6.0;
    const int c = n % 7, r = n / 7;
    return QRect(QPoint(static_cast<int>(c * w), top + static_cast<int>(r * h)),
                 QPoint(static_cast<int>((c + 1) * w) - 1, top + static_cast<int>((r + 1) * h) - 1));
}

void SchedulerMonthView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const int header = HeaderHeight();
    const int line = fontMetrics().height();
    p.setPen(Qt::white);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRect(0, 0, width(), line + 4), Qt::AlignCenter,
               QString("<   %1   >").arg(QString::fromStdString(MonthYearText(monthStart_))));
    static const char* const days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
    const double w = width() / 7.0;
    for (int c = 0; c < 7; ++c)
        p.drawText(QRect(static_cast<int>(c * w), line + 4, static_cast<int>(w), header - line - 4),
                   Qt::AlignCenter, days[c]);
    p.setFont(font());
    const int first = CalendarGridStart(monthStart_);
    const int nextMonth = AddMonths(monthStart_, 1);
    const int n = static_cast<int>(rows_.size());
    for (int d = first; d <= first + 41; ++d) {
        const QRect cell = CellRect(d);
        const bool inMonth = d >= monthStart_ && d < nextMonth;
        p.fillRect(cell.adjusted(1, 1, 0, 0), inMonth ? QColor(255, 255, 224) : QColor(224, 224, 224));
        p.setPen(inMonth ? Qt::black : Qt::gray);
        p.drawText(cell.adjusted(2, 1, -4, 0), Qt::AlignRight | Qt::AlignTop,
                   QString::number(common::DateFromSerial(d).Day));
        for (int i = 1; i <= n; ++i) {
            const Lane lane = MonthLane(n, i);
            const int top = cell.top() + cell.height() * lane.Top / 100;
            const int height = std::max(2, cell.height() * lane.Height / 100);
            for (const auto& b : rows_[static_cast<std::size_t>(i - 1)].Breaks) {
                const int startDay = static_cast<int>(std::floor(b.Start)),
                          endDay = static_cast<int>(std::floor(b.End));
                if (d < startDay || d > endDay) continue;
                // The halves of the day the break covers.
                double from = 0, to = 1;
                if (d == startDay && b.Start - startDay >= 0.1) from = 0.5;
                if (d == endDay && b.End - endDay < 0.1) to = 0.5;
                if (to <= from) continue;
                const int type = std::clamp(b.BreakType, 0, 3);
                const QRect bar(cell.left() + static_cast<int>(cell.width() * from), top,
                                static_cast<int>(cell.width() * (to - from)), height);
                p.fillRect(bar, bars_[static_cast<std::size_t>(type)]);
                if (d == startDay || (d - first) % 7 == 0) {
                    QFont small = font();
                    small.setPixelSize(std::max(6, height - 1));
                    p.setFont(small);
                    p.setPen(texts_[static_cast<std::size_t>(type)]);
                    p.drawText(bar.adjusted(2, 0, cell.width() * 3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                               rows_[static_cast<std::size_t>(i - 1)].Title);
                    p.setFont(font());
                }
            }
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void SchedulerMonthView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        emit MonthChange(AddMonths(monthStart_, event->key() == Qt::Key_PageUp ? -1 : 1));
        return;
    }
    QWidget::keyPressEvent(event);
}

void SchedulerMonthView::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->position().y() < fontMetrics().height() + 4) {
        if (event->position().x() < width() / 3.0) emit MonthChange(AddMonths(monthStart_, -1));
        if (event->position().x() > width() * 2 / 3.0) emit MonthChange(AddMonths(monthStart_, 1));
    }
}

} // namespace scheduler::ui
