#include "statutory/ui/Wizard_SMP.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "payrun/SSPRecovery.h"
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

namespace {

EntryBox* DateEntry(QWidget* parent) {
    auto* box = new EntryBox(parent, EntryBox::Kind::Date);
    return box;
}

EntryBox* WholeEntry(QWidget* parent) {
    return new EntryBox(parent, EntryBox::Kind::Text);
}

std::string DateOrBlank(const store::FixedText<10>& text) {
    auto serial = common::SerialOf(text.Trimmed());
    return serial ? DateText(*serial) : std::string();
}

QString LongDate(int serial) {
    const common::Date d = common::DateFromSerial(serial);
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QString("%1 %2 %3").arg(d.Day, 2, 10, QChar('0')).arg(months[d.Month - 1]).arg(d.Year);
}

const std::string Pension1 =
    "This employee is in the pension scheme but because the payment this month is the same as "
    "the normal monthly salary there is no adjustment this month to the pension settings.";
const std::string Pension2 =
    "Both the employee and the employer will pay pension contributions on the normal monthly "
    "salary.";
const std::string Pension3 = "The program has set the pension contributions accordingly.";

} // namespace

Wizard_SMP::Wizard_SMP(payrun::ui::PayrunScreenContext context, int employee, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)), employee_(employee) {
    setObjectName("Wizard_SMP");
    setAttribute(Qt::WA_DeleteOnClose);
    CurrentAdjustment = context_.Session.PayrunAdjustments[static_cast<size_t>(employee)];
    SMPSchemeChoice = CurrentAdjustment.StatutoryPayScheme == 2 ? 2 : 1;
    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);
    for (int p = Wizard_SMP0; p <= Wizard_SMP_old4; ++p)
        Pages->addWidget(BuildPage(static_cast<Page>(p)));
    const WizardButtons buttons = AddWizardButtons(this, layout, context_);
    BackButton = buttons.Back;
    NextBtn = buttons.Next;
    RemoveButton = buttons.Remove;
    CancelButton = buttons.Cancel;
    HelpButton = buttons.Help;
    connect(BackButton, &QPushButton::clicked, this, [this] { Back(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { Next(); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { Remove(); });
    // Cancel and Escape past the first page would drop the choices and figures set so far: asked first.
    disconnect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        if (CurrentPage() == Wizard_SMP0 ||
            context_.Prompter.Ask("Cancel option", "Do you want to quit this Wizard and lose the data?",
                                  Icon::Information, Buttons::YesNo, Answer::No) == Answer::Yes)
            close();
    });
    // The last box of a page hands Enter and Down on to Next; the tab order would reach Back first.
    for (EntryBox* last : {AverageBox, OldAverageBox, ReturnBox, LowWeeksBox, WeeksAmountBox,
                           EmployerPensionBox, OldEmployerPensionBox, OldPaymentBox, TotalBox})
        last->SetNext(NextBtn);
    // The pay page's boxes in their order, the total last; the contractual box is skipped when disabled
    // (set at loading).
    ContractualBox->SetNext(NormalWorkBox);
    NormalWorkBox->SetNext(KITBox);
    KITBox->SetNext(BackdatedBox);
    BackdatedBox->SetNext(TotalBox);
    TotalBox->SetPrevious(BackdatedBox);
    BackdatedBox->SetPrevious(KITBox);
    KITBox->SetPrevious(NormalWorkBox);
    ContractualBox->SetPrevious(StatutoryBox);
    StatutoryBox->SetPrevious(StatutoryBox); // nothing above the first box
    connect(PayList[4], &QComboBox::activated, this, [this] {
        if (!steppingList_) NextBtn->setFocus(Qt::TabFocusReason);
    });
    connect(FirstDayBox, &EntryBox::Left, this, [this] {
        if (CheckLeftDate(FirstDayBox, FirstDayCalendar)) ShowLeaveDates(true);
    });
    connect(ReturnBox, &EntryBox::Left, this, [this] { CheckLeftDate(ReturnBox, ReturnCalendar); });
    connect(CalcReturnBox, &EntryBox::Left, this,
            [this] { CheckLeftDate(CalcReturnBox, CalcReturnCalendar); });
    for (EntryBox* date : {FirstDayBox, ReturnBox, CalcReturnBox})
        date->SetCancelButton(CancelButton);
    // Enter on an option or a tick box moves on, as it does from a page's last box.
    // Enter on an option not yet chosen takes it first (the kind, scheme and set-up pages).
    common::ui::EnterKey::Attach(this, NextBtn)->SetOptionsTakeEnter(true);
    LinkCaptions(this);
    ShowPage(Wizard_SMP0);
}

PayrunEmployee Wizard_SMP::Who() const {
    const auto e = static_cast<size_t>(employee_);
    return {context_.Session.CurrentEmployee, context_.State.Snapshot[e],
            context_.State.EmployeePayCategory[e]};
}

MonthlyReader Wizard_SMP::Reader() const {
    return [this](int period) { return context_.Session.Data.ReadMonthlyRecord(employee_, period); };
}

std::string Wizard_SMP::X() const {
    return Kind() == KindSPP ? "SPP" : Kind() == KindSAP ? "SAP" : "SMP";
}

