#pragma once
// What counts as a change of pay details. Each form weighs its boxes with its own tolerance; the
// flags these decide only choose whether a Cancel asks before throwing work away.
#include "store/Records.h"

namespace paydetails {

// Whether a change test is run by the form's OK or by its Cancel: some forms weigh a few boxes
// differently, or leave some out, when the clerk is leaving without saving.
enum class ChangeTestFor { Ok, Cancel };

// Two amounts differ when they are further apart than the tolerance.
bool DiffersBy(double shown, double stored, double tolerance);

// The extra payments and deductions, the attachment orders and the childcare vouchers of the working
// copy against the employee record: the sub-forms write them into the working copy during a visit.
// The voucher's pension flag is not weighed.
bool ExtrasChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current);
bool AttachmentOrdersChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current);
bool VoucherChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current);
bool SubFormDataChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current);

// PayDetailsChanged after a pay form closes: an OK flags what this visit changed, and only that; a
// Cancel clears it.
int PayDetailsChangedAfterOk(bool changedThisVisit);
inline constexpr int PayDetailsChangedAfterCancel = 0;

} // namespace paydetails
