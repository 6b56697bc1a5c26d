/*
 * Tests the editing of breaks on the scheduler's chart, by dragging, through the break dialog and
 * by keys. Times are day numbers whose fraction is the time of day, so a bar is a start and an end
 * on one number line. The drag tests overwrite a bar's times in the chart and hand the old ones to
 * SettleDraggedBar, with a scripted prompter standing in for the user. The dialog tests pass typed
 * entries to CheckBreakEntry, which only judges them, or to ApplyBreakEntry, which also stores
 * them in the chart. TwoRows builds a new chart on each call, so no test depends on what another
 * left behind.
 */
#include <gtest/gtest.h>

#include "SchedulerTestData.h"
#include "scheduler/ChartEditing.h"

using namespace scheduler;
using platform::Answer;

namespace {

constexpr int D = 39183; // 11/04/2007, a Wednesday (a constant: the date routines are not set up yet)

// Gives a clock time as a day number plus a fraction: At(D, 6) is 360 minutes, a quarter of a day,
// so D + 0.25.
double At(int day, int hours, int minutes = 0) {
    return day + (hours * 60 + minutes) * MinuteOfDay;
}

// Two employees in rows 0 and 1 of this year's chart; employee 1 has bars 1 (11/04 all day) and
// 2 (16/04 morning to 18/04 midday).
SchedulerChart TwoRows() {
    store::PracticeSettings p;
    p.HolidayPeriodStart = "01/01/2007";
    p.HolidayPeriodEnd = "31/12/2007";
    SchedulerChart chart;
    chart.Year = HolidayYearOf(p, true);
    chart.Rows = {{"Ann Archer", 1}, {"Bob Baker", 2}};
    // The key is the bar's index and the first value its row. Employee 1 owns indexes 1 to 50, so
    // employee 2's first bar is 51.
    chart.Bars[1] = {0, D + MorningStart, D + EndOfDay, 0};
    chart.Bars[2] = {0, D + 5 + MorningStart, D + 7 + Midday, 0};
    chart.Bars[51] = {1, D + MorningStart, D + EndOfDay, 0};
    return chart;
}

// The same period as in TwoRows, which the dialog checks need in order to agree with the chart's
// year. Type numbers count from 0, so BreakType3 is type 2 in an entry, and type 3 stays switched
// off.
store::PracticeSettings Practice() {
    store::PracticeSettings p;
    p.HolidayPeriodStart = "01/01/2007";
    p.HolidayPeriodEnd = "31/12/2007";
    p.BreakType3Enabled = 1;
    p.BreakType3Name = "Sick leave";
    return p;
}

} // namespace

TEST(ChartEditing, SnappingOfStartsAndEnds) {
    // Bars are built from D while dialog entries are typed as text; the two name the same days
    // only while this holds.
    ASSERT_EQ(D, Day("11/04/2007"));
    // One dragged time is snapped both as a start and as an end. Up to 6:00 it goes back to the
    // day's edge, after 6:00 and up to 18:00 to midday, and after 18:00 on to the next edge. At an
    // edge a start takes the morning of the new day and an end the close of the day before, so
    // 18:01 gives D + 1 as a start but D as an end.
    struct Case {
        double dragged, start, end;
    } cases[] = {
        {At(D, 0, 0), D + MorningStart, D - 1 + EndOfDay},
        {At(D, 5), D + MorningStart, D - 1 + EndOfDay},
        {At(D, 6), D + MorningStart, D - 1 + EndOfDay}, // a quarter of a day exactly
        {At(D, 6, 1), D + Midday, D + Midday},
        {At(D, 18), D + Midday, D + Midday},
        {At(D, 18, 1), D + 1 + MorningStart, D + EndOfDay},
        {At(D, 19), D + 1 + MorningStart, D + EndOfDay},
        {At(D, 23, 59), D + 1 + MorningStart, D + EndOfDay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BarTimeText(c.dragged));
        // The tolerance only absorbs rounding in the fractions; one minute is about 0.0007 of a
        // day, so a wrong snap still fails.
        EXPECT_NEAR(SnapStart(c.dragged), c.start, 1e-9);
        EXPECT_NEAR(SnapEnd(c.dragged), c.end, 1e-9);
    }
}

