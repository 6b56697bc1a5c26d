#pragma once
// The small practice with bank details for four of its five employees and April's payrun done.
#include <gtest/gtest.h>

#include "common/Rounding.h"
#include "payrun/NetPay.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunFixture.h"
#include "payrun/PayrunSetup.h"

namespace bank_test {

inline constexpr int PaidByBank[] = {1, 2, 4, 5};

inline void GiveBankDetailsAndPayApril(payrun_test::SmallPractice& p, platform::Prompter& prompter) {
    const store::DataSet& data = p.Session.Data;
    for (int e : PaidByBank) {
        auto r = data.ReadEmployeeRecord(e);
        store::SetInUse(r.BankDetailsPresent, true);
        r.SortCode.Set("40010" + std::to_string(e));
        r.AccountNumber.Set("1000000" + std::to_string(e));
        r.AccountName.Set(store::EmployeeFullName(r));
        data.WriteEmployeeRecord(e, r);
    }
    p.Session.Practice.BankSortCode = "309634";
    p.Session.Practice.BankAccountNumber = "11223344";
    p.Session.Practice.BankAccountName = "The Surgery";
    payrun::PayrunState state;
    ASSERT_FALSE(payrun::BuildPayrun(p.Session, state, payrun::PayrunChoice{0, false, 0}, true));
    ASSERT_TRUE(payrun::CommitPayrun(p.Session, state, "30/04/2007", prompter).Committed);
}

// April's net pay of each employee paid by bank, rounded to pence.
inline std::vector<double> AprilNetPay(const store::DataSet& data) {
    std::vector<double> netPay;
    for (int e : PaidByBank) {
        store::MonthSummary summary;
        const auto m = data.ReadMonthlyRecord(e, 1, &summary);
        netPay.push_back(common::RoundToPence(payrun::NetPay(m, summary)));
    }
    return netPay;
}

} // namespace bank_test
