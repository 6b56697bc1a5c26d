#pragma once
// The record readers and writers of DataSet for a loop over many employees (the payrun): each goes
// through a RecordFile its caller opened once, and applies the same rules as the DataSet call of the
// same name.
#include "store/DataSet.h"

namespace store {

RecordFile OpenTotalsFile(const DataSet& data);
RecordFile OpenTempAdjustmentFile(const DataSet& data);

void WriteEmployeeRecord(RecordFile& employees, int employee, EmployeeRecord& record);
void WriteMonthlyRecord(RecordFile& monthly, int employee, int period, MonthlyRecord& record);
TotalsRecord ReadEmployeeTotals(RecordFile& totals, int employee, int period);
void WriteEmployeeTotals(RecordFile& totals, int employee, int period, const TotalsRecord& record);
void SetMonthAdjustmentFlag(RecordFile& adjustments, int period, bool saved);
TempAdjustmentRecord ReadTempAdjustment(RecordFile& adjustments, int employee, int period);
void WriteTempAdjustment(RecordFile& adjustments, int employee, int period,
                         const TempAdjustmentRecord& record);

} // namespace store
