#include "payrun/GrossToNet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PayrunFixture.h"

namespace {

using payrun::NetToGrossOutcome;

struct GrossToNet : testing::Test {
    payrun_test::SmallPractice P;
    // The May calculation of an employee of the small practice, with nothing brought forward.
    payrun::GrossToNetEmployee For(const store::EmployeeRecord& employee,
                                   const store::TotalsRecord& totals = {}) {
        return {employee,          store::ParseTaxCode(employee.TaxCode), totals, 2, P.Session.Tax,
                P.Session.Practice};
    }
    store::EmployeeRecord Employee(int e) { return P.Session.Data.ReadEmployeeRecordRaw(e); }
};

TEST_F(GrossToNet, SearchMeetsTheWantedNetToThePenny) {
    struct Case {
        int employee;
        double net;
    };
    const std::vector<Case> cases = {{1, 1200}, {1, 1733.37}, {2, 900.01},
                                     {3, 250},  {4, 1800.5},  {4, 3999.99}};
    for (const auto& c : cases) {
        const auto in = For(Employee(c.employee));
        int steps = 0;
        const auto result = payrun::GrossForNet(in, c.net, [&] { ++steps; });
        ASSERT_EQ(result.Outcome, NetToGrossOutcome::Found) << c.employee << " " << c.net;
        EXPECT_FALSE(result.Message);
        EXPECT_GT(steps, 0);
        EXPECT_GT(result.Figures.Gross, c.net);
        const auto again = payrun::GrossToNet(in, result.Figures.Gross);
        ASSERT_TRUE(again);
        EXPECT_NEAR(again->Net, c.net, 0.005) << c.employee << " " << c.net;
        EXPECT_NEAR(result.Figures.Net, c.net, 0.005);
        EXPECT_NEAR(result.Figures.Gross - result.Figures.TotalDeductions(), c.net, 0.005);
    }
}

TEST_F(GrossToNet, DeductionsOfATrialGross) {
    // The registrar's pension is his fixed superannuation whatever the gross.
    for (double gross : {1000.0, 3000.0}) {
        const auto f = payrun::GrossToNet(For(Employee(4)), gross);
        ASSERT_TRUE(f);
        EXPECT_FLOAT_EQ(f->EmployeePension, 150);
        EXPECT_EQ(f->EmployerPension, 0);
    }
    // A scheme member pays her rate and the practice its own.
    const auto nurse = payrun::GrossToNet(For(Employee(1)), 1500);
    ASSERT_TRUE(nurse);
    EXPECT_NEAR(nurse->EmployeePension, 90, 0.001);
    EXPECT_NEAR(nurse->EmployerPension, 1500 * P.Session.Practice.EmployerPensionRate / 100.0, 0.001);
    EXPECT_NEAR(nurse->TotalPayments(), 1500 + nurse->EmployerPension + nurse->EmployerNIC, 0.001);
    EXPECT_GT(nurse->Tax, 0);
    EXPECT_GT(nurse->EmployeeNIC, 0);
    // A partner has no calculation here.
    EXPECT_FALSE(payrun::GrossToNet(For(Employee(5)), 1500));
}

// Added years are bought on top of the scheme's own rate, on the same pay: 2% of a 1500.00 gross is
// 30.00 more (6% standard, 90.00, makes 120.00). Pension is relieved of tax but not of NIC: in May at
// 522L the nurse's taxable pay lies in the basic rate band, so her tax falls by 22% of 30.00 = 6.60, her
// NIC and the practice's share stay, and her net pay falls by 30.00 - 6.60 = 23.40.
TEST_F(GrossToNet, AddedYearsAreDeductedOnTopOfTheSchemeRate) {
    auto buying = Employee(1);
    buying.AddedYearsRate = 2;
    const auto without = payrun::GrossToNet(For(Employee(1)), 1500);
    const auto with = payrun::GrossToNet(For(buying), 1500);
    ASSERT_TRUE(without && with);
    EXPECT_NEAR(with->EmployeePension, 120.00, 0.001);
    EXPECT_NEAR(without->Tax - with->Tax, 6.60, 0.001);
    EXPECT_NEAR(with->EmployeeNIC, without->EmployeeNIC, 0.001);
    EXPECT_NEAR(with->EmployerPension, without->EmployerPension, 0.001);
    EXPECT_NEAR(without->Net - with->Net, 23.40, 0.001);
}

TEST_F(GrossToNet, SearchesThatFindNoGrossEndAndSaySo) {
    auto untaxed = Employee(3);
    untaxed.TaxCode.Set("NT");
    untaxed.NICategory = 0;
    auto unknownType = Employee(1);
    unknownType.EmployeeType = 9;
    store::TotalsRecord overtaxed{};
    overtaxed.GrossPayToDate = overtaxed.TaxablePayToDate = 1500;
    overtaxed.TaxToDate = 900;
    struct Case {
        store::EmployeeRecord employee;
        store::TotalsRecord totals;
        NetToGrossOutcome outcome;
        std::string title;
    };
    const std::vector<Case> cases = {
        {untaxed, {}, NetToGrossOutcome::NoDeductions, "Special Situation"},
        {Employee(1), overtaxed, NetToGrossOutcome::NetAboveGross, "Odd situation"},
        {Employee(5), {}, NetToGrossOutcome::NotReachable, "Net to Gross"},
        {unknownType, {}, NetToGrossOutcome::NotReachable, "Net to Gross"},
    };
    for (const auto& c : cases) {
        const auto result = payrun::GrossForNet(For(c.employee, c.totals), 500);
        EXPECT_EQ(result.Outcome, c.outcome) << c.title;
        ASSERT_TRUE(result.Message) << c.title;
        EXPECT_EQ(result.Message->Title, c.title);
        if (c.outcome == NetToGrossOutcome::NoDeductions) {
            EXPECT_EQ(result.Figures.Gross, 500);
            EXPECT_EQ(result.Figures.Tax + result.Figures.EmployeeNIC + result.Figures.EmployeePension, 0);
        }
    }
}

} // namespace
