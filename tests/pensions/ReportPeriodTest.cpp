/*
 * Checks how a choice of period becomes a set of tax months and a line of text, and the day counts
 * and pensionable pay that rest on the same months. Month 1 is April and month 12 March, here of
 * 2007 to 2008. PensionPeriod and StatementPeriod both give a ReportPeriod, but number their kinds
 * differently and flag their months with different values. A choice made on a card goes through
 * FindPeriodChoiceGap first, and StatementPeriodOf then turns a complete one into a period.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"
#include "store/FixedText.h"

using namespace pensions;

TEST(ReportPeriod, KindsMapToTaxMonths) {
    struct Case {
        int Type, Number, First, Last;
    };
    for (const Case c : {Case{1, 7, 7, 7}, Case{2, 1, 1, 3}, Case{2, 4, 10, 12}, Case{3, 1, 1, 6},
                         Case{3, 2, 7, 12}, Case{4, 0, 1, 12}}) {
        // The kinds here are 1 month, 2 quarter, 3 half year and 4 whole year. StatementPeriod
        // counts otherwise (0 quarter, 1 month, 2 half year, 3 year), so a kind must not be
        // carried from one to the other.
        const auto p = PensionPeriod(c.Type, c.Number);
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(p.ReportMonthsSelected[m], m >= c.First && m <= c.Last ? 1 : 0)
                << "type " << c.Type << " number " << c.Number << " month " << m;
    }
    // The statement cards flag with -1, and chosen months are taken as ticked.
    std::array<bool, 13> chosen{};
    chosen[11] = chosen[1] = true;
    const auto p = StatementPeriod(4, 0, chosen);
    // A ticked month is -1 here and 1 in a pension period, so code that serves both has to test
    // for not 0.
    EXPECT_EQ(p.ReportMonthsSelected[1], -1);
    EXPECT_EQ(p.ReportMonthsSelected[11], -1);
    EXPECT_EQ(p.ReportMonthsSelected[2], 0);
    // Quarter 2 is months 4 to 6; months 3 and 7 are its neighbours on either side and must stay
    // clear.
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
    // The months are listed in the order of the tax year, April before February, whatever order
    // they were ticked in.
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
    // Days are the days of the month × hours / whole-time hours: for April 30 × 65 / 130 = 15, and
    // for February 2008, a leap year, 29 × 60 / 160.6, about 10.83. With no whole-time hours
    // nothing is divided; the result is 0 days and a flag.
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
    // 17 days of October from the 15th on, the joining day included, then 30 + 31 + 31 + 29 + 31.
    EXPECT_EQ(days, 169);
    EXPECT_EQ(MembershipDays(JoinInYear("29/02/2008"), 11), 1);
    EXPECT_EQ(MembershipDays(JoinInYear("10/02/2008"), 11), 20);
    // Month 0 stands for no joining within the year. The two dates lie one day outside it on
    // either side, and text that is no date is treated alike.
    for (const char* none : {"", "31/03/2007", "01/04/2008", "rubbish"})
        EXPECT_EQ(JoinInYear(none).Month, 0) << none;
    int whole = 0;
    // Without a join date the months count in full, which makes 366 days with the 29 of February.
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
    // 40 less 50 of vouchers stops at 0. The flag on the record decides whether vouchers are taken
    // off at all, and the second argument picks the employer's pay: 1200 - 50 = 1150.
    EXPECT_FLOAT_EQ(PensionablePayAfterVouchers(m, false), 0);
    EXPECT_FLOAT_EQ(PensionablePayAfterVouchers(m, true), 1150);
    EXPECT_EQ(SDNumber("SD123"), "SD 123");
    EXPECT_EQ(SDNumber("SD"), "SD SD");
    EXPECT_EQ(SDNumber(""), "SD ");
}

// The cards' period choice: what it lacks, in the order the cards ask, and the months a complete one covers
// (quarter q is months 3q-2..3q, half h months 6h-5..6h, month 1 April).
TEST(ReportPeriod, CardChoicesLackAnOptionAnEntryOrAMonthAndCoverTheirMonths) {
    std::array<bool, 13> none{};
    std::array<bool, 13> juneAndMarch{};
    juneAndMarch[3] = juneAndMarch[12] = true;
    struct Case {
        StatementPeriodChoice Choice;
        PeriodChoiceGap Gap;
        int Type, Number; // ReportPeriodType and ReportPeriodNumber of a complete choice
        std::vector<int> Months;
    };
    // A choice holds the option, the place in its list counted from 0, and the ticked months; -1
    // is nothing picked. The period's number is the place plus one, so entry 3 of the quarters is
    // quarter 4. The refused entries 4, 12 and 2 lie just past the ends of their lists.
    const Case cases[] = {
        {{-1, 0, juneAndMarch}, PeriodChoiceGap::NoOption, 0, 0, {}},
        {{5, 0, juneAndMarch}, PeriodChoiceGap::NoOption, 0, 0, {}},
        {{0, -1, none}, PeriodChoiceGap::NoEntry, 0, 0, {}},
        {{0, 4, none}, PeriodChoiceGap::NoEntry, 0, 0, {}},
        {{1, 12, none}, PeriodChoiceGap::NoEntry, 0, 0, {}},
        {{2, 2, none}, PeriodChoiceGap::NoEntry, 0, 0, {}},
        {{4, -1, none}, PeriodChoiceGap::NoMonths, 0, 0, {}},
        {{0, 0, none}, PeriodChoiceGap::None, 0, 1, {1, 2, 3}},
        {{0, 3, none}, PeriodChoiceGap::None, 0, 4, {10, 11, 12}},
        {{1, 0, none}, PeriodChoiceGap::None, 1, 1, {1}},
        {{1, 11, none}, PeriodChoiceGap::None, 1, 12, {12}},
        {{2, 1, none}, PeriodChoiceGap::None, 2, 2, {7, 8, 9, 10, 11, 12}},
        {{3, -1, none}, PeriodChoiceGap::None, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{4, -1, juneAndMarch}, PeriodChoiceGap::None, 4, 1, {3, 12}},
        // The year and chosen months have no list: an entry left in it is not looked at.
        {{3, 7, none}, PeriodChoiceGap::None, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.Choice.Option) + " entry " +
                     std::to_string(c.Choice.Entry));
        EXPECT_EQ(FindPeriodChoiceGap(c.Choice), c.Gap);
        // A choice with a gap has no period to compare, so its remaining columns are not looked
        // at.
        if (c.Gap != PeriodChoiceGap::None) continue;
        const ReportPeriod p = StatementPeriodOf(c.Choice);
        EXPECT_EQ(p.ReportPeriodType, c.Type);
        EXPECT_EQ(p.ReportPeriodNumber, c.Number);
        for (int m = 1; m <= 12; ++m) {
            const bool covered = std::find(c.Months.begin(), c.Months.end(), m) != c.Months.end();
            EXPECT_EQ(p.ReportMonthsSelected[m], covered ? -1 : 0) << "month " << m;
        }
    }
}

TEST(ReportPeriod, PeriodListsAndTheRefusalOfNoMonths) {
    EXPECT_EQ(PeriodListEntries(0),
              (std::vector<std::string>{"April-June", "July- Sept", "Oct- Dec", "Jan-March"}));
    EXPECT_EQ(PeriodListEntries(2), (std::vector<std::string>{"April-Sept", "Oct-March"}));
    const std::vector<std::string> months = PeriodListEntries(1);
    // Guards the reading of months[11] below.
    ASSERT_EQ(months.size(), 12u);
    // The entries may be padded with blanks, so they are trimmed before they are compared.
    EXPECT_EQ(store::Trim(months[0]), "April");
    EXPECT_EQ(store::Trim(months[11]), "March");
    // The whole year and the chosen months have no list to pick from, and neither has a card
    // without an option.
    for (int option : {-1, 3, 4})
        EXPECT_TRUE(PeriodListEntries(option).empty()) << option;
    EXPECT_EQ(NoMonthsChosenText("budget statement"),
              "You have opted to choose the months for the budget statement but you have not selected any "
              "months.\n\nClick on the 'Choose Months' button and select the months.");
}
