#pragma once
// Puts the backup and restore screen on the main menu's Backup/Restore button.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallBackupScreens(Shell& shell);

// The practice manager's password asked again (before a restore): true when it, or the master
// password, is given; a wrong one is said so.
bool ConfirmPracticeManager(Shell& shell, QWidget* parent);

} // namespace app::ui
