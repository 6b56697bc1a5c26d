/*
 * Gives the main menu's View button two functions. The first returns the view screen that still
 * stands or makes a new one; the second calls Opening on the screen it is handed.
 */
#include "app/ui/ViewScreens.h"

#include <QPointer>

#include "app/ui/MainMenuFrm.h"
#include "app/ui/PrintScreens.h"
#include "common/ui/Opener.h"
#include "personnel/Photograph.h"
#include "views/ui/ViewOutput_MainFrm.h"

namespace app::ui {

// Both the opener and the context's callback hold the shell by reference, so it must outlive them.
void InstallViewScreens(Shell& shell) {
    if (!shell.Menu) return;
    shell.Menu->SetOpener(
        "ViewBtn",
        [&shell,
         loaded = std::make_shared<QPointer<views::ui::ViewOutput_MainFrm>>()](QWidget* from) -> QWidget* {
            // The QPointer is shared by every copy of this lambda, and turns null when the screen
            // is destroyed, which is what makes the next call build a new one.
            auto& screen = *loaded;
            if (!screen) {
                views::ui::ViewContext context{shell.Session,
                                               shell.Prompter,
                                               [&shell] {
                                                   shell.EnableMenu("ViewBtn");
                                                   if (shell.Menu) shell.Menu->window()->raise();
                                               },
                                               CanvasChooser(shell),
                                               PrintProgressMaker(shell),
                                               &shell.State.Screen};
                context.EmployeePhoto = personnel::EmployeePhotoPrinter(shell.Session.Data);
                screen = common::ui::NewScreen<views::ui::ViewOutput_MainFrm>(from, context);
            }
            return screen;
        },
        [](QWidget* screen) {
            static_cast<views::ui::ViewOutput_MainFrm*>(screen)->Opening();
            return true;
        });
}

} // namespace app::ui
