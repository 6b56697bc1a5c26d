#pragma once
// The payments and employer costs of a registrar or doctor assistant, month by month over the
// reporting period of the reimbursement card, one page a doctor.
#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"

namespace common {
class PrintJob;
}
namespace store {
class DataSet;
}

namespace pensions {

// "Summary of Registrar payments for the month  May    2007" and the like.
std::string RegistrarPaymentsTitle(const ReportPeriod& period, int employeeType);

// SMP, SPP and SAP of the month recovered, taken together as one amount under the one recovery rule.
double RecoveredStatutoryPay(const store::MonthlyRecord& m, int smallEmployersRelief,
                             float compensationPercent);

// One doctor's page on the open document (period.ReportPeriodType 0..4, months flagged non-zero).
void PrintRegistrarPayments(common::PrintJob& job, const PensionSource& source, float compensationPercent,
                            int employee, const ReportPeriod& period, const PrintStamp& stamp);

// Every registrar and assistant with a payslip in the period, a page each, as the reimbursement card
// prints them: the SSP recovered of every month worked out afresh first, then the pages and the end of
// the document. False when nobody qualifies or printing stopped.
bool PrintRegistrarPaymentsDocument(common::PrintJob& job, const store::DataSet& data,
                                    const store::PracticeSettings& practice, float compensationPercent,
                                    float sspRecoveryPercent, const ReportPeriod& period, bool inColour,
                                    const PrintStamp& stamp);

} // namespace pensions
