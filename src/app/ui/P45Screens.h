#pragma once
// "Produce a P45": opened from the print menu's P45/P46 card and after an accepted P45 part 1.
#include <functional>

#include "app/ui/Shell.h"

namespace app::ui {

// Joins the screen to the P45/P46 card; installed after the e-filing screens, whose hook it extends.
void InstallP45Screens(Shell& shell);

// Opens the screen centred for the session's current employee, from `opener`; `giveBack` enables the
// screen that opened it when it closes.
void OpenP45PrintScreen(Shell& shell, QWidget* opener, std::function<void()> giveBack);

} // namespace app::ui
