/*
 * Checks CalculateNIC against worked monthly figures. A table of cases drives one parameterised
 * test: each case puts a letter and a NIable pay into a fresh CalculationFixture, runs the
 * calculation and compares the contributions and earnings bands left in the Monthly record.
 * Separate tests cover what reaches beyond the month's own figures: adding to the to-date totals
 * when the second argument is true, letters with no row in the rates, and pay category 7.
 */
#include <gtest/gtest.h>

#include "CalculationFixture.h"
#include "payrun/NationalInsurance.h"

namespace {

// Pay is split at the monthly limits into the last three fields: 1000.00 gives 377 at the LEL, 58
// up to the ET (435 - 377) and 565 above it (1000 - 435). From the UEL upwards the last band stays
// at 2469, which is 2904 - 435.
struct NICCase {
    char Letter;
    double Pay;
    double Employee;
    double Employer;
    double Total;
    int AtLEL;
    double LELtoET;
    double ETtoUEL;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in NICCase's own namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const NICCase& c, std::ostream* os) {
    *os << c.Letter << " " << c.Pay;
}

class NICByLetter : public testing::TestWithParam<NICCase> {};

TEST_P(NICByLetter, ContributionsAndWorkingSheetColumns) {
    const NICCase& c = GetParam();
    CalculationFixture f;
    f.Monthly.NITableLetter = static_cast<std::int16_t>(LetterIndex(c.Letter));
    // The record holds pay in single precision, so 2904.03 is not exact here. The tolerance of
    // 0.001 below absorbs that but still fails a result that is a penny out.
    f.Monthly.NIablePay = static_cast<float>(c.Pay);
    payrun::CalculateNIC(f.State, false);
    EXPECT_NEAR(f.Monthly.EmployeeNIC, c.Employee, 0.001);
    EXPECT_NEAR(f.Monthly.EmployerNIC, c.Employer, 0.001);
    EXPECT_NEAR(f.Monthly.TotalNIC, c.Total, 0.001);
    EXPECT_EQ(f.Monthly.EarningsAtLEL, c.AtLEL);
    EXPECT_NEAR(f.Monthly.EarningsLELtoET, c.LELtoET, 0.001);
    EXPECT_NEAR(f.Monthly.EarningsETtoUEL, c.ETtoUEL, 0.001);
}

// Monthly limits LEL 377, ET 435, UEL 2904.
INSTANTIATE_TEST_SUITE_P(
    Limits, NICByLetter,
    testing::Values(
        // Not contracted out: around each limit.
        NICCase{'A', 376.99, 0, 0, 0, 0, 0, 0}, NICCase{'A', 377.00, 0, 0, 0, 377, 0, 0},
        NICCase{'A', 435.00, 0, 0, 0, 377, 58, 0}, NICCase{'A', 435.01, 0, 0, 0, 377, 58, 0.01},
        NICCase{'A', 1000.00, 62.15, 72.32, 134.47, 377, 58, 565},
        NICCase{'A', 2904.00, 271.59, 316.03, 587.62, 377, 58, 2469},
        // Just over the UEL the employer's unchanged rate is worked on the whole excess over the ET
        // (316.03584 gives 316.04; split at the UEL it would be 0.00 + 316.03).
        NICCase{'A', 2904.03, 271.59, 316.04, 587.63, 377, 58, 2469},
        NICCase{'A', 3000.00, 272.55, 328.32, 600.87, 377, 58, 2469},
        NICCase{'B', 1000.00, 27.40, 72.32, 99.72, 377, 58, 565},
        NICCase{'C', 1000.00, 0, 72.32, 72.32, 377, 58, 565},
        NICCase{'C', 2904.03, 0, 316.04, 316.04, 377, 58, 2469},
        NICCase{'J', 3000.00, 25.65, 328.32, 353.97, 377, 58, 2469},
        // Contracted out: rebates on the LEL..ET band; 51.415 is an exact half penny and rounds down.
        NICCase{'D', 377.00, 0, 0, 0, 377, 0, 0}, NICCase{'D', 400.00, 0, -1.22, -1.22, 377, 23, 0},
        NICCase{'D', 435.00, 0, -3.08, -3.08, 377, 58, 0},
        NICCase{'D', 1000.00, 52.18, 49.26, 101.44, 377, 58, 565},
        // Where the employer's rate changes at the UEL the two parts are worked apart.
        NICCase{'D', 3000.00, 232.12, 234.82, 466.94, 377, 58, 2469},
        // The employee's contribution is below the employee's rebate: the rest goes to the employer.
        NICCase{'D', 440.00, 0, -2.16, -2.16, 377, 58, 5},
        NICCase{'E', 1000.00, 27.40, 49.26, 76.66, 377, 58, 565},
        NICCase{'F', 1000.00, 52.18, 63.60, 115.78, 377, 58, 565},
        NICCase{'X', 1000.00, 0, 0, 0, 377, 58, 565}));

// Letter A's month on 1000.00 is 62.15 + 72.32 = 134.47, so the total goes from 100 to 234.47.
// Letters count from 1 in the monthly record but the totals arrays count from 0, hence slot 0 for
// A.
TEST(CalculateNIC, AddsTheMonthToTheLettersTotals) {
    CalculationFixture f;
    f.Monthly.NIablePay = 1000;
    auto& t = f.Totals;
    t.TotalNICToDate[0] = 100;
    t.EmployeeNICToDate[0] = 50;
    t.EarningsAtLELToDate[0] = 377;
    t.EarningsLELtoETToDate[0] = 58;
    t.EarningsETtoUELToDate[0] = 565;
    payrun::CalculateNIC(f.State, true);
    EXPECT_NEAR(t.TotalNICToDate[0], 234.47, 0.001);
    EXPECT_NEAR(t.EmployeeNICToDate[0], 112.15, 0.001);
    EXPECT_EQ(t.EarningsAtLELToDate[0], 754);
    EXPECT_NEAR(t.EarningsLELtoETToDate[0], 116, 0.001);
    EXPECT_NEAR(t.EarningsETtoUELToDate[0], 1130, 0.001);
    EXPECT_EQ(t.TotalNICToDate[1], 0);

    // With false the month is worked again but not added, so the total does not reach 368.94.
    payrun::CalculateNIC(f.State, false);
    EXPECT_NEAR(t.TotalNICToDate[0], 234.47, 0.001);
}

TEST(CalculateNIC, LetterOutsideTheTableHasNoRatesAndNoTotals) {
    // 0 and 12 lie just outside the table at either end. Every totals slot is checked, since a bad
    // index could land in another letter's slot.
    for (int letter : {0, 12, -1}) {
        CalculationFixture f;
        f.Monthly.NITableLetter = static_cast<std::int16_t>(letter);
        f.Monthly.NIablePay = 1000;
        payrun::CalculateNIC(f.State, true);
        EXPECT_EQ(f.Monthly.EmployeeNIC, 0) << letter;
        EXPECT_EQ(f.Monthly.EmployerNIC, 0) << letter;
        for (float v : f.Totals.TotalNICToDate)
            EXPECT_EQ(v, 0) << letter;
        for (auto v : f.Totals.EarningsAtLELToDate)
            EXPECT_EQ(v, 0) << letter;
    }
}

TEST(CalculateNIC, PartnerGetsNothingAndKeepsTheTotal) {
    CalculationFixture f;
    f.Monthly.PayCategory = 7;
    f.Monthly.NIablePay = 1000;
    // Stale figures are planted so that clearing can be told from leaving alone: the employee's 3
    // must go to 0 while the total's 5 must survive.
    f.Monthly.TotalNIC = 5;
    f.Monthly.EmployeeNIC = 3;
    payrun::CalculateNIC(f.State, true);
    EXPECT_EQ(f.Monthly.NIablePay, 0);
    EXPECT_EQ(f.Monthly.EmployeeNIC, 0);
    EXPECT_EQ(f.Monthly.EarningsAtLEL, 0);
    EXPECT_EQ(f.Monthly.TotalNIC, 5);
    EXPECT_EQ(f.Totals.TotalNICToDate[0], 0);
}

} // namespace
