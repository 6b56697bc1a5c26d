/*
 * Lists this month's employee or practice alerts when the payroll program is entered, and lets the
 * user print, change, blank or delete them before continuing. One flag, set at construction, picks
 * the kind of alert throughout. Refill collects the active alerts into a list whose order matches
 * the grid, and the row actions look their alert up there, write it to the store and refill. The
 * screen ends through Continue or its close box; both save the tick and then run the opener's
 * callback once.
 */
#include "personnel/ui/Alerts_Warningfrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include "common/ui/Opener.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "personnel/ui/Alerts_AddAlertfrm.h"
#include "personnel/ui/PersonalProfile_Hepatitisfrm.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

namespace {
// Background of the row whose menu is open; RowMenu turns it white again afterwards.
const QColor Chosen(255, 191, 11);
} // namespace

// The link is copied, and employee_ stays fixed for the life of the window. Refill runs at the end
// of construction, so the grid is filled before the window is shown.
Alerts_Warningfrm::Alerts_Warningfrm(const AlertWarningLink& link, bool employee, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link), employee_(employee) {
    link_.Prompter.SetOwner(this);
    setObjectName(employee ? "Alerts_WarningEmployeefrm" : "Alerts_WarningPracticefrm");
    setWindowTitle(employee ? "Employee Contract Alerts" : "Practice Contract Alerts");
    setAttribute(Qt::WA_DeleteOnClose);

    auto* frame = new QGroupBox(employee ? "Employee Alerts" : "Practice Alerts", this);
    auto* fl = new QVBoxLayout(frame);
    const char* notes[2] = {
        employee ? "The program has identified some Employee Alerts this month.   The table shows the list "
                   "of these "
                   "employee alerts which have had a date entered for this month."
                 : "You have entered some alerts for this month.  This table shows the list of practice "
                   "alerts which "
                   "have had a date entered for this month.",
        employee
            ? "Right click on an alert to give you a menu or double-click to examine/change the alert.  The "
              "print button will print a list of this month's employee alerts.  "
            : "Right click on an alert to give you a menu or double-click to examine/change the alert.  The "
              "print button will print a list of this month's practice alerts.  "};
    for (const char* n : notes) {
        auto* l = new QLabel(n, frame);
        l->setWordWrap(true);
        fl->addWidget(l);
    }
    Grid = new QTableWidget(5, 3, this);
    Grid->setObjectName(employee ? "EmployeeAlertsGrid" : "PracticeAlertsGrid");
    SetUpListGrid(Grid);
    // The columns differ in order as well as in name: employee rows are name, date, text, while
    // practice rows are last date, text, next date. Refill fills its cells in this same order, so
    // the two must be changed together.
    const QStringList headings = employee ? QStringList{"Employee", "Date\nof Alert", "Alert"}
                                          : QStringList{"Previous\nDate", "Alert", "Date of\nAlert"};
    Grid->setHorizontalHeaderLabels(headings);
    common::ui::SetHeadingRowDepth(Grid, 450);
    // Widths in twips, the practice row first. They add up to 1200 + 5430 + 1200 = 7830 for the
    // practice and 3000 + 1200 + 4180 = 8380 for employees; the larger sum is the minimum width
    // set below. Refill later resets the text column.
    const int widths[2][3] = {{1200, 5430, 1200}, {3000, 1200, 4180}};
    for (int c = 0; c < 3; ++c)
        Grid->setColumnWidth(c, common::ui::TwipsToPixelsX(widths[employee ? 1 : 0][c], Grid));
    // Wide enough for the widest columns, the employee screen's without a scroll bar (or its narrower
    // text column beside one): no column is cut and no horizontal scroll bar shows.
    Grid->setMinimumWidth(common::ui::TwipsToPixelsX(8380, Grid) + 2 * Grid->frameWidth());
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setMinimumHeight(common::ui::TwipsToPixelsY(3200, Grid));
    Check1 = new QCheckBox("Do not show this screen on entering the payroll program.", this);
    Check1->setObjectName("Check1");
    OK = new QPushButton("Continue", this);
    OK->setObjectName("OK");
    OK->setAutoDefault(false);
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    PrintBtn = new QPushButton("&Print", this);
    PrintBtn->setObjectName("PrintBtn");
    PrintBtn->setAutoDefault(false);
    connect(PrintBtn, &QPushButton::clicked, this, [this, employee] {
        // This month's list: the alerts dated up to the last day of the month.
        const int lastDay = AlertCutOff(link_.Today ? link_.Today() : common::Date{}) - 1;
        // The list is printed up to that day with no lower limit, so alerts with earlier dates can
        // be on it.
        PrintAlertList(link_.Session, link_.Prompter, link_.Printing, this, ToPdfCheck->isChecked(), employee,
                       PrintAlertsUntil, common::FormatDate(common::DateFromSerial(lastDay)));
    });
    Help = new QPushButton("Help", this);
    common::ui::ConnectHelpButton(Help, this);
    common::ui::SetButtonPicture(PrintBtn, common::ui::ButtonPicture::Print);
    common::ui::SetButtonPicture(Help, common::ui::ButtonPicture::Help);
    auto* row = new QHBoxLayout;
    row->addWidget(Check1);
    row->addStretch();
    row->addWidget(ToPdfCheck);
    row->addWidget(PrintBtn);
    row->addWidget(OK);
    row->addWidget(Help);
    // Escape acts as Continue, tick included, and so does Enter on the tick; the grid keeps Enter.
    common::ui::ScreenKeys::Attach(this, nullptr, OK)->SetDefault(OK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(Grid);
    layout->addLayout(row);
    connect(OK, &QPushButton::clicked, this, &Alerts_Warningfrm::ContinuePressed);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        // Qt counts rows from 0, the row methods here from 1. The grid also has blank filler rows:
        // with 2 alerts, a double-click on the fourth row gives 4, which is beyond the count and
        // is ignored.
        if (r + 1 <= Count()) Change(r + 1);
    });
    // By keys: Enter on an alert examines it as a double-click does; the menu key or Shift+F10 opens
    // its menu.
    Grid->installEventFilter(this);
    // Tab then moves on to the next control instead of from cell to cell, so the buttons can be
    // reached by keyboard.
    Grid->setTabKeyNavigation(false);
    common::ui::ApplyColourScheme(this, link_.Screen);
    Refill();
}

