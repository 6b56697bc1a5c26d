#pragma once
// The scheduler screen: the year chart of every employee's breaks, this year or next, with the buttons
// of the scheduler's dialogs and the chart's display options. It stays loaded once opened; each
// opening rebuilds the chart from the bookings file; OK stores it, Cancel asks about unsaved changes.
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <functional>

#include "scheduler/Bookings.h"
#include "scheduler/ui/SchedulerChartView.h"
#include "scheduler/ui/SchedulerScreenLink.h"
#include "scheduler/ui/Scheduler_PrintFrm.h"

namespace scheduler::ui {

class Scheduler_AllocateaHolidayFrm;
class Scheduler_AllocatePatternFrm;
class Scheduler_CountFrm;
class Scheduler_SetupFrm;
class SchedulerMonthView;
class Scheduler_PrintFrm;

// The warning screen shown by Cancel while the chart holds unsaved changes.
class Scheduler_WarningFrm : public QWidget {
    Q_OBJECT
  public:
    explicit Scheduler_WarningFrm(QWidget* parent = nullptr);
    QPushButton* Store = nullptr;
    QPushButton* NoStore = nullptr;
    QPushButton* Return = nullptr;
};

class Scheduler_MainFrm : public QWidget {
    Q_OBJECT
  public:
    explicit Scheduler_MainFrm(const SchedulerScreenLink& link, QWidget* parent = nullptr);

    // The opening steps; false (the menu enabled again) when there is no employee to show.
    bool Opening();

    std::array<QPushButton*, 9> Schedbutton{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    SchedulerChartView* Sched1 = nullptr;
    QCheckBox* NonWorkCheck = nullptr;
    QGroupBox* VFrame = nullptr;
    QGroupBox* HorzFrame = nullptr;
    std::array<QRadioButton*, 4> Voption{};
    std::array<QRadioButton*, 3> HOption{};
    // The dialogs while they are open.
    QPointer<Scheduler_AllocateaHolidayFrm> BreakDialog;
    QPointer<Scheduler_AllocatePatternFrm> PatternDialog;
    QPointer<Scheduler_WarningFrm> WarningDialog;
    QPointer<Scheduler_CountFrm> CountDialog;
    QPointer<Scheduler_SetupFrm> SetupDialog;
    QPointer<Scheduler_PrintFrm> PrintDialog;
    SchedulerMonthView* MonthView = nullptr;
    QLabel* KeysLabel = nullptr; // the keys of the chart or calendar shown
    // The printer of the print dialog; the Print button is hidden without it.
    SchedulerPrinting Printing;
    bool InMonthCalendar() const { return monthMode_; }

    const SchedulerChart& Chart() const { return chart_; }
    int SelectedChartRow() const { return selectedChartRow_; } // from 1, -1 none
    bool ShowingThisYear() const { return chart_.Year.ThisYear; }
    int ChartTimeScale() const { return timeScale_; }
    int SchedulerViewClass() const { return viewClass_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The arrows act on the chart from the screen's buttons and check box too, not only from the chart.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's close box acts as Cancel; the main menu's Quit closes it without storing.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Right/Left move the view a day, Down/Up scroll a row; false for any other key.
    bool ScreenArrowKey(int key);
    bool ShowSchedulerMainView();
    void ApplyRowSizeOption();
    void ApplyTimeScaleOption();
    void ShadeNonWorkingTime(ShadeOption option);
    void ShadeForScale();
    void TimeScaleClicked(int index);
    void RowSizeClicked(int index);
    int StoredViewDate() const;
    bool WritePractice();

    void HighlightRow(int row); // from 0; -1 removes the highlight
    void BarChangeStart(int index);
    void BarChangeEnd(int index);
    void OpenBreakDialog(int row, int index);
    void DeleteBar(int index);
    void AllocatePressed();
    void BreakPressed();
    void YearPressed(bool thisYear);
    void CountPressed();
    void PrintPressed();
    void MainPressed();
    void MonthlyPressed();
    void SetupPressed();
    bool ShowMonth(int firstOfMonth, bool entering);
    void MonthChange(int firstOfMonth);
    void ShowMonthLayout(bool month);
    void PlaceOptionFrames();
    void BookingsChanged();
    bool AskBeforeRebuild(const std::string& sentence);
    bool StoreChart();
    void SaveViewDate();
    void OkPressed();
    void CancelPressed();
    void Leave();
    QWidget* ChartKeys() const;

    SchedulerScreenLink link_;
    SchedulerChart chart_;
    bool thisYear_ = true;
    int selectedChartRow_ = -1;
    int timeScale_ = 2;
    int viewClass_ = 1;
    int showNonWorkingDays_ = 0;
    double savedBarStart_ = 0, savedBarEnd_ = 0;
    bool monthMode_ = false;
    // The buttons stand in a row above the year chart and in a column left of the month calendar.
    QHBoxLayout* buttonRow_ = nullptr;
    QVBoxLayout* buttonColumn_ = nullptr;
    QVBoxLayout* tickColumn_ = nullptr;
    QWidget* columnSpace_ = nullptr;
};

} // namespace scheduler::ui
