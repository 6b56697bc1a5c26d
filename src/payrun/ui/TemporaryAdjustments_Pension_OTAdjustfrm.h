#pragma once
// Whether a part-time NHS member's overtime counts as pensionable pay this month. It answers for the
// overtime dialog that opened it: the month's overtime is stored only when this question is answered.
#include <QPointer>
#include <QWidget>
#include <array>

#include "payrun/ui/PayrunScreenContext.h"
#include "store/Records.h"

class QCheckBox;
class QPushButton;

namespace payrun::ui {

class TemporaryAdjustments_Pension_OTAdjustfrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_Pension_OTAdjustfrm(PayrunScreenContext context, int employee,
                                             store::TempAdjustmentRecord pending, QWidget* opener,
                                             QWidget* parent);

    std::array<QCheckBox*, 3> PensionOTCheck{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void RunOK();

    PayrunScreenContext context_;
    int employee_;
    store::TempAdjustmentRecord pending_;
    QPointer<QWidget> opener_;
};

} // namespace payrun::ui
