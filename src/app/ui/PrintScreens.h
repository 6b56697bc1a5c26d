#pragma once
// Puts the print menu on the main menu's Print button; the screen stays loaded once opened.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallPrintScreens(Shell& shell);

} // namespace app::ui
