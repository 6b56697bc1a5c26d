#pragma once
// The SSP diary: the previous and the current tax month as a grid of days, marked with the mouse or by
// dates, classified at once; earlier months on a year grid. OK hands the slots and the days back.
#include <QDialog>
#include <QWidget>
#include <array>

#include "common/ui/Opener.h"
#include "payrun/ui/PayrunScreenContext.h"
#include "statutory/SSPDiary.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace common::ui {
class EntryBox;
}

namespace statutory::ui {

class Wizard_SSPDiaryfrm : public QWidget {
    Q_OBJECT
  public:
    Wizard_SSPDiaryfrm(payrun::ui::PayrunScreenContext context, int employee, const AbsenceSlots& absences,
                       QWidget* parent);

    // The grid cell (0-based row and column) of a day, and the day of a cell (0 when none).
    static QPoint CellOfDate(int serial, int period);
    int DateOfCell(int row, int column) const;
    // Mouse actions on the grid by cell, as the mouse handlers call them.
    void PressCell(int row, int column);
    void MoveToCell(int row, int column);
    // A move of the pointer over the grid (viewport coordinates) while a drag is on.
    void PointerMoved(QPoint at);
    void ReleaseMouse();
    // Right click: the set-dates dialog on the cell's period (or empty), opening from the point pressed
    // (on the screen) or from Add.
    void OpenSetDates(int row, int column, bool byAdd, QPoint onScreen = {});
    void OpenPrevious();
    // The set-dates dialog's OK and Delete.
    void SetPeriod(int start, int end);
    void DeleteEditedPeriod();
    void RecalculateSSPDiary();
    void Ok();

    SSPDiary Model;
    DiaryResult Result;
    int PreviousMonthLastAbsenceColumn = 0;
    int EditedPeriodStart = 0;
    int EditedPeriodEnd = 0;

    QTableWidget* CurrentDiary = nullptr;
    QTableWidget* Diary = nullptr;
    QLineEdit* SSPDaysBox = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* PreviousButton = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  signals:
    void Accepted(const AbsenceSlots& absences, int days);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Drag { None, NewPeriod, MoveFirst, MoveLast };
    void PaintCells();
    // The left-right sizing arrow over the grid while a drag is on.
    void SizingPointer(bool on);
    // How its dialogs open: coloured and centred, grown from a button of the diary or from a point of the
    // screen; the diary waits behind them and the keys go back to the control that opened them.
    common::ui::Opening DialogOpening(QWidget* fromButton, QPoint onScreen);
    void BuildYearGrid();
    store::MonthlyRecord ReadMonth(int period) const;

    payrun::ui::PayrunScreenContext context_;
    int employee_;
    Drag drag_ = Drag::None;
    Qt::MouseButton pressedButton_ = Qt::NoButton; // the button of the press on the grid now reported
    int anchor_ = 0;   // new period: where the mouse went down; moving the first day: the first day
    int lastDate_ = 0; // the furthest or the last day
    int periodStart_ = 0;
    int periodEnd_ = 0;
};

// The set-dates dialog: a period by its first and last dates, within what this month may pay.
class Wizard_SSPDiarySetDatesfrm : public QWidget {
    Q_OBJECT
  public:
    Wizard_SSPDiarySetDatesfrm(payrun::ui::PayrunScreenContext context, PeriodLimits limits, bool canDelete,
                               QWidget* parent);
    void Ok();

    std::array<common::ui::EntryBox*, 2> DateBox{};
    std::array<QPushButton*, 2> Calendarbutton{};
    QPushButton* OK = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* Cancel = nullptr;

  signals:
    void PeriodSet(int start, int end);
    void Deleted();

  private:
    bool CheckBox(int index);
    payrun::ui::PayrunScreenContext context_;
    PeriodLimits limits_;
};

// The previous-period dialog: the last PIW before the diary was used, written to the employee at once.
class Wizard_SSPDiaryPreviousfrm : public QWidget {
    Q_OBJECT
  public:
    Wizard_SSPDiaryPreviousfrm(payrun::ui::PayrunScreenContext context, int employee, QWidget* parent);
    void Ok();

    std::array<common::ui::EntryBox*, 2> DateBox{};
    QPushButton* Calendarbutton0 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

  signals:
    void Saved();

  private:
    payrun::ui::PayrunScreenContext context_;
    int employee_;
};

} // namespace statutory::ui