// The number of alerts, not of grid rows; the grid has at least 5 rows, so row checks must use
// this.
int Alerts_Warningfrm::Count() const {
    return static_cast<int>(employee_ ? EmployeeAlerts.size() : PracticeAlerts.size());
}

// Collects the alerts afresh and rebuilds the whole grid. Row numbers taken before a call may
// point to another alert afterwards, so the row methods look up their alert first and refill last.
void Alerts_Warningfrm::Refill() {
    auto& s = link_.Session;
    const common::Date today = link_.Today();
    if (employee_)
        EmployeeAlerts = CollectActiveEmployeeAlerts(s.Data, s.Practice, s.PracticeManagerAccess, today);
    else
        PracticeAlerts = CollectActivePracticeAlerts(s.Practice, s.PracticeManagerAccess, today);
    const int count = Count();
    // Short lists are padded with blank rows to 5. From 6 alerts on a scroll bar may show, and the
    // text column gives up 250 twips for it: 4180 becomes 3930 for employees and 5430 becomes 5180
    // for the practice.
    Grid->setRowCount(std::max(5, count));
    Grid->setVerticalScrollBarPolicy(count >= 6 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // With a scroll bar the widest column gives up its room to it.
    if (employee_)
        Grid->setColumnWidth(2, common::ui::TwipsToPixelsX(count >= 6 ? 3930 : 4180, Grid));
    else
        Grid->setColumnWidth(1, common::ui::TwipsToPixelsX(count >= 6 ? 5180 : 5430, Grid));
    // Heights are set on every refill because setRowCount may have just added rows with the
    // default height.
    for (int r = 0; r < Grid->rowCount(); ++r)
        Grid->setRowHeight(r, common::ui::TwipsToPixelsY(500, Grid));
    for (int r = 0; r < Grid->rowCount(); ++r) {
        // Rows after the last alert keep these empty texts, which also wipes what an alert removed
        // since the last refill had shown there.
        QStringList cells{"", "", ""};
        if (r < count && employee_) {
            const auto& a = EmployeeAlerts[static_cast<std::size_t>(r)];
            // The record is read for each row, so an employee with two alerts is read twice; name,
            // date and text all come from the stored record.
            const auto record = s.Data.ReadEmployeeRecord(a.Employee);
            const AlertLine line = EmployeeAlertLine(record, a.Kind);
            cells = {ScreenText(store::EmployeeFullName(record)), ScreenText(line.Date),
                     ScreenText(line.Text)};
        } else if (r < count) {
            // PracticeAlerts holds entry numbers into the session's alerts, not the alerts
            // themselves. If its first element is 7, the first row shows entry 7.
            const auto& a =
                s.Practice
                    .PracticeAlerts[static_cast<std::size_t>(PracticeAlerts[static_cast<std::size_t>(r)])];
            cells = {ScreenText(store::Trim(a.LastDoneDate)), ScreenText(store::Trim(a.Reason)),
                     ScreenText(store::Trim(a.NextAlertDate))};
        }
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            common::ui::SetCellColour(item, Qt::white);
            // The table owns its items and deletes the one replaced, so no pointer to an item may
            // be kept across a refill.
            Grid->setItem(r, c, item);
        }
    }
}