QWidget* Wizard_SMP::BuildPage(Page p) {
    auto* page = new QWidget;
    static const char* names[] = {"Wizard_SMP0",    "Wizard_SMP1",     "Wizard_SMP2",     "Wizard_SMP3",
                                  "Wizard_SMP4",    "Wizard_SMP5",     "Wizard_SMP6",     "Wizard_SMP7",
                                  "Wizard_SMP8",    "Wizard_SMP_Old1", "Wizard_SMP_Old2", "Wizard_SMP_Old3",
                                  "Wizard_SMP_old4"};
    page->setObjectName(names[p]);
    auto* v = new QVBoxLayout(page);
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
        for (size_t i = 0; i < 3; ++i)
            v->addWidget(KindOption[i] = new QRadioButton(captions[i], page));
        auto* frame = new QGroupBox("SMP/SPP/SAP reimbursement", page);
        auto* f = new QVBoxLayout(frame);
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
            SelectOnClick(side, SchemeOption[static_cast<size_t>(i)]);
            g->addWidget(side, i, 0);
            g->addWidget(SchemeOption[static_cast<size_t>(i)], i, 1);
        }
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
        row->addWidget(
            Said(new QLabel(page), "&Average Monthly Salary for SMP", "&Average Monthly Salary for SAP"));
        row->addWidget(new QLabel("£"));
        AverageBox = AmountBox(page);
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
        auto* firstLabel =
            Said(new QLabel(page), "&First day of Maternity Leave", "First day of Adoption Leave");
        grid->addWidget(firstLabel, 0, 0);
        grid->addWidget(FirstDayBox = DateEntry(page), 0, 1);
        grid->addWidget(FirstDayCalendar = common::ui::MakeCalendarButton("FirstDayCalendar", page), 0, 2);
        grid->addWidget(new QLabel("&Date of return to normal work"), 1, 0);
        grid->addWidget(ReturnBox = DateEntry(page), 1, 1);
        grid->addWidget(ReturnCalendar = common::ui::MakeCalendarButton("ReturnCalendar", page), 1, 2);
        grid->setColumnStretch(3, 1);
        v->addLayout(grid);
        common::ui::AttachCalendarButton(FirstDayCalendar, FirstDayBox);
        common::ui::AttachCalendarButton(ReturnCalendar, ReturnBox);
        auto* frame = new QGroupBox("Dates calculated from SMP start date", page);
        auto* f = new QGridLayout(frame);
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
        connect(FirstDayCalendar, &QPushButton::clicked, this,
                [this] { OpenCalendar(FirstDayBox, NextBtn); });
        connect(ReturnCalendar, &QPushButton::clicked, this, [this] { OpenCalendar(ReturnBox, NextBtn); });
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
        for (size_t b = 0; b < 5; ++b) {
            const int r = static_cast<int>(b) + 1;
            g->addWidget(WeeksBox[b] = WholeEntry(frame), r, 0);
            g->addWidget(new QLabel("weeks paid at "), r, 1);
            PayList[b] = new QComboBox(frame);
            PayList[b]->addItems({"Full salary", "", "", "", "Clear this entry"});
            g->addWidget(PayList[b], r, 2);
            g->addWidget(LastDate[b] = new QLabel(frame), r, 3);
            connect(PayList[b], &QComboBox::activated, this, [this, b](int index) {
                if (index == 4) PayList[b]->setCurrentIndex(-1);
                // A pay chosen from the open list moves on to the next row; the arrows in the closed
                // list only step through the pays.
                if (!steppingList_)
                    (b < 4 ? static_cast<QWidget*>(WeeksBox[b + 1]) : NextBtn)->setFocus(Qt::TabFocusReason);
            });
            connect(WeeksBox[b], &EntryBox::Left, this, [this] { ShowLastDates(); });
        }
        g->addWidget(new QLabel("Total weeks"), 6, 0);
        g->addWidget(TotalWeeks = new QLabel(frame), 6, 2);
        v->addWidget(frame);
        v->addWidget(new QLabel("Manual page 59", page));
        for (size_t b = 0; b < 5; ++b) {
            // Down goes to the next row's weeks, Enter to the row's pay (the filter).
            WeeksBox[b]->SetNext(b < 4 ? static_cast<QWidget*>(WeeksBox[b + 1]) : NextBtn);
            if (b > 0) WeeksBox[b]->SetPrevious(WeeksBox[b - 1]);
            WeeksBox[b]->installEventFilter(this);
            common::ui::AttachListMoves(PayList[b], b < 4 ? static_cast<QWidget*>(WeeksBox[b + 1]) : nullptr,
                                        WeeksBox[b]);
            PayList[b]->installEventFilter(this);
        }
        connect(ContractCheck, &QCheckBox::toggled, this, [this, frame](bool on) {
            frame->setEnabled(on);
            const auto& bands = context_.Session.CurrentEmployee.ContractualMaternityBands;
            for (size_t b = 0; b < 5; ++b) {
                if (on && bands[b].Weeks > 0)
                    WeeksBox[b]->setText(QString::number(std::round(bands[b].Weeks)));
                else
                    WeeksBox[b]->clear();
                PayList[b]->setCurrentIndex(
                    on && bands[b].PayBasis >= 1 && bands[b].PayBasis <= 4 ? bands[b].PayBasis - 1 : -1);
            }
            ShowLastDates();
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
        row->addWidget(new QLabel("Date of &Return to Work"));
        row->addWidget(CalcReturnBox = DateEntry(page));
        row->addWidget(CalcReturnCalendar = common::ui::MakeCalendarButton("CalcReturnCalendar", page));
        common::ui::AttachCalendarButton(CalcReturnCalendar, CalcReturnBox);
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
        CalcReturnBox->SetNext(CalculateButton);
        connect(CalculateButton, &QPushButton::clicked, this, [this] { Calculate(); });
        connect(CalcReturnCalendar, &QPushButton::clicked, this,
                [this] { OpenCalendar(CalcReturnBox, CalculateButton); });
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
        EntryBox** boxes[] = {&StatutoryBox, &ContractualBox, &NormalWorkBox, &KITBox, &BackdatedBox};
        const char* sapLabels[] = {"Statutory Adoption Pay", "Contractual Adoption Pay"};
        for (int i = 0; i < 5; ++i) {
            auto* label = new QLabel(labels[i]);
            if (i < 2) Said(label, labels[i], sapLabels[i]);
            g->addWidget(label, i, 0);
            g->addWidget(new QLabel("£"), i, 1);
            *boxes[i] = AmountBox(frame);
            g->addWidget(*boxes[i], i, 2);
            connect(*boxes[i], &EntryBox::Left, this, [this] { FixTotalPay(); });
        }
        g->addWidget(DayCountLabel = new QLabel(frame), 0, 3);
        g->addWidget(BandDaysLabel = new QLabel(frame), 1, 3);
        g->addWidget(NormalDaysLabel = new QLabel(frame), 2, 3);
        g->addWidget(KITButton = new QPushButton("Keep-in-Touch days ...", frame), 3, 3);
        g->addWidget(BackdatedButton = new QPushButton("Backdated SMP ...", frame), 4, 3);
        v->addWidget(frame);
        auto* pay = new QGroupBox("Pay this Month", page);
        auto* p2 = new QGridLayout(pay);
        p2->addWidget(new QLabel("&Total pay this month"), 0, 0);
        p2->addWidget(TotalBox = AmountBox(pay), 0, 1);
        p2->addWidget(new QLabel("(see HELP for calculation details)"), 0, 2);
        for (int i = 0; i < 3; ++i)
            p2->addWidget(Explanation[static_cast<size_t>(i)] = new QLabel(pay), i + 1, 0, 1, 3);
        v->addWidget(pay);
        connect(KITButton, &QPushButton::clicked, this, [this] { OpenKITDays(); });
        connect(BackdatedButton, &QPushButton::clicked, this, [this] { OpenBackdatedSMP(); });
        break;
    }
    case Wizard_SMP8:
    case Wizard_SMP_old4: {
        const bool old = p == Wizard_SMP_old4;
        if (old) {
            v->addWidget(SaidX(new QLabel(page), "Step 5  -  %1 Calculations"));
            v->addWidget(new QLabel("Pension Settings ", page));
            v->addWidget(new QLabel("This employee is in the NHS Pension Scheme.  ", page));
            v->addWidget(SaidX(new QLabel(page), "NHS PensionRules about %1"));
            v->addWidget(payrun::ui::WrappedNote(
                page, "The Pension Scheme requires that an employee on a reduced salary because of Statutory "
                      "Payments pays employee pension contributions based on their actual monthly pay.  The "
                      "employer on the other hand continues to pay contributions on the normal monthly "
                      "salary."));
        } else {
            v->addWidget(new QLabel("Step 5  -  NHS Pension and Maternity Pay", page));
            v->addWidget(new QLabel("This employee is in the NHS Pension Scheme.  ", page));
            v->addWidget(
                Said(new QLabel(page), "NHS Pension Rules about SMP.", "NHS Pension Rules about SAP."));
            v->addWidget(
                Said(payrun::ui::WrappedNote(page),
                     "The Pension Scheme requires that an employee on a reduced salary because of "
                     "Maternity Payments pays employee pension contributions based on their actual "
                     "monthly pay.  The employer on the other hand continues to pay contributions on "
                     "the normal monthly salary.",
                     "The Pension Scheme requires that an employee on a reduced salary because of "
                     "Adoption Payments pays employee pension contributions based on their actual "
                     "monthly pay.  The employer on the other hand continues to pay contributions on "
                     "the normal monthly salary."));
        }
        v->addWidget(new QLabel("When you click on \"Finish\" the program will automatically set:-"));
        auto* g = new QGridLayout;
        auto* employeeBox = AmountBox(page);
        auto* employerBox = AmountBox(page);
        g->addWidget(new QLabel(old ? "1)  The Employee Pensionable Pay to "
                                    : "1)  The Employe&e Pensionable Pay to "),
                     0, 0);
        g->addWidget(new QLabel("£"), 0, 1);
        g->addWidget(employeeBox, 0, 2);
        g->addWidget(new QLabel("(The actual employee pay this month.)"), 0, 3);
        g->addWidget(new QLabel(old ? "2)  The Employer Pensionable Pay to "
                                    : "2)  The Employe&r Pensionable Pay to "),
                     1, 0);
        g->addWidget(new QLabel("£"), 1, 1);
        g->addWidget(employerBox, 1, 2);
        g->addWidget(new QLabel("(The normal pay for a month.)"), 1, 3);
        g->setColumnStretch(4, 1);
        v->addLayout(g);
        v->addWidget(new QLabel("NOTE:", page));
        if (old)
            v->addWidget(SaidX(new QLabel(page), "This is the correct setting for %1."));
        else
            v->addWidget(Said(new QLabel(page), "This is the correct setting for SMP.  ",
                              "This is the correct setting for SAP"));
        v->addWidget(payrun::ui::WrappedNote(
            page, "If you make further adjustments (eg to special salary, overtime, cash adjustment or "
                  "relief pay you must reset the pensionable pay - see HELP screen."));
        employeeBox->SetNext(employerBox);
        employerBox->SetPrevious(employeeBox);
        (p == Wizard_SMP8 ? EmployeePensionBox : OldEmployeePensionBox) = employeeBox;
        (p == Wizard_SMP8 ? EmployerPensionBox : OldEmployerPensionBox) = employerBox;
        break;
    }
    case Wizard_SMP_Old1: {
        v->addWidget(new QLabel("Step 2 - Average Salary for SMP/SAP/SPP"));
        v->addWidget(payrun::ui::WrappedNote(
            page, "The average salary is set once, in the first month of the pay period, and kept for its "
                  "duration."));
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel("&Average Monthly Salary"));
        row->addWidget(new QLabel("£"));
        row->addWidget(OldAverageBox = AmountBox(page));
        v->addLayout(row);
        break;
    }
    case Wizard_SMP_Old2: {
        v->addWidget(SaidX(new QLabel(page), "Step 3  -  %1 Calculations"));
        auto* g = new QGridLayout;
        g->addWidget(Said(new QLabel(page), "High rate weeks", "SAP weeks", "SPP weeks"), 0, 0);
        g->addWidget(HighWeeksBox = WholeEntry(page), 0, 1);
        g->addWidget(LowWeeksLabel = new QLabel("Low rate weeks", page), 1, 0);
        g->addWidget(LowWeeksBox = WholeEntry(page), 1, 1);
        g->addWidget(new QLabel("Calculated amount"), 2, 0);
        g->addWidget(WeeksAmountBox = AmountBox(page), 2, 1);
        v->addLayout(g);
        v->addWidget(SalaryChangeLabel = new QLabel(page));
        v->addWidget(WeeksHint = payrun::ui::WrappedNote(page));
        auto* row = new QHBoxLayout;
        row->addWidget(ExamineButton = new QPushButton("Examine weeks ...", page));
        row->addWidget(SSCommand1 = new QPushButton("Backdated SMP ...", page));
        v->addLayout(row);
        LowWeeksBox->SetPrevious(HighWeeksBox);
        for (EntryBox* box : {HighWeeksBox, LowWeeksBox, WeeksAmountBox})
            box->installEventFilter(this); // the hint of the box with the focus
        for (EntryBox* box : {HighWeeksBox, LowWeeksBox}) {
            connect(box, &QLineEdit::textEdited, this,
                    [this] { RecalculateWeeks(statutory::WeeksPricing::Keystroke); });
            connect(box, &EntryBox::Left, this, [this, box] {
                ShowWhole(box, box->text().trimmed().toInt()); // "####0", right-aligned
                RecalculateWeeks(statutory::WeeksPricing::Leaving);
            });
        }
        connect(ExamineButton, &QPushButton::clicked, this, [this] { Examine(); });
        connect(SSCommand1, &QPushButton::clicked, this, [this] { OldBackdatedSMP(); });
        break;
    }
    case Wizard_SMP_Old3: {
        v->addWidget(SaidX(new QLabel(page), "Step 4  -  %1 Calculations"));
        v->addWidget(SaidX(payrun::ui::WrappedNote(page),
                           "This screen allows the %1 payment to be adjusted to take account of any other "
                           "payments in the month."));
        auto* row = new QHBoxLayout;
        row->addWidget(SaidX(new QLabel(page), "%1 payment this month (set in previous screen)"));
        row->addWidget(new QLabel("£"));
        row->addWidget(OldStatutoryBox = AmountBox(page, false));
        row->addStretch();
        v->addLayout(row);
        auto* frame = new QGroupBox("Adjustments to Pay", page);
        auto* f = new QVBoxLayout(frame);
        auto* group = new QButtonGroup(this);
        const char* captions[] = {"Pay only %1 this month", "Pay FULL salary this month (including %1)", "",
                                  "Pay some other amount this month (including %1)",
                                  "Add a payment for the non-%1 period in the month."};
        for (int i = 0; i < 5; ++i) {
            auto* option = OldOption[static_cast<size_t>(i)] = new QRadioButton(frame);
            if (i == 2)
                Said(option, "Pay half salary PLUS any SMP", "Pay half salary PLUS SAP",
                     "Pay half salary PLUS SPP");
            else
                SaidX(option, captions[i]);
            group->addButton(option, i);
            option->installEventFilter(this); // Enter chooses the payment, which moves the focus on
            f->addWidget(option);
        }
        connect(group, &QButtonGroup::idClicked, this, [this](int id) { ChooseOldOption(id); });
        auto* extra = new QHBoxLayout;
        extra->addWidget(OldExtraLabel =
                             new QLabel("Payment for period in the month when employee was at work.", frame));
        extra->addWidget(OldExtraPound = new QLabel("£", frame));
        extra->addWidget(OldExtraBox = AmountBox(frame));
        extra->addStretch();
        f->addLayout(extra);
        f->addWidget(OtherPayLabel =
                         SaidX(new QLabel(frame), "Enter the total payment for month (incl.%1)."));
        f->addWidget(AddPaymentLabel =
                         SaidX(new QLabel(frame),
                               "The figure will be added to the %1 payment to give the full payment "
                               "for the month."));
        v->addWidget(frame);
        auto* actual = new QGroupBox("Actual Payment in Month", page);
        auto* a = new QHBoxLayout(actual);
        a->addWidget(SaidX(new QLabel(actual), "Payment this month (including %1)"));
        a->addWidget(new QLabel("£"));
        a->addWidget(OldPaymentBox = AmountBox(actual));
        a->addStretch();
        v->addWidget(actual);
        connect(OldExtraBox, &EntryBox::Left, this, [this] {
            ShowAmount(OldPaymentBox, common::RoundToPence(BoxValue(OldExtraBox)) +
                                          common::RoundToPence(BoxValue(OldStatutoryBox)));
        });
        OldExtraBox->SetNext(OldPaymentBox);
        OldExtraBox->installEventFilter(this);
        OldPaymentBox->installEventFilter(this);
        break;
    }
    }
    v->addStretch();
    return page;
}

