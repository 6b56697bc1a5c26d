#pragma once
// Puts the setup screen on the main menu's Setup button; the screen stays loaded once opened.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallSetupScreens(Shell& shell);

} // namespace app::ui
