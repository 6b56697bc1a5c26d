#pragma once
// The one month calendar every date box can be filled from. A screen's calendar button opens it next to
// the box; a click on a day (or the arrows and Enter) writes "dd/mm/yyyy" into the box and moves the
// focus on, Clear empties the box, Cancel or Escape closes it, and a click elsewhere closes it with the
// box unchanged. A character typed on it closes it and goes on into the box.
#include <QAbstractButton>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "common/ScreenLayout.h"

namespace common::ui {

// Where the calendar's top-left stands: the caller's window position (its frame) plus the box's place
// inside the window, moved by these twips; the title-bar allowance is added to the drop when asked.
struct CalendarPlacement {
    int DownTwips = 640;
    int RightTwips = 40;
    bool AddTitleBarAllowance = true;
};

class Miscellaneous_CalendarFrm : public QWidget {
    Q_OBJECT
  public:
    // The calendar kept loaded for every date box: made by NewScreen from the calendar button that first
    // opens it, and moved over the window behind each later one (ScreenParent), as a screen is made.
    static Miscellaneous_CalendarFrm& From(const QWidget* button);
    // The calendar as it stands, made from no button before any has opened it.
    static Miscellaneous_CalendarFrm& Shared();

    explicit Miscellaneous_CalendarFrm(QWidget* parent = nullptr);

    using Placement = CalendarPlacement;
    // The usual place, just below the box.
    static constexpr Placement BelowBox{};
    // The payrun grid's date box, where there is no room below.
    static constexpr Placement AboveGridBox{-2200, 500, false};

    // The opening protocol of a screen's calendar button: the references, the preset from the box (or
    // today), the place next to the box, and the calendar opened from the caller (OpenScreen). The caller
    // stays enabled unless it waits behind the calendar.
    void Open(QWidget* callerForm, QLineEdit* targetBox, QWidget* nextControl, const ScreenGeometry& screen,
              Placement placement = BelowBox, bool callerWaits = false);

    QCalendarWidget* Calendar() const { return cal1_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ClearButton() const { return clear_; }

    // The protocol's references, empty while no calendar is open.
    QPointer<QWidget> CalendarCallerForm;
    QPointer<QLineEdit> CalendarTargetBox;
    QPointer<QWidget> CalendarNextControl;
    // Set when the last click fell on a day of the month shown; only then is a date taken.
    bool CalendarReady = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void DateClicked(QDate date);
    void ChooseDate(QDate date);
    void ClearBox();
    void CancelCalendar();
    bool TypeIntoBox(const QKeyEvent& key);
    void FinishWith(bool giveFocus);
    // Colours, the preset day and the place next to the box, before it shows.
    void Prepare(QLineEdit* targetBox, const ScreenGeometry& screen, Placement placement);
    void ShowMarker();

    QCalendarWidget* cal1_;
    QPushButton* cancel_;
    QPushButton* clear_;
    QDate presetDate_;
    int pressedYear_ = 0;
    int pressedMonth_ = 0;
    QDate pressedSelection_;
};

// The "..." button beside a date box that opens the calendar.
QPushButton* MakeCalendarButton(const QString& name, QWidget* parent);
// Joins a date box's calendar button to the keys: the button stands in the Tab order just after the box,
// and F4 or Alt+Down in the box presses it. Enter and the arrows moving from box to box pass it by. The
// button takes the entry highlight while its box has the focus, and is white otherwise.
void AttachCalendarButton(QAbstractButton* button, QLineEdit* box);
// Stands a date box's calendar button rightTwips right of the box's left edge and downTwips below its top,
// wherever the box moves: inside the right end of a box wider than that (the box widened to hold it whole,
// its text ending short of it), just beyond the end of a narrower one. Returns the room in pixels the button
// takes beyond the box's end, for the layout to leave free.
int PlaceCalendarButton(QAbstractButton* button, QLineEdit* box, int rightTwips = 1290, int downTwips = 45);
// A date box with its calendar button placed by PlaceCalendarButton, as one piece for a layout cell.
QBoxLayout* DateBoxWithCalendarButton(QLineEdit* box, QAbstractButton* button, int rightTwips = 1290,
                                      int downTwips = 45);
// Colours a calendar button, whatever button design the practice has chosen.
void SetCalendarButtonColour(QAbstractButton* button, const QColor& colour);
// Whether the widget is a date box's calendar button (one the entry boxes' Enter passes by).
bool IsCalendarButton(const QWidget* widget);

} // namespace common::ui
