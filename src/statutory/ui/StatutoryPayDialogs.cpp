/*
 * Builds three windows of the pay page: entry of up to ten KIT days, calculation of backdated SMP,
 * and a read-only table of the weeks paid in earlier months. The two entry windows read their
 * boxes, put the values through rule functions that may return a refusal or a question, and show
 * those through the context's Prompter. The KIT window writes the employee record itself before it
 * emits Saved, while the backdated window only emits its amount and leaves storing to the
 * listener. Each window deletes itself when it closes, so it must be created with new.
 */
#include "statutory/ui/StatutoryPayDialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/DateText.h"
#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "statutory/NewScheme.h"
#include "statutory/TaxMonthDates.h"
#include "statutory/ui/WizardSupport.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace statutory::ui {

using common::ui::EntryBox;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Creates the buttons as children of parent and hands them back through the reference arguments.
// The returned row belongs to no layout yet, so the caller must add it to one, which then owns it.
QHBoxLayout* OkCancelHelp(QWidget* parent, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help) {
    auto* row = new QHBoxLayout;
    ok = new QPushButton("OK", parent);
    cancel = new QPushButton("Cancel", parent);
    help = new QPushButton("&Help", parent);
    ok->setObjectName("OK");
    cancel->setObjectName("Cancel");
    help->setObjectName("Help");
    for (QPushButton* b : {ok, cancel, help}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    return row;
}

} // namespace

// ---- keeping-in-touch days ----

Wizard_SMP_KITdays::Wizard_SMP_KITdays(payrun::ui::PayrunScreenContext context, int employee, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee) {
    // The context argument has already been moved from, so everything from here on must go through
    // context_.
    context_.Prompter.SetOwner(this);
    setObjectName("Wizard_SMP_KITdays");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Keep in Touch Days (KIT)");
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Entering KIT days", this);
    auto* f = new QVBoxLayout(frame);
    f->addWidget(payrun::ui::WrappedNote(
        frame, "Up to 10 KIT days can be entered for an employee on maternity leave.  The date of any KIT "
               "day should be entered together with any payment to be made for that day. "));
    f->addWidget(payrun::ui::WrappedNote(
        frame, "The program will automatically adjust the monthly payment to include any income from the "
               "KIT day which is over and above the income expected on that day from normal maternity "
               "payments."));
    f->addWidget(payrun::ui::WrappedNote(
        frame, "If the employee is not paid any extra for the KIT day (ie will only receive what would be "
               "due in maternity payments for that day) then leave the payment field at zero.  The "
               "program will then not pay any extra for the KIT day - it will only pay what is due in "
               "maternity payments. "));
    layout->addWidget(frame);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Date of KIT day"), 0, 1);
    grid->addWidget(new QLabel("Amount to be paid for KIT day"), 0, 4);
    const char* labels[] = {"&1st KIT day", "&2nd KIT day", "&3rd KIT day", "&4th KIT day", "&5th KIT day",
                            "&6th KIT day", "&7th KIT day", "&8th KIT day", "&9th KIT day", "1&0th KIT day"};
    // The boxes start from the session's current employee, the same record Ok changes and writes
    // back, so the session must still be on that employee when OK is pressed.
    const store::EmployeeRecord& employeeRecord = context_.Session.CurrentEmployee;
    for (size_t r = 0; r < 10; ++r) {
        // Row 0 of the grid holds the headings, so the tenth day, r = 9, stands in grid row 10.
        const int row = static_cast<int>(r) + 1;
        box[r] = new EntryBox(this, EntryBox::Kind::Date);
        grid->addWidget(common::ui::Caption(labels[r], box[r]), row, 0);
        box[r]->setFixedWidth(common::ui::TwipsToPixelsX(1290, box[r]));
        CalendarButton1[r] = common::ui::MakeCalendarButton(QString("CalendarButton1_%1").arg(r), this);
        // Each calendar button stands 1290 twips right of and 45 twips below its date box's corner.
        grid->addLayout(common::ui::DateBoxWithCalendarButton(box[r], CalendarButton1[r], 1290, 45), row, 1,
                        1, 2);
        grid->addWidget(new QLabel("£"), row, 3);
        grid->addWidget(KitPaymentBox[r] = AmountBox(this), row, 4);
        // The chosen day goes into the row's date, and the focus on to its payment. On the way to the
        // row's calendar the date waits: it is checked as the focus goes on from the button to another
        // box. A button pressed there acts on the dates as OK checks them.
        common::ui::MakeDateBox(
            box[r], CalendarButton1[r], {this, KitPaymentBox[r], &context_.Screen}, context_.Prompter,
            {.NotADate = {"Error in Date", "You have not entered a valid date.  Return and correct the date.",
                          Icon::Error},
             .KeepsTextTowardsCalendar = true,
             .CheckedGoingOnFromCalendar = true});
        // Qt runs the filter installed last first, so this window's key handling sees a key before
        // any filter put on the date box earlier.
        box[r]->installEventFilter(this);
        KitPaymentBox[r]->installEventFilter(this);
        const auto& day = employeeRecord.KITDays[r];
        // A stored day without a date leaves both its boxes as they were created, so a payment
        // held without a date is not shown.
        if (!day.Date.IsBlank()) {
            box[r]->setText(Q(day.Date.Trimmed()));
            box[r]->Reformat(); // right-aligned
            ShowAmount(KitPaymentBox[r], day.Payment);
        }
    }
    layout->addLayout(grid);
    layout->addWidget(new QLabel("Manual page 61", this));
    QPushButton* help = nullptr;
    layout->addLayout(OkCancelHelp(this, OK, Cancel, help));
    connect(OK, &QPushButton::clicked, this, [this] { Ok(); });
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    payrun::ui::ConnectScreenButtons(context_, this, OK, Cancel, help);
    Cancel->setFocus(); // nothing is changed by a stray key
}

