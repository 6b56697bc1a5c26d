#pragma once
// The month's special salary of one employee of pay category 1, 2 or 3 in place of the standing
// salary, and the question whether the special salary counts as pensionable pay for an NHS member.
#include <array>
#include <cstddef>

#include "payrun/CashAdjustment.h"
#include "payrun/PayrunSetup.h"
#include "store/Records.h"

namespace payrun {

// More than a penny from the standing amount.
bool IsSpecialAmount(double amount, double standard);

// The salary dialog's posts: post 1 only in the one-post dialog, every post in use in the several-posts
// dialog.
bool SalaryDialogShowsPost(const store::EmployeeRecord& employee, std::size_t post, bool severalPosts);

// The dialog's amounts as typed, weighed against the standing ones: each post shown marked special or
// basic, the total of those shown, and Reinstate offered while any is special.
struct SpecialSalaryMarks {
    std::array<bool, 5> Special{};
    double Total = 0;
    bool AnySpecial = false;
};
SpecialSalaryMarks MarkSpecialSalaries(const CashAmounts& typed, const StandingPaySnapshot& snapshot,
                                       const std::array<bool, 5>& shown);

// An NHS member is asked when the salary of the one-post dialog differs from the standing one by more
// than 50 pence, or a post in use of the several-posts dialog by more than a penny, or when the standing
// salary was reinstated in the dialog.
bool AsksSpecialSalaryPensionQuestion(const store::EmployeeRecord& employee,
                                      const StandingPaySnapshot& snapshot, const CashAmounts& amounts,
                                      bool onePost, bool reinstated);

// An assistant who is an NHS member is asked for any difference of the salary from the standing one.
bool AsksAssistantSalaryPensionQuestion(const store::EmployeeRecord& employee,
                                        const StandingPaySnapshot& snapshot, double salary);

// The salary or the pension contribution of an assistant whose pension the health authority manages
// more than a penny from the standing one.
bool Assistant2IsSpecial(const StandingPaySnapshot& snapshot, double salary, double pension);

// That assistant's month: the salary, the contribution as a difference from the standing one, and no
// pensionable pay (the health authority works the pension).
void StoreAssistant2Salary(const StandingPaySnapshot& snapshot, double salary, double pension,
                           store::TempAdjustmentRecord& adjustment);

// Stores the answer (1 = the special salary is pensionable, 0 = only the standing salary) and
// recalculates the pensionable pay. With statutory pay in the month the standing salary leaves everything
// as it was, and the special salary is stored only after the warning; false when the warning is cancelled.
bool AnswerSpecialSalaryPensionQuestion(const PensionRecalculationInput& in, bool include,
                                        store::TempAdjustmentRecord& adjustment,
                                        platform::Prompter& prompter);

} // namespace payrun
