#include "app/ui/CorrectionScreens.h"

#include "app/ui/MainMenuFrm.h"
#include "app/ui/Miscellaneous_CheckPasswordFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "correction/ui/CorrectErrors_MainFrm.h"

namespace app::ui {

void InstallCorrectionScreens(Shell& shell) {
    if (!shell.Menu) return;
    shell.Menu->SetOpener(
        "CorrectErrors",
        [&shell]() -> QWidget* {
            correction::ui::CorrectionScreenContext context{shell.Session, shell.Prompter,
                                                            shell.State.Screen};
            context.BackToMenu = [&shell] { shell.EnableMenu("CorrectErrors"); };
            context.ShowScreen = [&shell](QWidget* screen, QWidget* fromButton) {
                common::ui::ApplyColourScheme(screen, shell.State.Screen);
                common::ui::FitFormToLayout(screen);
                auto [left, top] = common::ui::CentreFormPosition(screen, shell.State.Screen);
                common::ui::ZoomFormFromControl(screen, left, top, fromButton->window(), fromButton,
                                                shell.Session.Practice.WindowOpeningSpeed);
                screen->activateWindow();
            };
            context.ConfirmPassword = [&shell](QWidget* opener, int mode, const QString& text) {
                auto* check = new Miscellaneous_CheckPasswordFrm(shell, shell.MainWindow);
                check->setAttribute(Qt::WA_DeleteOnClose);
                check->Open(opener, mode, text);
            };
            if (HelpAvailable("CorrectErrors_MainFrm"))
                context.Help = [](const QString& topic) { OpenHelp(topic); };
            return new correction::ui::CorrectErrors_MainFrm(context, shell.MainWindow);
        },
        [](QWidget* screen) {
            static_cast<correction::ui::CorrectErrors_MainFrm*>(screen)->Opening();
            return true;
        });
}

} // namespace app::ui