// Sees the grid's events before the grid does. Enter is consumed even on a blank row, so it
// neither moves within the grid nor passes on to the default button.
bool Alerts_Warningfrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && event->type() == QEvent::KeyPress &&
        common::ui::IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        // With no current cell currentRow() is -1, which becomes 0 here and fails the test below.
        const int row = Grid->currentRow() + 1;
        if (row >= 1 && row <= Count()) Change(row);
        return true;
    }
    if (common::ui::OpenMenuOnShiftF10(this, Grid, watched, event)) return true;
    return QWidget::eventFilter(watched, event);
}

void Alerts_Warningfrm::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keys: the menu of the row that has the focus, shown beside it.
        const int row = Grid->currentRow() + 1;
        // A blank row or no current row has no alert to act on, so no menu opens.
        if (row < 1 || row > Count()) return;
        const QRect cell = Grid->visualItemRect(Grid->item(row - 1, 0));
        RowMenu(row, Grid->viewport()->mapToGlobal(cell.center()));
        return;
    }
    // The event's position is relative to this window, while rowAt expects the grid's viewport,
    // which begins below the headings. Without the mapping the row found would be too low down. A
    // point below the last row gives -1, hence 0, and is turned away.
    const QPoint at = Grid->viewport()->mapFrom(this, event->pos());
    const int row = Grid->rowAt(at.y()) + 1;
    if (row < 1 || row > Count()) return;
    RowMenu(row, event->globalPos());
}

// row counts from 1 and must be within Count(). The row is coloured while the menu is open so that
// the user sees which alert it is for.
void Alerts_Warningfrm::RowMenu(int row, const QPoint& globalPos) {
    for (int c = 0; c < 3; ++c)
        common::ui::SetCellColour(Grid->item(row - 1, c), Chosen);
    QMenu menu(this);
    QAction* remove = menu.addAction(employee_ ? "Remove the Alert date (and render inactive)"
                                               : "Remove the Alert Date (and render inactive)");
    QAction* change =
        menu.addAction(employee_ ? "Change the Alert date and/or text" : "Change the Alert date or text");
    menu.addSeparator();
    QAction* remove2 = menu.addAction("Delete the Alert (date and text)");
    menu.addSeparator();
    menu.addAction("Cancel this Menu");
    // Waits until the menu is closed, and gives null when it was dismissed without a choice.
    QAction* chosen = menu.exec(globalPos);
    // The colour is taken off before the action runs, because the actions refill the grid and
    // replace its items. Items are fetched anew and tested, since events are still handled while
    // the menu is open.
    for (int c = 0; c < 3; ++c)
        if (auto* item = Grid->item(row - 1, c)) common::ui::SetCellColour(item, Qt::white);
    // Null and the cancel entry match none of the three actions, so either one just closes the
    // menu.
    if (chosen == remove) RemoveDate(row);
    if (chosen == change) Change(row);
    if (chosen == remove2) Delete(row);
}

namespace {

// Changes one practice alert of the stored settings: nothing else of them is rewritten.
void WritePracticeAlerts(store::Session& s, platform::Prompter& prompter,
                         const std::function<void(store::PracticeSettings&)>& change) {
    // The change runs on the stored settings. When saving fails the session keeps its old alerts;
    // otherwise it takes over the stored alerts and count, so that the next refill shows them.
    const auto stored = SaveStoredPracticeSettings(s.Data, change, prompter);
    if (!stored) return;
    s.Practice.PracticeAlerts = stored->PracticeAlerts;
    s.Practice.PracticeAlertCount = stored->PracticeAlertCount;
}

} // namespace

