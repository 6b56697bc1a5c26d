/*
 * Checks sick pay by the day and SMP, SPP and SAP by the week, all worked out from average monthly
 * earnings. Apart from the direct checks of StatutoryPayHigherRate, the tests fill a
 * CalculationFixture, run the calculation on its State and read back the amount paid and the
 * running totals. A partner, pay category 7, gets nothing.
 */
#include <gtest/gtest.h>

#include "CalculationFixture.h"
#include "payrun/StatutoryPay.h"

namespace {

using payrun::StatutoryPayKind;

struct SSPCase {
    double AverageMonthlyPay;
    int Days;
    int QualifyingDays;
    double SSP;
};

class SSP : public testing::TestWithParam<SSPCase> {};

TEST_P(SSP, DaysAtTheWeeklyRateRoundedUp) {
    const SSPCase& c = GetParam();
    CalculationFixture f;
    f.Employee.SSPQualifyingDays = static_cast<std::int16_t>(c.QualifyingDays);
    f.Totals.SSPToDate = 100;
    payrun::CalculateSSP(f.State, c.AverageMonthlyPay, c.Days, f.Monthly.SSPPaid, true);
    EXPECT_NEAR(f.Monthly.SSPPaid, c.SSP, 0.0001);
    EXPECT_NEAR(f.Totals.SSPToDate, 100 + c.SSP, 0.0001);
}

// Weekly rate 72.55, lower earnings limit 87 a week (377.00 a month).
INSTANTIATE_TEST_SUITE_P(Rates, SSP,
                         testing::Values(SSPCase{2000, 5, 5, 72.55}, SSPCase{2000, 3, 5, 43.53},
                                         SSPCase{2000, 1, 3, 24.19}, SSPCase{377.00, 5, 5, 72.55},
                                         SSPCase{376.99, 5, 5, 0}, SSPCase{2000, 0, 5, 0},
                                         // No qualifying days: no daily rate, nothing to pay.
                                         SSPCase{2000, 5, 0, 0}));

TEST(CalculateSSP, PartnerAndWorkingCopyLeaveTheTotals) {
    CalculationFixture f;
    f.Employee.SSPQualifyingDays = 5;
    float shown = 0;
    // The last argument, false here, keeps the amount out of SSPToDate while shown still receives
    // it.
    payrun::CalculateSSP(f.State, 2000, 5, shown, false);
    EXPECT_NEAR(shown, 72.55, 0.0001);
    EXPECT_EQ(f.Totals.SSPToDate, 0);

    f.Monthly.PayCategory = 7;
    // shown still holds 72.55 from the first call, so the 0 proves that a partner's amount is
    // cleared.
    payrun::CalculateSSP(f.State, 2000, 5, shown, true);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(f.Totals.SSPToDate, 0);
}

struct StatutoryCase {
    const char* Name;
    StatutoryPayKind Kind;
    // For SMP and SAP these weeks pay 90 % of earnings uncapped; LowerWeeks pay the lesser of that
    // and the standard rate.
    int HigherWeeks;
    int LowerWeeks;
    double AverageMonthlyPay;
    double Paid;
};

// GoogleTest finds this overload through the parameter's type, so it must stay in the namespace of
// StatutoryCase; without it a failing case is shown as raw bytes.
void PrintTo(const StatutoryCase& c, std::ostream* os) {
    *os << c.Name;
}

class StatutoryPay : public testing::TestWithParam<StatutoryCase> {};

TEST_P(StatutoryPay, WeeksAtTheRates) {
    const StatutoryCase& c = GetParam();
    CalculationFixture f;
    f.Totals.SMPToDate = 10;
    f.Totals.SPPToDate = 20;
    f.Totals.SAPToDate = 30;
    payrun::CalculateStatutoryPay(f.State, c.HigherWeeks, c.LowerWeeks, c.AverageMonthlyPay, true, c.Kind);
    float paid = c.Kind == StatutoryPayKind::SMP   ? f.Monthly.SMPPaid
                 : c.Kind == StatutoryPayKind::SPP ? f.Monthly.SPPPaid
                                                   : f.Monthly.SAPPaid;
    float total = c.Kind == StatutoryPayKind::SMP   ? f.Totals.SMPToDate - 10
                  : c.Kind == StatutoryPayKind::SPP ? f.Totals.SPPToDate - 20
                                                    : f.Totals.SAPToDate - 30;
    EXPECT_NEAR(paid, c.Paid, 0.0001);
    EXPECT_NEAR(total, c.Paid, 0.0001);
}

// Standard rate 112.75 a week.
INSTANTIATE_TEST_SUITE_P(
    Weeks, StatutoryPay,
    testing::Values(
        // 90 % of 461.5385 is 415.3846, rounded up to 415.39; lower weeks at the standard rate.
        StatutoryCase{"SMPBothRates", StatutoryPayKind::SMP, 2, 2, 2000, 1056.28},
        // The weekly earnings are not rounded first: 90 % of 100.003846 is 90.003461, which rounds up.
        StatutoryCase{"SMPFractionOfAPennyRoundsUp", StatutoryPayKind::SMP, 1, 0, 433.35, 90.01},
        // 90 % comes to 112.75 exactly after rounding up: the standard rate is paid.
        StatutoryCase{"SMPNinetyPercentAtStandard", StatutoryPayKind::SMP, 0, 3, 542.87, 338.25},
        StatutoryCase{"SMPNinetyPercentBelowStandard", StatutoryPayKind::SMP, 0, 3, 542.82, 338.22},
        StatutoryCase{"SMPNoWeeks", StatutoryPayKind::SMP, 0, 0, 2000, 0},
        StatutoryCase{"SAPLikeSMP", StatutoryPayKind::SAP, 2, 2, 2000, 1056.28},
        StatutoryCase{"SPPBelowStandard", StatutoryPayKind::SPP, 0, 2, 400, 166.16},
        StatutoryCase{"SPPIgnoresHigherWeeks", StatutoryPayKind::SPP, 3, 0, 400, 0},
        StatutoryCase{"SPPCappedAtStandard", StatutoryPayKind::SPP, 0, 2, 2000, 225.50}));

// Calculating one kind clears all three amounts: the call is for SPP, yet the 5s in SMPPaid and
// SAPPaid go to 0 too.
TEST(CalculateStatutoryPay, PartnerGetsNoStatutoryPay) {
    CalculationFixture f;
    f.Monthly.PayCategory = 7;
    f.Monthly.SMPPaid = 5;
    f.Monthly.SPPPaid = 5;
    f.Monthly.SAPPaid = 5;
    payrun::CalculateStatutoryPay(f.State, 2, 2, 2000, true, StatutoryPayKind::SPP);
    EXPECT_EQ(f.Monthly.SMPPaid, 0);
    EXPECT_EQ(f.Monthly.SPPPaid, 0);
    EXPECT_EQ(f.Monthly.SAPPaid, 0);
    EXPECT_EQ(f.Totals.SPPToDate, 0);
}

// Monthly earnings times 12 / 52 give the week's, and 90 % of that is raised to a whole penny. An
// allowance for binary error must be smaller than the 0.0077 of a penny by which 1000.23 goes
// over, yet large enough that 13.00 gains no penny.
TEST(StatutoryPayHigherRate, NinetyPercentOfUnroundedEarningsRoundedUp) {
    const std::pair<double, double> cases[] = {
        {433.35, 90.01},
        {400.00, 83.08},
        {433.33, 90.00},   // 89.99931 a week
        {1000.23, 207.75}, // 207.740077: under a hundredth of a penny over, still rounded up
        {1300.00, 270.00}, // exactly 270 a week: no penny added
        {13.00, 2.70},     // exactly 2.70, held a hair above it in binary
        {0, 0},
    };
    for (auto [monthly, weekly] : cases)
        EXPECT_NEAR(payrun::StatutoryPayHigherRate(monthly), weekly, 0.0001) << monthly;
}

TEST(CalculateStatutoryPay, HigherRateWeeksPayTheRoundedUpRate) {
    CalculationFixture f;
    // The rate is rounded before it is multiplied by the weeks: 2 x 207.75 is 415.50, where
    // rounding the product would give 415.49.
    payrun::CalculateStatutoryPay(f.State, 2, 0, 1000.23, true, StatutoryPayKind::SMP);
    EXPECT_NEAR(f.Monthly.SMPPaid, 415.50, 0.001);
    EXPECT_NEAR(f.Totals.SMPToDate, 415.50, 0.001);
}

} // namespace
