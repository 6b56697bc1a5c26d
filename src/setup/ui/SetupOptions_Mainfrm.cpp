#include "setup/ui/SetupOptions_Mainfrm.h"
#include "common/ui/CardWidgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "accounts/ui/AccountsLinkCard.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/ui/PrintOutput_PayslipDesign.h"
#include "setup/Passwords.h"
#include "setup/PracticeCards.h"
#include "setup/SummaryLayouts.h"
#include "setup/ui/SetupCard_Appearance.h"
#include "setup/ui/SetupCard_Budgets.h"
#include "setup/ui/SetupCard_EmployeeOrder.h"
#include "setup/ui/SetupCard_GroupHeadings.h"
#include "setup/ui/SetupCard_PreviousYears.h"
#include "setup/ui/SetupCard_Rates.h"
#include "setup/ui/SetupCard_TaxCodes.h"
#include "setup/ui/SetupCard_Upgrade.h"
#include "store/FixedText.h"
#include "store/Tables.h"

namespace setup::ui {

using common::ui::EntryBox;
using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

namespace {

// The cards in the order of their tabs: the tab number, caption and help context.
struct Card {
    int Tab;
    const char* Caption;
    int Help;
};
constexpr Card Cards[] = {
    {0, "Instructions", 20},
    {1, "1 - Program Options", 21},
    {2, "2 - Passwords", 22},
    {3, "3 - Practice PAYE Details", 23},
    {4, "4 - Practice NHS Pension Details", 24},
    {5, "5 - Staff  Budgets ", 27},
    {6, "6 - Define Employee Group Headings", 28},
    {7, "7 - Direct Banking", 25},
    {8, "8 - Accounts Link", 26},
    {10, "9 - Design User-definable Summaries", 29},
    {11, "10 - Rearrange Employee Order", 30},
    {12, "11 - Automatic Change of Tax Codes", 31},
    {15, "12 - Tax / NIC Parameters", 32},
    {16, "13 - Screen Appearance", 33},
    {17, "14 - Automatic program upgrade", 34},
    {18, "15 - Previous years' payrolls", 13010},
};
constexpr int CardCount = static_cast<int>(sizeof Cards / sizeof Cards[0]);

QString Screen(const std::string& text) {
    return FromCp1252(store::Trim(text));
}

} // namespace

int SetupOptions_Mainfrm::IndexOfTab(int tab) {
    for (int i = 0; i < CardCount; ++i)
        if (Cards[i].Tab == tab) return i;
    return -1;
}

int SetupOptions_Mainfrm::TabOfIndex(int index) {
    return index >= 0 && index < CardCount ? Cards[index].Tab : -1;
}

SetupOptions_Mainfrm::SetupOptions_Mainfrm(SetupContext context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("SetupOptions_Mainfrm");
    setWindowTitle("Setup Options");
    auto* layout = new QVBoxLayout(this);
    MhTab1 = new QTabWidget(this);
    MhTab1->setObjectName("MhTab1");
    MhTab1->setUsesScrollButtons(true);
    layout->addWidget(MhTab1);
    QWidget* pages[] = {
        BuildInstructions(), BuildProgramOptions(),  BuildPasswords(),     BuildPaye(),
        BuildPension(),      BuildBudgets(),         BuildGroupHeadings(), BuildBank(),
        BuildAccountsLink(), BuildSummaryDesigner(), BuildEmployeeOrder(), BuildTaxCodes(),
        BuildRates(),        BuildAppearance(),      BuildUpgrade(),       BuildPreviousYears()};
    for (int i = 0; i < CardCount; ++i)
        MhTab1->addTab(pages[i], Cards[i].Caption);
    common::ui::AttachCardKeys(MhTab1);
    common::ui::AttachCardHelp(MhTab1, [](int card) { return QString::number(Cards[card].Help); });
    common::ui::EnterKey::Attach(this, nullptr); // the boxes move on Enter themselves
    connect(MhTab1, &QTabWidget::currentChanged, this, &SetupOptions_Mainfrm::CardChanged);
    passwordAttempts_ = 0;
    resize(sizeHint());
}

QSize SetupOptions_Mainfrm::sizeHint() const {
    QSize size(1000, 720);
    if (const QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size() - QSize(40, 60));
    return size;
}

// A card's page: its content, then OK (when it has one), Help and Cancel.
QWidget* SetupOptions_Mainfrm::Page(const QString& caption, int tab, QWidget* content, QPushButton* ok,
                                    int help) {
    auto* page = new QWidget(MhTab1);
    page->setObjectName(caption);
    auto* l = new QVBoxLayout(page);
    l->addWidget(content, 1);
    auto* buttons = new QHBoxLayout;
    if (ok) buttons->addWidget(ok);
    buttons->addStretch();
    const QString n = tab == 18 ? "SSCommand2" : QString("Help%1").arg(help % 100 - 20);
    auto* helpButton = Button(n, "Help", page);
    common::ui::ConnectHelpButton(helpButton, this, QString::number(help));
    auto* cancel =
        Button(tab == 18 ? "SSCommand1" : QString("Cancel%1").arg(help % 100 - 20), "Cancel", page);
    buttons->addWidget(helpButton);
    buttons->addWidget(cancel);
    l->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &SetupOptions_Mainfrm::Cancel0_Click);
    if (tab == 2) Cancel2 = cancel;
    // Enter from a box presses the card's own OK (F1 and Escape are the whole screen's). F2 is the OK key
    // of the user-definable summaries card only: on the other cards a stray F2 must not store the card.
    common::ui::EnterKey::Attach(page, ok);
    if (ok && tab == 10) {
        auto* f2 =
            new QShortcut(QKeySequence(Qt::Key_F2), page, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(f2, &QShortcut::activated, ok, [ok] {
            if (ok->isEnabled() && ok->isVisible()) ok->click();
        });
    }
    return page;
}

QWidget* SetupOptions_Mainfrm::BuildInstructions() {
    auto* frame = new QGroupBox("Instructions");
    auto* l = new QVBoxLayout(frame);
    l->addWidget(
        Text("This collection of \"cards\" give the operator access to various program settings. Choose a "
             "card by \"clicking\" on the card label.  A summary of the function of each card is listed "
             "below.",
             frame));
    const char* lines[] = {
        "Set certain program switches which adjust the program operation.",
        "Change the payroll and master passwords.",
        "Enter or adjust the practice name, address etc. for submission to the Inland Revenue.",
        "Set the practice details for the NHS Pension Agency.",
        "Define the ten budgets that can be used to separate reimbursement claims.",
        "Define the employee group headings for reimbursement claims.",
        "Switch on direct bank payments and enter practice bank details.",
        "Switch on the direct link to the Tormachan GP Accounts software",
        "Create user-defined templates for reimbursement claim forms.",
        "Rearrange the order of employees.",
        "Automatically change employee tax codes when the Revenue issue code changes.",
        "Set or print the parameters used for tax, NIC, SSP and SMP calculations.",
        "Adjust the speed that windows open when a button is clicked.",
        "Read an upgrade disc supplied by Caldmoor GP Software.",
        "Install and operate previous years' payrolls"};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 15; ++i) {
        grid->addWidget(new QLabel(QString::number(i + 1), frame), i, 0);
        grid->addWidget(Text(lines[i], frame), i, 1);
    }
    grid->setColumnStretch(1, 1);
    l->addLayout(grid);
    l->addStretch();
    return Page("Instructions", 0, frame, nullptr, 20);
}

