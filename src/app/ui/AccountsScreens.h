#pragma once
// Puts the accounts link screens on the main menu's Accounts Transfer button and the employee screen's
// Accounts button; the link card itself sits on the setup screen.
#include <QString>

#include "app/ui/Shell.h"

class QWidget;

namespace app::ui {

void InstallAccountsScreens(Shell& shell);

// The folder picker for the accounts program's folder; an empty result means cancelled.
QString ChooseAccountsProgramFolder(QWidget* parent, const QString& start);

} // namespace app::ui