// Blanks the date and keeps the text, without asking first. An alert with no date is no longer
// due, so the refill drops it from the list.
void Alerts_Warningfrm::RemoveDate(int row) {
    auto& s = link_.Session;
    if (employee_) {
        const auto a = EmployeeAlerts[static_cast<std::size_t>(row - 1)];
        auto record = s.Data.ReadEmployeeRecord(a.Employee);
        RemoveEmployeeAlertDate(record, a.Kind);
        s.Data.WriteEmployeeRecord(a.Employee, record);
    } else {
        // The entry number is taken by value and captured so, because it must not depend on the
        // list that Refill replaces.
        const int n = PracticeAlerts[static_cast<std::size_t>(row - 1)];
        WritePracticeAlerts(s, link_.Prompter, [n](store::PracticeSettings& p) {
            // Ten spaces is the blank form of a date in these settings, as it is for an undated
            // print.
            p.PracticeAlerts[static_cast<std::size_t>(n)].NextAlertDate = std::string(10, ' ');
        });
    }
    Refill();
}

// Deletes date and text after a question. A refusal writes nothing, and the refill then shows the
// same alerts again.
void Alerts_Warningfrm::Delete(int row) {
    auto& s = link_.Session;
    if (employee_) {
        const auto a = EmployeeAlerts[static_cast<std::size_t>(row - 1)];
        auto record = s.Data.ReadEmployeeRecord(a.Employee);
        // The record is changed in memory by this call and written just when it returns true.
        if (DeleteEmployeeAlertAsked(record, a.Kind, link_.Prompter))
            s.Data.WriteEmployeeRecord(a.Employee, record);
    } else {
        const int n = PracticeAlerts[static_cast<std::size_t>(row - 1)];
        // The asking function works on a scratch copy, which is then thrown away. After a yes the
        // deletion is made again on the stored settings, so the session does not change unless the
        // save succeeds.
        auto copy = s.Practice;
        if (DeletePracticeAlertAsked(copy, n, link_.Prompter))
            WritePracticeAlerts(s, link_.Prompter,
                                [n](store::PracticeSettings& p) { DeletePracticeAlert(p, n); });
    }
    Refill();
}