// ---- 1 - Program Options ----

QWidget* SetupOptions_Mainfrm::BuildProgramOptions() {
    auto* content = new QWidget;
    auto* l = new QGridLayout(content);
    l->addWidget(
        Text("There are several options which can be set to change the behaviour of the program.  This "
             "screen allows you to select the options that you want to apply. ",
             content),
        0, 0, 1, 2);
    auto* salary = new QGroupBox("Formula used to calculate Monthly Salary", content);
    auto* sl = new QVBoxLayout(salary);
    Salaryoption[0] =
        Option("Salaryoption0",
               "Monthly salary calculated on basis of 365 days in the year (rather than 52 weeks in the "
               "year).  This is the standard setting.",
               salary);
    Salaryoption[1] =
        Option("Salaryoption1",
               "Monthly salary calculated on basis of 52 weeks in the year (effectively 364 days in the "
               "year).",
               salary);
    sl->addWidget(Salaryoption[0]);
    sl->addWidget(Salaryoption[1]);
    sl->addWidget(new QLabel("(See help screen for full explanation.)", salary));
    l->addWidget(salary, 1, 0, 1, 2);
    auto* ser = new QGroupBox("Small Employer's Relief on SMP", content);
    auto* rl = new QVBoxLayout(ser);
    SEROPtion[0] = Option("SEROPtion0", "The practice IS NOTeligible for Small Employer's Relief", ser);
    SEROPtion[1] = Option("SEROPtion1", "The practice IS eligible for Small Employer's Relief", ser);
    rl->addWidget(SEROPtion[0]);
    rl->addWidget(SEROPtion[1]);
    l->addWidget(ser, 2, 0, 1, 2);
    auto carFrame = [&](const QString& title, const QString& what, std::array<QRadioButton*, 3>& options,
                        const QString& name) {
        auto* frame = new QGroupBox(title, content);
        auto* fl = new QVBoxLayout(frame);
        options[0] = Option(name + "0", "No " + what + " is charged on the car allowance", frame);
        options[1] = Option(name + "1", what + " is charged on the whole car allowance", frame);
        options[2] = Option(name + "2", what + " is charged only on the \"profit\" element of the ", frame);
        for (auto* o : options)
            fl->addWidget(o);
        fl->addWidget(new QLabel("car allowance.", frame));
        return frame;
    };
    l->addWidget(carFrame("NIC on Trainee/Registrar  Car Allowance", "NIC", OptionNIC, "OptionNIC"), 3, 0);
    l->addWidget(carFrame("TAX on Trainee/Registrar  Car Allowance", "TAX", Optiontax, "Optiontax"), 3, 1);
    auto* printed = new QGroupBox("Design of Printed Output", content);
    auto* pl = new QVBoxLayout(printed);
    ColourOption =
        new QCheckBox("Use colour when printing summaries - when a colour printer is available.", printed);
    ColourOption->setObjectName("ColourOption");
    ShadingOption = new QCheckBox("Use \"shading\" on printed summaries", printed);
    ShadingOption->setObjectName("ShadingOption");
    DesignPayslips = Button("DesignPayslips", "Design of Payslip", printed);
    pl->addWidget(ColourOption);
    pl->addWidget(ShadingOption);
    pl->addWidget(DesignPayslips);
    l->addWidget(printed, 4, 0, 1, 2);
    OK1 = Button("OK1", "Ok", content);
    connect(OK1, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK1_Click);
    connect(DesignPayslips, &QPushButton::clicked, this, [this] {
        printing::ui::PrintOutput_PayslipDesign::Open(context_.Session, context_.Prompter, this, nullptr,
                                                      context_.Screen);
    });
    return Page("ProgramOptions", 1, content, OK1, 21);
}

