/*
 * Puts the holiday scheduler behind the menu's Scheduler button. The first press builds the screen
 * from a link of shell references and callbacks, and later presses return the same one for as long
 * as it exists. Its Opening function is run separately from the building, and its result is passed
 * back to the menu, where the print and setup screens simply answer true.
 */
#include "app/ui/SchedulerScreens.h"

#include <QPointer>

#include "app/ui/MainMenuFrm.h"
#include "app/ui/Miscellaneous_CheckPasswordFrm.h"
#include "app/ui/PrintScreens.h"
#include "common/ui/Opener.h"
#include "platform/qt/QtPrintCanvas.h"
#include "scheduler/ui/Scheduler_MainFrm.h"

namespace app::ui {

void InstallSchedulerScreens(Shell& shell) {
    if (!shell.Menu) return;
    shell.Menu->SetOpener(
        "Scheduler",
        [&shell,
         loaded = std::make_shared<QPointer<scheduler::ui::Scheduler_MainFrm>>()](QWidget* from) -> QWidget* {
            // The pointer empties itself when the screen is destroyed, which makes the test below
            // true again and leads to a new screen with a new link.
            auto& screen = *loaded;
            if (!screen) {
                scheduler::ui::SchedulerScreenLink link{shell.Session,
                                                        shell.Prompter,
                                                        shell.State.Screen,
                                                        [&shell] {
                                                            shell.EnableMenu("Scheduler");
                                                            if (shell.Menu) shell.Menu->window()->raise();
                                                        },
                                                        {}};
                // The holiday-year move takes any of the passwords.
                link.ConfirmPassword = [&shell](QWidget* opener, const QString& text,
                                                std::function<void()> confirmed) {
                    // Nothing here keeps the password form, so it is told to delete itself on
                    // closing. What is to happen next travels with it as `confirmed`, since this
                    // call does not wait for an answer.
                    auto* check = common::ui::NewScreen<Miscellaneous_CheckPasswordFrm>(opener, shell);
                    check->setAttribute(Qt::WA_DeleteOnClose);
                    check->OpenForAnyPassword(opener, "Check password for safety", text, std::move(confirmed));
                };
                // The help callback stays empty when the topic has no page, so the screen can tell
                // that there is nothing to open.
                if (HelpAvailable("Scheduler_MainFrm")) link.OpenHelp = OpenHelp;
                screen = common::ui::NewScreen<scheduler::ui::Scheduler_MainFrm>(from, link);
                // Set after construction because it is a member of the screen and not part of the
                // link; it is done once, as the screen is kept.
                screen->Printing = {CanvasChooser(shell), PrintProgressMaker(shell), PrinterSetupFor(shell)};
            }
            return screen;
        },
        [](QWidget* screen) { return static_cast<scheduler::ui::Scheduler_MainFrm*>(screen)->Opening(); });
    // The chart takes the whole inside of the main window, at once.
    shell.Menu->SetPlace("Scheduler", {.OverMenu = true});
}

} // namespace app::ui
