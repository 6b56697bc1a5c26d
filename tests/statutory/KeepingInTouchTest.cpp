#include <gtest/gtest.h>

#include "StatutoryFixture.h"
#include "statutory/NewScheme.h"

using namespace statutory;
using statutory_test::D;
using statutory_test::Kit;
using statutory_test::StatutoryFixture;

namespace {

struct DaysCase {
    const char* Name;
    const char* MaternityStart;
    const char* ReturnToWork;
    const char* PaidPeriodEnd;
    int Period;
    double MonthlyAmount;
    const char* KITDate;
    double KITPayment;
    double Extra;
};

void PrintTo(const DaysCase& c, std::ostream* os) {
    *os << c.Name;
}

class KeepingInTouchPay : public testing::TestWithParam<DaysCase> {};

TEST_P(KeepingInTouchPay, PaymentAboveTheShareOfADayTheLeavePays) {
    const DaysCase& c = GetParam();
    store::EmployeeRecord e;
    store::ClearEmployeeRecord(e);
    e.MaternityStartDate.Set(c.MaternityStart);
    e.ReturnToWorkDate.Set(c.ReturnToWork);
    e.PaidPeriodEndDate.Set(c.PaidPeriodEnd);
    e.KITDays[0] = Kit(c.KITDate, static_cast<float>(c.KITPayment));
    e.KITDays[1] = Kit("15/05/2007", 500); // another month
    EXPECT_NEAR(CountStatutoryPayDaysInMonth(e, c.Period, c.MonthlyAmount, 0), c.Extra, 0.001);
}

// June 2007 (tax month 3) has 30 days; each amount is 60.00 a day over the days the leave pays.
INSTANTIATE_TEST_SUITE_P(
    June, KeepingInTouchPay,
    testing::Values(
        // 1800 over 30 days: 100 - 60.
        DaysCase{"WholeMonth", "01/03/2007", "01/03/2008", "01/01/2008", 3, 1800, "15/06/2007", 100, 40},
        DaysCase{"BelowTheShare", "01/03/2007", "01/03/2008", "01/01/2008", 3, 1800, "15/06/2007", 50, 0},
        // Leave from 10 June: 21 days, 1260 / 21.
        DaysCase{"LeaveStarts", "10/06/2007", "01/03/2008", "01/01/2008", 3, 1260, "15/06/2007", 100, 40},
        // A day before the leave starts is not paid by it: the whole 100.
        DaysCase{"DayBeforeTheLeave", "20/06/2007", "01/03/2008", "01/01/2008", 3, 660, "15/06/2007", 100,
                 100},
        // Back on 20 June: 19 days, 1140 / 19.
        DaysCase{"DayBeforeTheReturn", "01/03/2007", "20/06/2007", "01/01/2008", 3, 1140, "15/06/2007", 100,
                 40},
        // Back on 10 June: the 15th is after the return, so nothing is set against it.
        DaysCase{"DayAfterTheReturn", "01/03/2007", "10/06/2007", "01/01/2008", 3, 540, "15/06/2007", 100,
                 100},
        // Paid period to 20 June: 20 days, 1200 / 20.
        DaysCase{"DayInThePaidPeriod", "01/03/2007", "01/03/2008", "20/06/2007", 3, 1200, "15/06/2007", 100,
                 40},
        // Paid period to 10 June: the 15th is an unpaid day.
        DaysCase{"UnpaidDay", "01/03/2007", "01/03/2008", "10/06/2007", 3, 600, "15/06/2007", 100, 100},
        // First day 5 June and back on 25 June: the 20 days 5..24 June, 1200 / 20 (the later rule alone
        // counted 24 days, a share of 50).
        DaysCase{"FirstDayAndReturnInOneMonth", "05/06/2007", "25/06/2007", "01/01/2008", 3, 1200,
                 "15/06/2007", 100, 40},
        // Back on 10 June, paid period to 20 June: the 9 days 1..9 June, 540 / 9 (the later rule alone
        // counted 20 days, a share of 27).
        DaysCase{"ReturnBeforeThePaidPeriodEnds", "01/03/2007", "10/06/2007", "20/06/2007", 3, 540,
                 "05/06/2007", 100, 40},
        // Back on 1 June: no day of leave, no share.
        DaysCase{"NoDaysOfLeave", "01/03/2007", "01/06/2007", "01/01/2008", 3, 600, "15/06/2007", 100, 100},
        // No leave set up: no day of leave.
        DaysCase{"BlankDates", "", "", "", 3, 1800, "15/06/2007", 100, 100},
        DaysCase{"OtherMonth", "01/03/2007", "01/03/2008", "01/01/2008", 4, 1800, "15/06/2007", 100, 0},
        // December has 31 days: 1550 / 31 = 50.
        DaysCase{"DecemberHas31Days", "01/03/2007", "01/03/2008", "01/02/2008", 9, 1550, "31/12/2007", 100,
                 50},
        DaysCase{"PeriodOutsideTheYear", "01/03/2007", "01/03/2008", "01/02/2008", 13, 1550, "31/12/2007",
                 100, 0}),
    [](const testing::TestParamInfo<DaysCase>& info) { return std::string(info.param.Name); });

TEST(KeepingInTouchPay, AContractPaysDaysAfterTheThirtyNineWeeksOnlyInABandThatPays) {
    StatutoryFixture f;
    // Paid period to 10 June 2007: the leave starts 272 days earlier, on 11 September 2006.
    const int first = D("10/06/2007") - 272;
    SetLeaveDates(f.Employee, first, LeaveDatesFrom(first).LeaveEnd);
    f.Employee.KITDays[0] = Kit("15/06/2007", 100);
    f.Employee.HasContractualMaternityPay = 1;
    // 26 weeks of full pay, then 26 of half pay: 15 June is in the half-pay band, so all 30 days of June
    // are paid; 1800 / 30 = 60.
    f.Employee.ContractualMaternityBands = {{{26, 1}, {26, 2}, {0, 0}, {0, 0}, {0, 0}}};
    EXPECT_TRUE(LeavePaysDay(f.Employee, D("15/06/2007")));
    EXPECT_NEAR(CountStatutoryPayDaysInMonth(f.Employee, 3, 0, 1800), 40, 0.001);
    // 26 weeks full, 13 SMP only, 13 unpaid: from 11 June the band is unpaid; 10 days at 600 / 10.
    f.Employee.ContractualMaternityBands = {{{26, 1}, {13, 3}, {13, 4}, {0, 0}, {0, 0}}};
    EXPECT_FALSE(LeavePaysDay(f.Employee, D("15/06/2007")));
    EXPECT_TRUE(LeavePaysDay(f.Employee, D("10/06/2007")));
    EXPECT_NEAR(CountStatutoryPayDaysInMonth(f.Employee, 3, 600, 0), 100, 0.001);
    f.Employee.KITDays[0] = Kit("05/06/2007", 100);
    EXPECT_NEAR(CountStatutoryPayDaysInMonth(f.Employee, 3, 600, 0), 40, 0.001);
}

} // namespace

