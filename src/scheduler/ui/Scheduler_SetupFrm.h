#pragma once
// The scheduler's set-up screen: the holiday period, the break types' names, colours and switches, the
// public holidays, and the housekeeping of the bookings (breaks outside the period, a year's bookings,
// the end-of-holiday-year move). The settings and the bookings a switched-off type leaves change only at
// OK, once every box has passed its checks; the removals change the bookings at once after their two
// questions, the year move after its password.
#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <functional>

#include "scheduler/SchedulerSetup.h"
#include "scheduler/ui/SchedulerScreenLink.h"

namespace scheduler::ui {

class Scheduler_SetupFrm : public QWidget {
    Q_OBJECT
  public:
    // `bookingsChanged` runs after the bookings file changed while the screen stays open (the chart is
    // rebuilt from it); `closed` when the screen closes, true after OK stored the settings.
    Scheduler_SetupFrm(const SchedulerScreenLink& link, std::function<void()> bookingsChanged,
                       std::function<void(bool stored)> closed, QWidget* parent = nullptr);

    common::ui::EntryBox* StartDay = nullptr;
    common::ui::EntryBox* StopDay = nullptr;
    QPushButton* CalendarButton1 = nullptr;
    QPushButton* Calendarbutton2 = nullptr;
    std::array<common::ui::EntryBox*, 4> EntryName{};
    std::array<QLabel*, 4> ColorLabel{};
    std::array<QPushButton*, 4> CsCMD1{};
    std::array<QCheckBox*, 2> CheckExtra{};
    QTableWidget* DatesGrid = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* Cscmd2 = nullptr;
    QPushButton* RemoveOutside = nullptr;
    QPushButton* Clearthisyear = nullptr;
    QPushButton* ClearNextYear = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    // The colour dialog; a cancelled one gives back the colour it opened with. Tests replace it.
    std::function<QColor(const QColor& initial)> ChooseColour;

    const PublicHolidayList& PublicHolidayWorkList() const { return entries_.PublicHolidays; }
    int SelectedListRow() const { return selectedListRow_; }
    void SelectListRow(int row); // 1..12; a row beyond the entries chooses nothing

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowPeriod();
    void ShowType(int type);
    void ExtraTicked(int j);
    void ExtraClicked(int j, bool ticked);
    void ColourPressed(int type);
    void PutDatainDatesGrid();
    void FitDatesGrid();
    void AddPressed();
    void EditPressed();
    void DeletePressed();
    void OpenEntryDialog(int row, QWidget* from);
    void PurgePressed(Purge purge);
    void MovePressed();
    void AfterMove(bool shifted);
    bool Gather();
    void OkPressed();
    void Finish(bool stored);

    SchedulerScreenLink link_;
    std::function<void()> bookingsChanged_;
    std::function<void(bool)> closed_;
    SetupEntries entries_;
    std::string openingStart_, openingEnd_;
    int selectedListRow_ = 0;
    bool focusArriving_ = false; // the list given the focus other than by Tab chooses nothing by itself
};

} // namespace scheduler::ui
