#pragma once
// The claim for direct reimbursement of practice staff costs: one annex for each employee post charged
// to the chosen budget, the summary of the annexes and the claim form that carries their totals.
#include <string>
#include <vector>

#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"
#include "platform/PrintCanvas.h"
#include "store/TaxParameters.h"

namespace common {
class PrintJob;
}
namespace store {
class DataSet;
}

namespace pensions {

// SelectedBudgetHead value for every budget.
inline constexpr int AllBudgets = 11;

// One annex: an employee's post with pay charged to the budget in at least one month of the period.
struct ClaimEntry {
    int Employee = 0;
    int Post = 1; // 1..5
    std::string Name;
    // The post's salary, NIC and pension percentages were not constant over the period.
    bool SalaryVaries = false;
    bool NICVaries = false;
    bool PensionVaries = false;
};

// The annex's net figures and what it claims.
struct ClaimFigures {
    double Gross = 0; // gross pay less unapproved overtime and statutory pay reclaimed
    double NIC = 0;   // employer NIC less the NIC on unapproved overtime
    double Pension = 0;
    double ClaimedGross = 0;
    float ClaimedNIC = 0;
    float ClaimedPension = 0;
};

// What the claim reads besides the records.
struct ClaimSettings {
    ReportPeriod Period;
    int BudgetHead = 0; // 0..10 or AllBudgets
    store::TaxParameters Tax;
    // The screens' back colour: the darkest shade of the annexes and their summary in black and white.
    platform::PrintColour FormBackColour{192, 192, 192};
};

// The posts to claim for, employee by employee and post by post (onlyEmployee 0 = all), at most 600.
std::vector<ClaimEntry> ClaimEntries(const PensionSource& source, const ClaimSettings& claim,
                                     int onlyEmployee = 0);

// Works out one annex and, with a job, prints it on the current page.
ClaimFigures PrintPS4AAnnex(common::PrintJob* job, const PensionSource& source, const ClaimSettings& claim,
                            const ClaimEntry& entry, const StampClock& clock);

// The summary of the annexes, 45 rows a page with totals carried over; ends with a new page.
void PrintPS4ASummary(common::PrintJob& job, const PensionSource& source, const ClaimSettings& claim,
                      const std::vector<ClaimEntry>& entries, const std::vector<ClaimFigures>& figures);

// The three claim totals: sums of the annexes' claimed amounts, each rounded to pence.
struct ClaimTotals {
    double Gross = 0;
    float NIC = 0;
    float Pension = 0;
};
ClaimTotals TotalOf(const std::vector<ClaimFigures>& figures);

// The FP/PS4 front sheet on the current page.
void PrintPS4ClaimForm(common::PrintJob& job, const PensionSource& source, const ClaimSettings& claim,
                       const ClaimTotals& totals, const StampClock& clock);

// The whole run of the reimbursement card: the SSP recovered of every month worked out afresh, the
// annexes (printed when printAnnexes), the summary and the claim form, and the end of the document.
bool PrintPS4ADocument(common::PrintJob& job, const store::DataSet& data,
                       const store::PracticeSettings& practice, const ClaimSettings& claim, int onlyEmployee,
                       bool printAnnexes, bool inColour, const StampClock& clock);

} // namespace pensions
