#pragma once
// For one budget and a period, one line for every post charged to it: the post's pay elements and the
// employer's costs over the period, what the budget bore of them, and the budget for the period set
// against the total charged. Landscape pages carry the column totals forward.
#include <array>
#include <vector>

#include "pensions/BudgetAnalysis.h"
#include "pensions/PensionFigures.h"

namespace pensions {

struct BudgetLine {
    int Employee = 0;
    int Post = 1; // 1..5
};

// Salary, approved overtime, cash adjustment, relief payments, employer's NIC, employer's pension (NHS
// members), SSP/SMP recovered; what the budget bore of the pay, the NIC and the pension (any scheme);
// the total drawn from the budget.
using BudgetLineFigures = std::array<double, 11>;

inline constexpr int MaxBudgetLines = 600;

// The posts charged to the budget in a covered month, by employee and post, at most 600.
std::vector<BudgetLine> BudgetLines(const PensionSource& source, const ReportPeriod& period,
                                    const store::TaxParameters& tax, const views::BudgetSelection& selection);

BudgetLineFigures WorkOutBudgetLine(const PensionSource& source, const ReportPeriod& period,
                                    const store::TaxParameters& tax, const views::BudgetSelection& selection,
                                    const BudgetLine& line);

// Page 1 holds 24 lines, every later page 23 under the totals brought forward.
int EmployeeBudgetCostPages(int lines);

// "The Quarter - April 2007, May 2007, June 2007", "Full Year - April 2007 to March 2008 (incl.)", ...
std::string BudgetPeriodText(const ReportPeriod& period);

// The budget of the covered months (0 for the posts without a budget).
double PeriodBudget(const store::PracticeSettings& practice, const ReportPeriod& period, int head);

void PrintEmployeeBudgetCosts(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                              const store::TaxParameters& tax, const views::BudgetSelection& selection,
                              const std::vector<BudgetLine>& lines, const PrintStamp& stamp,
                              const BudgetPageStyle& style = {});

// The budget card's run: the SSP recovered of every month worked out afresh, the lines, the pages and
// the end of the document. False when the printer was refused or the run cancelled.
bool PrintEmployeeBudgetCostsDocument(common::PrintJob& job, const store::DataSet& data,
                                      const store::PracticeSettings& practice,
                                      const store::TaxParameters& tax, const ReportPeriod& period,
                                      const views::BudgetSelection& selection, bool inColour,
                                      const PrintStamp& stamp, const BudgetPageStyle& style = {});

} // namespace pensions