void SetupOptions_Mainfrm::EnterProgramOptions() {
    const auto f = ProgramOptionsFromSettings(context_.Session.Practice);
    Salaryoption[static_cast<size_t>(f.SalaryOption)]->setChecked(true);
    SEROPtion[static_cast<size_t>(f.SEROption)]->setChecked(true);
    for (auto [options, chosen] : {std::pair{&OptionNIC, f.NICOption}, std::pair{&Optiontax, f.TaxOption}}) {
        for (auto* o : *options) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        if (chosen >= 0) (*options)[static_cast<size_t>(chosen)]->setChecked(true);
    }
    ShadingOption->setChecked(f.Shading);
    ColourOption->setChecked(f.Colour);
}

void SetupOptions_Mainfrm::OK1_Click() {
    auto chosen = [](const auto& options) {
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i]->isChecked()) return static_cast<int>(i);
        return -1;
    };
    ProgramOptionsForm f{chosen(Salaryoption), chosen(SEROPtion),         chosen(OptionNIC),
                         chosen(Optiontax),    ColourOption->isChecked(), ShadingOption->isChecked()};
    const auto r = OkProgramOptions(f, context_.Session, context_.Prompter);
    ShadingOption->setChecked(f.Shading);
    if (r.Outcome == CardOutcome::Saved) Cancel0_Click();
}

// ---- 2 - Passwords ----

QWidget* SetupOptions_Mainfrm::BuildPasswords() {
    auto* content = new QWidget;
    auto* l = new QGridLayout(content);
    auto* about = new QGroupBox("Passwords", content);
    auto* al = new QVBoxLayout(about);
    al->addWidget(
        Text("The payroll software has two passwords.  The first (the \"payroll password\") will allow the "
             "operator access to all functions relating to payroll calculations and to the holiday "
             "scheduler.",
             about));
    al->addWidget(
        Text("The second (the \"Practice Manager\" password) will give access to all payroll areas but will "
             "also allow the operator to access to adjust, view or print the more confidential employee "
             "data. ",
             about));
    al->addWidget(
        Text("Both passwords are set to the installation's initial password when the program is first "
             "installed.",
             about));
    al->addWidget(
        Text("The right hand frame below (to change the \"Practice Manager password\") will only be active "
             "if the operator has entered the program with the existing practice manager password.",
             about));
    l->addWidget(about, 0, 0, 1, 2);
    auto frame = [&](const QString& title, const QString& who, std::array<QLineEdit*, 3>& boxes,
                     const QString& name, QPushButton*& reset, const QString& resetCaption) {
        auto* f = new QGroupBox(title, content);
        auto* fl = new QFormLayout(f);
        fl->addRow(Text(
            "You enter the existing " + who +
                " password then enter the new password twice and click on the \"Reset Password\" button.",
            f));
        const QString labels[] = {"Existing " + who.toUpper() + " password",
                                  "New " + who.toUpper() + " password", "Check of new password"};
        std::array<common::ui::EntryBox*, 3> entries{};
        for (size_t i = 0; i < 3; ++i) {
            entries[i] = Box(QString("%1%2").arg(name).arg(i), f);
            entries[i]->setEchoMode(QLineEdit::Password);
            entries[i]->setMaxLength(60);
            boxes[i] = entries[i];
            fl->addRow(labels[i], boxes[i]);
        }
        reset = Button(name == "Payrollpassbox" ? "OKPayrollPassword" : "OKMasterPassword", resetCaption, f);
        fl->addRow(reset);
        // Enter and Down lead to the frame's reset button, which only a second Enter presses.
        Chain(entries, reset);
        return f;
    };
    l->addWidget(frame("Payroll Password", "payroll", Payrollpassbox, "Payrollpassbox", OKPayrollPassword,
                       "Reset Payroll Password"),
                 1, 0);
    MasterFrame = frame("Practice Manager (or Master)  Password", "practice manager", MasterPassBox,
                        "MasterPassBox", OKMasterPassword, "Reset Practice Manager Password");
    MasterFrame->setObjectName("MasterFrame");
    l->addWidget(MasterFrame, 1, 1);
    connect(OKPayrollPassword, &QPushButton::clicked, this, [this] { OKPassword_Click(false); });
    connect(OKMasterPassword, &QPushButton::clicked, this, [this] { OKPassword_Click(true); });
    return Page("Passwords", 2, content, nullptr, 22);
}

