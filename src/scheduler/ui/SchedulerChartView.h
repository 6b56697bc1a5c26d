#pragma once
// The year chart: one titled row per employee, one bar per break, shaded non-working time behind the
// bars, a time line of months and days along the top. Bars are dragged or stretched with the mouse, or
// with the keyboard: Shift+Up/Down chooses the row (Ctrl+Space none), Space/Shift+Space the bar,
// Alt+Left/Right moves it by half a day (with Shift its end, with Ctrl its start), Enter opens it, Delete
// removes it.
#include <QColor>
#include <QWidget>
#include <array>
#include <vector>

#include "scheduler/BreakUnits.h"
#include "scheduler/ChartEditing.h"
#include "scheduler/ui/BarDrag.h"

namespace scheduler::ui {

class SchedulerChartView : public QWidget {
    Q_OBJECT
  public:
    explicit SchedulerChartView(QWidget* parent = nullptr);

    void SetChart(SchedulerChart* chart);
    SchedulerChart* Chart() const { return chart_; }

    // The time line's extent and the left-most date shown.
    void SetRange(int first, int last);
    int RangeStart() const { return rangeStart_; }
    int RangeEnd() const { return rangeEnd_; }
    int ViewStart() const { return viewStart_; }
    void SetViewStart(int serial);
    // 1 the whole year, 2 some weeks, 3 a few days with their halves.
    int TimeScale() const { return timeScale_; }
    void SetTimeScale(int scale);
    void SetRowSize(int heightPixels, int textPercent, int barPercent);
    int RowHeight() const { return rowHeight_; }
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    int HighlightedRow() const { return highlightedRow_; }
    void SetHighlightedRow(int row); // -1 none
    int SelectedBar() const { return selectedBar_; }
    void SetSelectedBar(int index) {
        selectedBar_ = index;
        update();
    }
    void SetShading(std::vector<ShadeBlock> blocks);
    void SetStyleColours(const std::array<std::uint32_t, 4>& bars);
    void SetColours(const QColor& background, const QColor& titles);

    int RowTitleWidth() const;
    double PixelsPerDay() const;
    // The date at the middle of the time area, and the view start that brings a date there.
    int CentreDate() const;
    int CentreViewOn(int date) const;
    // Where a chart time of a row lies, and the bar drawn there (0 none); for the screen and its tests.
    QPoint PointAt(double t, int row) const;
    int BarAtPoint(const QPoint& p) const;
    QRect BarRect(int index) const;
    // Where the last press on the chart was (the middle of the chosen bar when Enter opened it), in the
    // chart's pixels: a break's dialog grows from there.
    QPoint LastPress() const { return lastPress_; }
    // The month names of the time line as drawn: where each begins, and its text.
    struct MonthLabel {
        double X;
        QString Text;
    };
    std::vector<MonthLabel> MonthLabels() const;

  signals:
    void BarClicked(int index);
    void BarDoubleClicked(int index);
    void RowTitleClicked(int row);
    void RowChosen(int row);
    void BarChangeStart(int index);
    void BarChangeEnd(int index);
    void DeleteRequested(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    int HeaderHeight() const;
    int RowAt(int y) const;
    double TimeAtX(double x) const;
    double XOf(double t) const;
    int VisibleRows() const;
    void BringBarIntoView(int index);
    void StepBar(int direction);
    void NudgeBar(BarGrip grip, double days);

    SchedulerChart* chart_ = nullptr;
    int rangeStart_ = 0, rangeEnd_ = 0, viewStart_ = 0;
    int timeScale_ = 2;
    int rowHeight_ = 22, textPercent_ = 55, barPercent_ = 70;
    int topRow_ = 0;
    int highlightedRow_ = -1;
    int selectedBar_ = 0;
    QPoint lastPress_;
    std::vector<ShadeBlock> shading_;
    std::array<QColor, 4> barColours_;
    QColor background_{255, 255, 224};
    QColor titles_{192, 192, 192};

    // The drag under way.
    BarDrag drag_;
};

// A Windows colour 0x00BBGGRR.
QColor WindowsColour(std::uint32_t value);

} // namespace scheduler::ui
