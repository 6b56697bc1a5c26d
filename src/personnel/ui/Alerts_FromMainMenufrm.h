#pragma once
// The contract alerts screen of the main menu (Alerts_FromMainMenufrm): the two show-at-login ticks,
// saved at once, and the way into the practice alert list, one employee's alert list and the alert
// printouts.
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <vector>

#include "personnel/ui/Alerts_Printfrm.h"
#include "platform/qt/QtPrompter.h"

namespace personnel::ui {

struct ContractAlertsLink {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    common::ScreenGeometry Screen{};
    AlertPrinting Printing{};
    // The screen and any list it opened have closed: the main menu takes input again.
    std::function<void()> Closed{};
    // Opens a help topic; Help is disabled without it.
    std::function<void(const QString& topic, QWidget* from)> OpenHelp{};
};

class Alerts_FromMainMenufrm : public QWidget {
    Q_OBJECT
  public:
    // Refuses (null, after saying so) without practice-manager access.
    static Alerts_FromMainMenufrm* Open(const ContractAlertsLink& link, const QWidget* opener);
    Alerts_FromMainMenufrm(const ContractAlertsLink& link, QWidget* parent = nullptr);

    std::array<QCheckBox*, 2> Check{};
    std::array<QRadioButton*, 2> TypeOption{};
    QComboBox* EmployeeCombo = nullptr;
    std::vector<int> EmployeeComboNumbers;
    QPushButton *Apply = nullptr, *OK = nullptr, *Cancel = nullptr, *PrintBtn = nullptr, *Help = nullptr;
    QPointer<QWidget> Opened; // the list or print screen open over this one

  private:
    void SaveTicks();
    void ChooseEmployees();
    void OkPressed();
    void Finish();

    ContractAlertsLink link_;
    bool loading_ = true;
};

} // namespace personnel::ui
