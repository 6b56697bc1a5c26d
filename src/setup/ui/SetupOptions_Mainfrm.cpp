/*
 * Holds the sixteen setup cards in one tab widget and decides when each is entered and how the
 * screen is left. A card is known by a fixed tab number, which the Cards table turns into its
 * position in the widget and back. Changing the tab runs CardChanged, which calls the card's own
 * entry method. Cancel, Escape, the close box and the Saved signals all end in Cancel0_Click,
 * which goes back to the Instructions card and returns to the main menu. The screen object lives
 * on between visits, so what must start afresh is reset on leaving, opening or entering.
 */
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "common/ui/CardWidgets.h"
#include "common/ui/HelpMessages.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/ui/AccountsLinkCard.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "setup/ui/SetupCard_Appearance.h"
#include "setup/ui/SetupCard_Bank.h"
#include "setup/ui/SetupCard_Budgets.h"
#include "setup/ui/SetupCard_EmployeeOrder.h"
#include "setup/ui/SetupCard_GroupHeadings.h"
#include "setup/ui/SetupCard_Passwords.h"
#include "setup/ui/SetupCard_Paye.h"
#include "setup/ui/SetupCard_Pension.h"
#include "setup/ui/SetupCard_PreviousYears.h"
#include "setup/ui/SetupCard_ProgramOptions.h"
#include "setup/ui/SetupCard_Rates.h"
#include "setup/ui/SetupCard_SummaryDesigner.h"
#include "setup/ui/SetupCard_TaxCodes.h"
#include "setup/ui/SetupCard_Upgrade.h"

namespace setup::ui {

using namespace common::ui::cards;

namespace {

// The cards in the order of their tabs: the tab number, caption and help context.
struct Card {
    // The number the code uses for the card everywhere outside this table; it has gaps, so it must
    // not be used as an index into MhTab1.
    int Tab;
    const char* Caption;
    int Help;
};
// The row's position is the card's index in MhTab1: tab 10 stands at index 9 and tab 15 at index
// 12. A new row needs its page at the same place in the constructor's pages list and, if it has
// something to load, a case in CardChanged.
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

} // namespace

// Gives -1 for a number without a card: 12 gives 11, but 13 gives -1. Callers have to check before
// using it as an index.
int SetupOptions_Mainfrm::IndexOfTab(int tab) {
    for (int i = 0; i < CardCount; ++i)
        if (Cards[i].Tab == tab) return i;
    return -1;
}

// The range is checked because a tab widget without pages reports index -1; the -1 returned then
// matches no case in CardChanged.
int SetupOptions_Mainfrm::TabOfIndex(int index) {
    return index >= 0 && index < CardCount ? Cards[index].Tab : -1;
}

// The cards are given references to the member context_, not to the parameter, so it is filled
// before they are built and has to stay in place while they are in use.
SetupOptions_Mainfrm::SetupOptions_Mainfrm(SetupContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("SetupOptions_Mainfrm");
    setWindowTitle("Setup Options");
    // Made before the pages, because Page() registers each OK button through keys_. MhTab1 must
    // exist by then too, as it is the parent of the new pages.
    keys_ = common::ui::ScreenKeys::Attach(this, nullptr, nullptr);
    auto* layout = new QVBoxLayout(this);
    MhTab1 = new QTabWidget(this);
    MhTab1->setObjectName("MhTab1");
    MhTab1->setUsesScrollButtons(true);
    layout->addWidget(MhTab1);
    // Must follow the order of the Cards table row by row: the loop below pairs page and caption
    // by position alone, and a swap would show a card under another's caption.
    QWidget* pages[] = {
        BuildInstructions(), BuildProgramOptions(),  BuildPasswords(),     BuildPaye(),
        BuildPension(),      BuildBudgets(),         BuildGroupHeadings(), BuildBank(),
        BuildAccountsLink(), BuildSummaryDesigner(), BuildEmployeeOrder(), BuildTaxCodes(),
        BuildRates(),        BuildAppearance(),      BuildUpgrade(),       BuildPreviousYears()};
    for (int i = 0; i < CardCount; ++i)
        MhTab1->addTab(pages[i], Cards[i].Caption);
    // Escape leaves the cards. Enter from a box presses the shown card's own OK (the boxes that move on
    // Enter take it themselves). F2 is the OK key of the user-definable summaries card only: on the other
    // cards a stray F2 must not store the card.
    keys_->SetCards(MhTab1, [](int card) { return QString::number(Cards[card].Help); });
    keys_->SetEscape([this] { Cancel0_Click(); });
    // Connected after the tabs are added, so the currentChanged sent as the first tab goes in does
    // not reach CardChanged.
    connect(MhTab1, &QTabWidget::currentChanged, this, &SetupOptions_Mainfrm::CardChanged);
    resize(sizeHint());
}

// A fixed size cut down to the screen, leaving 40 pixels across and 60 down: with 1024 by 768
// available it gives 984 by 708, and on a large screen it stays 1000 by 720.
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
    // A message shown over the card opens the card's section at F1, as the card's own F1 does.
    common::ui::SetHelpTopic(page, QString::number(help));
    auto* l = new QVBoxLayout(page);
    // The content comes without a parent and is taken over by the page here. The stretch of 1
    // gives it the spare height and keeps the buttons at the bottom.
    l->addWidget(content, 1);
    auto* buttons = new QHBoxLayout;
    if (ok) buttons->addWidget(ok);
    buttons->addStretch();
    // The number comes from the help context, not the tab: the bank card, tab 7 with help 25, gets
    // Help5 and Cancel5 to go with its OK5. The previous years' card has help 13010, which would
    // give -10, so its buttons have names of their own.
    const QString n = tab == 18 ? "SSCommand2" : QString("Help%1").arg(help % 100 - 20);
    auto* helpButton = common::ui::ScreenButton(n, "Help", page);
    common::ui::ConnectHelpButton(helpButton, this, QString::number(help));
    auto* cancel = common::ui::ScreenButton(
        tab == 18 ? "SSCommand1" : QString("Cancel%1").arg(help % 100 - 20), "Cancel", page);
    buttons->addWidget(helpButton);
    buttons->addWidget(cancel);
    l->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &SetupOptions_Mainfrm::Cancel0_Click);
    // Registered under the card's index, not its tab number. The last argument is true for the
    // summaries card alone, the one card where F2 is to press OK.
    if (ok) keys_->SetCardOk(IndexOfTab(tab), ok, tab == 10);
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

