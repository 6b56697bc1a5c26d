/*
 * Lets the user mark absence on a grid of days and shows how the diary model classes each one.
 * Mouse drags and the set-dates dialog both change the model's marks; a recalculation then classes
 * the days, repaints the grid and refreshes the day count and the slots held in Result. While a
 * drag is on, only marks and cells change, and the recalculation waits for its end. Days travel as
 * serial numbers, with 0 for no day. OK hands the last result to whoever listens, while the
 * previous-PIW dialog writes the employee record itself.
 */
#include "statutory/ui/Wizard_SSPDiaryfrm.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "common/DateText.h"
#include "common/Dates.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "common/ui/StaticGrid.h"
#include "statutory/TaxMonthDates.h"
#include "statutory/ui/WizardSupport.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace statutory::ui {

using common::ui::EntryBox;

namespace {

QColor Colour(Rgb c) {
    return QColor(c.R, c.G, c.B);
}

// Takes the 0-based grid column. DayGrid puts its letters SSMTWTF from column 2 on, so 2 and 3 are
// a Saturday and a Sunday, and 9 % 7 = 2 and 10 % 7 = 3 give the next pair. DiaryColumn counts
// from 1, so its result needs 1 taken off before it comes here.
bool Weekend(int column) {
    return column % 7 == 2 || column % 7 == 3;
} // 0-based columns 2, 3, 9, 10, ...

// A day grid in twips: day cells 200 square, month names 850, separators 30, each widened only where its
// text would not fit; the weekday letters over the days.
QTableWidget* DayGrid(QWidget* parent, const char* name, int rows, const QColor& back) {
    using common::ui::TwipsAcrossText;
    using common::ui::TwipsDownText;
    const QFont day("Arial", 6), heading("Arial", 8);
    // A month row holds its name in the larger font and its days in the smaller one, so the height
    // must suit both.
    const int row = std::max(TwipsDownText(200, day, parent), TwipsDownText(200, heading, parent));
    std::vector<int> heights(static_cast<size_t>(rows), row);
    // Row 1 and column 1 are thin separators. The floor of one pixel keeps them from vanishing
    // where 30 twips come to less than that. The index is not checked, so callers must ask for at
    // least two rows.
    heights[1] = std::max(1, common::ui::TwipsToPixelsY(30, parent));
    // The day numbers and the weekday letters over them.
    std::vector<int> widths(
        39, std::max(TwipsAcrossText(200, day, "31", parent), TwipsAcrossText(200, heading, "W", parent)));
    // The 39 columns are the month name, the separator and 37 days: a month of 31 days that starts
    // up to six weekdays along needs 31 + 6. The name column is measured with the longest English
    // month name.
    widths[0] = TwipsAcrossText(850, heading, "September", parent);
    widths[1] = std::max(1, common::ui::TwipsToPixelsX(30, parent));
    QTableWidget* grid = common::ui::StaticGrid(parent, name, heights, widths, day, back);
    const char* letters = "SSMTWTF";
    for (int c = 0; c < 39; ++c)
        grid->item(0, c)->setFont(heading);
    // Column 2 takes the first letter, column 8 the seventh and column 9 the first again. Each
    // weekday thus keeps its columns in all rows, which is why Weekend can go by the column alone.
    for (int c = 2; c < 39; ++c) {
        grid->item(0, c)->setText(QString(QChar(letters[(c - 2) % 7])));
        common::ui::SetCellColour(grid->item(0, c), QColor(255, 192, 128));
    }
    return grid;
}

// The day numbers and weekend colours of tax month t in a grid row.
void FillMonthRow(QTableWidget* grid, int row, int t, const QColor& back) {
    // The month number is used directly as an index, so it must not be negative. Callers pass 0
    // for the month before tax month 1, and up to 12.
    grid->item(row, 0)->setText(Q(store::Trim(store::MonthNames()[static_cast<size_t>(t)])));
    grid->item(row, 0)->setFont(QFont("Arial", 8));
    common::ui::SetCellColour(grid->item(row, 0), QColor(255, 192, 128));
    const int first = FirstWeekdayOfTaxMonth(t), days = DaysInTaxMonth(t);
    for (int c = 2; c < 39; ++c) {
        // FirstWeekdayOfTaxMonth is used as the 0-based column just before day 1. If it is 3,
        // column 4 is day 1 and column 3 comes to 0, outside the month. DateOfCell does the same
        // sum, and the two must agree or a click would pick another day than the one shown.
        const int day = c - first;
        auto* item = grid->item(row, c);
        const bool inMonth = day >= 1 && day <= days;
        item->setText(inMonth ? QString::number(day) : QString());
        // The weekend test comes first, so weekend columns keep their colour even where the month
        // has no day; only the weekday columns are split into white days and background blanks.
        common::ui::SetCellColour(item, Weekend(c) ? QColor(255, 224, 192)
                                        : inMonth  ? QColor(Qt::white)
                                                   : back);
    }
}

} // namespace

// DiaryColumn counts from 1 and the grid from 0, hence the subtraction. A date outside the given
// period falls to row 2 whatever its month, so callers must pass only days of that period or of
// the month before it.
QPoint Wizard_SSPDiaryfrm::CellOfDate(int serial, int period) {
    return {DiaryColumn(serial) - 1, TaxMonthOfDate(serial) == period ? 3 : 2};
}

