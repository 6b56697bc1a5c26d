/*
 * Puts the cash or relief amounts from a dialog into the employee's month, decides whether the
 * pension question has to be asked, and applies the answer. Both kinds of payment go through the
 * same helpers and differ in the switch they set, the warning text, and the part-time condition
 * for relief. An answer that takes effect sets the switch and then recalculates the pension on the
 * same adjustment record.
 */
#include "payrun/CashAdjustment.h"

#include <cmath>

#include "common/Rounding.h"
#include "payrun/OvertimeAdjustment.h"

namespace payrun {

namespace {

// Any amount in the one-post dialog; one above a penny in size on a post in use in the other.
bool AnyAmount(const store::EmployeeRecord& employee, const CashAmounts& amounts, bool onePost) {
    if (onePost) return amounts[0] != 0;
    // The size is tested without its sign, so a cash reduction of 5 counts as well. Amounts on
    // posts not in use are ignored, in line with StorePostAmounts, which stores them as 0.
    for (size_t p = 0; p < 5; ++p)
        if (store::InUse(employee.Posts[p].InUse) && common::OverAPenny(std::fabs(amounts[p]))) return true;
    return false;
}

// The result is false only when the operator cancels; true also covers the case where nothing was
// changed.
bool AnswerIncludeQuestion(const PensionRecalculationInput& in, bool include, std::int16_t& pensionable,
                           const std::string& lastParagraph, store::TempAdjustmentRecord& a,
                           platform::Prompter& prompter) {
    const bool statutory = StatutoryPayPresent(a);
    // Declining while statutory pay is present keeps the switch as it was, even if it was 1, and
    // skips the recalculation.
    if (!include && statutory) return true;
    // Asked before anything is written, so that cancelling leaves the record untouched.
    if (include && statutory && !ConfirmPensionWithStatutoryPay(lastParagraph, prompter)) return false;
    // This refers to a field inside the record handed to RecalculatePension, so it has to be set
    // before that call.
    pensionable = static_cast<std::int16_t>(include ? 1 : 0);
    RecalculatePension(in, a, prompter);
    return true;
}

} // namespace

void StorePostAmounts(const store::EmployeeRecord& employee, const CashAmounts& amounts, bool onePost,
                      std::array<float, 5>& field) {
    // The one-post case writes the first entry without looking at the post's flag and leaves
    // entries 2 to 5 with whatever they held.
    for (size_t p = 0; p < (onePost ? 1u : 5u); ++p) {
        const bool inUse = onePost || store::InUse(employee.Posts[p].InUse);
        field[p] = inUse ? static_cast<float>(amounts[p]) : 0.0f;
    }
}

void StoreCash(const store::EmployeeRecord& employee, const CashAmounts& amounts, bool onePost,
               store::TempAdjustmentRecord& a) {
    StorePostAmounts(employee, amounts, onePost, a.PostCashAdjustment);
}

bool AsksCashPensionQuestion(const store::EmployeeRecord& employee, const CashAmounts& amounts,
                             bool onePost) {
    return employee.PensionScheme == 1 && AnyAmount(employee, amounts, onePost);
}

bool AsksReliefPensionQuestion(const store::EmployeeRecord& employee, const CashAmounts& amounts,
                               bool onePost) {
    return employee.PensionScheme == 1 && employee.NHSPartTime == 1 && AnyAmount(employee, amounts, onePost);
}

bool AnswerCashPensionQuestion(const PensionRecalculationInput& in, bool include,
                               store::TempAdjustmentRecord& a, platform::Prompter& prompter) {
    return AnswerIncludeQuestion(in, include, a.CashAdjustmentPensionable,
                                 "If you continue to include the cash adjustment in pensionable pay you must "
                                 "recheck the pensionable pays.",
                                 a, prompter);
}

bool AnswerReliefPensionQuestion(const PensionRecalculationInput& in, bool include,
                                 store::TempAdjustmentRecord& a, platform::Prompter& prompter) {
    return AnswerIncludeQuestion(in, include, a.ReliefPaymentPensionable,
                                 "If you continue to include this relief payment in pensionable pay you must "
                                 "recheck the pensionable pays.",
                                 a, prompter);
}

} // namespace payrun
