#pragma once
// SSP the employer may recover for a month, shared out over the employees paid SSP, and the days of
// a tax month covered by maternity or adoption leave.
#include <span>

#include "store/DataSet.h"
#include "store/Records.h"

namespace payrun {

// Sets MonthlyRecord.SSPRecovered of a month's records (index 0 = employee 1).
// Records not in use and partners take no part.
void ApportionSSPRecovery(std::span<store::MonthlyRecord> month, float recoveryPercent);

// The same on Monthly.p07 for tax month `period`: rewrites the month's records that the file holds.
void ApportionSSPRecovery(const store::DataSet& data, int period, float recoveryPercent);

// The keeping-in-touch payments of tax month `period` above the daily statutory pay, where the larger of
// `monthlyAmountA` and `monthlyAmountB` is spread over the days of the month the leave covers. A leave
// date that is blank or not a date is taken as not falling in the month; a period outside 1..12 gives 0.
double CountStatutoryPayDaysInMonth(const store::EmployeeRecord& employee, int period, double monthlyAmountA,
                                    double monthlyAmountB);

} // namespace payrun
