#pragma once
// Whether an NHS member's cash adjustment or relief payment counts as pensionable pay this month.
#include <array>

#include "payrun/ui/PensionQuestion.h"
#include "payrun/ui/TemporaryAdjustments_PostAmountFrm.h"

class QRadioButton;

namespace payrun::ui {

class TemporaryAdjustments_Pension_AmountAdjustfrm : public PensionQuestion {
    Q_OBJECT
  public:
    // TemporaryAdjustments_Pension_CashAdjustfrm or TemporaryAdjustments_Pension_ReliefAdjustfrm.
    TemporaryAdjustments_Pension_AmountAdjustfrm(PayrunScreenContext context, int employee,
                                                 PostAmountKind kind, store::TempAdjustmentRecord pending,
                                                 QWidget* opener, QWidget* parent);

    std::array<QRadioButton*, 2> Option1{}; // include, do not include

  protected:
    bool Answer(const PensionRecalculationInput& in, store::TempAdjustmentRecord& pending) override;

  private:
    PostAmountKind kind_;
};

} // namespace payrun::ui