Wizard_SMP::Page Wizard_SMP::CurrentPage() const {
    return static_cast<Page>(Pages->currentIndex());
}

void Wizard_SMP::ShowPage(Page page) {
    // Cleared before the page takes the focus, so the box it puts the focus in takes its first key as new.
    common::ui::ResetEntryOverwriteFlags();
    Pages->setCurrentIndex(page);
    const store::EmployeeRecord& employee = context_.Session.CurrentEmployee;
    const QString name = Q(store::EmployeeFullName(employee));
    const bool sap = Kind() == KindSAP;
    QString caption = page == Wizard_SMP0 || page == Wizard_SMP_Old1
                          ? "Wizard for Statutory Maternity Pay (and SPP,SAP) - "
                      : Kind() == KindSPP ? "Wizard for Statutory Paternity Pay - "
                      : sap               ? "Wizard for Statutory Adoption Pay - "
                                          : "Wizard for Statutory Maternity Pay - ";
    // The contract page and the pay page keep these captions for adoption pay.
    if (page == Wizard_SMP5 && sap) caption = "Wizard for Adoption Maternity Pay - ";
    if (page == Wizard_SMP7 && sap) caption = "Wizard for Statutory Maternity Pay - ";
    setWindowTitle(caption + name);
    ApplyKindTexts();
    RemoveButton->setVisible(page == Wizard_SMP3 || page == Wizard_SMP_Old1);
    NextBtn->setEnabled(page != Wizard_SMP6);
    const bool member = employee.PensionScheme == 1;
    NextBtn->setText(page == Wizard_SMP8 || page == Wizard_SMP_old4 ||
                             ((page == Wizard_SMP7 || page == Wizard_SMP_Old3) && !member)
                         ? "&Finish"
                         : "&Next >>>");
    LoadPage(page);
}

