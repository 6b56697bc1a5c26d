#include "app/ui/AccountsScreens.h"

#include <QDate>
#include <QFileDialog>

#include "accounts/AccountsLink.h"
#include "accounts/ui/Accounts_EmployeeDataFrm.h"
#include "accounts/ui/Accounts_TransferWindowsFrm.h"
#include "app/ProgramData.h"
#include "app/ui/MainMenuFrm.h"
#include "common/Dates.h"
#include "common/ui/Opener.h"
#include "employees/ui/Employee_MainDetailsFrm.h"

namespace app::ui {

namespace {

accounts::ui::AccountsScreenContext AccountsContext(Shell& shell, const QString& button) {
    accounts::ui::AccountsScreenContext c{shell.Session, shell.Prompter, shell.State.Screen};
    c.Closed = [&shell, button] { shell.EnableMenu(button); };
    c.LinkChanged = [&shell] { app::ReadAccountsLink(shell.Session.Data, shell.State); };
    c.ChooseFolder = ChooseAccountsProgramFolder;
    if (HelpAvailable("Accounts_TransferWindowsFrm")) c.OpenHelp = OpenHelp;
    return c;
}

} // namespace

QString ChooseAccountsProgramFolder(QWidget* parent, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, "Folder of the Tormachan GP accounts program", start);
}

void InstallAccountsScreens(Shell& shell) {
    // Bound to this shell's state: a shell made later in the same process (as tests make them) puts its
    // own in place rather than leave one bound to a shell that has gone.
    employees::ui::EmployeeSubScreenFactories().insert_or_assign(
        employees::ui::EmployeeSubScreen::Accounts,
        [&shell](const employees::ui::EmployeeScreenLink& link, const QWidget* opener) -> QWidget* {
            return common::ui::NewScreen<accounts::ui::Accounts_EmployeeDataFrm>(
                opener, link, &shell.State.CurrentAccountsLink,
                [&shell] { app::ReadAccountsLink(shell.Session.Data, shell.State); });
        });
    if (!shell.Menu) return;
    shell.Menu->SetOpener(
        "AccountsTransfer",
        [&shell](QWidget* from) -> QWidget* {
            return common::ui::NewScreen<accounts::ui::Accounts_TransferWindowsFrm>(
                from, AccountsContext(shell, "AccountsTransfer"));
        },
        [&shell](QWidget* screen) {
            // The menu has dealt with a link that is off; these are the checks of a link that is on.
            const bool ok = accounts::AccountsTransferChecks(shell.Session.Data, shell.Prompter);
            app::ReadAccountsLink(shell.Session.Data, shell.State);
            if (!ok) return false;
            static_cast<accounts::ui::Accounts_TransferWindowsFrm*>(screen)->Opening(
                shell.Session.CurrentTaxPeriod, common::Today());
            return true;
        });
    shell.Menu->SetPlace("AccountsTransfer",
                         {.WidthTwips = accounts::ui::Accounts_TransferWindowsFrm::OpeningWidthTwips});
}

} // namespace app::ui
