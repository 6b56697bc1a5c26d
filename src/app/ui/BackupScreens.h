#pragma once
// Puts the backup and restore screen on the main menu's Backup/Restore button.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallBackupScreens(Shell& shell);

// The practice manager's password asked again (before a restore, or what `purpose` and `refusal`
// say): true when it, or the master password, is given; a wrong one is said so.
bool ConfirmPracticeManager(
    Shell& shell, QWidget* parent, const QString& purpose = "A restore replaces all the payroll data.",
    const std::string& refusal =
        "A restore needs the practice manager's password.\n\nNothing has been restored.");

} // namespace app::ui
