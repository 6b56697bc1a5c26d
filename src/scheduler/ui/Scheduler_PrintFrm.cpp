/*
 * Builds the scheduler's print dialog and turns its choices into one printout. Choosing a printout
 * resets the fields that depend on it and then opens those it needs, so the employee list, month
 * list, date box and colour choice follow from that one choice. OK collects the widgets' state
 * into a PrintDialogEntries value, has it checked, asks the caller's functions for a canvas and
 * runs the printout under a progress window. Refusals and exceptions end as a message with the
 * dialog still open. Cancel closes the window and then calls the function given by the opener.
 */
#include "scheduler/ui/Scheduler_PrintFrm.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/PrintPrimitives.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "platform/DocumentSeries.h"
#include "platform/qt/PrintProgressWindow.h"

namespace scheduler::ui {

namespace {

// Creates N radio buttons in a QButtonGroup of their own, so a choice here does not clear one in
// another set under the same parent. A button's position is also its group id and the end of its
// object name: PrintOption at position 2 is named PrintOption2. The parent owns the group and the
// buttons; the array only points at them.
template <std::size_t N>
void Group(QWidget* parent, std::array<QRadioButton*, N>& options, const std::array<QString, N>& captions,
           const QString& name, QBoxLayout* layout) {
    auto* group = new QButtonGroup(parent);
    for (std::size_t i = 0; i < N; ++i) {
        options[i] = new QRadioButton(captions[i], parent);
        options[i]->setObjectName(QString("%1%2").arg(name).arg(i));
        group->addButton(options[i], static_cast<int>(i));
        layout->addWidget(options[i]);
    }
}

// An exclusive QButtonGroup refuses to uncheck its chosen button, so exclusivity is lifted while
// each one is cleared. Both buttons end unchecked and disabled, and because setChecked() does not
// emit clicked, SingleChosen() and FullYearChosen() do not run from here.
void Unchoose(QRadioButton* a, QRadioButton* b) {
    for (auto* o : {a, b}) {
        o->group()->setExclusive(false);
        o->setChecked(false);
        o->group()->setExclusive(true);
        o->setEnabled(false);
    }
}

} // namespace

// Works in a fixed order: widgets and layouts, then keys and connections, then the colour scheme,
// then the opening choices. The last step calls the same methods as the clicks do, so it needs all
// the widgets to exist already.
Scheduler_PrintFrm::Scheduler_PrintFrm(const SchedulerScreenLink& link, const SchedulerPrinting& printing,
                                       const std::string& today, std::function<void()> closed,
                                       QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link), printing_(printing), today_(today),
      closed_(std::move(closed)) {
    link_.Prompter.SetOwner(this);
    setObjectName("Scheduler_PrintFrm");
    setWindowTitle("Printing of Scheduler");
    setAttribute(Qt::WA_DeleteOnClose);
    Now = [] {
        const QDateTime t = QDateTime::currentDateTime();
        return PrintedOn{t.date().day(), t.date().month(), t.date().year(), t.time().hour(),
                         t.time().minute()};
    };
    const auto& practice = link_.Session.Practice;

    auto* summary = new QGroupBox("Type of Summary", this);
    auto* summaryLayout = new QVBoxLayout(summary);
    // The position in this list is the printout number: PrintoutChosen() branches on it and
    // Entries() reports it, from 0 for the practice summary to 3 for the normal view. Reordering
    // the captions means changing both.
    Group<4>(summary, PrintOption,
             {"&Practice summary of holidays/breaks", "&Employee summary", "Print of &Monthy View",
              "Print of &Normal View"},
             "PrintOption", summaryLayout);
    auto* employeeFrame = new QGroupBox(summary);
    auto* employeeLayout = new QHBoxLayout(employeeFrame);
    Group<2>(employeeFrame, SingleOption, {"Single employee", "All employees"}, "SingleOption",
             employeeLayout);
    auto* yearFrame = new QGroupBox(summary);
    auto* yearFrameLayout = new QHBoxLayout(yearFrame);
    Group<2>(yearFrame, FullYearOption, {"One month", "Full year"}, "FullYearOption", yearFrameLayout);
    auto joined = [summary](QFrame*& line, const char* name, QGroupBox* frame) {
        auto* row = new QHBoxLayout;
        line = new QFrame(summary);
        line->setObjectName(name);
        line->setFixedSize(common::ui::TwipsToPixelsX(300, summary), 3);
        row->addWidget(line, 0, Qt::AlignVCenter);
        row->addWidget(frame, 1);
        return row;
    };
    // The four radio buttons hold positions 0 to 3 of the layout, so inserting at 2 puts the
    // single/all frame directly below "Employee summary". The year frame is appended and so lands
    // below the last button, "Print of Normal View".
    summaryLayout->insertLayout(2, joined(Line2, "Line2", employeeFrame));
    summaryLayout->addLayout(joined(Line1, "Line1", yearFrame));

    auto* years = new QGroupBox("Year", this);
    Group<2>(years, YearOption, {"This &Year", "Ne&xt Year"}, "YearOption", new QVBoxLayout(years));
    auto* types = new QGroupBox("Type of break shown on Summary", this);
    auto* typesLayout = new QVBoxLayout(types);
    ALLCheck = new QCheckBox("&All", types);
    ALLCheck->setObjectName("ALLCheck");
    typesLayout->addWidget(ALLCheck);
    Group<4>(types, BreakOption,
             {"&Holidays", "&Training days", ScreenText(store::Trim(practice.BreakType3Name)),
              ScreenText(store::Trim(practice.BreakType4Name))},
             "BreakOption", typesLayout);
    // Break types 3 and 4 are optional and sit at positions 2 and 3. They are hidden, not left
    // out, so the position still tells the type, and Entries() skips a hidden button even if it is
    // checked.
    BreakOption[2]->setVisible(practice.BreakType3Enabled == 1);
    BreakOption[3]->setVisible(practice.BreakType4Enabled == 1);

    auto* options = new QGroupBox("Options", this);
    auto* grid = new QGridLayout(options);
    auto* printerRow = new QHBoxLayout;
    Group<2>(options, PrinterColorOption, {"Black and white printer", "Colour printer"}, "PrinterColorOption",
             printerRow);
    grid->addLayout(printerRow, 0, 0, 1, 3);
    DateBox = new common::ui::EntryBox(options, common::ui::EntryBox::Kind::Date);
    DateBox->setObjectName("DateBox");
    DateBox->SetPadWidth(1200);
    DateBox->setFixedWidth(common::ui::TwipsToPixelsX(1290, DateBox));
    DateLabel = common::ui::Caption("&Date of summary calculations", DateBox, options);
    DateLabel->setObjectName("DateLabel");
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", options);
    EmployeeCombo = new QComboBox(options);
    EmployeeCombo->setObjectName("EmployeeCombo");
    EmployeeLabel = common::ui::Caption("Emp&loyee", EmployeeCombo, options);
    EmployeeLabel->setObjectName("EmployeeLabel");
    MonthCombo = new QComboBox(options);
    MonthCombo->setObjectName("MonthCombo");
    MonthLabel = common::ui::Caption("M&onth", MonthCombo, options);
    MonthLabel->setObjectName("MonthLabel");
    grid->addWidget(DateLabel, 1, 0);
    // The calendar button stands 1290 twips right of and 45 twips below the box's top-left corner.
    grid->addLayout(common::ui::DateBoxWithCalendarButton(DateBox, CalendarButton1, 1290, 45), 1, 1, 1, 2);
    grid->addWidget(EmployeeLabel, 2, 0);
    grid->addWidget(EmployeeCombo, 2, 1, 1, 2);
    grid->addWidget(MonthLabel, 3, 0);
    grid->addWidget(MonthCombo, 3, 1, 1, 2);
    // Dimmed labels in the system's grey text, readable on the grey form.
    for (QLabel* label : {DateLabel, EmployeeLabel, MonthLabel}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
        label->setPalette(pal);
    }
    ToPdf = new QCheckBox("Print to a PDF &file", options);
    ToPdf->setObjectName("ToPdf");
    grid->addWidget(ToPdf, 4, 0, 1, 3);

    const auto okCancelHelp = MakeOkCancelHelp(this, link_);
    OK = okCancelHelp.OK;
    Cancel = okCancelHelp.Cancel;
    Help = okCancelHelp.Help;
    // Picture buttons, each keeping its name and access key.
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);
    PrinterSetup = common::ui::ScreenButton("PrinterSetup", "P&rinter Setup", this);
    common::ui::SetButtonPicture(PrinterSetup, common::ui::ButtonPicture::Print);
    PrinterSetup->setEnabled(static_cast<bool>(printing_.PrinterSetup));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrinterSetup);
    buttons->addStretch();
    for (auto* b : {OK, Cancel, Help})
        buttons->addWidget(b);
    auto* left = new QVBoxLayout;
    left->addWidget(summary);
    left->addWidget(years);
    auto* right = new QVBoxLayout;
    right->addWidget(types);
    right->addWidget(options);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    DateBox->SetCancelButton(Cancel);
    DateBox->SetNext(OK);
    auto* keys = common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });
    keys->SetDefault(OK);
    // clicked comes from the user and not from setChecked(), so code that sets a choice has to
    // call the matching method itself, as PrintoutChosen() and the end of this constructor do.
    for (int i = 0; i < 4; ++i)
        connect(PrintOption[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { PrintoutChosen(i); });
    connect(SingleOption[0], &QRadioButton::clicked, this, [this] { SingleChosen(true); });
    connect(SingleOption[1], &QRadioButton::clicked, this, [this] { SingleChosen(false); });
    connect(FullYearOption[0], &QRadioButton::clicked, this, [this] { FullYearChosen(false); });
    connect(FullYearOption[1], &QRadioButton::clicked, this, [this] { FullYearChosen(true); });
    connect(ALLCheck, &QCheckBox::clicked, this, &Scheduler_PrintFrm::AllTicked);
    common::ui::MakeDateBox(DateBox, CalendarButton1, {this, OK, &link_.Screen}, link_.Prompter);
    connect(OK, &QPushButton::clicked, this, &Scheduler_PrintFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Scheduler_PrintFrm::Finish);
    connect(Help, &QPushButton::clicked, this, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });
    connect(PrinterSetup, &QPushButton::clicked, this, [this] {
        if (printing_.PrinterSetup) printing_.PrinterSetup(this);
    });

    // The scheme first: the choices below colour the lists, the date box and the joining lines.
    common::ui::ApplyColourScheme(this, link_.Screen);
    // The opening choices: every type available, holidays, the practice summary, this year.
    AllTicked(false);
    PrintOption[0]->setChecked(true);
    // Also empties and closes both lists, clears the two framed pairs and puts today's date in the
    // box, so the dialog opens in the state that a click on the first option gives.
    PrintoutChosen(0);
    YearOption[0]->setChecked(true);
}

