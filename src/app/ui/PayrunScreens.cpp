/*
 * Connects the main menu's Calculate button to the month selection that begins a payrun. The
 * opener gathers the session, the prompter and the payrun state into one context, adds callbacks
 * that lead back to the menu or on to another screen, and hands the lot to a new selection screen.
 * The shell is captured by reference throughout, so it has to outlive the menu's opener and the
 * screens made by it.
 */
#include "app/ui/PayrunScreens.h"

#include <QComboBox>
#include <memory>

#include "app/MainMenuChecks.h"
#include "app/ui/MainMenuFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "payrun/ui/MainMenu_SelectMonthFrm.h"
#include "payrun/ui/Miscellaneous_AprilRerunFrm.h"

namespace app::ui {

void InstallPayrunScreens(Shell& shell) {
    if (!shell.Menu) return;
    // The payrun in progress, from the month selection to the commit.
    auto state = std::make_shared<payrun::PayrunState>();
    // The opener holds its own share of the state, which therefore lives on after this function
    // returns; a second press of Calculate works on the same object, not a fresh one.
    shell.Menu->SetOpener("Calculate", [&shell, state](QWidget* from) -> QWidget* {
        payrun::ui::PayrunScreenContext context{shell.Session, shell.Prompter, shell.State.Screen, *state};
        context.BackToMenu = [&shell] { shell.EnableMenu("Calculate"); };
        context.BackToMenuAt = [&shell](const QString& focusButton) { shell.EnableMenu(focusButton); };
        context.ShowScreen = [&shell](QWidget* screen) {
            common::ui::OpenScreen(*screen, nullptr, shell.Centred(false));
        };
        context.AprilRerunContinues = [&shell](QWidget* parent) {
            const std::unique_ptr<payrun::ui::Miscellaneous_AprilRerunFrm> warning(
                common::ui::NewScreen<payrun::ui::Miscellaneous_AprilRerunFrm>(parent));
            // The call has to be modal: the answer is read from the form right after it, and the
            // form is destroyed when this function returns.
            common::ui::OpenScreenModal(*warning, parent,
                                        {.Screen = &shell.State.Screen,
                                         .Place = common::ui::Placement::WhereItStands(),
                                         .OpenerWaits = false,
                                         .BeforeShowing = [&shell](QWidget& w) {
                                             // The size is settled first because the centre is
                                             // worked out from it; WhereItStands then leaves the
                                             // form at the position set here.
                                             w.adjustSize();
                                             const auto [left, top] =
                                                 common::ui::CentreFormPosition(&w, shell.State.Screen);
                                             common::ui::MoveFormTwips(&w, left, top);
                                             return true;
                                         }});
            return warning->StatusFlag == 2;
        };
        if (HelpAvailable("MainMenu_SelectMonthFrm")) context.Help = OpenHelp;
        auto* screen = common::ui::NewScreen<payrun::ui::MainMenu_SelectMonthFrm>(from, context);
        screen->MonthList->setCurrentIndex(
            app::OfferedPayrunMonth(shell.Session.LastPayrunPeriod).ListPosition);
        screen->OK->setFocus(); // the month offered is usually the one: Enter goes on
        return screen;
    });
    shell.Menu->SetPlace("Calculate", {.WidthTwips = payrun::ui::MainMenu_SelectMonthFrm::OpeningWidthTwips,
                                       .LevelWithTopRow = true});
}

} // namespace app::ui