// The pattern for most cards: the card is made first because Page() needs its OK button, and Saved
// leads to Cancel0_Click, so a card that has stored its settings also leaves the screen.
QWidget* SetupOptions_Mainfrm::BuildProgramOptions() {
    ProgramOptions = new SetupCard_ProgramOptions(context_);
    connect(ProgramOptions, &SetupCard_ProgramOptions::Saved, this, &SetupOptions_Mainfrm::Cancel0_Click);
    return Page("ProgramOptions", 1, ProgramOptions, ProgramOptions->OK1, 21);
}

QWidget* SetupOptions_Mainfrm::BuildPasswords() {
    Passwords = new SetupCard_Passwords(context_);
    auto* page = Page("Passwords", 2, Passwords, nullptr, 22);
    // Page() makes the Cancel button, so the card gets its pointer afterwards, found by object
    // name. The name follows from help 22; with another help number the search would give null.
    Passwords->Cancel2 = page->findChild<QPushButton*>("Cancel2", Qt::FindDirectChildrenOnly);
    return page;
}

QWidget* SetupOptions_Mainfrm::BuildPaye() {
    Paye = new SetupCard_Paye(context_);
    connect(Paye, &SetupCard_Paye::Saved, this, &SetupOptions_Mainfrm::Cancel0_Click);
    return Page("Paye", 3, Paye, Paye->OK3, 23);
}

QWidget* SetupOptions_Mainfrm::BuildPension() {
    Pension = new SetupCard_Pension(context_);
    connect(Pension, &SetupCard_Pension::Saved, this, &SetupOptions_Mainfrm::Cancel0_Click);
    return Page("Pension", 4, Pension, Pension->OK4, 24);
}

QWidget* SetupOptions_Mainfrm::BuildBank() {
    Bank = new SetupCard_Bank(context_);
    connect(Bank, &SetupCard_Bank::Saved, this, &SetupOptions_Mainfrm::Cancel0_Click);
    return Page("Bank", 7, Bank, Bank->OK5, 25);
}

QWidget* SetupOptions_Mainfrm::BuildSummaryDesigner() {
    SummaryDesigner = new SetupCard_SummaryDesigner(context_);
    connect(SummaryDesigner, &SetupCard_SummaryDesigner::Saved, this, &SetupOptions_Mainfrm::Cancel0_Click);
    return Page("SummaryDesigner", 10, SummaryDesigner, SummaryDesigner->OK9, 29);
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

// No signal leads out of this card: the screen stays after the change, so the employee lists can
// be printed again for comparison.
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
    // Stopped goes back to the Instructions card and keeps the screen open, where Saved leaves it.
    connect(Rates, &SetupCard_Rates::Stopped, this, [this] { SelectTab(0); });
    return Page("Rates", 15, Rates, Rates->OK12, 32);
}