// The date boxes: Enter or Right to the row's payment, Down and Up along the dates. The payments: Enter to
// OK, Down and Up along the payments, Left to the row's date.
bool Wizard_SMP_KITdays::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    for (size_t r = 0; r < 10; ++r) {
        // Stays null for keys that have no move in this box, which then reach the box as ordinary
        // typing. Right in a date box and Left in a payment box do have a move, so they change
        // boxes instead of moving the caret.
        QWidget* target = nullptr;
        if (watched == box[r]) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right)
                target = KitPaymentBox[r];
            else if (key == Qt::Key_Down)
                target = r < 9 ? static_cast<QWidget*>(box[r + 1]) : OK;
            else if (key == Qt::Key_Up)
                target = r > 0 ? box[r - 1] : box[r];
        } else if (watched == KitPaymentBox[r]) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                target = OK;
            else if (key == Qt::Key_Down)
                target = r < 9 ? static_cast<QWidget*>(KitPaymentBox[r + 1]) : OK;
            else if (key == Qt::Key_Up)
                target = r > 0 ? KitPaymentBox[r - 1] : KitPaymentBox[r];
            else if (key == Qt::Key_Left)
                target = box[r];
        }
        if (target) {
            // Up in the first row names the watched box itself as target: the focus stays put, but
            // the key is still swallowed. The Tab reason makes a move by key arrive as tabbing
            // would.
            if (target != watched) target->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reads all ten rows, empty ones included, so a row's place in the list is its KIT day number less
// one. The refusal is tested before the question, and both come before the first change to the
// employee, so stopping at either leaves the record as it was and the window open.
void Wizard_SMP_KITdays::Ok() {
    std::vector<EnteredKITDay> days;
    for (size_t r = 0; r < 10; ++r)
        days.push_back({box[r]->text().trimmed().toStdString(), BoxValue(KitPaymentBox[r])});
    if (auto refusal = KITDaysRefusal(days)) {
        context_.Prompter.Tell(refusal->Title, refusal->Text, Icon::Error);
        return;
    }
    if (auto question = KITDayWithoutPayQuestion(days))
        if (context_.Prompter.Ask(question->Title, question->Text, Icon::Question, Buttons::YesNoCancel,
                                  Answer::Yes) != Answer::Yes)
            return;
    // A reference and not a copy: StoreKITDays works on the session's own record, so the session
    // and the data written under employee_ agree.
    store::EmployeeRecord& employee = context_.Session.CurrentEmployee;
    StoreKITDays(employee, days);
    context_.Session.Data.WriteEmployeeRecord(employee_, employee);
    // Emitted after the write and before the close, so a listener can already read the stored days
    // while the window still exists.
    emit Saved();
    close();
}

// ---- backdated SMP ----

Wizard_SMP_backdated::Wizard_SMP_backdated(payrun::ui::PayrunScreenContext context,
                                           const store::TempAdjustmentRecord& adjustment, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)),
      kind_(adjustment.StatutoryPayKind) {
    context_.Prompter.SetOwner(this);
    setObjectName("Wizard_SMP_backdated");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Backdated SMP calculation");
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Instructions", this);
    auto* f = new QVBoxLayout(frame);
    f->addWidget(payrun::ui::WrappedNote(
        frame, "You must tell this calculator the original \"Average Monthly Salary\" and the new average "
               "which has to be used when calculating any backdated SMP."));
    f->addWidget(payrun::ui::WrappedNote(
        frame, "The new average salary which you entered in the SMP setup wizard screen will be showing "
               "in the second box. "));
    f->addWidget(payrun::ui::WrappedNote(
        frame, "Enter the old average salary in the first field and press the \"Return\" key.  This will "
               "show the calculated backdated SMP."));
    f->addWidget(payrun::ui::WrappedNote(frame, "See HELP screen for more information."));
    layout->addWidget(frame);
    auto* grid = new QGridLayout;
    const char* labels[] = {"&Original \"Average Monthly Salary\" for SMP",
                            "&New \"Average Monthly Salary\"  for SMP", "&Calculated Backdated  SMP"};
    for (size_t i = 0; i < 3; ++i) {
        box[i] = AmountBox(this);
        grid->addWidget(common::ui::Caption(labels[i], box[i]), static_cast<int>(i), 0);
        grid->addWidget(new QLabel("£"), static_cast<int>(i), 1);
        grid->addWidget(box[i], static_cast<int>(i), 2);
    }
    layout->addLayout(grid);
    QPushButton* help = nullptr;
    layout->addLayout(OkCancelHelp(this, OK, Cancel, help));
    // The second box starts with the adjustment's average monthly pay, as the instructions above
    // say; the first is left for the clerk to fill.
    ShowAmount(box[1], adjustment.StatutoryPayAverageMonthlyPay);
    for (size_t i = 0; i < 3; ++i) {
        box[i]->SetNext(OK);
        box[i]->SetCancelButton(Cancel);
    }
    // The two averages carry the calculation as their check. The third box holds its result and
    // has no check, so leaving it does not start the messages again.
    for (size_t i = 0; i < 2; ++i)
        box[i]->SetCheck([this](QWidget*) {
            CalculateBackdatedSMP(); // its messages say what is missing; the clerk may go on
            return true;
        });
    connect(OK, &QPushButton::clicked, this, [this] { Ok(); });
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    payrun::ui::ConnectScreenButtons(context_, this, OK, Cancel, help);
}

