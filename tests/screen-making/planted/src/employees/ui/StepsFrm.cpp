#include "employees/WizardSteps.h"

namespace employees::ui {

// A value of the enum is no screen made.
int StepNumber(bool last) {
    WizardPage page = last ? WizardPage::Last : WizardPage::First;
    return static_cast<int>(page);
}

} // namespace employees::ui
