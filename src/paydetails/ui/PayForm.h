#pragma once
// What every pay-detail form does: the working copy, the four buttons that open the lists of extra
// payments and deductions, the childcare vouchers and the attachment orders, and the return to the
// employee screen on OK and Cancel.
#include "paydetails/ui/PayFormCommon.h"

namespace paydetails::ui {

class PayForm : public PayWindow {
    Q_OBJECT
  public:
    PayForm(const PayDetailsLink& link, const QString& name, const QString& caption, int helpTopic,
            QWidget* parent = nullptr);

    QPushButton* AdditionalBtn = nullptr;
    QPushButton* DeductionBtn = nullptr;
    QPushButton* VouchersBtn = nullptr;
    QPushButton* AttachmentBtn = nullptr;

    // Where the focus goes on the employee screen when the form closes: EmployeeOk puts it on the
    // screen's OK; the others all end on the Pay Details button, where it stood when the form opened.
    enum class Focus { None, EmployeeOk, PayDetailsBtn, PayDetailsBtnWithoutTick };

  protected:
    store::EmployeeRecord& Edit() { return Session.EmployeeEditCopy; }
    const store::EmployeeRecord& Current() const { return Session.CurrentEmployee; }
    int Category() const { return Session.SelectedPayCategory; }
    const common::ScreenGeometry& Screen() const { return link_.Screen; }
    QWidget* EmployeeScreen() const { return link_.EmployeeScreen; }

    void MakeSubFormButtons(const QString& attachmentsCaption);
    void TickSubFormButtons();
    // The frames "User-defined Additions / Deductions" and "Special Deductions" side by side.
    QLayout* SubFormFrames();
    // OK: the visit's change flag, the working copy into CurrentEmployee, the tick, the focus.
    void FinishOk(bool changedThisVisit, bool tick, Focus focus, bool clearEditCopy = true);
    // The Cancel question when the visit changed something; false when the user keeps the form open.
    bool ConfirmCancel(bool changed);
    // Cancel after the question: nothing copied back; the tick from the working copy.
    void FinishCancel(bool tick, Focus focus, bool clearEditCopy = false);
    // The budget list's checks of OK; false stops OK.
    bool BudgetChosen(QComboBox* budget);

  private:
    void ReturnToEmployeeScreen(bool tick, Focus focus);
    SubFormLink SubLink(QPushButton* button) const;

    PayDetailsLink link_;
};

} // namespace paydetails::ui
