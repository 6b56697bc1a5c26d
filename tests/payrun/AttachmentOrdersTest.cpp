#include <gtest/gtest.h>

#include "CalculationFixture.h"
#include "payrun/AttachmentOrders.h"

namespace {

struct AttachmentFixture : CalculationFixture {
    // Attachable earnings equal to the month's salary.
    explicit AttachmentFixture(double earnings) { Monthly.PostSalary[0] = static_cast<float>(earnings); }

    store::AttachmentOrder& AddOrder(int slot, int type, double amount = 0, double protectedEarnings = 0,
                                     int fee = 0) {
        store::AttachmentOrder& o = Employee.AttachmentOrders[static_cast<std::size_t>(slot)];
        store::SetInUse(o.InUse, true);
        o.OrderType = static_cast<std::int16_t>(type);
        o.Amount = static_cast<float>(amount);
        o.ProtectedEarnings = static_cast<float>(protectedEarnings);
        o.ClaimAdministrationFee = static_cast<std::int16_t>(fee);
        return o;
    }
    double Deduction(int kind) const {
        return Monthly.AttachmentDeduction[static_cast<std::size_t>(kind - 1)];
    }
    int Fee(int kind) const { return Monthly.AttachmentFeeCharged[static_cast<std::size_t>(kind - 1)]; }
};

struct TableCase {
    int Kind;
    double Earnings;
    double Deduction;
    int Fee;
    // Tax and NIC taken from a salary that leaves exactly `Earnings`.
    double Tax = 0;
    double NIC = 0;
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << "kind " << c.Kind << " earnings " << c.Earnings;
}

class AttachmentTables : public testing::TestWithParam<TableCase> {};

TEST_P(AttachmentTables, DeductionAtTheBandEdges) {
    const TableCase& c = GetParam();
    AttachmentFixture f(c.Earnings + c.Tax + c.NIC);
    f.Monthly.TaxDeducted = static_cast<float>(c.Tax);
    f.Monthly.EmployeeNIC = static_cast<float>(c.NIC);
    f.AddOrder(0, c.Kind, 0, 0, 1);
    payrun::CalculateAttachmentDeductions(f.State);
    EXPECT_TRUE(store::InUse(f.Monthly.AttachmentApplied[static_cast<std::size_t>(c.Kind - 1)]));
    EXPECT_NEAR(f.Deduction(c.Kind), c.Deduction, 0.001);
    EXPECT_EQ(f.Fee(c.Kind), c.Fee);
    EXPECT_NEAR(f.Totals.AttachmentDeductedToDate[static_cast<std::size_t>(c.Kind - 1)], c.Deduction + c.Fee,
                0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AttachmentTables,
    testing::Values(
        // Council tax: nothing up to 300.00; the percentage applies to the whole of the earnings.
        TableCase{3, 300.00, 0, 0}, TableCase{3, 300.01, 9.00, 1}, TableCase{3, 550.00, 16.50, 1},
        TableCase{3, 550.01, 27.50, 1}, TableCase{3, 2020.00, 343.40, 1}, TableCase{3, 2020.01, 343.41, 1},
        TableCase{9, 300.01, 9.00, 1},
        // Community charge: above the table, 17 % of 1000 plus half the excess.
        TableCase{2, 152.00, 0, 0}, TableCase{2, 152.01, 4.56, 1}, TableCase{2, 1200.00, 270.00, 1},
        // Court order from April 2005.
        TableCase{6, 220.00, 0, 0}, TableCase{6, 220.01, 6.60, 1}, TableCase{12, 1480.00, 251.60, 1},
        // Scottish arrestment: fixed amounts, half of the excess above 4100; no fee without a deduction.
        TableCase{5, 300.00, 0, 0}, TableCase{5, 370.00, 0, 0}, TableCase{5, 370.01, 15, 1},
        TableCase{5, 4100.00, 1140, 1}, TableCase{5, 4200.00, 1190, 1}, TableCase{11, 1000.00, 107, 1},
        // Earnings that come to a limit exactly after tax and NIC are at the limit, not a hair above it
        // (742.33 - 312.19 - 130.14 is 300.00000000000006 in binary).
        TableCase{3, 300.00, 0, 0, 312.19, 130.14}, TableCase{2, 152.00, 0, 0, 104.47, 193.70},
        TableCase{6, 220.00, 0, 0, 309.83, 194.89}, TableCase{5, 370.00, 0, 0, 152.00, 49.69}));

TEST(CalculateAttachmentDeductions, ChildSupportCarriesArrearsAndShortfall) {
    AttachmentFixture f(560);
    f.AddOrder(0, 1, 100, 500, 1);
    payrun::CalculateAttachmentDeductions(f.State);
    EXPECT_NEAR(f.Deduction(1), 60, 0.001);
    EXPECT_EQ(f.Fee(1), 1);
    EXPECT_NEAR(f.Totals.AttachmentArrears[0], 40, 0.001);

    // Next month 140.00 is due; earnings below protected earnings take nothing and carry the gap.
    f.Monthly.PostSalary[0] = 450;
    payrun::CalculateAttachmentDeductions(f.State);
    EXPECT_EQ(f.Deduction(1), 0);
    EXPECT_EQ(f.Fee(1), 0);
    EXPECT_NEAR(f.Totals.AttachmentArrears[0], 140, 0.001);
    EXPECT_NEAR(f.Totals.AttachmentProtectedShortfall[0], 50, 0.001);

    // Due 100 + 140 arrears, protected 500 + 50: 700 leaves 150, which is taken; 90 is carried.
    f.Monthly.PostSalary[0] = 700;
    payrun::CalculateAttachmentDeductions(f.State);
    EXPECT_NEAR(f.Deduction(1), 150, 0.001);
    EXPECT_NEAR(f.Totals.AttachmentArrears[0], 90, 0.001);
    EXPECT_EQ(f.Totals.AttachmentProtectedShortfall[0], 0);

    // Enough for everything due: arrears cleared.
    f.Monthly.PostSalary[0] = 2000;
    payrun::CalculateAttachmentDeductions(f.State);
    EXPECT_NEAR(f.Deduction(1), 190, 0.001);
    EXPECT_EQ(f.Totals.AttachmentArrears[0], 0);
    EXPECT_NEAR(f.Totals.AttachmentDeductedToDate[0], 60 + 1 + 150 + 1 + 190 + 1, 0.001);
}

TEST(CalculateAttachmentDeductions, CourtOrderBefore2005TakesWhatIsAboveProtectedEarnings) {
    struct Case {
        double Earnings;
        double Deduction;
        int Fee;
    };
    for (Case c : {Case{800, 100, 1}, Case{560, 60, 1}, Case{500, 0, 0}}) {
        AttachmentFixture f(c.Earnings);
        f.AddOrder(0, 4, 100, 500, 1);
        f.Totals.AttachmentArrears[3] = 99;
        payrun::CalculateAttachmentDeductions(f.State);
        EXPECT_NEAR(f.Deduction(4), c.Deduction, 0.001) << c.Earnings;
        EXPECT_EQ(f.Fee(4), c.Fee) << c.Earnings;
        EXPECT_EQ(f.Totals.AttachmentArrears[3], 0);
    }
}

TEST(CalculateAttachmentDeductions, LaterOrdersSeeEarningsLessEarlierDeductions) {
    AttachmentFixture f(1000);
    f.Monthly.TaxDeducted = 100;
    f.Monthly.EmployeeNIC = 50;
    f.AddOrder(0, 1, 100, 0, 0); // child support 100: leaves 750
    f.AddOrder(1, 3, 0, 0, 1);   // council tax on 750: 7 % = 52.50
    payrun::CalculateAttachmentDeductions(f.State);
    EXPECT_NEAR(f.Deduction(1), 100, 0.001);
    EXPECT_NEAR(f.Deduction(3), 52.50, 0.001);
    EXPECT_NEAR(payrun::SumAttachmentDeductions(f.Monthly), 153.50, 0.001);
}

TEST(CalculateAttachmentDeductions, TwoOrdersOfOneKindKeepTheirOwnCells) {
    AttachmentFixture f(1000);
    f.AddOrder(0, 3, 0, 0, 1); // 12 % of 1000 = 120
    f.AddOrder(2, 3, 0, 0, 1); // 7 % of 880 = 61.60, in the second council tax cell
    payrun::CalculateAttachmentDeductions(f.State);
    EXPECT_NEAR(f.Deduction(3), 120, 0.001);
    EXPECT_NEAR(f.Deduction(9), 61.60, 0.001);
    EXPECT_EQ(f.Fee(9), 1);
    EXPECT_NEAR(payrun::SumAttachmentDeductions(f.Monthly), 183.60, 0.001);
    EXPECT_NEAR(f.Totals.AttachmentDeductedToDate[2], 121, 0.001);
    EXPECT_NEAR(f.Totals.AttachmentDeductedToDate[8], 62.60, 0.001);

    // A third order finding both cells taken adds to its own kind's cell, so net pay still sees it.
    f.AddOrder(1, 9, 0, 0, 1); // takes cell 9 first; the third order's 7 % of 818.40 joins cell 3
    payrun::CalculateAttachmentDeductions(f.State);
    EXPECT_NEAR(f.Deduction(9), 61.60, 0.001);
    EXPECT_NEAR(f.Deduction(3), 120 + 57.29, 0.001);
    EXPECT_EQ(f.Fee(3), 2);
    EXPECT_NEAR(payrun::SumAttachmentDeductions(f.Monthly), 120 + 1 + 61.60 + 1 + 57.29 + 1, 0.001);
}

TEST(CalculateAttachmentDeductions, OrdersOutsideTheKindsAreSkipped) {
    AttachmentFixture f(1000);
    f.AddOrder(0, 0);
    f.AddOrder(1, 13);
    store::AttachmentOrder& unused = f.AddOrder(2, 3);
    store::SetInUse(unused.InUse, false);
    f.Monthly.AttachmentDeduction[2] = 55;
    payrun::CalculateAttachmentDeductions(f.State);
    for (const auto& applied : f.Monthly.AttachmentApplied)
        EXPECT_FALSE(store::InUse(applied));
    EXPECT_EQ(f.Deduction(3), 0);
    EXPECT_EQ(payrun::SumAttachmentDeductions(f.Monthly), 0);
}

TEST(AttachableEarnings, AllPostsLessTaxNICStatutoryPayAndPension) {
    store::MonthlyRecord m = store::BlankMonthly();
    m.PostSalary = {1000, 200, 0, 0, 0}; // every post counts, in use or not
    m.PostOvertimePay[0] = 50;
    m.ExtraPaymentAmount = {30, 20, 10};
    m.ExtraPaymentNIable = {1, 0, 0};
    m.ExtraPaymentTaxable = {0, 1, 0};
    m.DeductionAmount = {5, 0, 0};
    m.DeductionBeforeTax = {1, 0, 0};
    m.TaxDeducted = 100;
    m.EmployeeNIC = 60;
    m.SMPPaid = 10;
    m.EmployeePension = 40;
    m.AddedYearsContribution = 5;
    m.FixedPensionContribution = 15;
    EXPECT_NEAR(payrun::AttachableEarnings(m, 25), 1040, 0.001);
}

TEST(SumAttachmentDeductions, DeductionsWithTheirFees) {
    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.AttachmentApplied[2], true);
    m.AttachmentDeduction[2] = 9;
    m.AttachmentFeeCharged[2] = 1;
    m.AttachmentDeduction[4] = 50; // not applied this month
    EXPECT_NEAR(payrun::SumAttachmentDeductions(m), 10, 0.001);
}

} // namespace
