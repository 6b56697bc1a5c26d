#pragma once
// SSP the employer may recover for a month, shared out over the employees paid SSP, and the share of
// statutory pay recovered.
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

} // namespace payrun
