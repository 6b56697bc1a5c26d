/*
 * Checks how breaks are counted against an employee's standard week, how the holiday summary and
 * the chart's shading follow from it, and how the week itself is shown for entry and stored. The
 * unit decides the count: 1 is whole days, 2 half days, 3 hours. Weekdays run from 0 for Sunday to
 * 6 for Saturday and index the week's arrays. Week supplies the common example, with Wednesday
 * morning and Friday afternoon off, so that whole and half days give different results.
 */
#include <gtest/gtest.h>

#include "SchedulerTestData.h"
#include "scheduler/BreakUnits.h"
#include "scheduler/StandardWeek.h"

using namespace scheduler;

namespace {

// Works Monday..Friday mornings (4 hours) and Monday..Thursday afternoons (3.5 hours); Wednesday
// afternoon only.
store::EmployeeRecord Week(int unit) {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.StandardWeekDefined, true);
    r.HolidayUnit = static_cast<std::int16_t>(unit);
    for (std::size_t d = 1; d <= 5; ++d) {
        // Worked is -1 and not worked 0. Day 3 is Wednesday, day 5 Friday.
        r.StandardWeekAmWorking[d] = d == 3 ? 0 : -1;
        r.StandardWeekPmWorking[d] = d == 5 ? 0 : -1;
        // Hours are filled in for the two free half days as well, so a count that ignored the
        // working marks would give Wednesday 7.5 hours where 3.5 are expected.
        r.StandardWeekAmHours[d] = 4;
        r.StandardWeekPmHours[d] = 3.5f;
    }
    return r;
}

} // namespace

TEST(BreakUnits, WeekdaysOfSerials) {
    EXPECT_EQ(WeekdayOf(0), 6); // 30/12/1899, a Saturday
    EXPECT_EQ(WeekdayOf(Day("02/04/2007")), 1);
    EXPECT_EQ(WeekdayOf(Day("08/04/2007")), 0);
}

