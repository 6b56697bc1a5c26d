#pragma once
// What the cumulative wizards' controller and pages share: the texts between screen and record, and the
// totals pages' fields.
#include <QString>
#include <string>
#include <vector>

#include "employees/CumulativeSteps.h"
#include "employees/ui/SubScreenSupport.h"
#include "store/Records.h"

namespace employees::ui::cumulative {

inline QString T(const std::string& bytes) {
    return ScreenText(bytes);
}
inline std::string B(const QString& text) {
    return RecordText(text);
}

struct TotalsField {
    const char* Label;
    double (*Get)(const store::TotalsRecord&);
    void (*Set)(store::TotalsRecord&, double);
};

// The fields of a totals page: the statutory payments (take-on page 3, change page 4) or the others.
const std::vector<TotalsField>& FieldsOf(WizardPage page);

} // namespace employees::ui::cumulative