void Scheduler_PrintFrm::OpenControl(QWidget* control, bool open) {
    const auto& back = link_.Screen.FormBackColour;
    control->setEnabled(open);
    common::ui::SetBackColour(control, open ? QColor(Qt::white) : QColor(back.R, back.G, back.B));
}

// Closes the dependent fields first and then opens what the option needs, so no employee or month
// is left over from the previous choice. Option 0 uses the date; option 1 the date and the
// single/all choice; option 2 a month; option 3 the one month/full year choice, with a month for
// the former.
void Scheduler_PrintFrm::PrintoutChosen(int option) {
    const bool summaryChosen = option <= 1;
    if (option != 3) Unchoose(FullYearOption[0], FullYearOption[1]);
    if (option != 1) Unchoose(SingleOption[0], SingleOption[1]);
    const auto& back = link_.Screen.FormBackColour;
    common::ui::SetBackColour(Line1, option == 3 ? QColor(Qt::blue) : QColor(back.R, back.G, back.B));
    common::ui::SetBackColour(Line2, option == 1 ? QColor(Qt::blue) : QColor(back.R, back.G, back.B));
    // employeeNumbers_ keeps its old contents here. Entries() looks into it only for a chosen
    // index, and an emptied combo box has index -1.
    EmployeeCombo->clear();
    OpenControl(EmployeeCombo, false);
    EmployeeLabel->setEnabled(false);
    MonthCombo->clear();
    OpenControl(MonthCombo, false);
    MonthLabel->setEnabled(false);
    OpenControl(DateBox, summaryChosen);
    DateLabel->setEnabled(summaryChosen);
    CalendarButton1->setVisible(summaryChosen);
    DateBox->setText(summaryChosen ? common::ui::PadTextToWidth(QString::fromStdString(today_), 1200, this)
                                   : QString());
    DateBox->ClearOverwriteFlag();
    if (summaryChosen) {
        // The summaries print in black and white.
        PrinterColorOption[0]->setChecked(true);
        PrinterColorOption[1]->setEnabled(false);
    } else {
        PrinterColorOption[1]->setEnabled(true);
        if (!PrinterColorOption[0]->isChecked() && !PrinterColorOption[1]->isChecked())
            PrinterColorOption[0]->setChecked(true);
    }
    if (option == 1) {
        for (auto* o : SingleOption)
            o->setEnabled(true);
        SingleOption[0]->setChecked(true);
        SingleChosen(true);
    } else if (option == 2) {
        // The monthly view covers one month, so it opens the month list without the one month/full
        // year pair, which stays cleared.
        FullYearChosen(false);
    } else if (option == 3) {
        for (auto* o : FullYearOption)
            o->setEnabled(true);
        FullYearOption[0]->setChecked(true);
        FullYearChosen(false);
    }
}

