#pragma once
// Whether an NHS member's cash adjustment counts as pensionable pay this month.
#include <array>

#include "payrun/ui/PensionQuestion.h"

class QRadioButton;

namespace payrun::ui {

class TemporaryAdjustments_Pension_CashAdjustfrm : public PensionQuestion {
    Q_OBJECT
  public:
    TemporaryAdjustments_Pension_CashAdjustfrm(PayrunScreenContext context, int employee,
                                               store::TempAdjustmentRecord pending, QWidget* opener,
                                               QWidget* parent);

    std::array<QRadioButton*, 2> Option1{}; // include, do not include

  protected:
    bool Answer(const PensionRecalculationInput& in, store::TempAdjustmentRecord& pending) override;
};

} // namespace payrun::ui
