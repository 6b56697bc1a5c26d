// The scheduler's printouts on the recording printer: paging, positions of bars and the midday rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PrintJobDefaults.h"
#include "SchedulerTestData.h"
#include "platform/RecordingCanvas.h"
#include "scheduler/SchedulerPrintouts.h"

using namespace scheduler;
using platform::PrintCall;

namespace {

class Printouts : public testing::Test {
  protected:
    SchedulerFolder folder;
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    common::PrintJob job{canvas, prompter, NewPracticePrint, Unwatched()};
    SchedulerPrint choice;

    void Staff(int count) {
        for (int e = 1; e <= count; ++e)
            folder.AddWorker(e, "Emp", std::to_string(e), 2);
    }
    void Book(int employee, int slot, double start, double end, int type = 0) {
        folder.Data.WriteScheduleBreak((employee - 1) * ThisYearSlots + slot,
                                       PackScheduleRecord({true, start, end, type}));
    }
    int Count(PrintCall::Kind kind) { return static_cast<int>(canvas.CallsOf(kind).size()); }
    std::vector<PrintCall> TextsAt(double y) {
        std::vector<PrintCall> out;
        for (const auto& c : canvas.CallsOf(PrintCall::Kind::Text))
            if (std::abs(c.Y1 - y) < 1e-6) out.push_back(c);
        return out;
    }
    const PrintCall* Text(const std::string& text) {
        for (const auto& c : canvas.Calls())
            if (c.What == PrintCall::Kind::Text && c.Text == text) return &c;
        return nullptr;
    }
    // Boxes filled as bars (every fill but the transparent frame).
    std::vector<PrintCall> Bars() {
        std::vector<PrintCall> out;
        for (const auto& c : canvas.CallsOf(PrintCall::Kind::Box))
            if (c.Filling != platform::FillStyle::Transparent) out.push_back(c);
        return out;
    }
};

} // namespace

TEST(ChartPaging, RowsAndPagesByTheNumberOfEmployees) {
    struct Case {
        int Employees;
        double Pitch;
        std::vector<std::pair<int, int>> Pages;
    };
    const Case cases[] = {{0, 7, {}},
                          {23, 7, {{1, 23}}},
                          {24, 5, {{1, 24}}},
                          {33, 5, {{1, 33}}},
                          {34, 5, {{1, 33}, {34, 34}}},
                          {120, 5, {{1, 33}, {34, 66}, {67, 99}, {100, 120}}}};
    for (const auto& c : cases) {
        const auto p = ChartPagesFor(c.Employees);
        EXPECT_EQ(p.Pitch, c.Pitch) << c.Employees;
        EXPECT_EQ(p.Pages, c.Pages) << c.Employees;
    }
}

TEST(PrintMonths, TheListStartsWithThePeriodsMonth) {
    store::PracticeSettings p;
    p.HolidayPeriodStart = "01/12/2007";
    p.HolidayPeriodEnd = "30/11/2008";
    const auto list = PrintMonthList(p);
    EXPECT_EQ(list.front(), "December");
    EXPECT_EQ(list[1], "January");
    EXPECT_EQ(list.back(), "November");
    p.HolidayPeriodStart = "01/01/2007";
    p.HolidayPeriodEnd = "31/12/2007";
    EXPECT_EQ(PrintedMonth(p, true, 12), Day("01/12/2007"));
    EXPECT_EQ(PrintedMonth(p, false, 1), Day("01/01/2008"));
}

TEST_F(Printouts, TheYearChartOfAnAprilYearRunsOverTwoCalendarYears) {
    folder.Practice.HolidayPeriodStart = "06/04/2007";
    folder.Practice.HolidayPeriodEnd = "05/04/2008";
    Staff(34);
    // Emp 1: from midday 2 April to the end of that day.
    Book(1, 1, Day("02/04/2007") + 0.5, Day("02/04/2007") + 0.5);
    PrintYearChart(job, folder.Data, folder.Practice, choice);
    EXPECT_EQ(canvas.PageOrientation(), platform::Orientation::Landscape);
    EXPECT_EQ(Count(PrintCall::Kind::NewPage), 1); // 33 and 1
    EXPECT_EQ(Count(PrintCall::Kind::EndDocument), 1);
    ASSERT_TRUE(Text("2007") && Text("2008"));
    EXPECT_LT(Text("2007")->X1, Text("2008")->X1);
    const auto bars = Bars();
    ASSERT_GE(bars.size(), 1u);
    const double scale = 220.0 / 366; // February 2008 has 29 days
    const auto bar =
        std::find_if(bars.begin(), bars.end(), [](const PrintCall& c) { return c.Y1 > 25 && c.Y1 < 190; });
    ASSERT_NE(bar, bars.end());
    EXPECT_NEAR(bar->X1, 45 + scale * 1.5, 1e-9);
    EXPECT_NEAR(bar->X2, 45 + scale * 2.0, 1e-9);
    EXPECT_NEAR(bar->Y1, 25 + 5 - 4, 1e-9); // row 1 at 5 mm pitch
    EXPECT_EQ(bar->Filling, platform::FillStyle::Solid);
    EXPECT_EQ(bar->Fill, (platform::PrintColour{224, 224, 224}));
}

