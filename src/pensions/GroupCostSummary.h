#pragma once
// The costs of a group of employees (for example all receptionists) paid from a budget: for a single
// month one row per post, otherwise one row per month with the number of employees and the summed figures.
#include <array>
#include <vector>

#include "pensions/ReimbursementClaim.h"

namespace pensions {

// A month's figures of a post, in printed order: hours, total gross, cash adjustment, approved and
// non-approved overtime, relief pay, SSP claimed, SMP/SPP/SAP claimed with its NIC compensation,
// employer NIC total, NIC on cash adjustment, approved overtime, non-approved overtime and relief pay,
// employer pension.
using GroupCosts = std::array<double, 14>;

// Nothing (false) when the month has no payslip or charges the post to another budget.
bool GroupCostFigures(const store::MonthlyRecord& month, int post, const store::PracticeSettings& practice,
                      const store::TaxParameters& tax, int budgetHead, GroupCosts& costs);

// The posts of group heading `group` (1..7) charged to the budget in a covered month.
std::vector<ClaimEntry> GroupEntries(const PensionSource& source, const ClaimSettings& claim, int group);

// Rows of the single-month table a page holds; a longer group continues on further pages.
inline constexpr int GroupRowsPerPage = 65;

// One month: one row per entry. Several months: one row per month with the number of employees paid
// (an employee with several posts in the group counts once).
struct GroupSummary {
    std::vector<GroupCosts> EntryRows;      // single month, entry by entry
    std::vector<bool> EntryMatched;         // the entry had figures in the month
    std::array<GroupCosts, 13> MonthRows{}; // several months, by tax month 1..12
    std::array<int, 13> Employees{};        // several months, by tax month 1..12
    GroupCosts Totals{};                    // each a sum of figures rounded to pence
};
GroupSummary WorkOutGroupSummary(const PensionSource& source, const ClaimSettings& claim,
                                 const std::vector<ClaimEntry>& entries);

// Prints the summary from the top of the current page; the single-month table runs over as many
// pages as its rows need.
void PrintGroupCostSummary(common::PrintJob& job, const PensionSource& source, const ClaimSettings& claim,
                           int group, const std::vector<ClaimEntry>& entries, const StampClock& clock);

// The reimbursement card's group run: the SSP recovered of every month worked out afresh, the entries,
// the summary (also for an empty group) and the end of the document. False when refused or cancelled.
bool PrintGroupCostSummaryDocument(common::PrintJob& job, const store::DataSet& data,
                                   const store::PracticeSettings& practice, const ClaimSettings& claim,
                                   int group, bool inColour, const StampClock& clock);

} // namespace pensions
