/*
 * Connects the DPSMessages menu entry to the list of notices. One function makes the list screen;
 * the next fetches the notices and fills the grid, or calls the opening off. Both work from one
 * shared context, built at installation, which also carries the check that gateway details are
 * present.
 */
#include "app/ui/DpsScreens.h"

#include <QDate>
#include <memory>

#include "app/MainMenuChecks.h"
#include "app/ProgramFolder.h"
#include "app/ui/MainMenuFrm.h"
#include "app/ui/PrintScreens.h"
#include "common/Dates.h"
#include "common/ui/Opener.h"
#include "efiling/ui/DPS_Summary_Table_Frm.h"
#include "platform/qt/QtPrompter.h"

namespace app::ui {

void InstallDpsScreens(Shell& shell) {
    if (!shell.Menu) return;
    // Both menu functions hold this pointer, so the context lives as long as either of them. The
    // environment settings and the program folder are read once, here, while the date is asked for
    // afresh at each call. The values are matched to the members by position, so their order must
    // follow the struct.
    auto context = std::make_shared<efiling::ui::DpsScreenContext>(
        efiling::ui::DpsScreenContext{shell.Session,
                                      shell.Prompter,
                                      shell.State.Screen,
                                      efiling::DPSSettingsFromEnvironment(),
                                      app::ProgramFilesFolder(),
                                      [] { return common::Today(); },
                                      [&shell] { shell.EnableMenu("DPSMessages"); },
                                      [&shell](QWidget* asking) {
                                          const auto unread =
                                              app::UnreadGatewayDetailsMessage(shell.Session.Practice);
                                          // Details that could not be read are reported ahead of
                                          // details that are missing: if both hold, the unread
                                          // message is the one shown. Only when neither holds does
                                          // the check return true.
                                          if (!unread && !app::GatewayDetailsMissing(shell.Session.Practice))
                                              return true;
                                          const app::Message m =
                                              unread ? *unread : app::NoGatewayDetailsMessage();
                                          platform::OwnedPrompter over(shell.Prompter);
                                          over.SetOwner(asking);
                                          over.Tell(m.Title, m.Text, platform::Icon::Error);
                                          return false;
                                      },
                                      {},
                                      {},
                                      CanvasChooser(shell)});
    // The Help buttons work only where the screens' help pages are shipped.
    if (HelpAvailable("DPS_Summary_Table_Frm")) context->Help = OpenHelpWhereAvailable;
    shell.Menu->SetOpener(
        "DPSMessages",
        [context, &shell](QWidget* from) -> QWidget* {
            return common::ui::NewScreen<efiling::ui::DPS_Summary_Table_Frm>(from, *context);
        },
        [context, &shell](QWidget* screen) {
            // The menu stays disabled while the notices are fetched, and until the list closes.
            shell.DisableMenu("DPSMessages");
            // The screen is already made but not yet filled. When the fetch fails the menu
            // disabled just above is enabled again here, and false is returned without touching
            // the grid.
            if (!efiling::ui::FetchNoticesForMenu(*context, shell.MainWindow)) {
                shell.EnableMenu("DPSMessages");
                return false;
            }
            // The grid is refreshed only after the fetch has succeeded, so that it can show what
            // was fetched.
            static_cast<efiling::ui::DPS_Summary_Table_Frm*>(screen)->RefreshDPSGrid();
            return true;
        });
}

} // namespace app::ui