void Wizard_SMP::LoadPage(Page page) {
    store::EmployeeRecord& employee = context_.Session.CurrentEmployee;
    switch (page) {
    case Wizard_SMP0:
        CurrentAdjustment = context_.Session.PayrunAdjustments[static_cast<size_t>(employee_)];
        SMPWeeklySchemeAmount = SMPTotalPayThisMonth = 0;
        KindOption[static_cast<size_t>(Kind() >= 0 && Kind() <= 2 ? Kind() : 0)]->setChecked(true);
        break;
    case Wizard_SMP1:
        SchemeOption[SMPSchemeChoice == 1 ? 0 : 1]->setChecked(true);
        break;
    case Wizard_SMP2: {
        const bool started = !employee.MaternityStartDate.IsBlank();
        SetupOption[1]->setEnabled(started);
        CalculateLabel->setEnabled(started);
        SetupOption[started ? 1 : 0]->setChecked(true);
        NextBtn->setFocus();
        break;
    }
    case Wizard_SMP3:
        ShowAmount(AverageBox, CurrentAdjustment.StatutoryPayAverageMonthlyPay);
        AverageBox->setFocus();
        break;
    case Wizard_SMP4: {
        FirstDayBox->setText(Q(DateOrBlank(employee.MaternityStartDate)));
        ReturnBox->setText(Q(DateOrBlank(employee.ReturnToWorkDate)));
        ShowLeaveDates(false);
        (employee.MaternityStartDate.IsBlank() ? static_cast<QWidget*>(FirstDayBox) : NextBtn)->setFocus();
        break;
    }
    case Wizard_SMP5: {
        const bool sap = Kind() == KindSAP;
        const QStringList pays =
            sap ? QStringList{"Full salary", "Half salary plus SAP", "SAP only", "Unpaid adoption leave",
                              "Clear this entry"}
                : QStringList{"Full salary", "Half salary plus low rate SMP", "Low rate SMP only",
                              "Unpaid maternity leave", "Clear this entry"};
        for (QComboBox* list : PayList)
            for (int i = 0; i < pays.size(); ++i)
                list->setItemText(i, pays[i]);
        const bool on = employee.HasContractualMaternityPay != 0;
        ContractCheck->setChecked(!on);
        ContractCheck->setChecked(on);
        // Ticked, the first band's weeks take the focus; unticked, the tick box itself.
        if (!on) ContractCheck->setFocus();
        break;
    }
    case Wizard_SMP6: {
        CalcReturnBox->setText(Q(DateOrBlank(employee.ReturnToWorkDate)));
        const bool sap = Kind() == KindSAP;
        if (CalculationFromContractPage) {
            ReachedLine[0]->setText(
                sap ? "You have entered enough information to allow the Wizard to calculate the adoption "
                      "payments this month."
                    : "You have entered enough information to allow the Wizard to calculate the maternity "
                      "payments this month.");
            ReachedLine[1]->setText(
                sap ? "In subsequent months you will be able to skip the screens to design the SAP and/or "
                      "contractual details.  It is normally only necessary to change the \"Date of Return to "
                      "Work\" - other details tend to remain the same during an adoption period."
                    : "In subsequent months you will be able to skip the screens to design the SMP and/or "
                      "contractual details.  It is normally only necessary to change the \"Date of Return to "
                      "Work\" - other details tend to remain the same during a maternity period.");
        } else {
            ReachedLine[0]->setText(
                QString("You have skipped the design stage as there are no changes to the details of the %1 "
                        "scheme this month.  You can change the \"Date of Return to Work\" on this screen at "
                        "any time.")
                    .arg(sap ? "SAP" : "SMP"));
            ReachedLine[1]->setText(
                QString("The %1 Wizard now has enough information to calculate the %1 payments this month.")
                    .arg(sap ? "SAP" : "SMP"));
        }
        CalculateButton->setFocus();
        break;
    }
    case Wizard_SMP7: {
        const PayBoxes boxes = PayBoxesFrom(Month, CurrentAdjustment.BackdatedSMP);
        ShowAmount(StatutoryBox, boxes.Statutory);
        if (Month.HasContract)
            ShowAmount(ContractualBox, boxes.Contractual);
        else
            ContractualBox->clear();
        ContractualBox->setEnabled(Month.HasContract);
        StatutoryBox->SetNext(Month.HasContract ? static_cast<QWidget*>(ContractualBox) : NormalWorkBox);
        NormalWorkBox->SetPrevious(Month.HasContract ? static_cast<QWidget*>(ContractualBox) : StatutoryBox);
        ShowAmount(NormalWorkBox, boxes.NormalWork);
        ShowAmount(KITBox, boxes.KIT);
        ShowAmount(BackdatedBox, boxes.Backdated);
        DayCountLabel->setText(Q(DayCountText(Month, Kind())));
        BandDaysLabel->setText(Q(BandDaysText(Month, employee, Kind())));
        NormalDaysLabel->setText(Q(NormalDaysText(Month)));
        FixTotalPay();
        NextBtn->setFocus();
        break;
    }
    case Wizard_SMP_Old1:
        ShowAmount(OldAverageBox, CurrentAdjustment.StatutoryPayAverageMonthlyPay);
        OldAverageBox->setFocus();
        break;
    case Wizard_SMP_Old2: {
        const bool smp = Kind() == KindSMP;
        ShowWhole(HighWeeksBox, smp                 ? CurrentAdjustment.SMPHigherRateWeeks
                                : Kind() == KindSPP ? CurrentAdjustment.SPPWeeks
                                                    : CurrentAdjustment.SAPWeeks);
        ShowWhole(LowWeeksBox, CurrentAdjustment.SMPLowerRateWeeks);
        LowWeeksBox->setVisible(smp);
        LowWeeksLabel->setVisible(smp);
        // SMP: Enter goes from the high to the low weeks; SPP and SAP have one box of weeks.
        HighWeeksBox->SetNext(smp ? static_cast<QWidget*>(LowWeeksBox) : NextBtn);
        WeeksAmountBox->SetPrevious(smp ? LowWeeksBox : HighWeeksBox);
        // Only SMP's amount may be typed over (a salary change); SPP and SAP pay what their weeks give.
        WeeksAmountBox->setReadOnly(!smp);
        WeeksAmountBox->setFocusPolicy(smp ? Qt::StrongFocus : Qt::NoFocus);
        const QString rate = "£" + Q(common::FormatAmountText(context_.Session.Tax.SMPStandardRate));
        if (Kind() == KindSPP)
            WeeksHint->setText("SPP is normally paid for 2 weeks at " + rate +
                               " a week, or at 90% of the average weekly salary when that is lower.");
        else if (Kind() == KindSAP)
            WeeksHint->setText("SAP is paid for 26 weeks at " + rate +
                               " a week (or 90% of the average weekly salary when that is lower), normally 4 "
                               "or 5 weeks in a month.");
        else
            WeeksHint->clear();
        SSCommand1->setVisible(smp);
        RecalculateWeeks(statutory::WeeksPricing::Leaving);
        HighWeeksBox->setFocus();
        break;
    }
    case Wizard_SMP_Old3: {
        ShowAmount(OldStatutoryBox, SMPWeeklySchemeAmount);
        const int stored = Kind() == KindSPP   ? CurrentAdjustment.SPPPaymentOption
                           : Kind() == KindSAP ? CurrentAdjustment.SAPPaymentOption
                                               : CurrentAdjustment.SMPPaymentOption;
        ChooseOldOption(std::clamp(stored, 0, 4));
        break;
    }
    case Wizard_SMP_old4:
        NextBtn->setFocus();
        break;
    default:
        break;
    }
}

void Wizard_SMP::Next() {
    store::Session& session = context_.Session;
    store::EmployeeRecord& employee = session.CurrentEmployee;
    switch (CurrentPage()) {
    case Wizard_SMP0:
        if (!KindNext()) return;
        ShowPage(Kind() == KindSPP ? Wizard_SMP_Old1 : Wizard_SMP1);
        break;
    case Wizard_SMP1:
        SMPSchemeChoice = SchemeOption[0]->isChecked() ? 1 : 2;
        CurrentAdjustment.StatutoryPayScheme = static_cast<std::int16_t>(SMPSchemeChoice);
        ShowPage(SMPSchemeChoice == 1 ? Wizard_SMP2 : Wizard_SMP_Old1);
        break;
    case Wizard_SMP2:
        CalculationFromContractPage = false;
        ShowPage(SetupOption[0]->isChecked() ? Wizard_SMP3 : Wizard_SMP6);
        break;
    case Wizard_SMP3: {
        const double average = BoxValue(AverageBox);
        if (!GoOnBelowLowerEarningsLimit(average)) return;
        employee.StatutoryPayAverageSalary = static_cast<float>(average);
        session.Data.WriteEmployeeRecord(employee_, employee);
        CurrentAdjustment.StatutoryPayAverageMonthlyPay = static_cast<float>(average);
        ShowPage(Wizard_SMP4);
        break;
    }
    case Wizard_SMP4:
        if (DatesNext()) ShowPage(Wizard_SMP5);
        break;
    case Wizard_SMP5:
        if (!ContractNext()) return;
        CalculationFromContractPage = true;
        ShowPage(Wizard_SMP6);
        break;
    case Wizard_SMP6:
        break; // moves on only through Calculate
    case Wizard_SMP7:
        PayNext();
        break;
    case Wizard_SMP8:
        PensionFinish(EmployeePensionBox, EmployerPensionBox, 1.0);
        break;
    case Wizard_SMP_Old1:
        if (!GoOnBelowLowerEarningsLimit(BoxValue(OldAverageBox))) return;
        CurrentAdjustment.StatutoryPayAverageMonthlyPay = static_cast<float>(BoxValue(OldAverageBox));
        ShowPage(Wizard_SMP_Old2);
        break;
    case Wizard_SMP_Old2:
        OldWeeksNext();
        break;
    case Wizard_SMP_Old3:
        OldPaymentNext();
        break;
    case Wizard_SMP_old4:
        PensionFinish(OldEmployeePensionBox, OldEmployerPensionBox, 0.005);
        break;
    }
}

bool Wizard_SMP::GoOnBelowLowerEarningsLimit(double average) {
    auto question = LowerEarningsLimitQuestion(Kind(), average, context_.Session.Tax);
    return !question || context_.Prompter.Ask(question->Title, question->Text, Icon::Question, Buttons::YesNo,
                                              Answer::No) == Answer::Yes;
}

