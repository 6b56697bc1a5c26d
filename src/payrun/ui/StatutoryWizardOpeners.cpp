/*
 * Holds the one map of wizard openers, created empty on the first call.
 */
#include "payrun/ui/StatutoryWizardOpeners.h"

namespace payrun::ui {

std::map<StatutoryWizard, StatutoryWizardOpener>& StatutoryWizardOpeners() {
    static std::map<StatutoryWizard, StatutoryWizardOpener> openers;
    return openers;
}

} // namespace payrun::ui
