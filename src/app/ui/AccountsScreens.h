#pragma once
// Puts the accounts link screens on the main menu's Accounts Transfer button and the employee screen's
// Accounts button, and the link card on the Setup button while there is no setup screen to hold it.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallAccountsScreens(Shell& shell);

} // namespace app::ui
