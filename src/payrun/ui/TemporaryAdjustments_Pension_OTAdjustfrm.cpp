/*
 * Asks whether overtime counts as pensionable pay this month, using three checkboxes of which the
 * last excludes the other two. The constructor presets the ticks from the pending record, and
 * Answer later reads them back and lets AnswerOvertimePensionQuestion work on that record. Buttons
 * and the rest of the dialog's course come from the PensionQuestion base class.
 */
#include "payrun/ui/TemporaryAdjustments_Pension_OTAdjustfrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "payrun/OvertimeAdjustment.h"

namespace payrun::ui {

TemporaryAdjustments_Pension_OTAdjustfrm::TemporaryAdjustments_Pension_OTAdjustfrm(
    PayrunScreenContext context, int employee, store::TempAdjustmentRecord pending, QWidget* opener,
    QWidget* parent)
    : PensionQuestion(std::move(context), employee, pending, opener, parent) {
    setObjectName("TemporaryAdjustments_Pension_OTAdjustfrm");
    auto* layout = new QVBoxLayout(this);
    for (const char* text :
         {"This employee is a part-time employee and is a member of the NHS pension scheme.  "
          "Overtime payments can be included in the pensionable salary this month.  ",
          "Choose the option that is to apply and the pension contribution will be adjusted "
          "automatically.   "}) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    const char* captions[3] = {
        "Include &APPROVED overtime in pendion-\nable pay (until salary reaches WTE salary)",
        "Include &NON-APPROVED O/T in pension-\nable pay. (until salary reaches WTE salary)",
        "&Do NOT include overtime in pensionable pay"};
    for (int i = 0; i < 3; ++i) {
        // The index is the meaning: 0 is approved overtime, 1 non-approved, 2 neither. The preset
        // below and Answer both rely on this order, so captions can't be moved alone.
        PensionOTCheck[static_cast<size_t>(i)] = new QCheckBox(captions[i], this);
        layout->addWidget(PensionOTCheck[static_cast<size_t>(i)]);
    }
    const OvertimePensionTicks ticks = PresetOvertimePensionTicks(pending);
    PensionOTCheck[0]->setChecked(ticks.Approved);
    PensionOTCheck[1]->setChecked(ticks.Unapproved);
    PensionOTCheck[2]->setChecked(ticks.Neither);
    // Ticking an overtime kind unticks "not included", and the other way round.
    for (int i = 0; i < 2; ++i)
        connect(PensionOTCheck[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this](bool on) {
            if (on) PensionOTCheck[2]->setChecked(false);
        });
    // Qt sends clicked for a user's action but not for setChecked, so clearing the other boxes
    // here doesn't set off their handlers. The first two boxes may be ticked together. Unticking a
    // box changes no other, so the user can also leave none ticked.
    connect(PensionOTCheck[2], &QCheckBox::clicked, this, [this](bool on) {
        if (!on) return;
        PensionOTCheck[0]->setChecked(false);
        PensionOTCheck[1]->setChecked(false);
    });

    AddButtons(layout);
}

bool TemporaryAdjustments_Pension_OTAdjustfrm::Answer(const PensionRecalculationInput& in,
                                                      store::TempAdjustmentRecord& pending) {
    // The ticks go on exactly as they stand, including the case where none is set. The result of
    // the call is the result of Answer.
    const OvertimePensionTicks ticks{PensionOTCheck[0]->isChecked(), PensionOTCheck[1]->isChecked(),
                                     PensionOTCheck[2]->isChecked()};
    return AnswerOvertimePensionQuestion(in, ticks, pending, context_.Prompter);
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_Pension_OTAdjustfrm.cpp"
