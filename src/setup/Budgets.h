#pragma once
// The ten staff budgets: their names on the card, and each budget's twelve monthly amounts and annual
// total in the "Staff Budgets" dialog, kept consistent by the split and the March adjustment.
#include <array>
#include <string>

#include "setup/CardResult.h"

namespace setup {

constexpr size_t BudgetNameWidth = 20;

// Leaving a name box: the trimmed text, cut to 20 characters with the "Too many letters" message.
struct BudgetNameLeft {
    std::string Text;
    bool Cut = false;
};
BudgetNameLeft LeaveBudgetName(const std::string& text);
void TellBudgetNameCut(platform::Prompter& prompter);

// OK7: names 1..10 (boxes 0..9) stored blank-filled or cut to 20 characters.
CardResult OkBudgetNames(const std::array<std::string, 10>& names, store::Session& session,
                         platform::Prompter& prompter);

// Twelve equal monthly parts of the annual total; the spare pence go to March. A part that would
// overshoot the total is a penny less.
std::array<double, 12> SplitAnnualBudget(double annual);
double SumOfMonths(const std::array<double, 12>& months);
// The annual total differs from the months' sum by a penny or more.
bool TotalDiffersFromMonths(const std::array<double, 12>& months, double annual);
// March made up so that the months add up to the annual total.
double MarchForTotal(const std::array<double, 12>& months, double annual);

// The dialog's OK: boxes 0..11 April..March and 12 the annual total, each a figure from 0 up to
// a hundred million pounds. Refused with a message naming the box; stored and saved otherwise.
CardResult OkBudgetAmounts(int budget, const std::array<std::string, 13>& boxes, store::Session& session,
                           platform::Prompter& prompter);

} // namespace setup