bool Wizard_SMP::KindNext() {
    int kind = -1;
    for (int i = 0; i < 3; ++i)
        if (KindOption[static_cast<size_t>(i)]->isChecked()) kind = i;
    const bool male = context_.Session.CurrentEmployee.Sex == 1;
    if (kind < 0) {
        context_.Prompter.Tell("Error", "You have failed to make a selection", Icon::Error);
        return false;
    }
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
    CurrentAdjustment.StatutoryPayKind = static_cast<std::int16_t>(kind);
    return true;
}

// The four dates worked out from the first day, shown as soon as it is known; a blank return date
// then takes the end of the 52 weeks.
void Wizard_SMP::ShowLeaveDates(bool fillReturn) {
    const auto first = common::SerialOf(FirstDayBox->text().trimmed().toStdString());
    if (!first) {
        for (QLabel* date : CalculatedDates)
            date->clear();
        return;
    }
    const LeaveDates d = LeaveDatesFrom(*first);
    const int dates[] = {d.HighRateEnd, d.Week26End, d.PaidEnd, d.LeaveEnd};
    for (size_t i = 0; i < 4; ++i)
        CalculatedDates[i]->setText(LongDate(dates[i]));
    if (fillReturn && ReturnBox->text().trimmed().isEmpty()) ReturnBox->setText(Q(DateText(d.LeaveEnd)));
}

bool Wizard_SMP::DatesNext() {
    ShowLeaveDates(true);
    auto first = common::SerialOf(FirstDayBox->text().trimmed().toStdString());
    const std::string format = "The date format is  dd/mm/yy or dd/mm/yyyy";
    if (FirstDayBox->text().trimmed().isEmpty()) {
        context_.Prompter.Tell(
            "No Start Date",
            Paragraphs({"You have failed to add a date for the start of the Maternity Period.",
                        "The program will not be able to calculate Maternity Pay if you do not "
                        "enter a start date."}),
            Icon::Error);
        FirstDayBox->setFocus();
        return false;
    }
    if (!first) {
        context_.Prompter.Tell("Error in Date Format",
                               Paragraphs({"You have entered the start date in the wrong format.", format,
                                           "Return and correct this error."}),
                               Icon::Error);
        FirstDayBox->setFocus();
        return false;
    }
    if (ReturnBox->text().trimmed().isEmpty()) {
        context_.Prompter.Tell(
            "No return to work date",
            Paragraphs(
                {"You have failed to add a date for the end of the Maternity Period - the date of return "
                 "to normal work.",
                 "The program must have some date in this field.",
                 "It is normal to start with the \"Last day of the 52 week maternity period.\" even "
                 "although the employee is unlikely to take the full years maternity leave.",
                 "This return to work date can be change when the employee indicates the actual date she "
                 "intends to return to work."}),
            Icon::Error);
        ReturnBox->setFocus();
        return false;
    }
    auto back = common::SerialOf(ReturnBox->text().trimmed().toStdString());
    if (!back) {
        context_.Prompter.Tell("Error in Date Format",
                               Paragraphs({"You have entered the return to work date in the wrong format.",
                                           format, "Return and correct this error."}),
                               Icon::Error);
        ReturnBox->setFocus();
        return false;
    }
    if (*back < *first) {
        context_.Prompter.Tell(
            "Return date is wrong",
            "The maternity start date is later than the date entered for return to normal work.  "
            "This cannot be accepted by the program.",
            Icon::Error);
        return false;
    }
    SetLeaveDates(context_.Session.CurrentEmployee, *first, *back);
    context_.Session.Data.WriteEmployeeRecord(employee_, context_.Session.CurrentEmployee);
    return true;
}

void Wizard_SMP::ShowLastDates() {
    int total = 0;
    double weeks = 0;
    bool stopped = false;
    auto first = common::SerialOf(context_.Session.CurrentEmployee.MaternityStartDate.Trimmed());
    for (size_t b = 0; b < 5; ++b) {
        const int w = WeeksBox[b]->text().trimmed().toInt();
        WeeksBox[b]->setText(w > 0 ? QString::number(w) : QString());
        total += w;
        if (w <= 0) stopped = true;
        weeks += w;
        LastDate[b]->setText(!stopped && first ? Q(DateText(*first + static_cast<int>(weeks) * 7 - 1))
                                               : QString());
    }
    TotalWeeks->setText(QString::number(total));
}

bool Wizard_SMP::ContractNext() {
    store::EmployeeRecord& employee = context_.Session.CurrentEmployee;
    std::array<store::ContractualMaternityBand, 5> bands{};
    if (ContractCheck->isChecked()) {
        for (size_t b = 0; b < 5; ++b) {
            const int weeks = WeeksBox[b]->text().trimmed().toInt();
            if (auto refusal = CountOutOfRange(weeks, MostStatutoryPayWeeks, "weeks")) {
                context_.Prompter.Tell(refusal->Title, refusal->Text, Icon::Error);
                WeeksBox[b]->setFocus();
                return false;
            }
            bands[b].Weeks = static_cast<float>(weeks);
            bands[b].PayBasis = static_cast<std::int16_t>(PayList[b]->currentIndex() + 1);
        }
        if (auto refusal = CheckContractBands(bands)) {
            context_.Prompter.Tell(refusal->Title, refusal->Text, Icon::Error);
            return false;
        }
    }
    employee.HasContractualMaternityPay = ContractCheck->isChecked() ? 1 : 0;
    employee.ContractualMaternityBands = bands;
    context_.Session.Data.WriteEmployeeRecord(employee_, employee);
    return true;
}

void Wizard_SMP::Calculate() {
    store::Session& session = context_.Session;
    store::EmployeeRecord& employee = session.CurrentEmployee;
    const std::string text = CalcReturnBox->text().trimmed().toStdString();
    const int period = session.CurrentTaxPeriod;
    const MonthRefusal refusal = CheckNewSchemeMonth(employee, text, period);
    auto stop = [this](const char* title, const std::string& message) {
        context_.Prompter.Tell(title, message, Icon::Error);
        CalcReturnBox->setFocus();
    };
    switch (refusal) {
    case MonthRefusal::NoReturnDate:
        return stop(
            "No Return to Work Date.",
            Paragraphs({"There is no\"Date of Return to Work.\"",
                        "Calculation of SMP is not possible without this date.",
                        "Return and enter a date - even if has to be an approximate date at this time."}));
    case MonthRefusal::BadReturnDate:
        return stop(
            "Error in Date Format",
            Paragraphs({"You have entered the return to work date in the wrong format.",
                        "The date format is  dd/mm/yy or dd/mm/yyyy", "Return and correct this error."}));
    case MonthRefusal::ReturnBeforeStart: {
        const auto refusal = ReturnBeforeMaternityStart();
        return stop(refusal.Title.c_str(), refusal.Text);
    }
    default:
        break;
    }
    // The date is kept even when the month is refused below.
    employee.ReturnToWorkDate.Set(DateText(*common::SerialOf(text)));
    session.Data.WriteEmployeeRecord(employee_, employee);
    if (refusal == MonthRefusal::NotReachedYet)
        return stop("Not reached the Maternity Period yet.",
                    Paragraphs({"The Start date for Maternity Period is later than this tax period.",
                                "The SMP calculations are therefore not valid this month."}));
    if (refusal == MonthRefusal::ReturnedToWork)
        return stop(
            "Employee has returned to work.",
            Paragraphs(
                {"This employee's \"Return to Work Date\" was in an earlier tax period which means that "
                 "there is no SMP due this month.",
                 "SMP calculations are therefore not valid this month."}));
    // Skipping the set-up skipped its average salary page and the question there.
    if (!CalculationFromContractPage &&
        !GoOnBelowLowerEarningsLimit(CurrentAdjustment.StatutoryPayAverageMonthlyPay))
        return;
    Month = CalculateNewSchemeMonth(employee, CurrentAdjustment, session.Tax, period);
    ShowPage(Wizard_SMP7);
}

PayBoxes Wizard_SMP::PayPageBoxes() const {
    return {BoxValue(StatutoryBox), BoxValue(ContractualBox), BoxValue(NormalWorkBox), BoxValue(KITBox),
            BoxValue(BackdatedBox)};
}

void Wizard_SMP::FixTotalPay() {
    const PayBoxes boxes = PayPageBoxes();
    ShowAmount(TotalBox, statutory::FixTotalPay(boxes, Month.HasContract));
    if (auto lines = TotalPayExplanation(boxes, Month.HasContract))
        for (size_t i = 0; i < 3; ++i)
            Explanation[i]->setText(Q((*lines)[i]));
}

