// The wizard's kind and scheme pages and the new scheme's pages: set-up, calculation and pay.
#include "statutory/ui/Wizard_SMP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "payrun/SSPRecovery.h"
#include "statutory/SMPWizardRules.h"
#include "statutory/TaxMonthDates.h"
#include "statutory/ui/StatutoryPayDialogs.h"
#include "statutory/ui/WizardSupport.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace statutory::ui {

using common::ui::EntryBox;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Builds the kind and scheme pages and the new scheme's pages, and carries the clerk's entries
// from one to the next. The kind goes into CurrentAdjustment, while leave dates and contract go
// into the session's employee record and are written at once. Calculate turns these into Month,
// from which the pay page is filled, so the dates and contract have to be settled before it runs.
// FixTotalPay keeps the total in step with the five amounts, and PayNext stores the result and
// goes to the pension page or saves.
void Wizard_SMP::BuildNewSchemePage(Page p, QWidget* page, QVBoxLayout* v) {
    switch (p) {
    case Wizard_SMP0: {
        v->addWidget(new QLabel("Maternity, Adoption or Paternity leave?"));
        v->addWidget(payrun::ui::WrappedNote(
            page, "The computer can allocate SMP (or SPP or SAP) to the employee.  You must choose which "
                  "statutory payment applies to this employee."));
        v->addWidget(new QLabel("(This includes SPP after a birth or adoption)"));
        const char* captions[] = {"Allocate Statutory Maternity Pay (S&MP).",
                                  "Allocate Statutory Paternity Pay (S&PP).",
                                  "Allocate Statutory Adoption Pay (S&AP)."};
        // The position of an option is the kind number that KindNext stores, so this order must
        // stay SMP, SPP, SAP: choosing the second button stores 1, which is SPP. Sorting the
        // captions would silently change the kind.
        for (size_t i = 0; i < 3; ++i)
            v->addWidget(KindOption[i] = new QRadioButton(captions[i], page));
        auto* frame = new QGroupBox("SMP/SPP/SAP reimbursement", page);
        auto* f = new QVBoxLayout(frame);
        // The value 1 selects the 92% text and any other value the text for Small Employer's
        // Relief. The choice is made once, while the page is built, so it shows the setting as it
        // was then.
        f->addWidget(payrun::ui::WrappedNote(
            frame, context_.Session.Practice.SmallEmployersRelief == 1
                       ? "The package is set to reimburse SMP (and SAP/SPP) at 92%.  If the practice "
                         "wishes to claim Small Employer's Relief this can be set using the \"Setup\" "
                         "button on the main screen."
                       : "The package is set to claim Small Employer's Relief. This means that all "
                         "SMP/SPP/SAP will be reclaimed from PAYE (with NIC compensation). It can be "
                         "switched off in \"Setup/Options screen 1\""));
        v->addWidget(frame);
        break;
    }
    case Wizard_SMP1: {
        v->addWidget(Said(new QLabel(page), "Step 1 - New or Old Maternity Scheme",
                          "Step 1 - New or Old Adoption Scheme"));
        v->addWidget(Said(payrun::ui::WrappedNote(page),
                          "A new Statutory Maternity Scheme was introduced by HMRC in April 2007.",
                          "A new Statutory Adoption Scheme was introduced by HMRC in April 2007."));
        v->addWidget(
            Said(payrun::ui::WrappedNote(page),
                 "Several important changes were made to the way that the Statutory Maternity scheme "
                 "should operate. ",
                 "Several important changes were made to the way that the Statutory Adoption scheme "
                 "should operate. "));
        v->addWidget(
            Said(payrun::ui::WrappedNote(page),
                 "Maternity leave which started before the 5th April should continue to operate "
                 "under the old SMP scheme. ",
                 "Adoption leave which started before the 5th April should continue to operate under "
                 "the old SAP scheme."));
        v->addWidget(
            Said(payrun::ui::WrappedNote(page),
                 "On this screen you nust choose if you want to use the OLD method of SMP calculation "
                 "because the SMP period started before 5th April.",
                 "On this screen you nust choose if you want to use the OLD method of SAP calculation "
                 "because the SAP period started before 5th April."));
        auto* g = new QGridLayout;
        SchemeOption[0] = new QRadioButton(page);
        SchemeOption[1] = new QRadioButton(page);
        Said(SchemeOption[0], "&Maternity leave that starts after April 2007.",
             "Adoption leave that starts after April 2007.");
        Said(SchemeOption[1], "Maternity leave which started &prior to April 2007.",
             "Adoption leave which started prior to April 2007.");
        const char* sides[] = {"New", "Old"};
        for (int i = 0; i < 2; ++i) {
            auto* side = new QLabel(sides[i], page);
            // The side label is a plain QLabel and would not react to the mouse by itself; this
            // lets a click on the word choose the option beside it.
            SelectOnClick(side, SchemeOption[static_cast<size_t>(i)]);
            g->addWidget(side, i, 0);
            g->addWidget(SchemeOption[static_cast<size_t>(i)], i, 1);
        }
        // The empty third column takes the spare width, so the options stay close to their side
        // labels.
        g->setColumnStretch(2, 1);
        v->addLayout(g);
        break;
    }
    case Wizard_SMP2: {
        v->addWidget(
            Said(new QLabel(page), "Step 2  -  Setup or Calculate Phase", "Step 2  -  Design of SAP period"));
        v->addWidget(
            Said(payrun::ui::WrappedNote(page),
                 "When starting a new maternity period it is necessary to enter some information to "
                 "allow the Wizard to do the calculations each month.  Use the Setup option to enter "
                 "the Wizard screens to enter details of the maternity period.  This usually only has "
                 "to be done once at the start of a maternity period.",
                 "When starting a new adoption period it is necessary to enter some information to "
                 "allow the Wizard to do the calculations each month.  Use the Setup option to enter "
                 "the Wizard screens to enter details of the SAP period.  This usually only has to be "
                 "done once at the start of a SAP period."));
        v->addWidget(payrun::ui::WrappedNote(
            page, "In later months the Setup screens are not required - you can select the \"Calculate\" "
                  "option to go directly to the calculate screen."));
        auto* g = new QGridLayout;
        SetupOption[0] = new QRadioButton(page);
        SetupOption[1] = new QRadioButton(page);
        Said(SetupOption[0], "Enter the screens to &Setup the details of the maternity period.",
             "Enter the screens to &Setup the details of the adoption period.");
        Said(SetupOption[1], "Skip the Setup screens - go directly to &calculate SMP.",
             "Skip the Setup screens - go directly to &calculate SAP.");
        // The options carry Alt+S and Alt+C; the same letters on the labels beside them would clash.
        const char* sides[] = {"Setup", "Calculate"};
        for (int i = 0; i < 2; ++i) {
            auto* side = new QLabel(sides[i], page);
            SelectOnClick(side, SetupOption[static_cast<size_t>(i)]);
            (i == 0 ? SetupLabel : CalculateLabel) = side;
            g->addWidget(side, i, 0);
            g->addWidget(SetupOption[static_cast<size_t>(i)], i, 1);
        }
        g->setColumnStretch(2, 1);
        v->addLayout(g);
        v->addWidget(new QLabel("Manual page 57", page));
        break;
    }
    case Wizard_SMP3: {
        v->addWidget(Said(new QLabel(page), "Step 2(a) - The Average Salary for SMP",
                          "Step 2(a) - The Average Salary for SAP"));
        v->addWidget(
            Said(payrun::ui::WrappedNote(page),
                 "The program needs to know the average monthy salary to be able to calculate SMP.  "
                 "This screen asks for the average MONTHLY salary, the program will do the conversion "
                 "to average weekly salary which is the figure used in SMP calculations.",
                 "The program needs to know the average monthy salary to be able to calculate SAP.  "
                 "This screen asks for the average MONTHLY salary, the program will do the conversion "
                 "to average weekly salary which is the figure used in SAP calculations."));
        v->addWidget(payrun::ui::WrappedNote(
            page, "The program starts with the average salary equal to the normal monthly salary of the "
                  "employee.  If any employee had overtime or extra payments in the 2 months before the "
                  "\"Qualifying Day\" then the average salary may have to be adjusted.  If you think the "
                  "average salary should be changed, see the HELP screen for advice on the calculation of "
                  "the new average salary."));
        v->addWidget(
            Said(payrun::ui::WrappedNote(page),
                 "When an average salary has been set the computer will retain this average figure for "
                 "the duration of the SMP period.  This means it has only to be set once, in the first "
                 "month of SMP. ",
                 "When an average salary has been set the computer will retain this average figure for "
                 "the duration of the SAP period.  This means it has only to be set once, in the first "
                 "month of SAP."));
        auto* row = new QHBoxLayout;
        // The box has to exist before its caption, since the caption is given the box. The caption
        // starts empty because Said puts in the text for the kind and changes it when the kind
        // changes.
        AverageBox = AmountBox(page);
        row->addWidget(Said(common::ui::Caption({}, AverageBox), "&Average Monthly Salary for SMP",
                            "&Average Monthly Salary for SAP"));
        row->addWidget(new QLabel("£"));
        row->addWidget(AverageBox);
        row->addStretch();
        v->addLayout(row);
        v->addWidget(
            Said(payrun::ui::WrappedNote(page),
                 "(See the HELP screen if you have to add a salary increase during the SMP period, and "
                 "then calculate backdated SMP payments.)",
                 "(See the HELP screen if you have to add a salary increase during the SAP period, and "
                 "then calculate backdated SAP payments.)"));
        v->addWidget(new QLabel("Manual page 58", page));
        break;
    }
    case Wizard_SMP4: {
        v->addWidget(Said(new QLabel(page), "Step 2(b) - Setup of the Statutory Maternity Period",
                          "Step 2(b) - Setup of the Statutory Adoption Period"));
        v->addWidget(
            Said(payrun::ui::WrappedNote(page),
                 "Enter the first day of the maternity period.  This defines all other dates and "
                 "allows the wizard to calculate the monthly SMP payments.",
                 "Enter the first day of the adoption period.  This defines all other dates and allows "
                 "the wizard to calculate the monthly SAP payments."));
        v->addWidget(payrun::ui::WrappedNote(
            page, "The  return to work date will default to the 52 week date.  It can be changed when the "
                  "employee indicates the true return date."));
        auto* grid = new QGridLayout;
        FirstDayCalendar = common::ui::MakeCalendarButton("FirstDayCalendar", page);
        FirstDayBox = DateEntry(page);
        grid->addWidget(Said(common::ui::Caption({}, FirstDayBox), "&First day of Maternity Leave",
                             "First day of Adoption Leave"),
                        0, 0);
        grid->addLayout(common::ui::DateBoxWithCalendarButton(FirstDayBox, FirstDayCalendar), 0, 1, 1, 2);
        ReturnCalendar = common::ui::MakeCalendarButton("ReturnCalendar", page);
        ReturnBox = DateEntry(page);
        grid->addWidget(common::ui::Caption("&Date of return to normal work", ReturnBox), 1, 0);
        grid->addLayout(common::ui::DateBoxWithCalendarButton(ReturnBox, ReturnCalendar), 1, 1, 1, 2);
        grid->setColumnStretch(3, 1);
        v->addLayout(grid);
        auto* frame = new QGroupBox("Dates calculated from SMP start date", page);
        auto* f = new QGridLayout(frame);
        // The rows follow the order of the dates array in ShowLeaveDates: end of the high rate,
        // 26, 39 and 52 weeks. Moving a row here without moving the date there would put a date
        // beside the wrong label.
        const char* labels[][2] = {
            {"Last day of HIGH rate maternity pay ", "Last day of 6 week adoption leave "},
            {"Last day of 26 week maternity period ", "Last day of 26 week adoption period "},
            {"Last day of 39 week maternity period ", "Last day of 39 week adoption period "},
            {"Last day of 52 week maternity period ", "Last day of 52 week adoption period "}};
        for (int i = 0; i < 4; ++i) {
            f->addWidget(Said(new QLabel(frame), labels[i][0], labels[i][1]), i, 0);
            f->addWidget(CalculatedDates[static_cast<size_t>(i)] = new QLabel(frame), i, 1);
        }
        v->addWidget(frame);
        v->addWidget(new QLabel("Manual page 59", page));
        // Down goes from the first day to the return date; Enter goes to Next (the filter).
        FirstDayBox->SetNext(ReturnBox);
        FirstDayBox->installEventFilter(this);
        ReturnBox->SetPrevious(FirstDayBox);
        break;
    }
    case Wizard_SMP5: {
        v->addWidget(Said(new QLabel(page), "Step 2(c)  -  Setup of any Local Contractual Maternity Scheme",
                          "Step 2(c)  -  Setup of any Local Contractual Adoption Scheme"));
        v->addWidget(
            Said(payrun::ui::WrappedNote(page),
                 "This screen allows you define any local maternity scheme (eg Whitley Councel, Agenda "
                 "for Change).  If the employee only receives SMP then leave this screen empty.(see "
                 "HELP)",
                 "This screen allows you define any local adoption scheme (eg Whitley Councel, Agenda "
                 "for Change).  If the employee only receives SAP then leave this screen empty.(see "
                 "HELP)"));
        ContractCheck = new QCheckBox(page);
        Said(ContractCheck, "&Click if the employee has a contract giving her Contractual Maternity Pay.",
             "Click if the employee has a contract giving her Contractual Adoption Pay.");
        v->addWidget(ContractCheck);
        auto* frame = new QGroupBox("Details of local contract.", page);
        auto* g = new QGridLayout(frame);
        g->addWidget(new QLabel("Number of weeks"), 0, 0);
        g->addWidget(new QLabel("Pay as defined in the contract"), 0, 2);
        g->addWidget(new QLabel("Last date at this rate"), 0, 3);
        // Band b stands in grid row b + 1, because row 0 holds the headings; the five bands fill
        // rows 1 to 5 and the total takes row 6.
        for (size_t b = 0; b < 5; ++b) {
            const int r = static_cast<int>(b) + 1;
            g->addWidget(WeeksBox[b] = WholeEntry(frame), r, 0);
            g->addWidget(new QLabel("weeks paid at "), r, 1);
            PayList[b] = new QComboBox(frame);
            // The first four entries stand for pay bases 1 to 4, one more than their index. The
            // last one is a command and is never stored as a pay. The three blank texts only keep
            // the places, so that the indexes are right before the texts are known.
            PayList[b]->addItems({"Full salary", "", "", "", "Clear this entry"});
            common::ui::LettersStepThrough(PayList[b]); // only a pay picked from the open list moves on
            g->addWidget(PayList[b], r, 2);
            g->addWidget(LastDate[b] = new QLabel(frame), r, 3);
            connect(PayList[b], &QComboBox::activated, this, [this, b](int index) {
                // Clearing leaves the list with no choice, index -1, which ContractNext stores as
                // pay basis 0. Qt sends activated only for the clerk's choice, so setting the
                // index here does not call this handler again.
                if (index == 4) PayList[b]->setCurrentIndex(-1);
                // A pay chosen from the open list moves on to the next row; the arrows in the closed
                // list only step through the pays.
                common::ui::MoveOnFromChoice(
                    PayList[b], b < 4 ? static_cast<QWidget*>(WeeksBox[b + 1]) : NextBtn, Qt::TabFocusReason);
            });
            // The last dates run on from band to band, so a change in one row moves the dates of
            // the later ones. All five are worked out again, not just this row's.
            WeeksBox[b]->SetCheck([this](QWidget*) {
                ShowLastDates();
                return true;
            });
        }
        g->addWidget(new QLabel("Total weeks"), 6, 0);
        g->addWidget(TotalWeeks = new QLabel(frame), 6, 2);
        v->addWidget(frame);
        v->addWidget(new QLabel("Manual page 59", page));
        // A second loop is needed because each row is linked to the next one's weeks box, which
        // does not exist yet while the first loop is building the row above it.
        for (size_t b = 0; b < 5; ++b) {
            // Down goes to the next row's weeks, Enter to the row's pay (the filter).
            WeeksBox[b]->SetNext(b < 4 ? static_cast<QWidget*>(WeeksBox[b + 1]) : NextBtn);
            if (b > 0) WeeksBox[b]->SetPrevious(WeeksBox[b - 1]);
            WeeksBox[b]->installEventFilter(this);
            common::ui::AttachListMoves(PayList[b], b < 4 ? static_cast<QWidget*>(WeeksBox[b + 1]) : nullptr,
                                        WeeksBox[b]);
            PayList[b]->installEventFilter(this);
        }
        // Ticking fills the rows from the stored employee record, not from what was typed before.
        // Unticking and ticking again therefore brings back the saved contract and loses any
        // entries not yet stored. Unlike a click signal, toggled also comes when the program
        // changes the tick.
        connect(ContractCheck, &QCheckBox::toggled, this, [this, frame](bool on) {
            frame->setEnabled(on);
            const auto& bands = context_.Session.CurrentEmployee.ContractualMaternityBands;
            for (size_t b = 0; b < 5; ++b) {
                // Weeks are stored as a floating-point number and shown as a whole one, so 8.0
                // appears as 8. A band without weeks shows an empty box.
                if (on && bands[b].Weeks > 0)
                    WeeksBox[b]->setText(QString::number(std::round(bands[b].Weeks)));
                else
                    WeeksBox[b]->clear();
                // A stored basis of 3 selects index 2. Anything outside 1 to 4 selects nothing, so
                // the entry for clearing can never appear as a stored pay.
                PayList[b]->setCurrentIndex(
                    on && bands[b].PayBasis >= 1 && bands[b].PayBasis <= 4 ? bands[b].PayBasis - 1 : -1);
            }
            // This reads the boxes, so it must come after they are filled. It also writes a total,
            // 0 when the rows are empty, which is why the clearing of the total comes after it.
            ShowLastDates();
            if (!on) TotalWeeks->clear();    // no contract: no total either
            if (on) WeeksBox[0]->setFocus(); // ticked: the contract's first band is typed next
        });
        break;
    }
    case Wizard_SMP6: {
        v->addWidget(Said(new QLabel(page), "Step 3  -  Calculate the Maternity Payment this month ",
                          "Step 3  -  Calculate the Adoption Payment this month  "));
        v->addWidget(
            Said(payrun::ui::WrappedNote(page),
                 "Click on the \"Calculate\" button below to calculate the SMP payments this month for "
                 "this employee.",
                 "Click on the \"Calculate\" button below to calculate the SAP payments this month for "
                 "this employee."));
        auto* row = new QHBoxLayout;
        CalcReturnCalendar = common::ui::MakeCalendarButton("CalcReturnCalendar", page);
        CalcReturnBox = DateEntry(page);
        row->addWidget(common::ui::Caption("Date of &Return to Work", CalcReturnBox));
        row->addLayout(common::ui::DateBoxWithCalendarButton(CalcReturnBox, CalcReturnCalendar));
        row->addWidget(payrun::ui::WrappedNote(page,
                                               "Can be changed at any time when the information becomes "
                                               "available"),
                       1);
        v->addLayout(row);
        v->addWidget(ReachedLine[0] = payrun::ui::WrappedNote(page));
        v->addWidget(ReachedLine[1] = payrun::ui::WrappedNote(page));
        CalculateButton = new QPushButton(page);
        Said(CalculateButton, "&Calculate the Maternity\r\nPayments for this\r\nemployee this month",
             "&Calculate the Adoption\r\nPayments for this\r\nemployee this month");
        v->addWidget(CalculateButton, 0, Qt::AlignHCenter);
        // Moving on from the return date leads to the button, since the date is taken only when
        // Calculate runs.
        CalcReturnBox->SetNext(CalculateButton);
        connect(CalculateButton, &QPushButton::clicked, this, [this] { Calculate(); });
        break;
    }
    case Wizard_SMP7: {
        v->addWidget(Said(new QLabel(page), "Step 4  -  Maternity Payments this month",
                          "Step 4  -  Adoption Payments this month"));
        auto* frame = new QGroupBox("Included in Total Pay - see HELP screen for calculation methods", page);
        auto* g = new QGridLayout(frame);
        const char* labels[] = {"&Statutory Maternity Pay", "&Contractual Maternity Pay",
                                "&Normal working in the month", "&Pay from Keep-in-Touch days",
                                "B&ack-dated SMP"};
        // The array holds the addresses of the member pointers, so the loop can create each box
        // and store it in its member. The order must match the labels above, or an amount would be
        // entered under another caption.
        EntryBox** boxes[] = {&StatutoryBox, &ContractualBox, &NormalWorkBox, &KITBox, &BackdatedBox};
        const char* sapLabels[] = {"Statutory Adoption Pay", "Contractual Adoption Pay"};
        for (int i = 0; i < 5; ++i) {
            *boxes[i] = AmountBox(frame);
            auto* label = common::ui::Caption(labels[i], *boxes[i]);
            // Only the first two captions have an adoption text; the other three stay the same for
            // each kind.
            if (i < 2) Said(label, labels[i], sapLabels[i]);
            if (i == 1) ContractualLabel = label;
            g->addWidget(label, i, 0);
            g->addWidget(new QLabel("£"), i, 1);
            g->addWidget(*boxes[i], i, 2);
            (*boxes[i])->SetCheck([this](QWidget*) {
                // Each of the five amounts renews the total when its box is left, which replaces a
                // total typed by hand before that.
                FixTotalPay();
                return true;
            });
        }
        g->addWidget(DayCountLabel = new QLabel(frame), 0, 3);
        g->addWidget(BandDaysLabel = new QLabel(frame), 1, 3);
        g->addWidget(NormalDaysLabel = new QLabel(frame), 2, 3);
        g->addWidget(KITButton = new QPushButton("Keep-in-Touch days ...", frame), 3, 3);
        g->addWidget(BackdatedButton = new QPushButton("Backdated SMP ...", frame), 4, 3);
        g->setColumnStretch(3, 1); // the day counts, filled at loading, take the room they need
        v->addWidget(frame);
        auto* pay = new QGroupBox("Pay this Month", page);
        auto* p2 = new QGridLayout(pay);
        // The total has no check of its own here, so a figure typed over it stays until one of the
        // five amounts is left again. PayNext takes the total from this box.
        TotalBox = AmountBox(pay);
        p2->addWidget(common::ui::Caption("&Total pay this month", TotalBox), 0, 0);
        p2->addWidget(TotalBox, 0, 1);
        p2->addWidget(new QLabel("(see HELP for calculation details)"), 0, 2);
        for (int i = 0; i < 3; ++i)
            p2->addWidget(Explanation[static_cast<size_t>(i)] = new QLabel(pay), i + 1, 0, 1, 3);
        v->addWidget(pay);
        connect(KITButton, &QPushButton::clicked, this, [this] { OpenKITDays(); });
        connect(BackdatedButton, &QPushButton::clicked, this, [this] { OpenBackdatedSMP(); });
        break;
    }
    default:
        break;
    }
}

