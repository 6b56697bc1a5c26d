/*
 * Works out what one payslip pays from a month's record and its summary. The terms common to all
 * employed categories are gathered once with their signs, and the pay category then picks the
 * earnings and pension terms added to them. Outside the drawings, each amount passes through R
 * before it is added, so the result is a sum of pence.
 */
#include "payrun/NetPay.h"

#include "common/Rounding.h"
#include "payrun/AttachmentOrders.h"
#include "payrun/PayElements.h"
#include "payrun/TaxablePay.h"

namespace payrun {

namespace {
double R(double x) {
    return common::RoundToPenceSingle(static_cast<float>(x));
}
} // namespace

double NetPay(const store::MonthlyRecord& m, const store::MonthSummary& month) {
    const double additions = R(SumRegularAdjustments(m));
    const double attachments = R(SumAttachmentDeductions(m));
    // Already signed for adding: tax of 100, NIC of 50 and additions of 20 give -130. A tax refund
    // is a negative TaxDeducted and so raises the pay.
    const double deductions = -R(m.TaxDeducted) - R(m.EmployeeNIC) + additions - R(m.StudentLoanDeduction) -
                              R(m.ChildcareVouchers) - attachments;
    // Each sum of pence amounts is held to the penny, so no binary dust reaches the bank file.
    switch (m.PayCategory) {
    // The drawings are paid as they stand; the sums above play no part.
    case PartnerCategory:
        return m.PartnerDrawings;
    case 4:
    case 6:
        return common::RoundToPence(R(m.PostSalary[0]) + R(m.CarAllowance) - R(m.FixedPensionContribution) +
                                    deductions);
    default: {
        const double pension = R(R(m.FixedPensionContribution) + R(m.EmployeePension) +
                                 R(m.AddedYearsContribution) + R(m.AVCContribution));
        return common::RoundToPence(R(month.MonthSalaryTotal) + R(month.MonthOvertimeTotal) +
                                    R(month.MonthReliefPaymentTotal) + R(month.MonthCashAdjustmentTotal) -
                                    pension - R(m.ConcurrentStakeholderContribution) + deductions);
    }
    }
}

bool DrawingsOverFivePence(float drawings) {
    return common::PenceApart(drawings, 0) > 5;
}

} // namespace payrun
