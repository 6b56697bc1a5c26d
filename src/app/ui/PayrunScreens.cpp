#include "app/ui/PayrunScreens.h"

#include <QComboBox>
#include <memory>

#include "app/MainMenuChecks.h"
#include "app/ui/MainMenuFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "payrun/ui/MainMenu_SelectMonthFrm.h"
#include "payrun/ui/Miscellaneous_AprilRerunFrm.h"

namespace app::ui {

void InstallPayrunScreens(Shell& shell) {
    if (!shell.Menu) return;
    // The payrun in progress, from the month selection to the commit.
    auto state = std::make_shared<payrun::PayrunState>();
    shell.Menu->SetOpener("Calculate", [&shell, state]() -> QWidget* {
        payrun::ui::PayrunScreenContext context{shell.Session, shell.Prompter, shell.State.Screen, *state};
        context.BackToMenu = [&shell] { shell.EnableMenu("Calculate"); };
        context.BackToMenuAt = [&shell](const QString& focusButton) { shell.EnableMenu(focusButton); };
        context.ShowScreen = [&shell](QWidget* screen) {
            common::ui::OpenScreen(*screen, nullptr, shell.Centred(false));
        };
        context.AprilRerunContinues = [&shell](QWidget* parent) {
            payrun::ui::Miscellaneous_AprilRerunFrm warning(parent);
            common::ui::ApplyColourScheme(&warning, shell.State.Screen);
            warning.adjustSize();
            auto [left, top] = common::ui::CentreFormPosition(&warning, shell.State.Screen);
            common::ui::MoveFormTwips(&warning, left, top);
            warning.exec();
            return warning.StatusFlag == 2;
        };
        if (HelpAvailable("MainMenu_SelectMonthFrm"))
            context.Help = [](const QString& topic) { OpenHelp(topic); };
        auto* screen = new payrun::ui::MainMenu_SelectMonthFrm(context, shell.MainWindow);
        screen->MonthList->setCurrentIndex(
            app::OfferedPayrunMonth(shell.Session.LastPayrunPeriod).ListPosition);
        screen->OK->setFocus(); // the month offered is usually the one: Enter goes on
        return screen;
    });
}

} // namespace app::ui
