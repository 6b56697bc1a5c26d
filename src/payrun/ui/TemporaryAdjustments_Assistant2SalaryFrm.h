#pragma once
// The month's salary and pension contribution of an assistant whose pension the health authority manages.
#include <QWidget>
#include <array>

#include "payrun/ui/PayrunScreenContext.h"

class QLabel;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

class TemporaryAdjustments_Assistant2SalaryFrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_Assistant2SalaryFrm(PayrunScreenContext context, int employee, QWidget* parent);

    std::array<common::ui::EntryBox*, 2> SpecialBox{}; // salary, pension contribution
    QLabel* Label2 = nullptr;                          // "Basic" or "Special"
    QPushButton* Reinstate = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void MarkAmounts();

    PayrunScreenContext context_;
    int employee_;
};

} // namespace payrun::ui
