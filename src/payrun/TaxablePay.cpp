/*
 * Derives taxable pay, gross pay and the net of extra payments and deductions from one monthly
 * record. Stored amounts pass through Pence before they are summed. The taxable and gross figures
 * both start from the pay of the posts, but only the taxable one takes off pension, flagged
 * deductions and exempt vouchers.
 */
#include "payrun/TaxablePay.h"

#include "common/Rounding.h"
#include "payrun/PayElements.h"

namespace payrun {

using common::RoundToPence;

namespace {

double PensionBeforeTax(const store::MonthlyRecord& m) {
    // The fixed contribution comes off under every scheme. A stakeholder member's own pension
    // comes off only when flagged as before tax, and added years and AVC are then left out.
    double sum = Pence(m.FixedPensionContribution);
    if (m.PensionScheme != StakeholderScheme)
        sum += Pence(m.EmployeePension) + Pence(m.AddedYearsContribution) + Pence(m.AVCContribution);
    else if (m.StakeholderBeforeTax != 0)
        sum += Pence(m.EmployeePension);
    return RoundToPence(sum);
}
} // namespace

double TaxablePayOf(const store::MonthlyRecord& m, const store::TaxParameters& tax) {
    double pay = RoundToPence(MonthPayOfPosts(m, m.PayCategory) - PensionBeforeTax(m));
    for (std::size_t k = 0; k < 3; ++k) {
        if (m.ExtraPaymentTaxable[k] == 1) pay += Pence(m.ExtraPaymentAmount[k]);
        if (m.DeductionBeforeTax[k] == 1) pay -= Pence(m.DeductionAmount[k]);
    }
    pay -= ExemptVouchers(m, tax.ChildCareVoucherCap);
    // The tax option is used here and the NIC option in CalculateGrossPay, so the two figures may
    // include different car allowances.
    if (m.PayCategory == RegistrarCategory) pay += CarAllowanceOfMonth(m, m.CarAllowanceTaxOption);
    return RoundToPence(pay);
}

void CalculateTaxablePay(CalculationState& s) {
    s.TaxablePayThisMonth = TaxablePayOf(s.CurrentMonthly, s.Tax);
}

double CalculateTaxablePayForCompliance(const store::MonthlyRecord& previousYearMonthly,
                                        const store::TaxParameters& tax) {
    return TaxablePayOf(previousYearMonthly, tax);
}

double CalculateGrossPay(const store::MonthlyRecord& m) {
    double pay = MonthPayOfPosts(m, m.PayCategory);
    // One test for both flags, so a payment that is taxable and NIable is counted once.
    for (std::size_t k = 0; k < 3; ++k)
        if (m.ExtraPaymentNIable[k] == 1 || m.ExtraPaymentTaxable[k] == 1)
            pay += Pence(m.ExtraPaymentAmount[k]);
    if (m.PayCategory == RegistrarCategory) pay += CarAllowanceOfMonth(m, m.CarAllowanceNICOption);
    return pay;
}

double SumRegularAdjustments(const store::MonthlyRecord& m) {
    double sum = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        // Amounts up to 0.001, negative ones included, are skipped.
        if (m.ExtraPaymentAmount[k] > 0.001f) sum += Pence(m.ExtraPaymentAmount[k]);
        if (m.DeductionAmount[k] > 0.001f) sum -= Pence(m.DeductionAmount[k]);
    }
    return sum;
}

} // namespace payrun
