#pragma once
// The grid's SSP and statutory-pay cells open wizards that live above the payrun; the program registers
// them at start-up. A cell without a registered wizard says so.
#include <QWidget>
#include <functional>
#include <map>

#include "payrun/ui/PayrunScreenContext.h"

namespace payrun::ui {

enum class StatutoryWizard { SSP, StatutoryPay };
// Makes the wizard's first page for employee `employee` (CurrentEmployee already read), opened from
// `opener` (the grid); the page deletes itself when the wizard ends. Returns nullptr when nothing opens.
using StatutoryWizardOpener =
    std::function<QWidget*(const PayrunScreenContext& context, int employee, const QWidget* opener)>;
std::map<StatutoryWizard, StatutoryWizardOpener>& StatutoryWizardOpeners();

} // namespace payrun::ui
