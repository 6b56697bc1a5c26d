#pragma once
// The three regular extra payments, or the three regular extra deductions, of the employee on the
// open pay form, and the screen of one entry.
#include <QCheckBox>

#include "paydetails/ui/ListForm.h"

namespace paydetails::ui {

// One design for both lists; `payments` chooses the payments or the deductions.
class ExtrasListForm : public ListForm {
    Q_OBJECT
  public:
    ExtrasListForm(const SubFormLink& link, bool payments, const QString& caption, QWidget* parent = nullptr);

    store::EmployeeRecord EmployeeEditCopy2;
    const bool Payments;

    void PlaceDataOnGrid() override;

  private:
    void AddPressed() override;
    void EditPressed() override;
    void DeletePressed() override;
    void OkPressed() override;
    void CancelPressed() override;
    void OpenEntry(int slot);
};

class PayDetails_ExtraPaymentsfrm : public ExtrasListForm {
    Q_OBJECT
  public:
    PayDetails_ExtraPaymentsfrm(const SubFormLink& link, const QString& caption, QWidget* parent = nullptr);
};

class PayDetails_ExtraDeductionsfrm : public ExtrasListForm {
    Q_OBJECT
  public:
    PayDetails_ExtraDeductionsfrm(const SubFormLink& link, const QString& caption, QWidget* parent = nullptr);
};

// One entry of either list.
class SingleExtraForm : public PayWindow {
    Q_OBJECT
  public:
    SingleExtraForm(ExtrasListForm& list, int slot, int payCategory, QWidget* parent = nullptr);

    common::ui::EntryBox* TextBox = nullptr;   // box 0
    common::ui::EntryBox* AmountBox = nullptr; // box 1
    QCheckBox* TaxCheck = nullptr;             // check box 0
    QCheckBox* NICCheck = nullptr;             // check box 1
    QCheckBox* PensionCheck = nullptr;         // check box 2
    store::EmployeeRecord EmployeeEditCopy3;

  private:
    bool TextLeft();
    void OkPressed();
    void CancelPressed();
    void Close();

    ExtrasListForm& list_;
    int slot_;
    int payCategory_;
    QStringList opened_; // what the boxes and ticks held when it opened
};

class PayDetails_SingleExtraPaymentFrm : public SingleExtraForm {
    Q_OBJECT
  public:
    using SingleExtraForm::SingleExtraForm;
};

class PayDetails_SingleExtraDeductionFrm : public SingleExtraForm {
    Q_OBJECT
  public:
    using SingleExtraForm::SingleExtraForm;
};

} // namespace paydetails::ui
