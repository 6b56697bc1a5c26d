#pragma once
// Puts the holiday scheduler on the main menu's Scheduler button; the screen stays loaded once opened.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallSchedulerScreens(Shell& shell);

} // namespace app::ui
