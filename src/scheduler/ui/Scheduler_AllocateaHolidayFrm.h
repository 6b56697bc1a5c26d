#pragma once
// The break dialog: adds a break for the highlighted employee, or changes or deletes the bar it was
// opened for. It changes only the chart; the chart reaches the bookings file when it is stored.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "common/ui/EntryBox.h"
#include "scheduler/Bookings.h"
#include "scheduler/ui/SchedulerScreenLink.h"

namespace scheduler::ui {

class Scheduler_AllocateaHolidayFrm : public QWidget {
    Q_OBJECT
  public:
    // editingIndex 0 adds a break to `row`; `closed` runs when the dialog closes, with the bar changed, if
    // any.
    Scheduler_AllocateaHolidayFrm(const SchedulerScreenLink& link, SchedulerChart& chart, int row,
                                  int editingIndex, std::function<void(bool changed, int index)> closed,
                                  QWidget* parent = nullptr);

    QGroupBox* Frame3D2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    common::ui::EntryBox* FirstDay = nullptr;
    common::ui::EntryBox* LastDay = nullptr;
    QPushButton* CalendarButton1 = nullptr;
    QPushButton* Calendarbutton2 = nullptr;
    std::array<QRadioButton*, 2> FirstOption{};
    std::array<QRadioButton*, 2> LastOption{};
    std::array<QRadioButton*, 4> Break{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* dlete = nullptr;

  private:
    void TypeChosen(int type);
    void OkPressed();
    void DeletePressed();
    void Finish(bool changed, int index = 0);

    SchedulerScreenLink link_;
    SchedulerChart& chart_;
    int row_;
    int editing_;
    std::function<void(bool, int)> closed_;
};

} // namespace scheduler::ui