QWidget* SetupOptions_Mainfrm::BuildAccountsLink() {
    // The link card takes its own kind of context, filled from this screen's. The fields have to
    // be set before c is moved into the card below.
    accounts::ui::AccountsScreenContext c{context_.Session, context_.Prompter};
    if (context_.Screen) c.Screen = *context_.Screen;
    c.LinkChanged = context_.AccountsLinkChanged;
    c.ChooseFolder = context_.ChooseAccountsFolder;
    // The card brings its own OK, Cancel and Help; whatever ends it leaves the screen as Cancel does. Its
    // F1, F2 and Escape give way to the screen's (SetCards).
    AccountsLink = new accounts::ui::AccountsLinkCard(std::move(c));
    connect(AccountsLink, &accounts::ui::AccountsLinkCard::Finished, this,
            &SetupOptions_Mainfrm::Cancel0_Click);
    // Returned without Page(), which would add a second Help and Cancel below the card's own.
    return AccountsLink;
}

// ---- The screen ----

void SetupOptions_Mainfrm::SelectTab(int tab) {
    const int index = IndexOfTab(tab);
    // A number without a card changes nothing. Choosing the card already shown sends no
    // currentChanged, so its Enter does not run again.
    if (index >= 0) MhTab1->setCurrentIndex(index);
}

int SetupOptions_Mainfrm::CurrentTab() const {
    return TabOfIndex(MhTab1->currentIndex());
}

void SetupOptions_Mainfrm::Opening() {
    movesDown_ = 0;
    // The page still changes; only the signal is held back, so CardChanged does not run for a move
    // the operator did not make.
    MhTab1->blockSignals(true);
    MhTab1->setCurrentIndex(0);
    MhTab1->blockSignals(false);
}

// Going back to the first card matters for the next visit too: if the screen were left on a card,
// choosing that card again would be no change of tab and its Enter would not run.
void SetupOptions_Mainfrm::Cancel0_Click() {
    MhTab1->blockSignals(true);
    MhTab1->setCurrentIndex(0);
    MhTab1->blockSignals(false);
    // Put back on every way out, whichever card was shown, so a value set in this visit does not
    // stand at the next.
    Appearance->ChosenColour = -1;
    if (context_.ToMainMenu) context_.ToMainMenu();
    common::ui::LeaveArea(this);
}

void SetupOptions_Mainfrm::Failed(const std::exception& e) {
    context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
}

// Runs the entry of the card now shown. Tab 0 has nothing to load and falls to the default, which
// is why the moves back to it from in here, though they call this method again, end at once.
void SetupOptions_Mainfrm::CardChanged(int index) {
    try {
        switch (TabOfIndex(index)) {
        case 1:
            ProgramOptions->Enter();
            break;
        case 2:
            Passwords->Enter();
            break;
        case 3:
            Paye->Enter();
            break;
        case 4:
            Pension->Enter();
            break;
        case 5:
            Budgets->Enter();
            break;
        case 6:
            GroupHeadings->Enter();
            break;
        case 7:
            Bank->Enter();
            break;
        // Entering runs first because it may itself close the screen. If it did, the tab is
        // already back at 0 and nothing more is done; if it refused with tab 8 still shown, the
        // screen is left here.
        case 8:
            // A refusal has already closed the screen through the card's Finished.
            if (!AccountsLink->Entering() && CurrentTab() == 8) Cancel0_Click();
            break;
        case 10:
            SummaryDesigner->Enter();
            break;
        case 11:
            // A refusal here leaves the whole screen, while one from the rates card below only
            // goes back to the Instructions card.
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
        // The message comes first, with the failed card still behind it; the move to Instructions
        // then keeps the operator off a card that may be half filled.
        Failed(e);
        SelectTab(0);
    }
}

// F7 moves the screen down a little: 100 twips a press, counted from the first press so that the
// pixels rounded away do not add up (five presses move it 500 twips).
void SetupOptions_Mainfrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F7) {
        ++movesDown_;
        // The step is the difference between two running totals, so the steps add up to the total.
        // At 15 twips to the pixel, rounding to the nearest, five presses move 7, 6, 7, 7 and 6
        // pixels, 33 in all; rounding each press alone would give 35.
        const int down = common::ui::TwipsToPixelsY(100.0 * movesDown_, this) -
                         common::ui::TwipsToPixelsY(100.0 * (movesDown_ - 1), this);
        common::ui::PlaceWindow(*this, QPoint(x(), y() + down));
    } else {
        // Other keys go on to the base class, so they are not swallowed here.
        QWidget::keyPressEvent(event);
    }
}

void SetupOptions_Mainfrm::closeEvent(QCloseEvent* event) {
    // The close box leaves the screen as Cancel does; the screen stays loaded.
    event->ignore();
    // A plain close would skip ToMainMenu, which enables the main menu again.
    Cancel0_Click();
}

} // namespace setup::ui

#include "moc_SetupOptions_Mainfrm.cpp"
