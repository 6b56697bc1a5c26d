#include "printing/ui/PrintOutput_Mainfrm.h"

#include <algorithm>
#include <map>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/PrintPrimitives.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "platform/qt/PrintProgressWindow.h"
#include "platform/qt/QtText.h"
#include "printing/Payslips.h"
#include "printing/ui/BankCard.h"
#include "printing/ui/CardWidgets.h"
#include "printing/ui/P45P46Card.h"
#include "printing/ui/PrintCard.h"
#include "printing/ui/PrintOutput_PayslipDesign.h"
#include "store/Tables.h"

namespace printing::ui {

using platform::FromCp1252;

namespace {

struct Card {
    const char* Label;
    int HelpContext;
};

// The cards in their order on the card control, with their help context.
constexpr Card Cards[] = {{"Instructions", 8050},
                          {"Payslips", 8100},
                          {"Monthly Summary and P32", 8200},
                          {"Deduction Sheets (P11)", 8300},
                          {"P45s /  P46s", 1110},
                          {"Excel Dump", 8720},
                          {"Bank Output", 8600},
                          {"Audit", 8400},
                          {"Lists of Employees", 8700},
                          {"Individual Employee Summary", 8710},
                          {"Pension Summaries", 9330},
                          {"Reimbursement Summaries", 8500},
                          {"Budgets", 19290},
                          {"Student Loans", 8512},
                          {"Attachments ", 11038}};

constexpr const char* LaterRelease = "This printout comes in a later release of the program.";

std::map<int, PrintCardFactory>& RegisteredCards() {
    static std::map<int, PrintCardFactory> cards;
    return cards;
}

} // namespace

void RegisterPrintCard(int card, PrintCardFactory factory) {
    RegisteredCards()[card] = std::move(factory);
}

void UnregisterPrintCard(int card) {
    RegisteredCards().erase(card);
}

PrintOutput_Mainfrm::PrintOutput_Mainfrm(PrintMenuContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("PrintOutput_Mainfrm");
    setWindowTitle("Options for Printed Output");
    auto* layout = new QVBoxLayout(this);
    tab1 = new QTabWidget(this);
    tab1->setObjectName("tab1");
    layout->addWidget(tab1);
    tab1->addTab(BuildInstructionsCard(), Cards[0].Label);
    tab1->addTab(BuildPayslipCard(), Cards[1].Label);
    for (int card = 2; card < 15; ++card) {
        if (card == BankCardIndex) {
            BankCard6 = new BankCard(context_, tab1);
            tab1->addTab(BankCard6, Cards[card].Label);
            connect(BankCard6->Cancel6, &QPushButton::clicked, this, &PrintOutput_Mainfrm::cancel0_click);
            continue;
        }
        if (card == P45CardIndex) {
            P45Card4 = new P45P46Card(context_, tab1);
            tab1->addTab(P45Card4, Cards[card].Label);
            connect(P45Card4->Cancel11, &QPushButton::clicked, this, &PrintOutput_Mainfrm::cancel0_click);
            continue;
        }
        if (const auto found = RegisteredCards().find(card); found != RegisteredCards().end()) {
            PrintCard* registered = found->second(context_, tab1);
            OtherCards[card] = registered;
            tab1->addTab(registered, Cards[card].Label);
            connect(registered->CancelButton(), &QPushButton::clicked, this,
                    &PrintOutput_Mainfrm::cancel0_click);
            continue;
        }
        auto* page = new QWidget(tab1);
        auto* l = new QVBoxLayout(page);
        l->addWidget(new QLabel(LaterRelease, page));
        tab1->addTab(page, Cards[card].Label);
        tab1->setTabEnabled(card, false);
        tab1->setTabToolTip(card, LaterRelease);
    }
    // The labels in three rows of five above the cards; the card control's own row of labels would
    // hide most cards behind its scroll arrows.
    tab1->tabBar()->hide();
    // Nor does Tab stop there: the hidden row would hold the focus, as the card control's focus proxy.
    tab1->tabBar()->setFocusPolicy(Qt::NoFocus);
    tab1->setFocusPolicy(Qt::NoFocus);
    auto* labelRows = new QVBoxLayout;
    labelRows->setSpacing(0);
    auto* labelGroup = new QButtonGroup(this);
    labelGroup->setExclusive(true);
    for (int row = 0; row < 3; ++row) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        for (int card = 5 * row; card < 5 * row + 5; ++card) {
            auto* label = new QToolButton(this);
            label->setObjectName(QString("CardLabel%1").arg(card));
            label->setText(tab1->tabText(card));
            label->setToolTip(tab1->tabToolTip(card));
            label->setEnabled(tab1->isTabEnabled(card));
            label->setCheckable(true);
            label->setAutoRaise(false);
            // Ctrl+Tab moves between the cards; the labels are for the mouse.
            label->setFocusPolicy(Qt::NoFocus);
            label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            labelGroup->addButton(label, card);
            CardLabel[static_cast<std::size_t>(card)] = label;
            line->addWidget(label);
        }
        labelRows->addLayout(line);
    }
    layout->insertLayout(0, labelRows);
    connect(labelGroup, &QButtonGroup::idClicked, tab1, &QTabWidget::setCurrentIndex);
    connect(tab1, &QTabWidget::currentChanged, this, &PrintOutput_Mainfrm::ShowCardLabels);
    ShowCardLabels(tab1->currentIndex());
    // The e-filing markers stand on the P45/P46 card, whose messages they change.
    DeceasedLabel = new QLabel("Deceased", P45Card4);
    DirectorLabel = new QLabel("Director", P45Card4);
    DeceasedLabel->hide();
    DirectorLabel->hide();
    P45Card4->MarkerRow->addWidget(DeceasedLabel);
    P45Card4->MarkerRow->addWidget(DirectorLabel);
    P45Card4->MarkerRow->addStretch();
    const auto cardHelp = [](int card) { return QString::number(Cards[card].HelpContext); };
    // Escape leaves the cards; F2, and Enter that a box (a list, an option, a check box) left unused, act
    // as the shown card's OK; a grid keeps Enter for its cell.
    auto* keys = common::ui::ScreenKeys::Attach(this, nullptr, nullptr);
    keys->SetCards(tab1, cardHelp);
    // Escape presses the shown card's Cancel as a click does: the keys go to it first, so a box left for
    // its Cancel is left without its check, before the card switch as the menu closes.
    std::map<int, QPushButton*> cancelButtons{
        {0, Cancel0}, {1, Cancel1}, {BankCardIndex, BankCard6->Cancel6}, {P45CardIndex, P45Card4->Cancel11}};
    for (const auto& [card, registered] : OtherCards)
        cancelButtons[card] = registered->CancelButton();
    keys->SetEscape([this, cancelButtons] {
        const auto shown = cancelButtons.find(tab1->currentIndex());
        if (shown != cancelButtons.end() && shown->second)
            common::ui::PressAfterEntry(shown->second);
        else
            cancel0_click();
    });
    keys->SetCardOk(1, OK1);
    keys->SetCardOk(BankCardIndex, BankCard6->OK6);
    keys->SetCardOk(P45CardIndex, P45Card4->OK11);
    for (const auto& [card, registered] : OtherCards)
        keys->SetCardOk(card, registered->OkButton());
    // Every card's Help button opens its card's topic.
    std::map<int, QPushButton*> helpButtons{
        {0, Help0}, {1, Help1}, {BankCardIndex, BankCard6->Help6}, {P45CardIndex, P45Card4->Help11}};
    for (const auto& [card, registered] : OtherCards)
        helpButtons[card] = registered->HelpButton();
    for (const auto& [card, help] : helpButtons)
        if (help) common::ui::ConnectHelpButton(help, this, cardHelp(card));
    connect(tab1, &QTabWidget::currentChanged, this, &PrintOutput_Mainfrm::CardChanged);

