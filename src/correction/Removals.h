#pragma once
// Removing wrongly calculated or unwanted data so it can be entered or calculated again: one
// payslip, a month's payrun, everything held on one employee, all payroll and scheduler data, or the
// scheduler's data alone. Each removal rewrites its files together through a StagedCorrection, so it
// happens whole or not at all.
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompter.h"
#include "store/Session.h"

namespace correction {

// A message of the correction screens, as shown.
struct Message {
    std::string Title;
    std::string Text;
    platform::Icon Icon = platform::Icon::Information;
};

// An employee of a correction screen's list.
struct EmployeeEntry {
    int Number = 0;
    std::string Name; // EmployeeFullName
    bool Leaver = false;
};
// Every employee in use in record order; without partners when `withPartners` is false.
std::vector<EmployeeEntry> CorrectionEmployees(const store::DataSet& data, bool withPartners);

// The question asked when a leaver is chosen ("WARNING", OK and Cancel).
Message LeaverQuestion(const std::string& name);

// The trimmed name of tax month 0..12 (0 is the March before the year).
std::string MonthName(int period);

// ---- one payslip ----
bool PayslipExists(const store::DataSet& data, int employee, int month);
Message NoPayslipMessage(const std::string& name, int month);
Message RemovePayslipQuestion(const std::string& name, int month);

struct PayslipRemoval {
    std::string Name;
    int Month = 0;
    int LastPayrunPeriod = 0;
    bool LaterPayslips = false; // the employee has payslips after the month, up to the last payrun
};
// Blanks the employee's monthly, totals and adjustment records of the month; the month's flag of
// saved adjustments and the last calculated month stay as they are.
PayslipRemoval RemovePayslip(const store::Session& session, int employee, int month);
// What to tell after the removal: the warning about later payslips, else nothing (the last month's
// removal closes the screen silently; an earlier one leaves it open).
std::optional<Message> PayslipRemovedMessage(const PayslipRemoval& r);

// ---- a month's payrun ----
Message RemovePayrunQuestion(int month);

struct PayrunRemoval {
    int Month = 0;
    int LastPayrunBefore = 0;
    int LastPayrunAfter = 0;
};
// Blanks the month's records of every employee in use and its saved adjustments, clears its flag and,
// when it was the last calculated month, makes the month before the last.
PayrunRemoval RemovePayrun(const store::Session& session, int month);
// Payruns after the removed month stand, which must be run again.
bool LaterPayrunsToRerun(const PayrunRemoval& r);
// "WARNING" when later payruns exist, else "Success".
Message PayrunRemovedMessage(const PayrunRemoval& r);

// ---- one employee ----
Message RemoveEmployeeQuestion(const std::string& name);

struct EmployeeRemoval {
    std::string Name;
    std::vector<std::string> DeletedFiles;  // relative to the data folder
    std::vector<std::string> KeptDocuments; // linked documents outside the letters folder, left in place
};
// Frees the employee's slot and blanks every record keyed by the employee: monthly and adjustment
// records of every month, totals of periods 0..12, the accounts-link entry and the holiday bookings;
// deletes the photograph and the linked letters that really lie in the data set's letters folder.
EmployeeRemoval RemoveEmployee(const store::Session& session, int employee);
Message EmployeeRemovedMessage(const EmployeeRemoval& r);

// ---- all data, the scheduler's data ----
Message ClearAllDataQuestion();
std::string ClearAllDataPasswordText();
Message ClearSchedulerQuestion();
std::string ClearSchedulerPasswordText();

// Empties the year's records, the accounts-link entries, cheque numbers and holiday bookings, makes
// no month calculated, deletes the photographs and letters and empties the payslip messages (also in
// session.Practice once done). Passwords, rates and the other practice settings stay.
void ClearAllData(store::Session& session);
// Frees every holiday booking and clears the standard week and allowances of every employee in use.
void ClearSchedulerData(const store::Session& session);

} // namespace correction