void Wizard_SMP::ReloadPayPage() {
    Month.KITExtraPay = BoxValue(KITBox);
    LoadPage(Wizard_SMP7);
}

void Wizard_SMP::OpenKITDays() {
    auto* dialog = new Wizard_SMP_KITdays(context_, employee_, parentWidget());
    auto saved = std::make_shared<bool>(false);
    connect(dialog, &Wizard_SMP_KITdays::Saved, this, [this, saved] {
        *saved = true;
        Month.StatutoryAmount = BoxValue(StatutoryBox);
        Month.ContractualAmount = BoxValue(ContractualBox);
        Month.KITExtraPay =
            CountStatutoryPayDaysInMonth(context_.Session.CurrentEmployee, context_.Session.CurrentTaxPeriod,
                                         Month.StatutoryAmount, Month.ContractualAmount);
        LoadPage(Wizard_SMP7);
    });
    // The page is disabled while the dialog is open; once the days are stored the keys go on to Next.
    connect(dialog, &QObject::destroyed, this, [this, saved] {
        setEnabled(true);
        if (*saved && CurrentPage() == Wizard_SMP7) NextBtn->setFocus(Qt::OtherFocusReason);
    });
    setEnabled(false);
    // Centred on the screen; at the larger zoom, near the top so that all ten rows show.
    common::ui::CentreWindow(*dialog, context_.Screen);
    if (context_.Screen.ZoomLevel == 2)
        common::ui::PlaceWindow(*dialog, QPoint(dialog->x(), common::ui::TwipsToPixelsY(150, dialog)));
    dialog->show();
}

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
    auto* dialog = new Wizard_SMP_backdated(context_, CurrentAdjustment, parentWidget());
    connect(dialog, &Wizard_SMP_backdated::Saved, this, [this](double amount) {
        CurrentAdjustment.BackdatedSMP = static_cast<float>(amount);
        LoadPage(Wizard_SMP7);
    });
    // OK, Cancel or Escape: back on the pay page with Next ready.
    connect(dialog, &QObject::destroyed, this, [this] {
        setEnabled(true);
        NextBtn->setFocus();
    });
    setEnabled(false);
    common::ui::CentreWindow(*dialog, context_.Screen);
    dialog->show();
}

void Wizard_SMP::PayNext() {
    store::Session& session = context_.Session;
    SMPTotalPayThisMonth = BoxValue(TotalBox);
    const PayBoxes boxes = PayPageBoxes();
    const NewSchemeOutcome out =
        StoreNewSchemeResult(CurrentAdjustment, Month, SMPTotalPayThisMonth, boxes, Who(), session.Tax);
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
    if (out.PensionSettingsMessage)
        context_.Prompter.Tell("Pension settings", Paragraphs({Pension1, Pension2, Pension3}),
                               Icon::Information);
    if (out.PensionPage) {
        ShowAmount(EmployeePensionBox, out.EmployeePensionablePay);
        ShowAmount(EmployerPensionBox, out.EmployerPensionablePay);
        ShowPage(Wizard_SMP8);
        NextBtn->setFocus();
        return;
    }
    if (session.CurrentEmployee.PensionScheme != 1) NonMemberMessages();
    Save();
}

void Wizard_SMP::NonMemberMessages() {
    const int type = context_.Session.CurrentEmployee.EmployeeType;
    const std::string special = "If the employee is being paid less than normal full salary you will have to "
                                "open the \"Special Salary\" box "
                                "and adjust the pension contribution (to the figure advised by the Health "
                                "Authority, or 6% of this month's "
                                "salary if no information is available from the Authority.)";
    if (type == 6)
        context_.Prompter.Tell(
            "Pension may need adjusted.",
            Paragraphs({"This employee has their pension contribution sent to the Pension Agency by "
                        "the Health Authority.",
                        "The program has not adjusted the standard monthly contribution.", special}),
            Icon::Information);
    if (type == 4)
        context_.Prompter.Tell(
            "Pension and Car Allowance may need adjusted.",
            Paragraphs(
                {"This employee is a registrar and their pension contribution is sent to the Pension Agency "
                 "by "
                 "the Health Authority.",
                 "The program has not adjusted the standard monthly contribution.",
                 "If the registrar is being paid less than normal full salary you will have to open the "
                 "\"Special Salary\" box and adjust the pension contribution (to the figure advised by the "
                 "Health Authority, or 6% of this month's salary if no information is available from the "
                 "Authority.)",
                 "Car Allowance - The program has not changed the car allowance.  Some registrars are "
                 "allowed "
                 "to retain the allowance - some are not.  If the car allowance is not to be paid in the "
                 "maternity period then open the \"Special Salary\" window and set the car allowance to "
                 "zero."}),
            Icon::Information);
}

void Wizard_SMP::PensionFinish(EntryBox* employeeBox, EntryBox* employerBox, double tolerance) {
    if (HasPensionableExtras(CurrentAdjustment)) WarnPensionableExtras(context_.Prompter, "SMP");
    const double employer = BoxValue(employerBox);
    CurrentAdjustment.EmployeePensionablePay = static_cast<float>(BoxValue(employeeBox));
    CurrentAdjustment.EmployerPensionablePay = static_cast<float>(employer);
    const bool changed = std::fabs(employer - NormalSalary(Who().Standing)) > tolerance;
    const HoursDecision decision = DecidePensionableHours(context_.Session.CurrentEmployee, changed);
    if (!ConfirmUsualHours(context_.Prompter, decision)) return;
    ApplyPensionableHours(CurrentAdjustment, decision, employer, Who());
    Save();
}

void Wizard_SMP::RecalculateWeeks(statutory::WeeksPricing when) {
    const int high = HighWeeksBox->text().trimmed().toInt();
    const int low = Kind() == KindSMP ? LowWeeksBox->text().trimmed().toInt() : 0;
    const bool smp = Kind() == KindSMP;
    const bool priced = statutory::WeeksPriced(Kind(), high, low, when);
    // After the backdated SMP the month's own SMP beyond the limits counts as 0 and the total still shows.
    if (priced || when == statutory::WeeksPricing::Backdated) {
        const double amount = !priced ? 0.0
                                      : WeeklySchemeAmount(Kind(), smp ? high : 0, smp ? low : high,
                                                           CurrentAdjustment.StatutoryPayAverageMonthlyPay,
                                                           context_.Session.Tax, Who().PayCategory);
        const bool backdated = smp && std::fabs(CurrentAdjustment.BackdatedSMP) > 0.001;
        ShowAmount(WeeksAmountBox, backdated ? common::RoundToPence(amount) +
                                                   common::RoundToPence(CurrentAdjustment.BackdatedSMP)
                                             : amount);
        SalaryChangeLabel->setVisible(backdated);
        if (backdated)
            SalaryChangeLabel->setText("(Includes a £" +
                                       Q(common::FormatAmountText(CurrentAdjustment.BackdatedSMP)) +
                                       " adjustment because of a salary change.)");
    } else {
        if (smp) CurrentAdjustment.BackdatedSMP = 0;
        SalaryChangeLabel->hide();
        WeeksAmountBox->clear();
    }
}

