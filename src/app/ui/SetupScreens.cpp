/*
 * Puts the setup screen behind the menu's Setup button and lets changes made there take effect in
 * the running program. The screen is built on the first press and kept while it exists; its
 * context carries callbacks for the background, the colours, the accounts link and the end of the
 * program, together with pointers into the shell's state. The callbacks test the menu, the main
 * window and the shell's own handler when they run, as these may have gone or not yet been set.
 */
#include "app/ui/SetupScreens.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>

#include "app/ProgramData.h"
#include "app/Startup.h"
#include "app/ui/AccountsScreens.h"
#include "app/ui/MainMenuFrm.h"
#include "app/ui/PrintScreens.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtPrintCanvas.h"
#include "setup/ui/SetupOptions_Mainfrm.h"

namespace app::ui {

void InstallSetupScreens(Shell& shell) {
    if (!shell.Menu) return;
    // Static because the kept screen is still in use long after this function has returned; it
    // also lets the opener name the launcher without capturing it.
    static platform::SystemLauncher launcher;
    shell.Menu->SetOpener(
        "Setup",
        [&shell,
         loaded = std::make_shared<QPointer<setup::ui::SetupOptions_Mainfrm>>()](QWidget* from) -> QWidget* {
            auto& screen = *loaded;
            if (!screen) {
                setup::ui::SetupContext context{shell.Session, shell.Prompter, launcher};
                context.ToMainMenu = [&shell] {
                    shell.EnableMenu("Setup");
                    if (shell.Menu) shell.Menu->window()->raise();
                };
                context.EndProgram = [&shell] {
                    if (shell.EndProgram) shell.EndProgram();
                };
                context.BackgroundChanged = [&shell] {
                    if (shell.Menu) shell.Menu->ShowBackground();
                };
                context.LookChanged = [&shell] {
                    // Every screen takes the scheme in force when it is next shown.
                    const QColor face = common::ui::ScreenFace();
                    // The scheme is worked out and stored first, since the two lines after it draw
                    // from that stored state; the other way round they would show the old colours.
                    app::SetColourScheme(shell.State.Screen, shell.Session.Practice,
                                         {face.red(), face.green(), face.blue()});
                    if (shell.MainWindow) common::ui::ApplyColourScheme(shell.MainWindow, shell.State.Screen);
                    if (shell.Menu) shell.Menu->ShowBackground();
                };
                context.ChooseCanvas = CanvasChooser(shell);
                context.PrinterSetup = PrinterSetupFor(shell);
                context.MakeProgress = PrintProgressMaker(shell);
                // These members are addresses, not copies: what the setup screen writes through
                // them is at once what the rest of the program reads from the shell's state.
                context.DirectBankPaymentsOn = &shell.State.DirectBankPaymentsOn;
                context.BankFileExtension = &shell.State.BankFileExtension;
                context.Screen = &shell.State.Screen;
                context.LastChosenColour = &shell.State.LastChosenColour;
                context.AccountsLinkChanged = [&shell] {
                    // Reads the link again from the data set, so the shell's state does not keep
                    // the settings in force before the change.
                    app::ReadAccountsLink(shell.Session.Data, shell.State);
                };
                context.ChooseAccountsFolder = ChooseAccountsProgramFolder;
                screen = common::ui::NewScreen<setup::ui::SetupOptions_Mainfrm>(from, context);
            }
            return screen;
        },
        [](QWidget* screen) {
            static_cast<setup::ui::SetupOptions_Mainfrm*>(screen)->Opening();
            return true;
        });
}

} // namespace app::ui
