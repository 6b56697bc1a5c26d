#pragma once
// Puts the payrun correction screen on the main menu's Correct Errors button.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallCorrectionScreens(Shell& shell);

} // namespace app::ui
