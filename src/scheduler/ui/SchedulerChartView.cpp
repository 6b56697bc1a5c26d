/*
 * Draws the rows and bars of a SchedulerChart along a time line and turns mouse and keyboard input
 * into changes of bar times and signals. XOf and TimeAtX convert between chart times and pixels
 * from the view start and the scale, and painting, hit tests and dragging all rest on them. Bar
 * times are changed directly in the chart between BarChangeStart and BarChangeEnd, while opening,
 * deleting and choosing a row are only asked for by signal. The chart is held by pointer and must
 * outlive its use here. Bar index 0 means no bar.
 */
#include "scheduler/ui/SchedulerChartView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "common/Dates.h"
#include "scheduler/ChartEditing.h"
#include "scheduler/MonthCalendar.h"
#include "scheduler/ui/BarDrag.h"
#include "scheduler/ui/SchedulerScreenLink.h"

namespace scheduler::ui {

namespace {

const char* const MonthShort[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const DayLetter[] = {"S", "M", "T", "W", "T", "F", "S"};

} // namespace

// The lowest byte is red, so 0x0000FFFF gives yellow (255, 255, 0); the top byte is ignored.
QColor WindowsColour(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

SchedulerChartView::SchedulerChartView(QWidget* parent) : QWidget(parent) {
    setObjectName("Sched1");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName("Holiday chart");
    barColours_.fill(QColor(255, 255, 0));
}

// The chosen bar and the scroll position belong to the chart shown before, so both start afresh.
void SchedulerChartView::SetChart(SchedulerChart* chart) {
    chart_ = chart;
    selectedBar_ = 0;
    topRow_ = 0;
    update();
}

// The view start is not clamped again here. Set the range first and the view start after it, since
// SetViewStart clamps against the range then in force.
void SchedulerChartView::SetRange(int first, int last) {
    rangeStart_ = first;
    rangeEnd_ = last;
    update();
}

void SchedulerChartView::SetViewStart(int serial) {
    // std::clamp needs its upper bound not to be below the lower one; the inner max sees to that
    // when the range ends before it starts.
    viewStart_ = std::clamp(serial, rangeStart_, std::max(rangeStart_, rangeEnd_));
    update();
}

void SchedulerChartView::SetTimeScale(int scale) {
    timeScale_ = std::clamp(scale, 1, 3);
    // Scale 1 fits the whole range into the width, so it has to begin at the range's start.
    if (timeScale_ == 1) viewStart_ = rangeStart_;
    update();
}

void SchedulerChartView::SetRowSize(int heightPixels, int textPercent, int barPercent) {
    rowHeight_ = std::max(4, heightPixels);
    textPercent_ = textPercent;
    barPercent_ = barPercent;
    update();
}

void SchedulerChartView::SetTopRow(int row) {
    topRow_ = std::max(0, row);
    update();
}

void SchedulerChartView::SetHighlightedRow(int row) {
    highlightedRow_ = row;
    // Scrolls no further than needed to show the row: with rows 0 to 9 visible, row 12 makes the
    // top row 12 - 10 + 1 = 3. A negative row clears the highlight and leaves the scrolling alone.
    if (row >= 0) {
        if (row < topRow_) topRow_ = row;
        if (row >= topRow_ + VisibleRows()) topRow_ = row - VisibleRows() + 1;
    }
    update();
}

void SchedulerChartView::SetShading(std::vector<ShadeBlock> blocks) {
    shading_ = std::move(blocks);
    update();
}

void SchedulerChartView::SetStyleColours(const std::array<std::uint32_t, 4>& bars) {
    for (std::size_t i = 0; i < 4; ++i)
        barColours_[i] = WindowsColour(bars[i]);
    update();
}

void SchedulerChartView::SetColours(const QColor& background, const QColor& titles) {
    background_ = background;
    titles_ = titles;
    update();
}

int SchedulerChartView::RowTitleWidth() const {
    // A sixth of the width, held between 100 and 180 pixels: a chart 900 wide gives its titles
    // 150.
    return std::min(180, std::max(100, width() / 6));
}

int SchedulerChartView::HeaderHeight() const {
    return fontMetrics().height() * 2 + 6;
}

// Scale 1 depends on the width and the range: 1000 pixels leave 834 beside the titles, about 2.3 a
// day for 366 days. It never falls below one pixel a day, so a very long range runs past the right
// edge. The other scales are fixed, whatever the width.
double SchedulerChartView::PixelsPerDay() const {
    switch (timeScale_) {
    case 1:
        return std::max(1.0, double(width() - RowTitleWidth()) / std::max(1, rangeEnd_ - rangeStart_ + 1));
    case 3:
        return 64;
    default:
        return 16;
    }
}

// The fraction of t is the time of day. At 16 pixels a day, a time 1.5 days after the view start
// lies 24 pixels right of the titles. TimeAtX is the inverse, so change the two together.
double SchedulerChartView::XOf(double t) const {
    return RowTitleWidth() + (t - viewStart_) * PixelsPerDay();
}

double SchedulerChartView::TimeAtX(double x) const {
    return viewStart_ + (x - RowTitleWidth()) / PixelsPerDay();
}

int SchedulerChartView::VisibleRows() const {
    return std::max(1, (height() - HeaderHeight()) / rowHeight_);
}

// Gives -1 for the header, for the space below the last row and while no chart is set.
int SchedulerChartView::RowAt(int y) const {
    if (y < HeaderHeight() || !chart_) return -1;
    const int row = topRow_ + (y - HeaderHeight()) / rowHeight_;
    return row < static_cast<int>(chart_->Rows.size()) ? row : -1;
}

QPoint SchedulerChartView::PointAt(double t, int row) const {
    return {static_cast<int>(std::lround(XOf(t))),
            HeaderHeight() + (row - topRow_) * rowHeight_ + rowHeight_ / 2};
}

// The sides are rounded outwards so that a part-covered pixel counts as the bar's. With rows of 22
// pixels at 70 percent the bar is 15 high and starts 3 below the row's top. The rectangle is not
// cut to the visible area, so a bar scrolled away has one outside it; an unknown index gives an
// empty one.
QRect SchedulerChartView::BarRect(int index) const {
    const ChartBar* bar = chart_ ? chart_->Bar(index) : nullptr;
    if (!bar) return {};
    const int barHeight = std::max(2, rowHeight_ * barPercent_ / 100);
    const int top = HeaderHeight() + (bar->Row - topRow_) * rowHeight_ + (rowHeight_ - barHeight) / 2;
    const int left = static_cast<int>(std::floor(XOf(bar->Start)));
    const int right = static_cast<int>(std::ceil(XOf(bar->End)));
    return QRect(QPoint(left, top), QPoint(std::max(left + 1, right), top + barHeight - 1));
}

// One pixel is added on each side to make thin bars easier to hit. Where bars overlap, the first
// one met in the chart's container is taken.
int SchedulerChartView::BarAtPoint(const QPoint& p) const {
    if (!chart_ || p.x() < RowTitleWidth()) return 0;
    for (const auto& [index, bar] : chart_->Bars)
        if (BarRect(index).adjusted(-1, 0, 1, 0).contains(p)) return index;
    return 0;
}

int SchedulerChartView::CentreDate() const {
    return DayOf(TimeAtX(RowTitleWidth() + 0.5 * (width() - RowTitleWidth())));
}

// Shifts the view start by the distance from the present middle to the date, then keeps it between
// the day before the year's start and the last start that still fills the view. A date already in
// the middle returns the present start without these limits. Needs a chart.
int SchedulerChartView::CentreViewOn(int date) const {
    const int d = date - CentreDate();
    if (d == 0) return viewStart_;
    int l = viewStart_ + d;
    if (l < chart_->Year.Start) l = chart_->Year.Start - 1;
    // Kept so that the view does not run past the period's end.
    const int span = static_cast<int>((width() - RowTitleWidth()) / PixelsPerDay());
    // With 51 days in view the latest start is Year.End - 50, which makes Year.End the last day
    // shown. If the year is shorter than the view, the inner max lets the day before its start
    // win.
    l = std::min(l, std::max(chart_->Year.Start - 1, chart_->Year.End + 1 - span));
    return l;
}

std::vector<SchedulerChartView::MonthLabel> SchedulerChartView::MonthLabels() const {
    std::vector<MonthLabel> labels;
    if (!chart_) return labels;
    const int title = RowTitleWidth(), w = width();
    const int firstDay = std::max(rangeStart_, static_cast<int>(std::floor(TimeAtX(title))));
    const int lastDay = std::min(rangeEnd_, static_cast<int>(std::ceil(TimeAtX(w))));
    for (int d = firstDay; d <= lastDay; ++d) {
        const auto date = common::DateFromSerial(d);
        // The first visible day gets a label as well as each first of a month, so that a month
        // scrolled partly out of view can still be named.
        if (date.Day != 1 && d != firstDay) continue;
        const double x = XOf(d);
        const QString text = QString("%1 %2").arg(MonthShort[date.Month]).arg(date.Year);
        // A label whose month began left of the time area is held at the area's edge instead of
        // sliding under the row titles.
        const double left = std::max<double>(x, title) + 3;
        if (x + 4 >= w) continue;
        // A month is named only where its label clears the next month's line, never over it.
        if (left + fontMetrics().horizontalAdvance(text) + 3 >= XOf(AddMonths(FirstOfMonth(d), 1))) continue;
        labels.push_back({left, text});
    }
    return labels;
}

// The order of painting is the stacking order: backgrounds, shading, time line and day lines, row
// titles, then the bars, and the focus frame last. Without a chart only the backgrounds are drawn.
void SchedulerChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int title = RowTitleWidth(), header = HeaderHeight(), w = width(), h = height();
    const double ppd = PixelsPerDay();
    p.fillRect(rect(), titles_);
    p.fillRect(QRect(title, header, w - title, h - header), background_);
    p.fillRect(QRect(title, 0, w - title, header), QColor(0x40, 0x80, 0x80));
    if (!chart_) return;
    const int rows = static_cast<int>(chart_->Rows.size());
    const int firstDay = std::max(rangeStart_, static_cast<int>(std::floor(TimeAtX(title))));
    const int lastDay = std::min(rangeEnd_, static_cast<int>(std::ceil(TimeAtX(w))));
    // Shading and day lines stop at the last row's bottom, or at the widget's if that comes first.
    const int rowsBottom = std::min(h, header + (rows - topRow_) * rowHeight_);

    // Shading behind the bars.
    p.save();
    p.setClipRect(QRect(title, header, w - title, rowsBottom - header));
    for (const auto& b : shading_) {
        const QColor colour = WindowsColour(b.Colour);
        // A negative Row shades all rows at once; a negative Weekday, tested below, shades every
        // day from From to To.
        const int top = b.Row < 0 ? header : header + (b.Row - topRow_) * rowHeight_;
        const int bottom = b.Row < 0 ? rowsBottom : top + rowHeight_;
        // Begins two days before the first visible day because the offset and duration can carry a
        // block into view from a day left of it.
        for (int d = std::max(b.From, firstDay - 2); d <= std::min(b.To, lastDay); ++d) {
            if (b.Weekday >= 0 && WeekdayOf(d) != b.Weekday) continue;
            // Offset and duration are in days: 0.5 and 0.5 shade the second half of day d.
            const double x0 = XOf(d + b.DayOffset), x1 = XOf(d + b.DayOffset + b.Duration);
            p.fillRect(QRectF(x0, top, std::max(1.0, x1 - x0), bottom - top), colour);
        }
    }
    // Lifts the clip again; the time line is drawn in the header, which it shuts out.
    p.restore();

    // Time line: months above, days (or weeks) below.
    p.setPen(Qt::white);
    const int band = header / 2;
    for (int d = firstDay; d <= lastDay; ++d) {
        const auto date = common::DateFromSerial(d);
        const double x = XOf(d);
        if (date.Day == 1 || d == firstDay) {
            p.setPen(QColor(255, 255, 0));
            p.drawLine(QPointF(x, 0), QPointF(x, band));
        }
        p.setPen(Qt::white);
        // Scale 3 labels every day and scale 2 the Mondays. Scale 1 labels the first of each
        // month, and only above 1.33 pixels a day, where 30 days take more than 40 pixels.
        const bool label = timeScale_ == 3 || (timeScale_ == 2 && WeekdayOf(d) == 1) ||
                           (timeScale_ == 1 && date.Day == 1 && ppd * 30 > 40);
        if (label) {
            const QString text = timeScale_ == 3 ? QString("%1 %2").arg(DayLetter[WeekdayOf(d)]).arg(date.Day)
                                                 : QString::number(date.Day);
            p.drawText(QPointF(x + 2, header - 5), text);
        }
        // Day lines are left out at scale 1, where a day may be a single pixel wide. Mondays get a
        // darker line, and scale 3 adds a faint one at midday.
        if (timeScale_ >= 2) {
            p.setPen(QColor(0, 0, 0, WeekdayOf(d) == 1 ? 90 : 30));
            p.drawLine(QPointF(x, header), QPointF(x, rowsBottom));
            if (timeScale_ == 3) {
                p.setPen(QColor(0, 0, 0, 18));
                p.drawLine(QPointF(x + ppd / 2, header), QPointF(x + ppd / 2, rowsBottom));
            }
        }
    }

    p.setPen(QColor(255, 255, 0));
    for (const auto& label : MonthLabels())
        p.drawText(QPointF(label.X, band - 4), label.Text);

    // Rows and their titles.
    QFont titleFont("Liberation Sans");
    titleFont.setPixelSize(std::max(6, rowHeight_ * textPercent_ / 100));
    for (int r = topRow_; r < rows; ++r) {
        const int y = header + (r - topRow_) * rowHeight_;
        if (y > h) break;
        const QRect titleRect(0, y, title, rowHeight_);
        p.fillRect(titleRect, r == highlightedRow_ ? QColor(Qt::white) : titles_);
        p.setPen(QColor(0, 0, 0, 60));
        p.drawLine(0, y + rowHeight_ - 1, w, y + rowHeight_ - 1);
        p.setPen(Qt::black);
        p.setFont(titleFont);
        p.drawText(titleRect.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   ScreenText(chart_->Rows[static_cast<std::size_t>(r)].Title));
        if (r == highlightedRow_ && hasFocus()) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(titleRect.adjusted(1, 1, -2, -2));
        }
    }

