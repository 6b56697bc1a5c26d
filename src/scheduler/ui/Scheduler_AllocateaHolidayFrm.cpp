/*
 * Lets the user enter one break for a chart row, or change or delete an existing one. The
 * constructor builds the widgets and then fills them either with the defaults for a new break or
 * from the bar being edited. OK gathers the fields into a BreakEntry and hands it to
 * ApplyBreakEntry, which either refuses it, leaving the dialog open, or gives back the index of
 * the bar. OK, Delete and Cancel all end in Finish, which closes the window and then tells the
 * caller whether the chart changed. The chart is held by reference, so it must outlive the dialog.
 */
#include "scheduler/ui/Scheduler_AllocateaHolidayFrm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "scheduler/ChartEditing.h"

namespace scheduler::ui {

// The mode depends on the chart, not just on the argument: an editingIndex with no bar in the
// chart is treated as an addition. The row must exist, since its title or employee is read below.
Scheduler_AllocateaHolidayFrm::Scheduler_AllocateaHolidayFrm(const SchedulerScreenLink& link,
                                                             SchedulerChart& chart, int row, int editingIndex,
                                                             std::function<void(bool, int)> closed,
                                                             QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link), chart_(chart), row_(row),
      editing_(editingIndex), closed_(std::move(closed)) {
    link_.Prompter.SetOwner(this);
    setObjectName("Scheduler_AllocateaHolidayFrm");
    // Closing also disposes of the object, so the caller must not keep using its pointer after the
    // callback. Finish depends on this too.
    setAttribute(Qt::WA_DeleteOnClose);
    const auto& practice = link_.Session.Practice;

    Frame3D2 = new QGroupBox("Employee Holiday Period", this);
    FirstDay = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Date);
    FirstDay->setObjectName("FirstDay");
    LastDay = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Date);
    LastDay->setObjectName("LastDay");
    for (auto* box : {FirstDay, LastDay}) {
        box->SetPadWidth(1380);
        box->setFixedWidth(common::ui::TwipsToPixelsX(1500, box));
    }
    Label1 = common::ui::Caption("First day of holiday", FirstDay, this);
    Label2 = common::ui::Caption("Last day of holiday", LastDay, this);
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", this);
    Calendarbutton2 = common::ui::MakeCalendarButton("Calendarbutton2", this);
    FirstOption = {new QRadioButton("From morning", this), new QRadioButton("Fom midday", this)};
    LastOption = {new QRadioButton("To midday", this), new QRadioButton("Include all day", this)};
    // All four buttons end up under the same group box, where Qt would let just one of them be
    // checked. Separate groups allow one choice for the first day and another for the last.
    auto* firstGroup = new QButtonGroup(this);
    auto* lastGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        FirstOption[static_cast<size_t>(i)]->setObjectName(QString("FirstOption%1").arg(i));
        LastOption[static_cast<size_t>(i)]->setObjectName(QString("LastOption%1").arg(i));
        firstGroup->addButton(FirstOption[static_cast<size_t>(i)]);
        lastGroup->addButton(LastOption[static_cast<size_t>(i)]);
    }
    auto* dates = new QGridLayout(Frame3D2);
    dates->addWidget(Label1, 0, 0);
    dates->addLayout(common::ui::DateBoxWithCalendarButton(FirstDay, CalendarButton1), 1, 0, 1, 2);
    dates->addWidget(FirstOption[0], 0, 2);
    dates->addWidget(FirstOption[1], 1, 2);
    dates->addWidget(Label2, 2, 0);
    dates->addLayout(common::ui::DateBoxWithCalendarButton(LastDay, Calendarbutton2), 3, 0, 1, 2);
    dates->addWidget(LastOption[0], 2, 2);
    dates->addWidget(LastOption[1], 3, 2);

    auto* typeFrame = new QGroupBox("Type of break", this);
    auto* types = new QVBoxLayout(typeFrame);
    auto* typeGroup = new QButtonGroup(this);
    const QString names[4] = {"Holidays", "Training days", ScreenText(practice.BreakType3Name),
                              ScreenText(practice.BreakType4Name)};
    // The loop index is the break type itself: TypeChosen, entry.Type and bar->Type all use the
    // same 0 to 3, so the order of the names must not change.
    for (int i = 0; i < 4; ++i) {
        auto*& b = Break[static_cast<size_t>(i)];
        b = new QRadioButton(names[i], typeFrame);
        b->setObjectName(QString("break%1").arg(i));
        typeGroup->addButton(b, i);
        types->addWidget(b);
        // A click by the user raises clicked but setChecked does not, which is why the code below
        // calls TypeChosen itself after checking a button.
        connect(b, &QRadioButton::clicked, this, [this, i] { TypeChosen(i); });
    }
    // The third and fourth types are offered when the practice settings hold exactly 1. Their
    // buttons exist either way, so code that reads Break must also test isHidden.
    Break[2]->setVisible(practice.BreakType3Enabled == 1);
    Break[3]->setVisible(practice.BreakType4Enabled == 1);

    auto* instructions = new QGroupBox(this);
    auto* text =
        new QLabel("Choose the correct option buttons.  Enter the first and last day of the break. A holiday "
                   "can run from the beginning of a day, or from midday.  The holiday can finish at midday "
                   "or at the end of a day.  ",
                   instructions);
    text->setWordWrap(true);
    (new QVBoxLayout(instructions))->addWidget(text);

    const auto okCancelHelp = MakeOkCancelHelp(this, link_);
    OK = okCancelHelp.OK;
    Cancel = okCancelHelp.Cancel;
    Help = okCancelHelp.Help;
    dlete = common::ui::ScreenButton("dlete", "Delete", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dlete);
    buttons->addStretch();
    for (auto* b : {OK, Cancel, Help})
        buttons->addWidget(b);

    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame3D2);
    middle->addWidget(typeFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instructions);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    FirstDay->SetCancelButton(Cancel);
    LastDay->SetCancelButton(Cancel);
    // Sets the path from first day to last day to OK; the tab order below follows the same path.
    FirstDay->SetNext(LastDay);
    LastDay->SetNext(OK);
    LastDay->SetPrevious(FirstDay);
    setTabOrder(FirstDay, LastDay);
    setTabOrder(LastDay, OK);
    auto* keys = common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });
    keys->SetDefault(OK);

    common::ui::MakeDateBox(FirstDay, CalendarButton1, {this, LastDay, &link_.Screen}, link_.Prompter);
    // The last day takes a date written with "-" or "." too.
    common::ui::MakeDateBox(LastDay, Calendarbutton2, {this, OK, &link_.Screen}, link_.Prompter,
                            {.CheckCharacters = false});
    connect(OK, &QPushButton::clicked, this, &Scheduler_AllocateaHolidayFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(Help, &QPushButton::clicked, this, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });
    connect(dlete, &QPushButton::clicked, this, &Scheduler_AllocateaHolidayFrm::DeletePressed);

    // at() throws if the row is outside the chart, rather than reading past the end.
    const ChartRow& chartRow = chart_.Rows.at(static_cast<size_t>(row_));
    const ChartBar* bar = chart_.Bar(editing_);
    if (!bar) {
        // Zero stands for a new break from here on, so a stale index cannot reach ApplyBreakEntry.
        editing_ = 0;
        FirstOption[0]->setChecked(true);
        LastOption[1]->setChecked(true);
        Break[0]->setChecked(true);
        TypeChosen(0);
        // A new break has no bar to delete. Hiding the button also ensures that DeletePressed runs
        // only with the index of a bar found here.
        dlete->hide();
        setWindowTitle("Dates of holiday for " + ScreenText(chartRow.Title));
    } else {
        const int width = 1380;
        FirstDay->setText(common::ui::PadTextToWidth(
            QString::fromStdString(common::FormatDate(common::DateFromSerial(DayOf(bar->Start)))), width,
            this));
        LastDay->setText(common::ui::PadTextToWidth(
            QString::fromStdString(common::FormatDate(common::DateFromSerial(DayOf(bar->End)))), width,
            this));
        FirstDay->ClearOverwriteFlag();
        LastDay->ClearOverwriteFlag();
        // The limit of 576 minutes is 0.4 of a 1440-minute day, or 09:36. A bar starting at 720
        // (noon) selects the midday button, while one starting at 0, or at exactly 576, selects
        // the morning.
        FirstOption[MinutesOf(bar->Start) > 576 ? 1 : 0]->setChecked(true);
        // An end at 720 selects "To midday" and one at 1200 selects "Include all day"; exactly
        // 1008 still counts as midday.
        LastOption[MinutesOf(bar->End) > 1008 ? 1 : 0]->setChecked(true); // later than 0.7 of a day
        const int type = bar->Type;
        // The window is not shown yet, so isVisible would be false for every button; isHidden
        // tells which ones were switched off. A type that is out of range or switched off leaves
        // all four unchecked and the captions as they were built.
        if (type >= 0 && type <= 3 && !Break[static_cast<size_t>(type)]->isHidden()) {
            Break[static_cast<size_t>(type)]->setChecked(true);
            TypeChosen(type);
        }
        const auto record = link_.Session.Data.ReadEmployeeRecord(chartRow.Employee);
        // Editing also makes the bar's employee the session's current one, number and record
        // together. Adding a break leaves the session alone, and Finish does not restore the
        // earlier employee.
        link_.Session.CurrentEmployeeNumber = chartRow.Employee;
        link_.Session.CurrentEmployee = record;
        setWindowTitle("Holiday/break for " + ScreenText(store::EmployeeFullName(record)));
    }
    // Comes last so that all the widgets already exist when the colours are applied.
    common::ui::ApplyColourScheme(this, link_.Screen);
}

