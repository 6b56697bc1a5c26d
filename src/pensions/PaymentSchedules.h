#pragma once
// The schedules sent with each month's payment of pension contributions: the LP11 list and statement
// (England and Wales), the Scottish agency's payment schedule and the summary of payments to the agency
// (Northern Ireland). Each prints on the open document and leaves it open; each returns its page count.
#include "pensions/PensionContacts.h"
#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"

namespace common {
class PrintJob;
}

namespace pensions {

inline constexpr int PaymentListPageRows = 35;
inline constexpr int ScottishSchedulePageRows = 25;
inline constexpr int AgencyPaymentsPageRows = 45;

// The month is period.ReportPeriodNumber. The list pages, then the statement page with the scheme's
// address and helpline.
int PrintPensionPaymentList(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                            const PrintStamp& stamp, const SchemeContacts& scheme);
int PrintSuperannuationSchedule(common::PrintJob& job, const PensionSource& source,
                                const ReportPeriod& period, const PrintStamp& stamp);
int PrintPensionAgencyPayments(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                               const PrintStamp& stamp);

// Employees listed for a period: members now, and those whose covered months were paid in the scheme.
bool ListedForPeriod(const PensionSource& source, const store::EmployeeRecord& e, int employee,
                     const ReportPeriod& period);

} // namespace pensions