// Model is declared ahead of context_ in the class and so is set up first, reading the tax period
// from the parameter before that is moved from. Putting context_ first in the class would leave
// Model reading a moved-from context.
Wizard_SSPDiaryfrm::Wizard_SSPDiaryfrm(payrun::ui::PayrunScreenContext context, int employee,
                                       const AbsenceSlots& absences, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), Model(context.Session.CurrentTaxPeriod),
      context_(std::move(context)), employee_(employee) {
    context_.Prompter.SetOwner(this);
    setObjectName("Wizard_SSPDiaryfrm");
    // The widget deletes itself once closed, so results go out by signal before close() is called.
    setAttribute(Qt::WA_DeleteOnClose);
    const int period = context_.Session.CurrentTaxPeriod;
    setWindowTitle("SSP Diary for " + Q(store::EmployeeFullName(context_.Session.CurrentEmployee)));
    const auto& back = context_.Screen.FormBackColour;
    const QColor formBack(back.R, back.G, back.B);
    auto* layout = new QVBoxLayout(this);

    auto* yearFrame = new QGroupBox("Periods of absence in previous months.", this);
    auto* y = new QVBoxLayout(yearFrame);
    Diary = DayGrid(yearFrame, "Diary", 15, formBack);
    y->addWidget(Diary);
    layout->addWidget(yearFrame);

    auto* frame = new QGroupBox("Absence in current month.", this);
    auto* f = new QVBoxLayout(frame);
    CurrentDiary = DayGrid(frame, "CurrentDiary", 4, formBack);
    CurrentDiary->setMouseTracking(true);
    // Mouse events arrive at the viewport but focus events at the table itself, so the filter is
    // installed on both.
    CurrentDiary->viewport()->installEventFilter(this);
    CurrentDiary->setContextMenuPolicy(Qt::CustomContextMenu);
    // By keys: Tab reaches the month grid, the arrows move from day to day and Enter on a day of an
    // entered period opens it to change or delete, as a right click does.
    CurrentDiary->setFocusPolicy(Qt::StrongFocus);
    CurrentDiary->installEventFilter(this);
    // Row 2 is the month before and row 3 the current month. CellOfDate, DateOfCell, PressCell and
    // MoveToCell all count on these two rows. In tax month 1 the upper row shows month 0.
    FillMonthRow(CurrentDiary, 2, period - 1, formBack);
    FillMonthRow(CurrentDiary, 3, period, formBack);
    f->addWidget(CurrentDiary);
    layout->addWidget(frame);

    auto* legend = new QGridLayout;
    struct Key {
        const char* text;
        Rgb colour;
        const char* caption;
        int row, column; // where it stands: beside the linked and the non-linked headings
    };
    // Each entry takes two layout columns, the coloured cell and its caption to the right, so the
    // columns go up in twos. The colours stand apart from DayColour, which paints the days of the
    // current grid, and have to be kept in step with it by hand.
    const Key keys[] = {{"-", {255, 255, 192}, "Short absence - NOT a PIW.", 1, 0},
                        {"-", {255, 192, 255}, "Absence days not eligible for SSP.", 1, 2},
                        {"P", {255, 0, 255}, "Days eligible for SSP payment.", 2, 2},
                        {"-", {255, 192, 192}, "Absence days not eligible for SSP.", 1, 4},
                        {"W", {255, 128, 128}, "Waiting days", 2, 4},
                        {"P", {255, 0, 0}, "Days eligible for SSP payment.", 3, 4},
                        {"17", {128, 128, 255}, "Absence days in previous tax periods.", 2, 0}};
    legend->addWidget(new QLabel("Linked PIWs", this), 0, 2, 1, 2);
    legend->addWidget(new QLabel("Non-linked PIWs", this), 0, 4, 1, 2);
    // The counter follows the order of the table, so moving an entry also changes the object name
    // of its cell.
    int n = 0;
    for (const Key& k : keys) {
        auto* cell = new QLabel(k.text, this);
        cell->setObjectName(QString("Legend(%1)").arg(n++));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFixedSize(common::ui::TwipsAcrossText(200, QFont("Arial", 6), "31", this),
                           common::ui::TwipsDownText(200, QFont("Arial", 6), this));
        cell->setStyleSheet(QString("background-color: %1; font: 6pt Arial;").arg(Colour(k.colour).name()));
        legend->addWidget(cell, k.row, k.column);
        legend->addWidget(new QLabel(k.caption, this), k.row, k.column + 1);
    }
    layout->addLayout(legend);

    auto* instructions = new QGroupBox("Instructions", this);
    auto* i = new QVBoxLayout(instructions);
    auto* i1 = new QLabel(
        "The upper grid shows any periods of SSP in previous months.  New periods of SSP are entered "
        "in the lower grid.  To enter a period of SSP click on the first day, drag the mouse to the "
        "last day and raise the mouse button. ");
    auto* i2 = new QLabel(
        "Right click on a current entry to change it, or drag the first or last day.  See the HELP "
        "screen for more details.");
    i1->setWordWrap(true);
    i2->setWordWrap(true);
    i->addWidget(i1);
    i->addWidget(i2);
    layout->addWidget(instructions);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("SSP days this month"));
    SSPDaysBox = new QLineEdit(this);
    SSPDaysBox->setReadOnly(true);
    SSPDaysBox->setFocusPolicy(Qt::NoFocus); // it only shows the count
    common::ui::SetBackColour(SSPDaysBox, formBack);
    SSPDaysBox->setAlignment(Qt::AlignRight);
    SSPDaysBox->setMaximumWidth(60);
    bottom->addWidget(SSPDaysBox);
    AddButton = new QPushButton("&Add", this);
    PreviousButton = new QPushButton("&Previous", this);
    OK = new QPushButton("&OK", this);
    Cancel = new QPushButton("Cancel", this);
    Help = new QPushButton("&Help", this);
    for (QPushButton* b : {AddButton, PreviousButton, OK, Cancel, Help}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    // The cell of -1, -1 is a filler: with byAdd set, OpenSetDates does not look at the row and
    // column.
    connect(AddButton, &QPushButton::clicked, this, [this] { OpenSetDates(-1, -1, true); });
    connect(PreviousButton, &QPushButton::clicked, this, [this] { OpenPrevious(); });
    connect(OK, &QPushButton::clicked, this, [this] { Ok(); });
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    payrun::ui::ConnectScreenButtons(context_, this, OK, Cancel, Help);
    // The signal does not say which button was pressed; eventFilter has noted it just before the
    // table sees the press. Without the test a right click would start a drag as well as open the
    // dialog.
    connect(CurrentDiary, &QTableWidget::cellPressed, this, [this](int r, int c) {
        if (pressedButton_ == Qt::LeftButton) PressCell(r, c);
    });
    // Activation brings no pointer position, so the dialog grows from the middle of the cell. A
    // day without a mark opens it too, with no dates filled in.
    connect(CurrentDiary, &QTableWidget::activated, this, [this](const QModelIndex& index) {
        if (index.isValid() && DateOfCell(index.row(), index.column()))
            OpenSetDates(index.row(), index.column(), false,
                         CurrentDiary->viewport()->mapToGlobal(CurrentDiary->visualRect(index).center()));
    });
    // Only a day or a weekday heading answers a right click.
    connect(CurrentDiary, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex index = CurrentDiary->indexAt(p);
        if (!index.isValid() || index.column() < 2) return;
        // A weekday heading has text but no date, so the dialog opens without dates and with
        // Delete disabled. Blank cells before day 1 or after the last day are passed over.
        const QTableWidgetItem* item = CurrentDiary->item(index.row(), index.column());
        if (item && !item->text().isEmpty())
            OpenSetDates(index.row(), index.column(), false, CurrentDiary->viewport()->mapToGlobal(p));
    });

    // The slots handed in and last month's recorded absences must both be in the model before the
    // first recalculation, or the first classes and day count would be worked out without them.
    Model.PaintSlots(absences);
    if (period > 1) {
        // A result of 0 means that last month has no recorded absence. The column is kept counting
        // from 1, so the starting value of 0 bars no cell, as is the case in tax month 1, which
        // has no earlier month to read.
        const int last = Model.ShowRecordedAbsences(ReadMonth(period - 1));
        if (last) PreviousMonthLastAbsenceColumn = DiaryColumn(last);
    }
    RecalculateSSPDiary();
    BuildYearGrid();
}