void SetupOptions_Mainfrm::EnterPasswords() {
    for (auto* b : Payrollpassbox)
        b->clear();
    for (auto* b : MasterPassBox)
        b->clear();
    passwordAttempts_ = 0;
    MasterFrame->setEnabled(context_.Session.PracticeManagerAccess == -1);
    Cancel2->setFocus();
}

void SetupOptions_Mainfrm::OKPassword_Click(bool master) {
    auto& boxes = master ? MasterPassBox : Payrollpassbox;
    const auto outcome =
        ResetPassword(master ? PasswordKind::PracticeManager : PasswordKind::Payroll,
                      ToCp1252(boxes[0]->text()), ToCp1252(boxes[1]->text()), ToCp1252(boxes[2]->text()),
                      passwordAttempts_, context_.Session, context_.Prompter);
    // No password stays on the screen, whatever happened.
    for (auto* b : boxes)
        b->clear();
    if (outcome == PasswordResetOutcome::EndProgram) {
        if (context_.EndProgram) context_.EndProgram();
        return;
    }
    if (outcome == PasswordResetOutcome::Changed)
        Cancel2->setFocus();
    else
        boxes[0]->setFocus();
}

// ---- 3 - PAYE ----

QWidget* SetupOptions_Mainfrm::BuildPaye() {
    auto* content = new QWidget;
    auto* l = new QGridLayout(content);
    auto* p14 = new QGroupBox("Details for P14 / P60", content);
    auto* pl = new QFormLayout(p14);
    auto* net = new QGroupBox("Details required for Internet Submission", content);
    auto* nl = new QFormLayout(net);
    const char* labels[] = {"Practice name",
                            "Practice Address",
                            "",
                            "",
                            "Post Code",
                            "Tax Office name",
                            "Tax Office number and reference",
                            "/",
                            "Gateway USER ID",
                            "Gateway password",
                            "Contact person",
                            "Contact Telephone number",
                            "Contact e-mail address (optional)"};
    for (int k = 0; k < 13; ++k)
        PAYEbox[static_cast<size_t>(k)] = Box(QString("PAYEbox%1").arg(k), k < 8 ? p14 : net);
    for (int k = 0; k < 13; ++k) {
        if (k == 7) continue;
        if (k == 6) {
            // The tax office number and the reference stand side by side, the arrows moving between them.
            auto* reference = new QHBoxLayout;
            reference->addWidget(PAYEbox[6], 1);
            reference->addWidget(new QLabel(labels[7], p14));
            reference->addWidget(PAYEbox[7], 3);
            pl->addRow(labels[6], reference);
            SideBySide(PAYEbox[6], PAYEbox[7]);
            continue;
        }
        (k < 8 ? pl : nl)->addRow(labels[k], PAYEbox[static_cast<size_t>(k)]);
    }
    PAYEbox[9]->setEchoMode(QLineEdit::Password);
    l->addWidget(p14, 0, 0);
    l->addWidget(net, 0, 1);
    auto* incentive = new QGroupBox("E-filing Incentive Payment", content);
    auto* il = new QVBoxLayout(incentive);
    il->addWidget(
        Text("The Revenue will inform you (probably in June/ July/August) if you have qualified for the "
             "E-filing incentive payment for 2006/7. ",
             incentive));
    IncentiveCheck = new QCheckBox(
        "Tick this box when you are informed that you qualify for the e-filing incentive payment.",
        incentive);
    IncentiveCheck->setObjectName("IncentiveCheck");
    IncentiveLabel =
        Text("Choose the month that the Incentive Payment is to be deducted from your payment to the "
             "Revenue (on the P32 - see HELP screen).",
             incentive);
    IncentiveCombo = new QComboBox(incentive);
    IncentiveCombo->setObjectName("IncentiveCombo");
    il->addWidget(IncentiveCheck);
    il->addWidget(IncentiveLabel);
    il->addWidget(IncentiveCombo);
    l->addWidget(incentive, 1, 0, 1, 2);
    OK3 = Button("OK3", "OK", content);
    Chain(PAYEbox, OK3);
    for (int k : {6, 7})
        connect(PAYEbox[static_cast<size_t>(k)], &EntryBox::Left, this, [this, k] {
            const auto cut = CutTaxOfficeBox(k, ToCp1252(PAYEbox[static_cast<size_t>(k)]->text()));
            if (cut.Warning)
                context_.Prompter.Tell("Too many characters", *cut.Warning, platform::Icon::Warning);
            PAYEbox[static_cast<size_t>(k)]->setText(FromCp1252(cut.Text));
        });
    connect(IncentiveCheck, &QCheckBox::toggled, this, &SetupOptions_Mainfrm::SetIncentive);
    connect(OK3, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK3_Click);
    return Page("Paye", 3, content, OK3, 23);
}

