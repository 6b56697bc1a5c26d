#pragma once
// Puts the view screen on the main menu's View button. The screen stays until one of its Cancel
// buttons; Escape leaves it behind the menu and the button brings it back on its first card.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallViewScreens(Shell& shell);

} // namespace app::ui
