/*
 * Asks whether this month's cash adjustment counts as pensionable pay, starting from the stored
 * flag, and hands the chosen option to AnswerCashPensionQuestion().
 */
#include "payrun/ui/TemporaryAdjustments_Pension_CashAdjustfrm.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "payrun/CashAdjustment.h"

namespace payrun::ui {

TemporaryAdjustments_Pension_CashAdjustfrm::TemporaryAdjustments_Pension_CashAdjustfrm(
    PayrunScreenContext context, int employee, store::TempAdjustmentRecord pending, QWidget* opener,
    QWidget* parent)
    : PensionQuestion(std::move(context), employee, pending, opener, parent) {
    setObjectName("TemporaryAdjustments_Pension_CashAdjustfrm");
    auto* layout = new QVBoxLayout(this);
    Option1[0] = new QRadioButton("&Include cash adjustment in pensionable pay", this);
    Option1[1] = new QRadioButton("&Do NOT include cash adjustment in\npensionable pay.", this);
    layout->addWidget(Option1[0]);
    layout->addWidget(Option1[1]);
    auto* note =
        new QLabel("Choose whether the pensionable pay is to include any cash adjustment or not.  (see "
                   "HELP screen for more details.)",
                   this);
    note->setWordWrap(true);
    layout->addWidget(note);
    // A flag of 0 starts on the second button, so the choice shown first agrees with the record
    // until the operator changes it.
    Option1[pending.CashAdjustmentPensionable == 0 ? 1 : 0]->setChecked(true);
    AddButtons(layout);
}

// One button is enough to read, as exactly one of the pair is checked. The record to change is the
// one passed in, not the copy the constructor received.
bool TemporaryAdjustments_Pension_CashAdjustfrm::Answer(const PensionRecalculationInput& in,
                                                        store::TempAdjustmentRecord& pending) {
    return AnswerCashPensionQuestion(in, Option1[0]->isChecked(), pending, context_.Prompter);
}

} // namespace payrun::ui
