#pragma once
// "An Employee has been identified": who the notice was applied to and what changed.
#include "efiling/DpsApply.h"
#include "efiling/ui/DpsOutcomeScreen.h"

namespace efiling::ui {

class DPS_SuccessFrm : public DpsOutcomeScreen {
    Q_OBJECT
  public:
    DPS_SuccessFrm(const common::ScreenGeometry& screen, const DPSOutcomeTexts& texts,
                   QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
};

} // namespace efiling::ui