// A whole day counts if its morning is worked, even when the break covers just the afternoon, so
// Wednesday gives 0 days but 1 half day. Monday to Friday makes 4 days, 2 + 2 + 1 + 2 + 1 = 8 half
// days and 7.5 + 7.5 + 3.5 + 7.5 + 4 = 30 hours. Thursday to Tuesday skips the weekend and Easter
// Monday: 7.5 + 4 + 7.5 = 19 hours.
TEST(BreakUnits, CountsByUnitHalvesAndPublicHolidays) {
    const int mon = Day("02/04/2007"), wed = mon + 2, fri = mon + 4, sat = mon + 5;
    const int easterMonday = Day("09/04/2007");
    const std::vector<int> holidays = {easterMonday};
    struct Case {
        const char* name;
        double start, end;
        float days, halfDays, hours;
    } cases[] = {
        {"Monday all day", mon + 0.0, mon + 0.5, 1, 2, 7.5f},
        {"Monday morning", mon + 0.0, mon + 0.0, 1, 1, 4},
        {"Monday afternoon", mon + 0.5, mon + 0.5, 1, 1, 3.5f},
        {"Wednesday afternoon only worked; break in the afternoon", wed + 0.5, wed + 0.5, 0, 1, 3.5f},
        {"Wednesday all day", wed + 0.0, wed + 0.5, 0, 1, 3.5f},
        {"Friday all day, morning only worked", fri + 0.0, fri + 0.5, 1, 1, 4},
        {"Saturday", sat + 0.0, sat + 0.5, 0, 0, 0},
        {"Monday..Friday", mon + 0.0, fri + 0.5, 4, 8, 30},
        {"Monday midday..Tuesday midday", mon + 0.5, mon + 1.0, 2, 2, 7.5f},
        {"Thursday..next Tuesday, Easter Monday off", mon + 3.0, mon + 8.5, 3, 5, 19},
        {"Easter Monday alone", easterMonday + 0.0, easterMonday + 0.5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Type 0 throughout, so that asking for type 1 below must give nothing.
        const ScheduleBreak b{true, c.start, c.end, 0};
        EXPECT_FLOAT_EQ(CountBreakUnits(b, Week(1), holidays, 0), c.days);
        EXPECT_FLOAT_EQ(CountBreakUnits(b, Week(2), holidays, 0), c.halfDays);
        EXPECT_FLOAT_EQ(CountBreakUnits(b, Week(3), holidays, 0), c.hours);
        EXPECT_FLOAT_EQ(CountBreakUnits(b, Week(1), holidays, 1), 0); // another type
        EXPECT_FLOAT_EQ(CountBreakUnits(b, Week(4), holidays, 0), 0); // no such unit
    }
}

// An entry in use with an unreadable date is passed over and the search goes on, while a free
// entry ends it, so the fifth is not reached. The second argument limits the entries looked at,
// not the dates found: 3 gives two dates.
TEST(BreakUnits, OnlyPublicHolidaysUpToTheFirstUnusedEntryCount) {
    store::PracticeSettings p;
    p.PublicHolidays[1] = {std::string(1, store::InUseMarker), "25/12/2007", "Christmas"};
    p.PublicHolidays[2] = {std::string(1, store::InUseMarker), "rubbish", "Faulty"};
    p.PublicHolidays[3] = {std::string(1, store::InUseMarker), "26/12/2007", "Boxing day"};
    p.PublicHolidays[4] = {std::string(1, store::FreeMarker), "", ""};
    p.PublicHolidays[5] = {std::string(1, store::InUseMarker), "01/01/2008", "Beyond the list"};
    EXPECT_EQ(PublicHolidaySerials(p, 3), (std::vector<int>{Day("25/12/2007"), Day("26/12/2007")}));
    EXPECT_EQ(PublicHolidaySerials(p, 1), (std::vector<int>{Day("25/12/2007")}));
    EXPECT_EQ(PublicHolidaySerials(p), PublicHolidaySerials(p, 3));
}

TEST(BreakUnits, HolidaySummaryFigures) {
    SchedulerFolder folder;
    folder.AddWorker(1, "Ann", "Archer", 1);
    folder.AddWorker(2, "Bob", "Baker", 2);
    folder.AddEmployee(3, "Cat", "Cole");
    const auto year = HolidayYearOf(folder.Practice, true);
    const int mon = Day("02/04/2007");
    // Record numbers run through the file: 1 to 5 are Ann's slots, 51 is the first of employee 2.
    auto put = [&](int record, double start, double end, int type) {
        folder.Data.WriteScheduleBreak(record, PackScheduleRecord({true, start, end, type}));
    };
    put(1, mon, mon + 4.5, 0);       // 5 days, before the date
    put(3, mon + 7, mon + 7.5, 0);   // the date itself, from the morning: taken
    put(4, mon + 8.5, mon + 8.5, 0); // from midday of the next day: not yet taken
    put(5, mon + 14, mon + 18.5, 1); // training
    put(51, mon, mon + 11.5, 0);     // Bob: 10 working days, 20 half-days
    // The date asked about is mon + 7. A break counts by its start: Bob's runs on to mon + 11.5
    // but began earlier, so none of it is still to be taken.
    const auto rows = HolidaySummary(folder.Data, folder.Practice, 0, year, mon + 7, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Name, "Ann Archer");
    EXPECT_EQ(rows[0].Unit, "Full days");
    EXPECT_EQ(rows[0].Allowance, "10");
    // 5 + 1 + 1 = 7 days; the training week is of another type and stays out. From 10 that leaves
    // 3.
    EXPECT_EQ(rows[0].Allocated, "7");
    EXPECT_EQ(rows[0].ToAllocate, "3");
    EXPECT_EQ(rows[0].NotYetTaken, "1");
    EXPECT_EQ(rows[1].Unit, "Half days");
    EXPECT_EQ(rows[1].Allocated, "20");
    EXPECT_EQ(rows[1].ToAllocate, "--");
    EXPECT_EQ(rows[1].NotYetTaken, " ");
    // Without a standard week there is nothing to count, so one message runs across the Unit and
    // Allowance columns.
    EXPECT_EQ(rows[2].Unit, "   No basic");
    EXPECT_EQ(rows[2].Allowance, "details set ");
    EXPECT_EQ(rows[2].Allocated, "");
}

TEST(BreakUnits, ShadingOfNonWorkingTime) {
    SchedulerChart chart;
    store::PracticeSettings p;
    p.HolidayPeriodStart = "01/01/2007";
    p.HolidayPeriodEnd = "31/12/2007";
    // The year after 2007, so it starts on 01/01/2008 and takes in the public holiday of that
    // December.
    chart.Year = HolidayYearOf(p, false);
    chart.Rows = {{"A", 1}, {"B", 2}, {"C", 3}};
    store::EmployeeRecord none;
    store::ClearEmployeeRecord(none);
    // Employees stand in the same order as the chart's rows, one record to a row.
    const std::vector<store::EmployeeRecord> employees = {Week(1), Week(2), none};
    const std::vector<int> holidays = {Day("25/12/2008")};

    const auto weekends = NonWorkingTimeBlocks(ShadeOption::Weekends, chart, employees, holidays);
    // One block for the weekends, two days from Saturday, and one for the public holiday, whose
    // row of -1 ties it to no single employee.
    ASSERT_EQ(weekends.size(), 2u);
    EXPECT_EQ(weekends[0].Weekday, 6);
    EXPECT_EQ(weekends[0].Duration, 2);
    EXPECT_EQ(weekends[0].Colour, 0xC0C0FFu); // next year's
    EXPECT_EQ(weekends[0].From, chart.Year.Start);
    EXPECT_EQ(weekends[1].Row, -1);
    EXPECT_EQ(weekends[1].From, Day("25/12/2008"));

    const auto weeks = NonWorkingTimeBlocks(ShadeOption::EmployeeWeeks, chart, employees, holidays);
    int row0 = 0, row1 = 0, row2 = 0;
    for (const auto& b : weeks) {
        row0 += b.Row == 0;
        row1 += b.Row == 1;
        row2 += b.Row == 2;
    }
    EXPECT_EQ(row0, 3); // whole days: Sunday, Wednesday, Saturday
    // Half days: two on Saturday, two on Sunday, Wednesday morning and Friday afternoon. In whole
    // days Friday is left unshaded, as its morning is worked.
    EXPECT_EQ(row1, 6);
    EXPECT_EQ(row2, 0); // no standard week

    // A week held in no known unit shades nothing of its own: half-days are for units 2 and 3 only.
    for (const int unit : {0, 4}) {
        SCOPED_TRACE(unit);
        const std::vector<store::EmployeeRecord> odd = {Week(unit)};
        const auto blocks = NonWorkingTimeBlocks(ShadeOption::EmployeeWeeks, chart, odd, {});
        EXPECT_TRUE(blocks.empty());
    }
    EXPECT_EQ(NonWorkingTimeBlocks(ShadeOption::EmployeeWeeks, chart, {Week(3)}, {}).size(), 6u);
    EXPECT_EQ(NonWorkingTimeBlocks(ShadeOption::PublicHolidaysOnly, chart, employees, holidays).size(), 1u);
}

TEST(StandardWeek, OpeningProposalsAndStoredWeeks) {
    store::PracticeSettings p;
    // Enabling type 4 fills the fourth allowance box. The third stays blank below, even for the
    // record that holds 7 there.
    p.BreakType4Enabled = 1;
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    const auto fresh = StandardWeekEntryOf(r, p);
    EXPECT_FALSE(fresh.Defined);
    EXPECT_EQ(fresh.Unit, 1);
    EXPECT_EQ(fresh.Am, (std::array<bool, 7>{false, true, true, true, true, true, false}));
    EXPECT_EQ(fresh.Allowances, (std::array<std::string, 4>{"0", "0", "", "0"}));

    auto hours = Week(3);
    hours.HolidayAllowance = {12.5f, 3, 7, 2};
    const auto stored = StandardWeekEntryOf(hours, p);
    EXPECT_TRUE(stored.Defined);
    EXPECT_EQ(stored.AmHours[1], "4.00");
    // Friday afternoon is not worked, so its box is blank although the record holds 3.5 hours.
    EXPECT_EQ(stored.PmHours[5], "");
    EXPECT_EQ(stored.Allowances, (std::array<std::string, 4>{"12.5", "3", "", "2"}));
}

TEST(StandardWeek, OkStoresByUnit) {
    platform::ScriptedPrompter prompter;
    // Starts from a week in hours, so that the switch to whole days has old afternoons and hours
    // to clear away.
    auto r = Week(3);
    StandardWeekEntry e;
    e.Defined = true;
    e.Unit = 1;
    e.Am = {false, true, true, true, true, false, false};
    e.Pm = {true, true, true, true, true, true, true}; // ignored in whole days
    e.Allowances = {"12.5", "abc", "", "3"};
    ASSERT_TRUE(ApplyStandardWeek(e, r, prompter));
    EXPECT_TRUE(store::InUse(r.StandardWeekDefined));
    EXPECT_EQ(r.HolidayUnit, 1);
    EXPECT_EQ(r.StandardWeekAmWorking[1], -1);
    EXPECT_EQ(r.StandardWeekAmWorking[5], 0);
    EXPECT_EQ(r.StandardWeekPmWorking, (std::array<std::int16_t, 7>{}));
    EXPECT_EQ(r.StandardWeekAmHours, (std::array<float, 7>{}));
    // An allowance that is no number is stored as 0, as is a blank one.
    EXPECT_EQ(r.HolidayAllowance, (std::array<float, 4>{12.5f, 0, 0, 3}));

    // Hours with a worked half day left blank: the question; No keeps the record, Yes stores 0 hours.
    e.Unit = 3;
    e.Am = {false, true, false, false, false, false, false};
    e.Pm = {false, true, false, false, false, false, false};
    // Monday afternoon is ticked but has no hours, which is what raises the question.
    e.AmHours[1] = "4";
    const auto before = r;
    // Answers are queued before the call that asks. After No the unit is still 1 from the first
    // store, so the record was not half changed.
    prompter.QueueAnswer(platform::Answer::No);
    EXPECT_FALSE(ApplyStandardWeek(e, r, prompter));
    EXPECT_EQ(prompter.History().back().Title, "Blank entry");
    EXPECT_EQ(r.HolidayUnit, before.HolidayUnit);
    prompter.QueueAnswer(platform::Answer::Yes);
    ASSERT_TRUE(ApplyStandardWeek(e, r, prompter));
    EXPECT_EQ(r.StandardWeekAmHours[1], 4);
    EXPECT_EQ(r.StandardWeekPmHours[1], 0);
    EXPECT_EQ(r.StandardWeekPmWorking[1], -1);

    // No unit chosen is refused; an unticked week keeps everything but the mark.
    e.Unit = 0;
    EXPECT_FALSE(ApplyStandardWeek(e, r, prompter));
    EXPECT_EQ(prompter.History().back().Text,
              "You have failed to select the method of counting holidays/breaks");
    // The unit is still 0 here, yet OK succeeds: the unit is checked just for a week marked as
    // defined.
    e.Defined = false;
    ASSERT_TRUE(ApplyStandardWeek(e, r, prompter));
    EXPECT_FALSE(store::InUse(r.StandardWeekDefined));
    EXPECT_EQ(r.HolidayUnit, 3);
    EXPECT_EQ(r.StandardWeekAmHours[1], 4);
}
