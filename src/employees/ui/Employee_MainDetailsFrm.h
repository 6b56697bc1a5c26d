#pragma once
// The employee details screen, for a new employee or a change of an employee on file: the personal
// and employment boxes, the buttons of the screens that hold the rest of the record, and the save.
#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "common/ScreenLayout.h"
#include "employees/EmployeeDetails.h"
#include "employees/ui/EmployeeScreenLink.h"
#include "paydetails/ui/PayDetailsLink.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace common::ui {
class EntryBox;
}

namespace employees::ui {

// The screens the employee screen opens, made by the program once they exist.
enum class EmployeeSubScreen { Cumulative, Pension, Banking, Accounts, Personal, WorkPattern };
// Makes the screen (by common::ui::NewScreen) opened from `opener`, the employee screen's button.
using SubScreenFactory = std::function<QWidget*(const EmployeeScreenLink&, const QWidget* opener)>;
// The factories in force; a button whose screen has none stays disabled and says so.
std::map<EmployeeSubScreen, SubScreenFactory>& EmployeeSubScreenFactories();
// Opens the pay-detail form of SelectedPayCategory; unset until the forms exist.
std::function<QWidget*(const paydetails::ui::PayDetailsLink&)>& PayDetailsOpener();

// What the opener hands the screen besides the session.
struct EmployeeDetailsContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    const common::ScreenGeometry& Screen;
    EmployeeScreenMode Mode = EmployeeScreenMode::NewEmployee;
    bool DirectBankPaymentsOn = false;
    bool AccountsLinkOn = false;
    store::AccountsLinkRecord* CurrentAccountsLink = nullptr; // written at the save when the link is on
    std::vector<int> EmployeeListNumbers;                     // the choose-employee list, for "next"
    std::function<store::AccountsLinkRecord(int employee)> ReadAccountsLink;
    std::function<void()> Closed; // gives the main menu back
    std::function<void(const QString& topic, QWidget* from)> Help;
};

class Employee_MainDetailsFrm : public QWidget {
    Q_OBJECT
  public:
    Employee_MainDetailsFrm(EmployeeDetailsContext context, QWidget* parent);

    // Fills every control from CurrentEmployee, with the ticks and enabled states of the buttons.
    void SetEmployeetoFields();
    // The partner layout (true) or the normal one.
    void MakePartnerSettings(bool isPartner);
    // What the boxes hold, as the save takes them.
    EmployeeDetailsBoxes Boxes() const;

    EmployeeScreenFlags Flags;
    int PartnerLayoutShown = 0;
    int StayAfterSave = 0;
    int EmployeeSaveRefused = 0;

    QLineEdit* NumberBox = nullptr;
    common::ui::EntryBox *SurnameBox = nullptr, *ForeNameBox = nullptr, *Address1box = nullptr,
                         *Address2box = nullptr, *Address3Box = nullptr, *PostCodeBox = nullptr,
                         *TelephoneBox = nullptr, *DateofBirthBox = nullptr, *DateofStartingBox = nullptr,
                         *IncrementDateBox = nullptr, *NiNumberBox = nullptr, *FHSANumberBox = nullptr,
                         *NiCodeBox = nullptr, *TaxCodeBox = nullptr, *SSPdaysBox = nullptr;
    std::array<QRadioButton*, 2> SexOption{};
    QComboBox *TypeCombo = nullptr, *Month1Combo = nullptr, *StudentloanCombo = nullptr;
    QPushButton *CalendarButton1 = nullptr, *Calendarbutton2 = nullptr, *Calendarbutton3 = nullptr;
    std::array<QLabel*, 9> Lowerlabel{};
    std::array<QLabel*, 3> PartnerLabel{};
    QPushButton *PayDetailsBtn = nullptr, *CummBtn = nullptr, *PensionBtn = nullptr, *BankBtn = nullptr,
                *AccountsBtn = nullptr, *PersonalBtn = nullptr, *WorkPatternBtn = nullptr, *OKNext = nullptr,
                *OK = nullptr, *Cancel = nullptr, *Help = nullptr;
    QLabel* EmployeePicture = nullptr;

  signals:
    // The employee has been written (what waits for the save, such as taken-on totals, follows it).
    void Saved();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's own close box acts as Cancel, so the menu always comes back.
    void closeEvent(QCloseEvent* event) override;

  private:
    bool fitOnceLaidOut_ = false; // the screen takes its own size once its layout has settled
    void Build();
    void ConnectChecks();
    // The check of a box being left; false when it refused the value and took the focus back.
    bool BoxLeft(common::ui::EntryBox* box, QWidget* towards);
    bool DateJudged(common::ui::EntryBox* box, bool taken, const QString& left);
    void ShowBox(QLineEdit* box, const std::string& text);
    static void FocusOn(QWidget* widget);
    QWidget* WidgetFor(Box box) const;
    void TypeChanged(int position);
    void ApplyAvailability();
    void SetButton(QAbstractButton* button, const ButtonState& state);

    void OkPressed();
    void OkNextPressed();
    bool Save();
    void CancelPressed();
    void CloseScreen();

    void PayDetailsPressed();
    void SubScreenPressed(EmployeeSubScreen which, QAbstractButton* button);
    void PicturePressed();

    EmployeeDetailsContext context_;
    store::Session& session_;
    platform::Prompter& prompter_;
    QGroupBox *personalFrame_ = nullptr, *employmentFrame_ = nullptr;
    QButtonGroup* sexGroup_ = nullptr;
    int typeOnFocus_ = -1;
    bool closing_ = false;
    std::map<QAbstractButton*, bool> enabledByData_;
};

// The enlarged photograph; Cancel or Escape gives the focus back to the Cancel button of the opener.
class Employee_BigPictureFrm : public QWidget {
    Q_OBJECT
  public:
    explicit Employee_BigPictureFrm(QWidget* parent = nullptr);

    QLabel* EmployeePicture = nullptr;
    QPushButton* Cancel = nullptr;
};

// Opens the enlarged photograph of the current employee from `opener` (the employee or leaving-date
// screen), grown from its picture: the opener waits, and takes the keys back on its Cancel.
void OpenBigPicture(QWidget* opener, const QWidget* picture, store::Session& session,
                    const common::ScreenGeometry& screen);

} // namespace employees::ui