    // Bars.
    p.setClipRect(QRect(title, header, w - title, h - header));
    // The clip set above keeps bars that begin before the view start from painting over the row
    // titles.
    for (const auto& [index, bar] : chart_->Bars) {
        if (bar.Row < topRow_) continue;
        const QRect r = BarRect(index);
        if (r.top() > h) continue;
        // There are four colours, so a type outside 0 to 3 takes the nearest one rather than
        // reading past the array.
        p.fillRect(r, barColours_[static_cast<std::size_t>(std::clamp(bar.Type, 0, 3))]);
        p.setPen(QColor(0, 0, 0, 120));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (index == selectedBar_) {
            p.setPen(QPen(Qt::black, 2, hasFocus() ? Qt::DashLine : Qt::SolidLine));
            p.drawRect(r.adjusted(-1, -1, 0, 0));
        }
    }
    if (hasFocus()) {
        // The frame runs round the whole widget, titles and header included, so the bars' clip has
        // to go first.
        p.setClipping(false);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void SchedulerChartView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void SchedulerChartView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// A press on a row title only reports the row. A press on a bar chooses it and readies a drag, but
// no time changes until the mouse has moved far enough. Any press first drops a hold left from
// before.
void SchedulerChartView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    lastPress_ = pos;
    drag_.Reset();
    if (event->button() != Qt::LeftButton || !chart_) return;
    if (pos.x() < RowTitleWidth()) {
        const int row = RowAt(pos.y());
        if (row >= 0) emit RowTitleClicked(row);
        return;
    }
    const int index = BarAtPoint(pos);
    if (!index) return;
    selectedBar_ = index;
    // Slots run here, before the bar is read again below, so they must leave it in the chart: `at`
    // throws for a missing index.
    emit BarClicked(index);
    const QRect r = BarRect(index);
    BarGrip grip = pos.x() <= r.left() + GripPixels    ? BarGrip::Start
                   : pos.x() >= r.right() - GripPixels ? BarGrip::End
                                                       : BarGrip::Body;
    // On a bar of 12 pixels or less the left grip would take up much of it, so that part holds the
    // whole bar instead; the right end can still be stretched. A half-day bar at 16 pixels a day
    // is 9 wide: its first five pixels move it, the last four change its end.
    if (r.width() <= 3 * GripPixels && grip == BarGrip::Start) grip = BarGrip::Body;
    drag_.Press(pos, grip, chart_->Bars.at(index));
    update();
}

void SchedulerChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // With nothing held the move only sets the cursor, using the same grip width as a press.
    if (!drag_.Held() || !(event->buttons() & Qt::LeftButton)) {
        const int index = BarAtPoint(pos);
        const QRect r = index ? BarRect(index) : QRect();
        const bool edge = index && (pos.x() <= r.left() + GripPixels || pos.x() >= r.right() - GripPixels);
        setCursor(edge ? Qt::SizeHorCursor : index ? Qt::SizeAllCursor : Qt::ArrowCursor);
        return;
    }
    // Begins is true once per drag, so BarChangeStart goes out once, before the first change of
    // the times.
    if (drag_.Begins(pos)) emit BarChangeStart(selectedBar_);
    // Looked up after the signal, because a slot may have changed the chart's bars.
    auto it = chart_->Bars.find(selectedBar_);
    if (!drag_.Dragging() || it == chart_->Bars.end()) return;
    // The distance is measured from the press and applied to the times kept there, so rounding
    // does not add up from move to move. At 16 pixels a day, 24 pixels are 1.5 days.
    drag_.Apply(it->second, (pos.x() - drag_.PressPoint().x()) / PixelsPerDay());
    update();
}

void SchedulerChartView::mouseReleaseEvent(QMouseEvent* event) {
    // Release stands first in the test so that the hold is dropped whichever button went up. A
    // click that never became a drag sends no BarChangeEnd.
    if (drag_.Release() && event->button() == Qt::LeftButton) emit BarChangeEnd(selectedBar_);
    update();
}

void SchedulerChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    lastPress_ = event->position().toPoint();
    if (const int index = BarAtPoint(event->position().toPoint())) {
        // Dropped before the signal, so that no hold is left while a slot opens a dialog.
        drag_.Reset();
        emit BarDoubleClicked(index);
    }
}

