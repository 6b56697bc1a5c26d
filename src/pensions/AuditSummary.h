#pragma once
// The year's monthly expenditure on the salaries of ordinary staff, with the reimbursement the practice
// may expect and the parts of gross pay that were statutory pay, overtime, relief pay and cash adjustments.
#include <array>

#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"
#include "store/TaxParameters.h"

namespace common {
class PrintJob;
}
namespace store {
class DataSet;
}

namespace pensions {

// One month's (or the year's) figures; columns as printed.
struct AuditMonth {
    int Staff = 0;
    double Gross = 0;    // (1) salaries with overtime, relief pay and cash adjustments
    double NIC = 0;      // (2) employer's NIC less reclaimed SSP and statutory pay
    double Pension = 0;  // (3) employer's pension contributions
    double Expected = 0; // (5) expected reimbursement
    double SSP = 0, Statutory = 0, Approved = 0, Unapproved = 0, Relief = 0, Cash = 0;

    double Expenditure() const; // (4) = (1) + (2) + (3)
    double Net() const;         // (4) - (5)
};

struct AuditYear {
    std::array<AuditMonth, 13> Months{}; // 1..12
    AuditMonth Total;                    // each column the sum of the months rounded to pence
};

AuditYear AuditFigures(const PensionSource& source, const store::TaxParameters& tax);

// The one page on the open document; its note names the maker's fax number when there is one.
void PrintAuditSummary(common::PrintJob& job, const AuditYear& year, const PrintStamp& stamp,
                       const std::string& makerFax);

// The audit card's run: the SSP recovered of every month worked out afresh, the page, the end of the
// document. False when the printer was refused.
bool PrintAuditSummaryDocument(common::PrintJob& job, const store::DataSet& data,
                               const store::PracticeSettings& practice, const store::TaxParameters& tax,
                               bool inColour, const PrintStamp& stamp, const std::string& makerFax);

} // namespace pensions
