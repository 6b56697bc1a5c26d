/*
 * Builds the four monthly cards and turns their controls into arguments for the printout routines.
 * A card's constructor lays out its own controls and then calls FinishLayout for the shared
 * footer; Entering puts the choices back to their starting state whenever the card is shown. On OK
 * a card collects its choices, reads the payroll year afresh and passes a callback to RunChecked,
 * which adds the colour setting and picks the single or the series run. Cards share the session,
 * and some of them write the chosen month or employee back to it.
 */
#include "printing/ui/MonthlyCards.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "common/ui/Caption.h"
#include "common/ui/CardFooter.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/MonthlyPrintRuns.h"
#include "printing/Payslips.h"
#include "printing/ui/CardPrinting.h"
#include "printing/ui/CardWidgets.h"
#include "store/Tables.h"

namespace printing::ui {

namespace {

// Tooltip of the fourth P11 option for as long as no opener is set for it.
constexpr const char* ComplianceLater =
    "The compliance unit file comes with the e-filing release of the program.";

// Item 0 is month 1, so callers add 1 to an index and take 1 from a month: month 5 is item 4.
// Clearing first keeps a refill from doubling the list.
void FillMonths(QComboBox* combo) {
    combo->clear();
    for (int m = 1; m <= 12; ++m)
        combo->addItem(platform::FromCp1252(MonthName(m)));
}

} // namespace

// The suffix is only stored here; FinishLayout uses it later to make the footer's controls.
MonthlyCard::MonthlyCard(const PrintMenuContext& context, const QString& suffix, QWidget* parent)
    : PrintCard(parent), context_(context), suffix_(suffix) {
    context_.Prompter.SetOwner(this);
}

// Each card's constructor calls this once, before it connects anything to OK: the button pointers
// are null until the footer has been made.
void MonthlyCard::FinishLayout(QBoxLayout* layout, const QString& colourName) {
    // Made after the card's own controls, so Tab reaches them last.
    auto* grid = new QGridLayout;
    layout->addLayout(grid, 1);
    const auto foot = common::ui::AddCardFooter(this, grid, 0, colourName, suffix_, context_.PrinterSetup);
    ColourCheck = foot.Colour;
    ToPdfCheck = foot.ToPdf;
    OK = foot.OK;
    Setup = foot.Setup;
    Help = foot.Help;
    Cancel = foot.Cancel;
}

// Read again at each OK, so a printout reflects the data, practice and tax settings of that moment
// and not those of when the card was made.
PayrollYear MonthlyCard::ReadYear() const {
    return ReadPayrollYear(context_.Session.Data, context_.Session.Practice, context_.Session.Tax);
}

void MonthlyCard::FillEmployees(common::ui::EmployeeList* list) const {
    // Lasts until the function returns, so it covers the filling of the list as well.
    const common::ui::Hourglass wait; // the whole employee file is read
    list->Fill(PayslipEmployeeList(context_.Session.Data));
}

void MonthlyCard::ColourFromPractice() {
    common::ui::TickColourForColourPrinter(ColourCheck, context_.Session.Practice.ColourPrinting);
}

// The callback may run more than once, first on a recording and then on the real output, so it
// must give the same result each time. The cards therefore settle the year, the choices and the
// time before calling this, and the callback only reads them.
bool MonthlyCard::RunChecked(const std::function<bool(common::PrintJob&)>& print, bool series) {
    const int colour = ColourCheck->isChecked() ? 1 : 0;
    const auto run = [&](common::PrintJob& job) {
        // Set inside the wrapper because every job handed to the callback, the recording included,
        // needs the colour choice before drawing starts.
        job.PrintInColour = colour;
        return print(job);
    };
    return series ? PrintCardSeries(context_, this, ToPdfCheck->isChecked(), run)
                  : PrintCardDocument(context_, this, ToPdfCheck->isChecked(), run);
}

// ---- Card 2 ----

SummaryCard::SummaryCard(const PrintMenuContext& context, QWidget* parent)
    : MonthlyCard(context, "2", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* month = new QGroupBox("Tax Month", this);
    auto* ml = new QVBoxLayout(month);
    Combo3 = new QComboBox(month);
    Combo3->setObjectName("Combo3");
    ml->addWidget(Combo3);
    top->addWidget(month);
    auto* type = new QGroupBox("Type of Summary", this);
    auto* tl = new QVBoxLayout(type);
    SummaryTypeOption[0] = Option("SummaryTypeOption0", "Summary of payroll calculations", type);
    SummaryTypeOption[1] = Option("SummaryTypeOption1", "Employer's payment record (P32)", type);
    for (auto* o : SummaryTypeOption)
        tl->addWidget(o);
    top->addWidget(type);
    PrintSizeFrame = new QGroupBox("Print Size", this);
    PrintSizeFrame->setObjectName("PrintSizeFrame");
    auto* sl = new QVBoxLayout(PrintSizeFrame);
    PrintOption[0] = Option("PrintOption0", "Large size( prints on two pages)", PrintSizeFrame);
    PrintOption[1] = Option("PrintOption1", "Small size (prints on one page)", PrintSizeFrame);
    for (auto* o : PrintOption)
        sl->addWidget(o);
    top->addWidget(PrintSizeFrame);
    layout->addLayout(top);
    FinishLayout(layout, "SummaryColourCheck");
    FillMonths(Combo3);
    // The clicked signal comes from the user and not from setChecked, which is why Entering has to
    // enable the frame itself. Index 0 is the payroll summary, the one type with a choice of size.
    for (int i = 0; i < 2; ++i)
        connect(SummaryTypeOption[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { PrintSizeFrame->setEnabled(i == 0); });
    // The activated signal also comes only from the user, so the selection made in Entering does
    // not move the focus on to OK.
    connect(Combo3, qOverload<int>(&QComboBox::activated), this,
            [this] { common::ui::MoveOnFromChoice(Combo3, OK); });
    connect(OK, &QPushButton::clicked, this, &SummaryCard::OK2_Click);
}

// Returns the card to a large payroll summary for the last payrun month. A last payrun in month 5
// selects item 4; with no payrun yet the index is -1 and the list shows no choice.
void SummaryCard::Entering(int lastPayrunMonth) {
    // Before the first payrun there is no month to offer.
    Combo3->setCurrentIndex(context_.Session.Data.ReadCurrentTaxPeriod() < 1 ? -1 : lastPayrunMonth - 1);
    SummaryTypeOption[0]->setChecked(true);
    // A P32 chosen on an earlier visit would otherwise leave the frame disabled, as ticking the
    // option from code sends no click.
    PrintSizeFrame->setEnabled(true);
    PrintOption[0]->setChecked(true);
    ColourFromPractice();
}

void SummaryCard::OK2_Click() {
    // With nothing selected the index is -1 and the month 0, which still goes to the printout
    // routine but is kept out of the session below.
    const int month = Combo3->currentIndex() + 1;
    const auto type = SummaryTypeOption[1]->isChecked() ? SummaryType::P32 : SummaryType::Summary;
    const auto size = PrintOption[1]->isChecked() ? SummarySize::Small : SummarySize::Large;
    // Stored before the run, so the session keeps the chosen month even when the printout is
    // refused or cancelled.
    if (month >= 1) context_.Session.CurrentTaxPeriod = month;
    const auto year = ReadYear();
    // Taken once, outside the callback, so that the recording and the real run get the same time.
    const auto moment = Now();
    RunChecked([&](common::PrintJob& job) { return RunSummaryCard(job, year, month, type, size, moment); });
}

// ---- Card 3 ----

P11Card::P11Card(const PrintMenuContext& context, QWidget* parent) : MonthlyCard(context, "3", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* number = new QGroupBox("Number of Deduction Sheets (P11s)", this);
    auto* nl = new QVBoxLayout(number);
    const char* captions[] = {"For all employees including leavers.", "For current employees only.",
                              "For a single employee.", "For an HMRC inspection"};
    // The first three indexes are cast to P11Choice in OK3_Click, so their order must stay that of
    // the enum. The fourth is handled apart and never reaches the cast.
    for (int i = 0; i < 4; ++i) {
        if (i == 0) nl->addWidget(new QLabel("Print", number));
        if (i == 3) nl->addWidget(new QLabel("File", number));
        OptionDeduct[static_cast<std::size_t>(i)] =
            Option(QString("OptionDeduct%1").arg(i), captions[i], number);
        nl->addWidget(OptionDeduct[static_cast<std::size_t>(i)]);
        connect(OptionDeduct[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { OptionChosen(i); });
    }
    nl->addWidget(new QLabel("or Compliance Unit request.", number));
    // The compliance unit file's wizard joins from the e-filing screens.
    OptionDeduct[3]->setEnabled(false);
    OptionDeduct[3]->setToolTip(ComplianceLater);
    top->addWidget(number);
    // White while offered, in the form's colour while not, as the other cards' employee lists.
    SingleFrame = new common::ui::SingleEmployeeChooser(this, "Combo4", common::ui::FormBackColour(context_.Screen),
                                                        {"ERROR", "There are no employees in the system"});
    // A shortcut to the list inside SingleFrame, not a second control.
    Combo4 = SingleFrame->List();
    top->addWidget(SingleFrame);
    layout->addLayout(top);
    FinishLayout(layout, "P11ColourCheck");
    connect(Combo4, qOverload<int>(&QComboBox::activated), this,
            [this] { common::ui::MoveOnFromChoice(Combo4, OK); });
    connect(OK, &QPushButton::clicked, this, &P11Card::OK3_Click);
}

// Ticking from code sends no click, so OptionChosen is called by hand to withdraw an employee list
// left from an earlier visit.
void P11Card::Entering(int) {
    OptionDeduct[0]->setChecked(true);
    OptionChosen(0);
    ColourFromPractice();
}

// The list is withdrawn for every option before anything else, so it is on offer only while the
// single-employee option (index 2) is the latest choice. Choosing that option again reads the
// employees anew.
void P11Card::OptionChosen(int option) {
    SingleFrame->Withdraw();
    if (option != 2) return;
    // Declared outside the block so that the hourglass ends with the reading, before Offer is
    // given the prompter.
    std::vector<std::pair<int, std::string>> employees;
    {
        const common::ui::Hourglass wait; // the whole employee file is read
        employees = PayslipEmployeeList(context_.Session.Data);
    }
    SingleFrame->Offer(employees, context_.Prompter);
}

// An empty function is allowed: it disables the option again and brings the tooltip back. The
// tests look at the member because the parameter has been moved from.
void P11Card::SetComplianceOpener(std::function<void()> open) {
    OpenCompliance = std::move(open);
    OptionDeduct[3]->setEnabled(static_cast<bool>(OpenCompliance));
    OptionDeduct[3]->setToolTip(OpenCompliance ? QString() : QString(ComplianceLater));
}

void P11Card::OK3_Click() {
    // The compliance request prints nothing here, so it leaves before the year is read or a print
    // run begins.
    if (OptionDeduct[3]->isChecked() && OpenCompliance) {
        OpenCompliance();
        return;
    }
    // The loop stops short of the fourth option, so -1 remains when none of the three printing
    // options is ticked, and the message follows.
    int option = -1;
    for (int i = 0; i < 3; ++i)
        if (OptionDeduct[static_cast<std::size_t>(i)]->isChecked()) option = i;
    if (option < 0) {
        context_.Prompter.Tell("ERROR", "You have failed to make a selection", platform::Icon::Warning);
        return;
    }
    const int employee = SingleFrame->Chosen();
    const auto year = ReadYear();
    RunChecked([&](common::PrintJob& job) {
        // RunP11Card gives a number while RunChecked wants a yes or no: zero is passed on as
        // false.
        return RunP11Card(job, year, static_cast<P11Choice>(option), employee, context_.EmployeePhoto) > 0;
    });
}

// ---- Card 13 ----

StudentLoanCard::StudentLoanCard(const PrintMenuContext& context, QWidget* parent)
    : MonthlyCard(context, "12", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Choose Employee", this);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(new QLabel("This screen gives the ability to print a summary of student loan repayments "
                             "for individual employees.",
                             frame));
    fl->addWidget(new QLabel("Choose the employee:-", frame));
    auto* row = new QHBoxLayout;
    Combo6 = new common::ui::EmployeeList("Combo6", frame);
    auto* label = common::ui::Caption("Employee", Combo6, frame);
    row->addWidget(label);
    row->addWidget(Combo6, 1);
    fl->addLayout(row);
    fl->addStretch(1); // the texts stay together at the top of the frame
    layout->addWidget(frame);
    FinishLayout(layout, "StudentLoanColourCheck");
    connect(Combo6, qOverload<int>(&QComboBox::activated), this,
            [this] { common::ui::MoveOnFromChoice(Combo6, OK); });
    connect(OK, &QPushButton::clicked, this, &StudentLoanCard::OK12_Click);
}

// Refilled on each visit, so employees added or changed since the last one show correctly.
void StudentLoanCard::Entering(int) {
    FillEmployees(Combo6);
    ColourFromPractice();
}

void StudentLoanCard::OK12_Click() {
    const int employee = Combo6->Chosen();
    // Zero leaves the session's employee as it was, but it is still passed to the printout routine
    // below.
    if (employee) {
        context_.Session.CurrentEmployeeNumber = employee;
        // Number and record are replaced together so that the session never pairs one employee's
        // number with another's details.
        context_.Session.CurrentEmployee = context_.Session.Data.ReadEmployeeRecord(employee);
    }
    const auto year = ReadYear();
    const auto moment = Now();
    RunChecked([&](common::PrintJob& job) { return RunStudentLoanCard(job, year, employee, moment); });
}

// ---- Card 14 ----

AttachmentCard::AttachmentCard(const PrintMenuContext& context, QWidget* parent)
    : MonthlyCard(context, "Attach", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Summary of Attachments", this);
    auto* fl = new QVBoxLayout(frame);
    auto* text =
        new QLabel("This can print a summary of the all attachments deducted each month, or it can print "
                   "an annual summary of attachments taken from an individual employeee.",
                   frame);
    text->setWordWrap(true);
    fl->addWidget(text);
    AttachmentOption[0] =
        Option("AttachmentOption0", "All employee attachments made in a particular month.", frame);
    AttachmentOption[1] = Option("AttachmentOption1", "Summary of individual employee's attachments", frame);
    for (int i = 0; i < 2; ++i) {
        fl->addWidget(AttachmentOption[static_cast<std::size_t>(i)]);
        connect(AttachmentOption[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { OptionChosen(i); });
    }
    layout->addWidget(frame);
    SelectFrame = new QGroupBox("Select", this);
    auto* sl = new QGridLayout(SelectFrame);
    combo14 = new QComboBox(SelectFrame);
    combo14->setObjectName("combo14");
    combo15 = new common::ui::EmployeeList("combo15", SelectFrame);
    MonthLabel = common::ui::Caption("Month", combo14, SelectFrame);
    EmployeeLabel = common::ui::Caption("Employee", combo15, SelectFrame);
    sl->addWidget(MonthLabel, 0, 0);
    sl->addWidget(combo14, 0, 1);
    sl->addWidget(EmployeeLabel, 1, 0);
    sl->addWidget(combo15, 1, 1);
    layout->addWidget(SelectFrame);
    FinishLayout(layout, "AttachmentColourCheck");
    // The cast gives both entries the same pointer type, without which the braced list would not
    // compile.
    for (QComboBox* combo : {combo14, static_cast<QComboBox*>(combo15)})
        connect(combo, qOverload<int>(&QComboBox::activated), this,
                [this, combo] { common::ui::MoveOnFromChoice(combo, OK); });
    connect(OK, &QPushButton::clicked, this, &AttachmentCard::OKAttach_Click);
}

// The month must be stored first because OptionChosen(0) selects it. The order of the two pairs
// matters too: the last one decides that the card opens by month, with the employee list emptied
// and disabled.
void AttachmentCard::Entering(int lastPayrunMonth) {
    lastPayrunMonth_ = lastPayrunMonth;
    AttachmentOption[1]->setChecked(true);
    OptionChosen(1);
    AttachmentOption[0]->setChecked(true);
    OptionChosen(0);
    ColourFromPractice();
}

// Both lists are emptied on each change, so only the one in use holds entries and a choice made
// under the other option is lost.
void AttachmentCard::OptionChosen(int option) {
    const bool byMonth = option == 0;
    SelectFrame->setTitle(byMonth ? "Select the month" : "Select the employee");
    combo14->clear();
    combo15->Empty();
    if (byMonth) {
        FillMonths(combo14);
        // Last payrun month 5 selects item 4, while 0 gives -1 and leaves no month chosen.
        combo14->setCurrentIndex(lastPayrunMonth_ - 1);
    } else {
        FillEmployees(combo15);
    }
    combo14->setEnabled(byMonth);
    MonthLabel->setEnabled(byMonth);
    combo15->setEnabled(!byMonth);
    EmployeeLabel->setEnabled(!byMonth);
    // The list in use is white, the other in the form's colour.
    const QColor formColour = common::ui::FormBackColour(context_.Screen);
    common::ui::SetListFace(combo14, byMonth ? QColor(Qt::white) : formColour);
    common::ui::SetListFace(combo15, byMonth ? formColour : QColor(Qt::white));
}

void AttachmentCard::OKAttach_Click() {
    const bool byMonth = AttachmentOption[0]->isChecked();
    // The side not in use is passed as 0. A month list without a selection also comes to 0, from
    // -1 + 1.
    const int month = byMonth ? combo14->currentIndex() + 1 : 0;
    const int employee = byMonth ? 0 : combo15->Chosen();
    const auto year = ReadYear();
    const auto moment = Now();
    // Kept over the run and put back after it, so printing an attachment schedule leaves the
    // session's month as it was for the other cards.
    const int saved = context_.Session.CurrentTaxPeriod;
    // Light grey stands in when there are no screen settings to take the form's colour from.
    const common::Rgb form = context_.Screen ? context_.Screen->FormBackColour : common::Rgb{192, 192, 192};
    // The employee's schedule is a document per order type; every one of them reaches the paper.
    RunChecked(
        [&](common::PrintJob& job) {
            return RunAttachmentCard(job, year,
                                     byMonth ? AttachmentSchedule::Month : AttachmentSchedule::Employee,
                                     month, employee, moment, platform::PrintColour{form.R, form.G, form.B});
        },
        !byMonth);
    context_.Session.CurrentTaxPeriod = saved;
}

// Each lambda makes its card when it is called, not at registration, and the parent widget then
// owns it. The number given here is separate from the card's suffix: the student loan card is
// registered as 13 but has the suffix 12.
void RegisterMonthlyCards() {
    RegisterPrintCard(2,
                      [](const PrintMenuContext& c, QWidget* parent) { return new SummaryCard(c, parent); });
    RegisterPrintCard(3, [](const PrintMenuContext& c, QWidget* parent) { return new P11Card(c, parent); });
    RegisterPrintCard(
        13, [](const PrintMenuContext& c, QWidget* parent) { return new StudentLoanCard(c, parent); });
    RegisterPrintCard(
        14, [](const PrintMenuContext& c, QWidget* parent) { return new AttachmentCard(c, parent); });
}

} // namespace printing::ui