    // First load: the months, the payslip choices.
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(FromCp1252(store::Trim(store::MonthNames()[static_cast<std::size_t>(m)])));
    Combo1->setCurrentIndex(LastPayrunMonth() - 1);
    OptionChosen(0);
    // At least the size its cards need, so that the first opening centres the size that shows.
    ensurePolished();
    resize(QSize(760, 420).expandedTo(minimumSizeHint()));
}

QWidget* PrintOutput_Mainfrm::BuildInstructionsCard() {
    auto* page = new QWidget(tab1);
    auto* l = new QVBoxLayout(page);
    auto* frame = new QGroupBox("Instructions", page);
    auto* fl = new QVBoxLayout(frame);
    for (const char* line : {"These cards give you the choice of printed output.",
                             "Choose the type of output by clicking on a card's label; each card has its own "
                             "options.",
                             "Choose the printer with the \"Printer Setup\" button of each card."})
        fl->addWidget(new QLabel(line, frame));
    l->addWidget(frame);
    l->addStretch();
    auto* buttons = new QHBoxLayout;
    Help0 = common::ui::ScreenButton("Help0", "Help", page);
    Cancel0 = common::ui::ScreenButton("Cancel0", "Cancel", page);
    buttons->addStretch();
    buttons->addWidget(Help0);
    buttons->addWidget(Cancel0);
    l->addLayout(buttons);
    connect(Cancel0, &QPushButton::clicked, this, &PrintOutput_Mainfrm::cancel0_click);
    return page;
}

