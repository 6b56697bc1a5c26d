/*
 * Asks whether this month's pensionable pay is based on the special salary or on the normal one.
 * Two radio buttons hold the choice: the constructor presets one from the pending record, and
 * Answer hands the state of the first to AnswerSpecialSalaryPensionQuestion together with that
 * record.
 */
#include "payrun/ui/TemporaryAdjustments_Pension_SalaryOfMonthfrm.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "payrun/ReplacementSalary.h"

namespace payrun::ui {

TemporaryAdjustments_Pension_AdjustSpecialfrm::TemporaryAdjustments_Pension_AdjustSpecialfrm(
    PayrunScreenContext context, int employee, store::TempAdjustmentRecord pending, QWidget* opener,
    QWidget* parent)
    : PensionQuestion(std::move(context), employee, pending, opener, parent) {
    setObjectName("TemporaryAdjustments_Pension_AdjustSpecialfrm");
    auto* layout = new QVBoxLayout(this);
    // Radio buttons with the same parent exclude each other in Qt, so no code is needed to clear
    // the other one. Once the preset below has checked one, exactly one stays checked.
    Option1[0] = new QRadioButton("&Include SPECIAL salary in pensionable pay", this);
    Option1[1] = new QRadioButton("&Normal salary only in pensionable pay", this);
    layout->addWidget(Option1[0]);
    layout->addWidget(Option1[1]);
    auto* note = new QLabel("Choose whether the pensionable pay is to be based on the SPECIAL salary or on the "
                            "routine salary.  (see HELP screen for more details.)",
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    // Not yet decided (-1) presets the special salary.
    Option1[pending.SalaryPensionable == 0 ? 1 : 0]->setChecked(true);
    AddButtons(layout);
}

bool TemporaryAdjustments_Pension_AdjustSpecialfrm::Answer(const PensionRecalculationInput& in,
                                                           store::TempAdjustmentRecord& pending) {
    // The first button alone tells the answer: if it is not checked, the normal salary was chosen.
    return AnswerSpecialSalaryPensionQuestion(in, Option1[0]->isChecked(), pending, context_.Prompter);
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_Pension_SalaryOfMonthfrm.cpp"
