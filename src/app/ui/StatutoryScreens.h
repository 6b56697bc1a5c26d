#pragma once
// Puts the SSP and statutory-pay wizards behind the payrun grid's cells.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallStatutoryScreens(Shell& shell);

} // namespace app::ui
