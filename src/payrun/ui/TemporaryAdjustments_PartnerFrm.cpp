/*
 * Edits a partner's drawings for one month. The box starts with the amount in the session's
 * adjustment record, and MarkAmount() compares it with the standing drawings in the snapshot to
 * label it and to enable the way back to them. Typed amounts reach the session only through OK,
 * while Reinstate writes there directly.
 */
#include "payrun/ui/TemporaryAdjustments_PartnerFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/ReplacementSalary.h"
#include "store/DataSet.h"

namespace payrun::ui {

TemporaryAdjustments_PartnerFrm::TemporaryAdjustments_PartnerFrm(PayrunScreenContext context, int employee,
                                                                 QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee) {
    context_.Prompter.SetOwner(this);
    setObjectName("TemporaryAdjustments_PartnerFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    common::ui::ResetEntryOverwriteFlags();
    setWindowTitle("Basic or Special drawings for " +
                   QString::fromLatin1(store::EmployeeFullName(context_.Session.CurrentEmployee)));
    auto* layout = new QVBoxLayout(this);
    auto* note =
        new QLabel("A partner pays no tax, National Insurance or pension contributions through the payroll.  "
                   "The monthly drawings are the only figure that can be adjusted for a partner, and only "
                   "for this month.",
                   this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* row = new QHBoxLayout;
    Label2 = new QLabel(this);
    SpecialBox = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Amount);
    SpecialBox->setObjectName("SpecialBox");
    SpecialBox->setText(QString::number(static_cast<double>(
        context_.Session.PayrunAdjustments[static_cast<size_t>(employee)].PartnerDrawings)));
    Reinstate = new QPushButton("&Reinstate", this);
    Reinstate->setAutoDefault(false);
    row->addWidget(Label2);
    row->addWidget(new QLabel(QString::fromUtf8("£"), this));
    row->addWidget(SpecialBox);
    row->addWidget(Reinstate);
    layout->addLayout(row);
    // Needs the box text, the label and the button, so it comes after all three are set up.
    MarkAmount();
    // Returns true for any amount: the check refreshes the label and the button and does not judge
    // the entry.
    SpecialBox->SetCheck([this](QWidget*) {
        MarkAmount();
        return true;
    });
    // The standing drawings are stored at once (a later Cancel keeps them) and shown again.
    connect(Reinstate, &QPushButton::clicked, this, [this] {
        const double standard =
            context_.State.Snapshot[static_cast<size_t>(employee_)].StandardPartnerDrawings;
        context_.Session.PayrunAdjustments[static_cast<size_t>(employee_)].PartnerDrawings =
            static_cast<float>(standard);
        SpecialBox->setText(QString::fromStdString(common::FormatAmountText(standard)));
        MarkAmount();
        // MarkAmount() disables Reinstate once the amount no longer counts as special, and a
        // disabled button cannot keep the focus.
        SpecialBox->setFocus();
    });
    AddDialogButtons(context_, this, layout, {SpecialBox}, OK, Cancel, Help, [this] {
        context_.Session.PayrunAdjustments[static_cast<size_t>(employee_)].PartnerDrawings =
            static_cast<float>(SpecialBox->Amount());
        close();
    });
}

// Label and button follow from one comparison, so they cannot disagree. It reads the box and not
// the session, so it has to run again after the text is set from code, as the constructor and
// Reinstate do.
void TemporaryAdjustments_PartnerFrm::MarkAmount() {
    const double standard = context_.State.Snapshot[static_cast<size_t>(employee_)].StandardPartnerDrawings;
    const bool special = IsSpecialAmount(SpecialBox->Amount(), standard);
    Label2->setText(special ? "Special" : "Basic");
    Label2->setStyleSheet(special ? "QLabel { color: red; font-weight: bold; }" : "QLabel { color: black; }");
    Reinstate->setEnabled(special);
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_PartnerFrm.cpp"
