#pragma once
// Re-allocating a calculated month's pay to budgets: for one employee and month, each post's budget
// head and its three reimbursement percentages, without recalculating the payslip. Only those fields
// of the month's stored record change.
#include <array>
#include <optional>
#include <string>

#include "correction/Removals.h"

namespace correction {

struct BudgetRow {
    bool Shown = false; // the post is in use in the month
    double Payment = 0; // salary + cash adjustment + relief payment of the post
    int OriginalHead = 0;
    std::string OriginalBudget;             // the trimmed name of the head stored in the month
    int Head = 0;                           // the new head, 0 = not allocated to a budget; -1 = none chosen
    double Salary = 0, NI = 0, Pension = 0; // the reimbursement percentages
};

struct BudgetMonth {
    std::optional<Message> Refusal; // no calculation that month, or a registrar
    std::string Name;
    std::array<BudgetRow, 5> Rows;
};

// "Not allocated to a budget" then the practice's ten budget names, so the position is the head.
std::array<std::string, 11> BudgetChoices(const store::PracticeSettings& practice);

BudgetMonth LoadBudgetMonth(const store::DataSet& data, const store::PracticeSettings& practice, int employee,
                            int month);

// The checks of OK in order: no month, no employee, a shown row without a budget; nullopt to go on.
std::optional<Message> BudgetSaveRefusal(int employee, int month, const BudgetMonth& edited);
// True when a shown row has a percentage above 100, which asks before saving.
bool BudgetPercentageAbove100(const BudgetMonth& edited);
Message BudgetPercentageQuestion();

// Writes the shown rows' heads and percentages into the month's record; the posts not shown and
// every other byte of the record stay as stored. Throws StoreError when the month was not calculated.
void SaveBudgetSettings(const store::DataSet& data, int employee, int month, const BudgetMonth& edited);
// "New settings have been stored." (Yes to adjust another employee or month).
Message BudgetSavedQuestion(const std::string& name, int month);

} // namespace correction
