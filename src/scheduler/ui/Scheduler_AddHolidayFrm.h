#pragma once
// The public holiday dialog: adds one public holiday to the setup screen's working list, or changes one;
// the list reaches the settings only at the setup screen's OK.
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "scheduler/SchedulerSetup.h"
#include "scheduler/ui/SchedulerScreenLink.h"

namespace scheduler::ui {

class Scheduler_AddHolidayFrm : public QWidget {
    Q_OBJECT
  public:
    // editingRow 0 adds an entry; `closed` runs when the dialog closes, true when the list changed.
    Scheduler_AddHolidayFrm(const SchedulerScreenLink& link, PublicHolidayList& list, int editingRow,
                            std::function<void(bool changed)> closed, QWidget* parent = nullptr);

    common::ui::EntryBox* box1 = nullptr;
    common::ui::EntryBox* box2 = nullptr;
    QPushButton* CalendarButton1 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void NameLeft();
    void OkPressed();
    void Finish(bool changed);

    SchedulerScreenLink link_;
    PublicHolidayList& list_;
    int editingRow_;
    std::function<void(bool)> closed_;
};

} // namespace scheduler::ui
