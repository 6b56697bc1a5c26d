#include "app/ui/BackupScreens.h"

#include <QApplication>
#include <QDate>
#include <QInputDialog>
#include <QLineEdit>

#include "app/Login.h"
#include "app/ui/MainMenuFrm.h"
#include "backup/ui/Backup_MainFrm.h"

namespace app::ui {

bool ConfirmPracticeManager(Shell& shell, QWidget* parent, const QString& purpose,
                            const std::string& refusal) {
    bool given = false;
    const QString typed =
        QInputDialog::getText(parent, "Practice manager's password",
                              purpose + "\n\nEnter the practice manager's password to go on.",
                              QLineEdit::Password, QString(), &given);
    if (!given) return false;
    if (app::CheckReenteredPassword(ProgramText(typed), shell.Session.Passwords, shell.Session.Access,
                                    true) == app::PasswordCheck::PracticeManager)
        return true;
    shell.Prompter.Tell(app::WrongPasswordTitle, refusal, platform::Icon::Error);
    return false;
}

void InstallBackupScreens(Shell& shell) {
    if (!shell.Menu) return;
    shell.Menu->SetOpener("BackupRestore", [&shell]() -> QWidget* {
        backup::ui::BackupScreenContext context{shell.Session, shell.Prompter, shell.State.Screen};
        context.BackToMenu = [&shell] { shell.EnableMenu("BackupRestore"); };
        // Over the backup screen that asks, not behind it.
        context.ConfirmAccess = [&shell] {
            QWidget* over = QApplication::activeWindow();
            return ConfirmPracticeManager(shell, over ? over : shell.MainWindow.data());
        };
        context.RestartProgram = [&shell] {
            if (shell.RestartProgram)
                shell.RestartProgram();
            else if (shell.EndProgram)
                shell.EndProgram();
        };
        context.Today = [] { return QDate::currentDate().toString("dd/MM/yyyy").toStdString(); };
        if (HelpAvailable("Backup_MainFrm")) context.Help = [](const QString& topic) { OpenHelp(topic); };
        return new backup::ui::Backup_MainFrm(context, shell.MainWindow);
    });
}

} // namespace app::ui
