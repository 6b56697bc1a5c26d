#pragma once
// Whether a part-time NHS member's overtime counts as pensionable pay this month.
#include <array>

#include "payrun/ui/PensionQuestion.h"

class QCheckBox;

namespace payrun::ui {

class TemporaryAdjustments_Pension_OTAdjustfrm : public PensionQuestion {
    Q_OBJECT
  public:
    TemporaryAdjustments_Pension_OTAdjustfrm(PayrunScreenContext context, int employee,
                                             store::TempAdjustmentRecord pending, QWidget* opener,
                                             QWidget* parent);

    std::array<QCheckBox*, 3> PensionOTCheck{};

  protected:
    bool Answer(const PensionRecalculationInput& in, store::TempAdjustmentRecord& pending) override;
};

} // namespace payrun::ui
