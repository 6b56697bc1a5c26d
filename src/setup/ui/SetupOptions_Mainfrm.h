#pragma once
// "Setup Options": the practice's settings on cards, one card at a time, each with its own OK that
// checks the card and saves it, and Cancel that leaves everything as it was. The screen stays loaded.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "common/ScreenLayout.h"
#include "platform/PrintCanvas.h"
#include "platform/ProcessLauncher.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

class QKeyEvent;
class QPushButton;
class QTabWidget;

namespace accounts::ui {
class AccountsLinkCard;
}
namespace common::ui {
class ScreenKeys;
}

namespace setup::ui {

class SetupCard_Appearance;
class SetupCard_Bank;
class SetupCard_Budgets;
class SetupCard_EmployeeOrder;
class SetupCard_GroupHeadings;
class SetupCard_Passwords;
class SetupCard_Paye;
class SetupCard_Pension;
class SetupCard_PreviousYears;
class SetupCard_ProgramOptions;
class SetupCard_Rates;
class SetupCard_SummaryDesigner;
class SetupCard_TaxCodes;
class SetupCard_Upgrade;

struct SetupContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    platform::ProcessLauncher& Launcher;
    // Enables the main menu and brings it to the front.
    std::function<void()> ToMainMenu{};
    // Ends the program (a previous year's program or the upgrade has started; three wrong passwords).
    std::function<void()> EndProgram{};
    // The main menu redraws its background from the settings.
    std::function<void()> BackgroundChanged{};
    // The colour scheme or button design changed: the screens kept loaded are built again.
    std::function<void()> LookChanged{};
    // Where the rates summary and the employee details are printed: the printer, or the PDF file named
    // when toPdf (null: the operator cancelled).
    std::function<std::unique_ptr<platform::PrintCanvas>(QWidget* parent, bool toPdf)> ChooseCanvas{};
    std::function<void(QWidget* parent)> PrinterSetup{};
    // The progress window of a printout (null: none is shown).
    std::function<std::unique_ptr<platform::PrintProgress>(QWidget* parent)> MakeProgress{};
    // Shared state the cards keep up to date.
    int* DirectBankPaymentsOn = nullptr;
    std::string* BankFileExtension = nullptr;
    const common::ScreenGeometry* Screen = nullptr;
    // The colour last chosen in the colour dialog in this run of the program, −1 none (null: kept by
    // the appearance card while it is loaded).
    long* LastChosenColour = nullptr;
    // The accounts link card: payacc.dat changed (the link state in memory is read again), and the
    // folder picker for the accounts program (an empty result means cancelled).
    std::function<void()> AccountsLinkChanged{};
    std::function<QString(QWidget* parent, const QString& start)> ChooseAccountsFolder{};
    // The disc drives the upgrade card offers (null: the discs mounted on this machine).
    std::function<QStringList()> UpgradeDrives{};
};

class SetupOptions_Mainfrm : public QWidget {
    Q_OBJECT
  public:
    SetupOptions_Mainfrm(SetupContext context, QWidget* parent = nullptr);

    // The card numbers of the screen (tabs 9, 13 and 14 have no card).
    static int IndexOfTab(int tab);
    static int TabOfIndex(int index);
    void SelectTab(int tab);
    int CurrentTab() const;

    // Each opening from the main menu (which enables the screen it left disabled): on the Instructions card.
    void Opening();
    // Leaves the screen (every Cancel, and every OK that saved).
    void Cancel0_Click();

    QTabWidget* MhTab1 = nullptr;

    // 1 - Program Options
    SetupCard_ProgramOptions* ProgramOptions = nullptr;
    // 2 - Passwords
    SetupCard_Passwords* Passwords = nullptr;
    // 3 - PAYE
    SetupCard_Paye* Paye = nullptr;
    // 4 - Pension
    SetupCard_Pension* Pension = nullptr;
    // 5 - Budgets
    SetupCard_Budgets* Budgets = nullptr;
    // 6 - Group headings
    SetupCard_GroupHeadings* GroupHeadings = nullptr;
    // 7 - Direct banking
    SetupCard_Bank* Bank = nullptr;
    // 8 - Accounts link: the card with its own OK6, Cancel6 and Help6
    accounts::ui::AccountsLinkCard* AccountsLink = nullptr;
    // 9 - Summary designer (tab 10)
    SetupCard_SummaryDesigner* SummaryDesigner = nullptr;
    // 10 - Employee order (tab 11)
    SetupCard_EmployeeOrder* EmployeeOrder = nullptr;
    // 11 - Tax codes (tab 12)
    SetupCard_TaxCodes* TaxCodes = nullptr;
    // 12 - Tax / NIC parameters (tab 15)
    SetupCard_Rates* Rates = nullptr;
    // 13 - Screen appearance (tab 16)
    SetupCard_Appearance* Appearance = nullptr;
    // 14 - Upgrade (tab 17)
    SetupCard_Upgrade* Upgrade = nullptr;
    // 15 - Previous years (tab 18)
    SetupCard_PreviousYears* PreviousYearsCard = nullptr;

    // The cards share one size that fits the screen, however many tabs there are.
    QSize sizeHint() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    common::ui::ScreenKeys* keys_ = nullptr; // the cards' OKs join it as their pages are made
    QWidget* Page(const QString& caption, int tab, QWidget* content, QPushButton* ok, int help);
    QWidget* BuildInstructions();
    QWidget* BuildProgramOptions();
    QWidget* BuildPasswords();
    QWidget* BuildPaye();
    QWidget* BuildPension();
    QWidget* BuildBudgets();
    QWidget* BuildGroupHeadings();
    QWidget* BuildBank();
    QWidget* BuildAccountsLink();
    QWidget* BuildSummaryDesigner();
    QWidget* BuildEmployeeOrder();
    QWidget* BuildTaxCodes();
    QWidget* BuildRates();
    QWidget* BuildAppearance();
    QWidget* BuildUpgrade();
    QWidget* BuildPreviousYears();
    void CardChanged(int index);
    void Failed(const std::exception& e);

    SetupContext context_;
    int movesDown_ = 0; // F7 presses since the screen was last opened
};

} // namespace setup::ui
