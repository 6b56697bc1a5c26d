#pragma once
// What counts as a change of pay details. Amounts are compared as the forms show them, to the penny,
// so that any change a user can see counts; nothing is hidden by a tolerance.
#include "store/Records.h"

namespace paydetails {

// Two amounts differ when they would show differently with two decimals (half a penny or more apart).
bool ShownAmountDiffers(double shown, double stored);

// The extra payments and deductions, the attachment orders and the childcare vouchers of the working
// copy against the employee record: the sub-forms write them into the working copy during a visit.
bool ExtrasChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current);
bool AttachmentOrdersChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current);
bool VoucherChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current);
bool SubFormDataChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current);

// The budget head, reference and percentages of a post differ between the two records.
bool PostBudgetChanged(const store::EmployeePost& edit, const store::EmployeePost& current);

// The employee screen's flag after a pay form's OK: a visit that changed something sets it; one that
// changed nothing leaves an earlier visit's changes, still waiting in CurrentEmployee, flagged.
int PayDetailsChangedAfterOk(int previous, bool changedThisVisit);

} // namespace paydetails
