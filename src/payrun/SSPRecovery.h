#pragma once
// SSP the employer may recover for a month, shared out over the employees paid SSP, and the days of
// a tax month covered by maternity or adoption leave.
#include <span>

#include "store/DataSet.h"
#include "store/Records.h"

namespace payrun {

// How much of an amount of SMP, SPP or SAP the practice takes back from its NIC payment: a rate and,
// under small employers' relief, a NIC compensation raised to the next whole penny. Callers round
// rate * amount and the compensation as their own screen or form asks.
struct StatutoryRecovery {
    double rate = 1.0;
    double compensation = 0;
    double Recovered(double amount) const { return rate * amount + compensation; }
};
// `smallEmployersRelief` is PracticeSettings.SmallEmployersRelief: 1 means the practice does not qualify.
StatutoryRecovery StatutoryPayRecovery(double amount, int smallEmployersRelief, float compensationPercent);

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
