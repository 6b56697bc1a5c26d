#pragma once
// Puts HMRC's notices on the main menu's HMRC Messages button: the fetch behind its checks, then the
// list of notices with their pages.
#include "app/ui/Shell.h"

namespace app::ui {

void InstallDpsScreens(Shell& shell);

} // namespace app::ui