store::MonthlyRecord Wizard_SSPDiaryfrm::ReadMonth(int period) const {
    return context_.Session.Data.ReadMonthlyRecord(employee_, period);
}

// Works back from a cell to its day, the reverse of CellOfDate. If day 1 stands in column 4,
// column 8 is day 5 and the result is the month's first serial plus 4. Headings, names, separators
// and blank cells give 0, which callers test as "no day".
int Wizard_SSPDiaryfrm::DateOfCell(int row, int column) const {
    if (row != 2 && row != 3) return 0;
    const int t = row == 3 ? Model.Period() : Model.Period() - 1;
    const int day = column - FirstWeekdayOfTaxMonth(t);
    if (day < 1 || day > DaysInTaxMonth(t)) return 0;
    return FirstDayOfTaxMonth(t) + day - 1;
}

// Draws only the days the model covers; the other cells keep what FillMonthRow gave them.
// FillMonthRow must therefore run first, as it would overwrite the classes drawn here.
void Wizard_SSPDiaryfrm::PaintCells() {
    for (int d = Model.FirstDay(); d <= Model.LastDay(); ++d) {
        const QPoint cell = CellOfDate(d, Model.Period());
        auto* item = CurrentDiary->item(cell.y(), cell.x());
        const DiaryDay& day = Model.Day(d);
        item->setText(Q(DayText(day, DayOfMonth(d))));
        common::ui::SetCellColour(item, Colour(DayColour(day, Weekend(cell.x()))));
    }
}

// Every finished change of the marks has to end here, because Ok sends on the Result and the count
// that were last worked out. The model gets a reader so that it can ask for other months by
// number, and the repaint follows because it draws from the model's days.
void Wizard_SSPDiaryfrm::RecalculateSSPDiary() {
    const auto reader = [this](int period) { return ReadMonth(period); };
    Result = Model.Recalculate(context_.Session.CurrentEmployee, reader);
    PaintCells();
    SSPDaysBox->setText(QString::number(Result.PaidDays));
    if (Result.TooManyPeriods)
        context_.Prompter.Tell(
            "Too many SSP entries in the month",
            Paragraphs(
                {"This employee has exceeded the maximum number of 'slots' for absence in a month.  The "
                 "program was designed to have space for 6 separate absences for each employee in a month.  "
                 "This screen is trying to allocated a 7th absence for this employee.",
                 "You will have to cancel this screen and enter the number of SSP days in the previous "
                 "screen "
                 "without using the SSP diary.",
                 "Inform the Caldmoor GP Helpline that the number was exceeded as the program will have to "
                 "be "
                 "redesigned to hold a larger number of SSP 'slots'"}),
            platform::Icon::Error);
}

