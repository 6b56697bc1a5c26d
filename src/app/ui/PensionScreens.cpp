#include "app/ui/PensionScreens.h"

#include "pensions/ui/AuditCard.h"
#include "pensions/ui/BudgetCard.h"
#include "pensions/ui/EndofYear_SPPASummaryfrm.h"
#include "pensions/ui/PensionCard.h"
#include "pensions/ui/ReimbursementCard.h"

namespace app::ui {

void InstallPensionScreens(Shell&) {
    printing::ui::RegisterPrintCard(
        pensions::ui::PensionCard::CardIndex,
        [](const printing::ui::PrintMenuContext& context, QWidget* parent) -> printing::ui::PrintCard* {
            auto* card = new pensions::ui::PensionCard(context, parent);
            card->OpenScottishOptions = [context](QWidget* from) {
                pensions::ui::EndofYear_SPPASummaryfrm options(context, from);
                options.exec();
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
}

} // namespace app::ui
