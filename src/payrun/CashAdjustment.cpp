#include "payrun/CashAdjustment.h"

#include <cmath>

#include "payrun/OvertimeAdjustment.h"

namespace payrun {

void StoreCash(const store::EmployeeRecord& employee, const CashAmounts& amounts, bool onePost,
               store::TempAdjustmentRecord& a) {
    for (size_t p = 0; p < (onePost ? 1u : 5u); ++p) {
        const bool inUse = onePost || store::InUse(employee.Posts[p].InUse);
        a.PostCashAdjustment[p] = inUse ? static_cast<float>(amounts[p]) : 0.0f;
    }
}

bool AsksCashPensionQuestion(const store::EmployeeRecord& employee, const CashAmounts& amounts,
                             bool onePost) {
    if (employee.PensionScheme != 1) return false;
    if (onePost) return amounts[0] != 0;
    for (size_t p = 0; p < 5; ++p)
        if (store::InUse(employee.Posts[p].InUse) && std::fabs(amounts[p]) > 0.01) return true;
    return false;
}

bool AnswerCashPensionQuestion(const PensionRecalculationInput& in, bool include,
                               store::TempAdjustmentRecord& a, platform::Prompter& prompter) {
    const bool statutory = StatutoryPayPresent(a);
    if (!include && statutory) return true;
    if (include && statutory &&
        !ConfirmPensionWithStatutoryPay("If you continue to include the cash adjustment in pensionable "
                                        "pay you must recheck the pensionable pays.",
                                        prompter))
        return false;
    a.CashAdjustmentPensionable = static_cast<std::int16_t>(include ? 1 : 0);
    RecalculatePension(in, a, prompter);
    return true;
}

} // namespace payrun