TEST(KeepingInTouchDays, EnteredRowsAreCheckedAndStoredInOrder) {
    // A blank row between two days, a two-digit year, and a day without pay.
    const std::vector<EnteredKITDay> days = {{"", 0}, {"21/05/2007", 100}, {"  ", 0}, {"4/6/07", 0}, {"", 0}};
    EXPECT_FALSE(KITDaysRefusal(days));
    const auto question = KITDayWithoutPayQuestion(days);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->Title, "No pay entered");
    store::EmployeeRecord e{};
    e.KITDays[3].Date.Set("01/01/2007"); // an earlier day no longer entered
    e.KITDays[3].Payment = 50;
    StoreKITDays(e, days);
    EXPECT_EQ(e.KITDays[0].Date.Trimmed(), "21/05/2007");
    EXPECT_FLOAT_EQ(e.KITDays[0].Payment, 100);
    EXPECT_EQ(e.KITDays[1].Date.Trimmed(), "04/06/2007");
    EXPECT_FLOAT_EQ(e.KITDays[1].Payment, 0);
    for (size_t k = 2; k < e.KITDays.size(); ++k) {
        EXPECT_TRUE(e.KITDays[k].Date.IsBlank()) << k;
        EXPECT_FLOAT_EQ(e.KITDays[k].Payment, 0) << k;
    }

    struct Case {
        std::vector<EnteredKITDay> Days;
        const char* Refused; // the row named, or "" when taken
    };
    const Case cases[] = {
        {{{"21/05/2007", 10}, {"31/02/2008", 10}}, "number  2 "},
        {{{"", 0}, {"", 0}, {"next week", 10}}, "number  3 "},
        {{{"21/05/2007", 0.004}}, ""},
    };
    for (const Case& c : cases) {
        const auto refusal = KITDaysRefusal(c.Days);
        EXPECT_EQ(refusal.has_value(), *c.Refused != '\0') << c.Refused;
        if (refusal) {
            EXPECT_NE(refusal->Text.find(c.Refused), std::string::npos) << refusal->Text;
        }
    }
    EXPECT_TRUE(KITDayWithoutPayQuestion({{"21/05/2007", 0.004}}));
    EXPECT_FALSE(KITDayWithoutPayQuestion({{"21/05/2007", 0.005}, {"", 0}}));
}

TEST(BackdatedSMPCalculator, RefusesAMissingAverageAndAsksWhenTheOriginalIsHigher) {
    struct Case {
        double Old, New;
        const char* Missing;
        bool Asks;
    };
    const Case cases[] = {
        {0, 1500, "original", false}, {1400, 0.004, "new", false}, {1400, 1500, "", false},
        {1500, 1400, "", true},       {1500, 1500, "", false},
    };
    for (const Case& c : cases) {
        const auto missing = BackdatedSMPMissingAverage(c.Old, c.New);
        EXPECT_EQ(missing.has_value(), *c.Missing != '\0') << c.Old << " " << c.New;
        if (missing) {
            EXPECT_EQ(missing->Title, "Data is missing");
            EXPECT_NE(missing->Text.find(std::string("the ") + c.Missing + " Average"), std::string::npos);
        } else // asked only once both averages are given
            EXPECT_EQ(BackdatedSMPLowerAverageQuestion(c.Old, c.New).has_value(), c.Asks)
                << c.Old << " " << c.New;
    }
}
