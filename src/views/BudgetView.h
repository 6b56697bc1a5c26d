#pragma once
// Staff costs charged to one of the practice's budgets (or to all of them), month by month, against
// the budget available. Worked out afresh from the month's records; the payrun stores no costs by budget.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace views {

struct BudgetSelection {
    // 0 (posts not allocated to a budget) .. 10; ignored when All is set.
    int Head = 1;
    bool All = false;
    // Each post's budget head and percentages from the employee's current record instead of the month's.
    bool AsIf = false;
};

enum BudgetSum {
    Salaries,
    ApprovedOvertime,
    CashAdjustments,
    ReliefPayments,
    EmployerNIC,
    EmployerPension, // NHS scheme members only
    Recovered,
    NetStaffCosts
};
constexpr int BudgetSumCount = 8;

// The view's one column of approved overtime, cash adjustments and relief pay.
double OvertimeCashRelief(const std::array<double, BudgetSumCount>& sums);

// The staff cost of one post of one employee in one month. Each figure is rounded to pence.
struct PostCosts {
    // The post was charged to the selection (even when all its amounts are 0).
    bool Charged = false;
    std::array<double, BudgetSumCount> Sums{};
    // What the budget bore of the pay less recoveries, of the employer's NIC and of the employer's
    // pension (of any scheme) at the post's percentages.
    double PayCharged = 0, NICCharged = 0, PensionCharged = 0;
};

// `post` is 1..5; pay categories of one post hold it as post 1, so their other posts are never charged.
PostCosts PostMonthCosts(const store::EmployeeRecord& employee, const store::MonthlyRecord& month, int post,
                         const store::PracticeSettings& practice, const store::TaxParameters& tax,
                         const BudgetSelection& selection);

struct BudgetMonth {
    // Months after the last month with a charged post are not shown.
    bool Shown = false;
    // At least one post of the month is charged to the selection.
    bool HasData = false;
    std::array<double, BudgetSumCount> Sums{};
    // None for entry 0 (posts without a budget).
    std::optional<double> Budget;
    double Balance = 0;
    double BalanceToDate = 0;
    // Balance to date over budget to date; none until the budget to date exceeds 1.00.
    std::optional<double> Variance;
};

struct BudgetAnalysis {
    std::array<BudgetMonth, 12> Months;
    std::array<double, BudgetSumCount> YearTotals{};
    std::optional<double> AnnualBudget;
};

// The analysis from the employee records (index 0 = employee 1) and the twelve months' records.
BudgetAnalysis ComputeBudgetAnalysis(const std::vector<store::EmployeeRecord>& employees,
                                     const std::vector<std::vector<store::MonthlyRecord>>& year,
                                     const store::PracticeSettings& practice, const store::TaxParameters& tax,
                                     const BudgetSelection& selection);

// Recomputes the SSP recovered of months 1 to 12 in Monthly.p07, then the analysis.
BudgetAnalysis BuildBudgetAnalysis(const store::DataSet& data, const store::PracticeSettings& practice,
                                   const store::TaxParameters& tax, const BudgetSelection& selection);

// The texts of the budget list: the eleven budget names (entry 0 = not allocated), then "All Budgets".
std::vector<std::string> BudgetChoices(const store::PracticeSettings& practice);

// Reads the employee records of slots 1..120.
std::vector<store::EmployeeRecord> ReadAllEmployees(const store::DataSet& data);

// "#####0.0%": a ratio as a percentage with one decimal.
std::string VarianceText(double variance);

// The view's six columns of a month or of the year's totals, as shown: salaries; approved overtime, cash
// adjustments and relief pay together; employer's NIC; employer's pension; recovered; net staff costs.
// A month's figure of 5p or less either way is left blank, a year's total of half a penny or less.
constexpr int BudgetColumnCount = 6;
std::array<std::string, BudgetColumnCount> BudgetMonthCells(const std::array<double, BudgetSumCount>& sums);
std::array<std::string, BudgetColumnCount> BudgetTotalCells(const std::array<double, BudgetSumCount>& totals);
// A month's variance as shown: blank while none is worked out and when its size is 0.005 or less.
std::string BudgetVarianceCell(const std::optional<double>& variance);

} // namespace views
