#pragma once
// What the HMRC notice screens share: the session and messages, the service's address, the program's
// folder (DPSExtras, efiling.ini), the notices in memory with the session's token, and the way back to
// the main menu.
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/Dates.h"
#include "common/ScreenLayout.h"
#include "efiling/DpsService.h"
#include "platform/HttpClient.h"
#include "platform/PrintCanvas.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

class QWidget;

namespace efiling::ui {

// The notices and the state of the exchange while the screens are open.
struct DpsState {
    DPSMessageList List;
    std::string Token; // kept from the last press of the menu's button
    std::unique_ptr<platform::HttpTransfer> Transfer;
};

struct DpsScreenContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    const common::ScreenGeometry& Screen;
    DPSServiceSettings Service;
    std::filesystem::path ProgramFolder;
    std::function<common::Date()> Today;
    // Gives the main menu back with the focus on its HMRC Messages button.
    std::function<void()> BackToMenu;
    // The Gateway user ID and password are there; otherwise their message has been shown over `asking`.
    std::function<bool(QWidget* asking)> CredentialsPresent;
    std::function<void(const QString& topic, QWidget* from)> Help; // unset where no help page exists
    // Makes the transfer; unset: libcurl with the service's CA file.
    std::function<std::unique_ptr<platform::HttpTransfer>()> MakeTransfer;
    // Where a notice page prints, as every printout: the system printer through the print dialog (printers
    // only), or a PDF file named in the program's chooser and judged; null when cancelled or refused (said
    // already). Unset: the notice does not print.
    std::function<std::unique_ptr<platform::PrintCanvas>(QWidget* parent, bool toPdf)> ChooseCanvas;
    std::shared_ptr<DpsState> State = std::make_shared<DpsState>();
};

// The exchange of the session: the practice's identity in the service mode, posting through the event
// loop so that the screens keep answering. Throws EfilingError when efiling.ini cannot be read.
DPSExchange MakeExchange(DpsScreenContext& context);

// The main menu's button after its Gateway check: loads the store, shows the loading notice (opened from
// `opener`), gets the token and fetches the new notices, then asks when nothing new came. True when the list
// should open.
bool FetchNoticesForMenu(DpsScreenContext& context, QWidget* opener = nullptr);

} // namespace efiling::ui
