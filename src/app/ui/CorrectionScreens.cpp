/*
 * Opens the payrun correction screen from the CorrectErrors menu entry in two steps: one function
 * makes the screen with its context, the other calls Opening on it. Through the context the screen
 * shows further screens, has a password asked for and gives the menu back.
 */
#include "app/ui/CorrectionScreens.h"

#include "app/ui/MainMenuFrm.h"
#include "app/ui/Miscellaneous_CheckPasswordFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "correction/ui/CorrectErrors_MainFrm.h"

namespace app::ui {

void InstallCorrectionScreens(Shell& shell) {
    if (!shell.Menu) return;
    shell.Menu->SetOpener(
        "CorrectErrors",
        [&shell](QWidget* from) -> QWidget* {
            correction::ui::CorrectionScreenContext context{shell.Session, shell.Prompter,
                                                            shell.State.Screen};
            context.BackToMenu = [&shell] { shell.EnableMenu("CorrectErrors"); };
            context.ShowScreen = [&shell](QWidget* screen, QWidget* fromButton) {
                // Colours and fitting come before the position is worked out, so that the centring
                // sees the fitted form. fromButton must not be null, since its window is looked up
                // for the zoom.
                common::ui::ApplyColourScheme(screen, shell.State.Screen);
                common::ui::FitFormToLayout(screen);
                auto [left, top] = common::ui::CentreFormPosition(screen, shell.State.Screen);
                common::ui::ZoomFormFromControl(screen, left, top, fromButton->window(), fromButton,
                                                shell.Session.Practice.WindowOpeningSpeed);
                screen->activateWindow();
            };
            context.ConfirmPassword = [&shell](QWidget* opener, int mode, const QString& text) {
                auto* check = common::ui::NewScreen<Miscellaneous_CheckPasswordFrm>(opener, shell);
                // The password screen frees itself on closing, so no pointer to it is kept here.
                check->setAttribute(Qt::WA_DeleteOnClose);
                check->Open(opener, mode, text);
            };
            if (HelpAvailable("CorrectErrors_MainFrm")) context.Help = OpenHelp;
            return common::ui::NewScreen<correction::ui::CorrectErrors_MainFrm>(from, context);
        },
        [](QWidget* screen) {
            // The unchecked cast holds because the function above makes no other type of screen.
            static_cast<correction::ui::CorrectErrors_MainFrm*>(screen)->Opening();
            return true;
        });
}

} // namespace app::ui