// Changes the wording only; checking the button is left to the caller. The holiday branch must set
// all three texts again, because another type may have replaced them.
void Scheduler_AllocateaHolidayFrm::TypeChosen(int type) {
    if (type == 0) {
        Label1->setText("First day of holiday");
        Label2->setText("Last day of holiday");
        Frame3D2->setTitle("Employee Holiday Period");
        return;
    }
    Label1->setText("First day");
    Label2->setText("Last day ");
    // Types 2 and 3 take their wording from the button, so a type named "Study" gives "Period for
    // Study".
    Frame3D2->setTitle(type == 1 ? QString("Training Period")
                                 : "Period for " + Break[static_cast<size_t>(type)]->text());
}

// Nothing is judged here: the fields go to ApplyBreakEntry as typed, and the dialog closes only if
// no refusal comes back.
void Scheduler_AllocateaHolidayFrm::OkPressed() {
    BreakEntry entry;
    // The boxes may hold text padded to a width, as the constructor does when editing, so the
    // padding is trimmed before the date is read.
    entry.FirstDay = store::Trim(RecordText(FirstDay->text()));
    entry.LastDay = store::Trim(RecordText(LastDay->text()));
    entry.FromMidday = FirstOption[1]->isChecked();
    entry.IncludeAllDay = LastOption[1]->isChecked();
    for (int i = 0; i < 4; ++i)
        if (Break[static_cast<size_t>(i)]->isChecked() && !Break[static_cast<size_t>(i)]->isHidden())
            entry.Type = i;
    // editing_ tells an addition (0) from a change to an existing bar.
    const auto check = ApplyBreakEntry(entry, chart_, row_, editing_, link_.Session.Practice);
    if (check.Refusal) {
        link_.Prompter.Tell(check.Refusal->Title, check.Refusal->Text, platform::Icon::Warning);
        // The focus goes to the date at fault so it can be corrected at once; a refusal that names
        // neither date leaves the focus where it was.
        if (check.Focus == BreakField::FirstDay) FirstDay->setFocus();
        if (check.Focus == BreakField::LastDay) LastDay->setFocus();
        return;
    }
    Finish(true, check.Index);
}

// Removes the bar by its key and reports a change with the default index 0, as no bar is left to
// point to.
void Scheduler_AllocateaHolidayFrm::DeletePressed() {
    chart_.Bars.erase(editing_);
    Finish(true);
}

// The callback is moved into a local first, because close() sets off the deletion of this object
// and the callback must not depend on a member by then. It runs after the close, so the caller can
// redraw or open another window with this one gone.
void Scheduler_AllocateaHolidayFrm::Finish(bool changed, int index) {
    auto closed = std::move(closed_);
    close();
    if (closed) closed(changed, index);
}

} // namespace scheduler::ui

#include "moc_Scheduler_AllocateaHolidayFrm.cpp"
