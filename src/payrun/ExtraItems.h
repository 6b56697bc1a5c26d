#pragma once
// The month's three extra payments or three extra deductions of one employee as their dialogs show and
// store them.
#include <array>
#include <string>

#include "payrun/PensionRecalculation.h"
#include "store/Records.h"

namespace payrun {

enum class ExtraKind { Payments, Deductions };

struct ExtraItem {
    double Amount = 0;
    std::string Text;
    bool Tax = false;
    bool NIC = false;
    bool Pension = false; // pensionable payment, or deduction from pensionable pay
};
using ExtraItems = std::array<ExtraItem, 3>;

ExtraItems ExtraItemsOf(const store::TempAdjustmentRecord& adjustment, ExtraKind kind);

// Whether the items change what counts for pension against those stored.
bool ExtraItemsChangePension(const store::TempAdjustmentRecord& adjustment, ExtraKind kind,
                             const ExtraItems& items);

// OK of the dialog: refuses negative amounts (false, nothing stored), tells a registrar or assistant that
// the pension ticks are ignored, stores the items, and recalculates the pensionable pay when its part
// changed, unless statutory pay is noted (then the operator is told to check it). Before the net bonus
// wizard (`beforeWizard`) the pensionable pay is recalculated whatever statutory pay there is.
bool StoreExtraItems(const PensionRecalculationInput& in, int payCategory, ExtraKind kind,
                     const ExtraItems& items, store::TempAdjustmentRecord& adjustment,
                     platform::Prompter& prompter, bool beforeWizard = false);

} // namespace payrun