// Refills the employee list and employeeNumbers_ in step, because unused records leave gaps in the
// numbering. With employees 1, 2 and 5 in use the list has positions 0, 1 and 2, and choosing the
// third gives employeeNumbers_[2], which is 5. For all employees both stay empty and the list is
// closed.
void Scheduler_PrintFrm::SingleChosen(bool single) {
    EmployeeCombo->clear();
    employeeNumbers_.clear();
    OpenControl(EmployeeCombo, single);
    EmployeeLabel->setEnabled(single);
    if (!single) return;
    store::RecordFile file = link_.Session.Data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto record = link_.Session.Data.ReadEmployeeRecord(file, e);
        if (!store::InUse(record.InUse)) continue;
        EmployeeCombo->addItem(ScreenText(store::Trim(store::EmployeeFullName(record))));
        employeeNumbers_.push_back(e);
    }
    // Adding the first item to a combo box selects it; this takes the selection away, so an
    // employee has to be picked.
    EmployeeCombo->setCurrentIndex(-1);
}

void Scheduler_PrintFrm::FullYearChosen(bool fullYear) {
    MonthCombo->clear();
    OpenControl(MonthCombo, !fullYear);
    MonthLabel->setEnabled(!fullYear);
    if (fullYear) return;
    for (const auto& name : PrintMonthList(link_.Session.Practice))
        MonthCombo->addItem(QString::fromStdString(name));
    MonthCombo->setCurrentIndex(-1);
}

