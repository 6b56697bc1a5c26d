#pragma once
// The standing pay of a doctor employed as an assistant or retainer: type 5 (the practice is the
// pension provider) and type 6 (the health authority is, and the practice deducts its contribution).
#include "paydetails/PayForms.h"
#include "paydetails/ui/PayForm.h"

namespace paydetails::ui {

class AssistantForm : public PayForm {
    Q_OBJECT
  public:
    AssistantForm(const PayDetailsLink& link, int type, QWidget* parent = nullptr);

    common::ui::EntryBox* box0 = nullptr; // monthly salary
    common::ui::EntryBox* box1 = nullptr; // monthly pension contribution, type 6 only
    QComboBox* BudgetCombo = nullptr;

    AssistantEntry Entry() const;

  private:
    void OkPressed();
    void CancelPressed();

    int type_;
};

class PayDetails_Assistantfrm : public AssistantForm {
    Q_OBJECT
  public:
    explicit PayDetails_Assistantfrm(const PayDetailsLink& link, QWidget* parent = nullptr)
        : AssistantForm(link, AssistantPracticePension, parent) {}
};

class PayDetails_Assistant2frm : public AssistantForm {
    Q_OBJECT
  public:
    explicit PayDetails_Assistant2frm(const PayDetailsLink& link, QWidget* parent = nullptr)
        : AssistantForm(link, AssistantAuthorityPension, parent) {}
};

} // namespace paydetails::ui
