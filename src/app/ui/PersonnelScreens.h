#pragma once
// Puts the personal profile behind the employee screen's Personal Profile button, and the contract
// alerts' warning screens after a practice-manager login.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallPersonnelScreens(Shell& shell);

} // namespace app::ui
