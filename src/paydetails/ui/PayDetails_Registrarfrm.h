#pragma once
// The standing pay of a registrar (type 4), entered as annual figures and kept as monthly ones.
#include <array>

#include "paydetails/PayForms.h"
#include "paydetails/ui/PayForm.h"

namespace paydetails::ui {

class PayDetails_Registrarfrm : public PayForm {
    Q_OBJECT
  public:
    explicit PayDetails_Registrarfrm(const PayDetailsLink& link, QWidget* parent = nullptr);

    // box(0) gross annual salary, box(1) pensionable annual salary, box(2) annual car allowance,
    // box(5) monthly superannuation; 3 and 4 are not used.
    std::array<common::ui::EntryBox*, 6> box{};

    RegistrarEntry Entry() const;

  private:
    void BoxLeft(int index);
    void OkPressed();
    void CancelPressed();

    double keptSuperannuation_ = 0;
};

} // namespace paydetails::ui
