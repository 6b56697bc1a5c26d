#pragma once
// The holiday summary: for one break type and one holiday year, every employee's allowance, the units
// allocated, those still to allocate and those allocated but not yet taken at the date of calculations.
// It reads the bookings file and writes nothing.
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <functional>

#include "scheduler/ui/SchedulerScreenLink.h"

namespace scheduler::ui {

class Scheduler_CountFrm : public QWidget {
    Q_OBJECT
  public:
    // `today` is the date the box starts with; `closed` runs when the dialog closes.
    Scheduler_CountFrm(const SchedulerScreenLink& link, const std::string& today,
                       std::function<void()> closed, QWidget* parent = nullptr);

    common::ui::EntryBox* DateBox = nullptr;
    QPushButton* CalendarButton1 = nullptr;
    std::array<QRadioButton*, 4> TypeOption{};
    std::array<QRadioButton*, 2> YearOption{};
    QTableWidget* SchGrid = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    // Refills the summary for the chosen type; false (with the message) when the box holds no date.
    bool Refresh();

  private:
    // Refreshes the summary when the box holds a date other than the one it shows.
    void FollowDateShown();
    void YearChosen();
    void Finish();

    static constexpr int WholeRows = 19; // rows shown without scrolling

    SchedulerScreenLink link_;
    std::function<void()> closed_;
    int rowHeight_ = 0;
    int summaryDate_ = 0; // the date the summary was counted at (a serial), 0 before the first
};

} // namespace scheduler::ui
