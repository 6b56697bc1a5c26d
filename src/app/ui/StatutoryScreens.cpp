/*
 * Registers the SSP and statutory-pay wizard openers in the payrun's own table; try_emplace keeps
 * an opener already there, so a repeated call changes nothing.
 */
#include "app/ui/StatutoryScreens.h"

#include "payrun/ui/StatutoryWizardOpeners.h"
#include "statutory/ui/Wizard_SMP.h"
#include "statutory/ui/Wizard_SSP.h"

namespace app::ui {

void InstallStatutoryScreens(Shell&) {
    auto& openers = payrun::ui::StatutoryWizardOpeners();
    openers.try_emplace(payrun::ui::StatutoryWizard::SSP, statutory::ui::OpenSSPWizard);
    openers.try_emplace(payrun::ui::StatutoryWizard::StatutoryPay, statutory::ui::OpenStatutoryPayWizard);
}

} // namespace app::ui
