#pragma once
// The attachment-of-earnings orders of the employee on the open pay form (up to three, in priority
// order), and the details screen of one order.
#include <QCheckBox>

#include "paydetails/ui/ListForm.h"

namespace paydetails::ui {

class PayDetails_Attachment1frm : public ListForm {
    Q_OBJECT
  public:
    PayDetails_Attachment1frm(const SubFormLink& link, const QString& caption, QWidget* parent = nullptr);

    store::EmployeeRecord EmployeeEditCopy2;
    int AttachmentOrderCount() const { return ListCount; }

    void PlaceDataOnGrid() override;

  private:
    void AddPressed() override;
    void EditPressed() override;
    void DeletePressed() override;
    void MoveUpPressed() override;
    void OkPressed() override;
    void CancelPressed() override;
    void OpenDetails(bool editing);
};

class PayDetails_Attachment2frm : public PayWindow {
    Q_OBJECT
  public:
    PayDetails_Attachment2frm(PayDetails_Attachment1frm& list, int slot, QWidget* parent = nullptr);

    QComboBox* TypeCombo = nullptr;
    common::ui::EntryBox* Box0 = nullptr; // method of calculation, display only
    common::ui::EntryBox* Box1 = nullptr; // amount
    common::ui::EntryBox* Box2 = nullptr; // protected earnings
    QCheckBox* EmployeeCheck = nullptr;
    store::EmployeeRecord EmployeeEditCopy3;

    void ChooseType(int position);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    bool TakesAmounts() const; // the type chosen takes an amount and protected earnings
    void ShowType(int type, bool restartAmounts);
    void OkPressed();
    void CancelPressed();

    PayDetails_Attachment1frm& list_;
    int slot_;           // 0 when adding
    QStringList opened_; // what the list, boxes and tick held when it opened
};

} // namespace paydetails::ui