TEST(ChartEditing, OverlapLooksOnlyAtTheEmployeesOtherBars) {
    const auto chart = TwoRows();
    struct Case {
        double start, end;
        // The index of a bar to leave out of the comparison, so that a bar being changed does not
        // clash with itself; 0 leaves none out.
        int except;
        bool overlaps;
    } cases[] = {
        {D + MorningStart, D + EndOfDay, 0, true},          // the same dates as bar 1
        {D + MorningStart, D + EndOfDay, 1, false},         // bar 1 itself
        {D + 1 + MorningStart, D + 4 + EndOfDay, 0, false}, // between the two
        {D + 4 + MorningStart, D + 5 + Midday, 0, true},    // runs into bar 2
        {D + 7 + Midday, D + 8 + EndOfDay, 0, false},       // meets bar 2 at midday
        {D + 6 + MorningStart, D + 6 + Midday, 0, true},    // inside bar 2
        {D - 3 + MorningStart, D + 9 + EndOfDay, 0, true},  // around both
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BarTimeText(c.start) + " - " + BarTimeText(c.end));
        EXPECT_EQ(OverlapsOtherBreak(chart, 1, c.except, c.start, c.end), c.overlaps);
    }
    // Employee 2's bar on the same dates never clashes with employee 1's.
    EXPECT_FALSE(OverlapsOtherBreak(chart, 2, 51, D + MorningStart, D + EndOfDay));
}