// With all types ticked no single type stays checked, which again needs exclusivity lifted.
// Unticking goes back to holidays, not to the type chosen before.
void Scheduler_PrintFrm::AllTicked(bool all) {
    for (auto* o : BreakOption) {
        if (all) {
            o->group()->setExclusive(false);
            o->setChecked(false);
            o->group()->setExclusive(true);
        }
        o->setEnabled(!all);
    }
    if (!all) BreakOption[0]->setChecked(true);
}

// Reads the widgets without judging them; that is left to the checks in OkPressed(). Year and
// Printer are -1 when neither button is checked, and Employee and MonthPosition are 0 when nothing
// is picked, so the first month is 1. Printout and BreakType keep the defaults of
// PrintDialogEntries if no button matches.
PrintDialogEntries Scheduler_PrintFrm::Entries() const {
    PrintDialogEntries e;
    for (int i = 0; i < 4; ++i)
        if (PrintOption[static_cast<std::size_t>(i)]->isChecked()) e.Printout = i;
    e.AllTypes = ALLCheck->isChecked();
    for (int i = 0; i < 4; ++i) {
        const auto* o = BreakOption[static_cast<std::size_t>(i)];
        if (o->isChecked() && !o->isHidden()) e.BreakType = i;
    }
    e.Year = YearOption[0]->isChecked() ? 0 : YearOption[1]->isChecked() ? 1 : -1;
    e.Printer = PrinterColorOption[0]->isChecked() ? 0 : PrinterColorOption[1]->isChecked() ? 1 : -1;
    e.SummaryDate = store::Trim(RecordText(DateBox->text()));
    e.SingleEmployee = !SingleOption[1]->isChecked();
    const int chosen = EmployeeCombo->currentIndex();
    e.Employee = chosen >= 0 && chosen < static_cast<int>(employeeNumbers_.size())
                     ? employeeNumbers_[static_cast<std::size_t>(chosen)]
                     : 0;
    e.FullYear = FullYearOption[1]->isChecked();
    e.MonthPosition = MonthCombo->currentIndex() + 1;
    return e;
}

