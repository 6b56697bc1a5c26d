#pragma once
// What the cumulative wizards' controller and pages share: the texts between screen and record, and the
// totals pages' labels.
#include <QString>
#include <string>
#include <vector>

#include "employees/CumulativeSteps.h"
#include "employees/ui/SubScreenSupport.h"

namespace employees::ui::cumulative {

inline QString T(const std::string& bytes) {
    return ScreenText(bytes);
}
inline std::string B(const QString& text) {
    return RecordText(text);
}

// The labels of a totals page's boxes, in the order of employees::TotalsFieldsOf.
const std::vector<const char*>& FieldLabelsOf(WizardPage page);

} // namespace employees::ui::cumulative
