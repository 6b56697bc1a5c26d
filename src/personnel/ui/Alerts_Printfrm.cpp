/*
 * Offers the choice between practice and employee alerts, each in full or up to a date, and prints
 * the chosen list. Choosing a kind of alert enables its pair of types and picks the undated one,
 * and the type in turn decides whether the date box can be used. OK reads the buttons, has the
 * date checked where one is needed and calls PrintAlertList, which also serves callers other than
 * this screen. That function builds canvas, progress window and print job in turn and reports
 * whether a list was printed.
 */
#include "personnel/ui/Alerts_Printfrm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

bool PrintAlertList(store::Session& session, platform::Prompter& prompter, const AlertPrinting& printing,
                    QWidget* over, bool toPdf, bool employee, int AlertPrintMode, const std::string& date) {
    // Calling an empty std::function throws, so a link without a canvas maker is answered with
    // false before anything is built.
    if (!printing.Canvas) return false;
    auto canvas = printing.Canvas(over, toPdf);
    // No canvas means nothing to print on, and no progress window is made.
    if (!canvas) return false;
    // Made before the job, which is given a reference to it: locals are destroyed in reverse
    // order, so the window and the canvas both outlast the job.
    const auto progress = platform::MakeProgressWindow(printing.Progress, over);
    common::PrintJob job(*canvas, prompter, store::PrintSettingsOf(session.Practice), *progress);
    // Without a stamp maker the list prints with a default stamp.
    const AlertPrintStamp stamp = printing.Stamp ? printing.Stamp() : AlertPrintStamp{};
    // Employee alerts are read from the data files, practice alerts from the settings held in the
    // session.
    const bool printed = employee ? PrintEmployeeAlerts(job, session.Data, AlertPrintMode, date, stamp)
                                  : PrintPracticeAlerts(job, session.Practice, AlertPrintMode, date, stamp);
    // The canvas is asked after the printing, because a refused start must give false even when
    // the list routine reports success.
    return printed && !canvas->StartRefused();
}

