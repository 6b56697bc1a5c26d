/*
 * Edits the monthly drawings of a partner, which are paid with no tax, NIC or pension worked out.
 * The box is filled from the edit record and OK writes it back there, while both buttons compare
 * the box with the current record to learn whether anything changed. The shared pay form base then
 * finishes, and is told whether the entry counts as filled in.
 */
#include "paydetails/ui/PayDetails_DoctorPartnerfrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "paydetails/ChangeTests.h"
#include "paydetails/PayForms.h"

namespace paydetails::ui {

PayDetails_DoctorPartnerfrm::PayDetails_DoctorPartnerfrm(const PayDetailsLink& link, QWidget* parent)
    : PayForm(link, "PayDetails_DoctorPartnerfrm", "Doctor who is a Partner", 5115, parent) {
    MakeButtons(false);
    QWidget* frame =
        MakeTextFrame("Doctor's Drawings",
                      {"Enter the amount of monthly drawings.  This can be varied each month at the "
                       "temporary adjustment screen.",
                       "They can be included in the payroll program to process a simple monthly "
                       "\"drawing\", with no calculation "
                       "of tax, NIC or pension.  This will allow the doctor's drawing to be paid "
                       "through the bank system.  The "
                       "doctor can also be included in the Scheduler.",
                       "Doctors who are partners in the practice are not part of the PAYE scheme.  The "
                       "calculations of tax, NIC "
                       "and pension contributions are carried out at another time."},
                      this);
    // The cast is unchecked, so it relies on MakeTextFrame giving its frame a QVBoxLayout. Adding
    // the row to that layout makes the frame the parent of the box and labels, though they were
    // created on the form.
    auto* frameLayout = static_cast<QVBoxLayout*>(frame->layout());
    box0 = MakeAmountBox(this, "box0", Edit().PartnerMonthlyDrawings);
    box0->SetNext(OK);
    box0->SetCancelButton(Cancel);
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel("Monthly &Drawings", box0, this));
    row->addWidget(new QLabel("\u00a3", this));
    row->addWidget(box0);
    row->addStretch();
    frameLayout->addLayout(row);
    QLayout* buttons = ButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setFixedWidth(common::ui::TwipsToPixelsX(7000, this));

    connect(OK, &QPushButton::clicked, this, &PayDetails_DoctorPartnerfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PayDetails_DoctorPartnerfrm::CancelPressed);
    common::ui::ResetEntryOverwriteFlags();
}

void PayDetails_DoctorPartnerfrm::OkPressed() {
    const double drawings = box0->Amount();
    // The comparison is with Current(), while the store goes to Edit(). The tick is worked out
    // after the store, so it follows the new drawings.
    const bool changed = PartnerChanged(drawings, Current(), ChangeTestFor::Ok);
    StorePartner(drawings, Edit());
    FinishOk(changed, PartnerTick(Edit()), Focus::PayDetailsBtnWithoutTick, false);
}

void PayDetails_DoctorPartnerfrm::CancelPressed() {
    // A refused confirmation keeps the form open with the typed amount. This path writes nothing
    // to Edit(), and the tick is taken from Current().
    if (!ConfirmCancel(PartnerChanged(box0->Amount(), Current(), ChangeTestFor::Cancel))) return;
    FinishCancel(PartnerTick(Current()), Focus::PayDetailsBtnWithoutTick);
}

} // namespace paydetails::ui

#include "moc_PayDetails_DoctorPartnerfrm.cpp"