void Wizard_SMP::OldWeeksNext() {
    const int high = HighWeeksBox->text().trimmed().toInt();
    const int low = LowWeeksBox->text().trimmed().toInt();
    const std::string x = X();
    const int weeks = Kind() == KindSMP ? high + low : high;
    for (int count : {high, low})
        if (auto refusal = CountOutOfRange(count, MostStatutoryPayWeeks, "weeks")) {
            context_.Prompter.Tell(refusal->Title, refusal->Text, Icon::Error);
            (count == high ? HighWeeksBox : LowWeeksBox)->setFocus();
            return;
        }
    const int warnAbove = Kind() == KindSPP ? 2 : 5;
    if (weeks > warnAbove) {
        std::string text =
            Kind() == KindSPP
                ? Paragraphs({"You have allocated " + std::to_string(weeks) + " weeks SPP in this month",
                              "This would be very unusual.", "The maximum normal allowance is 2 weeks.",
                              "Do you want to continue?"})
                : Paragraphs(
                      {"You have allocated " + std::to_string(weeks) + " weeks " + x + " in this month",
                       "This would be very unusual.",
                       "Normally only 4 or 5 weeks can be allocated in a month, depending on the "
                       "number of Sundays in the month.",
                       "There is more information about allocation of " + x +
                           " weeks in a month in the HELP screen.",
                       "Do you want to continue?"});
        if (context_.Prompter.Ask("Possible too many weeks.", text, Icon::Information, Buttons::YesNoCancel,
                                  Answer::Yes) != Answer::Yes)
            return;
    }
    if (Kind() == KindSMP) {
        CurrentAdjustment.SMPHigherRateWeeks = static_cast<std::int16_t>(high);
        CurrentAdjustment.SMPLowerRateWeeks = static_cast<std::int16_t>(low);
    } else if (Kind() == KindSPP) {
        CurrentAdjustment.SPPWeeks = static_cast<std::int16_t>(high);
    } else {
        CurrentAdjustment.SAPWeeks = static_cast<std::int16_t>(high);
    }
    SMPWeeklySchemeAmount = BoxValue(WeeksAmountBox);
    if (Kind() == KindSMP) {
        const double smp = WeeklySchemeAmount(0, high, low, CurrentAdjustment.StatutoryPayAverageMonthlyPay,
                                              context_.Session.Tax, Who().PayCategory);
        // An amount typed over the calculated one is kept as a salary-change adjustment.
        if (std::fabs(SMPWeeklySchemeAmount - smp - CurrentAdjustment.BackdatedSMP) > 0.01)
            CurrentAdjustment.BackdatedSMP =
                static_cast<float>(common::RoundToPence(SMPWeeklySchemeAmount) - common::RoundToPence(smp));
    }
    if (auto clash = TwoPaymentsMessage(CurrentAdjustment)) {
        context_.Prompter.Tell(
            "Cannot allocate two statutory payments.",
            Paragraphs({*clash,
                        "Click on OK, return to first screen and use the button to clear all SMP, "
                        "SPP and SAP details this month and start again.",
                        "If a situation arises where two statutory payments must be made contact "
                        "the helpline for advice."}),
            Icon::Warning);
        return;
    }
    ShowPage(Wizard_SMP_Old3);
}

void Wizard_SMP::ChooseOldOption(int option) {
    OldOption[static_cast<size_t>(option)]->setChecked(true);
    const double statutory = BoxValue(OldStatutoryBox);
    const double normal = NormalSalary(Who().Standing);
    OldExtraBox->setEnabled(option == 4);
    OldExtraLabel->setEnabled(option == 4);
    OldExtraPound->setEnabled(option == 4);
    OtherPayLabel->setVisible(option == 3);
    AddPaymentLabel->setVisible(option == 4);
    OldPaymentBox->setReadOnly(option != 3);
    if (option == 4)
        ShowAmount(OldExtraBox, CurrentAdjustment.StatutoryNonPaidPeriodPayment);
    else
        OldExtraBox->clear();
    const double typed = statutory + CurrentAdjustment.StatutoryPaymentAboveStatutory;
    ShowAmount(OldPaymentBox,
               OldSchemePaymentForOption(option, statutory, BoxValue(OldExtraBox), typed, normal));
    if (option == 3)
        OldPaymentBox->setFocus();
    else if (option == 4)
        OldExtraBox->setFocus();
    else if (NextBtn->isVisible() && NextBtn->isEnabled())
        NextBtn->setFocus();
}

// A click in the payment box, or a key that would change it, under an option that fills it.
void Wizard_SMP::OldPaymentBoxTouched() {
    int option = -1;
    for (int i = 0; i < 5; ++i)
        if (OldOption[static_cast<size_t>(i)]->isChecked()) option = i;
    if (option < 0 || option == 3) return;
    const std::string x = X();
    const std::string q = "\"";
    const std::string intro =
        "You cannot adjust the actual payment in the month when you have chosen the option to " + q;
    const std::string other =
        "If you want to pay a different amount choose one of the other options - the "
        "fourth option will allow you to enter any payment into this field, the employee "
        "will be paid that payment which will include any " +
        x + " element";
    std::string text;
    switch (option) {
    case 0:
        text =
            Paragraphs({intro + "pay only " + x + " this month." + q,
                        "Choose one of the other options - the fourth option will allow you to enter any "
                        "payment into this field, the employee will be paid that payment which will include "
                        "any " +
                            x + " element"});
        break;
    case 1:
        text = Paragraphs({intro + "pay FULL salary this month." + q,
                           "The full salary has been set automatically.", other});
        break;
    case 2:
        text = Paragraphs({intro + "half salary plus " + x + " this month." + q,
                           "Half salary plus " + x + " has been set automatically.", other});
        break;
    default:
        text = Paragraphs({intro + "add a payment for the non-" + x + " period in the month." + q,
                           "The payment will be constructed from the " + x +
                               " payment and the amount you enter for the non-" + x + " period of the month.",
                           other});
        break;
    }
    context_.Prompter.Tell("Cannot change.", text, Icon::Information);
    (option == 4 ? static_cast<QWidget*>(OldExtraBox) : NextBtn)->setFocus();
}

