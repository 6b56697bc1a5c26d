#pragma once
// A partner's drawings of the month: the standing drawings, or a special amount for this month only.
#include <QWidget>

#include "payrun/ui/PayrunScreenContext.h"

class QLabel;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

class TemporaryAdjustments_PartnerFrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_PartnerFrm(PayrunScreenContext context, int employee, QWidget* parent);

    common::ui::EntryBox* SpecialBox = nullptr;
    QLabel* Label2 = nullptr; // "Basic" or "Special"
    QPushButton* Reinstate = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void MarkAmount();

    PayrunScreenContext context_;
    int employee_;
};

} // namespace payrun::ui
