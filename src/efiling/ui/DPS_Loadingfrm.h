#pragma once
// The notice shown while the main menu's HMRC Messages button fetches new notices; no buttons.
#include <QWidget>

#include "common/ScreenLayout.h"

class QLabel;

namespace efiling::ui {

class DPS_Loadingfrm : public QWidget {
    Q_OBJECT
  public:
    explicit DPS_Loadingfrm(const common::ScreenGeometry& screen, QWidget* parent = nullptr);
    // Centred on the screen, drawn before the exchange starts.

    QLabel* Panel = nullptr;

  private:
    const common::ScreenGeometry& screen_;
};

} // namespace efiling::ui
