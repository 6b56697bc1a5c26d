/*
 * Takes an employee's monthly childcare voucher amount and whether it lowers pensionable pay. The
 * constructor copies the session's employee record and fills the widgets from that copy. OkPressed
 * checks the amount against the cap in the session's tax settings, writes it to the copy and puts
 * the whole copy back in the session. Both ways out end in CancelPressed, which tells the pay form
 * whether vouchers are held and closes this one.
 */
#include "paydetails/ui/PayDetails_ChildVouchersfrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "paydetails/ChildcareVouchers.h"
#include "paydetails/PayDetailsMessages.h"
#include "paydetails/PayForms.h"

namespace paydetails::ui {

PayDetails_ChildVouchersfrm::PayDetails_ChildVouchersfrm(const SubFormLink& link, QWidget* parent)
    : PayWindow(link.Session, link.Prompter, "PayDetails_ChildVouchersfrm", "Child Vouchers", 21011, parent),
      EmployeeEditCopy2(link.Session.EmployeeEditCopy), link_(link) {
    link_.Prompter.SetOwner(this);
    MakeButtons(false);
    // The cap is formatted once, so the frame's text and the doctor's label quote the same figure
    // that OkPressed checks against.
    const QString cap = ToScreen(VoucherCapText(Session.Tax.ChildCareVoucherCap));
    QWidget* frame = MakeTextFrame(
        "Childcare Vouchers",
        QStringList{
            "Enter the amount of the child vouchers supplied to the employee per month.  If this is the "
            "maximum then "
            "enter \u00a3" +
                cap + " as the calendar monthly maximum.",
            "The program will deduct this amount from the employee every month and will adjust the tax, "
            "national "
            "insurance and pension contributions (up to the \u00a3" +
                cap + " maximum).",
            QString(
                "In England, Wales and N Ireland the value of the child voucher is deducted from the "
                "pensionable "
                "pay before calculation of employee and employer pension contributions.  In Scotland there "
                "is no "
                "reduction in pension contributions when child vouchers are taken.  (see HELP screen)")},
        this);
    AmountBox = MakeAmountBox(this, "AmountBox", EmployeeEditCopy2.ChildcareVoucherAmount, 1200);
    AmountBox->SetNext(OK);
    PensionCheck = new QCheckBox("&Tick to reduce pensionable pay by the amount of the voucher.", this);
    PensionCheck->setObjectName("PensionCheck");
    VoucherLabel = new QLabel(this);
    VoucherLabel->setObjectName("VoucherLabel");
    VoucherLabel->setWordWrap(true);
    PensionLabel = new QLabel(
        "This employee has been entered as a doctor (employee category 6).  The program will "
        "automatically "
        "reduce "
        "the tax and NIC up to a maximum voucher value of \u00a3" +
            cap +
            " per month but the change to the doctor's PENSION contribution must be set separately.  "
            "See the "
            "HELP "
            "screen about entering a new pension contribution in the doctors's Pay Details screen.",
        this);
    PensionLabel->setObjectName("PensionLabel");
    PensionLabel->setWordWrap(true);

    // A doctor in this pay category sees the explanatory label in place of the tick box and its
    // advice, as the change to the doctor's pension contribution is entered on another screen.
    const bool doctor = link.PayCategory == AssistantAuthorityPension;
    PensionLabel->setVisible(doctor);
    PensionCheck->setVisible(!doctor);
    VoucherLabel->setVisible(!doctor);
    // The tick is loaded even when the box is hidden, because OkPressed reads it for every
    // category. A doctor's form therefore passes on the state loaded here. A stored value other
    // than 1 shows as no tick.
    PensionCheck->setChecked(EmployeeEditCopy2.VoucherReducesPensionablePay == 1);
    // The agency number selects the advice and nothing else. The tick itself stays as the record
    // had it.
    VoucherLabel->setText(
        Session.Practice.PensionAgency == 2
            ? "(In Scotland this tick box should be empty.  The Scottish pension agency does not "
              "allow the pension contributions to be reduced because of child vouchers.)"
            : "(In England, Wales and N Ireland this tick box should contain a tick.  The pension "
              "agencies insist that the pension contributions are reduced when child vouchers are "
              "purchased.)");

    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(MakeLabel("&Amount of childcare vouchers in a month.", AmountBox, this));
    amountRow->addWidget(new QLabel("\u00a3", this));
    amountRow->addWidget(AmountBox);
    QLayout* buttons = ButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(amountRow);
    layout->addWidget(PensionCheck);
    layout->addWidget(VoucherLabel);
    layout->addWidget(PensionLabel);
    layout->addLayout(buttons);
    setFixedWidth(common::ui::TwipsToPixelsX(9000, this));

    connect(OK, &QPushButton::clicked, this, &PayDetails_ChildVouchersfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PayDetails_ChildVouchersfrm::CancelPressed);
    common::ui::ResetEntryOverwriteFlags();
}

void PayDetails_ChildVouchersfrm::OkPressed() {
    AmountBox->Reformat();
    const double amount = AmountBox->Amount();
    // A negative amount sends the user back to the box. An amount above the cap is a question, not
    // a refusal: Yes, the default, carries on with the amount as typed, and any other answer
    // leaves the form open with nothing stored.
    switch (CheckVoucherAmount(amount, Session.Tax.ChildCareVoucherCap)) {
    case VoucherCheck::Negative:
        Prompter.Tell(messages::VoucherNegativeTitle, messages::VoucherNegative(), platform::Icon::Error);
        AmountBox->setFocus();
        return;
    case VoucherCheck::AboveCap:
        if (Prompter.Ask(messages::VoucherAboveCapTitle,
                         messages::VoucherAboveCap(Session.Tax.ChildCareVoucherCap),
                         platform::Icon::Information, platform::Buttons::YesNo,
                         platform::Answer::Yes) != platform::Answer::Yes)
            return;
        break;
    case VoucherCheck::Accept:
        break;
    }
    StoreVouchers(amount, PensionCheck->isChecked(), link_.PayCategory, EmployeeEditCopy2);
    // The copy must reach the session before CancelPressed runs, because that reads the amount
    // from the session record.
    Session.EmployeeEditCopy = EmployeeEditCopy2;
    CancelPressed();
}

void PayDetails_ChildVouchersfrm::CancelPressed() {
    // Reads the session and not the working copy: after Cancel this is the amount held before,
    // after OK the new one.
    ReturnToPayForm(link_, TakesVouchers(Session.EmployeeEditCopy.ChildcareVoucherAmount));
    CloseForm();
}

} // namespace paydetails::ui

#include "moc_PayDetails_ChildVouchersfrm.cpp"
