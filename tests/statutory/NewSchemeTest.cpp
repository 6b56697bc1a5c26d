#include <gtest/gtest.h>

#include "StatutoryFixture.h"
#include "statutory/NewScheme.h"
#include "statutory/TaxMonthDates.h"

using namespace statutory;
using statutory_test::D;
using statutory_test::StatutoryFixture;

namespace {

// Leave from 14/05/2007 on an average of 1500.00 a month, return at the 52-week date.
struct Leave : StatutoryFixture {
    store::TempAdjustmentRecord Adjustment;
    Leave() {
        Adjustment.StatutoryPayAverageMonthlyPay = 1500;
        SetLeaveDates(Employee, D("14/05/2007"), LeaveDatesFrom(D("14/05/2007")).LeaveEnd);
    }
    void Contract(std::array<std::pair<float, int>, 5> bands) {
        Employee.HasContractualMaternityPay = 1;
        for (size_t b = 0; b < 5; ++b)
            Employee.ContractualMaternityBands[b] = {bands[b].first,
                                                     static_cast<std::int16_t>(bands[b].second)};
    }
    NewSchemeMonth Month(int period) { return CalculateNewSchemeMonth(Employee, Adjustment, Tax, period); }
};

struct MonthCase {
    const char* Name;
    int Period;
    int High, Low, Unpaid, Outside;
    double Statutory;
    double NormalPay;
};

} // namespace

TEST(NewScheme, LeaveDatesAndDailyRates) {
    Leave l;
    EXPECT_EQ(l.Employee.HighRatePayEndDate.Trimmed(), "24/06/2007");
    EXPECT_EQ(DateText(LeaveDatesFrom(D("14/05/2007")).Week26End), "11/11/2007");
    EXPECT_EQ(l.Employee.PaidPeriodEndDate.Trimmed(), "10/02/2008");
    EXPECT_EQ(l.Employee.LeavePeriodEndDate.Trimmed(), "11/05/2008");
    const NewSchemeMonth m = l.Month(2);
    // The weekly 90 % rate is 311.54 (a fraction of a penny rounds up), over seven days.
    EXPECT_NEAR(m.HighRateDaily, 44.5057, 1e-4);
    EXPECT_NEAR(m.LowRateDaily, 16.1071, 1e-4);
    EXPECT_NEAR(m.DailySalary, 49.3151, 1e-4);

    l.Adjustment.StatutoryPayKind = KindSAP;
    EXPECT_DOUBLE_EQ(l.Month(2).HighRateDaily, l.Month(2).LowRateDaily);
    l.Adjustment.StatutoryPayKind = KindSMP;
    l.Adjustment.StatutoryPayAverageMonthlyPay = 400; // 90 % of 92.31 a week is below the standard rate
    EXPECT_DOUBLE_EQ(l.Month(2).HighRateDaily, l.Month(2).LowRateDaily);
}

class NewSchemeMonthLoop : public testing::TestWithParam<MonthCase> {};

