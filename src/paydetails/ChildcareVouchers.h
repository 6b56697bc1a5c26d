#pragma once
// The childcare vouchers of an employee: the monthly amount and whether it reduces pensionable pay.
#include <string>

#include "store/Records.h"

namespace paydetails {

// The monthly cap as the form's texts show it ("###.00", trimmed: 243 gives "243.00").
std::string VoucherCapText(float cap);

// The employee takes vouchers: an amount above half a penny. That is where the payrun starts to take them
// off the pay, so the Vouchers button's tick and the relief form's warning show when they will come off.
bool TakesVouchers(float amount);

enum class VoucherCheck { Accept, Negative, AboveCap /* a question: Yes accepts */ };
VoucherCheck CheckVoucherAmount(double amount, float cap);

// Stores the amount and the flag; a type-6 assistant's vouchers always reduce pensionable pay.
void StoreVouchers(double amount, bool reducesPensionablePay, int payCategory, store::EmployeeRecord& r);

} // namespace paydetails
