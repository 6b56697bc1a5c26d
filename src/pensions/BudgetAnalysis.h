#pragma once
// The staff costs charged to a budget (or to all budgets) month by month against the budget available,
// on one landscape page. The costs are the budget view's: worked out afresh from the monthly records.
#include <array>
#include <string>
#include <vector>

#include "pensions/ReportPeriod.h"
#include "platform/PrintCanvas.h"
#include "views/BudgetView.h"

namespace common {
class PrintJob;
}
namespace store {
class DataSet;
}

namespace pensions {

struct BudgetAnalysisMonth {
    // A post was charged to the budget in the month.
    bool HasCosts = false;
    // The month is not after the last month with costs: its balance and variance print.
    bool ShowBalance = false;
    std::array<double, views::BudgetSumCount> Sums{};
    double Budget = 0;
    double Balance = 0;
    double BalanceToDate = 0;
    double Variance = 0; // per cent; 0 while the budget to date is 0.01 or less
};

struct BudgetAnalysisYear {
    std::array<BudgetAnalysisMonth, 13> Months{}; // 1..12
    std::array<double, views::BudgetSumCount> Totals{};
    double BudgetTotal = 0;
};

BudgetAnalysisYear WorkOutBudgetAnalysis(const std::vector<store::EmployeeRecord>& employees,
                                         const std::vector<std::vector<store::MonthlyRecord>>& year,
                                         const store::PracticeSettings& practice,
                                         const store::TaxParameters& tax,
                                         const views::BudgetSelection& selection);

// "+12.3 %", "-4.0 %"; nothing when the variance is 0.01 or less either way.
std::string BudgetVarianceText(double variance);

// The name printed for the selection: "All Budgets" or the head's trimmed name.
std::string BudgetNameOf(const store::PracticeSettings& practice, const views::BudgetSelection& selection);

// What the page draws with besides the figures.
struct BudgetPageStyle {
    platform::PrintColour FormBackColour{192, 192, 192};
};

void PrintBudgetAnalysis(common::PrintJob& job, const BudgetAnalysisYear& year, const std::string& budgetName,
                         bool allBudgets, const PrintStamp& stamp, const BudgetPageStyle& style = {});

// The budget card's (and the budget view's) run: the SSP recovered of every month worked out afresh,
// the page, the end of the document. False when the printer was refused.
bool PrintBudgetAnalysisDocument(common::PrintJob& job, const store::DataSet& data,
                                 const store::PracticeSettings& practice, const store::TaxParameters& tax,
                                 const views::BudgetSelection& selection, bool inColour,
                                 const PrintStamp& stamp, const BudgetPageStyle& style = {});

} // namespace pensions