QWidget* PrintOutput_Mainfrm::BuildPayslipCard() {
    auto* page = new QWidget(tab1);
    auto* l = new QGridLayout(page);
    auto* period = new QGroupBox("Tax Period", page);
    auto* pl = new QVBoxLayout(period);
    Combo1 = new QComboBox(period);
    Combo1->setObjectName("Combo1");
    pl->addWidget(Combo1);
    l->addWidget(period, 0, 0);

    auto* number = new QGroupBox("Number of Payslips", page);
    auto* nl = new QVBoxLayout(number);
    const char* options[] = {"Payslips for all employees (except partners).",
                             "Payslip for a single employee (not partners).",
                             "Drawings slips for all partners."};
    for (int i = 0; i < 3; ++i) {
        Optionsingle[static_cast<std::size_t>(i)] = new QRadioButton(options[i], number);
        Optionsingle[static_cast<std::size_t>(i)]->setObjectName(QString("Optionsingle%1").arg(i));
        nl->addWidget(Optionsingle[static_cast<std::size_t>(i)]);
        connect(Optionsingle[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { OptionChosen(i); });
    }
    l->addWidget(number, 0, 1);

    // The list is white while it is offered, in the form's colour while it is not.
    NameFrame =
        new common::ui::SingleEmployeeChooser(page, "Combo2", common::ui::FormBackColour(context_.Screen));
    Combo2 = NameFrame->List();
    l->addWidget(NameFrame, 1, 1);

    PayslipDesignLabel = new QLabel(page);
    PayslipDesignLabel->setObjectName("PayslipDesignLabel");
    DesignPayslips = common::ui::ScreenButton("DesignPayslips", "Design of Payslip", page);
    l->addWidget(DesignPayslips, 1, 0);
    l->addWidget(PayslipDesignLabel, 2, 0, 1, 2);
    ToPdfCheck = new QCheckBox("Print to a PDF file", page);
    ToPdfCheck->setObjectName("ToPdfCheck");
    l->addWidget(ToPdfCheck, 3, 0);

    auto* buttons = new QHBoxLayout;
    OK1 = common::ui::ScreenButton("OK1", "OK", page);
    common::ui::ShowAsPictureOK(OK1);
    Setup1 = common::ui::ScreenButton("Setup1", "Printer Setup", page);
    Help1 = common::ui::ScreenButton("Help1", "Help", page);
    Cancel1 = common::ui::ScreenButton("Cancel1", "Cancel", page);
    buttons->addWidget(OK1);
    buttons->addWidget(Setup1);
    buttons->addStretch();
    buttons->addWidget(Help1);
    buttons->addWidget(Cancel1);
    l->addLayout(buttons, 4, 0, 1, 2);
    l->setRowStretch(3, 1);
    connect(OK1, &QPushButton::clicked, this, &PrintOutput_Mainfrm::OK1_Click);
    connect(DesignPayslips, &QPushButton::clicked, this, &PrintOutput_Mainfrm::DesignPayslips_Click);
    connect(Cancel1, &QPushButton::clicked, this, &PrintOutput_Mainfrm::cancel0_click);
    connect(Setup1, &QPushButton::clicked, this, [this] {
        if (context_.PrinterSetup) context_.PrinterSetup(this);
    });
    connect(Combo1, &QComboBox::activated, this, [this] {
        common::ui::MoveOnFromChoice(Combo1,
                                     Optionsingle[1]->isChecked() ? static_cast<QWidget*>(Combo2) : OK1);
    });
    connect(Combo2, &QComboBox::activated, this, [this] { common::ui::MoveOnFromChoice(Combo2, OK1); });
    return page;
}

int PrintOutput_Mainfrm::LastPayrunMonth() const {
    return std::clamp(context_.Session.Data.ReadCurrentTaxPeriod(), 1, 12);
}

void PrintOutput_Mainfrm::Opening() {
    context_.Session.CurrentTaxPeriod = LastPayrunMonth();
    P45DeceasedIndicator = P46DirectorIndicator = 0;
    DeceasedLabel->hide();
    DirectorLabel->hide();
    tab1->setCurrentIndex(0);
    // Measured again under the colour scheme's button design, which widens the labels' texts.
    ShowCardLabels(0);
    CardChanged(0);
    Cancel0->setFocus();
}

// The chosen card's label pressed, and the widths of three labels by the row of the card chosen (each
// at least as wide as its text); the other labels of the row share what is left.
void PrintOutput_Mainfrm::ShowCardLabels(int card) {
    if (card >= 0 && card < 15) CardLabel[static_cast<std::size_t>(card)]->setChecked(true);
    static constexpr int Widths[3][3] = {{1260, 2610, 1595}, {1200, 2685, 1595}, {1200, 2540, 1760}};
    const int row = std::clamp(card, 0, 14) / 5;
    const int labels[3] = {4, 9, 13};
    for (int i = 0; i < 3; ++i) {
        QToolButton* label = CardLabel[static_cast<std::size_t>(labels[i])];
        label->setFixedWidth(
            std::max(common::ui::TwipsToPixelsX(Widths[row][i], label), label->sizeHint().width()));
    }
}

void PrintOutput_Mainfrm::CardChanged(int card) {
    if (card == 1) SetUpPayslipCard();
    if (card == BankCardIndex) BankCard6->Entering(LastPayrunMonth());
    if (card == P45CardIndex) P45Card4->Entering();
    if (const auto found = OtherCards.find(card); found != OtherCards.end())
        found->second->Entering(LastPayrunMonth());
}

void PrintOutput_Mainfrm::SetUpPayslipCard() {
    Combo1->setCurrentIndex(LastPayrunMonth() - 1);
    Optionsingle[0]->setChecked(true);
    OptionChosen(0);
    PayslipDesignLabel->setText(
        FromCp1252(PayslipLayoutDescription(context_.Session.Practice.PayslipLayout)));
}

void PrintOutput_Mainfrm::OptionChosen(int option) {
    Optionsingle[static_cast<std::size_t>(option)]->setChecked(true);
    NameFrame->Withdraw();
    if (option == 1) NameFrame->Offer(PayslipEmployeeList(context_.Session.Data), context_.Prompter);
}

void PrintOutput_Mainfrm::OK1_Click() {
    auto& session = context_.Session;
    PayslipChoice choice = PayslipChoice::AllEmployees;
    if (Optionsingle[1]->isChecked()) choice = PayslipChoice::SingleEmployee;
    if (Optionsingle[2]->isChecked()) choice = PayslipChoice::Partners;
    const int employee = choice == PayslipChoice::SingleEmployee ? NameFrame->Chosen() : 0;
    const int month = Combo1->currentIndex() + 1;
    common::ui::BusyScreen busy(this);
    try {
        if (const auto problem = PayslipSelectionProblem(session.Data, month, choice, employee)) {
            context_.Prompter.Tell(problem->Title, problem->Text, platform::Icon::Warning);
            return;
        }
        session.CurrentTaxPeriod = month;
        if (employee) session.CurrentEmployeeNumber = employee;
        store::WritePracticeSettings(session.Data, session.Practice);
        if (!context_.ChooseCanvas) return;
        auto canvas = context_.ChooseCanvas(this, ToPdfCheck->isChecked());
        if (!canvas) return;
        const auto progress = platform::MakeProgressWindow(context_.MakeProgress, this);
        common::PrintJob job(*canvas, context_.Prompter, store::PrintSettingsOf(session.Practice), *progress);
        const common::ui::Hourglass hourglass;
        PrintPayslipRun(job, session.Data, session.Practice, session.Tax, month, choice, employee);
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
    }
}

void PrintOutput_Mainfrm::DesignPayslips_Click() {
    PrintOutput_PayslipDesign::Open(context_.Session, context_.Prompter, this, PayslipDesignLabel,
                                    context_.Screen);
}

void PrintOutput_Mainfrm::cancel0_click() {
    tab1->setCurrentIndex(0);
    LeaveToMainMenu();
}

// Alt+F7 and Alt+F8 mark the P45 as a deceased employee's and the P46 as a director's.
void PrintOutput_Mainfrm::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (alt && event->key() == Qt::Key_F7) {
        P45DeceasedIndicator = P45DeceasedIndicator == 0 ? -1 : 0;
        DeceasedLabel->setVisible(P45DeceasedIndicator == -1);
    } else if (alt && event->key() == Qt::Key_F8) {
        P46DirectorIndicator = P46DirectorIndicator == 0 ? -1 : 0;
        DirectorLabel->setVisible(P46DirectorIndicator == -1);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void PrintOutput_Mainfrm::LeaveToMainMenu() {
    if (context_.ToMainMenu) context_.ToMainMenu();
    common::ui::LeaveArea(this);
}

} // namespace printing::ui

#include "moc_PrintOutput_Mainfrm.cpp"