void Wizard_SSPDiaryfrm::BuildYearGrid() {
    const auto& back = context_.Screen.FormBackColour;
    // Rows 0 and 1 are the heading and the separator, so month t stands in row t + 2: month 0 in
    // row 2 and month 12 in row 14, the last of the 15.
    for (int t = 0; t <= 12; ++t)
        FillMonthRow(Diary, t + 2, t, QColor(back.R, back.G, back.B));
    // Stops short of the current period: in period 4 it reads months 1, 2 and 3, and in period 1
    // none.
    for (int m = 1; m < Model.Period(); ++m) {
        const store::MonthlyRecord record = ReadMonth(m);
        for (const auto& slot : record.SSPAbsences) {
            if (!store::InUse(slot.InUse)) continue;
            // A slot in use whose start or end does not read as a date is left off the grid, since
            // its days cannot be placed.
            auto s = common::SerialOf(slot.StartDate.Trimmed()), e = common::SerialOf(slot.EndDate.Trimmed());
            if (!s || !e) continue;
            for (int d = *s; d <= *e; ++d) {
                // Each day goes to the row of its own tax month, not of the record it came from,
                // so a period that crosses a month end runs on in the next row. Days outside
                // months 0 to 12 have no row and are skipped.
                const int t = TaxMonthOfDate(d);
                if (t < 0 || t > 12) continue;
                // The work pattern comes from the month whose record holds the slot, also for days
                // that fall in a neighbouring month. A pattern value of 1 gives the darker blue,
                // anything else the paler one, and either replaces the weekend colour.
                const bool qualifying = record.SSPWorkPattern[static_cast<size_t>(PatternWeekday(d))] == 1;
                Diary->item(t + 2, DiaryColumn(d) - 1)
                    ->setBackground(qualifying ? QColor(128, 128, 255) : QColor(192, 192, 255));
            }
        }
    }
}

// Chooses the kind of drag from the day pressed and remembers its fixed and moving ends. Nothing
// is marked yet: the marks change in MoveToCell. The drag is cleared first, so each early return
// leaves none running.
void Wizard_SSPDiaryfrm::PressCell(int row, int column) {
    drag_ = Drag::None;
    if (row != 2 && row != 3) return;
    // With the last recorded absence in 1-based column 10, cells 0 to 9 of the upper row are
    // refused and cell 10 is the first that can be pressed.
    if (row == 2 && column + 1 <= PreviousMonthLastAbsenceColumn) {
        context_.Prompter.Tell(
            "Error",
            Paragraphs(
                {"You have tried to start a period of SSP which is before a period of SSP which was paid "
                 "last "
                 "month.",
                 "You cannot allocate a period of SSP to a month which has already had payroll calculations "
                 "carried out.  If you want to change the SSP entry in that period you must return and rerun "
                 "the previous month's payroll calculations."}),
            platform::Icon::Error);
        return;
    }
    const int d = DateOfCell(row, column);
    if (!d) return;
    if (!Model.IsMarked(d)) {
        drag_ = Drag::NewPeriod;
        anchor_ = periodStart_ = d;
        // Zero says that no day has been painted yet, so std::max in MoveToCell falls back to the
        // anchor when there is nothing further to clear.
        lastDate_ = 0;
        SizingPointer(true);
        return;
    }
    // The last day stays put in lastDate_, while anchor_ follows the first day as it moves.
    const auto moveFirst = [&] {
        drag_ = Drag::MoveFirst;
        periodStart_ = anchor_ = d;
        periodEnd_ = lastDate_ = Model.FindMarkedPeriodEnd(d);
    };
    // The other way round: periodStart_ stays put and lastDate_ follows the moving end.
    const auto moveLast = [&] {
        drag_ = Drag::MoveLast;
        periodStart_ = anchor_ = Model.FindMarkedPeriodStart(d);
        periodEnd_ = lastDate_ = d;
    };
    // The two edges of the model are dealt with on their own, because the general case looks at d
    // - 1 and d + 1, and one of these would lie outside the model's days.
    if (d == Model.FirstDay()) {
        moveFirst();
    } else if (d == Model.LastDay()) {
        // The month's last day only lengthens backwards: no sizing arrow.
        moveLast();
        return;
    } else {
        // A day inside a period sets no drag; for a one-day period moving the last day wins.
        if (!Model.IsMarked(d - 1)) moveFirst();
        if (!Model.IsMarked(d + 1)) moveLast();
    }
    // A day in the middle of a period has marked neighbours on both sides, so neither end was
    // taken up and the pointer stays as it is.
    if (drag_ != Drag::None) SizingPointer(true);
}

void Wizard_SSPDiaryfrm::SizingPointer(bool on) {
    if (on)
        CurrentDiary->viewport()->setCursor(Qt::SizeHorCursor);
    else
        CurrentDiary->viewport()->unsetCursor();
}

