/*
 * Brings the single-precision amounts of a record back to pence and builds from them the pay
 * figures that tax, NIC and pension steps share. Working through Pence first keeps the error of a
 * float field out of sums and comparisons.
 */
#include "payrun/PayElements.h"

#include <cmath>

#include "common/Rounding.h"

namespace payrun {

using common::RoundToPence;

double Pence(float amount) {
    return RoundToPence(static_cast<double>(amount));
}

double Percentage(float rate) {
    return RoundToPence(static_cast<double>(rate));
}

void AddToTotal(float& total, double amount) {
    // Old total, amount and sum are each rounded, so errors cannot build up from month to month.
    total = static_cast<float>(RoundToPence(Pence(total) + RoundToPence(amount)));
}

double PostPayOfMonth(const store::MonthlyRecord& m, int post) {
    auto i = static_cast<std::size_t>(post);
    return Pence(m.PostSalary[i]) + Pence(m.PostOvertimePay[i]) + Pence(m.PostCashAdjustment[i]) +
           Pence(m.PostReliefPayment[i]);
}

double MonthPayOfPosts(const store::MonthlyRecord& m, int employeeType) {
    if (employeeType != SeveralPostsCategory) return PostPayOfMonth(m, 0);
    double pay = 0;
    for (int post = 0; post < 5; ++post)
        if (store::InUse(m.PostInUse[static_cast<std::size_t>(post)])) pay += PostPayOfMonth(m, post);
    return pay;
}

double CarAllowanceOfMonth(const store::MonthlyRecord& m, int option) {
    // Other options act as a factor: 0 gives nothing, 1 the whole allowance, without expenses.
    if (option == 2) return RoundToPence(Pence(m.CarAllowance) - Pence(m.CarExpenses));
    return RoundToPence(option * Pence(m.CarAllowance));
}

double ExemptVouchers(const store::MonthlyRecord& m, float voucherCap) {
    double vouchers = Pence(m.ChildcareVouchers);
    if (std::fabs(vouchers) <= 0.005) return 0;
    double cap = Pence(voucherCap);
    // With a cap of 200, vouchers of 250 give 200 and vouchers of 150 give 150.
    return vouchers > cap ? cap : vouchers;
}

} // namespace payrun
