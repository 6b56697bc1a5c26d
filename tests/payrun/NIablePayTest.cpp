/*
 * Checks the pay on which National Insurance is worked out. The tests fill in a monthly record
 * through CalculationFixture, run the calculation and read NIablePay back from the same record.
 * Simple cases come from a parameter table, and separate tests cover several posts, the car
 * allowance and the step that only takes off vouchers.
 */
#include <gtest/gtest.h>

#include "CalculationFixture.h"
#include "payrun/NIablePay.h"

namespace {

struct NIablePayCase {
    const char* Name;
    double Salary;
    double DeductionBeforeNIC;
    double Vouchers;
    double NIablePay;
};

// GoogleTest finds this function by the type of its argument, so it must stay in the same
// namespace as the struct. It makes failures show the name of the case.
void PrintTo(const NIablePayCase& c, std::ostream* os) {
    *os << c.Name;
}

class NIablePay : public testing::TestWithParam<NIablePayCase> {};

TEST_P(NIablePay, PayLessDeductionsAndExemptVouchers) {
    const NIablePayCase& c = GetParam();
    CalculationFixture f;
    f.Monthly.PostSalary[0] = static_cast<float>(c.Salary);
    f.Monthly.DeductionAmount[0] = static_cast<float>(c.DeductionBeforeNIC);
    f.Monthly.DeductionBeforeNIC[0] = 1;
    f.Monthly.ChildcareVouchers = static_cast<float>(c.Vouchers);
    payrun::CalculateNIablePay(f.State);
    EXPECT_NEAR(f.Monthly.NIablePay, c.NIablePay, 0.001);
}

// Vouchers come off up to 243: 1000 - 243 = 757 for 300 of them, but 1000 - 200 = 800 below the
// cap. Half a penny or less is ignored, and deductions of 150 from 100 stop at 0.
INSTANTIATE_TEST_SUITE_P(Cases, NIablePay,
                         testing::Values(NIablePayCase{"Salary", 1000, 0, 0, 1000},
                                         NIablePayCase{"DeductionsAbovePayGiveZero", 100, 150, 0, 0},
                                         NIablePayCase{"VouchersUpToTheCap", 1000, 0, 300, 757},
                                         NIablePayCase{"VouchersBelowTheCap", 1000, 0, 200, 800},
                                         NIablePayCase{"VouchersBelowHalfAPenny", 1000, 0, 0.004, 1000}));

TEST(CalculateNIablePay, SeveralPostsExtrasAndCarAllowance) {
    CalculationFixture f;
    f.Monthly.PayCategory = 2;
    store::SetInUse(f.Monthly.PostInUse[1], true);
    f.Monthly.PostSalary[0] = 1000;
    f.Monthly.PostOvertimePay[1] = 200;
    f.Monthly.PostCashAdjustment[1] = 30;
    f.Monthly.PostReliefPayment[1] = 20;
    f.Monthly.PostSalary[2] = 999; // not in use
    f.Monthly.ExtraPaymentAmount = {100, 50, 0};
    f.Monthly.ExtraPaymentNIable = {1, 0, 0};
    // Post 1 gives 1000, post 2 gives 200 + 30 + 20, and the first extra payment adds 100, which
    // makes 1350. The second extra, 50, is not marked as NIable.
    payrun::CalculateNIablePay(f.State);
    EXPECT_NEAR(f.Monthly.NIablePay, 1350, 0.001);

    // A registrar's car allowance less expenses may reduce the pay; the floor is on the whole.
    CalculationFixture r;
    // Option 2 counts the allowance less expenses: 1000 + 100 - 120 = 980. Option 1 counts the
    // full allowance, and option 0 leaves it out. The same record is calculated three times, so
    // the figure has to be built afresh on every call.
    r.Monthly.PayCategory = 4;
    r.Monthly.PostSalary[0] = 1000;
    r.Monthly.CarAllowanceNICOption = 2;
    r.Monthly.CarAllowance = 100;
    r.Monthly.CarExpenses = 120;
    payrun::CalculateNIablePay(r.State);
    EXPECT_NEAR(r.Monthly.NIablePay, 980, 0.001);
    r.Monthly.CarAllowanceNICOption = 1;
    payrun::CalculateNIablePay(r.State);
    EXPECT_NEAR(r.Monthly.NIablePay, 1100, 0.001);
    r.Monthly.CarAllowanceNICOption = 0;
    payrun::CalculateNIablePay(r.State);
    EXPECT_NEAR(r.Monthly.NIablePay, 1000, 0.001);
}

TEST(DeductVouchersFromNIablePay, OnePostsPayLessVouchersNeverBelowZero) {
    CalculationFixture f;
    f.Monthly.ChildcareVouchers = 243;
    f.Monthly.NIablePay = 500;
    payrun::DeductVouchersFromNIablePay(f.Monthly, f.Tax);
    EXPECT_NEAR(f.Monthly.NIablePay, 257, 0.001);
    // The function subtracts from the figure already in the record, so it is set again before the
    // second call. Then 100 - 243 stops at 0.
    f.Monthly.NIablePay = 100;
    payrun::DeductVouchersFromNIablePay(f.Monthly, f.Tax);
    EXPECT_EQ(f.Monthly.NIablePay, 0);
}

} // namespace