// Takes one step of the drag. Each case repaints from the end that stays put, so the same cell may
// come in many times with the same outcome. The tests for the edges come before the general ones,
// since they must change a mark before ending the drag.
void Wizard_SSPDiaryfrm::MoveToCell(int row, int column) {
    if (drag_ == Drag::None) return;
    // The last day dragged onto the cell before day 1 of a month row takes day 1 away and ends the drag.
    if (drag_ == Drag::MoveLast && (row == 2 || row == 3)) {
        const int t = row == 3 ? Model.Period() : Model.Period() - 1;
        // This is the cell one left of day 1. When day 1 stands in column 2 that cell is the
        // separator in column 1, which the test for columns below 2 further down would turn away
        // without clearing the day.
        if (column == FirstWeekdayOfTaxMonth(t)) {
            Model.ClearDay(FirstDayOfTaxMonth(t));
            ReleaseMouse();
            return;
        }
    }
    // Onto or before last month's recorded absence: the drag ends there; a last day dragged onto its
    // last day takes back the day after it.
    if (row == 2 && column + 1 <= PreviousMonthLastAbsenceColumn) {
        // With the recorded absence ending in 1-based column 10, the pointer is on cell 9 and the
        // day taken back is in cell 10. DateOfCell returns 0 if the month has no day there, and
        // then nothing is cleared.
        if (drag_ == Drag::MoveLast && column + 1 == PreviousMonthLastAbsenceColumn)
            if (const int after = DateOfCell(2, column + 1)) Model.ClearDay(after);
        ReleaseMouse();
        return;
    }
    if ((row != 2 && row != 3) || column < 2) {
        ReleaseMouse();
        return;
    }
    const int d = DateOfCell(row, column);
    // A blank cell in a month row neither changes a mark nor ends the drag. The arrow only goes
    // away until the pointer is over a day again.
    SizingPointer(d != 0);
    if (!d) return;
    switch (drag_) {
    case Drag::NewPeriod:
        // Dragging back past the starting day takes off all that this drag has painted, but leaves
        // it running, so moving forward again paints anew.
        if (d < anchor_) {
            Model.ClearRange(anchor_, std::max(anchor_, lastDate_));
        } else {
            // From anchor 10 a move to 13 paints 10 to 13. Coming back to 11 paints 10 to 11 and
            // clears 12 to 13. lastDate_ stays at 13, the furthest day reached, so a later step
            // back still clears everything up to there.
            Model.PaintRange(anchor_, d);
            if (lastDate_ > d) Model.ClearRange(d + 1, lastDate_);
            lastDate_ = std::max(lastDate_, d);
        }
        break;
    case Drag::MoveLast:
        // A last day dragged ahead of the first clears the whole period. lastDate_ is kept, so a
        // return to the right paints it again from periodStart_.
        if (d < periodStart_) {
            Model.ClearRange(periodStart_, lastDate_);
        } else {
            // For a period of 10 to 14, a move to 12 keeps 10 to 12, clears 13 to 14 and makes 12
            // the last day. A move on to 16 then paints 10 to 16.
            Model.PaintRange(periodStart_, d);
            if (d < lastDate_) Model.ClearRange(d + 1, lastDate_);
            lastDate_ = d;
        }
        break;
    case Drag::MoveFirst:
        // The mirror case: a first day dragged beyond the last one clears the period but leaves
        // both ends remembered.
        if (d > lastDate_) {
            Model.ClearRange(anchor_, lastDate_);
        } else {
            // For a period of 10 to 14, a move to 12 paints 12 to 14 and clears 10 to 11; a move
            // to 8 paints 8 to 14. The anchor must be updated last, as the clearing starts from
            // its old value.
            Model.PaintRange(d, lastDate_);
            if (d > anchor_) Model.ClearRange(anchor_, d - 1);
            anchor_ = d;
        }
        break;
    case Drag::None:
        break;
    }
    // Only the cells are redrawn during the drag; the new classes and the day count wait for
    // ReleaseMouse.
    PaintCells();
}

void Wizard_SSPDiaryfrm::PointerMoved(QPoint at) {
    // The drag ends where the pointer leaves the grid, or comes within 10 twips of its top or left edge
    // or 30 of its right edge.
    const QRect inside = CurrentDiary->viewport()->rect();
    if (!inside.contains(at) || at.y() < common::ui::TwipsToPixelsY(10, this) ||
        at.x() < common::ui::TwipsToPixelsX(10, this) ||
        at.x() > inside.right() - common::ui::TwipsToPixelsX(30, this)) {
        // Once ended here the drag does not resume when the pointer comes back with the button
        // still down; it takes a new press.
        ReleaseMouse();
        return;
    }
    // Every move counts, also one inside the day pressed: that marks a one-day period.
    const QModelIndex index = CurrentDiary->indexAt(at);
    if (index.isValid()) MoveToCell(index.row(), index.column());
}

// Ends a drag, both when the button goes up and when a move runs off the days that may be marked.
// In the second case the button still comes up later; drag_ is None by then, so there is no second
// recalculation.
void Wizard_SSPDiaryfrm::ReleaseMouse() {
    SizingPointer(false);
    if (drag_ == Drag::None) return;
    // The drag is switched off before the recalculation because that may put up a message, and
    // pointer moves arriving meanwhile must not change marks.
    drag_ = Drag::None;
    RecalculateSSPDiary();
}