// Works in order: missing average, lower-average question, calculation, announcement of the
// amount. The third box is filled only after the last of these is answered with OK, so on false it
// still shows what it showed before.
bool Wizard_SMP_backdated::CalculateBackdatedSMP() {
    const double oldAverage = BoxValue(box[0]), newAverage = BoxValue(box[1]);
    if (auto missing = BackdatedSMPMissingAverage(oldAverage, newAverage)) {
        context_.Prompter.Tell(missing->Title, missing->Text, Icon::Error);
        return false;
    }
    if (auto question = BackdatedSMPLowerAverageQuestion(oldAverage, newAverage))
        if (context_.Prompter.Ask(question->Title, question->Text, Icon::Warning, Buttons::OkCancel,
                                  Answer::Ok) != Answer::Ok)
            return false;
    // Employee, tax figures and tax period are read from the session at this moment, not when the
    // window opened; kind_ alone dates from then.
    const double amount = BackdatedSMP(context_.Session.CurrentEmployee, kind_, oldAverage, newAverage,
                                       context_.Session.Tax, context_.Session.CurrentTaxPeriod);
    const WizardMessage done = BackdatedSMPCalculated(amount);
    if (context_.Prompter.Ask(done.Title, done.Text, Icon::Information, Buttons::OkCancel, Answer::Ok) !=
        Answer::Ok)
        return false;
    ShowAmount(box[2], amount);
    return true;
}

// Does not calculate: it passes on the figure standing in the third box. Nothing is written here,
// so the listener to Saved has to put the amount to use.
void Wizard_SMP_backdated::Ok() {
    emit Saved(BoxValue(box[2]));
    close();
}

// ---- weeks of earlier months ----

