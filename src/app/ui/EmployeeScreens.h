#pragma once
// Puts the employee screens on the main menu: New Employee, the choose-employee dialog's change
// mode and, once its screen exists, the leaver button.
#include <QWidget>
#include <functional>

#include "app/ui/Shell.h"
#include "employees/ui/EmployeeScreenLink.h"

namespace app::ui {

// The leaving-date screen, made by the program once it exists (by NewScreen, over the window of the button it
// opens from); the leaver button stays disabled until then.
std::function<QWidget*(const employees::ui::EmployeeScreenLink&, const QWidget* opener)>&
LeavingDateScreenFactory();

// Registers the openers on the shell's menu and the shell's change-mode hook.
void InstallEmployeeScreens(Shell& shell);

} // namespace app::ui