Alerts_Printfrm::Alerts_Printfrm(store::Session& session, platform::Prompter& prompter,
                                 const common::ScreenGeometry& screen, AlertPrinting printing,
                                 std::function<void()> closed, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), session_(session), prompter_(prompter),
      screen_(screen), printing_(std::move(printing)), closed_(std::move(closed)) {
    // Messages from this screen then belong to this window.
    prompter_.SetOwner(this);
    setObjectName("Alerts_Printfrm");
    setWindowTitle("Print Practice or Employee Alerts");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* about = NotesFrame("Print Contract Alerts",
                             {"A list of all practice or employee alerts can be printed, or the lists can be "
                              "limited to those alerts which will be active on or before a certain date."},
                             this);
    auto* summary = new QGroupBox("Choose type of Summary", this);
    auto* grid = new QGridLayout(summary);
    const char* printTexts[2] = {"&Practice Alerts", "&Employee Alerts"};
    const char* typeTexts[4] = {
        "&All practice alerts", "Practice alerts active on or before a &certain date.",
        "All e&mployee alerts", "Employee alerts active on or before a cer&tain date."};
    auto* printGroup = new QButtonGroup(this);
    // The four type buttons sit in two inner boxes, and Qt makes radio buttons exclusive just
    // within one parent. This group spans both boxes, so that one type at most is chosen on the
    // whole screen.
    auto* typeGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        PrintOption[static_cast<std::size_t>(i)] = new QRadioButton(printTexts[i], summary);
        PrintOption[static_cast<std::size_t>(i)]->setObjectName(QString("PrintOption%1").arg(i));
        printGroup->addButton(PrintOption[static_cast<std::size_t>(i)]);
        Label1[static_cast<std::size_t>(i)] = new QLabel("{", summary);
        auto* inner = new QGroupBox(summary);
        auto* innerLayout = new QVBoxLayout(inner);
        for (int j = 0; j < 2; ++j) {
            // Types are numbered 2 * i + j: 0 and 1 are the practice pair, 2 and 3 the employee
            // pair, and the odd ones need a date. For i = 1 and j = 1 this gives 3, employee
            // alerts up to a date. ChoosePrint, ChooseType and OkPressed rely on this order.
            auto*& t = TypeOption[static_cast<std::size_t>(2 * i + j)];
            t = new QRadioButton(typeTexts[2 * i + j], inner);
            t->setObjectName(QString("TypeOption%1").arg(2 * i + j));
            typeGroup->addButton(t);
            innerLayout->addWidget(t);
            connect(t, &QRadioButton::toggled, this, [this, type = 2 * i + j](bool on) {
                // A change of choice toggles two buttons; the one going off is ignored, so the
                // handling runs for the new choice.
                if (on) ChooseType(type);
            });
        }
        grid->addWidget(PrintOption[static_cast<std::size_t>(i)], i, 0);
        grid->addWidget(Label1[static_cast<std::size_t>(i)], i, 1);
        grid->addWidget(inner, i, 2);
        connect(PrintOption[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) ChoosePrint(i == 1);
        });
    }
    box = new common::ui::EntryBox(summary, common::ui::EntryBox::Kind::Date);
    box->setObjectName("box0");
    box->setFixedWidth(common::ui::TwipsToPixelsX(1500, box));
    DateLabel = common::ui::Caption("&Select the date", box, summary);
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1_0", summary);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(DateLabel);
    dateRow->addLayout(common::ui::DateBoxWithCalendarButton(box, CalendarButton1));
    grid->addLayout(dateRow, 2, 0, 1, 3);

    // Alt+S is the date's: the printer takes R, as on the other print screens.
    Setup = new QPushButton("P&rinter Setup", this);
    Setup->setObjectName("Setup");
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    Help = new QPushButton("Help", this);
    Help->setObjectName("Help");
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    auto* row = new QHBoxLayout;
    row->addWidget(Setup);
    row->addWidget(ToPdfCheck);
    row->addStretch();
    for (auto* b : {Setup, OK, Cancel, Help}) {
        b->setAutoDefault(false);
        // Setup is already in the row, before the stretch; adding it again would move it in among
        // the buttons on the right.
        if (b != Setup) row->addWidget(b);
    }
    // Escape is the screen's only key: F2 prints nothing; Enter on an option still means OK.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel)->SetDefault(OK);
    common::ui::ConnectHelpButton(Help, this);
    box->SetNext(OK);
    box->SetPrevious(box);
    box->SetCancelButton(Cancel);
    // Checked however the box is left, towards its calendar button too, so that no wrong date stays shown.
    common::ui::MakeDateBox(box, CalendarButton1, {this, OK, &screen_}, prompter_,
                            {.NotADate = AlertPrintDateMessage(), .Quiet = common::ui::QuietCalendar::None});
    connect(Setup, &QPushButton::clicked, this, [this] {
        if (printing_.PrinterSetup) printing_.PrinterSetup(this);
    });
    connect(OK, &QPushButton::clicked, this, &Alerts_Printfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, [this] {
        // Copied before close(), as the window is deleted on closing and the callback runs after
        // that call.
        auto closed = closed_;
        close();
        if (closed) closed();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(summary);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    common::ui::ApplyColourScheme(this, screen_);
    // This comes last because it runs ChoosePrint through the toggled signal, which uses the type
    // buttons, labels, date box and calendar button; all of them must exist by now. It leaves the
    // screen on all practice alerts with the date disabled.
    PrintOption[0]->setChecked(true);
}

// Enables the pair of types that belongs to the choice and disables the other. For employee alerts
// first is 2 and other is 0, so types 0 and 1 go grey, 2 and 3 become available and 2 is checked.
void Alerts_Printfrm::ChoosePrint(bool employee) {
    const int first = employee ? 2 : 0, other = employee ? 0 : 2;
    for (int t : {other, other + 1}) {
        auto* b = TypeOption[static_cast<std::size_t>(t)];
        b->setEnabled(false);
    }
    TypeOption[static_cast<std::size_t>(first)]->setEnabled(true);
    TypeOption[static_cast<std::size_t>(first + 1)]->setEnabled(true);
    TypeOption[static_cast<std::size_t>(first)]->setChecked(true);
    ChooseType(first); // runs its own handling even when it was chosen already
    Label1[0]->setEnabled(!employee);
    Label1[1]->setEnabled(employee);
}

// Odd types carry a date, so 1 and 3 open the date box and 0 and 2 shut it. The box is cleared at
// each change of type, and a date typed for one list is not carried over to another.
void Alerts_Printfrm::ChooseType(int type) {
    const bool dated = type % 2 == 1;
    DateLabel->setEnabled(dated);
    common::ui::ResetEntryOverwriteFlags();
    box->clear();
    box->setEnabled(dated);
    CalendarButton1->setVisible(dated);
    if (dated) box->setFocus();
}

void Alerts_Printfrm::OkPressed() {
    const bool employee = PrintOption[1]->isChecked();
    // Just the dated button of the chosen pair is looked at: 3 for employees, 1 for the practice.
    const bool dated = TypeOption[employee ? 3 : 1]->isChecked();
    if (!dated) {
        // An undated list still needs a date argument and gets ten spaces. The screen stays open
        // afterwards.
        PrintAlertList(session_, prompter_, printing_, this, ToPdfCheck->isChecked(), employee,
                       PrintAllAlerts, std::string(10, ' '));
        return;
    }
    // Gives no value when the text cannot be used as a date; the box is then emptied and takes the
    // keys again, and nothing prints.
    const auto date = AlertPrintDate(RecordText(box->text()), prompter_);
    if (!date) {
        box->clear();
        box->setFocus();
        return;
    }
    // The box is set to the date as it was accepted, so the screen shows the same date that the
    // list is printed with.
    box->setText(ScreenText(*date));
    box->Reformat();
    PrintAlertList(session_, prompter_, printing_, this, ToPdfCheck->isChecked(), employee, PrintAlertsUntil,
                   *date);
}

} // namespace personnel::ui

#include "moc_Alerts_Printfrm.cpp"
