/*
 * Adds up the month's pay liable to National Insurance from the monthly record and stores it there
 * as a float, holding negative results at zero.
 */
#include "payrun/NIablePay.h"

#include <algorithm>

#include "payrun/PayElements.h"

namespace payrun {

namespace {

void StoreNIablePay(store::MonthlyRecord& m, double pay) {
    m.NIablePay = static_cast<float>(std::max(0.0, pay));
}
} // namespace

void CalculateNIablePay(store::MonthlyRecord& m, const store::TaxParameters& tax) {
    double pay = MonthPayOfPosts(m, m.PayCategory);
    for (std::size_t k = 0; k < 3; ++k) {
        if (m.ExtraPaymentNIable[k] == 1) pay += Pence(m.ExtraPaymentAmount[k]);
        if (m.DeductionBeforeNIC[k] == 1) pay -= Pence(m.DeductionAmount[k]);
    }
    pay -= ExemptVouchers(m, tax.ChildCareVoucherCap);
    if (m.PayCategory == RegistrarCategory) pay += CarAllowanceOfMonth(m, m.CarAllowanceNICOption);
    // The floor comes last: posts of 100, a deduction of 150 and a car allowance of 80 give 30,
    // not 80.
    StoreNIablePay(m, pay);
}

// Not for use after CalculateNIablePay, which has already taken the vouchers off.
void DeductVouchersFromNIablePay(store::MonthlyRecord& m, const store::TaxParameters& tax) {
    StoreNIablePay(m, Pence(m.NIablePay) - ExemptVouchers(m, tax.ChildCareVoucherCap));
}

} // namespace payrun
