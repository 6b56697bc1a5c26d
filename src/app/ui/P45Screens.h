#pragma once
// "Produce a P45": opened from the print menu's P45/P46 card and after an accepted P45 part 1.
#include <functional>

#include "app/ui/Shell.h"

namespace app::ui {

// Joins the screen to the P45/P46 card; installed after the e-filing screens, whose hook it extends.
void InstallP45Screens(Shell& shell);

// Opens the screen centred for the session's current employee, from `opener`, which waits behind it;
// `giveBack`, where given, runs as it closes (the end of a wizard that handed on to it).
void OpenP45PrintScreen(Shell& shell, QWidget* opener, std::function<void()> giveBack);

} // namespace app::ui
