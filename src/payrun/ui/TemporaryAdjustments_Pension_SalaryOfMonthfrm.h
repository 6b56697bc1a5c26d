#pragma once
// Whether an NHS member's special salary counts as pensionable pay this month.
#include <array>

#include "payrun/ui/PensionQuestion.h"

class QRadioButton;

namespace payrun::ui {

class TemporaryAdjustments_Pension_AdjustSpecialfrm : public PensionQuestion {
    Q_OBJECT
  public:
    TemporaryAdjustments_Pension_AdjustSpecialfrm(PayrunScreenContext context, int employee,
                                                  store::TempAdjustmentRecord pending, QWidget* opener,
                                                  QWidget* parent);

    std::array<QRadioButton*, 2> Option1{};

  protected:
    bool Answer(const PensionRecalculationInput& in, store::TempAdjustmentRecord& pending) override;
};

} // namespace payrun::ui
