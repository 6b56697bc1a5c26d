#pragma once
// Leaving the payrun grid without a payrun while adjustments were typed: keep them for a later payrun
// of the month, discard them, or fall back to those saved before.
#include <QPointer>
#include <QWidget>

#include "payrun/ui/PayrunScreenContext.h"

class QLabel;
class QPushButton;

namespace payrun::ui {

class TemporaryAdjustments_CancelAdjfrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_CancelAdjfrm(PayrunScreenContext context, QWidget* grid, QWidget* parent);

    QPushButton* Retain = nullptr;
    QPushButton* Discard = nullptr;
    QPushButton* Previous = nullptr;
    QLabel* DiscardText = nullptr;

  private:
    // Each way out ends the payrun: the menu comes back and the grid closes.
    void Finish();

    PayrunScreenContext context_;
    QPointer<QWidget> grid_;
};

} // namespace payrun::ui
