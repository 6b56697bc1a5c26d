/*
 * Opens the P45 print screen and hooks it to the print menu's card, so that the card's P45 choice
 * leads to it.
 */
#include "app/ui/P45Screens.h"

#include <QPointer>

#include "app/ui/PrintScreens.h"
#include "common/ui/Opener.h"
#include "printing/ui/P45P46Card.h"
#include "printing/ui/PrintOutput_Mainfrm.h"
#include "printing/ui/PrintOutput_P45Frm.h"

namespace app::ui {

void OpenP45PrintScreen(Shell& shell, QWidget* opener, std::function<void()> giveBack) {
    common::ui::OpenScreen(*common::ui::NewScreen<printing::ui::PrintOutput_P45Frm>(
                               opener, MakePrintMenuContext(shell), std::move(giveBack)),
                           opener, shell.Centred(true));
}

void InstallP45Screens(Shell& shell) {
    // The earlier hook is captured before the new one replaces it and runs first, so what it did
    // to the menu still happens. The menu is held through a QPointer, which turns null if it is
    // destroyed.
    shell.PrintMenuMade = [previous = shell.PrintMenuMade, &shell](printing::ui::PrintOutput_Mainfrm& menu) {
        if (previous) previous(menu);
        auto* card = menu.P45Card4;
        if (!card) return;
        const QPointer<printing::ui::PrintOutput_Mainfrm> printMenu = &menu;
        // The print options screen waits behind it.
        card->SetScreenOpener(printing::P45P46Screen::PrintOutput_P45Frm,
                              [&shell, printMenu] { OpenP45PrintScreen(shell, printMenu, {}); });
    };
}

} // namespace app::ui
