#pragma once
// Puts the wizards that send a leaver's or a starter's form online on the P45/P46 card of the print
// options screen.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallEfilingScreens(Shell& shell);

} // namespace app::ui
