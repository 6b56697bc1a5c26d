#include "app/ui/PersonnelScreens.h"

#include <QDate>

#include "app/Login.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "personnel/ui/Alerts_Warningfrm.h"
#include "personnel/ui/PersonalProfile_Mainfrm.h"

namespace app::ui {

namespace {

common::Date Today() {
    const QDate d = QDate::currentDate();
    return {d.day(), d.month(), d.year()};
}

void ShowWarning(Shell& shell, bool employee) {
    personnel::ui::AlertWarningLink link{shell.Session, shell.Prompter, shell.State.Screen, Today, {}};
    link.Continued = [&shell, employee] {
        // After the practice alerts the employee alerts are offered, as at the login.
        if (!employee) {
            auto& s = shell.Session;
            const auto count = static_cast<int>(
                personnel::CollectActiveEmployeeAlerts(s.Data, s.Practice, s.PracticeManagerAccess, Today())
                    .size());
            if (count > 0 && shell.Prompter.Ask(AlertQuestionTitle(false), AlertQuestionText(false, count),
                                                platform::Icon::Information, platform::Buttons::YesNo,
                                                platform::Answer::Yes) == platform::Answer::Yes) {
                ShowWarning(shell, true);
                return;
            }
        }
        shell.EnableMenu();
    };
    ShowCentred(new personnel::ui::Alerts_Warningfrm(link, employee, shell.MainWindow), shell);
}

} // namespace

void InstallPersonnelScreens(Shell& shell) {
    employees::ui::EmployeeSubScreenFactories().try_emplace(
        employees::ui::EmployeeSubScreen::Personal,
        [](const employees::ui::EmployeeScreenLink& link, QWidget* parent) -> QWidget* {
            return personnel::ui::PersonalProfile_Mainfrm::Open(link, parent);
        });
    // What a caller has put in place already stays (tests stand in their own).
    if (!shell.CollectAlerts)
        shell.CollectAlerts = [&shell] {
            auto& s = shell.Session;
            const auto practice =
                personnel::CollectActivePracticeAlerts(s.Practice, s.PracticeManagerAccess, Today());
            const auto employee =
                personnel::CollectActiveEmployeeAlerts(s.Data, s.Practice, s.PracticeManagerAccess, Today());
            return std::pair{static_cast<int>(practice.size()), static_cast<int>(employee.size())};
        };
    if (!shell.ShowPracticeAlerts) shell.ShowPracticeAlerts = [&shell] { ShowWarning(shell, false); };
    if (!shell.ShowEmployeeAlerts) shell.ShowEmployeeAlerts = [&shell] { ShowWarning(shell, true); };
}

} // namespace app::ui
