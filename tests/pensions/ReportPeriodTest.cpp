#include <gtest/gtest.h>

#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"

using namespace pensions;

TEST(ReportPeriod, KindsMapToTaxMonths) {
    struct Case {
        int Type, Number, First, Last;
    };
    for (const Case c : {Case{1, 7, 7, 7}, Case{2, 1, 1, 3}, Case{2, 4, 10, 12}, Case{3, 1, 1, 6},
                         Case{3, 2, 7, 12}, Case{4, 0, 1, 12}}) {
        const auto p = PensionPeriod(c.Type, c.Number);
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(p.ReportMonthsSelected[m], m >= c.First && m <= c.Last ? 1 : 0)
                << "type " << c.Type << " number " << c.Number << " month " << m;
    }
    // The statement cards flag with -1, and chosen months are taken as ticked.
    std::array<bool, 13> chosen{};
    chosen[11] = chosen[1] = true;
    const auto p = StatementPeriod(4, 0, chosen);
    EXPECT_EQ(p.ReportMonthsSelected[1], -1);
    EXPECT_EQ(p.ReportMonthsSelected[11], -1);
    EXPECT_EQ(p.ReportMonthsSelected[2], 0);
    EXPECT_EQ(StatementPeriod(0, 2).ReportMonthsSelected[3], 0);
    EXPECT_EQ(StatementPeriod(0, 2).ReportMonthsSelected[4], -1);
    EXPECT_EQ(StatementPeriod(0, 2).ReportMonthsSelected[7], 0);
}

TEST(ReportPeriod, HeadingsAndSentences) {
    EXPECT_EQ(StatementHeading(StatementPeriod(0, 4)),
              "Statement of staff pay for the quarter ended  March  2008");
    EXPECT_EQ(StatementHeading(StatementPeriod(1, 1)), "Statement of staff pay for the month  April    2007");
    EXPECT_EQ(StatementHeading(StatementPeriod(1, 10)),
              "Statement of staff pay for the month  January    2008");
    EXPECT_EQ(StatementHeading(StatementPeriod(1, 9)),
              "Statement of staff pay for the month  December    2007");
    std::array<bool, 13> chosen{};
    chosen[11] = chosen[1] = true;
    EXPECT_EQ(ChosenMonthsLine(StatementPeriod(4, 0, chosen)), "April    February");
    EXPECT_EQ(PensionPeriodSentence(PensionPeriod(2, 4)),
              "Figures are for the quarter January, February and March 2008");
    EXPECT_EQ(PensionPeriodSentence(PensionPeriod(4, 0)),
              " Figures are for the whole year, April 2007 to March 2008 (incl)");
    EXPECT_EQ(PensionPeriodSentence(PensionPeriod(1, 5), true),
              "Figures are for a single month - August      ");
    EXPECT_EQ(PensionPeriodLabel(PensionPeriod(1, 11)).Value, "February 2008");
    EXPECT_EQ(PrintedOn({"01/05/2007", "9:05 AM"}), "Printed on 01/05/2007 (9:05 AM)");
}

TEST(PensionFigures, WholeTimeDays) {
    struct Case {
        int Month;
        double Hours, WholeTime, Days;
        bool Flagged;
    };
    for (const Case c : {Case{11, 60, 160.6, 29 * 60 / 160.6, false}, Case{1, 65, 130, 15, false},
                         Case{1, 78.5, 157, 15, false}, Case{5, 40, 0, 0, true}}) {
        const auto d = PartTimeDays(c.Month, c.Hours, c.WholeTime);
        EXPECT_NEAR(d.Days, c.Days, 1e-9);
        EXPECT_EQ(d.NoWholeTimeHours, c.Flagged);
    }
}

TEST(PensionFigures, MembershipDaysFromTheJoinDate) {
    const auto october = JoinInYear("15/10/2007");
    EXPECT_EQ(october.Month, 7);
    int days = 0;
    for (int m = 1; m <= 12; ++m)
        days += MembershipDays(october, m);
    EXPECT_EQ(days, 169);
    EXPECT_EQ(MembershipDays(JoinInYear("29/02/2008"), 11), 1);
    EXPECT_EQ(MembershipDays(JoinInYear("10/02/2008"), 11), 20);
    for (const char* none : {"", "31/03/2007", "01/04/2008", "rubbish"})
        EXPECT_EQ(JoinInYear(none).Month, 0) << none;
    int whole = 0;
    for (int m = 1; m <= 12; ++m)
        whole += MembershipDays({}, m);
    EXPECT_EQ(whole, 366);
}

TEST(PensionFigures, VouchersReducePensionablePayNotBelowNought) {
    store::MonthlyRecord m;
    m.EmployeePensionablePay = 40;
    m.EmployerPensionablePay = 1200;
    m.ChildcareVouchers = 50;
    EXPECT_FLOAT_EQ(PensionablePayAfterVouchers(m, false), 40);
    m.VouchersReducePensionablePay = 1;
    EXPECT_FLOAT_EQ(PensionablePayAfterVouchers(m, false), 0);
    EXPECT_FLOAT_EQ(PensionablePayAfterVouchers(m, true), 1150);
    EXPECT_EQ(SDNumber("SD123"), "SD 123");
    EXPECT_EQ(SDNumber("SD"), "SD SD");
    EXPECT_EQ(SDNumber(""), "SD ");
}
