#pragma once
// The Scottish agency's "Summary of Contributions Received 2007/2008": one line per member with the
// year's contributions, page and year totals in boxes T1 to T10 and the number of staff outside the
// scheme. Landscape.
#include <vector>

#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"

namespace common {
class PrintJob;
}

namespace pensions {

inline constexpr int ScottishSummaryPageRows = 18;

struct ScottishSummaryRow {
    int Employee = 0;
    std::array<double, 4> Figures{}; // employee, employer, additional service, total
    bool StatutoryPay = false;
};
struct ScottishSummaryRows {
    std::vector<ScottishSummaryRow> Rows;
    // Candidates without a row: those the form counts as not in the scheme.
    int NotInScheme = 0;
};
ScottishSummaryRows ScottishSummaryMembers(const PensionSource& source);

// Prints the whole summary; returns the page count.
int PrintPensionSummary(common::PrintJob& job, const PensionSource& source, const PrintStamp& stamp);

} // namespace pensions
