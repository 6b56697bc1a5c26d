#pragma once
// The wizards that send a leaver's P45 part 1 and a starter's P45 part 3 or P46 online: their pages,
// the checks on Next or OK, and the send step that hands the message to the transmission window.
#include <QWidget>
#include <array>
#include <functional>

#include "common/Dates.h"
#include "efiling/InYearWizards.h"
#include "efiling/ui/TransmissionScreenContext.h"
#include "efiling/ui/WizardPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace common::ui {
class EntryBox;
}

namespace efiling::ui {

struct InYearWizardContext {
    TransmissionScreenContext Transmission;
    // The values HMRC issued to the program; throws EfilingError when they cannot be read.
    std::function<EfilingConfig()> LoadConfig;
    std::function<common::Date()> Today;
    // Cancel on a page: the screen that opened the wizard is enabled again.
    std::function<void()> EnableOpener;
    // Next on the P45 part 1's success page: the P45 print screen for the current employee.
    std::function<void()> OpenP45Print;
    // The last page of a starter's wizard: the main menu enabled, the opening screen unloaded.
    std::function<void()> FinishToMenu;
    // The print options screen's markers, read when a message is built: the leaver has died (P45 part 1);
    // the starter is a director (P45 part 3, P46). Unset: not marked.
    std::function<bool()> Deceased;
    std::function<bool()> Director;
};

// A page of a wizard: caption, texts, a row of buttons; Escape acts as Cancel, F1 as Help.
class InYearPage : public WizardPage {
    Q_OBJECT
  public:
    InYearPage(InYearWizardContext& context, const char* name, const QString& caption, QWidget* parent);

    // Cancel on a page: the opener enabled again, the page closed.
    void CancelToOpener();

  protected:
    // The page shown names itself to the wizard's prompter: the boxes of its steps stand over it.
    void showEvent(QShowEvent* event) override;
    // The buttons, in the order given; `next` names the forward button ("&Next  >>>" or "&OK").
    void AddButtons(const QString& next, bool back);
    // Opens `page` where this page stands and closes this page.
    void Hand(QWidget* page);

    InYearWizardContext& context_;
};

// The send step: the message built and its copy kept, the transmission window at the page's place, the
// page closed, and on acceptance the success page made by `success` (from the window, its opener) at the
// window's place. A refusal of the build is shown and leaves the page open.
void SendInYear(InYearWizardContext& context, QWidget* page, const MessageRequest& request,
                std::function<QWidget*(const QWidget* opener)> success);

class Wizard_P45Part1_1 : public InYearPage {
    Q_OBJECT
  public:
    explicit Wizard_P45Part1_1(InYearWizardContext& context, QWidget* parent = nullptr);
    void Next_Click();
};

class Wizard_P45Part1_2 : public InYearPage {
    Q_OBJECT
  public:
    explicit Wizard_P45Part1_2(InYearWizardContext& context, QWidget* parent = nullptr);
};

class Wizard_P45Part3_1 : public InYearPage {
    Q_OBJECT
  public:
    explicit Wizard_P45Part3_1(InYearWizardContext& context, QWidget* parent = nullptr);
};

class Wizard_P45Part3_2 : public InYearPage {
    Q_OBJECT
  public:
    explicit Wizard_P45Part3_2(InYearWizardContext& context, QWidget* parent = nullptr);
    void OK_Click();
    // The list's choice applied to the last-entry boxes; `moveFocus` after the operator changed it.
    void Week1Month1Changed(bool moveFocus);

    std::array<common::ui::EntryBox*, 9> Text1{};
    QComboBox* Week1Month1List = nullptr;
    QPushButton* CalendarButton = nullptr;
    P45Part3Details Details;

  private:
    P45Part3Entries Entries() const;
};

class Wizard_P45Part3_3 : public InYearPage {
    Q_OBJECT
  public:
    explicit Wizard_P45Part3_3(InYearWizardContext& context, QWidget* parent = nullptr);
};

class Wizard_P46_1 : public InYearPage {
    Q_OBJECT
  public:
    // The statement (0 none, 1..3 A..C) and the student-loan box the print card remembers.
    Wizard_P46_1(InYearWizardContext& context, int statementClass, int studentLoanDeclared,
                 QWidget* parent = nullptr);
    void Next_Click();

    std::array<QRadioButton*, 3> Statement{};
    QCheckBox* StudentLoan = nullptr;
    common::ui::EntryBox* JobTitle = nullptr;
    P46Details Details;
};

class Wizard_P46_2 : public InYearPage {
    Q_OBJECT
  public:
    explicit Wizard_P46_2(InYearWizardContext& context, QWidget* parent = nullptr);
};

} // namespace efiling::ui