TEST(ChartEditing, SettlingADraggedBar) {
    struct Case {
        const char* name;
        int bar;
        double start, end; // as dragged
        Answer answer;     // to a delete question, when one comes
        DragOutcome outcome;
        double settledStart, settledEnd;
        bool changed;
        const char* title; // of the message shown, "" for none
    };
    // Bar 1's times before the drag. Cases that end with s1 and e1 expect the bar back where it
    // was, either restored after a message or snapped there: 4:00 and 22:00 snap to the same
    // morning and end of day, so nothing has changed.
    const double s1 = D + MorningStart, e1 = D + EndOfDay;
    const Case cases[] = {
        {"moved two days", 1, At(D + 2, 1), At(D + 2, 23), Answer::No, DragOutcome::Settled,
         D + 2 + MorningStart, D + 2 + EndOfDay, true, ""},
        {"end to midday", 1, s1, At(D, 13), Answer::No, DragOutcome::Settled, s1, D + Midday, true, ""},
        {"less than a quarter day", 1, At(D, 4), At(D, 22), Answer::No, DragOutcome::Settled, s1, e1, false,
         ""},
        {"end onto start, No", 1, s1, s1, Answer::No, DragOutcome::Restored, s1, e1, false, "Warning"},
        {"end before start, Yes", 1, s1, At(D - 1, 20), Answer::Yes, DragOutcome::Removed, 0, 0, true,
         "Warning"},
        // The end dragged into the first quarter of the start's own day snaps to the day before: asked too.
        {"end snapped before start, No", 1, s1, At(D, 5), Answer::No, DragOutcome::Restored, s1, e1, false,
         "Warning"},
        {"end snapped before start, Yes", 1, s1, At(D, 5), Answer::Yes, DragOutcome::Removed, 0, 0, true,
         "Warning"},
        {"onto the other bar", 1, D + 5 + MorningStart, D + 7 + Midday, Answer::No, DragOutcome::Restored, s1,
         e1, false, "Error"},
        {"past the period's end", 1, At(Day("01/01/2008"), 1), At(Day("01/01/2008"), 23), Answer::No,
         DragOutcome::Restored, s1, e1, false, "Error"},
        {"before the period's start", 1, At(Day("31/12/2006"), 1), At(Day("31/12/2006"), 23), Answer::No,
         DragOutcome::Restored, s1, e1, false, "Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto chart = TwoRows();
        platform::ScriptedPrompter prompter;
        // Queued even for cases that ask nothing. The prompter is new for each case, so an unused
        // answer cannot reach the next one.
        prompter.QueueAnswer(c.answer);
        // A copy, taken before the next lines overwrite the bar with the dragged times; the chart
        // itself no longer holds the old ones.
        const ChartBar saved = chart.Bars.at(c.bar);
        chart.Bars[c.bar].Start = c.start;
        chart.Bars[c.bar].End = c.end;
        const auto result = SettleDraggedBar(chart, c.bar, saved.Start, saved.End, prompter);
        EXPECT_EQ(result.Outcome, c.outcome);
        EXPECT_EQ(result.Changed, c.changed);
        // A removed bar has no times to compare, so only its index is checked, which must be free
        // for a new break.
        if (c.outcome == DragOutcome::Removed) {
            EXPECT_TRUE(chart.BarIndexFree(c.bar));
        } else {
            EXPECT_NEAR(chart.Bars.at(c.bar).Start, c.settledStart, 1e-9);
            EXPECT_NEAR(chart.Bars.at(c.bar).End, c.settledEnd, 1e-9);
            // Whatever the drag, a bar that stays must have some length; an end at or before its
            // start leads to the delete question instead.
            EXPECT_LT(chart.Bars.at(c.bar).Start, chart.Bars.at(c.bar).End);
        }
        if (*c.title) {
            // Stops the test if there is no message, since the next line reads the first one.
            ASSERT_EQ(prompter.History().size(), 1u);
            EXPECT_EQ(prompter.History()[0].Title, c.title);
        } else {
            EXPECT_TRUE(prompter.History().empty());
        }
    }
}

TEST(ChartEditing, DragMessagesOfBothYears) {
    auto chart = TwoRows();
    platform::ScriptedPrompter prompter;
    // Both days lie after 31/12/2007, the last day of this year's period.
    chart.Bars[1] = {0, At(Day("01/01/2008"), 1), At(Day("02/01/2008"), 23), 0};
    SettleDraggedBar(chart, 1, D + MorningStart, D + EndOfDay, prompter);
    EXPECT_EQ(
        prompter.History().back().Text,
        "You have entered a break which is beyond the defined holiday period.  This is not possible.  You "
        "could use the \"Next Year\" period to note the extension of this break, but the days will not be "
        "included in this year's count.");

    store::PracticeSettings p = Practice();
    chart.Year = HolidayYearOf(p, false);
    // Only the start is outside: 1:00 on the day before the period snaps to that day's morning,
    // while the end is on the first day.
    chart.Bars[1] = {0, At(chart.Year.Start - 1, 1), At(chart.Year.Start, 23), 0};
    SettleDraggedBar(chart, 1, D + 365 + MorningStart, D + 365 + EndOfDay, prompter);
    // The prompter still holds the first message, so the newest is read from the back.
    EXPECT_EQ(
        prompter.History().back().Text,
        "You have entered a break which is before the start of \"Next Year's\" holiday period. This is not "
        "possible, but it should be possible to add this entry to \"This Years\" scheduler.");
}

TEST(ChartEditing, BreakDialogChecks) {
    const auto p = Practice();
    struct Case {
        const char* name;
        // In order: first day, last day, whether it starts at midday, whether it runs to the end
        // of the last day, and the type, -1 for none chosen.
        BreakEntry entry;
        // The index of the bar being changed, or 0 for a new break. With 1, an entry on bar 1's
        // own date is accepted; with 0 the same date is refused.
        int editing;
        const char* title;
        const char* text; // "" to skip
        BreakField focus;
    } cases[] = {
        {"no type",
         {"12/04/2007", "12/04/2007", false, true, -1},
         0,
         "Error",
         "You have failed to choose a type of break.",
         BreakField::None},
        {"type switched off", {"12/04/2007", "12/04/2007", false, true, 3}, 0, "Error", "", BreakField::None},
        {"first not a date",
         {"", "12/04/2007", false, true, 0},
         0,
         "Error in date",
         "The date of the first holiday is invalid.  Return and correct the date.",
         BreakField::FirstDay},
        {"last not a date",
         {"12/04/2007", "31/02/2007", false, true, 1},
         0,
         "Error in date",
         "The date of the last training day is invalid.  Return and correct the date.",
         BreakField::LastDay},
        {"before the period",
         {"31/12/2006", "02/01/2007", false, true, 2},
         0,
         "Error in first date",
         "The date of the Sick leave is before the beginning of the defined holiday period.  The beginning "
         "of the "
         "period is 1 January 2007.",
         BreakField::FirstDay},
        {"after the period",
         {"30/12/2007", "01/01/2008", false, true, 0},
         0,
         "Error in second date",
         "The date of the holiday is after the end of the defined holiday period.  The end of the period is "
         "31 "
         "December 2007.",
         BreakField::LastDay},
        {"turned round",
         {"13/04/2007", "12/04/2007", false, true, 0},
         0,
         "Error",
         "The first holiday is after the last holiday.  Return and correct the error.",
         BreakField::FirstDay},
        {"midday to midday",
         {"12/04/2007", "12/04/2007", true, false, 0},
         0,
         "Error",
         "The holiday starts and stops on the same day at midday.  Return and correct this error.",
         BreakField::None},
        {"same start as bar 2, later end",
         {"16/04/2007", "19/04/2007", false, true, 0},
         0,
         "Error",
         "",
         BreakField::None},
        {"same end as bar 2, earlier start",
         {"13/04/2007", "18/04/2007", false, false, 0},
         0,
         "Error",
         "",
         BreakField::None},
        {"identical to bar 1",
         {"11/04/2007", "11/04/2007", false, true, 0},
         0,
         "Error",
         "",
         BreakField::None},
        {"changing bar 1 onto itself",
         {"11/04/2007", "11/04/2007", true, true, 1},
         1,
         "",
         "",
         BreakField::None},
        {"meets bar 2 at midday", {"18/04/2007", "20/04/2007", true, true, 0}, 0, "", "", BreakField::None},
        {"morning to midday", {"12/04/2007", "12/04/2007", false, false, 0}, 0, "", "", BreakField::None},
        {"midday to the end of the day",
         {"12/04/2007", "12/04/2007", true, true, 2},
         0,
         "",
         "",
         BreakField::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chart = TwoRows();
        const auto check = CheckBreakEntry(c.entry, chart, 0, c.editing, p);
        // An empty title means the entry must be accepted, so there is no text or focus to
        // compare.
        if (!*c.title) {
            EXPECT_FALSE(check.Refusal) << check.Refusal->Text;
            continue;
        }
        ASSERT_TRUE(check.Refusal);
        EXPECT_EQ(check.Refusal->Title, c.title);
        if (*c.text) {
            EXPECT_EQ(check.Refusal->Text, c.text);
        }
        EXPECT_EQ(check.Focus, c.focus);
    }
}

TEST(ChartEditing, ANewBreakTakesTheLowestFreeIndexUntilTheSlotsAreFull) {
    const auto p = Practice();
    auto chart = TwoRows();
    // The first 0 is the employee's row, the second means a new break. Indexes 1 and 2 are taken,
    // so it gets 3.
    const auto added = ApplyBreakEntry({"02/05/2007", "03/05/2007", true, false, 1}, chart, 0, 0, p);
    ASSERT_FALSE(added.Refusal);
    EXPECT_EQ(added.Index, 3);
    EXPECT_EQ(BarTimeText(chart.Bars.at(3).Start), "02/05/2007 12:00");
    EXPECT_EQ(BarTimeText(chart.Bars.at(3).End), "03/05/2007 12:00");
    EXPECT_EQ(chart.Bars.at(3).Type, 1);

    // Fills the other indexes with half days from 05/05/2007 (i = 4) to 20/06/2007 (i = 50). None
    // touches 1 December, so the refusal below comes from the count and not from an overlap.
    for (int i = 4; i <= 50; ++i)
        chart.Bars[i] = {0, D + 20 + i + MorningStart, D + 20 + i + Midday, 0};
    const auto full = ApplyBreakEntry({"01/12/2007", "01/12/2007", false, true, 0}, chart, 0, 0, p);
    ASSERT_TRUE(full.Refusal);
    EXPECT_EQ(full.Refusal->Title, "Entries full.");
    EXPECT_EQ(full.Refusal->Text,
              "This employee already has 50 separate holidays noted.  The program will only "
              "accept 50 separate entries");
    // Changing one still works.
    EXPECT_FALSE(ApplyBreakEntry({"01/12/2007", "01/12/2007", false, true, 0}, chart, 0, 50, p).Refusal);
    EXPECT_EQ(BarTimeText(chart.Bars.at(50).Start), "01/12/2007 0:01");
}

TEST(ChartEditing, ViewStartMovesByKeysWithinThePeriod) {
    const auto year = TwoRows().Year;
    // A plain step moves one day; Shift or Ctrl alone makes it 30, and both together move nothing.
    // A 30-day step may land on End - 2 (from End - 32) but not on End - 1 (from End - 31), and
    // likewise at the start; nullopt means the view stays.
    struct Case {
        int view, step;
        bool shift, ctrl;
        std::optional<int> moved;
    } cases[] = {
        {year.Start + 10, 1, false, false, year.Start + 11}, {year.End, 1, false, false, std::nullopt},
        {year.End - 32, 1, true, false, year.End - 2},       {year.End - 31, 1, false, true, std::nullopt},
        {year.Start + 10, -1, false, false, year.Start + 9}, {year.Start, -1, false, false, std::nullopt},
        {year.Start + 32, -1, false, true, year.Start + 2},  {year.Start + 31, -1, true, false, std::nullopt},
        {year.Start + 100, 1, true, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovedViewStart(c.view, c.step, c.shift, c.ctrl, year), c.moved);
}

TEST(ChartEditing, StepThroughGoesRoundAndStartsAtAnEnd) {
    // Deliberately unsorted: the next bar follows the order of the list, not of the numbers, so 1
    // comes after 4 and 9 leads round to 4.
    const std::vector<int> bars = {4, 1, 9};
    struct Case {
        int Current, Direction, Next;
    } cases[] = {{4, 1, 1}, {9, 1, 4}, {4, -1, 9}, {0, 1, 4}, {0, -1, 9}, {7, 1, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(StepThrough(bars, c.Current, c.Direction), c.Next) << c.Current << " " << c.Direction;
    // With no bars to step through the result is 0, which is no bar's index.
    EXPECT_EQ(StepThrough({}, 3, 1), 0);
}
