/*
 * Formats the voucher cap, checks a typed amount against it and stores the amount with its pension
 * flag. StoreVouchers does no checking, so CheckVoucherAmount has to come first.
 */
#include "paydetails/ChildcareVouchers.h"

#include "common/NumberText.h"
#include "paydetails/PayForms.h"

namespace paydetails {

std::string VoucherCapText(float cap) {
    std::string text = common::FormatAmountText(cap);
    // "###.00" shows no digit before the point for an amount under 1.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

bool TakesVouchers(float amount) {
    return amount > 0.005;
}

VoucherCheck CheckVoucherAmount(double amount, float cap) {
    if (amount < 0) return VoucherCheck::Negative;
    // Compared as floats: 0.7f is slightly below the double 0.7, so an amount equal to the cap
    // could otherwise count as above it.
    if (static_cast<float>(amount) > cap) return VoucherCheck::AboveCap;
    return VoucherCheck::Accept;
}

void StoreVouchers(double amount, bool reducesPensionablePay, int payCategory, store::EmployeeRecord& r) {
    r.ChildcareVoucherAmount = static_cast<float>(amount);
    r.VoucherReducesPensionablePay =
        static_cast<std::int16_t>(payCategory == AssistantAuthorityPension || reducesPensionablePay ? 1 : 0);
}

} // namespace paydetails