TEST_F(Printouts, TheMonthChartOfFebruary2008ShowsItsNeighbours) {
    folder.Practice.HolidayPeriodStart = "01/01/2008";
    folder.Practice.HolidayPeriodEnd = "31/12/2008";
    Staff(2);
    Book(2, 1, Day("30/01/2008"), Day("05/02/2008") + 0.5, 1); // runs in from before the axis
    PrintMonthChart(job, folder.Data, folder.Practice, 2, choice);
    std::vector<std::string> days;
    for (const auto& c : TextsAt(19.5))
        days.push_back(c.Text);
    ASSERT_EQ(days.size(), 38u);
    EXPECT_EQ(std::vector<std::string>(days.begin(), days.begin() + 5),
              (std::vector<std::string>{"28", "29", "30", "31", "1"}));
    EXPECT_EQ(days[32], "29");
    EXPECT_EQ(days.back(), "5");
    EXPECT_EQ(TextsAt(19.5)[0].Fore, choice.FormBack);
    ASSERT_TRUE(Text("February 2008"));
    const auto bars = Bars();
    const auto bar =
        std::find_if(bars.begin(), bars.end(), [](const PrintCall& c) { return c.Y1 > 25 && c.Y1 < 190; });
    ASSERT_NE(bar, bars.end());
    EXPECT_DOUBLE_EQ(bar->X1, 55 + 220.0 / 38 * 2); // 30 January is the third column
    EXPECT_EQ(bar->Filling, platform::FillStyle::UpwardDiagonal);
    EXPECT_TRUE(Text(" Emp 2 "));
}

TEST_F(Printouts, TheCalendarSplitsABreakByWeekAndRefusesATenthEmployee) {
    folder.Practice.HolidayPeriodStart = "01/01/2007";
    Staff(10);
    // Emp 1: midday Friday 7 December 2007 to the whole of Tuesday 11 December.
    Book(1, 1, Day("07/12/2007") + 0.5, Day("11/12/2007") + 0.5);
    for (int e = 2; e <= 9; ++e)
        Book(e, 1, Day("20/12/2007"), Day("20/12/2007"));
    ASSERT_TRUE(PrintMonthCalendar(job, folder.Data, folder.Practice, 12, choice));
    EXPECT_TRUE(Text("December 2007"));
    // Week 1 begins on Sunday 25 November: 25..30 in grey, then the 1st.
    const auto week1 = TextsAt(30 + 1.5);
    ASSERT_EQ(week1.size(), 7u);
    EXPECT_EQ(week1[0].Text, "25");
    EXPECT_EQ(week1[6].Text, "1");
    EXPECT_EQ(week1[0].Fore, (platform::PrintColour{224, 224, 224}));
    const auto bars = Bars();
    std::vector<PrintCall> emp1;
    for (const auto& b : bars)
        if (b.Y2 - b.Y1 == 3 && (std::abs(b.Y1 - (69 + 2.5)) < 1e-9 || std::abs(b.Y1 - (108 + 2.5)) < 1e-9))
            emp1.push_back(b);
    ASSERT_EQ(emp1.size(), 2u);                      // nine employees: 3 mm bars, the first lane 2.5 mm down
    EXPECT_DOUBLE_EQ(emp1[0].X1, 8 + 27 * 5 + 13.5); // the middle of Friday
    EXPECT_DOUBLE_EQ(emp1[0].X2, 197);
    EXPECT_DOUBLE_EQ(emp1[1].X1, 8);
    EXPECT_DOUBLE_EQ(emp1[1].X2, 8 + 27 * 3); // the right edge of Tuesday
    EXPECT_EQ(Text("Emp 1")->Font.Size, 6);

    // The dialog's refusal, before any printer is set up: the tenth employee is one too many for the
    // calendar only.
    PrintDialogEntries entries;
    entries.Printout = 2;
    entries.Year = choice.ThisYear ? 0 : 1;
    entries.AllTypes = choice.BreakType < 0;
    entries.BreakType = choice.BreakType;
    entries.MonthPosition = 12;
    EXPECT_FALSE(PrintoutRefusal(folder.Data, folder.Practice, entries));
    canvas.ClearCalls();
    Book(10, 1, Day("31/12/2007"), Day("31/12/2007"));
    ASSERT_TRUE(PrintoutRefusal(folder.Data, folder.Practice, entries));
    EXPECT_EQ(PrintoutRefusal(folder.Data, folder.Practice, entries)->Title, "Too many employees");
    entries.Printout = 3;
    EXPECT_FALSE(PrintoutRefusal(folder.Data, folder.Practice, entries));
    EXPECT_FALSE(PrintMonthCalendar(job, folder.Data, folder.Practice, 12, choice));
    EXPECT_EQ(prompter.History().back().Title, "Too many employees");
    EXPECT_TRUE(canvas.Calls().empty());
}

