/*
 * Puts the backup screen behind the menu's BackupRestore entry and asks for the practice manager's
 * password on its behalf. The screen reaches the rest of the program through callbacks in its
 * context, which give the menu back, confirm access, restart or end. They hold the shell by
 * reference, so the shell must outlive them.
 */
#include "app/ui/BackupScreens.h"

#include <QApplication>
#include <QDate>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "app/Login.h"
#include "app/ui/MainMenuFrm.h"
#include "backup/ui/Backup_MainFrm.h"
#include "common/Dates.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtPrompter.h"

namespace app::ui {

bool ConfirmPracticeManager(Shell& shell, QWidget* parent, const QString& purpose,
                            const std::string& refusal) {
    const std::unique_ptr<QInputDialog> made(common::ui::NewScreen<QInputDialog>(parent)); // read once closed
    QInputDialog& dialog = *made;
    dialog.setObjectName("PracticeManagerPassword");
    dialog.setWindowTitle("Practice manager's password");
    dialog.setLabelText(purpose + "\n\nEnter the practice manager's password to go on.");
    dialog.setTextEchoMode(QLineEdit::Password);
    // Placed by the program over the screen that asks, wholly on the screen, not where the window
    // manager would put it.
    dialog.adjustSize();
    common::ui::CentreOverWindow(dialog, parent);
    // WhereItStands keeps the position just set by CentreOverWindow. Closing the dialog without
    // accepting returns false with no message; the refusal is kept for a password that was entered
    // and failed.
    if (common::ui::OpenScreenModal(
            dialog, parent, {.Place = common::ui::Placement::WhereItStands(), .OpenerWaits = false}) !=
        QDialog::Accepted)
        return false;
    const QString typed = dialog.textValue();
    if (app::CheckReenteredPassword(ProgramText(typed), shell.Session.Passwords, shell.Session.Access,
                                    true) == app::PasswordCheck::PracticeManager)
        return true;
    platform::OwnedPrompter over(shell.Prompter);
    over.SetOwner(parent);
    over.Tell(app::WrongPasswordTitle, refusal, platform::Icon::Error);
    return false;
}

void InstallBackupScreens(Shell& shell) {
    if (!shell.Menu) return;
    shell.Menu->SetOpener("BackupRestore", [&shell](QWidget* from) -> QWidget* {
        backup::ui::BackupScreenContext context{shell.Session, shell.Prompter, shell.State.Screen};
        context.BackToMenu = [&shell] { shell.EnableMenu("BackupRestore"); };
        // Over the backup screen that asks, not behind it.
        context.ConfirmAccess = [&shell](QWidget* over) {
            // With no asking screen, or a hidden one, the main window takes its place. The purpose
            // and refusal are left at their defaults, which speak of a restore.
            return ConfirmPracticeManager(shell, over && over->isVisible() ? over : shell.MainWindow.data());
        };
        context.RestartProgram = [&shell] {
            // Both handlers are looked up at the moment of the call, so one set after this
            // installation still counts. With no restart handler the program ends instead, and
            // with neither nothing happens.
            if (shell.RestartProgram)
                shell.RestartProgram();
            else if (shell.EndProgram)
                shell.EndProgram();
        };
        context.EndProgram = [&shell] {
            if (shell.EndProgram) shell.EndProgram();
        };
        context.Today = [] { return common::FormatDate(common::Today()); };
        if (HelpAvailable("Backup_MainFrm")) context.Help = OpenHelp;
        return common::ui::NewScreen<backup::ui::Backup_MainFrm>(from, context);
    });
}

} // namespace app::ui
