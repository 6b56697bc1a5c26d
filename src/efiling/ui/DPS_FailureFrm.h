#pragma once
// Why a notice could not be applied; Cancel goes back to the notice.
#include "efiling/DpsApply.h"
#include "efiling/ui/DpsOutcomeScreen.h"

namespace efiling::ui {

class DPS_FailureFrm : public DpsOutcomeScreen {
    Q_OBJECT
  public:
    DPS_FailureFrm(const common::ScreenGeometry& screen, const DPSOutcomeTexts& texts,
                   QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
};

} // namespace efiling::ui
