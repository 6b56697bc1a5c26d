#pragma once
// Puts the end-of-year facilities screen on the main menu's End of Year button.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallEndOfYearScreens(Shell& shell);

} // namespace app::ui