// A filled bar hides the day and month lines under it, so its name keeps its size there and stays centred
// on the bar.
TEST_F(Printouts, ABarsNameKeepsItsSizeOverTheLinesTheBarHides) {
    folder.Practice.HolidayPeriodStart = "01/01/2007";
    folder.Practice.HolidayPeriodEnd = "31/12/2007";
    folder.AddWorker(1, "Emp", "Someone", 1);
    auto expectCentred = [&](const std::string& name, double size, double x1, double x2) {
        const PrintCall* text = Text(name);
        ASSERT_TRUE(text) << name;
        EXPECT_EQ(text->Font.Size, size) << name;
        canvas.SetFont(text->Font);
        EXPECT_NEAR(text->X1 + canvas.TextWidth(name) / 2, (x1 + x2) / 2, 1e-9) << name;
    };

    // The month chart of March 2007 begins on 25 February; the bar runs over the line at 1 March.
    Book(1, 1, Day("26/02/2007"), Day("05/03/2007") + 0.5);
    PrintMonthChart(job, folder.Data, folder.Practice, 3, choice);
    const double day = 220.0 / 38;
    expectCentred(" Emp Someone ", 6, 55 + day, 55 + 9 * day); // 26 February to the end of 5 March

    // One employee on the calendar: 10 pt names. Tuesday afternoon to Thursday crosses Wednesday's lines.
    canvas.ClearCalls();
    Book(1, 1, Day("06/03/2007") + 0.5, Day("08/03/2007") + 0.5);
    ASSERT_TRUE(PrintMonthCalendar(job, folder.Data, folder.Practice, 3, choice));
    expectCentred("Emp Someone", 10, 8 + 27 * 2 + 13.5, 8 + 27 * 5);
}

TEST_F(Printouts, ThePracticeSummaryStartsANewPageOnlyForAnotherEmployee) {
    choice.BreakType = 0;
    for (const int staff : {41, 42}) {
        SchedulerFolder f;
        for (int e = 1; e <= staff; ++e)
            f.AddWorker(e, "Emp", std::to_string(e), 1);
        canvas.ClearCalls();
        PrintPracticeHolidaySummary(job, f.Data, f.Practice, Day("01/06/2007"), choice);
        EXPECT_EQ(Count(PrintCall::Kind::NewPage), staff == 41 ? 0 : 1) << staff;
    }
}

// The practice summary counts a break from midday on the summary date as not yet taken; the employee
// summary lists it by its first day, with those already taken.
TEST_F(Printouts, ABreakFromMiddayOnTheSummaryDateIsNotYetTakenOnThePracticeSummaryOnly) {
    Staff(1);
    choice.BreakType = 0;
    const int date = Day("04/06/2007");       // a Monday
    Book(1, 1, date + 0.5, date + 0.5);       // that afternoon: not yet taken
    Book(1, 2, date - 7.0, date - 7.0 + 0.5); // a week before: taken
    Book(1, 3, date + 0.0, date + 0.5);       // that morning: taken
    PrintPracticeHolidaySummary(job, folder.Data, folder.Practice, date, choice);
    const auto line = TextsAt(48);
    // Allocated 1 + 2 + 2 half days; not yet taken 1, ending at 188.
    ASSERT_TRUE(Text("5.00") && Text("1.00"));
    EXPECT_NEAR(Text("1.00")->X1 + canvas.TextWidth("1.00"), 188, 1e-9);
    EXPECT_EQ(line.size(), 6u);

    canvas.ClearCalls();
    Book(1, 4, date + 1.0, date + 1.5); // the next day: not yet taken
    PrintEmployeeHolidaySummary(job, folder.Data, folder.Practice, 1, date, choice);
    const auto rows = canvas.CallsOf(PrintCall::Kind::Text);
    auto column = [&](double y) {
        for (const auto& c : rows)
            if (std::abs(c.Y1 - y) < 2 && c.Text.find(" to ") != std::string::npos) return c.X1 < 75 ? 1 : 2;
        return 0;
    };
    EXPECT_EQ(column(93), 2); // slot 1, from midday on the date: its first day is the date
    EXPECT_EQ(column(98), 2);
    EXPECT_EQ(column(103), 2);
    EXPECT_EQ(column(108), 1);
}

