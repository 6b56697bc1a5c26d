#pragma once
// The employees whose salary increment falls in the payrun's month, shown before the grid so the
// operator can go back and change their standing pay first.
#include <QWidget>

#include "payrun/ui/PayrunScreenContext.h"

class QListWidget;
class QPushButton;

namespace payrun::ui {

class TemporaryAdjustments_IncrementFrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_IncrementFrm(PayrunScreenContext context, QWidget* parent);

    QListWidget* IncrementList = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    PayrunScreenContext context_;
};

} // namespace payrun::ui