bool Wizard_SSPDiaryfrm::eventFilter(QObject* watched, QEvent* event) {
    // The keys start on the first day of the month.
    if (watched == CurrentDiary && event->type() == QEvent::FocusIn &&
        !CurrentDiary->currentIndex().isValid()) {
        const QPoint first = CellOfDate(FirstDayOfTaxMonth(Model.Period()), Model.Period());
        CurrentDiary->setCurrentCell(first.y(), first.x());
    }
    // The button of the press the grid is about to report (cellPressed): only the left one marks days.
    if (watched == CurrentDiary->viewport() && event->type() == QEvent::MouseButtonPress)
        pressedButton_ = static_cast<QMouseEvent*>(event)->button();
    if (watched == CurrentDiary->viewport() && event->type() == QEvent::MouseButtonRelease) ReleaseMouse();
    if (watched == CurrentDiary->viewport() && event->type() == QEvent::MouseMove && drag_ != Drag::None)
        PointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint());
    // The event is only watched and goes on to the table. If it were stopped here, the table would
    // not report cellPressed and no drag could start.
    return QWidget::eventFilter(watched, event);
}

void Wizard_SSPDiaryfrm::OpenSetDates(int row, int column, bool byAdd, QPoint onScreen) {
    // These two tell SetPeriod and DeleteEditedPeriod which marks to take away. They are reset on
    // each opening, so that a new period does not remove the one edited before it.
    EditedPeriodStart = EditedPeriodEnd = 0;
    const int d = byAdd ? 0 : DateOfCell(row, column);
    const int period = Model.Period();
    // Tax month 1 has no earlier month in the year to read, so the limits are worked out from a
    // blank record.
    const store::MonthlyRecord previous = period > 1 ? ReadMonth(period - 1) : store::BlankMonthly();
    QWidget* opener = byAdd ? static_cast<QWidget*>(AddButton) : CurrentDiary;
    auto* dialog = common::ui::NewScreen<Wizard_SSPDiarySetDatesfrm>(
        opener, context_, SetDatesLimits(period, context_.Session.CurrentEmployee, previous),
        d && Model.IsMarked(d));
    // Any day of a period will do: a press on day 7 of a period from 5 to 9 finds the end 9, then
    // the start 5, and puts both dates in the boxes.
    if (d && Model.IsMarked(d)) {
        EditedPeriodEnd = Model.FindMarkedPeriodEnd(d);
        EditedPeriodStart = Model.FindMarkedPeriodStart(EditedPeriodEnd);
        dialog->DateBox[0]->setText(Q(DateText(EditedPeriodStart)));
        dialog->DateBox[1]->setText(Q(DateText(EditedPeriodEnd)));
        for (EntryBox* box : dialog->DateBox)
            box->Reformat(); // right-aligned to the box
    }
    connect(dialog, &Wizard_SSPDiarySetDatesfrm::PeriodSet, this, [this](int s, int e) { SetPeriod(s, e); });
    connect(dialog, &Wizard_SSPDiarySetDatesfrm::Deleted, this, [this] { DeleteEditedPeriod(); });
    common::ui::OpenScreen(*dialog, opener, DialogOpening(byAdd ? AddButton : nullptr, onScreen));
    dialog->DateBox[0]->setFocus();
}

// A button gets the ready-made growing effect. Without one, the dialog is placed by a step of its
// own just before it is shown, which uses the screen point; that point is not looked at when there
// is a button.
common::ui::Opening Wizard_SSPDiaryfrm::DialogOpening(QWidget* fromButton, QPoint onScreen) {
    const int speed = context_.Session.Practice.WindowOpeningSpeed;
    if (fromButton)
        return {.Screen = &context_.Screen, .Place = common::ui::Placement::GrownFrom(fromButton, speed)};
    // Grown from a 200-twip square at the day pressed, to the centre, then shown where that left it.
    return {.Screen = &context_.Screen,
            .Place = common::ui::Placement::WhereItStands(),
            .BeforeShowing = [this, onScreen, speed](QWidget& dialog) {
                // The size has to be settled before the centre is worked out from it. A dialog
                // that has been given a size already keeps it.
                if (!dialog.testAttribute(Qt::WA_Resized)) common::ui::FitFormToLayout(&dialog);
                const auto [left, top] = common::ui::CentreFormPosition(&dialog, context_.Screen);
                const common::TwipRect size = common::ui::FormRectTwips(&dialog);
                // Adding 0.5 before the cast rounds a positive value to the nearest twip instead
                // of cutting it off: 1200.6 becomes 1201, not 1200.
                const int x = static_cast<int>(common::ui::PixelsToTwipsX(onScreen.x(), &dialog) + 0.5);
                const int y = static_cast<int>(common::ui::PixelsToTwipsY(onScreen.y(), &dialog) + 0.5);
                common::ui::ZoomFormFromRectangle(&dialog, top, left, static_cast<int>(size.Height + 0.5),
                                                  static_cast<int>(size.Width + 0.5), y, x, 200, 200, speed);
                return true;
            }};
}

void Wizard_SSPDiaryfrm::SetPeriod(int start, int end) {
    // The old days must go before the new ones are painted, as the two may overlap. Changing 5 to
    // 9 into 7 to 12 leaves 7 to 12 marked; in the other order only 10 to 12 would remain. A start
    // of 0 means a new period, with nothing to take away.
    if (EditedPeriodStart) Model.ClearRange(EditedPeriodStart, EditedPeriodEnd);
    Model.PaintRange(start, end);
    RecalculateSSPDiary();
}

void Wizard_SSPDiaryfrm::DeleteEditedPeriod() {
    if (EditedPeriodStart) Model.ClearRange(EditedPeriodStart, EditedPeriodEnd);
    RecalculateSSPDiary();
}

