#pragma once
// A month's record with random pay, deductions, pensions, statutory pay and an attachment order, for the
// tests that every payslip's lines add up to payrun::NetPay.
#include <random>

#include "store/Records.h"

namespace payrun_test {

inline float Pennies(std::mt19937& rng, int maxPounds) {
    return static_cast<float>(std::uniform_int_distribution<int>(0, maxPounds * 100)(rng)) / 100.0f;
}

// `m` arrives with its category, post 1 and the month's basics set; `trial` picks which items it holds.
inline void AddRandomPay(store::MonthlyRecord& m, std::mt19937& rng, int trial) {
    for (std::size_t p = 0; p < 5; ++p) {
        if (p > 0 && trial % 3 == 0) store::SetInUse(m.PostInUse[p], true);
        m.PostSalary[p] = p == 0 ? m.PostSalary[0] : Pennies(rng, 500);
        m.PostApprovedOvertimePay[p] = trial % 4 ? 0 : Pennies(rng, 100);
        m.PostUnapprovedOvertimePay[p] = trial % 5 ? 0 : Pennies(rng, 100);
        m.PostOvertimePay[p] = m.PostApprovedOvertimePay[p] + m.PostUnapprovedOvertimePay[p];
        m.PostCashAdjustment[p] = trial % 6 ? 0 : Pennies(rng, 50) - 25;
        m.PostReliefPayment[p] = trial % 7 ? 0 : Pennies(rng, 80);
    }
    m.TaxDeducted = Pennies(rng, 800) - (trial % 8 == 0 ? 900 : 0);
    m.EmployeeNIC = Pennies(rng, 300);
    m.StudentLoanDeduction = trial % 3 ? 0 : Pennies(rng, 90);
    m.ChildcareVouchers = trial % 4 ? 0 : Pennies(rng, 200);
    m.ExtraPaymentAmount = {Pennies(rng, 100), trial % 2 ? -5.0f : 0.0f, 0};
    m.DeductionAmount = {Pennies(rng, 60), trial % 3 ? -3.0f : 0.0f, 0};
    m.PensionScheme = static_cast<std::int16_t>(1 + trial % 2);
    m.EmployeePension = Pennies(rng, 200);
    m.AddedYearsContribution = trial % 2 ? Pennies(rng, 50) : 0;
    m.AVCContribution = trial % 3 ? Pennies(rng, 50) : 0;
    m.ConcurrentStakeholderContribution = trial % 5 ? 0 : Pennies(rng, 40);
    m.FixedPensionContribution = trial % 4 ? 0 : Pennies(rng, 120);
    m.CarAllowance = trial % 2 ? Pennies(rng, 300) : 0;
    m.SSPPaid = trial % 9 ? 0 : Pennies(rng, 300);
    m.SMPPaid = trial % 10 ? 0 : Pennies(rng, 600);
    const auto kind = static_cast<std::size_t>(trial % 12);
    store::SetInUse(m.AttachmentApplied[kind], true);
    m.AttachmentDeduction[kind] = Pennies(rng, 100);
    m.AttachmentFeeCharged[kind] = static_cast<std::int16_t>(trial % 2);
    // A deduction on an order not applied this month is not paid, so not shown.
    m.AttachmentDeduction[(kind + 1) % 12] = 7;
}

} // namespace payrun_test
