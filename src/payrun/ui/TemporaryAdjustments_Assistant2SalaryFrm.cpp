/*
 * Shows an assistant's salary and pension contribution for the month and lets both be changed or
 * put back to the standing figures. The boxes are filled from the month's adjustment and the
 * employee record, while MarkAmounts compares them with the pay snapshot to choose Basic or
 * Special. Typed amounts reach the session only through OK.
 */
#include "payrun/ui/TemporaryAdjustments_Assistant2SalaryFrm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/EntryBox.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/ReplacementSalary.h"
#include "store/DataSet.h"

namespace payrun::ui {

// The name and standing pension come from CurrentEmployee, the month's figures from the entry at
// `employee`; the caller must have both on the same person.
TemporaryAdjustments_Assistant2SalaryFrm::TemporaryAdjustments_Assistant2SalaryFrm(
    PayrunScreenContext context, int employee, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee) {
    context_.Prompter.SetOwner(this);
    setObjectName("TemporaryAdjustments_Assistant2SalaryFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    common::ui::ResetEntryOverwriteFlags();
    const store::EmployeeRecord& record = context_.Session.CurrentEmployee;
    const store::TempAdjustmentRecord& a = context_.Session.PayrunAdjustments[static_cast<size_t>(employee)];
    setWindowTitle("Basic or Special salary for " + QString::fromLatin1(store::EmployeeFullName(record)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WrappedNote(
        this,
        "An Assistant / Retainer has a standard monthly salary set in his/her main file.  This standard "
        "salary can be set to any temporary value at this screen.  The program does not permit entries "
        "for overtime, cash adjustments or relief pay for assistants / retainers.  Any additions or "
        "deductions are made to this one entry (the Special Salary). "));
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    Label2 = new QLabel(this);
    for (size_t i = 0; i < 2; ++i) {
        SpecialBox[i] = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Amount);
        SpecialBox[i]->SetPadWidth(900);
        SpecialBox[i]->setObjectName(QString("SpecialBox%1").arg(i));
        grid->addWidget(new QLabel(QString::fromUtf8("£"), this), static_cast<int>(i), 1);
        grid->addWidget(SpecialBox[i], static_cast<int>(i), 2);
        // The check returns true whatever the amount; it is there to bring the label and Reinstate
        // up to date.
        SpecialBox[i]->SetCheck([this](QWidget*) {
            MarkAmounts();
            return true;
        });
    }
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(WrappedNote(this,
                                "This employee's pension contribution is handled by the Health Authority or "
                                "PCT and the practice is simply informed of what the employee contribution "
                                "should be.   If you have been instructed to change the employee "
                                "contribution this month, enter the new amount in the lower box."),
                    1, 0);
    SpecialBox[0]->setText(PaddedAmount(a.PostSalary[0], SpecialBox[0]));
    // The lower box shows the whole contribution, not the difference: a standing 50.00 with an
    // adjustment of 5.00 shows 55.00.
    SpecialBox[1]->setText(
        PaddedAmount(record.AssistantMonthlyPension + a.FixedPensionAdjustment, SpecialBox[1]));
    Reinstate = new QPushButton("&Reinstate", this);
    Reinstate->setAutoDefault(false);
    layout->addWidget(Reinstate, 0, Qt::AlignLeft);
    // This must follow the creation of both boxes, Label2 and Reinstate, as MarkAmounts uses all
    // four.
    MarkAmounts();
    // The standing salary is stored at once (a later Cancel keeps it); the contribution only by OK.
    connect(Reinstate, &QPushButton::clicked, this, [this] {
        // The standing figures come from the snapshot, the same source MarkAmounts compares with.
        const StandingPaySnapshot& s = context_.State.Snapshot[static_cast<size_t>(employee_)];
        context_.Session.PayrunAdjustments[static_cast<size_t>(employee_)].PostSalary[0] =
            static_cast<float>(s.StandardPayAmounts[0]);
        SpecialBox[0]->setText(PaddedAmount(s.StandardPayAmounts[0], SpecialBox[0]));
        SpecialBox[1]->setText(PaddedAmount(s.StandardAssistantPension, SpecialBox[1]));
        MarkAmounts();
        // MarkAmounts may just have disabled the button that was clicked, so the focus moves to
        // the salary box.
        SpecialBox[0]->setFocus();
    });
    // OK hands over both boxes as whole amounts, with the snapshot beside them, and
    // StoreAssistant2Salary updates the month's adjustment. Closing comes last because the form
    // deletes itself on close.
    AddDialogButtons(context_, this, layout, {SpecialBox[0], SpecialBox[1]}, OK, Cancel, Help, [this] {
        const auto e = static_cast<size_t>(employee_);
        StoreAssistant2Salary(context_.State.Snapshot[e], SpecialBox[0]->Amount(), SpecialBox[1]->Amount(),
                              context_.Session.PayrunAdjustments[e]);
        close();
    });
}

// Works from the text now in the boxes, not from the stored adjustment, so the label can say
// Special before anything is saved. Reinstate is enabled only while it has something to put back.
void TemporaryAdjustments_Assistant2SalaryFrm::MarkAmounts() {
    const bool special = Assistant2IsSpecial(context_.State.Snapshot[static_cast<size_t>(employee_)],
                                             SpecialBox[0]->Amount(), SpecialBox[1]->Amount());
    ShowBasicOrSpecial(Label2, special);
    Reinstate->setEnabled(special);
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_Assistant2SalaryFrm.cpp"