// Works on one snapshot of the entries from the checks to the printing. A refusal, a cancelled
// canvas and an exception all return early and leave the dialog ready for another try.
void Scheduler_PrintFrm::OkPressed() {
    const PrintDialogEntries entries = Entries();
    try {
        // Refused before the printer or file is asked for.
        auto refusal = CheckPrintEntries(entries, link_.Session.Practice);
        if (!refusal) refusal = PrintoutRefusal(link_.Session.Data, link_.Session.Practice, entries);
        if (refusal) {
            link_.Prompter.Tell(refusal->Title, refusal->Text, platform::Icon::Warning);
            return;
        }
        if (!printing_.ChooseCanvas) return;
        auto canvas = printing_.ChooseCanvas(this, ToPdf->isChecked());
        if (!canvas) return;
        const common::ui::Hourglass hourglass;
        const auto progress = platform::MakeProgressWindow(printing_.MakeProgress, this);
        {
            // Each employee's summary is a document of its own; the series keeps them on one printer job.
            platform::DocumentSeries series(*canvas);
            // job is built on series and series on the canvas. C++ destroys them in reverse order,
            // so each is gone before the one it was built on, and the order of these declarations
            // has to stay.
            common::PrintJob job(series, link_.Prompter, store::PrintSettingsOf(link_.Session.Practice),
                                 *progress);
            job.ShowPrintProgress("Printing Scheduler", "Scheduler summary");
            const auto& screen = link_.Screen.FormBackColour;
            // A refused printout leaves no document: no blank page, no empty file.
            if (!RunSchedulerPrintout(job, link_.Session.Data, link_.Session.Practice, entries, Now(),
                                      {screen.R, screen.G, screen.B}))
                series.AbandonDocument();
            series.Finish();
            job.CloseProgressWindow();
        }
    } catch (const std::exception& e) {
        // The try block covers the checks as well as the printing. By now the job, the series, the
        // progress window and the canvas have been destroyed, so the message comes after they are
        // gone.
        link_.Prompter.Tell("Error", std::string("The printout could not be made.\n\n") + e.what(),
                            platform::Icon::Error);
        return;
    }
    if (entries.Printout == 1) Cancel->setFocus();
}

// The callback is moved to a local first because WA_DeleteOnClose makes close() schedule this
// object's deletion. The opener is called once the window has closed, and that call no longer
// depends on the member.
void Scheduler_PrintFrm::Finish() {
    auto closed = std::move(closed_);
    close();
    if (closed) closed();
}

} // namespace scheduler::ui

#include "moc_Scheduler_PrintFrm.cpp"