void SchedulerChartView::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch is 120, so smaller turns come to 0 steps and do nothing. Turning away
    // from the user goes to earlier rows, or with Shift to earlier dates, a week a notch.
    const int steps = event->angleDelta().y() / 120;
    if (!steps || !chart_) return;
    if (event->modifiers() & Qt::ShiftModifier)
        SetViewStart(viewStart_ - steps * 7);
    else
        SetTopRow(std::clamp(topRow_ - steps, 0, std::max(0, static_cast<int>(chart_->Rows.size()) - 1)));
    event->accept();
}

// Highlights and scrolls to the bar's row, but moves the dates only if the bar sticks out at
// either side; the view then starts five days before it, within the range.
void SchedulerChartView::BringBarIntoView(int index) {
    const ChartBar* bar = chart_->Bar(index);
    if (!bar) return;
    SetHighlightedRow(bar->Row);
    if (XOf(bar->Start) < RowTitleWidth() || XOf(bar->End) > width()) SetViewStart(DayOf(bar->Start) - 5);
}

// Steps only among the bars of the highlighted row, in order of their start, so without a
// highlighted row nothing happens.
void SchedulerChartView::StepBar(int direction) {
    if (highlightedRow_ < 0) return;
    const int next = StepThrough(chart_->BarsOfRowByStart(highlightedRow_), selectedBar_, direction);
    if (!next) return;
    selectedBar_ = next;
    BringBarIntoView(selectedBar_);
    emit BarClicked(selectedBar_);
}

