/*
 * Declares a window that edits the week and allowances of one employee, given by number. The day
 * widgets stand in arrays of seven, morning beside afternoon, so one day index reaches a tick and
 * its hours box alike. The window keeps its own employee record and its own copy of the screen
 * link, and reports back through the callback it was given.
 */
#pragma once
// The standard-week dialog: the highlighted employee's holiday unit, working mornings and afternoons,
// hours and yearly allowances, written to Employee.p07 at OK.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "common/ui/EntryBox.h"
#include "scheduler/ui/SchedulerScreenLink.h"

namespace scheduler::ui {

class Scheduler_AllocatePatternFrm : public QWidget {
    Q_OBJECT
  public:
    // For employee `employee`; `closed` runs when the dialog closes, true after a write.
    Scheduler_AllocatePatternFrm(const SchedulerScreenLink& link, int employee,
                                 std::function<void(bool)> closed, QWidget* parent = nullptr);

    // These pointers start null, so nothing may use them before the widgets are made.
    QCheckBox* TypeCheck = nullptr;
    QGroupBox* HolidayFrame = nullptr;
    QGroupBox* WeekFrame = nullptr;
    QGroupBox* AllocatedFrame = nullptr;
    std::array<QRadioButton*, 3> DaysOption{};
    std::array<QCheckBox*, 7> DaysCheck{};
    std::array<QCheckBox*, 7> PmCheck{};
    std::array<common::ui::EntryBox*, 7> amHours{};
    std::array<common::ui::EntryBox*, 7> pmhours{};
    std::array<common::ui::EntryBox*, 4> units{};
    std::array<QLabel*, 4> lab1{};
    std::array<QLabel*, 4> dayslabel{};
    QLabel* AMLabel = nullptr;
    QLabel* PMLabel = nullptr;
    QLabel* hourslabel = nullptr;
    QLabel* amhourslabel = nullptr;
    QLabel* pmhourslabel = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    // By Qt's rule, returning true stops the event before it reaches the watched widget; false
    // lets it through.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* AfterHoursBox(bool afternoon, int day) const;
    void TypeTicked(bool ticked);
    void UnitChosen(int unit);
    void HalfDayTicked(bool afternoon, int day, bool ticked);
    int Unit() const;
    bool TypeShown(int code) const;
    void OkPressed();
    void Finish(bool written);

    SchedulerScreenLink link_;
    QButtonGroup* unitGroup_ = nullptr;
    int employee_;
    // Held by value, so a change here does not alter the session's record by itself.
    store::EmployeeRecord record_;
    std::function<void(bool)> closed_;
};

} // namespace scheduler::ui
