#include <gtest/gtest.h>

#include "SchedulerTestData.h"
#include "scheduler/MonthCalendar.h"

using namespace scheduler;

TEST(MonthCalendar, SixWeeksFromTheSundayCutToTheHolidayPeriod) {
    const HolidayYear thisYear{true, Day("06/04/2007"), Day("05/04/2008")};
    const HolidayYear nextYear{false, thisYear.Start + 365, thisYear.End + 365};
    // December 2007 begins on a Saturday: the window starts on Sunday 25 November.
    auto w = MonthViewWindow(Day("01/12/2007"), thisYear);
    EXPECT_EQ(w.First, Day("25/11/2007"));
    EXPECT_EQ(w.Last, Day("05/01/2008"));
    // The first month of the period starts on the period's first day.
    w = MonthViewWindow(Day("01/04/2007"), thisYear);
    EXPECT_EQ(w.First, Day("06/04/2007"));
    // The last: this year's window stops at the period's end, next year's one day after it.
    EXPECT_EQ(MonthViewWindow(Day("01/04/2008"), thisYear).Last, Day("05/04/2008"));
    EXPECT_EQ(MonthViewWindow(Day("01/04/2009"), nextYear).Last, nextYear.End + 1);
    EXPECT_EQ(FirstOfMonth(Day("17/02/2008")), Day("01/02/2008"));
    EXPECT_EQ(AddMonths(Day("01/12/2007"), 1), Day("01/01/2008"));
    EXPECT_EQ(AddMonths(Day("01/01/2008"), -1), Day("01/12/2007"));
    EXPECT_EQ(MonthYearText(Day("01/12/2007")), "December 2007");
}

TEST(MonthCalendar, ABreakTouchesTheWindowByItsFirstOrLastDayOrAcrossIt) {
    const int first = Day("25/11/2007"), last = Day("05/01/2008");
    struct Case {
        const char* Start;
        double StartHalf; // .5: from midday
        const char* End;
        double EndHalf; // .5: to the end of the day
        bool Touches;
    };
    const Case cases[] = {
        {"20/11/2007", 0, "25/11/2007", 0.5, true},    // ends on the Sunday that begins the window
        {"20/11/2007", 0, "25/11/2007", 0, true},      // ends at midday of it
        {"20/11/2007", 0.5, "24/11/2007", 0.5, false}, // ends the day before
        {"05/01/2008", 0, "10/01/2008", 0.5, true},    // starts on the morning of its last day
        {"05/01/2008", 0.5, "10/01/2008", 0.5, false}, // starts at midday of it: after the window
        {"01/11/2007", 0.5, "31/01/2008", 0.5, true},  // across the whole window
        {"06/01/2008", 0, "07/01/2008", 0.5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TouchesDays({true, Day(c.Start) + c.StartHalf, Day(c.End) + c.EndHalf, 0}, first, last),
                  c.Touches)
            << c.Start << "+" << c.StartHalf;
}

TEST(MonthCalendar, EmployeesWithBreaksAndTheirLanes) {
    SchedulerFolder folder;
    const HolidayYear year = HolidayYearOf(folder.Practice, true);
    for (int e = 1; e <= 11; ++e)
        folder.AddWorker(e, "Emp", std::to_string(e), 1);
    // Ten with a break in March, one (employee 11) with a training day only.
    for (int e = 1; e <= 10; ++e)
        folder.Data.WriteScheduleBreak((e - 1) * 50 + 1, PackScheduleRecord({true, Day("12/03/2007") + 0.0,
                                                                             Day("13/03/2007") + 0.5, 0}));
    folder.Data.WriteScheduleBreak(
        10 * 50 + 2, PackScheduleRecord({true, Day("14/03/2007") + 0.0, Day("14/03/2007") + 0.5, 1}));
    const auto w = MonthViewWindow(Day("01/03/2007"), year);
    EXPECT_EQ(EmployeesWithBreaksIn(folder.Data, year, w.First, w.Last).size(), 11u);
    EXPECT_EQ(EmployeesWithBreaksIn(folder.Data, year, w.First, w.Last, 1), std::vector<int>{11});
    EXPECT_TRUE(EmployeesWithBreaksIn(folder.Data, year, Day("01/05/2007"), Day("31/05/2007")).empty());
    EXPECT_EQ(TooManyEmployeesMessage("March 2007").Text.substr(0, 70),
              "There are more than 9 employees with holidays or breaks in March 2007.");

    EXPECT_EQ(MonthLane(1, 1).Top, 65);
    EXPECT_EQ(MonthLane(2, 2).Top, 75); // 50 + (20 + 5)
    EXPECT_EQ(MonthLane(9, 9).Top, 90); // 2 + 8 × 11
    EXPECT_EQ(MonthLane(9, 9).Height, 10);
}
