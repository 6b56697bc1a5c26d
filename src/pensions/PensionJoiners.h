#pragma once
// The pension details of the employees: for each NHS scheme member the agency number, joining date,
// whole-time or part-time membership and the contribution rates; for anyone else why no NHS
// contributions are taken. Portrait, as many pages as needed.
#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"

namespace common {
class PrintJob;
}

namespace pensions {

inline constexpr int JoinersPageRows = 43;

// The sentence for an employee outside the NHS scheme.
std::string NotInSchemeReason(int employeeType);

// allEmployees: every employee in use; otherwise NHS scheme members only. Returns the page count.
int PrintPensionJoiners(common::PrintJob& job, const PensionSource& source, bool allEmployees,
                        const PrintStamp& stamp);

} // namespace pensions
