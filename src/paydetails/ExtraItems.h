#pragma once
// The three regular extra payments and the three regular extra deductions of an employee: which are in
// use, the list operations, and the checks of one entry.
#include <array>
#include <cstdint>
#include <string>

#include "store/Records.h"

namespace paydetails {

inline constexpr int MaxListEntries = 3;

// The third flag: pensionable for a payment, subtracted before the pension for a deduction.
inline std::int16_t& PensionFlag(store::ExtraPayment& e) {
    return e.Pensionable;
}
inline std::int16_t& PensionFlag(store::ExtraDeduction& e) {
    return e.BeforePension;
}
inline std::int16_t PensionFlag(const store::ExtraPayment& e) {
    return e.Pensionable;
}
inline std::int16_t PensionFlag(const store::ExtraDeduction& e) {
    return e.BeforePension;
}

// An entry is in use when its amount is above half a penny or it has a payslip text.
template <class E> bool ExtraInUse(const E& e) {
    return e.Amount > 0.005 || !e.PayslipText.IsBlank();
}

template <class E> int CountExtras(const std::array<E, 3>& list) {
    int n = 0;
    for (const auto& e : list)
        if (ExtraInUse(e)) ++n;
    return n;
}

// Entries in use move to the front in their order; the slots behind them are made free. An entry
// freed in the middle of the list therefore never hides the entries after it.
template <class E> void CompactExtras(std::array<E, 3>& list) {
    std::array<E, 3> kept{};
    std::size_t n = 0;
    for (const auto& e : list)
        if (ExtraInUse(e)) kept[n++] = e;
    list = kept;
}

// Removes the entry in slot 1..3; the ones behind it move up.
template <class E> void DeleteExtra(std::array<E, 3>& list, int slot) {
    if (slot < 1 || slot > MaxListEntries) return;
    list[static_cast<std::size_t>(slot - 1)] = E{};
    CompactExtras(list);
}

// The list's OK: amounts as the grid shows them (two decimals); entries left empty dropped.
template <class E> void FinishExtrasList(std::array<E, 3>& list);

// The list's Cancel asks when an amount moved by more than half a penny or a flag or text differs.
template <class E> bool ExtrasListChanged(const std::array<E, 3>& a, const std::array<E, 3>& b) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::abs(a[i].Amount - b[i].Amount) > 0.005f || a[i].BeforeTax != b[i].BeforeTax ||
            a[i].BeforeNIC != b[i].BeforeNIC || PensionFlag(a[i]) != PensionFlag(b[i]) ||
            !(a[i].PayslipText == b[i].PayslipText))
            return true;
    }
    return false;
}

enum class ExtraRefusal { None, Negative, PensionNotAllowed };
// The single entry's OK: a negative amount (below -0.005) is refused, and the pension flag for a
// registrar or a type-6 assistant.
ExtraRefusal CheckExtraEntry(double amount, bool pensionTicked, int payCategory);

template <class E>
void StoreExtra(E& e, const std::string& text, double amount, bool beforeTax, bool beforeNIC, bool pension) {
    e.PayslipText.Set(store::Trim(text));
    e.Amount = static_cast<float>(amount);
    e.BeforeTax = beforeTax ? 1 : 0;
    e.BeforeNIC = beforeNIC ? 1 : 0;
    PensionFlag(e) = pension ? 1 : 0;
}

} // namespace paydetails