void SchedulerChartView::NudgeBar(BarGrip grip, double days) {
    NudgeChosenBar(*this, *chart_, selectedBar_, grip, days);
    // Checked again because slots of the change signals may have removed the bar.
    if (chart_->Bar(selectedBar_)) BringBarIntoView(selectedBar_);
    update();
}

void SchedulerChartView::keyPressEvent(QKeyEvent* event) {
    if (!chart_) return QWidget::keyPressEvent(event);
    // Arrows on the numeric keypad carry an extra modifier; without removing it the test for no
    // modifiers below would fail for them.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier,
               alt = mods & Qt::AltModifier;
    const int rows = static_cast<int>(chart_->Rows.size());
    const bool barChosen = selectedBar_ && chart_->Bar(selectedBar_);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = event->key() == Qt::Key_Right ? 1 : -1;
        if (alt) {
            // Shift is looked at before Ctrl, so with both held the end moves.
            if (barChosen) NudgeBar(shift ? BarGrip::End : ctrl ? BarGrip::Start : BarGrip::Body, 0.5 * step);
        } else if (const auto moved = MovedViewStart(viewStart_, step, shift, ctrl, chart_->Year)) {
            SetViewStart(*moved);
        }
        return;
    }
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        if (shift && !ctrl && !alt) {
            const int row = std::clamp(highlightedRow_ < 0 ? 0 : highlightedRow_ + step, 0, rows - 1);
            // Only reported: the highlight moves when SetHighlightedRow is called.
            if (rows > 0) emit RowChosen(row);
        } else if (!mods) {
            // Plain arrows scroll without changing the highlight. Down stops 13 rows before the
            // end whatever the window's height: with 30 rows the top row gets no further than 17.
            if (step > 0 && topRow_ < rows - 13) SetTopRow(topRow_ + 1);
            if (step < 0 && topRow_ > 0) SetTopRow(topRow_ - 1);
        }
        return;
    }
    case Qt::Key_Space:
        // Ctrl+Space is the click on the highlighted row's title: the highlight goes.
        if (ctrl && !shift && !alt) {
            if (highlightedRow_ >= 0) emit RowTitleClicked(highlightedRow_);
            return;
        }
        StepBar(shift ? -1 : 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (barChosen) {
            // Set before the signal, since a slot may ask LastPress where to open the dialog.
            lastPress_ = BarRect(selectedBar_).center();
            emit BarDoubleClicked(selectedBar_);
        }
        return; // never the screen's OK
    case Qt::Key_Delete:
        if (barChosen) emit DeleteRequested(selectedBar_);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace scheduler::ui

#include "moc_SchedulerChartView.cpp"