void Wizard_SSPDiaryfrm::OpenPrevious() {
    auto* dialog = common::ui::NewScreen<Wizard_SSPDiaryPreviousfrm>(PreviousButton, context_, employee_);
    // The dialog changes the employee's previous PIW, which the recalculation takes into account,
    // so the days are classed again after each save.
    connect(dialog, &Wizard_SSPDiaryPreviousfrm::Saved, this, [this] { RecalculateSSPDiary(); });
    common::ui::OpenScreen(*dialog, PreviousButton, DialogOpening(PreviousButton, {}));
    // The waiting days right-aligned to the box as it is shown.
    common::ui::ShowPadded(dialog->DateBox[1],
                           QString::number(context_.Session.CurrentEmployee.PreviousPIWWaitingDaysLeft));
    dialog->DateBox[0]->setFocus();
}

void Wizard_SSPDiaryfrm::Ok() {
    // Sends the slots of the last recalculation together with the count as shown in the box.
    // Closing by Cancel sends nothing.
    emit Accepted(Result.Slots, SSPDaysBox->text().toInt());
    close();
}

// ---- set-dates dialog ----

namespace {

// A period date waits, as typed, while the clerk is on its calendar button: OK judges it.
const common::ui::DateBoxRule PeriodDate{.KeepsTextTowardsCalendar = true};

} // namespace

