/*
 * Checks the monthly student loan deduction: 9 % of the NIable pay above the threshold in whole
 * pounds, added to the running total, with nothing taken from a partner or without the employee's
 * flag.
 */
#include <gtest/gtest.h>

#include "CalculationFixture.h"
#include "payrun/StudentLoan.h"

namespace {

struct LoanCase {
    double NIablePay;
    double Vouchers;
    double Deduction;
};

class StudentLoan : public testing::TestWithParam<LoanCase> {};

// Pence are dropped, not rounded: 1261.12 is 11.12 over, which gives 1.0008 and so 1, while
// 1361.11 gives 9.9999 and so 9. NIablePay is used as it stands; adding 243 of vouchers back to
// 1350.00 would make the deduction 30.
TEST_P(StudentLoan, WholePoundsOfNinePercentOverTheThreshold) {
    const LoanCase& c = GetParam();
    CalculationFixture f;
    f.Employee.StudentLoan = 1;
    f.Monthly.NIablePay = static_cast<float>(c.NIablePay);
    f.Monthly.ChildcareVouchers = static_cast<float>(c.Vouchers);
    f.Totals.StudentLoanToDate = 10;
    payrun::CalculateStudentLoan(f.State);
    EXPECT_EQ(f.Monthly.StudentLoanDeduction, c.Deduction);
    EXPECT_NEAR(f.Totals.StudentLoanToDate, 10 + c.Deduction, 0.001);
}

// Monthly threshold 1250.00 (15000 a year), rate 9 %.
INSTANTIATE_TEST_SUITE_P(Threshold, StudentLoan,
                         testing::Values(LoanCase{1250.00, 0, 0}, LoanCase{1261.00, 0, 0},
                                         // 0.999 is not rounded to pence first: it stays below a pound.
                                         LoanCase{1261.10, 0, 0}, LoanCase{1261.12, 0, 1},
                                         LoanCase{1350.00, 0, 9}, LoanCase{1361.11, 0, 9},
                                         // Exempt vouchers are not earnings for NIC, so not for the loan.
                                         LoanCase{1250.00, 243, 0}, LoanCase{1350.00, 300, 9}));

TEST(CalculateStudentLoan, NoneWithoutTheFlagOrForAPartner) {
    CalculationFixture f;
    f.Monthly.NIablePay = 5000;
    // A figure already in the record must be cleared, not kept.
    f.Monthly.StudentLoanDeduction = 7;
    payrun::CalculateStudentLoan(f.State);
    EXPECT_EQ(f.Monthly.StudentLoanDeduction, 0);

    f.Employee.StudentLoan = 1;
    f.Monthly.PayCategory = 7;
    // With the flag set, only the pay category prevents a deduction of 337 here, from 9 % of 3750.
    payrun::CalculateStudentLoan(f.State);
    EXPECT_EQ(f.Monthly.StudentLoanDeduction, 0);
    EXPECT_EQ(f.Totals.StudentLoanToDate, 0);
}

} // namespace
