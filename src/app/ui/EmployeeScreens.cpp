/*
 * Supplies the employee screens with the screens they open and connects them to the main menu.
 * Sub-screens are made by factories kept in program-wide tables, which are filled only where
 * nothing has been put in before. The menu entries and OpenEmployeeDetails are tied to one shell,
 * held by reference, which must outlive them.
 */
#include "app/ui/EmployeeScreens.h"

#include <QPushButton>

#include "app/EmployeeChoice.h"
#include "app/ui/MainMenuFrm.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "employees/ui/CumulativeWizard.h"
#include "employees/ui/Employee_BankingFrm.h"
#include "employees/ui/Employee_LeavingDateFrm.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "employees/ui/Employee_PensionFrm.h"
#include "employees/ui/Employee_WorkPatternFrm.h"
#include "paydetails/ui/PayDetailsLink.h"

namespace app::ui {

using employees::ui::Employee_MainDetailsFrm;
using employees::ui::EmployeeScreenMode;

// Returns a reference to the one stored factory, so a caller can replace it or empty it.
// InstallEmployeeScreens takes its own copy, so a change has to be made before that runs to affect
// the menu.
std::function<QWidget*(const employees::ui::EmployeeScreenLink&, const QWidget*)>&
LeavingDateScreenFactory() {
    static std::function<QWidget*(const employees::ui::EmployeeScreenLink&, const QWidget*)> factory =
        [](const employees::ui::EmployeeScreenLink& link, const QWidget* opener) -> QWidget* {
        return common::ui::NewScreen<employees::ui::Employee_LeavingDateFrm>(opener, link);
    };
    return factory;
}

namespace {

// Built anew for each details screen, so the on/off flags are those in force when it is made.
// CurrentAccountsLink is a pointer into the shell's state, so the screen and the shell share that
// one record.
employees::ui::EmployeeDetailsContext Context(Shell& shell, EmployeeScreenMode mode) {
    auto& state = shell.State;
    employees::ui::EmployeeDetailsContext c{shell.Session, shell.Prompter, state.Screen};
    c.Mode = mode;
    c.DirectBankPaymentsOn = state.DirectBankPaymentsOn != 0;
    // Only the value 2 counts as on: 1 or 3 gives false, just as 0 does.
    c.AccountsLinkOn = state.AccountsLinkHeader1.Value1 == 2;
    c.CurrentAccountsLink = &state.CurrentAccountsLink;
    c.EmployeeListNumbers = state.EmployeeListNumbers;
    c.ReadAccountsLink = [&shell](int employee) {
        return app::ReadEmployeeAccountsLink(shell.Session.Data, employee);
    };
    c.Closed = [&shell] { shell.EnableMenu(); };
    // Help works only where the screen's help page exists.
    if (HelpAvailable("Employee_MainDetailsFrm")) c.Help = OpenHelp;
    return c;
}

} // namespace

// The function made here captures nothing, so it can stay in the program-wide table after a shell
// has gone; what the screen needs arrives in the link at each call.
template <class Screen> employees::ui::SubScreenFactory Factory() {
    return [](const employees::ui::EmployeeScreenLink& link, const QWidget* opener) -> QWidget* {
        return common::ui::NewScreen<Screen>(opener, link);
    };
}

void InstallEmployeeScreens(Shell& shell) {
    using employees::ui::EmployeeSubScreen;
    auto& factories = employees::ui::EmployeeSubScreenFactories();
    // try_emplace leaves an existing entry alone, so a factory registered earlier wins and a
    // second installation changes nothing. The pay details opener below is likewise set only when
    // empty.
    factories.try_emplace(EmployeeSubScreen::Banking, Factory<employees::ui::Employee_BankingFrm>());
    factories.try_emplace(EmployeeSubScreen::WorkPattern, Factory<employees::ui::Employee_WorkPatternFrm>());
    factories.try_emplace(EmployeeSubScreen::Pension, Factory<employees::ui::Employee_PensionFrm>());
    factories.try_emplace(
        EmployeeSubScreen::Cumulative,
        [](const employees::ui::EmployeeScreenLink& link, const QWidget* opener) -> QWidget* {
            return employees::ui::CumulativeWizard::For(link)->Open(opener);
        });
    if (!employees::ui::PayDetailsOpener())
        employees::ui::PayDetailsOpener() = paydetails::ui::OpenPayDetailsForm;
    if (shell.Menu) {
        shell.Menu->SetOpener("NewEmployeeButton", [&shell](QWidget* from) -> QWidget* {
            // The edit copy is shared through the session, so it is cleared before the screen is
            // made; otherwise the last employee's details could show up in the new record.
            store::ClearEmployeeRecord(shell.Session.EmployeeEditCopy);
            return common::ui::NewScreen<Employee_MainDetailsFrm>(
                from, Context(shell, EmployeeScreenMode::NewEmployee));
        });
        // An empty factory leaves Leave_Btn without an opener from here.
        if (LeavingDateScreenFactory())
            shell.Menu->SetOpener(
                "Leave_Btn", [&shell, factory = LeavingDateScreenFactory()](QWidget* from) -> QWidget* {
                    employees::ui::EmployeeScreenLink link{shell.Session, shell.Prompter, nullptr,
                                                           shell.Menu->Button("Leave_Btn"),
                                                           EmployeeScreenMode::Leaver};
                    link.Screen = shell.State.Screen;
                    // The menu's own button serves as the opener, not the widget passed in. The
                    // factory may return null, in which case no signal is connected and null is
                    // passed on.
                    QWidget* screen = factory(link, link.Button);
                    // However the leaving-date screen closes, the menu comes back.
                    if (screen)
                        QObject::connect(screen, &QObject::destroyed,
                                         [&shell] { shell.EnableMenu("Leave_Btn"); });
                    return screen;
                });
    }
    // Set even when the shell has no menu. The screen is made for the main window but opened with
    // a null opener, and the surname box gets the focus once it is open.
    shell.OpenEmployeeDetails = [&shell](bool okNextEnabled) {
        auto* screen = common::ui::NewScreen<Employee_MainDetailsFrm>(
            shell.MainWindow, Context(shell, EmployeeScreenMode::ChangeEmployee));
        screen->OKNext->setEnabled(okNextEnabled);
        common::ui::OpenScreen(*screen, nullptr, shell.Centred(false));
        screen->SurnameBox->setFocus();
    };
}

} // namespace app::ui
