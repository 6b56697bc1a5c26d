/*
 * Draws a month as six weeks of day cells, each divided into one lane per row, and lets the bars
 * in them be chosen, dragged and nudged. SetMonth supplies the rows that define the lanes and
 * SetChart the bars, which are found through each row's employee. CellRect and LaneRect turn days
 * and lanes into pixels, and TimeAt and LaneAt go the other way for the mouse. Bar times are
 * changed directly in the chart between BarChangeStart and BarChangeEnd. Another month is only
 * asked for through MonthChange and appears once SetMonth is called.
 */
#include "scheduler/ui/SchedulerMonthView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Dates.h"
#include "scheduler/MonthCalendar.h"
#include "scheduler/ui/BarDrag.h"
#include "scheduler/ui/SchedulerChartView.h"

namespace scheduler::ui {

namespace {} // namespace

SchedulerMonthView::SchedulerMonthView(QWidget* parent) : QWidget(parent) {
    setObjectName("MonthView");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName("Month calendar");
    setToolTip("PageUp / PageDown: the month before or after   Space: break   Alt+Left/Right: move (Shift: "
               "end, Ctrl: start)");
}

void SchedulerMonthView::SetChart(SchedulerChart* chart) {
    chart_ = chart;
    selectedBar_ = 0;
    update();
}

void SchedulerMonthView::SetMonth(int firstOfMonth, std::vector<Row> rows) {
    monthStart_ = firstOfMonth;
    rows_ = std::move(rows);
    // The chosen bar may not lie in the new month, and the keys must not act on a bar that is out
    // of sight.
    selectedBar_ = 0;
    update();
}

void SchedulerMonthView::SetSelectedBar(int index) {
    selectedBar_ = index;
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
    // Three text lines: the month's title takes the first and four pixels more, the weekday names
    // the rest.
    return fontMetrics().height() * 3;
}

// Gives an empty rectangle for a day outside the 42 shown. Each cell ends one pixel before the
// next one's rounded start, so fractional widths leave no gaps: at a width of 100 the first cells
// cover 0 to 13 and 14 to 27.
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

// MonthLane counts lanes from 1 and answers in percent of the cell's height: a Top of 25 in a cell
// 80 high lies 20 pixels down. A lane keeps at least 2 pixels however many rows share the cell.
QRect SchedulerMonthView::LaneRect(const QRect& cell, int lane) const {
    const Lane l = MonthLane(static_cast<int>(rows_.size()), lane + 1);
    return QRect(cell.left(), cell.top() + cell.height() * l.Top / 100, cell.width(),
                 std::max(2, cell.height() * l.Height / 100));
}

// The whole part of the result is the day and the fraction the place across its cell: the middle
// of the fourth cell in the third week is the grid's start + 17.5. Points above or below the grid
// give no time. Points beside it are held to the week's first or last cell, so a drag past the
// right edge stops at the end of that day.
std::optional<double> SchedulerMonthView::TimeAt(const QPoint& p) const {
    const int top = HeaderHeight();
    const double w = width() / 7.0, h = (height() - top) / 6.0;
    if (p.y() < top || w <= 0 || h <= 0) return std::nullopt;
    const int c = std::clamp(static_cast<int>(p.x() / w), 0, 6);
    const int r = static_cast<int>((p.y() - top) / h);
    if (r > 5) return std::nullopt;
    const QRect cell = CellRect(CalendarGridStart(monthStart_) + r * 7 + c);
    const double fraction = std::clamp((p.x() - cell.left()) / static_cast<double>(cell.width()), 0.0, 1.0);
    return CalendarGridStart(monthStart_) + r * 7 + c + fraction;
}

int SchedulerMonthView::LaneAt(const QPoint& p) const {
    const auto t = TimeAt(p);
    if (!t) return -1;
    const QRect cell = CellRect(DayOf(*t));
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (LaneRect(cell, i).contains(p)) return i;
    // A cell's lanes need not fill it, so a point inside the grid can still belong to none.
    return -1;
}

// The inverse of TimeAt for one lane: a time a quarter into the day lies a quarter across the
// cell, halfway down the lane.
QPoint SchedulerMonthView::PointAt(double t, int lane) const {
    const QRect cell = CellRect(DayOf(t));
    const QRect l = LaneRect(cell, lane);
    return {cell.left() + static_cast<int>(std::lround((t - DayOf(t)) * cell.width())), l.center().y()};
}

int SchedulerMonthView::BarAtPoint(const QPoint& p) const {
    const int lane = LaneAt(p);
    const auto t = TimeAt(p);
    if (!chart_ || lane < 0 || !t) return 0;
    const int employee = rows_[static_cast<std::size_t>(lane)].Employee;
    // At a width of 700 a day is 100 pixels, so the slack is 0.02 days. The max keeps a widget of
    // no width from dividing by zero.
    const double slack = 2.0 * 7.0 / std::max(7, width()); // two pixels, in days
    // An employee's bars lie in one run of indexes that may have gaps, hence the null test on
    // each.
    for (int i = chart_->FirstIndexOf(employee); i <= chart_->LastIndexOf(employee); ++i)
        if (const ChartBar* bar = chart_->Bar(i); bar && *t >= bar->Start - slack && *t <= bar->End + slack)
            return i;
    return 0;
}

std::vector<int> SchedulerMonthView::ShownBars() const {
    std::vector<int> bars;
    if (!chart_) return bars;
    // Only the bars drawn in the six weeks: Space must never choose a bar the calendar does not show.
    const double first = CalendarGridStart(monthStart_), last = first + 42;
    for (const Row& row : rows_)
        for (int i = chart_->FirstIndexOf(row.Employee); i <= chart_->LastIndexOf(row.Employee); ++i)
            if (const ChartBar* bar = chart_->Bar(i); bar && bar->End > first && bar->Start < last)
                bars.push_back(i);
    // Gathered row by row but stepped through by date; the stable sort keeps the row order among
    // bars that start together.
    std::stable_sort(bars.begin(), bars.end(),
                     [this](int a, int b) { return chart_->Bar(a)->Start < chart_->Bar(b)->Start; });
    return bars;
}

void SchedulerMonthView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The black shows through as the grid lines, because each cell is filled from one pixel inside
    // its left and top edges.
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
    for (int d = first; d <= first + 41; ++d) {
        const QRect cell = CellRect(d);
        const bool inMonth = d >= monthStart_ && d < nextMonth;
        p.fillRect(cell.adjusted(1, 1, 0, 0), inMonth ? QColor(255, 255, 224) : QColor(224, 224, 224));
        p.setPen(inMonth ? Qt::black : Qt::gray);
        p.drawText(cell.adjusted(2, 1, -4, 0), Qt::AlignRight | Qt::AlignTop,
                   QString::number(common::DateFromSerial(d).Day));
    }
    // Without a chart the empty calendar is still drawn.
    if (!chart_) return;
    // The names are drawn after every bar, so the next day's bar never paints over a name running on.
    struct Name {
        QRect Where;
        int Type;
        int LaneHeight;
        const QString* Text;
    };
    // The entries point at the titles in rows_, which must therefore not change before they are
    // drawn below.
    std::vector<Name> names;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int employee = rows_[i].Employee;
        for (int index = chart_->FirstIndexOf(employee); index <= chart_->LastIndexOf(employee); ++index) {
            const ChartBar* b = chart_->Bar(index);
            if (!b) continue;
            const int startDay = DayOf(b->Start), endDay = DayOf(b->End);
            const int type = std::clamp(b->Type, 0, 3);
            // A bar is painted a day at a time, since it may run over several weeks, and only
            // within the 42 days shown.
            for (int d = std::max(startDay, first); d <= std::min(endDay, first + 41); ++d) {
                // The part of the day the bar covers, by its times.
                const double from = d == startDay ? b->Start - d : 0, to = d == endDay ? b->End - d : 1;
                // A bar from 100.5 to 102 covers half of day 100 and all of day 101. Day 102 comes
                // out as 0 to 0 and is skipped, so no sliver shows on a day the bar does not reach
                // into.
                if (to <= from) continue;
                const QRect cell = CellRect(d);
                const QRect lane = LaneRect(cell, static_cast<int>(i));
                const QRect bar(cell.left() + static_cast<int>(cell.width() * from), lane.top(),
                                std::max(1, static_cast<int>(cell.width() * (to - from))), lane.height());
                p.fillRect(bar, bars_[static_cast<std::size_t>(type)]);
                if (index == selectedBar_) {
                    p.setPen(QPen(Qt::black, 2, hasFocus() ? Qt::DashLine : Qt::SolidLine));
                    p.drawRect(bar.adjusted(0, 0, -1, -1));
                }
                // The name appears where the bar starts and again at the start of each further
                // week, where the bar goes on in a new line. It may run on over the next three
                // cells.
                if (d == startDay || (d - first) % 7 == 0)
                    names.push_back(
                        {bar.adjusted(2, 0, cell.width() * 3, 0), type, lane.height(), &rows_[i].Title});
            }
        }
    }
    for (const Name& name : names) {
        QFont small = font();
        // The text follows the lane's height but stays at 6 pixels or more, so in very low lanes
        // it is taller than its bar.
        small.setPixelSize(std::max(6, name.LaneHeight - 1));
        p.setFont(small);
        p.setPen(texts_[static_cast<std::size_t>(name.Type)]);
        p.drawText(name.Where, Qt::AlignLeft | Qt::AlignVCenter, *name.Text);
    }
    p.setFont(font());
    if (hasFocus()) {
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Needs a chart, which keyPressEvent checks before calling. The month shown stays the same even if
// the bar moves out of it.
void SchedulerMonthView::NudgeBar(BarGrip grip, double days) {
    NudgeChosenBar(*this, *chart_, selectedBar_, grip, days);
    update();
}

void SchedulerMonthView::keyPressEvent(QKeyEvent* event) {
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier,
               alt = mods & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        emit MonthChange(AddMonths(monthStart_, event->key() == Qt::Key_PageUp ? -1 : 1));
        return;
    case Qt::Key_Space:
        // Steps through the bars of all rows by date, not just those of one row; 0 means there is
        // none to go to.
        if (const int next = StepThrough(ShownBars(), selectedBar_, shift ? -1 : 1)) {
            SetSelectedBar(next);
            emit BarClicked(next);
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (chart_ && chart_->Bar(selectedBar_)) {
            // The chosen bar's first lane piece in the six weeks.
            for (int lane = 0; lane < static_cast<int>(rows_.size()); ++lane)
                if (rows_[static_cast<std::size_t>(lane)].Employee == chart_->EmployeeOfIndex(selectedBar_)) {
                    // A bar that began before the grid is taken from the grid's first day, as its
                    // real start has no cell. The quarter day puts the point inside the bar's
                    // piece rather than on its edge: a start at 8.0 gives 8.25, the middle of a
                    // half-day bar.
                    lastPress_ = PointAt(std::max(chart_->Bar(selectedBar_)->Start,
                                                  static_cast<double>(CalendarGridStart(monthStart_))) +
                                             0.25,
                                         lane);
                    break;
                }
            emit BarDoubleClicked(selectedBar_);
            return;
        }
        // With no bar chosen Enter goes on to the base class, and from there to the parent.
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (alt && chart_ && chart_->Bar(selectedBar_)) {
            const double step = event->key() == Qt::Key_Right ? 0.5 : -0.5;
            NudgeBar(shift ? BarGrip::End : ctrl ? BarGrip::Start : BarGrip::Body, step);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void SchedulerMonthView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    lastPress_ = pos;
    drag_.Reset();
    if (event->button() != Qt::LeftButton) return;
    // The title line works as two buttons: the left third asks for the month before, the right
    // third for the one after, and the middle does nothing. At a width of 900 these are x below
    // 300 and above 600.
    if (pos.y() < fontMetrics().height() + 4) {
        if (pos.x() < width() / 3.0) emit MonthChange(AddMonths(monthStart_, -1));
        if (pos.x() > width() * 2 / 3.0) emit MonthChange(AddMonths(monthStart_, 1));
        return;
    }
    const int index = BarAtPoint(pos);
    if (!index) return;
    SetSelectedBar(index);
    emit BarClicked(index);
    const ChartBar& bar = chart_->Bars.at(index);
    // BarAtPoint has found a bar at this point, which it does only where TimeAt has a value.
    const double t = *TimeAt(pos);
    // The grip in days depends on the width: at 700 it is 0.04, so a bar of up to 0.12 days is
    // held whole. That test comes first, so neither end of so short a bar can be taken.
    const double grip = GripPixels * 7.0 / std::max(7, width()); // in days
    drag_.Press(pos,
                (bar.End - bar.Start) <= 3 * grip ? BarGrip::Body
                : t <= bar.Start + grip           ? BarGrip::Start
                : t >= bar.End - grip             ? BarGrip::End
                                                  : BarGrip::Body,
                bar);
    // Drags here are measured in time, not pixels, because one week down is the same as seven days
    // across.
    pressTime_ = t;
}

void SchedulerMonthView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (!drag_.Held() || !(event->buttons() & Qt::LeftButton)) {
        setCursor(BarAtPoint(pos) ? Qt::SizeAllCursor : Qt::ArrowCursor);
        return;
    }
    if (drag_.Begins(pos)) emit BarChangeStart(selectedBar_);
    // Looked up after BarChangeStart, whose slots may have changed the bars.
    auto it = chart_->Bars.find(selectedBar_);
    const auto t = TimeAt(pos);
    // Above or below the grid there is no time, so the bar stays where the last move inside put
    // it.
    if (!drag_.Dragging() || it == chart_->Bars.end() || !t) return;
    // A press at 10.25 and a pointer now one week lower in the same place, at 17.25, moves the bar
    // seven days from where it was pressed.
    drag_.Apply(it->second, *t - pressTime_);
    update();
}

void SchedulerMonthView::mouseReleaseEvent(QMouseEvent* event) {
    // Release drops the hold whichever button went up, and BarChangeEnd follows only a real drag,
    // never a mere click.
    if (drag_.Release() && event->button() == Qt::LeftButton) emit BarChangeEnd(selectedBar_);
    update();
}

void SchedulerMonthView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Set before the signal so that a slot can read the place of this press.
    lastPress_ = event->position().toPoint();
    if (const int index = BarAtPoint(lastPress_)) emit BarDoubleClicked(index);
}

} // namespace scheduler::ui

#include "moc_SchedulerMonthView.cpp"
