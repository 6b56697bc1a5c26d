#pragma once
// Setting or removing an employee's leaving date. A date is refused while payslips have already been
// calculated for tax months after it, as they would make the P45 and the year's figures wrong.
#include <string>
#include <vector>

#include "common/Dates.h"
#include "employees/SubScreenMessage.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"

namespace employees {

// The tax months (1 = April .. 12 = March) whose payslips lie after a leaving date: none for a date on
// or after 01/04/2008, every month for a date before the tax year.
std::vector<int> TaxMonthsAfterLeavingDate(const common::Date& leaving);

// Of those months, the ones for which the employee has a payslip in Monthly.p07.
std::vector<int> PayslipMonthsAfterLeavingDate(const store::DataSet& data, int employee,
                                               const std::string& leavingDate);

// "June", "June and July", "June, July and August".
std::string JoinMonthNames(const std::vector<int>& taxMonths);

SubScreenMessage NoEmployeeSelectedMessage();
SubScreenMessage PayslipsAfterLeavingMessage(const std::string& leavingDate,
                                             const std::vector<int>& taxMonths);
SubScreenMessage DeletedLeavingDateQuestion();
SubScreenMessage AddedLeavingDateQuestion();

enum class LeavingDateResult { NotADate, PayslipsAfter, Written };

// The OK for the chosen employee: stores the box's date (blank removes it) in `record`, checks the
// payslips after it and writes the record. The record keeps the new date in memory when refused.
LeavingDateResult SaveLeavingDate(const store::DataSet& data, int employee, store::EmployeeRecord& record,
                                  const std::string& boxText, platform::Prompter& prompter);

// The Cancel question to ask when the box and the record disagree, or nothing.
std::optional<SubScreenMessage> LeavingDateCancelQuestion(const store::EmployeeRecord& record,
                                                          const std::string& boxText);

} // namespace employees