Wizard_SMPPreviousfrm::Wizard_SMPPreviousfrm(payrun::ui::PayrunScreenContext context, int kind,
                                             const PreviousWeeks& weeks, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags) {
    setObjectName("Wizard_SMPPreviousfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    const bool sap = kind == KindSAP;
    setWindowTitle(QString(sap ? "SAP weeks for " : "SMP weeks for ") +
                   Q(store::EmployeeFullName(context.Session.CurrentEmployee)));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(sap ? "SAP in previous months." : "SMP in previous months.", this);
    auto* f = new QVBoxLayout(frame);
    Label1 = payrun::ui::WrappedNote(
        frame, sap ? "This screen shows the number of weeks SAP allocated in previous months."
                   : "This screen shows the number of high and low weeks SMP allocated in previous months.");
    Label2 = payrun::ui::WrappedNote(
        frame, sap ? "As there is no information available for SAP prior to April 2007 the totals must be "
                     "adjusted if an SAP period started before April 2007."
                   : "As there is no information available for SMP prior to April 2007 the totals must be "
                     "adjusted if an SMP period started before April 2007.");
    f->addWidget(Label1);
    f->addWidget(Label2);
    // Every cell read-only and in the form colour, in the display's measures.
    const auto& screen = context.Screen;
    const QColor form(screen.FormBackColour.R, screen.FormBackColour.G, screen.FormBackColour.B);
    // 320 twips is 320/1440 of an inch, about 21 pixels at 96 dots per inch. Both tables use this
    // height, and their fixed sizes below are worked out from it.
    const int rowHeight = common::ui::TwipsToPixelsY(320, this);
    // Makes a new item for each call, which the table owns from setItem on. Enabled is the only
    // flag, so a cell is drawn as normal text yet can be neither selected nor edited.
    auto cell = [&](QTableWidget* grid, int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        common::ui::SetCellColour(item, form);
        grid->setItem(row, column, item);
    };
    // Settings shared by both tables. The scroll bars can be off because each table is later fixed
    // at the size of its contents; a row or column added without changing that size would be cut
    // off.
    auto layOut = [&](QTableWidget* grid) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    };
    Grid = new QTableWidget(12, 3, frame);
    Grid->setObjectName("Grid");
    layOut(Grid);
    Grid->setHorizontalHeaderLabels({"Tax Month", "High Rate Weeks", "Low Rate Weeks"});
    // The week columns are narrower than their headings: those wrap onto two lines, whole.
    Grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    Grid->horizontalHeader()->setFixedHeight(2 * Grid->horizontalHeader()->fontMetrics().height() + 6);
    Grid->verticalHeader()->hide();
    Grid->setColumnWidth(0, common::ui::TwipsToPixelsX(1600, this));
    for (int c = 1; c <= 2; ++c)
        Grid->setColumnWidth(c, common::ui::TwipsToPixelsX(1100, this));
    // Months count from 1 in MonthNames and in weeks, table rows from 0, so month 4 is in row 3.
    for (int m = 1; m <= 12; ++m) {
        const auto row = m - 1;
        cell(Grid, row, 0, Q(store::Trim(store::MonthNames()[static_cast<size_t>(m)])));
        const int high = weeks.High[static_cast<size_t>(m)], low = weeks.Low[static_cast<size_t>(m)];
        // SAP has no high rate, so this column shows a dash in every row. For SMP a month without
        // weeks is left blank instead of showing 0.
        cell(Grid, row, 1, sap ? "-" : high > 0 ? QString::number(high) : QString());
        cell(Grid, row, 2, low > 0 ? QString::number(low) : QString());
    }
    // The width is the three columns, 1600 + 2 x 1100 = 3800 twips, plus the frame on both sides;
    // the hidden row header adds nothing. The height is the heading, twelve rows and the frame, so
    // the heading's height must be set before this.
    Grid->setFixedSize(Grid->horizontalHeader()->length() + 2 * Grid->frameWidth(),
                       Grid->horizontalHeader()->height() + 12 * rowHeight + 2 * Grid->frameWidth());
    f->addWidget(Grid);
    TotalsGrid = new QTableWidget(1, 2, frame);
    TotalsGrid->setObjectName("TotalsGrid");
    layOut(TotalsGrid);
    TotalsGrid->setVerticalHeaderLabels({"Totals"});
    TotalsGrid->horizontalHeader()->hide();
    // "Totals" stands under the month column, the totals under the week columns.
    TotalsGrid->verticalHeader()->setFixedWidth(common::ui::TwipsToPixelsX(1600, this));
    for (int c = 0; c <= 1; ++c)
        TotalsGrid->setColumnWidth(c, common::ui::TwipsToPixelsX(1100, this));
    // "Totals" is the row header and not a cell, so high is column 0 and low column 1, one less
    // than in the month table. A total of zero is shown as 0, unlike a month's zero.
    cell(TotalsGrid, 0, 0, sap ? "-" : QString::number(weeks.TotalHigh));
    cell(TotalsGrid, 0, 1, QString::number(weeks.TotalLow));
    // Takes the month table's width, already fixed above, so both tables end at the same right
    // edge.
    TotalsGrid->setFixedSize(Grid->width(), rowHeight + 2 * TotalsGrid->frameWidth());
    f->addWidget(TotalsGrid);
    layout->addWidget(frame);
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    layout->addWidget(Cancel);
    // Cancel and Escape always close the display, whatever the kind; F1 opens its topic.
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel);
    common::ui::ApplyColourScheme(this, screen);
    // The size is settled before the window is centred, since its centred position depends on it.
    adjustSize();
    common::ui::CentreWindow(*this, screen);
    Cancel->setFocus();
}

} // namespace statutory::ui

#include "moc_StatutoryPayDialogs.cpp"
