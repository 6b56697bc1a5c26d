#pragma once
// A month of the payroll year with only what the SSP recovery reads: the SSP paid, the month's total NIC
// and the recovery its record holds (which the year-end forms work out again).
#include "store/DataSet.h"
#include "store/Records.h"

inline void WriteSSPMonth(const store::DataSet& data, int employee, int period, float paid, float nic,
                          float recovered) {
    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.InUse, true);
    m.PayCategory = 1;
    m.SSPPaid = paid;
    m.TotalNIC = nic;
    m.SSPRecovered = recovered;
    data.WriteMonthlyRecord(employee, period, m);
}
