/*
 * Checks the calendar arithmetic under the SSP diary, where tax month 0 is March 2007 and 12 is
 * March 2008.
 */
#include <gtest/gtest.h>

#include "StatutoryFixture.h"
#include "statutory/TaxMonthDates.h"

using namespace statutory;
using statutory_test::D;

TEST(TaxMonthDates, FirstWeekdayAndLengthOfEveryMonthOfTheYear) {
    // Weekdays count from Saturday as 1, so Thursday 1 March 2007 is 6.
    const int first[] = {6, 2, 4, 7, 2, 5, 1, 3, 6, 1, 4, 7, 1};
    const int days[] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 29, 31};
    for (int t = 0; t <= 12; ++t) {
        EXPECT_EQ(FirstWeekdayOfTaxMonth(t), first[t]) << t;
        EXPECT_EQ(DaysInTaxMonth(t), days[t]) << t;
    }
    EXPECT_EQ(FirstWeekdayOfTaxMonth(13), 0);
    EXPECT_EQ(DaysInTaxMonth(13), 0);
    EXPECT_EQ(DaysInTaxMonth(-1), 0);
}

TEST(TaxMonthDates, DatesPlaceInRowsAndColumns) {
    EXPECT_EQ(DiaryColumn(D("01/09/2007")), 3);
    // Day + first weekday + 1: 30 + 7 + 1 = 38.
    EXPECT_EQ(DiaryColumn(D("30/06/2007")), 38);
    EXPECT_EQ(TaxMonthOfDate(D("31/03/2007")), 0);
    EXPECT_EQ(TaxMonthOfDate(D("15/01/2008")), 10);
    // Unlike the diary's weekdays, these count from Monday.
    EXPECT_EQ(PatternWeekday(D("09/04/2007")), 1); // a Monday
    EXPECT_EQ(PatternWeekday(D("15/04/2007")), 7); // a Sunday
}
