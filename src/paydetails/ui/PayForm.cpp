/*
 * Gives the pay-detail forms their shared behaviour around one working copy of the employee,
 * Session.EmployeeEditCopy. Four buttons open sub-forms on the same session, and
 * TickSubFormButtons reads their ticks back from the working copy. OK copies the working copy into
 * Session.CurrentEmployee, Cancel leaves CurrentEmployee alone, and both then set the tick on the
 * employee screen's button, send the keys back there and close the window. MakeSubFormButtons has
 * to run before SubFormFrames, which needs the four buttons to exist.
 */
#include "paydetails/ui/PayForm.h"

#include <QGroupBox>
#include <QHBoxLayout>

#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "paydetails/ChangeTests.h"
#include "paydetails/ChildcareVouchers.h"
#include "paydetails/ExtraItems.h"
#include "paydetails/PayDetailsMessages.h"
#include "paydetails/ui/PayDetails_Attachment1frm.h"
#include "paydetails/ui/PayDetails_ChildVouchersfrm.h"
#include "paydetails/ui/PayDetails_ExtraPaymentsfrm.h"

namespace paydetails::ui {

PayForm::PayForm(const PayDetailsLink& link, const QString& name, const QString& caption, int helpTopic,
                 QWidget* parent)
    : PayWindow(link.Session, link.Prompter, name, caption, helpTopic, parent), link_(link) {}

// Built at each click, so it carries the OK button and the pay category as they stand at that
// moment. The const_cast is there because the link points to a non-const widget while this method
// is const.
SubFormLink PayForm::SubLink(QPushButton* button) const {
    return {Session, Prompter,     const_cast<PayForm*>(this), button,
            OK,      link_.Screen, Session.SelectedPayCategory};
}

void PayForm::MakeSubFormButtons(const QString& attachmentsCaption) {
    AdditionalBtn = common::ui::ScreenButton("AdditionalBtn", "User-defined Additions", this);
    DeductionBtn = common::ui::ScreenButton("DeductionBtn", "User-defined Deductions", this);
    VouchersBtn = common::ui::ScreenButton("VouchersBtn", "Childcare &Vouchers", this);
    AttachmentBtn = common::ui::ScreenButton("AttachmentBtn", "Attachment &Orders", this);
    // showEvent reads this list when the window first shows and puts the four buttons, in this
    // order, behind the boxes and ahead of OK, Cancel and Help. A change made after that no longer
    // moves anything.
    TabTail = {AdditionalBtn, DeductionBtn, VouchersBtn, AttachmentBtn};
    // Read once and captured by value: a speed changed later does not reach a form already built.
    const int speed = Session.Practice.WindowOpeningSpeed;
    connect(AdditionalBtn, &QPushButton::clicked, this, [this, speed] {
        common::ui::ResetEntryOverwriteFlags();
        auto* list = common::ui::NewScreen<PayDetails_ExtraPaymentsfrm>(this, SubLink(AdditionalBtn),
                                                                        "User-defined Additional Payments.");
        ShowSubForm(list, this, AdditionalBtn, OK, link_.Screen, speed);
    });
    connect(DeductionBtn, &QPushButton::clicked, this, [this, speed] {
        common::ui::ResetEntryOverwriteFlags();
        auto* list = common::ui::NewScreen<PayDetails_ExtraDeductionsfrm>(this, SubLink(DeductionBtn),
                                                                          "User-defined Deductions.");
        ShowSubForm(list, this, DeductionBtn, OK, link_.Screen, speed);
    });
    connect(VouchersBtn, &QPushButton::clicked, this, [this, speed] {
        auto* form = common::ui::NewScreen<PayDetails_ChildVouchersfrm>(this, SubLink(VouchersBtn));
        ShowSubForm(form, this, VouchersBtn, OK, link_.Screen, speed);
        // Comes after ShowSubForm, so it counts on that call returning while the voucher form is
        // still open.
        form->AmountBox->setFocus();
    });
    connect(AttachmentBtn, &QPushButton::clicked, this, [this, speed, attachmentsCaption] {
        common::ui::ResetEntryOverwriteFlags();
        auto* list = common::ui::NewScreen<PayDetails_Attachment1frm>(this, SubLink(AttachmentBtn),
                                                                      attachmentsCaption);
        ShowSubForm(list, this, AttachmentBtn, OK, link_.Screen, speed);
    });
}

QLayout* PayForm::SubFormFrames() {
    // Room for the tick from the start: a tick set later must not squeeze a neighbour's caption.
    for (QPushButton* b : {AdditionalBtn, DeductionBtn, VouchersBtn, AttachmentBtn}) {
        const QIcon shown = b->icon();
        // Style and font must be applied before the size hint is asked for, or the width would be
        // measured for a different look.
        b->ensurePolished();
        common::ui::SetButtonTick(b, -1);
        // The style's hint with an icon leaves the last letter against the frame: a character more.
        b->setMinimumWidth(b->sizeHint().width() + b->fontMetrics().averageCharWidth());
        // The tick was set just for measuring. Putting the old icon back leaves the minimum width
        // as the lasting change.
        b->setIcon(shown);
    }
    auto* row = new QHBoxLayout;
    const struct {
        const char* caption;
        QPushButton* first;
        QPushButton* second;
    } frames[] = {{"User-defined Additions / Deductions", AdditionalBtn, DeductionBtn},
                  {"Special Deductions", VouchersBtn, AttachmentBtn}};
    for (const auto& f : frames) {
        auto* frame = new QGroupBox(f.caption, this);
        auto* layout = new QHBoxLayout(frame);
        layout->addWidget(f.first);
        layout->addWidget(f.second);
        row->addWidget(frame);
    }
    return row;
}

// Looks at slot 0 of the attachment orders, extra payments and extra deductions, so an entry in a
// later slot alone sets no tick; vouchers go by their amount. A button not yet made is passed
// over.
void PayForm::TickSubFormButtons() {
    const auto& r = Edit();
    auto tick = [](QPushButton* b, bool on) {
        if (b) common::ui::SetButtonTick(b, on ? -1 : 0);
    };
    tick(VouchersBtn, TakesVouchers(r.ChildcareVoucherAmount));
    tick(AttachmentBtn, store::InUse(r.AttachmentOrders[0].InUse));
    tick(AdditionalBtn, ExtraInUse(r.ExtraPayments[0]));
    tick(DeductionBtn, ExtraInUse(r.ExtraDeductions[0]));
}

void PayForm::ReturnToEmployeeScreen(bool tick, Focus focus) {
    if (link_.PayDetailsBtn) common::ui::SetButtonTick(link_.PayDetailsBtn, tick ? -1 : 0);
    // The employee screen, waiting behind the form, takes the keys back where this way of closing says.
    QWidget* keys =
        focus == Focus::EmployeeOk ? static_cast<QWidget*>(link_.EmployeeOk) : link_.PayDetailsBtn;
    common::ui::SendKeysBackTo(*this, keys);
}

// The copy into CurrentEmployee has to come before the clearing, or an emptied record would be
// kept. The tick arrives as a value for the same reason: once the working copy is cleared it can
// no longer be worked out from it.
void PayForm::FinishOk(bool changedThisVisit, bool tick, Focus focus, bool clearEditCopy) {
    Session.PayDetailsChanged = PayDetailsChangedAfterOk(changedThisVisit);
    Session.CurrentEmployee = Edit();
    if (clearEditCopy) store::ClearEmployeeRecord(Edit());
    ReturnToEmployeeScreen(tick, focus);
    CloseForm();
}

bool PayForm::ConfirmCancel(bool changed) {
    if (!changed) return true;
    // Yes throws the changes away: a stray Enter must not.
    return Prompter.Ask(messages::ChangedTitle, messages::ChangedQuestion(), platform::Icon::Information,
                        platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

// CurrentEmployee is not written, so it keeps what it held. Where clearEditCopy is set the caller
// must have worked out the tick beforehand.
void PayForm::FinishCancel(bool tick, Focus focus, bool clearEditCopy) {
    Session.PayDetailsChanged = PayDetailsChangedAfterCancel;
    if (clearEditCopy) store::ClearEmployeeRecord(Edit());
    ReturnToEmployeeScreen(tick, focus);
    CloseForm();
}

// Position -1 is refused, position 0 needs a Yes, and from 1 up the choice passes without a
// question. A No at position 0 also drops the list open, so another budget can be picked at once.
bool PayForm::BudgetChosen(QComboBox* budget) {
    if (budget->currentIndex() < 0) {
        Prompter.Tell(messages::ErrorTitle, messages::NoBudgetChosen, platform::Icon::Information);
        budget->setFocus();
        return false;
    }
    if (budget->currentIndex() == 0 &&
        Prompter.Ask(messages::NoBudgetTitle, messages::NoBudgetQuestion(), platform::Icon::Information,
                     platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes) {
        budget->setFocus();
        budget->showPopup();
        return false;
    }
    return true;
}

} // namespace paydetails::ui

#include "moc_PayForm.cpp"
