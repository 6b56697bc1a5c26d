#pragma once
// The month's cash adjustments and relief payments of one employee as their dialogs store them, and the
// questions whether they count as pensionable pay for an NHS member.
#include <array>

#include "payrun/PensionRecalculation.h"
#include "store/Records.h"

namespace payrun {

using CashAmounts = std::array<double, 5>;

// Stores the amounts: post 1 only in the one-post dialog; every post in the several-posts dialog, those
// not in use as 0.
void StoreCash(const store::EmployeeRecord& employee, const CashAmounts& amounts, bool onePost,
               store::TempAdjustmentRecord& adjustment);

// The month's amounts by post: post 1 only in the one-post dialog; every post in the several-posts
// dialog, those not in use as 0.
void StorePostAmounts(const store::EmployeeRecord& employee, const CashAmounts& amounts, bool onePost,
                      std::array<float, 5>& field);

// An NHS member is asked about the pension of a cash adjustment: any amount in the one-post dialog, one
// above a penny in size in the several-posts dialog.
bool AsksCashPensionQuestion(const store::EmployeeRecord& employee, const CashAmounts& amounts, bool onePost);

// Stores the answer (include or not) and recalculates the pensionable pay. Not included with statutory
// pay noted changes nothing; included then is warned about first, and false means the operator
// cancelled at the warning (nothing stored).
bool AnswerCashPensionQuestion(const PensionRecalculationInput& in, bool include,
                               store::TempAdjustmentRecord& adjustment, platform::Prompter& prompter);

// A part-time NHS member is asked about the pension of a relief payment: any amount in the one-post
// dialog, one above a penny in size in the several-posts dialog.
bool AsksReliefPensionQuestion(const store::EmployeeRecord& employee, const CashAmounts& amounts,
                               bool onePost);

// As for cash, for the relief payment's switch.
bool AnswerReliefPensionQuestion(const PensionRecalculationInput& in, bool include,
                                 store::TempAdjustmentRecord& adjustment, platform::Prompter& prompter);

} // namespace payrun
