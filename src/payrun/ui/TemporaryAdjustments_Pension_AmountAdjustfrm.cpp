/*
 * Asks whether a cash adjustment or a relief payment counts as pensionable pay, one class serving
 * both questions. The kind given to the constructor picks the texts, the object name and the flag
 * behind the starting choice. Answer() uses the same kind to pass the chosen option to the
 * matching calculation.
 */
#include "payrun/ui/TemporaryAdjustments_Pension_AmountAdjustfrm.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "payrun/CashAdjustment.h"

namespace payrun::ui {

// pending goes to the base class and is read again below for the starting choice, so it must not
// be moved from here.
TemporaryAdjustments_Pension_AmountAdjustfrm::TemporaryAdjustments_Pension_AmountAdjustfrm(
    PayrunScreenContext context, int employee, PostAmountKind kind, store::TempAdjustmentRecord pending,
    QWidget* opener, QWidget* parent)
    : PensionQuestion(std::move(context), employee, pending, opener, parent), kind_(kind) {
    const bool cash = kind == PostAmountKind::Cash;
    setObjectName(cash ? "TemporaryAdjustments_Pension_CashAdjustfrm"
                       : "TemporaryAdjustments_Pension_ReliefAdjustfrm");
    auto* layout = new QVBoxLayout(this);
    Option1[0] = new QRadioButton(cash ? "&Include cash adjustment in pensionable pay"
                                       : "&Include relief payment in pensionable pay",
                                  this);
    Option1[1] = new QRadioButton(cash ? "&Do NOT include cash adjustment in\npensionable pay."
                                       : "&Do NOT include relief payment in\npensionable pay.",
                                  this);
    layout->addWidget(Option1[0]);
    layout->addWidget(Option1[1]);
    auto* note =
        new QLabel(cash ? "Choose whether the pensionable pay is to include any cash adjustment or not.  "
                          "(see HELP screen for more details.)"
                        : "Choose whether the pensionable pay is to include any relief payment or not.  "
                          "(see HELP screen for more details.)",
                   this);
    note->setWordWrap(true);
    layout->addWidget(note);
    const int current = cash ? pending.CashAdjustmentPensionable : pending.ReliefPaymentPensionable;
    // The stored flag picks the starting choice: 0 selects index 1, do not include, and any other
    // value selects index 0.
    Option1[current == 0 ? 1 : 0]->setChecked(true);
    AddButtons(layout);
}

bool TemporaryAdjustments_Pension_AmountAdjustfrm::Answer(const PensionRecalculationInput& in,
                                                          store::TempAdjustmentRecord& pending) {
    // The two buttons share a parent, so Qt keeps them exclusive and the first one alone tells the
    // answer.
    const bool include = Option1[0]->isChecked();
    return kind_ == PostAmountKind::Cash
               ? AnswerCashPensionQuestion(in, include, pending, context_.Prompter)
               : AnswerReliefPensionQuestion(in, include, pending, context_.Prompter);
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_Pension_AmountAdjustfrm.cpp"