TEST_F(Printouts, TheEmployeeSummaryGoesOnOverPagesForAllFiftyBreaks) {
    Staff(1);
    choice.BreakType = 0;
    for (const int breaks : {33, 50}) {
        for (int k = 1; k <= 50; ++k)
            if (k <= breaks) Book(1, k, Day("01/02/2007") + 2 * k, Day("01/02/2007") + 2 * k + 0.5);
        canvas.ClearCalls();
        PrintEmployeeHolidaySummary(job, folder.Data, folder.Practice, 1, Day("01/01/2007"), choice);
        EXPECT_EQ(Count(PrintCall::Kind::NewPage), breaks == 33 ? 0 : 1) << breaks;
        double lowest = 0;
        for (const auto& c : canvas.CallsOf(PrintCall::Kind::Text))
            lowest = std::max(lowest, c.Y1);
        EXPECT_LE(lowest, 253) << breaks; // nothing below the table
        // The 50th break is the 17th line of the second page.
        const auto after = std::find_if(canvas.Calls().begin(), canvas.Calls().end(), [](const PrintCall& c) {
            return c.What == PrintCall::Kind::NewPage;
        });
        const bool seventeenth = std::any_of(after, canvas.Calls().end(), [](const PrintCall& c) {
            return c.What == PrintCall::Kind::Text && c.Y1 == 93 + 5 * 16 &&
                   c.Text.find(" to ") != std::string::npos;
        });
        EXPECT_EQ(seventeenth, breaks == 50);
    }
}

TEST(PrintDialogChecks, OkRefusesWhatIsMissingInOrder) {
    store::PracticeSettings p;
    p.HolidayPeriodStart = "01/01/2007";
    p.HolidayPeriodEnd = "31/12/2007";
    PrintDialogEntries ok;
    ok.Printout = 0;
    ok.BreakType = 0;
    ok.Year = 0;
    ok.Printer = 0;
    ok.SummaryDate = "01/01/2007";
    EXPECT_FALSE(CheckPrintEntries(ok, p));
    struct Case {
        std::function<void(PrintDialogEntries&)> Change;
        const char* Start;
    };
    const Case cases[] = {
        {[](auto& e) { e.BreakType = -1; }, "You have failed to select a type of break."},
        {[](auto& e) { e.Printout = -1; }, "You have failed to choose the type of summary."},
        {[](auto& e) { e.Year = -1; }, "You have failed to select a period"},
        {[](auto& e) { e.Printer = -1; }, "You have failed to select a type of printer"},
        {[](auto& e) { e.SummaryDate = " "; }, "You have failed to enter a date for summary calculations."},
        {[](auto& e) { e.SummaryDate = "31/02/2007"; }, "You have not entered a correct date"},
        {[](auto& e) { e.SummaryDate = "31/12/2006"; },
         "The summary date that you have entered does not lie"},
        {[](auto& e) { e.SummaryDate = "01/01/2008"; },
         "The summary date that you have entered does not lie"},
        {[](auto& e) { e.Printout = 1; }, "You have failed to choose an employee."},
        {[](auto& e) { e.Printout = 2; }, "You have failed to select a month for this summary."},
        {[](auto& e) {
             e.Printout = 3;
             e.FullYear = false;
         },
         "You have failed to select a month for this summary."},
    };
    for (const auto& c : cases) {
        PrintDialogEntries e = ok;
        c.Change(e);
        const auto refusal = CheckPrintEntries(e, p);
        ASSERT_TRUE(refusal) << c.Start;
        EXPECT_TRUE(refusal->Text.starts_with(c.Start)) << refusal->Text;
    }
    // Next year's practice summary takes any date; "All" needs no type.
    PrintDialogEntries next = ok;
    next.Year = 1;
    next.SummaryDate = "01/06/2010";
    next.AllTypes = true;
    next.BreakType = -1;
    EXPECT_FALSE(CheckPrintEntries(next, p));
}
