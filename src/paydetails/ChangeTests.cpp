/*
 * Compares the working copy of an employee with the stored record, group by group, and stops at
 * the first difference. SubFormDataChanged joins the three groups, and neither record is altered.
 * Slots are compared by position, so different entries that change places count as a change.
 */
#include "paydetails/ChangeTests.h"

#include <cmath>

namespace paydetails {

bool DiffersBy(double shown, double stored, double tolerance) {
    return std::fabs(shown - stored) > tolerance;
}

namespace {
// The third flag has another name in payments than in deductions, so the caller passes its two
// values. Texts are trimmed first: blanks around them are no change.
template <class E> bool ExtraDiffers(const E& a, const E& b, int thirdA, int thirdB) {
    return a.PayslipText.Trimmed() != b.PayslipText.Trimmed() || DiffersBy(a.Amount, b.Amount, 0.01) ||
           a.BeforeTax != b.BeforeTax || a.BeforeNIC != b.BeforeNIC || thirdA != thirdB;
}
} // namespace

bool ExtrasChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current) {
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& pe = edit.ExtraPayments[i];
        const auto& pc = current.ExtraPayments[i];
        if (ExtraDiffers(pe, pc, pe.Pensionable, pc.Pensionable)) return true;
        const auto& de = edit.ExtraDeductions[i];
        const auto& dc = current.ExtraDeductions[i];
        if (ExtraDiffers(de, dc, de.BeforePension, dc.BeforePension)) return true;
    }
    return false;
}

// Amounts are compared exactly here, whereas OrdersListChanged lets half a penny pass.
bool AttachmentOrdersChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current) {
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& a = edit.AttachmentOrders[i];
        const auto& b = current.AttachmentOrders[i];
        if (!(a.InUse == b.InUse) || a.OrderType != b.OrderType || a.Amount != b.Amount ||
            a.ProtectedEarnings != b.ProtectedEarnings ||
            a.ClaimAdministrationFee != b.ClaimAdministrationFee)
            return true;
    }
    return false;
}

bool VoucherChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current) {
    return edit.ChildcareVoucherAmount != current.ChildcareVoucherAmount;
}

bool SubFormDataChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current) {
    return ExtrasChanged(edit, current) || AttachmentOrdersChanged(edit, current) ||
           VoucherChanged(edit, current);
}

// Changed is -1, not 1, so test the result against 0.
int PayDetailsChangedAfterOk(bool changedThisVisit) {
    return changedThisVisit ? -1 : 0;
}

} // namespace paydetails