void SetupOptions_Mainfrm::SetIncentive(bool on) {
    IncentiveLabel->setEnabled(on);
    IncentiveCombo->clear();
    IncentiveCombo->setEnabled(on);
    if (!on) return;
    for (int m = 1; m <= 12; ++m)
        IncentiveCombo->addItem(Screen(store::MonthNames()[static_cast<size_t>(m)]));
    const int month = context_.Session.Practice.IncentiveMonth;
    IncentiveCombo->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
}

void SetupOptions_Mainfrm::EnterPaye() {
    common::ui::ResetEntryOverwriteFlags();
    const auto f = PayeFromSettings(context_.Session.Practice);
    for (size_t k = 0; k < 13; ++k)
        PAYEbox[k]->setText(FromCp1252(f.Boxes[k]));
    common::ui::ResetEntryOverwriteFlags();
    IncentiveCheck->setChecked(true);
    IncentiveCheck->setChecked(false);
    if (f.IncentiveQualified) IncentiveCheck->setChecked(true);
    PAYEbox[0]->setFocus();
}

void SetupOptions_Mainfrm::OK3_Click() {
    PayeForm f;
    for (size_t k = 0; k < 13; ++k)
        f.Boxes[k] = ToCp1252(PAYEbox[k]->text());
    f.IncentiveQualified = IncentiveCheck->isChecked();
    f.IncentiveMonth = IncentiveCombo->currentIndex() + 1;
    const auto r = OkPaye(f, context_.Session, context_.Prompter);
    if (r.Outcome == CardOutcome::Saved) {
        Cancel0_Click();
    } else if (r.Focus >= 0) {
        PAYEbox[static_cast<size_t>(r.Focus)]->setFocus();
    }
}

// ---- 4 - Pension ----

QWidget* SetupOptions_Mainfrm::BuildPension() {
    auto* content = new QWidget;
    auto* l = new QGridLayout(content);
    l->addWidget(
        Text("Choose the correct Pension Agency.  Enter the details in the the other fields as they will be "
             "printed on pension summary statements.  The postcode is important as it is printed on the GP1 "
             "(England).",
             content),
        0, 0, 1, 2);
    auto* agency = new QGroupBox("Pension Agency", content);
    auto* al = new QVBoxLayout(agency);
    const char* names[] = {"England/Wales", "Scotland", "Northern Ireland"};
    for (int i = 0; i < 3; ++i) {
        PensionOption[static_cast<size_t>(i)] = Option(QString("PensionOption%1").arg(i), names[i], agency);
        al->addWidget(PensionOption[static_cast<size_t>(i)]);
        connect(PensionOption[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            common::ui::ShowPaddedNumber(EmployerRate, QString::fromStdString(RateText(AgencyRate(i))));
        });
    }
    auto* rate = new QHBoxLayout;
    rate->addWidget(new QLabel("Employer Contribution Rate", agency));
    EmployerRate = Box("EmployerRate", agency);
    rate->addWidget(EmployerRate);
    rate->addWidget(new QLabel("%", agency));
    al->addLayout(rate);
    al->addWidget(
        Text("From 1st April 2007 the employer contribution rate remains at 14% in Scotland, England and "
             "Wales and 7% in Northern Ireland.",
             agency));
    l->addWidget(agency, 1, 0);
    auto* details = new QGroupBox("Practice Details for Pension Agency", content);
    auto* dl = new QFormLayout(details);
    const char* labels[] = {
        "Practice reference number", "Practice Name", "Practice address", "", "", "Post code"};
    for (int i = 0; i < 6; ++i) {
        PensionPracticeBox[static_cast<size_t>(i)] = Box(QString("PensionPracticeBox%1").arg(i), details);
        dl->addRow(labels[i], PensionPracticeBox[static_cast<size_t>(i)]);
    }
    l->addWidget(details, 1, 1);
    OK4 = Button("OK4", "OK", content);
    Chain(PensionPracticeBox, OK4);
    EmployerRate->SetNext(PensionPracticeBox[0]);
    PensionPracticeBox[0]->SetPrevious(EmployerRate);
    connect(EmployerRate, &EntryBox::Left, this, [this] {
        // Shown as a rate when it is one; anything else stays for OK to refuse.
        if (const auto v = ReadFigure(ToCp1252(EmployerRate->text())))
            common::ui::ShowPaddedNumber(EmployerRate, QString::fromStdString(RateText(*v)));
    });
    connect(OK4, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK4_Click);
    return Page("Pension", 4, content, OK4, 24);
}

