#pragma once
// The month's three extra payments (TemporaryAdjustments_ExtraPaymentsfrm) or three extra deductions
// (TemporaryAdjustments_ExtraDeductionsfrm) of one employee.
#include <QWidget>
#include <array>

#include "payrun/ExtraItems.h"
#include "payrun/ui/PayrunScreenContext.h"

class QCheckBox;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

class TemporaryAdjustments_ExtraItemsFrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_ExtraItemsFrm(PayrunScreenContext context, int employee, ExtraKind kind,
                                       QWidget* parent);

    // box(2k−2) amount and box(2k−1) payslip text of item k; check(3k−3) tax, (3k−2) NIC, (3k−1) pension.
    std::array<common::ui::EntryBox*, 6> box{};
    std::array<QCheckBox*, 9> check{};
    QPushButton* XmasBonus = nullptr; // payments only
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void RunOK();
    void RunXmasBonus();
    ExtraItems ItemsOnScreen() const;
    bool CheckTextLength(common::ui::EntryBox* text);

    PayrunScreenContext context_;
    int employee_;
    ExtraKind kind_;
};

} // namespace payrun::ui
