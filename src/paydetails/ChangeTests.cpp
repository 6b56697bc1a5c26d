#include "paydetails/ChangeTests.h"

#include "common/NumberText.h"

namespace paydetails {

bool ShownAmountDiffers(double shown, double stored) {
    // Compared as the boxes show them: a stored half penny left untouched is no change.
    return common::FormatAmountText(shown) != common::FormatAmountText(stored);
}

namespace {
template <class E> bool ExtraDiffers(const E& a, const E& b, int thirdA, int thirdB) {
    return a.PayslipText.Trimmed() != b.PayslipText.Trimmed() || ShownAmountDiffers(a.Amount, b.Amount) ||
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
    return edit.ChildcareVoucherAmount != current.ChildcareVoucherAmount ||
           edit.VoucherReducesPensionablePay != current.VoucherReducesPensionablePay;
}

bool SubFormDataChanged(const store::EmployeeRecord& edit, const store::EmployeeRecord& current) {
    return ExtrasChanged(edit, current) || AttachmentOrdersChanged(edit, current) ||
           VoucherChanged(edit, current);
}

bool PostBudgetChanged(const store::EmployeePost& edit, const store::EmployeePost& current) {
    return edit.BudgetHead != current.BudgetHead || edit.Reference.Trimmed() != current.Reference.Trimmed() ||
           ShownAmountDiffers(edit.BudgetSalaryPercent, current.BudgetSalaryPercent) ||
           ShownAmountDiffers(edit.BudgetEmployerNICPercent, current.BudgetEmployerNICPercent) ||
           ShownAmountDiffers(edit.BudgetEmployerPensionPercent, current.BudgetEmployerPensionPercent);
}

int PayDetailsChangedAfterOk(int previous, bool changedThisVisit) {
    return changedThisVisit ? -1 : previous;
}

} // namespace paydetails
