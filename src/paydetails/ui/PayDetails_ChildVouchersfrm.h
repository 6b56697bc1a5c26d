#pragma once
// The childcare vouchers of the employee on the open pay form: the monthly amount and whether it
// reduces pensionable pay.
#include <QCheckBox>

#include "paydetails/ui/PayFormCommon.h"

namespace paydetails::ui {

class PayDetails_ChildVouchersfrm : public PayWindow {
    Q_OBJECT
  public:
    explicit PayDetails_ChildVouchersfrm(const SubFormLink& link, QWidget* parent = nullptr);

    common::ui::EntryBox* AmountBox = nullptr;
    QCheckBox* PensionCheck = nullptr;
    QLabel* VoucherLabel = nullptr;
    QLabel* PensionLabel = nullptr;
    store::EmployeeRecord EmployeeEditCopy2;

  private:
    void OkPressed();
    void CancelPressed();

    SubFormLink link_;
};

} // namespace paydetails::ui
