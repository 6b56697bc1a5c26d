#pragma once
// One employee's student loan repayments month by month with the pay they were assessed on, on one
// portrait page, for information.
#include <array>
#include <string>

#include "printing/PayrollYear.h"
#include "printing/YearEndFigures.h"

namespace printing {

struct StudentLoanMonth {
    bool Paid = false;
    double Pay = 0; // pay liable to student loan: NIC pay plus the vouchers up to their cap
    double Repayment = 0;
};

struct StudentLoanSummary {
    std::string Name;
    std::array<StudentLoanMonth, 12> Months;
    // The year's figure of the totals record, not the sum of the months.
    double Total = 0;
    bool AnyRepayment = false;
};

StudentLoanSummary ComputeStudentLoanSummary(const PayrollYear& year, int employee);

// A whole document: sets up the printer and ends the document; false when the printer refused.
bool PrintStudentLoanSummary(common::PrintJob& job, const StudentLoanSummary& summary,
                             const PrintMoment& moment);

} // namespace printing
