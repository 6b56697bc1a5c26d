#pragma once
// What the Gateway screens share: the session, the messages, the screen geometry, the Gateway's
// address, the help and the way back to the main menu after a submission has ended.
#include <QString>
#include <functional>
#include <memory>

#include "common/ScreenLayout.h"
#include "efiling/GatewayProtocol.h"
#include "efiling/Identity.h"
#include "efiling/SubmissionStatus.h"
#include "platform/HttpClient.h"
#include "platform/PrintCanvas.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

class QWidget;

namespace efiling::ui {

struct TransmissionScreenContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    const common::ScreenGeometry& Screen;
    GatewaySettings Gateway;
    // The closing list: enables the main menu (or the screen that started the submission) and closes
    // the pages of the submission.
    std::function<void()> BackToMenu;
    // After the box of an error reply to a P45 or P46: enables the print options screen again; unset:
    // BackToMenu.
    std::function<void()> BackAfterRefusal;
    std::function<void(const QString& topic, QWidget* from)> Help; // unset where no help page exists
    // Makes the HTTP transfer of a screen; unset: libcurl with the Gateway's CA file.
    std::function<std::unique_ptr<platform::HttpTransfer>()> MakeTransfer;
    // Ends the program (a refusal that must not leave the program running); unset: nothing.
    std::function<void()> EndProgram;
    // The printer chosen in its dialog, or the PDF file named when toPdf; unset: nothing is printed.
    std::function<std::unique_ptr<platform::PrintCanvas>(QWidget* parent, bool toPdf)> ChooseCanvas;
};

std::unique_ptr<platform::HttpTransfer> MakeTransfer(const TransmissionScreenContext& context);

// The values HMRC issued to the program, from the file beside the program; throws EfilingError.
EfilingConfig LoadProgramEfilingConfig();

// A link for the status requests that lets window events run while each request and wait lasts; each
// reply's copy is kept in `data`.
GatewayLink EventLoopLink(platform::HttpTransfer& transfer, const store::DataSet& data);

} // namespace efiling::ui