// Opens the entry screen for one alert and returns at once; the storing happens later in the
// callbacks. These hold the session by reference, so it must outlive the opened screen. Employee
// alerts go to the hepatitis or the alert screen depending on their kind, practice alerts to the
// alert screen.
void Alerts_Warningfrm::Change(int row) {
    auto& s = link_.Session;
    QPointer<Alerts_Warningfrm> self(this);
    // However the screen opened from here ends, this one waits until it closes, then takes the keys
    // back on its OK; what was stored shows at once.
    auto back = [self] {
        // Runs when the opened screen is done; the QPointer keeps it from touching a window that
        // has been deleted meanwhile.
        if (self) self->Refill();
    };
    QWidget* screen = nullptr;
    QWidget* first = nullptr; // the control that takes the keys first, where not the screen's own
    if (employee_) {
        const auto a = EmployeeAlerts[static_cast<std::size_t>(row - 1)];
        // Asked before the session is touched, so a kind that may not be changed leaves the
        // current employee as it was.
        if (!EmployeeAlertChangeable(a.Kind, link_.Prompter)) return;
        // The number and the record are set together, because the screen opened next works on the
        // session's current employee and the two must agree.
        s.CurrentEmployeeNumber = a.Employee;
        s.CurrentEmployee = s.Data.ReadEmployeeRecord(a.Employee);
        // Kind 6 has no slot in EmployeeAlerts and is edited on the hepatitis screen. The other
        // kinds are kept at index kind - 1, so kind 1 is slot 0.
        if (a.Kind == 6) {
            employees::ui::EmployeeScreenLink employeeLink{s, link_.Prompter, nullptr, nullptr};
            employeeLink.Screen = link_.Screen;
            PersonnelScreenLink hepatitisLink(employeeLink);
            hepatitisLink.Copies->EmployeeEditCopy2 = s.CurrentEmployee;
            // The flag handed back is not needed, as the refill reads the stored records again
            // either way.
            hepatitisLink.WarningReturn = [back](bool) { back(); };
            auto* hepatitis = common::ui::NewScreen<PersonalProfile_Hepatitisfrm>(this, hepatitisLink);
            hepatitis->setWindowTitle(
                ScreenText("Hepatitis Status for " + store::EmployeeFullName(s.CurrentEmployee)));
            screen = hepatitis;
            first = hepatitis->box[11];
        } else {
            const auto& alert = s.CurrentEmployee.EmployeeAlerts[static_cast<std::size_t>(a.Kind - 1)];
            Alerts_AddAlertfrm::Setup setup{
                true,
                true,
                ScreenText("Employee alert for " + store::EmployeeFullName(s.CurrentEmployee)),
                {alert.LastPerformed.Str(), alert.NextAlertDate.Str(), alert.Text.Str()}};
            // Plain copies for the callback, which runs after a has gone out of scope.
            const int employee = a.Employee, kind = a.Kind;
            screen = common::ui::NewScreen<Alerts_AddAlertfrm>(
                this, setup, link_.Prompter, link_.Screen,
                [&s, employee, kind](const AlertBoxes& cleaned) {
                    // Only that alert of the stored record changes.
                    auto record = s.Data.ReadEmployeeRecord(employee);
                    StoreAlert(record.EmployeeAlerts[static_cast<std::size_t>(kind - 1)], cleaned);
                    s.Data.WriteEmployeeRecord(employee, record);
                },
                back);
        }
    } else {
        // An entry number from 1, used directly as the index in both the session's and the stored
        // alerts.
        const int n = PracticeAlerts[static_cast<std::size_t>(row - 1)];
        const auto& alert = s.Practice.PracticeAlerts[static_cast<std::size_t>(n)];
        Alerts_AddAlertfrm::Setup setup{
            false, true, "Contract Alerts", {alert.LastDoneDate, alert.NextAlertDate, alert.Reason}};
        screen = common::ui::NewScreen<Alerts_AddAlertfrm>(
            this, setup, link_.Prompter, link_.Screen,
            [&s, n, &prompter = link_.Prompter](const AlertBoxes& cleaned) {
                WritePracticeAlerts(s, prompter, [&](store::PracticeSettings& p) {
                    StoreAlert(p.PracticeAlerts[static_cast<std::size_t>(n)], cleaned);
                });
            },
            back);
    }
    OpenDialog = screen;
    common::ui::OpenScreen(*screen, this, {.Screen = &link_.Screen, .KeysBackTo = OK});
    // Set after the screen is opened, so that it overrides the focus given by opening. It stays
    // null for the alert screen, which keeps its own first control.
    if (first) first->setFocus();
}

// Can just turn the setting off: an empty tick box leaves it untouched and never sets it back. The
// session follows after a successful save, and a failed save does not hold up the closing, since
// callers get no result.
void Alerts_Warningfrm::SaveTick() {
    if (!Check1->isChecked()) return;
    // Only the show-at-login setting changes.
    auto& s = link_.Session;
    const bool employee = employee_;
    if (!SaveStoredPracticeSettings(
            s.Data,
            [employee](store::PracticeSettings& p) {
                (employee ? p.ShowEmployeeAlertsAtLogin : p.ShowPracticeAlertsAtLogin) = 0;
            },
            link_.Prompter))
        return;
    (employee_ ? s.Practice.ShowEmployeeAlertsAtLogin : s.Practice.ShowPracticeAlertsAtLogin) = 0;
}

void Alerts_Warningfrm::ContinuePressed() {
    SaveTick();
    // Copied before close(), because the window is deleted on closing while the callback still has
    // to run.
    auto continued = link_.Continued;
    // Must be set before close(), which calls closeEvent; without it the tick would be saved twice
    // and the callback run a second time.
    continuing_ = true;
    close();
    if (continued) continued();
}

void Alerts_Warningfrm::closeEvent(QCloseEvent* event) {
    // Continue has already saved the tick and runs the callback itself, so there is nothing left
    // but to close.
    if (continuing_) return QWidget::closeEvent(event);
    // Closed from its close box (Alt+F4): as Continue, so that the menu never stays disabled behind no
    // window; not while a screen opened from here is still open.
    if (common::ui::Waiting(this)) {
        // Refusing the event keeps this window open behind the screen that was opened from it.
        event->ignore();
        return;
    }
    SaveTick();
    continuing_ = true;
    QWidget::closeEvent(event);
    // Queued so that it runs after this close event is over. It is tied to the application object,
    // not to this window, because Qt drops a queued call when its context object is deleted first.
    if (auto continued = link_.Continued) QTimer::singleShot(0, qApp, continued);
}

} // namespace personnel::ui

#include "moc_Alerts_Warningfrm.cpp"