Wizard_SSPDiarySetDatesfrm::Wizard_SSPDiarySetDatesfrm(payrun::ui::PayrunScreenContext context,
                                                       PeriodLimits limits, bool canDelete, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), limits_(limits) {
    context_.Prompter.SetOwner(this);
    setObjectName("Wizard_SSPDiarySetDatesfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Enter dates of SSP Period");
    auto* layout = new QVBoxLayout(this);
    const char* labels[] = {"Date of &first day of illness", "Date of &last day of illness"};
    for (size_t i = 0; i < 2; ++i) {
        auto* row = new QHBoxLayout;
        DateBox[i] = new EntryBox(this, EntryBox::Kind::Date);
        // As wide as the calendar button's place beside it allows, so the date is right-aligned to the
        // box as it is shown, not to a width the layout would stretch it from.
        DateBox[i]->setFixedWidth(common::ui::TwipsToPixelsX(1250, DateBox[i]));
        DateBox[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* label = common::ui::Caption(labels[i], DateBox[i], this);
        row->addWidget(label);
        Calendarbutton[i] = common::ui::MakeCalendarButton(QString("Calendarbutton%1").arg(i), this);
        row->addWidget(DateBox[i]);
        // PlaceCalendarButton returns the room its button needs beside the box. The button is not
        // part of the row layout, so the spacing keeps that room free.
        row->addSpacing(common::ui::PlaceCalendarButton(Calendarbutton[i], DateBox[i]));
        layout->addLayout(row);
    }
    auto* buttons = new QHBoxLayout;
    OK = new QPushButton("OK", this);
    DeleteBtn = new QPushButton("&Delete", this);
    Cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("&Help", this);
    for (QPushButton* b : {OK, DeleteBtn, Cancel, help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Delete makes sense only when the dialog was opened on a marked period, which the caller
    // tells by canDelete.
    DeleteBtn->setEnabled(canDelete);
    DateBox[0]->SetNext(DateBox[1]);
    DateBox[1]->SetNext(OK);
    DateBox[1]->SetPrevious(DateBox[0]);
    // After a day is chosen the focus goes on: to the last day from the first, to OK from the last.
    common::ui::MakeDateBox(DateBox[0], Calendarbutton[0], {this, DateBox[1], &context_.Screen},
                            context_.Prompter, PeriodDate);
    common::ui::MakeDateBox(DateBox[1], Calendarbutton[1], {this, OK, &context_.Screen}, context_.Prompter,
                            PeriodDate);
    for (EntryBox* box : DateBox)
        box->SetCancelButton(Cancel);
    connect(OK, &QPushButton::clicked, this, [this] { Ok(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] {
        emit Deleted();
        close();
    });
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    payrun::ui::ConnectScreenButtons(context_, this, OK, Cancel, help);
}

// The dates are judged here as a pair. A refusal names the box at fault by its index, 0 or 1,
// which gets the focus and is emptied if asked; the dialog stays open for another try.
void Wizard_SSPDiarySetDatesfrm::Ok() {
    const std::string first = DateBox[0]->text().trimmed().toStdString();
    const std::string second = DateBox[1]->text().trimmed().toStdString();
    if (auto refusal = CheckMarkedPeriod(first, second, limits_, context_.Session.CurrentTaxPeriod)) {
        context_.Prompter.Tell(refusal->Title, refusal->Text, platform::Icon::Error);
        EntryBox* box = DateBox[static_cast<size_t>(refusal->Box)];
        if (refusal->Emptied) box->clear();
        box->setFocus();
        return;
    }
    // Both dates are dereferenced without a test, so CheckMarkedPeriod must go on refusing text
    // that does not read as a date. The diary receives the range that DaysToMark returns, which
    // need not be the dates as typed.
    const DayRange days = DaysToMark(*common::SerialOf(first), *common::SerialOf(second), limits_);
    emit PeriodSet(days.First, days.Last);
    common::ui::ResetEntryOverwriteFlags();
    close();
}

// ---- previous-period dialog ----

Wizard_SSPDiaryPreviousfrm::Wizard_SSPDiaryPreviousfrm(payrun::ui::PayrunScreenContext context, int employee,
                                                       QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee) {
    context_.Prompter.SetOwner(this);
    setObjectName("Wizard_SSPDiaryPreviousfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Details of last PIW before starting the SSP Diary.");
    auto* layout = new QVBoxLayout(this);
    for (const char* text : {"When you start using the SSP diary it may be necessary to tell the computer of "
                             "a previous PIW which may "
                             "link with a new PIW in the diary.  This may have been in tax year 2006-2007.",
                             "The computer needs to know the last day of the PIW and the number of waiting "
                             "days (of the possible 3 "
                             "waiting days) that have not been used in the previous PIW.",
                             "See the HELP screen for full details."}) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    const char* labels[] = {
        "Date of the LAST day of the LAST PIW before starting the SSP diary.",
        "Number of Waiting Days (if any) which had not be used in the last PIW before starting the "
        "SSP Diary."};
    int buttonRoom = 0; // both boxes end level
    for (size_t i = 0; i < 2; ++i) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(labels[i], this);
        label->setWordWrap(true);
        DateBox[i] = new EntryBox(this, i == 0 ? EntryBox::Kind::Date : EntryBox::Kind::Text);
        DateBox[i]->setFixedWidth(common::ui::TwipsToPixelsX(1250, DateBox[i])); // as in the set-dates dialog
        DateBox[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(label);
        row->addWidget(DateBox[i]);
        if (i == 0) {
            Calendarbutton0 = common::ui::MakeCalendarButton("Calendarbutton0", this);
            // Kept from the first row and used again as spacing in the second, which has no
            // calendar button, so the date row has to be built first.
            buttonRoom = common::ui::PlaceCalendarButton(Calendarbutton0, DateBox[i]);
        }
        row->addSpacing(buttonRoom);
        layout->addLayout(row);
    }
    common::ui::MakeDateBox(DateBox[0], Calendarbutton0, {this, DateBox[1], &context_.Screen},
                            context_.Prompter, PeriodDate);
    const store::EmployeeRecord& employeeRecord = context_.Session.CurrentEmployee;
    DateBox[0]->setText(Q(employeeRecord.PreviousPIWEndDate.Trimmed()));
    DateBox[0]->Reformat(); // right-aligned, as leaving the box shows it
    DateBox[1]->setText(QString::number(employeeRecord.PreviousPIWWaitingDaysLeft));
    auto* buttons = new QHBoxLayout;
    OK = new QPushButton("OK", this);
    Cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("&Help", this);
    for (QPushButton* b : {OK, Cancel, help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    DateBox[0]->SetNext(DateBox[1]);
    DateBox[1]->SetNext(OK);
    DateBox[1]->SetPrevious(DateBox[0]);
    DateBox[0]->SetCancelButton(Cancel);
    DateBox[1]->SetCancelButton(Cancel);
    DateBox[1]->SetCheck([this](QWidget*) {
        // Text that is not a number, an empty box included, converts to 0 and passes. A 3 passes
        // too, while a 4 brings the message and empties the box.
        if (DateBox[1]->text().trimmed().toInt() <= 3) return true;
        context_.Prompter.Tell("Error", "The maximum number of waiting days is 3.", platform::Icon::Error);
        DateBox[1]->clear();
        return false;
    });
    connect(OK, &QPushButton::clicked, this, [this] { Ok(); });
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    payrun::ui::ConnectScreenButtons(context_, this, OK, Cancel, help);
}

// Both entries are checked before anything is changed, so a refusal leaves the employee as it was.
void Wizard_SSPDiaryPreviousfrm::Ok() {
    const std::string date = DateBox[0]->text().trimmed().toStdString();
    const int waiting = DateBox[1]->text().trimmed().toInt();
    auto serial = common::SerialOf(date);
    // An empty date is accepted and means that there is no earlier PIW date; only text that is
    // there but does not read as a date is refused.
    if (!date.empty() && !serial) {
        context_.Prompter.Tell(
            "Error in date",
            "The first entry is not in the correct format.  Dates should be entered in the "
            "'DD/MM/YYYY' format.  Return and try again",
            platform::Icon::Error);
        DateBox[0]->clear();
        DateBox[0]->setFocus();
        return;
    }
    if (waiting > 3 || waiting < 0) {
        context_.Prompter.Tell("Error", "The maximum number of waiting days is 3.", platform::Icon::Error);
        DateBox[1]->clear();
        DateBox[1]->setFocus();
        return;
    }
    store::EmployeeRecord& employee = context_.Session.CurrentEmployee;
    // The date is written back through DateText, so it is stored in one form however it was typed.
    // An empty box blanks the stored date.
    if (serial)
        employee.PreviousPIWEndDate.Set(DateText(*serial));
    else
        employee.PreviousPIWEndDate.Blank();
    // The check above has limited the value to 0 to 3, so the narrower type holds it.
    employee.PreviousPIWWaitingDaysLeft = static_cast<std::int16_t>(waiting);
    // The record is written at once, so a later Cancel of the diary does not undo it. Saved
    // follows the write, and the diary then recalculates with the new values.
    context_.Session.Data.WriteEmployeeRecord(employee_, employee);
    emit Saved();
    close();
}

} // namespace statutory::ui

#include "moc_Wizard_SSPDiaryfrm.cpp"
