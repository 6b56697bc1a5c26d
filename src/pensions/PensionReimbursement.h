#pragma once
// The reimbursement of employer's NHS pension contributions: one row per member with pensionable pay,
// employer's contributions and the part reimbursed, split over the practice's ten budgets. Landscape.
#include <array>

#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"

namespace common {
class PrintJob;
}

namespace pensions {

inline constexpr int ReimbursementFirstPageRows = 30;
// Later pages start with the carried-forward line.
inline constexpr int ReimbursementLaterPageRows = 28;

int ReimbursementPages(int members);

// A member's figures, summed in pence exactly so the printed columns foot.
struct ReimbursementFigures {
    double PensionablePay = 0;
    double EmployerContribution = 0;
    std::array<double, 11> BudgetEmployer{}; // budgets 1..10
    std::array<double, 11> BudgetReimbursed{};
    double Reimbursed = 0;
};
ReimbursementFigures MemberReimbursement(const PensionSource& source, int employee,
                                         const store::EmployeeRecord& e, const ReportPeriod& period);

// Prints the whole report; returns the page count.
int PrintPensionReimbursement(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                              const PrintStamp& stamp);

} // namespace pensions
