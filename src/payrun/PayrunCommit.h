#pragma once
// The payrun commit: saves the month's adjustments, calculates every employee of the payrun in the
// fixed order, writes each employee's monthly, totals and (when the month holds an absence) employee
// record, the payslip messages, the last calculated month, and the two archives of the data set.
//
// Every employee is calculated in memory first, so a check that stops the payrun stops it before any
// employee's month is written; a part-time pension member without an hourly rate leaves the month's
// adjustments saved for the run after the rate is put right.
#include <optional>
#include <string>
#include <vector>

#include "payrun/PayrunSetup.h"
#include "platform/Prompter.h"
#include "store/RecordChecks.h"
#include "store/Session.h"

namespace payrun {

// One employee's results of the month, ready to be written.
struct EmployeeResult {
    int Employee = 0;
    bool Partner = false;
    bool WriteEmployee = false; // the month holds an absence: the last period of incapacity moved
    store::EmployeeRecord Record;
    store::TotalsRecord Totals = store::BlankTotals();
    store::MonthlyRecord Monthly = store::BlankMonthly();
};

struct CommitResult {
    // True once every record of the month is written; the archives may still have failed (Warnings).
    bool Committed = false;
    // Why the commit stopped or failed; empty when it committed.
    std::string Error;
    // A check stopped the payrun and has shown its own message to the operator already.
    bool Told = false;
    // A part-time pension member without an hourly rate stopped the payrun: the month's adjustments
    // were saved, no employee's month was written.
    bool StoppedAtHourlyRate = false;
    std::vector<int> Calculated; // employees whose monthly record was written, partners included
    bool TaxPeriodAdvanced = false;
    std::vector<std::string> Archives; // the archives written, relative to the data folder
    std::vector<std::string> Warnings; // what went wrong after the records were safely written
};

// Whether an employee of the payrun is calculated this month (partners always are).
bool TakesPartInPayrun(const PayrunState& state, const store::TempAdjustmentRecord& adjustment, int employee);

// The month's record of a calculated employee, before the calculation: the pay elements and the
// employee's standing details, by the table of the commit.
store::MonthlyRecord BuildMonthlyRecord(const store::EmployeeRecord& employee,
                                        const store::TempAdjustmentRecord& adjustment,
                                        const store::PracticeSettings& practice,
                                        const std::string& payslipDate);

// What one employee's calculation starts from.
struct EmployeeMonthInput {
    int Employee = 0;
    int PayCategory = 0; // the employee type in the payrun; 7 = partner
    int Period = 0;
    const store::TempAdjustmentRecord& Adjustment;
    const store::TaxParameters& Tax;
    const store::PracticeSettings& Practice;
    const std::string& PayslipDate;
};

// Calculates one employee in memory from the employee record and the previous month's totals (both
// ignored for a partner). Returns nullopt after `prompter` has been told (or the operator chose) to
// stop the payrun; `stoppedAtHourlyRate`, when given, is set when the stop was the part-time pension
// member's missing hourly rate.
std::optional<EmployeeResult>
CalculateEmployeeMonth(const EmployeeMonthInput& in, store::EmployeeRecord employee,
                       const store::TaxCodeFlags& taxCode, store::TotalsRecord previousTotals,
                       platform::Prompter& prompter, bool* stoppedAtHourlyRate = nullptr);

// The same, reading the employee record (through the open Employee.p07) and the totals.
std::optional<EmployeeResult> CalculateEmployee(const store::Session& session, const PayrunState& state,
                                                int employee, store::RecordFile& employeeFile,
                                                const std::string& payslipDate, platform::Prompter& prompter);

// Saves the month's adjustments as the commit does (the month's flag and the records).
void SaveMonthAdjustments(
    const store::DataSet& data, PayrunState& state,
    const std::array<store::TempAdjustmentRecord, store::MaxEmployees + 1>& adjustments);

// The commit. `payslipDate` is the text of the "Date on Payslip" box. The payrun is marked under way
// (store::MarkPayrunBegun) before its first write and cleared after its last, the archives included;
// the last calculated month moves on only after the archives. Updates session.LastPayrunPeriod,
// session.Practice.PayslipMessages and the session's current records.
CommitResult CommitPayrun(store::Session& session, PayrunState& state, const std::string& payslipDate,
                          platform::Prompter& prompter);

// Makes the month's two archives in the data folder's Payzip (made when missing, a link there refused),
// every file read from the data folder's handle `data`; returns what went wrong (empty when nothing).
// With `taxPeriodToStore` 0..12 the archives hold TaxPer.p07 as it will read once the payrun ends.
std::vector<std::string> MakePayrunArchives(const platform::Folder& data, int period,
                                            std::vector<std::string>* written = nullptr,
                                            int taxPeriodToStore = -1);

// Removes what an interrupted write left behind: the temporary files of the data set's own files
// and of the payrun archives in payzip. Nothing else is touched.
void RemoveLeftoverTemporaries(const platform::Folder& data);

// "Month7" + month + ".zip" and "PayrollMonth7" + month + ".zip".
// The message that stops a payrun at an impossible value of `name`'s records; `where` names the record.
std::string ImpossibleValueText(const std::string& name, const std::string& where,
                                const store::ImpossibleValue& found);

std::string MonthArchiveName(int period);
std::string PayrollArchiveName(int period);

} // namespace payrun