void SetupOptions_Mainfrm::EnterPension() {
    common::ui::ResetEntryOverwriteFlags();
    const auto f = PensionFromSettings(context_.Session.Practice);
    for (size_t i = 0; i < 6; ++i)
        PensionPracticeBox[i]->setText(FromCp1252(f.Boxes[i]));
    for (auto* o : PensionOption) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    if (f.AgencyOption >= 0) PensionOption[static_cast<size_t>(f.AgencyOption)]->setChecked(true);
    common::ui::ShowPaddedNumber(EmployerRate, QString::fromStdString(f.Rate));
    common::ui::ResetEntryOverwriteFlags();
    PensionPracticeBox[0]->setFocus();
}

void SetupOptions_Mainfrm::OK4_Click() {
    PensionForm f;
    for (int i = 0; i < 3; ++i)
        if (PensionOption[static_cast<size_t>(i)]->isChecked()) f.AgencyOption = i;
    f.Rate = ToCp1252(EmployerRate->text());
    for (size_t i = 0; i < 6; ++i)
        f.Boxes[i] = ToCp1252(PensionPracticeBox[i]->text());
    const auto r = OkPension(f, context_.Session, context_.Prompter);
    if (r.Outcome == CardOutcome::Saved)
        Cancel0_Click();
    else if (r.Focus == PensionRateField)
        EmployerRate->setFocus();
}

// ---- 7 - Direct banking ----

QWidget* SetupOptions_Mainfrm::BuildBank() {
    auto* content = new QWidget;
    auto* l = new QVBoxLayout(content);
    auto* top = new QGroupBox("Direct bank payments", content);
    auto* tl = new QVBoxLayout(top);
    tl->addWidget(
        Text("If you  have electronic banking and your system can accept employee pay details from a file "
             "produced by the payroll software then you can switch this facility on in the lower panel.",
             top));
    tl->addWidget(
        Text("This screen allows the switching-on of direct payments to employees' bank accounts.  The "
             "practice bank account details must be entered.  Bank details for each employee are added "
             "using the \"Change Employee Details\" button.",
             top));
    tl->addWidget(Text("Manual page 47", top));
    BankCheck = new QCheckBox("Click here to switch on the direct banking facilities", top);
    BankCheck->setObjectName("BankCheck");
    tl->addWidget(BankCheck);
    l->addWidget(top);
    BankLowerFrame = new QGroupBox("Practice Bank Account", content);
    BankLowerFrame->setObjectName("BankLowerFrame");
    auto* bl = new QFormLayout(BankLowerFrame);
    const char* labels[] = {"Name of Practice Bank", "Name of Branch",
                            "Bank Sort Code",        "Account Number",
                            "Account Name",          "Bank Reference Number            (Optional)"};
    for (int i = 0; i < 6; ++i) {
        BankBox[static_cast<size_t>(i)] = Box(QString("BankBox%1").arg(i), BankLowerFrame);
        bl->addRow(labels[i], BankBox[static_cast<size_t>(i)]);
        connect(BankBox[static_cast<size_t>(i)], &EntryBox::Left, this, [this, i] {
            auto* box = BankBox[static_cast<size_t>(i)];
            box->setText(FromCp1252(LeaveBankBox(i, ToCp1252(box->text()))));
        });
    }
    l->addWidget(BankLowerFrame);
    auto* electronic = new QGroupBox("Electronic Banking", content);
    electronic->setObjectName("ElectronicFrame");
    ElectronicFrame = electronic;
    auto* el = new QHBoxLayout(electronic);
    ElectronicCheck = new QCheckBox("Click to setup Electonic Banking", electronic);
    ElectronicCheck->setObjectName("ElectronicCheck");
    BankExportCombo = new QComboBox(electronic);
    BankExportCombo->setObjectName("BankExportCombo");
    for (int n = 1; n <= store::BankFileFormatCount; ++n)
        BankExportCombo->addItem(Screen(store::BankFileFormats()[static_cast<size_t>(n)]));
    el->addWidget(ElectronicCheck);
    BankSystemLabel = new QLabel("Select Bank System ", electronic);
    BankSystemLabel->setObjectName("BankLabel6");
    el->addWidget(BankSystemLabel);
    el->addWidget(BankExportCombo, 1);
    l->addWidget(electronic);
    OK5 = Button("OK5", "OK", content);
    Chain(BankBox, OK5);
    common::ui::AttachListMoves(BankExportCombo, OK5, BankBox[5]);
    connect(BankCheck, &QCheckBox::toggled, this, &SetupOptions_Mainfrm::SetBankEnabled);
    connect(ElectronicCheck, &QCheckBox::toggled, this, &SetupOptions_Mainfrm::SetElectronic);
    connect(OK5, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK5_Click);
    return Page("Bank", 7, content, OK5, 25);
}

