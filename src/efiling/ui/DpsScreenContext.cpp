/*
 * Fetches new notices into the shared message list and decides whether the list screen should
 * open. FetchNoticesForMenu loads the stored messages, then uses an exchange from MakeExchange to
 * get a token and download, and reports once the loading window has gone. The transfer is made on
 * first use and kept in the shared state, while the token is renewed by each fetch.
 */
#include "efiling/ui/DpsScreenContext.h"


#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "efiling/Identity.h"
#include "efiling/ui/DPS_Loadingfrm.h"

namespace efiling::ui {

DPSExchange MakeExchange(DpsScreenContext& context) {
    DpsState& state = *context.State;
    if (!state.Transfer)
        state.Transfer = context.MakeTransfer ? context.MakeTransfer()
                                              : platform::MakeCurlTransfer({30, 120, context.Service.CaFile});
    const DPSConfig config = LoadDPSConfig(context.ProgramFolder / EfilingConfigFileName);
    // The exchange's callback holds this bare pointer, so the exchange must not outlive the state
    // that owns the transfer.
    platform::HttpTransfer* transfer = state.Transfer.get();
    DPSExchange exchange(
        context.Service, DPSIdentityFor(context.Session.ServiceMode, context.Session.Practice, config),
        [transfer](const platform::HttpRequest& request) {
            transfer->Start(request);
            // The screen repaints meanwhile; keys and clicks are dropped, so no button can start another
            // exchange or close the screen under this one.
            while (!transfer->Advance(10))
                common::ui::PumpHoldingInput();
            return transfer->Result();
        },
        context.Prompter);
    // During a fetch this is still empty, as FetchNoticesForMenu clears it first; afterwards it is
    // the token that fetch obtained.
    exchange.SetToken(state.Token);
    exchange.KeepCopiesIn(context.Session.Data);
    return exchange;
}

bool FetchNoticesForMenu(DpsScreenContext& context, QWidget* opener) {
    DpsState& state = *context.State;
    DPSDownloadResult result;
    {
        // The hourglass and loading window last to the end of this block, so the refusals and the
        // question below appear after they have gone.
        common::ui::Hourglass wait;
        DPS_Loadingfrm loading(context.Screen, common::ui::ScreenParent(opener));
        // Shown while the notices are fetched: it takes no keys, and the menu waits already.
        common::ui::OpenScreen(loading, opener, {.Screen = &context.Screen, .OpenerWaits = false});
        common::ui::PumpHoldingInput(); // drawn before the fetch
        // Cleared first, so a fetch that fails early leaves no token from the press before.
        state.Token.clear();
        try {
            state.List = LoadDPSMessages(context.Session.Data);
            DPSExchange exchange = MakeExchange(context);
            if (!exchange.RequestToken()) return false;
            // Stored before the download, so it is kept even if the download then fails.
            state.Token = exchange.Token();
            result = DownloadDPSMessages(exchange, context.Session.Data, state.List, context.Session.Practice,
                                         context.Session.Practice.DPSHighWaterMark, context.Today());
        } catch (const std::exception& e) {
            context.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return false;
        }
    }
    if (result.Failed) return false;
    if (!result.Refused.empty()) {
        std::string lines;
        // Refusals A and B become two lines, with no break before the first or after the last.
        for (const std::string& r : result.Refused)
            lines += (lines.empty() ? "" : "\n") + r;
        const GatewayMessage m = DPSNoticesRefusedMessage(lines);
        context.Prompter.Tell(m.Title, m.Text, m.IconShown);
    }
    // One new notice is enough to open the list without asking, even if others were refused.
    if (result.Added > 0) return true;
    const GatewayMessage q = DPSNoNewMessagesQuestion(!state.List.empty());
    return context.Prompter.Ask(q.Title, q.Text, q.IconShown, q.ButtonsShown, platform::Answer::Ok) ==
           platform::Answer::Ok;
}

} // namespace efiling::ui
