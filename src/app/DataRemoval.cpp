#include "app/DataRemoval.h"

#include "correction/Removals.h"

namespace app {

void RemoveAllPayrollData(store::Session& session, ShellState& state) {
    correction::ClearAllData(session);
    // Payments by the bank file stay off for the rest of the run; the stored switch is kept.
    state.DirectBankPaymentsOn = 0;
    state.AccountsLinkHeader1.Value1 = 0;
    state.AccountsLinkHeader2.Value1 = 0;
    state.AccountsLinkHeader2.Value2 = 0;
}

void RemoveSchedulerData(const store::Session& session) {
    correction::ClearSchedulerData(session);
}

} // namespace app
