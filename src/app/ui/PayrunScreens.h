#pragma once
// Puts the monthly payrun on the main menu's Calculate button.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallPayrunScreens(Shell& shell);

} // namespace app::ui
