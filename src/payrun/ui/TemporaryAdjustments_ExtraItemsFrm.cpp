/*
 * Edits the three extra payments or the three extra deductions of one employee; the kind picks the
 * wording, the items read and stored, and whether the net bonus button exists. OK and the bonus
 * button both read the whole screen through ItemsOnScreen and pass it to StoreExtraItems on a copy
 * of the employee's adjustments, which replaces the session's entry only if that call succeeds.
 * The bonus wizard answers through a callback that just fills a free row on the screen, so the
 * bonus itself waits there for OK.
 */
#include "payrun/ui/TemporaryAdjustments_ExtraItemsFrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/NumberText.h"
#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/NetBonus.h"
#include "payrun/ui/Wizard_XmasBonusfrm.h"
#include "store/DataSet.h"

namespace payrun::ui {

TemporaryAdjustments_ExtraItemsFrm::TemporaryAdjustments_ExtraItemsFrm(PayrunScreenContext context,
                                                                       int employee, ExtraKind kind,
                                                                       QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee),
      kind_(kind) {
    context_.Prompter.SetOwner(this);
    const bool payments = kind == ExtraKind::Payments;
    setObjectName(payments ? "TemporaryAdjustments_ExtraPaymentsfrm"
                           : "TemporaryAdjustments_ExtraDeductionsfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    common::ui::ResetEntryOverwriteFlags();
    const store::EmployeeRecord& record = context_.Session.CurrentEmployee;
    setWindowTitle((payments ? "Extra payments adjustments for " : "Extra deduction adjustments for ") +
                   QString::fromLatin1(store::EmployeeFullName(record)));
    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(payments ? "The userdefinable additional payments can be adjusted on this screen.  There "
                              "can be three separate additional payments.  See Help screen for more details."
                            : "The userdefinable deductions can be adjusted on this screen.  There can be "
                              "three separate deductions.  See Help screen for more details.",
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // Read by employee index, whereas the title above uses CurrentEmployee; the caller must have
    // both on the same person.
    const ExtraItems items =
        ExtraItemsOf(context_.Session.PayrunAdjustments[static_cast<size_t>(employee)], kind);
    const char* frames[3] = {payments ? "First Additional Payment" : "First Deduction",
                             payments ? "Second Additional Payment" : "Second Deduction",
                             payments ? "Third Additional Payment" : "Third Deduction"};
    const char* checks[3] = {
        payments ? "Tick this box if the addition is to be included in &TAX calculations"
                 : "Tick this box if the deduction is to be subtracted before &TAX calculations",
        payments ? "Tick this box if the addition is to be included in &NIC calculations"
                 : "Tick this box if the deduction is to be subtracted before &NIC calculations",
        payments ? "Tick this box if the addition is to be included in &Pension calculations"
                 : "Tick this box if the deduction is to be subtracted before &Pension calculations"};
    std::vector<QWidget*> order;
    // Item k owns boxes 2k and 2k+1 and ticks 3k to 3k+2: the second item (k = 1) has boxes 2 and
    // 3 and ticks 3, 4 and 5. ItemsOnScreen and the wizard's callback count the same way, so a
    // change of order here must be made there too.
    for (size_t k = 0; k < 3; ++k) {
        auto* frame = new QGroupBox(frames[k], this);
        auto* grid = new QGridLayout(frame);
        auto* amount = new common::ui::EntryBox(frame, common::ui::EntryBox::Kind::Amount);
        auto* text = new common::ui::EntryBox(frame, common::ui::EntryBox::Kind::Text);
        // Longer than the 20 letters a payslip takes, so that the clerk can type on and
        // CheckTextLength can then say that the text is cut.
        text->setMaxLength(60);
        // Wide enough for an amount and a payslip text of 20 letters, whatever the window's width; the
        // text box keeps one width so that its text stands padded to it.
        amount->setMinimumWidth(common::ui::TwipsToPixelsX(1100, amount));
        text->setFixedWidth(common::ui::TwipsToPixelsX(2600, text));
        // Both stand right-aligned, as leaving the box shows them.
        amount->setText(QString::fromStdString(common::FormatAmountText(items[k].Amount)));
        amount->Reformat();
        common::ui::ShowPadded(text, QString::fromLatin1(items[k].Text));
        // Each label's letter reaches its box (Alt+A again goes on to the next frame's amount).
        auto* amountLabel = common::ui::Caption(
            payments ? "&Amount of additional payment" : "&Amount of deduction", amount, frame);
        auto* textLabel = common::ui::Caption("Text that &will appear on a payslip. ", text, frame);
        grid->addWidget(amountLabel, 0, 0);
        grid->addWidget(amount, 0, 1);
        grid->addWidget(textLabel, 1, 0);
        grid->addWidget(text, 1, 1);
        // Same order as the captions in checks: tax, NIC, pension.
        const bool ticks[3] = {items[k].Tax, items[k].NIC, items[k].Pension};
        for (size_t c = 0; c < 3; ++c) {
            // The three frames repeat the same access letters, and Qt only moves the focus when a
            // letter is shared, so Alt+T walks through the tax boxes without ticking them.
            auto* tick = new QCheckBox(checks[c], frame);
            tick->setChecked(ticks[c]);
            grid->addWidget(tick, static_cast<int>(c), 2);
            check[3 * k + c] = tick;
        }
        // The check gets its own box by capture and ignores the widget it is handed.
        text->SetCheck([this, text](QWidget*) { return CheckTextLength(text); });
        box[2 * k] = amount;
        box[2 * k + 1] = text;
        // Only amounts and texts join the key chain; the ticks are not part of it.
        order.push_back(amount);
        order.push_back(text);
        layout->addWidget(frame);
    }
    common::ui::ResetEntryOverwriteFlags();
    // For deductions XmasBonus stays null, so code outside must test it before use.
    if (payments) {
        XmasBonus = new QPushButton("NET bonus Wizard", this);
        XmasBonus->setObjectName("XmasBonus");
        XmasBonus->setAutoDefault(false);
        connect(XmasBonus, &QPushButton::clicked, this, [this] { RunXmasBonus(); });
        layout->addWidget(XmasBonus);
    }
    AddDialogButtons(context_, this, layout, order, OK, Cancel, Help, [this] { RunOK(); });
}

// Returns true when the text fits and false when it had to be cut. The length is taken after
// trimming, because the box holds its text padded with blanks that must not count. A text of 23
// letters is cut to its first 20 and refused once; on the next try it fits and passes.
bool TemporaryAdjustments_ExtraItemsFrm::CheckTextLength(common::ui::EntryBox* text) {
    const QString trimmed = text->text().trimmed();
    if (trimmed.size() <= 20) {
        common::ui::ShowPadded(text, trimmed);
        return true;
    }
    context_.Prompter.Tell(
        "Too many letters",
        common::Paragraphs(
            {"The text for the payslip can only have 20 characters per line.", "It will be truncated"}),
        platform::Icon::Warning);
    // The clerk stays on the shortened text to see what the payslip will say.
    common::ui::ShowPadded(text, trimmed.left(20).trimmed());
    return false;
}

// Cuts the text to 20 again, so one that has not been through CheckTextLength still cannot be
// stored longer. Letters outside Latin-1 do not survive the conversion. The third item (k = 2)
// comes from boxes 4 and 5 and ticks 6, 7 and 8.
ExtraItems TemporaryAdjustments_ExtraItemsFrm::ItemsOnScreen() const {
    ExtraItems items;
    for (size_t k = 0; k < 3; ++k)
        items[k] = {box[2 * k]->Amount(), box[2 * k + 1]->text().trimmed().left(20).toLatin1().toStdString(),
                    check[3 * k]->isChecked(), check[3 * k + 1]->isChecked(), check[3 * k + 2]->isChecked()};
    return items;
}

void TemporaryAdjustments_ExtraItemsFrm::RunXmasBonus() {
    const ExtraItems items = ItemsOnScreen();
    // Asked before anything is stored, so a refusal leaves both the session and the screen as they
    // were.
    if (const auto refusal = NetCalculatorRefusal({items[0].Amount, items[1].Amount, items[2].Amount})) {
        context_.Prompter.Tell(refusal->Title, refusal->Text, refusal->IconShown);
        return;
    }
    store::Session& session = context_.Session;
    const auto e = static_cast<size_t>(employee_);
    store::TempAdjustmentRecord pending = session.PayrunAdjustments[e];
    const PensionRecalculationInput in{session.CurrentEmployee, context_.State.Snapshot[e],
                                       session.Practice.MonthlySalaryFormula};
    // If the items are not accepted the copy is dropped and the wizard does not open.
    if (!StoreExtraItems(in, context_.State.EmployeePayCategory[e], kind_, items, pending, context_.Prompter,
                         true))
        return;
    // Must come before the wizard is made, so that the session it shares already holds the rows as
    // they stand on the screen.
    session.PayrunAdjustments[e] = pending;
    // Runs when the wizard delivers its payment. It holds a plain pointer to this dialog, so the
    // dialog must still exist then.
    auto* wizard = common::ui::NewScreen<Wizard_XmasBonusfrm>(this, context_, [this](double payment) {
        // The amounts are read again now, not taken from the items read before the wizard opened.
        std::array<double, 3> amounts{};
        for (size_t k = 0; k < 3; ++k)
            amounts[k] = box[2 * k]->Amount();
        const int row = FirstFreeExtraPayment(amounts);
        // A negative row means that no row is free; the payment is then not entered and the rows
        // stay as they are.
        if (row < 0) return;
        const auto k = static_cast<size_t>(row);
        box[2 * k]->setText(PaddedAmount(payment, box[2 * k]));
        box[2 * k + 1]->setText("Bonus Payment");
        // The bonus counts for tax and NIC but not for pension. In the second row (k = 1) that
        // sets ticks 3 and 4 and clears 5, whatever they showed before.
        check[3 * k]->setChecked(true);
        check[3 * k + 1]->setChecked(true);
        check[3 * k + 2]->setChecked(false);
        // The wizard has closed: the dialog has the keys back, with the focus on its OK.
        OK->setFocus();
    });
    common::ui::GoesWith(*wizard, *this); // it writes the bonus into this dialog's rows
    // The dialog waits for the wizard.
    common::ui::OpenScreen(*wizard, this, {.Screen = &context_.Screen});
    wizard->NextBtn->setFocus();
}

void TemporaryAdjustments_ExtraItemsFrm::RunOK() {
    store::Session& session = context_.Session;
    const auto e = static_cast<size_t>(employee_);
    const ExtraItems items = ItemsOnScreen();
    store::TempAdjustmentRecord pending = session.PayrunAdjustments[e];
    const PensionRecalculationInput in{session.CurrentEmployee, context_.State.Snapshot[e],
                                       session.Practice.MonthlySalaryFormula};
    // On failure the dialog stays open with the clerk's entries, and the session keeps its former
    // items.
    if (!StoreExtraItems(in, context_.State.EmployeePayCategory[e], kind_, items, pending, context_.Prompter))
        return;
    session.PayrunAdjustments[e] = pending;
    close();
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_ExtraItemsFrm.cpp"