TEST_P(NewSchemeMonthLoop, DayClassesAndAmounts) {
    const MonthCase& c = GetParam();
    Leave l;
    const NewSchemeMonth m = l.Month(c.Period);
    EXPECT_EQ(m.HighRateDays, c.High);
    EXPECT_EQ(m.LowRateDays, c.Low);
    EXPECT_EQ(m.UnpaidDays, c.Unpaid);
    EXPECT_EQ(m.OutsideLeaveDays, c.Outside);
    EXPECT_EQ(m.HasUnpaidDays, c.Unpaid > 0);
    EXPECT_NEAR(m.StatutoryAmount, c.Statutory, 1e-6);
    EXPECT_NEAR(m.NormalPay, c.NormalPay, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewSchemeMonthLoop,
                         // April is normal work throughout: the month's salary, not 30 x 49.3151.
                         testing::Values(MonthCase{"April", 1, 0, 0, 0, 30, 0, 1500.00},
                                         // 1500 x 12 / 52 = 346.1538 a week; 90 % = 311.5385, up to
                                         // 311.54; / 7 = 44.50571 a day; x 18 = 801.1029, up to 801.11.
                                         MonthCase{"MayFirstMonth", 2, 18, 0, 0, 13, 801.11, 641.10},
                                         MonthCase{"JuneHigherRateEnds", 3, 24, 6, 0, 0, 1164.78, 0},
                                         MonthCase{"JulyWholeMonth", 4, 0, 31, 0, 0, 499.33, 0},
                                         MonthCase{"DecemberHas31Days", 9, 0, 31, 0, 0, 499.33, 0},
                                         MonthCase{"FebruaryPaidPeriodEnds", 11, 0, 10, 19, 0, 161.08, 0},
                                         MonthCase{"MarchUnpaid", 12, 0, 0, 31, 0, 0, 0}),
                         [](const testing::TestParamInfo<MonthCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(NewScheme, ReturnMonthPaysNormalWorkAfterTheReturn) {
    Leave l;
    l.Employee.ReturnToWorkDate.Set("15/10/2007");
    NewSchemeMonth m = l.Month(7);
    EXPECT_EQ(m.LowRateDays, 14);
    EXPECT_EQ(m.OutsideLeaveDays, 17);
    l.Employee.ReturnToWorkDate.Set("01/10/2007");
    l.Contract({{{8, 1}, {18, 2}, {13, 3}, {13, 4}, {0, 0}}});
    m = l.Month(7);
    EXPECT_EQ(m.StatutoryAmount, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(m.ContractNormalPay), 1500.0f);
    EXPECT_EQ(m.ContractualAmount, 0);
}

TEST(NewScheme, AReturnOnTheFirstPaysTheMonthsSalary) {
    // Back on 1 October (31 days) without a contract: 1500.00, where 31 x 49.3151 would be 1528.77.
    Leave l;
    l.Employee.ReturnToWorkDate.Set("01/10/2007");
    const NewSchemeMonth october = l.Month(7);
    EXPECT_EQ(october.OutsideLeaveDays, 31);
    EXPECT_EQ(october.StatutoryAmount, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(october.NormalPay), 1500.0f);
    EXPECT_NEAR(FixTotalPay(PayBoxesFrom(october, 0), false), 1500.00, 1e-6);
    // Back on the 2nd: one day of leave, the rest by the day.
    l.Employee.ReturnToWorkDate.Set("02/10/2007");
    EXPECT_NEAR(l.Month(7).NormalPay, 1479.46, 1e-6); // 30 x 49.31507 = 1479.452, up to 1479.46
}

TEST(NewScheme, AReturnInsideTheFirstMonthEndsTheLeave) {
    // Leave 14 May, back 25 May: 11 days of leave (14..24), 20 of normal work (1..13 and 25..31).
    Leave l;
    l.Employee.ReturnToWorkDate.Set("25/05/2007");
    NewSchemeMonth may = l.Month(2);
    EXPECT_EQ(may.HighRateDays, 11);
    EXPECT_EQ(may.OutsideLeaveDays, 20);
    EXPECT_NEAR(may.StatutoryAmount, 489.57, 1e-6); // 11 x 44.50571 = 489.563, up to 489.57
    EXPECT_NEAR(may.NormalPay, 986.31, 1e-6);       // 20 x 49.31507 = 986.301, up to 986.31

    // Under a contract of half pay with SMP first: band 1 holds the 11 days of leave only, at
    // 49.31507 / 2 + 16.10714 = 40.76468 a day: 448.411, up to 448.42.
    l.Contract({{{26, 2}, {13, 3}, {13, 4}, {0, 0}, {0, 0}}});
    may = l.Month(2);
    EXPECT_EQ(may.BandDays[0], 11);
    EXPECT_EQ(may.ContractNormalDays, 20);
    EXPECT_NEAR(may.ContractualAmount, 448.42, 1e-6);
    EXPECT_NEAR(may.ContractNormalPay, 986.31, 1e-6);
    EXPECT_FALSE(may.ContractFullSalary);
    // SMP of 489.57 is above the contract's 448.42, so SMP is paid: 489.57 + 986.31.
    EXPECT_NEAR(FixTotalPay(PayBoxesFrom(may, 0), true), 1475.88, 1e-6);

    // A full-salary band: the month is still the month's salary, the normal days included.
    l.Contract({{{8, 1}, {18, 2}, {13, 3}, {13, 4}, {0, 0}}});
    may = l.Month(2);
    EXPECT_TRUE(may.ContractFullSalary);
    EXPECT_EQ(may.ContractNormalDays, 20);
    EXPECT_NEAR(may.ContractualAmount, 1500 - 986.31, 1e-3);
}

TEST(NewScheme, KeepingInTouchPayReachesThePostsInAFullSalaryMonth) {
    Leave l;
    payrun::StandingPaySnapshot standing;
    standing.StandardPayAmounts = {1500, 0, 0, 0, 0};
    PayrunEmployee who{l.Employee, standing, 1};
    l.Contract({{{8, 1}, {18, 2}, {13, 3}, {13, 4}, {0, 0}}});
    l.Employee.KITDays[0] = statutory_test::Kit("21/05/2007", 100);
    const NewSchemeMonth may = l.Month(2);
    ASSERT_TRUE(may.ContractFullSalary);
    // The 18 days of leave share the larger of 801.11 and 858.90: 47.7167 a day; 100 - 47.7167 = 52.28.
    EXPECT_NEAR(may.KITExtraPay, 100 - 858.90 / 18, 1e-4);
    const PayBoxes boxes = PayBoxesFrom(may, 0);
    const double total = FixTotalPay(boxes, true);
    EXPECT_NEAR(total, 1552.28, 1e-6); // 858.90 + 641.10 + 52.28
    StoreNewSchemeResult(l.Adjustment, may, total, boxes, who, l.Tax);
    EXPECT_FLOAT_EQ(l.Adjustment.PostSalary[0], 1552.28f);

    // Several posts: each keeps its standing amount and the first in use takes the extra.
    store::SetInUse(l.Employee.Posts[0].InUse, false);
    store::SetInUse(l.Employee.Posts[2].InUse, true);
    store::SetInUse(l.Employee.Posts[3].InUse, true);
    standing.StandardPayAmounts = {0, 0, 1000, 500, 0};
    PayrunEmployee several{l.Employee, standing, 2};
    l.Adjustment.PostSalary = {7, 7, 7, 7, 7};
    const int note = PlaceMonthPayment(l.Adjustment, total, true, several, 52.28);
    EXPECT_EQ(note, 0);
    EXPECT_FLOAT_EQ(l.Adjustment.PostSalary[0], 7.0f); // not in use: left as it was
    EXPECT_FLOAT_EQ(l.Adjustment.PostSalary[2], 1052.28f);
    EXPECT_FLOAT_EQ(l.Adjustment.PostSalary[3], 500.0f);
}

TEST(NewScheme, ContractBandsOverTheMonths) {
    Leave l;
    l.Contract({{{8, 1}, {18, 2}, {13, 3}, {13, 4}, {0, 0}}});
    // May: the first month of leave in a full-salary band is a full-salary month.
    NewSchemeMonth may = l.Month(2);
    EXPECT_TRUE(may.ContractFullSalary);
    EXPECT_NEAR(may.ContractNormalPay, 641.10, 1e-6);
    EXPECT_NEAR(may.ContractualAmount, 858.90, 1e-3);
    // July: 8 days of full pay, then 23 of half pay with SMP.
    NewSchemeMonth july = l.Month(4);
    EXPECT_EQ(july.BandDays[0], 8);
    EXPECT_EQ(july.BandDays[1], 23);
    EXPECT_NEAR(july.ContractualAmount, 1332.11, 1e-6);
    EXPECT_NEAR(FixTotalPay(PayBoxesFrom(july, 0), true), 1332.11, 1e-6);
    EXPECT_EQ(BandDaysText(july, l.Employee, KindSMP), "(8 full pay days +23 half pay days with SMP)");
    // June lies wholly in band 1: the contract pays the monthly salary.
    NewSchemeMonth june = l.Month(3);
    EXPECT_TRUE(june.ContractFullSalary);
    EXPECT_FLOAT_EQ(static_cast<float>(june.ContractualAmount), 1500.0f);
}

TEST(NewScheme, FirstMonthPaysEachDayAtItsOwnBand) {
    Leave l;
    l.Contract({{{1, 1}, {25, 2}, {13, 3}, {13, 4}, {0, 0}}});
    const NewSchemeMonth may = l.Month(2);
    EXPECT_EQ(may.BandDays[0], 7);
    EXPECT_EQ(may.BandDays[1], 11);
    EXPECT_FALSE(may.ContractFullSalary);
    EXPECT_NEAR(may.ContractualAmount, 793.62, 1e-6);
}

TEST(NewScheme, KeepingInTouchDaysPayTheirExcess) {
    Leave l;
    l.Employee.KITDays[0] = statutory_test::Kit("21/05/2007", 100);
    l.Employee.KITDays[1] = statutory_test::Kit("22/05/2007", 20);  // below the day's share: nothing extra
    l.Employee.KITDays[2] = statutory_test::Kit("21/06/2007", 100); // another month
    const NewSchemeMonth may = l.Month(2);
    // 801.11 over the 18 days of leave in May is 44.5061 a day.
    EXPECT_NEAR(may.KITExtraPay, 100 - 801.11 / 18, 1e-4);
}

TEST(NewScheme, TotalPayTakesTheLargerOfStatutoryAndContractualPay) {
    PayBoxes b{801.11, 0, 641.10, 10, 5};
    EXPECT_NEAR(FixTotalPay(b, false), 1457.21, 1e-6);
    b.Contractual = 900;
    EXPECT_NEAR(FixTotalPay(b, true), 1551.10, 1e-6); // backdated SMP is only recovered under a contract
    b.Contractual = 500;
    EXPECT_NEAR(FixTotalPay(b, true), 1452.21, 1e-6);

    EXPECT_EQ((*TotalPayExplanation({801.11, 0, 0, 0, 0}, false))[1],
              "The employee is paid only the standard SMP payment this month.");
    EXPECT_EQ((*TotalPayExplanation({801.11, 0, 641.10, 10, 0}, false))[2],
              "work in the month.  There is an addition for a KIT day.");
    EXPECT_EQ((*TotalPayExplanation({0, 0, 0, 0, 0}, false))[0],
              "The employee SMP is zero because she is on unpaid leave. ");
    EXPECT_EQ((*TotalPayExplanation({400, 900, 0, 0, 0}, true))[0],
              "The employee is paid only the local contract maternity payment (Contractual) this month.");
    EXPECT_FALSE(TotalPayExplanation({-1, 0, 0, 0, 0}, false));
}

TEST(NewScheme, StoringTheMonth) {
    Leave l;
    payrun::StandingPaySnapshot standing;
    standing.StandardPayAmounts = {1500, 0, 0, 0, 0};
    standing.StandardPensionableHours = 150;
    PayrunEmployee who{l.Employee, standing, 1};
    l.Employee.PensionScheme = 1;
    l.Adjustment.EmployeePensionablePay = 10; // left from an earlier pass
    l.Contract({{{8, 1}, {18, 2}, {13, 3}, {13, 4}, {0, 0}}});
    const NewSchemeMonth may = l.Month(2);
    NewSchemeOutcome out = StoreNewSchemeResult(l.Adjustment, may, 1500, PayBoxesFrom(may, 0), who, l.Tax);
    EXPECT_TRUE(out.PensionSettingsMessage);
    EXPECT_FALSE(out.PensionPage);
    EXPECT_FLOAT_EQ(l.Adjustment.EmployeePensionablePay, 1500.0f);
    EXPECT_FLOAT_EQ(l.Adjustment.PensionableHours, 150.0f);
    EXPECT_FLOAT_EQ(l.Adjustment.PostSalary[0], 1500.0f);
    EXPECT_FLOAT_EQ(l.Adjustment.SMPNewScheme, 801.11f);
    EXPECT_EQ(l.Adjustment.StatutoryPayScheme, 1);

    const NewSchemeMonth march = l.Month(12);
    out = StoreNewSchemeResult(l.Adjustment, march, 0, PayBoxesFrom(march, 0), who, l.Tax);
    EXPECT_TRUE(out.UnpaidLeaveMessage);
    EXPECT_TRUE(out.PensionPage);
    EXPECT_DOUBLE_EQ(out.EmployeePensionablePay, 4 * 112.75);

    l.Adjustment.StatutoryPayKind = KindSAP;
    PayBoxes sap = PayBoxesFrom(l.Month(4), 0);
    sap.Statutory = 300;
    StoreNewSchemeResult(l.Adjustment, l.Month(4), 1000, sap, who, l.Tax);
    EXPECT_FLOAT_EQ(l.Adjustment.SAPNewScheme, 300.0f);
    EXPECT_FLOAT_EQ(l.Adjustment.SMPNewScheme, 0.0f);
    EXPECT_FLOAT_EQ(l.Adjustment.PostSalary[0], 1000.0f);
}

TEST(NewScheme, CalculateRefusals) {
    Leave l;
    EXPECT_EQ(CheckNewSchemeMonth(l.Employee, "  ", 2), MonthRefusal::NoReturnDate);
    EXPECT_EQ(CheckNewSchemeMonth(l.Employee, "31/02/2008", 2), MonthRefusal::BadReturnDate);
    EXPECT_EQ(CheckNewSchemeMonth(l.Employee, "13/05/2007", 2), MonthRefusal::ReturnBeforeStart);
    EXPECT_EQ(CheckNewSchemeMonth(l.Employee, "14/05/2007", 1), MonthRefusal::NotReachedYet);
    EXPECT_EQ(CheckNewSchemeMonth(l.Employee, "14/06/2007", 5), MonthRefusal::ReturnedToWork);
    EXPECT_EQ(CheckNewSchemeMonth(l.Employee, "14/05/2007", 2), MonthRefusal::None);
}

TEST(NewScheme, ContractChecks) {
    using Bands = std::array<store::ContractualMaternityBand, 5>;
    EXPECT_FALSE(CheckContractBands(Bands{{{8, 1}, {18, 2}, {13, 3}, {13, 4}, {0, 0}}}));
    EXPECT_EQ(CheckContractBands(Bands{{{8, 1}, {17, 2}, {13, 3}, {14, 4}, {0, 0}}})->Title,
              "Too manny unpaid weeks");
    EXPECT_EQ(CheckContractBands(Bands{{{8, 1}, {17, 2}, {13, 3}, {13, 4}, {0, 0}}})->Title,
              "Need to define 52 weeks");
    EXPECT_EQ(CheckContractBands(Bands{{{8, 0}, {18, 2}, {13, 3}, {13, 4}, {0, 0}}})->Title,
              "Payment setting is missing");
    EXPECT_EQ(CheckContractBands(Bands{{{8, 1}, {18, 2}, {13, 3}, {13, 4}, {0, 3}}})->Title,
              "Number of weeks is missing");
}

TEST(NewScheme, BackdatedSMPCountsOnlyPaidDays) {
    Leave l;
    SetLeaveDates(l.Employee, D("11/01/2008"), D("08/01/2009")); // 50 days before March
    // 1600 against 1500: the weekly 90 % rates 332.31 and 311.54; the standard rate is below both, so only
    // the first 42 days differ.
    const double highDiff = static_cast<float>(332.31 / 7) - static_cast<float>(311.54 / 7);
    EXPECT_NEAR(BackdatedSMP(l.Employee, KindSMP, 1500, 1600, l.Tax, 12), 42 * highDiff, 0.006);
    EXPECT_EQ(BackdatedSMP(l.Employee, KindSAP, 1500, 1600, l.Tax, 12), 0);
    EXPECT_EQ(BackdatedSMP(l.Employee, KindSMP, 1500, 1600, l.Tax, 10), 0); // not started by January
    // 450 against 400 pays every day at 90 % of earnings (93.47 and 83.08 a week). The leave of 14/05/2007
    // was paid for 273 days before its paid period ended on 10/02/2008; March adds nothing for the days
    // after.
    Leave old;
    const double diff = static_cast<float>(93.47 / 7) - static_cast<float>(83.08 / 7);
    EXPECT_NEAR(BackdatedSMP(old.Employee, KindSMP, 400, 450, old.Tax, 12), 273 * diff, 0.006);
    EXPECT_NEAR(BackdatedSMP(old.Employee, KindSMP, 450, 400, old.Tax, 12), -273 * diff, 0.006);
}

TEST(NewScheme, RemoveClearsTheSetupButNotTheAverage) {
    Leave l;
    l.Employee.StatutoryPayAverageSalary = 1500;
    l.Contract({{{8, 1}, {18, 2}, {13, 3}, {13, 4}, {0, 0}}});
    l.Employee.KITDays[0] = statutory_test::Kit("21/05/2007", 100);
    RemoveLeaveSetup(l.Employee);
    EXPECT_TRUE(l.Employee.MaternityStartDate.IsBlank());
    EXPECT_TRUE(l.Employee.ReturnToWorkDate.IsBlank());
    EXPECT_EQ(l.Employee.HasContractualMaternityPay, 0);
    EXPECT_EQ(l.Employee.ContractualMaternityBands[0].PayBasis, 0);
    EXPECT_TRUE(l.Employee.KITDays[0].Date.IsBlank());
    EXPECT_FLOAT_EQ(l.Employee.StatutoryPayAverageSalary, 1500.0f);
}
