/*
 * Moves one employee's three extra payments or three extra deductions between the stored
 * adjustment record and the form a dialog edits. FieldsOf ties each ExtraKind to its record
 * arrays, so reading, comparing and storing share one loop for both kinds. Storing goes in a fixed
 * order: negative amounts are refused before anything is written, the pension parts are compared
 * while the old items are still in the record, and then the new items go in. The pensionable pay
 * is recalculated last, from the record as it then stands, or left to the operator when statutory
 * pay is present.
 */
#include "payrun/ExtraItems.h"

#include <cmath>

#include "common/Validation.h"
#include "payrun/OvertimeAdjustment.h"

namespace payrun {

namespace {

// Pointers into one TempAdjustmentRecord: they hold only while that record lives, and writing
// through them changes it. Index k means the same item in each array.
struct Fields {
    std::array<float, 3>* Amount;
    std::array<std::int16_t, 3>* Tax;
    std::array<std::int16_t, 3>* NIC;
    std::array<std::int16_t, 3>* Pension;
    std::array<store::FixedText<20>, 3>* Text;
};

// For payments the tax and NIC arrays mean taxable and NIable; for deductions they mean taken off
// before tax and before NIC. Each list must keep the member order of Fields: Tax, NIC and Pension
// have the same type, so a swap would still compile.
Fields FieldsOf(store::TempAdjustmentRecord& a, ExtraKind kind) {
    if (kind == ExtraKind::Payments)
        return {&a.ExtraPaymentAmount, &a.ExtraPaymentTaxable, &a.ExtraPaymentNIable,
                &a.ExtraPaymentPensionable, &a.ExtraPaymentText};
    return {&a.DeductionAmount, &a.DeductionBeforeTax, &a.DeductionBeforeNIC,
            &a.DeductionReducesPensionablePay, &a.DeductionText};
}

} // namespace

ExtraItems ExtraItemsOf(const store::TempAdjustmentRecord& adjustment, ExtraKind kind) {
    // FieldsOf needs a record it may write to, so the const one is copied. The items hold their
    // own values and outlive the copy.
    store::TempAdjustmentRecord a = adjustment;
    const Fields f = FieldsOf(a, kind);
    ExtraItems items;
    for (size_t k = 0; k < 3; ++k)
        items[k] = {(*f.Amount)[k], (*f.Text)[k].Trimmed(), (*f.Tax)[k] == 1, (*f.NIC)[k] == 1,
                    (*f.Pension)[k] == 1};
    return items;
}

bool ExtraItemsChangePension(const store::TempAdjustmentRecord& adjustment, ExtraKind kind,
                             const ExtraItems& items) {
    const ExtraItems stored = ExtraItemsOf(adjustment, kind);
    for (size_t k = 0; k < 3; ++k) {
        const ExtraItem& was = stored[k];
        const ExtraItem& now = items[k];
        // A changed tick counts even when the amount is zero.
        if (was.Pension != now.Pension) return true;
        // An amount matters only for an item that was and stays pensionable. Stored amounts are
        // floats, so 12.34 comes back a tiny fraction off and must not pass for an edit; going
        // from 12.34 to 12.35 differs by 0.01 and counts.
        if (was.Pension && (std::fabs(was.Amount) > 0.001 || std::fabs(now.Amount) > 0.001) &&
            std::fabs(was.Amount - now.Amount) > 0.001)
            return true;
    }
    return false;
}

bool StoreExtraItems(const PensionRecalculationInput& in, int payCategory, ExtraKind kind,
                     const ExtraItems& items, store::TempAdjustmentRecord& a, platform::Prompter& prompter,
                     bool beforeWizard) {
    using common::Paragraphs;
    const bool payments = kind == ExtraKind::Payments;
    const std::string Q = "\"";
    // All three amounts are checked before any is written, so a refusal leaves the record as it
    // was.
    for (const ExtraItem& item : items)
        if (item.Amount < -0.005) {
            prompter.Tell(
                "Negative amounts",
                payments ? Paragraphs({"You have entered a negative figure for one of the additional "
                                       "payments.",
                                       "You must enter positive values - if you want to deduct an amount "
                                       "use the user-defined deduction fields."})
                         : Paragraphs({"You have entered a negative figure for one of the deductions.",
                                       "You must enter positive values - these values will be "
                                       "interpreted as DEDUCTIONS."}),
                platform::Icon::Error);
            return false;
        }
    // Tells but does not refuse: the items are stored below all the same.
    if ((payCategory == 4 || payCategory == 6) && (items[0].Pension || items[1].Pension || items[2].Pension))
        prompter.Tell(
            "Pension deduction is set elsewhere",
            Paragraphs({payments ? "A user-defined additional payment cannot be used to affect the "
                                   "pensionable pay for registrars or assistants (employment categories 4 "
                                   "and 6)."
                                 : "A user-defined deduction cannot be used to affect the pensionable pay "
                                   "for registrars or assistants (employment categories 4 and 6).",
                        "The pension deduction for these categories is adjusted directly in their " + Q +
                            "Basic/Special Salary" + Q + " window.",
                        "The setting to adjust the pensionable pay will be ignored."}),
            platform::Icon::Information);
    // Must come before the loop that writes the items; after it the new items would be compared
    // with themselves.
    const bool pensionChanged = ExtraItemsChangePension(a, kind, items);
    const Fields f = FieldsOf(a, kind);
    for (size_t k = 0; k < 3; ++k) {
        (*f.Amount)[k] = static_cast<float>(items[k].Amount);
        (*f.Text)[k].Set(items[k].Text.substr(0, 20));
        (*f.Tax)[k] = items[k].Tax ? 1 : 0;
        (*f.NIC)[k] = items[k].NIC ? 1 : 0;
        (*f.Pension)[k] = items[k].Pension ? 1 : 0;
    }
    const int type = in.Employee.EmployeeType;
    // For types 1, 2 and 5 with statutory pay, the recalculation is skipped and the operator is
    // sent to the pensionable pay window. Editing just a text or a tax tick brings no warning,
    // because the pension part is then unchanged.
    if (!beforeWizard && (type == 1 || type == 2 || type == 5) && StatutoryPayPresent(a) && pensionChanged) {
        const std::string window =
            "You will have to open the " + Q + "Pensionable Pay" + Q + " window when you return to the " + Q +
            "Temporary Adjustment Screen" + Q +
            " and clarify the pensionable pays.  When on SSP or SMP the employee's "
            "pensionable pay should be the actual pay, the employer's pensionable pay should "
            "be normal salary - there is normally no place for another ";
        if (payments)
            prompter.Tell(
                "Extra pension addition and SSP/SMP present",
                Paragraphs({"WARNING!",
                            "The program has spotted that you have declared an extra user-defined addition "
                            "which is to be included in pensionable pay.",
                            window + "addition which is pensionable.",
                            "The program will ignore the effect this extra addition will have on the "
                            "pension calculations at the moment - you MUST open the pensionable pay window "
                            "to clarify this situation."}),
                platform::Icon::Information);
        else
            prompter.Tell(
                "Extra pension deduction and SSP/SMP present",
                Paragraphs({"WARNING!",
                            "The program has spotted that you have declared an extra user-defined "
                            "deduction which is to be deducted from the pensionable pay.",
                            window + "deduction which is pensionable.",
                            "The program will ignore the effect that this extra deduction will have on "
                            "pension calculations at the momement - you MUST open the pensionable pay "
                            "window to clarify the situation."}),
                platform::Icon::Information);
        // True because the items are stored, although the pensionable pay was not recalculated.
        return true;
    }
    if (pensionChanged) RecalculatePension(in, a, prompter);
    return true;
}

} // namespace payrun
