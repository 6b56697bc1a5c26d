/*
 * Readies the data folder for the pension summaries and registers the pension, audit,
 * reimbursement, budget and data dump cards with the print menu. Each registration pairs a card's
 * own index with a factory, so no card is built here; one comes into being when its factory is
 * called with a print context and a parent. The pension card alone gets something extra, a
 * callback that opens the Scottish options over it.
 */
#include "app/ui/PensionScreens.h"

#include <memory>

#include "common/ui/Opener.h"
#include "pensions/UserSummaryCatalogue.h"
#include "pensions/ui/AuditCard.h"
#include "pensions/ui/BudgetCard.h"
#include "pensions/ui/DataDumpCard.h"
#include "pensions/ui/EndofYear_SPPASummaryfrm.h"
#include "pensions/ui/PensionCard.h"
#include "pensions/ui/ReimbursementCard.h"

namespace app::ui {

void InstallPensionScreens(Shell& shell) {
    // A data folder set up before the summaries' column catalogue was shipped gets it now; a failure
    // leaves the shipped entries serving the printouts.
    try {
        // Only a file error is swallowed here, and the cards are registered whether or not the
        // catalogue could be written; any other exception leaves the function before the first
        // card is registered.
        pensions::InstallSummaryCatalogue(shell.Session.DataFolder());
    } catch (const platform::FileError&) {
    }
    printing::ui::RegisterPrintCard(
        pensions::ui::PensionCard::CardIndex,
        [](const printing::ui::PrintMenuContext& context, QWidget* parent) -> printing::ui::PrintCard* {
            auto* card = new pensions::ui::PensionCard(context, parent);
            // The context is copied into the callback, since the factory's reference may be gone
            // by the time the options are asked for.
            card->OpenScottishOptions = [context](QWidget* from) {
                const std::unique_ptr<pensions::ui::EndofYear_SPPASummaryfrm> options(
                    common::ui::NewScreen<pensions::ui::EndofYear_SPPASummaryfrm>(from, context));
                // The local pointer owns the form, so the call must last until the form is closed;
                // a call that returned at once would destroy it while showing.
                common::ui::OpenScreenModal(
                    *options, from, {.Place = common::ui::Placement::WhereItStands(), .OpenerWaits = false});
            };
            return card;
        });
    printing::ui::RegisterPrintCard(
        pensions::ui::AuditCard::CardIndex,
        [](const printing::ui::PrintMenuContext& context, QWidget* parent) -> printing::ui::PrintCard* {
            return new pensions::ui::AuditCard(context, parent);
        });
    printing::ui::RegisterPrintCard(
        pensions::ui::ReimbursementCard::CardIndex,
        [](const printing::ui::PrintMenuContext& context, QWidget* parent) -> printing::ui::PrintCard* {
            return new pensions::ui::ReimbursementCard(context, parent);
        });
    printing::ui::RegisterPrintCard(
        pensions::ui::BudgetCard::CardIndex,
        [](const printing::ui::PrintMenuContext& context, QWidget* parent) -> printing::ui::PrintCard* {
            return new pensions::ui::BudgetCard(context, parent);
        });
    printing::ui::RegisterPrintCard(
        pensions::ui::DataDumpCard::CardIndex,
        [](const printing::ui::PrintMenuContext& context, QWidget* parent) -> printing::ui::PrintCard* {
            return new pensions::ui::DataDumpCard(context, parent);
        });
}

} // namespace app::ui
