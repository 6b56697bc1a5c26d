#pragma once
// The print menu: one card for each family of printed output, each with its own OK. The screen stays
// loaded once opened; leaving it puts the main menu in front.
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "common/ScreenLayout.h"
#include "common/ui/SingleEmployeeChooser.h"
#include "platform/PrintCanvas.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "printing/P11Sheet.h"
#include "store/Session.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace printing::ui {

class BankCard;
class P45P46Card;
class PrintCard;

struct PrintMenuContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    // Enables the main menu and brings it to the front.
    std::function<void()> ToMainMenu;
    // Where a document goes: a PDF file the operator names, or the system printer through its dialog;
    // null when the operator cancelled.
    std::function<std::unique_ptr<platform::PrintCanvas>(QWidget* parent, bool toPdf)> ChooseCanvas;
    // The progress window of a document; null prints without one.
    std::function<std::unique_ptr<platform::PrintProgress>(QWidget* parent)> MakeProgress;
    // The "Printer Setup" dialog: the printer chosen there serves the rest of the run.
    std::function<void(QWidget* parent)> PrinterSetup;
    // The screen's geometry and colours for the forms this screen opens; null leaves Qt's defaults.
    const common::ScreenGeometry* Screen = nullptr;
    // Prints the employee's photograph on the printouts; empty prints none.
    printing::PhotoPrinter EmployeePhoto{};
};

class PrintOutput_Mainfrm : public QWidget {
    Q_OBJECT
  public:
    PrintOutput_Mainfrm(PrintMenuContext context, QWidget* parent = nullptr);

    // Each opening from the main menu: the last payrun month, the e-filing markers cleared, card 0.
    void Opening();
    // Card 0 chosen, the main menu in front and this screen disabled behind it.
    void cancel0_click();

    QTabWidget* tab1 = nullptr;
    // The cards' labels, in three rows of five so that every card shows at the opening size.
    std::array<QToolButton*, 15> CardLabel{};
    QPushButton* Cancel0 = nullptr;
    QPushButton* Help0 = nullptr;
    // Card 1: payslips.
    QComboBox* Combo1 = nullptr;
    std::array<QRadioButton*, 3> Optionsingle{};
    common::ui::SingleEmployeeChooser* NameFrame = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* PayslipDesignLabel = nullptr;
    QPushButton* DesignPayslips = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK1 = nullptr;
    QPushButton* Setup1 = nullptr;
    QPushButton* Help1 = nullptr;
    QPushButton* Cancel1 = nullptr;
    QLabel* DeceasedLabel = nullptr;
    QLabel* DirectorLabel = nullptr;

    // Card 4: P45s and P46s.
    static constexpr int P45CardIndex = 4;
    P45P46Card* P45Card4 = nullptr;

    // Card 6: bank output.
    static constexpr int BankCardIndex = 6;
    BankCard* BankCard6 = nullptr;

    // Cards registered by other subsystems (PrintCard.h), by card index.
    std::map<int, PrintCard*> OtherCards;

    int P45DeceasedIndicator = 0;
    int P46DirectorIndicator = 0;

    void OK1_Click();
    // Opens the payslip layout form over this screen.
    void DesignPayslips_Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* BuildInstructionsCard();
    QWidget* BuildPayslipCard();
    void CardChanged(int card);
    void ShowCardLabels(int card);
    void SetUpPayslipCard();
    void OptionChosen(int option);
    void LeaveToMainMenu();
    int LastPayrunMonth() const;

    PrintMenuContext context_;
};

} // namespace printing::ui
