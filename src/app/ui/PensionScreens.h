#pragma once
// Puts the pension card on the print menu, with the Scottish agency's end-of-year options behind it.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallPensionScreens(Shell& shell);

} // namespace app::ui