void SetupOptions_Mainfrm::SetBankEnabled(bool on) {
    common::ui::ResetEntryOverwriteFlags();
    BankLowerFrame->setEnabled(on);
    ElectronicFrame->setEnabled(on);
    BankSystemLabel->setEnabled(on);
    ElectronicCheck->setEnabled(on);
    if (!on) {
        for (auto* b : BankBox)
            b->clear();
        ElectronicCheck->setChecked(false);
        SetElectronic(false);
        OK5->setFocus();
        return;
    }
    auto f = BankFromSettings(context_.Session.Practice);
    if (!f.DirectBanking) f.Boxes[5] = "00000000";
    for (size_t i = 0; i < 6; ++i)
        BankBox[i]->setText(FromCp1252(f.Boxes[i]));
    ElectronicCheck->setChecked(f.Electronic);
    SetElectronic(f.Electronic);
    common::ui::ResetEntryOverwriteFlags();
    BankBox[0]->setFocus();
}

void SetupOptions_Mainfrm::SetElectronic(bool on) {
    BankExportCombo->setEnabled(on);
    const int stored = context_.Session.Practice.BankExportFormat;
    BankExportCombo->setCurrentIndex(on && stored >= 1 ? stored - 1 : -1);
}

void SetupOptions_Mainfrm::EnterBank() {
    const bool on = context_.Session.Practice.DirectBankPaymentsOn() == 1;
    BankCheck->blockSignals(true);
    BankCheck->setChecked(on);
    BankCheck->blockSignals(false);
    SetBankEnabled(on);
}

void SetupOptions_Mainfrm::OK5_Click() {
    BankForm f;
    f.DirectBanking = BankCheck->isChecked();
    f.Electronic = ElectronicCheck->isChecked();
    for (size_t i = 0; i < 6; ++i)
        f.Boxes[i] = ToCp1252(BankBox[i]->text());
    f.FormatEntry = BankExportCombo->currentIndex();
    std::string extension;
    const auto r = OkBank(f, context_.Session, context_.Prompter, extension);
    if (r.Outcome == CardOutcome::Saved) {
        if (context_.BankFileExtension) *context_.BankFileExtension = extension;
        if (context_.DirectBankPaymentsOn) *context_.DirectBankPaymentsOn = f.DirectBanking ? 1 : 0;
        Cancel0_Click();
    } else if (r.Focus >= 0 && r.Focus < 6) {
        BankBox[static_cast<size_t>(r.Focus)]->setFocus();
    } else if (r.Focus == BankCheckField) {
        BankCheck->setFocus();
    }
}

QWidget* SetupOptions_Mainfrm::BuildBudgets() {
    Budgets = new SetupCard_Budgets(context_);
    connect(Budgets, &SetupCard_Budgets::Saved, this, &SetupOptions_Mainfrm::Cancel0_Click);
    return Page("Budgets", 5, Budgets, Budgets->OK7, 27);
}

QWidget* SetupOptions_Mainfrm::BuildGroupHeadings() {
    GroupHeadings = new SetupCard_GroupHeadings(context_);
    connect(GroupHeadings, &SetupCard_GroupHeadings::Saved, this, &SetupOptions_Mainfrm::Cancel0_Click);
    return Page("GroupHeadings", 6, GroupHeadings, GroupHeadings->OK8, 28);
}

QWidget* SetupOptions_Mainfrm::BuildTaxCodes() {
    TaxCodes = new SetupCard_TaxCodes(context_);
    return Page("TaxCodes", 12, TaxCodes, TaxCodes->OK11, 31);
}

QWidget* SetupOptions_Mainfrm::BuildUpgrade() {
    Upgrade = new SetupCard_Upgrade(context_);
    return Page("Upgrade", 17, Upgrade, Upgrade->OK14, 34);
}

QWidget* SetupOptions_Mainfrm::BuildPreviousYears() {
    PreviousYearsCard = new SetupCard_PreviousYears(context_);
    return Page("PreviousYears", 18, PreviousYearsCard, PreviousYearsCard->SSCommand3, 13010);
}

QWidget* SetupOptions_Mainfrm::BuildEmployeeOrder() {
    EmployeeOrder = new SetupCard_EmployeeOrder(context_);
    connect(EmployeeOrder, &SetupCard_EmployeeOrder::Saved, this, &SetupOptions_Mainfrm::Cancel0_Click);
    return Page("EmployeeOrder", 11, EmployeeOrder, EmployeeOrder->OK10, 30);
}

QWidget* SetupOptions_Mainfrm::BuildAppearance() {
    Appearance = new SetupCard_Appearance(context_);
    connect(Appearance, &SetupCard_Appearance::Saved, this, &SetupOptions_Mainfrm::Cancel0_Click);
    return Page("Appearance", 16, Appearance, Appearance->OK13, 33);
}