// Finds the chosen kind, tests it against the employee's sex and stores it only when all tests are
// passed. A false result means the wizard must stay on the page, and the kind held before is then
// unchanged.
bool Wizard_SMP::KindNext() {
    int kind = -1;
    for (int i = 0; i < 3; ++i)
        if (KindOption[static_cast<size_t>(i)]->isChecked()) kind = i;
    // The value 1 is read as male. Any other value, including one that was never set, is treated
    // as female by the tests below.
    const bool male = context_.Session.CurrentEmployee.Sex == 1;
    if (kind < 0) {
        context_.Prompter.Tell("Error", "You have failed to make a selection", Icon::Error);
        return false;
    }
    // SMP for a male is refused outright, while the two less usual pairings below are only
    // questioned, because they can occur in an adoption.
    if (kind == KindSMP && male) {
        context_.Prompter.Tell(
            "Employee is a male.",
            Paragraphs({"This employee has been entered as a male.",
                        "You cannot allocate statutory maternity to a male.",
                        "If you want to allocate statutory paternity pay choose the SPP option."}),
            Icon::Error);
        return false;
    }
    if (kind == KindSPP && !male &&
        context_.Prompter.Ask(
            "Are you sure?",
            Paragraphs(
                {"This employee has been entered as a female and you have opted to allocate Statutory "
                 "PATERNITY Pay.",
                 "The only occasion when a female can be allocated SPP is in adoption, when the male opts to "
                 "take SAP and the female can take SPP.",
                 "Do you want to continue to allocate SPP to a female?"}),
            Icon::Question, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return false;
    if (kind == KindSAP && male &&
        context_.Prompter.Ask(
            "Are you sure?",
            Paragraphs(
                {"This employee has been entered as a male and you have opted to allocate Statutory ADOPTION "
                 "Pay.",
                 "A couple can opt for the male to have Statutory Adoption Pay (SAP) and the female can then "
                 "apply for SPP, but this situation would be unusual.",
                 "If you are actually wanting to allocate Statutory PATERNITY Pay (SPP for adoption) to a "
                 "male, "
                 "enter this using the normal SPP option.",
                 "Do you want to continue to allocate SAP to a male?"}),
            Icon::Question, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return false;
    // The buttons' order gives the number: 0 for SMP, 1 for SPP, 2 for SAP. From here on Kind()
    // returns it, and the texts and calculations that ask for the kind follow it.
    CurrentAdjustment.StatutoryPayKind = static_cast<std::int16_t>(kind);
    return true;
}

// The four dates worked out from the first day, shown as soon as it is known; a blank return date
// then takes the end of the 52 weeks.
void Wizard_SMP::ShowLeaveDates(bool fillReturn) {
    // The text is remembered before it is known to be a date, so a blank or unreadable entry is
    // also recorded as the one last dealt with.
    datesWorkedFrom_ = FirstDayBox->text().trimmed();
    const auto first = common::SerialOf(datesWorkedFrom_.toStdString());
    // Without a valid first day the four dates are emptied, so that none from an earlier entry
    // stays on show. The return date is left as it is.
    if (!first) {
        for (QLabel* date : CalculatedDates)
            date->clear();
        return;
    }
    const LeaveDates d = LeaveDatesFrom(*first);
    // The order must be that of the rows built on the dates page, because the loop matches date
    // and label by position alone.
    const int dates[] = {d.HighRateEnd, d.Week26End, d.PaidEnd, d.LeaveEnd};
    for (size_t i = 0; i < 4; ++i)
        CalculatedDates[i]->setText(Q(LongDateText(dates[i])));
    // Only an empty return box is filled. A return date already there survives a change of the
    // first day, even if it was itself filled in from an earlier first day.
    if (fillReturn && ReturnBox->text().trimmed().isEmpty()) ReturnBox->setText(Q(DateText(d.LeaveEnd)));
}

// As a first day is put in the box, and as Next is pressed: the first day is shown as dd/mm/yyyy again and
// the dates follow what it holds now, also a day the calendar put there or took away.
void Wizard_SMP::ShowLeaveDatesAtNext() {
    // The box is put in its usual form first, because ShowLeaveDates reads and remembers the text
    // of the box.
    FirstDayBox->Reformat();
    ShowLeaveDates(true);
}

// Checks both dates and writes them to the employee's record; false keeps the clerk on the page.
// Stopping the wizard later does not take these dates back.
bool Wizard_SMP::DatesNext() {
    // This has to come before the check: a return date left blank is filled with the end of the 52
    // weeks here, so CheckLeaveDates sees the filled box.
    ShowLeaveDatesAtNext();
    const LeaveDatesEntry entry =
        CheckLeaveDates(FirstDayBox->text().trimmed().toStdString(),
                        ReturnBox->text().trimmed().toStdString(), context_.Prompter);
    if (!entry.Taken) {
        // With no box named there is nothing to correct in a particular place, so the focus is
        // left alone. Otherwise the named box gets the focus, and it is emptied only when the
        // check asks for that.
        if (entry.Back == LeaveDateBox::None) return false;
        EntryBox* box = entry.Back == LeaveDateBox::FirstDay ? FirstDayBox : ReturnBox;
        if (entry.Emptied) box->clear();
        box->setFocus();
        return false;
    }
    // The session's copy is changed first and then written whole. The contract page depends on
    // this, since ShowLastDates takes the start date from the session's record and not from the
    // dates page.
    SetLeaveDates(context_.Session.CurrentEmployee, entry.FirstDay, entry.Return);
    context_.Session.Data.WriteEmployeeRecord(employee_, context_.Session.CurrentEmployee);
    return true;
}

// Reads the five week counts, tidies their boxes and shows the last date of each band and the
// total. It changes only what is on show; the contract is stored by ContractNext.
void Wizard_SMP::ShowLastDates() {
    std::array<int, 5> weeks{};
    for (size_t b = 0; b < 5; ++b) {
        // Empty or unreadable text counts as 0, and the box is then left blank instead of showing
        // 0, so unused rows look unused.
        weeks[b] = WeeksBox[b]->text().trimmed().toInt();
        WeeksBox[b]->setText(weeks[b] > 0 ? QString::number(weeks[b]) : QString());
    }
    // The start date may be missing or unreadable, and then an empty value is passed on in its
    // place. The bands go in together because each one begins where the one before it ends.
    const ContractBandDays days = ContractBandLastDays(
        common::SerialOf(context_.Session.CurrentEmployee.MaternityStartDate.Trimmed()), weeks);
    for (size_t b = 0; b < 5; ++b)
        LastDate[b]->setText(Q(days.LastDays[b]));
    TotalWeeks->setText(QString::number(days.TotalWeeks));
}

// Gathers the contract from the rows, checks it and writes it to the employee's record. The bands
// are collected in a local array, so a refusal at any row leaves the stored contract whole.
bool Wizard_SMP::ContractNext() {
    store::EmployeeRecord& employee = context_.Session.CurrentEmployee;
    // All bands start empty. Without the tick they stay so, and storing them below removes a
    // contract saved earlier.
    std::array<store::ContractualMaternityBand, 5> bands{};
    if (ContractCheck->isChecked()) {
        for (size_t b = 0; b < 5; ++b) {
            const int weeks = WeeksBox[b]->text().trimmed().toInt();
            // Each row is checked by itself, so that the focus can go to the one at fault. The
            // range is tested before the bands are looked at together.
            if (auto refusal = CountOutOfRange(weeks, MostStatutoryPayWeeks, "weeks")) {
                context_.Prompter.Tell(refusal->Title, refusal->Text, Icon::Error);
                WeeksBox[b]->setFocus();
                return false;
            }
            bands[b].Weeks = static_cast<float>(weeks);
            // The list's index plus one is the stored basis: full salary, index 0, becomes 1, and
            // no choice, index -1, becomes 0. This is the reverse of the step that fills the list
            // when the contract is ticked.
            bands[b].PayBasis = static_cast<std::int16_t>(PayList[b]->currentIndex() + 1);
        }
        // This check looks at the five bands as a whole, so its message is given without moving
        // the focus to one row.
        if (auto refusal = CheckContractBands(bands)) {
            context_.Prompter.Tell(refusal->Title, refusal->Text, Icon::Error);
            return false;
        }
    }
    // The tick and the bands are stored together, so the record cannot say there is no contract
    // while old bands remain in it.
    employee.HasContractualMaternityPay = ContractCheck->isChecked() ? 1 : 0;
    employee.ContractualMaternityBands = bands;
    context_.Session.Data.WriteEmployeeRecord(employee_, employee);
    return true;
}

// Takes the return date, asks about a low average where that is still needed, works out the month
// and opens the pay page. Either of the first two steps can end it, and then the figures in Month
// are still those of the last calculation.
void Wizard_SMP::Calculate() {
    store::Session& session = context_.Session;
    // This is a reference to the session's record and not a copy, so a return date put there by
    // the next step is used in the calculation.
    store::EmployeeRecord& employee = session.CurrentEmployee;
    const CalculationReturnDate taken =
        TakeCalculationReturnDate(session, employee_, CalcReturnBox->text().trimmed().toStdString());
    // A message means the return date was not accepted. The calculation stops here, because the
    // days paid in the month can depend on that date.
    if (taken.Message) {
        context_.Prompter.Tell(taken.Message->Title, taken.Message->Text, Icon::Error);
        CalcReturnBox->setFocus();
        return;
    }
    // Skipping the set-up skipped its average salary page and the question there.
    if (!CalculationFromContractPage &&
        !GoOnBelowLowerEarningsLimit(CurrentAdjustment.StatutoryPayAverageMonthlyPay))
        return;
    // Month is replaced as a whole, so calculating again discards amounts that were carried into
    // it from the pay page, such as the pay for Keep-in-Touch days. It must be set before the page
    // is shown, since the page is filled from it.
    Month = CalculateNewSchemeMonth(employee, CurrentAdjustment, session.Tax, session.CurrentTaxPeriod);
    ShowPage(Wizard_SMP7);
}

// The values are matched to the members of PayBoxes by position. All five are amounts of the same
// type, so a changed order would compile and put pay under the wrong heading.
PayBoxes Wizard_SMP::PayPageBoxes() const {
    return {BoxValue(StatutoryBox), BoxValue(ContractualBox), BoxValue(NormalWorkBox), BoxValue(KITBox),
            BoxValue(BackdatedBox)};
}

// Works out the total from the five boxes as they stand, not from Month, so amounts the clerk
// typed over count. From Month it takes only whether there is a contract, which decides how the
// amounts are combined.
void Wizard_SMP::FixTotalPay() {
    const PayBoxes boxes = PayPageBoxes();
    // The namespace is needed: inside the class the plain name would mean this method and not the
    // calculation.
    ShowAmount(TotalBox, statutory::FixTotalPay(boxes, Month.HasContract));
    // The three lines are changed only when an explanation is given; otherwise the earlier text
    // stays.
    if (auto lines = TotalPayExplanation(boxes, Month.HasContract))
        for (size_t i = 0; i < 3; ++i)
            Explanation[i]->setText(Q((*lines)[i]));
}

// Fills the pay page again without losing the Keep-in-Touch amount. Loading takes that amount from
// Month, so the figure in the box has to be copied there first.
void Wizard_SMP::ReloadPayPage() {
    Month.KITExtraPay = BoxValue(KITBox);
    LoadPage(Wizard_SMP7);
}

// Opens the screen for Keep-in-Touch days and, when days are stored, works their pay out again.
// The method returns while the screen may still be open, so the rest is done in the two handlers.
void Wizard_SMP::OpenKITDays() {
    auto* dialog = common::ui::NewScreen<Wizard_SMP_KITdays>(KITButton, context_, employee_);
    // The flag is shared by both handlers, which run after this method has ended; a local variable
    // would be gone by then. It tells a stored screen from a cancelled one when the dialog is
    // destroyed.
    auto saved = std::make_shared<bool>(false);
    connect(dialog, &Wizard_SMP_KITdays::Saved, this, [this, saved] {
        *saved = true;
        // The two amounts are taken back from the boxes first. The pay for the days is worked out
        // from them, and loading the page would otherwise put back the calculated figures over any
        // the clerk typed.
        Month.StatutoryAmount = BoxValue(StatutoryBox);
        Month.ContractualAmount = BoxValue(ContractualBox);
        // In spite of the name, what is used here is an amount of money: the extra pay for the
        // Keep-in-Touch days in this month.
        Month.KITExtraPay =
            CountStatutoryPayDaysInMonth(context_.Session.CurrentEmployee, context_.Session.CurrentTaxPeriod,
                                         Month.StatutoryAmount, Month.ContractualAmount);
        LoadPage(Wizard_SMP7);
    });
    // Centred on the screen; at the larger zoom, near the top so that all ten rows show.
    common::ui::Placement place = common::ui::Placement::Centred();
    // The dialog is centred first to get its left edge, and then only the top is changed. A twip
    // is 1/1440 inch, so 150 twips are 10 pixels at 96 dots per inch.
    if (context_.Screen.ZoomLevel == 2) {
        common::ui::CentreWindow(*dialog, context_.Screen);
        place = common::ui::Placement::At(QPoint(dialog->x(), common::ui::TwipsToPixelsY(150, dialog)));
    }
    // The pay page waits behind it; Cancel gives the keys back to the button, stored days send them on to
    // Next once the page is given back.
    common::ui::OpenScreen(*dialog, KITButton, {.Screen = &context_.Screen, .Place = place});
    // Qt calls handlers in the order they were connected, so this one, connected after the screen
    // is opened, runs after a handler set up while opening it. The page is tested too, because the
    // focus should not move when the wizard has gone elsewhere.
    connect(dialog, &QObject::destroyed, this, [this, saved] {
        if (*saved && CurrentPage() == Wizard_SMP7) NextBtn->setFocus(Qt::OtherFocusReason);
    });
}

// Asks twice before opening the calculation, as the result is right only if the new average salary
// has already been entered. Any answer but Yes and then OK leaves the page as it is.
void Wizard_SMP::OpenBackdatedSMP() {
    if (context_.Prompter.Ask(
            "Backdated SMP",
            Paragraphs(
                {"This button will calculate any backdated SMP due to a change to the average monthly salary "
                 "for SMP.",
                 "The SMP regulations now require the average monthly(weekly) salary for SMP to be increased "
                 "if "
                 "for any reason the employee's salary would have risen during the period of SMP (eg annual "
                 "increments or cost of living rises).",
                 "Do you want to use this facility to calculate a backdated SMP adjustment?"}),
            Icon::Question, Buttons::YesNoCancel, Answer::Yes) != Answer::Yes)
        return;
    if (context_.Prompter.Ask(
            "New average salary.",
            Paragraphs(
                {"Before entering the calculation screen you should have entered the new monthly average "
                 "salary for SMP in the first setup screen of this SMP wizard.",
                 "If not, cancel here and step back to enter the SMP setup screens and change the \"Average "
                 "Salary for SMP\" to the new value.",
                 "If the new value has been added then click OK to continue."}),
            Icon::Information, Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return;
    // The dialog gets the current adjustment, which holds the new average salary. Its result comes
    // back through Saved, so closing it without that signal changes nothing.
    auto* dialog = common::ui::NewScreen<Wizard_SMP_backdated>(BackdatedButton, context_, CurrentAdjustment);
    connect(dialog, &Wizard_SMP_backdated::Saved, this, [this](double amount) {
        // The amount is stored before the page is loaded again, so that the reloaded page can show
        // it. It replaces the earlier amount, so running the calculation again does not add the
        // arrears twice.
        CurrentAdjustment.BackdatedSMP = static_cast<float>(amount);
        LoadPage(Wizard_SMP7);
    });
    // OK, Cancel or Escape: back on the pay page with Next ready.
    common::ui::OpenScreen(*dialog, BackdatedButton, {.Screen = &context_.Screen, .KeysBackTo = NextBtn});
}

// Stores the month's result in the adjustment, gives the messages that go with it and leads to the
// pension page or to Save. Calculate must have run before, since Month is used here.
void Wizard_SMP::PayNext() {
    store::Session& session = context_.Session;
    // The total is taken from its box and not added up again, so a total typed by the clerk is
    // what will be paid. The five amounts are passed along beside it and need not add up to it.
    SMPTotalPayThisMonth = BoxValue(TotalBox);
    const PayBoxes boxes = PayPageBoxes();
    const NewSchemeOutcome out =
        StoreNewSchemeResult(CurrentAdjustment, Month, SMPTotalPayThisMonth, boxes, Who(), session.Tax);
    // The note concerns employees whose pay comes from several posts; a count of 0 means there is
    // nothing to tell.
    if (out.NotePosts > 0)
        context_.Prompter.Tell(
            "Note",
            Paragraphs(
                {"This employee is paid from " + std::to_string(out.NotePosts) + " separate sources.",
                 "The computer cannot decide how the SMP payment is to be split between the sources of pay.",
                 "The computer places the SMP payment as a special salary in the first available source of "
                 "pay "
                 "and reduces the other sources of pay to zero.",
                 "If the SMP is to be distributed across the sources of pay in a different way, the operator "
                 "should adjust the special salaries."}),
            Icon::Information);
    // The text speaks of the next screen, so it has to be given before the pension page opens.
    if (out.UnpaidLeaveMessage)
        context_.Prompter.Tell(
            "Special pension arrangements in unpaid leave.",
            Paragraphs(
                {"This employee was on unpaid leave in the month and is in the pension scheme.",
                 "The employee pays pension based on a pensionable pay of 4 weeks at low rate SMP, the "
                 "employer "
                 "pays on full salary.  The program will show this automatically on the next screen.",
                 "As the employee has no salary, but will have a pension deduction, this could lead to a "
                 "negative net payslip (unless there is a tax rebate).  This means that the employee has to "
                 "pay "
                 "this amount back to the practice.",
                 "This repayment can be done each month or the total can be repaid when she returns to "
                 "work."}),
            Icon::Information);
    // Here this message comes before the pension page is considered, so it can be followed by that
    // page. In the weekly scheme's OldPaymentNext it is given only when no pension page follows.
    if (out.PensionSettingsMessage)
        context_.Prompter.Tell("Pension settings", PensionSettingsText(), Icon::Information);
    // The two pensionable amounts can differ, as in unpaid leave, where the employee's is based on
    // low rate SMP and the employer's on full salary. Nothing is saved on this path yet, because
    // the pension page still has to be completed.
    if (out.PensionPage) {
        ShowAmount(EmployeePensionBox, out.EmployeePensionablePay);
        ShowAmount(EmployerPensionBox, out.EmployerPensionablePay);
        ShowPage(Wizard_SMP8);
        NextBtn->setFocus();
        return;
    }
    // This point is reached only without a pension page. A scheme value other than 1 brings the
    // messages for non-members, and then the adjustment is saved in either case.
    if (session.CurrentEmployee.PensionScheme != 1) NonMemberMessages();
    Save();
}

} // namespace statutory::ui
