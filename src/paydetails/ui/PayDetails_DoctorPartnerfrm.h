#pragma once
// The standing monthly drawings of a partner (type 7), who is outside PAYE.
#include "paydetails/ui/PayForm.h"

namespace paydetails::ui {

class PayDetails_DoctorPartnerfrm : public PayForm {
    Q_OBJECT
  public:
    explicit PayDetails_DoctorPartnerfrm(const PayDetailsLink& link, QWidget* parent = nullptr);

    common::ui::EntryBox* box0 = nullptr; // monthly drawings

  private:
    void OkPressed();
    void CancelPressed();
};

} // namespace paydetails::ui