bool Wizard_SMP::eventFilter(QObject* watched, QEvent* event) {
    const auto key = [event] {
        return event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    };
    const bool enter = key() == Qt::Key_Return || key() == Qt::Key_Enter;
    for (QRadioButton* option : OldOption)
        if (watched == option && enter) {
            option->click();
            return true;
        }
    if (watched == FirstDayBox && enter) {
        NextBtn->setFocus(Qt::TabFocusReason); // Down goes to the return date, Enter to Next
        return true;
    }
    for (size_t b = 0; b < 5; ++b) {
        if (watched == WeeksBox[b] && enter) {
            PayList[b]->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == PayList[b] && event->type() == QEvent::KeyPress && !enter) {
            steppingList_ = true;
            QTimer::singleShot(0, this, [this] { steppingList_ = false; });
        }
    }
    if (event->type() == QEvent::FocusIn && Kind() == KindSMP) {
        if (watched == HighWeeksBox)
            WeeksHint->setText(
                "The upper box will accept the number of HIGH RATE weeks this month.  The maximum "
                "number of high rate weeks is 6.  The button \"Examine weeks ...\" will show the "
                "number of weeks allocated in previous months.");
        else if (watched == LowWeeksBox)
            WeeksHint->setText(
                "The lower box will accept the number of LOW RATE weeks this month.  Low rate weeks "
                "are paid at £" +
                Q(common::FormatAmountText(context_.Session.Tax.SMPStandardRate)) +
                " per week, or 90% of average weekly salary, whichever is the lower.");
        else if (watched == WeeksAmountBox)
            WeeksHint->setText(
                "The value in this box should not be changed, unless in the special circumstances "
                "when SMP must be adjusted for a salary change - see the HELP screen.");
    }
    if (watched == OldExtraBox && key() == Qt::Key_Right) {
        OldPaymentBox->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == OldPaymentBox && OldOption[4]->isChecked()) {
        // Under option 4 the payment is made up from the two boxes: the box hands the focus on, and Left
        // goes back to the payment for the days at work.
        if (event->type() == QEvent::FocusIn) {
            NextBtn->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key() == Qt::Key_Left) {
            OldExtraBox->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    if (watched == OldPaymentBox && TriesToChangeBox(event) && !OldOption[3]->isChecked()) {
        OldPaymentBoxTouched();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Leaving a date box: a blank box is left alone; characters that cannot make a date, or a text that is no
// date, empty the box and keep the focus there (no message when the focus went to the box's own calendar);
// a date is shown as dd/mm/yyyy. True when the box holds a date or nothing.
bool Wizard_SMP::CheckLeftDate(EntryBox* box, QPushButton* calendar) {
    const std::string text = box->text().trimmed().toStdString();
    if (text.empty()) return true;
    if (common::CheckDateCharacters(text, context_.Prompter) != 0) {
        box->clear();
        box->setFocus();
        return false;
    }
    if (common::SerialOf(text)) return true; // shown as dd/mm/yyyy by the box itself
    if (QApplication::focusWidget() != calendar) {
        context_.Prompter.Tell(
            "Error in Date Format",
            Paragraphs({"You have entered the date in the wrong format.",
                        "The date format is  dd/mm/yy or dd/mm/yyyy", "Return and correct this error."}),
            Icon::Warning);
        box->setFocus();
    }
    box->clear();
    return false;
}

void Wizard_SMP::SetText(QObject* target, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(target))
        frame->setTitle(text);
}

void Wizard_SMP::ApplyKindTexts() {
    for (const KindText& t : kindTexts_)
        SetText(t.Target, Kind() == KindSAP ? t.Sap : Kind() == KindSPP ? t.Spp : t.Smp);
}

void Wizard_SMP::OpenCalendar(EntryBox* box, QWidget* next) {
    common::ui::Miscellaneous_CalendarFrm::Shared().Open(this, box, next, context_.Screen);
}

void Wizard_SMP::OldPaymentNext() {
    int option = -1;
    for (int i = 0; i < 5; ++i)
        if (OldOption[static_cast<size_t>(i)]->isChecked()) option = i;
    SMPTotalPayThisMonth = BoxValue(OldPaymentBox);
    const OldSchemeOutcome out = ApplyOldSchemePayment(CurrentAdjustment, option, BoxValue(OldStatutoryBox),
                                                       BoxValue(OldExtraBox), SMPTotalPayThisMonth, Who());
    const std::string x = X();
    if (out.NotePosts > 0)
        context_.Prompter.Tell(
            "Note",
            Paragraphs({"This employee is paid from " + std::to_string(out.NotePosts) + " separate sources.",
                        "The computer cannot decide how the " + x +
                            " payment is to be split between the sources of pay.",
                        "The computer places the " + x +
                            " payment as a special salary in the first available source of pay and reduces "
                            "the other "
                            "sources of pay to zero.",
                        "If the " + x +
                            " is to be distributed across the sources of pay in a different way, the "
                            "operator should adjust the special salaries."}),
            Icon::Information);
    if (out.PensionPage) {
        ShowAmount(OldEmployeePensionBox, out.EmployeePensionablePay);
        ShowAmount(OldEmployerPensionBox, out.EmployerPensionablePay);
        ShowPage(Wizard_SMP_old4);
        NextBtn->setFocus();
        return;
    }
    if (out.PensionSettingsMessage)
        context_.Prompter.Tell("Pension settings", Paragraphs({Pension1, Pension2, Pension3}),
                               Icon::Information);
    if (context_.Session.CurrentEmployee.PensionScheme != 1) NonMemberMessages();
    Save();
}

void Wizard_SMP::Examine() {
    if (Kind() == KindSPP) {
        int sum = 0;
        std::string lines;
        for (int m = 1; m <= context_.Session.CurrentTaxPeriod; ++m) {
            const int weeks = Reader()(m).SPPWeeks;
            if (weeks <= 0) continue;
            sum += weeks;
            lines += "\n\n            " + std::to_string(weeks) + " weeks were allocated in " +
                     store::Trim(store::MonthNames()[static_cast<size_t>(m)]) + ".";
        }
        context_.Prompter.Tell(
            "Previous months",
            sum == 0 ? "There have been no weeks of Statutory Paternity pay allocated in previous months."
                     : "There have been " + std::to_string(sum) +
                           " weeks of Statutory Paternity pay allocated in previous months.\n\nThe "
                           "weeks were allocated thus:-" +
                           lines,
            Icon::Information);
        return;
    }
    auto* display =
        new Wizard_SMPPreviousfrm(context_, Kind(), ReadPreviousWeeks(Kind(), Reader()), parentWidget());
    connect(display, &QObject::destroyed, this, [this] {
        setEnabled(true);
        NextBtn->setFocus();
    });
    setEnabled(false);
    display->show();
}

void Wizard_SMP::OldBackdatedSMP() {
    const int period = context_.Session.CurrentTaxPeriod;
    if (period == 1) {
        context_.Prompter.Tell(
            "Not applicable this month.",
            Paragraphs({"This facility is not designed to work in the first month of a tax year.",
                        "If the salary increase means that an adjustment must be made to SMP payments in the "
                        "previous "
                        "year you will have to calculate the adjustment manually and insert the SMP payment "
                        "due this "
                        "month in the \"Calculated amount of SMP\" field."}),
            Icon::Information);
        return;
    }
    if (context_.Prompter.Ask(
            "Backdated SMP",
            Paragraphs(
                {"This button should only be used when you have been forced to change the Average Monthly "
                 "Salary for SMP because the employee has had a salary increase (inflation increase and/or "
                 "an "
                 "increment) during the SMP period.",
                 "The new rules require any SMP calculations in earlier months to be upgraded using the new "
                 "Average Monthly Salary.",
                 "You should have entered the new Average Monthly Salary in the first SMP Wizard screen (see "
                 "HELP screen there).",
                 "Click on OK to continue."}),
            Icon::Information, Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return;
    if (context_.Prompter.Ask(
            "Backdated SMP",
            Paragraphs(
                {"You should have entered any high or low weeks for this month.  The figure for SMP payment "
                 "for "
                 "this month will therefore be showing in the \"Calculated amount of SMP\" field.",
                 "If you click on the OK button the computer will calculated the amount of backdated SMP due "
                 "because the previous months have to be recalculated with the new Average Monthly Salary "
                 "figure.",
                 "The program will add this backdated amount to the SMP figure which has already been "
                 "calculated for this month and this total figure will be processed as the SMP payment this "
                 "month.",
                 "Click on OK to carry out the calculations."}),
            Icon::Information, Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return;
    const double total = OldSchemeBackdatedSMP(period, CurrentAdjustment.StatutoryPayAverageMonthlyPay,
                                               context_.Session.Tax, Who().PayCategory, Reader());
    context_.Prompter.Tell(
        "Backdated SMP",
        Paragraphs(
            {"The program has calculated that the SMP payments in previous months must be increased by \xA3" +
                 common::FormatAmountText(total) +
                 " to take account of the new Average Monthly Salary figure.",
             "If you click on OK this amount will be added to the SMP payment figure for this month.",
             "If the employee is receiving only SMP this higher figure will be paid this month to correct "
             "the "
             "SMP payments to date.",
             "If the employee is being paid more than basic SMP (eg Whitley Council contract) then she will "
             "not "
             "be paid any more but the practice will receive a bigger SMP recovery from PAYE this month.",
             "Click on OK to continue."}),
        Icon::Information);
    CurrentAdjustment.BackdatedSMP = static_cast<float>(total);
    RecalculateWeeks(statutory::WeeksPricing::Backdated);
}

void Wizard_SMP::Back() {
    switch (CurrentPage()) {
    case Wizard_SMP0:
        close();
        break;
    case Wizard_SMP1:
        ShowPage(Wizard_SMP0);
        break;
    case Wizard_SMP2:
        ShowPage(Wizard_SMP1);
        break;
    case Wizard_SMP3:
        ShowPage(Wizard_SMP2);
        break;
    case Wizard_SMP4:
        ShowPage(Wizard_SMP3);
        break;
    case Wizard_SMP5:
        ShowPage(Wizard_SMP4);
        break;
    case Wizard_SMP6:
        ShowPage(CalculationFromContractPage ? Wizard_SMP5 : Wizard_SMP2);
        break;
    case Wizard_SMP7:
        ShowPage(Wizard_SMP6);
        break;
    case Wizard_SMP8:
        ShowPage(Wizard_SMP7);
        break;
    case Wizard_SMP_Old1:
        ShowPage(Wizard_SMP0);
        break;
    case Wizard_SMP_Old2:
        ShowPage(Wizard_SMP_Old1);
        break;
    case Wizard_SMP_Old3:
        ShowPage(Wizard_SMP_Old2);
        break;
    case Wizard_SMP_old4:
        ShowPage(Wizard_SMP_Old3);
        break;
    }
}

void Wizard_SMP::Remove() {
    store::Session& session = context_.Session;
    if (CurrentPage() == Wizard_SMP3) {
        if (context_.Prompter.Ask(
                "Check again.",
                "This will remove all of the setup information that had been entered about this "
                "employee's Maternity/Adoption leave.\n\nAre you sure?",
                Icon::Question, Buttons::YesNoCancel, Answer::No) != Answer::Yes)
            return;
        RemoveLeaveSetup(session.CurrentEmployee);
        session.Data.WriteEmployeeRecord(employee_, session.CurrentEmployee);
        context_.Prompter.Tell("Success.", "The employee's setup information for SMP/SAP has been removed.",
                               Icon::Information);
        close();
        return;
    }
    const std::string text = Paragraphs(
        {"This button will remove all data that has been entered this month, for this employee, about SMP, "
         "SPP or SAP.",
         "This can be useful if you want to start allocating statutory payments to this employee again.",
         "Salary will be returned to \"Basic\" salary and pension contributions (if applicable) will be "
         "reset to "
         "basic amounts.",
         "Click on OK to continue."});
    if (context_.Prompter.Ask("Remove SMP/SAP/SPP", text, Icon::Information, Buttons::OkCancel,
                              Answer::Cancel) != Answer::Ok)
        return;
    RemoveStatutoryPay(session.PayrunAdjustments[static_cast<size_t>(employee_)], Who());
    close();
}

void Wizard_SMP::Save() {
    SaveStatutoryPayAdjustment(context_.Session, CurrentAdjustment);
    close();
}

QWidget* OpenStatutoryPayWizard(const payrun::ui::PayrunScreenContext& context, int employee,
                                QWidget* parent) {
    return new Wizard_SMP(context, employee, parent);
}

} // namespace statutory::ui