QWidget* SetupOptions_Mainfrm::BuildRates() {
    Rates = new SetupCard_Rates(context_);
    connect(Rates, &SetupCard_Rates::Saved, this, &SetupOptions_Mainfrm::Cancel0_Click);
    connect(Rates, &SetupCard_Rates::Stopped, this, [this] { SelectTab(0); });
    return Page("Rates", 15, Rates, Rates->OK12, 32);
}

QWidget* SetupOptions_Mainfrm::BuildAccountsLink() {
    accounts::ui::AccountsScreenContext c{context_.Session, context_.Prompter};
    if (context_.Screen) c.Screen = *context_.Screen;
    c.LinkChanged = context_.AccountsLinkChanged;
    c.ChooseFolder = context_.ChooseAccountsFolder;
    // The card brings its own OK, Cancel and Help; whatever ends it leaves the screen as Cancel does.
    AccountsLink = new accounts::ui::AccountsLinkCard(std::move(c));
    // F1 on the cards is the cards' own: the card's F1 as well would make the key ambiguous, and neither
    // would open the help.
    for (auto* key : AccountsLink->findChildren<QShortcut*>())
        if (key->key() == QKeySequence(Qt::Key_F1)) key->setEnabled(false);
    connect(AccountsLink, &accounts::ui::AccountsLinkCard::Finished, this,
            &SetupOptions_Mainfrm::Cancel0_Click);
    return AccountsLink;
}

// ---- The screen ----

void SetupOptions_Mainfrm::SelectTab(int tab) {
    const int index = IndexOfTab(tab);
    if (index >= 0) MhTab1->setCurrentIndex(index);
}

int SetupOptions_Mainfrm::CurrentTab() const {
    return TabOfIndex(MhTab1->currentIndex());
}

void SetupOptions_Mainfrm::Opening() {
    setEnabled(true);
    MhTab1->blockSignals(true);
    MhTab1->setCurrentIndex(0);
    MhTab1->blockSignals(false);
}

void SetupOptions_Mainfrm::Cancel0_Click() {
    MhTab1->blockSignals(true);
    MhTab1->setCurrentIndex(0);
    MhTab1->blockSignals(false);
    Appearance->ChosenColour = -1;
    if (context_.ToMainMenu) context_.ToMainMenu();
    common::ui::LeaveArea(this);
}

void SetupOptions_Mainfrm::Failed(const std::exception& e) {
    context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
}

void SetupOptions_Mainfrm::CardChanged(int index) {
    try {
        switch (TabOfIndex(index)) {
        case 1:
            EnterProgramOptions();
            break;
        case 2:
            EnterPasswords();
            break;
        case 3:
            EnterPaye();
            break;
        case 4:
            EnterPension();
            break;
        case 5:
            Budgets->Enter();
            break;
        case 6:
            GroupHeadings->Enter();
            break;
        case 7:
            EnterBank();
            break;
        case 8:
            // A refusal has already closed the screen through the card's Finished.
            if (!AccountsLink->Entering() && CurrentTab() == 8) Cancel0_Click();
            break;
        case 10:
            EnterSummaryDesigner();
            break;
        case 11:
            if (!EmployeeOrder->Enter()) Cancel0_Click();
            break;
        case 12:
            TaxCodes->Enter();
            break;
        case 15:
            if (!Rates->Enter()) SelectTab(0);
            break;
        case 16:
            Appearance->Enter();
            break;
        case 17:
            Upgrade->Enter();
            break;
        case 18:
            PreviousYearsCard->Enter();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        Failed(e);
        SelectTab(0);
    }
}

void SetupOptions_Mainfrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Cancel0_Click();
    } else if (event->key() == Qt::Key_F7) {
        common::ui::PlaceWindow(*this, QPoint(x(), y() + common::ui::TwipsToPixelsY(100, this)));
    } else {
        QWidget::keyPressEvent(event);
    }
}

void SetupOptions_Mainfrm::closeEvent(QCloseEvent* event) {
    // The close box leaves the screen as Cancel does; the screen stays loaded.
    event->ignore();
    Cancel0_Click();
}

// The keys and clicks of the cards' lists and grids: the order lists, the budget boxes, the summary grid.
bool SetupOptions_Mainfrm::eventFilter(QObject* watched, QEvent* event) {
    if (Grid && watched == Grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int active = DeleteSummaryColumn(layout_, Grid->currentColumn() + 1);
        RedrawHeadingRow();
        Grid->setCurrentCell(0, active - 1);
        ShowDefinition();
        return true;
    }
    if (Grid && watched == Grid->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->source() == LibraryList) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->source() != LibraryList || !LibraryList->currentItem()) return true;
            const int column = Grid->columnAt(static_cast<int>(drop->position().x())) + 1;
            if (column >= 1)
                PlaceLibraryEntry(column, LibraryList->currentItem()->data(Qt::UserRole).toInt(), false);
            drop->acceptProposedAction();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace setup::ui
