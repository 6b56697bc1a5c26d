/*
 * Tidies a list of extras when it is accepted and checks a single entry. Rounding comes before the
 * test for emptiness, and compaction comes last, closing the gaps left by cleared entries.
 */
#include "paydetails/ExtraItems.h"

#include "common/Rounding.h"
#include "paydetails/PayForms.h"

namespace paydetails {

template <class E> void FinishExtrasList(std::array<E, 3>& list) {
    for (auto& e : list) {
        const double shown = common::FormatRound2(e.Amount);
        // An amount of 0.004 without a text rounds to 0.00 and is dropped; with a text the entry
        // stays.
        if (e.PayslipText.IsBlank() && shown <= 0.005) {
            e = E{};
            continue;
        }
        e.Amount = static_cast<float>(shown);
        e.BeforeTax = e.BeforeTax != 0 ? 1 : 0;
        e.BeforeNIC = e.BeforeNIC != 0 ? 1 : 0;
        PensionFlag(e) = PensionFlag(e) != 0 ? 1 : 0;
    }
    CompactExtras(list);
}
// The template's body stands in this file, so each entry type used elsewhere needs its
// instantiation here.
template void FinishExtrasList(std::array<store::ExtraPayment, 3>&);
template void FinishExtrasList(std::array<store::ExtraDeduction, 3>&);

ExtraRefusal CheckExtraEntry(double amount, bool pensionTicked, int payCategory) {
    if (amount < -0.005) return ExtraRefusal::Negative;
    if (pensionTicked && (payCategory == Registrar || payCategory == AssistantAuthorityPension))
        return ExtraRefusal::PensionNotAllowed;
    return ExtraRefusal::None;
}

} // namespace paydetails
