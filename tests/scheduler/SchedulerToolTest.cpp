/*
 * Runs the payroll tool as a separate process on a temporary data set and judges it by exit code,
 * JSON output and the files it leaves. Each command is a new process, so what one adds reaches the
 * next only through the data folder. Refused commands are checked for leaving the bookings as they
 * were, and printouts are written to a second folder, apart from the data.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "LockedFolder.h"
#include "SchedulerTestData.h"
#include "ToolPrintouts.h"
#include "scheduler/Bookings.h"

namespace {

class SchedulerTool : public testing::Test {
  protected:
    SchedulerFolder folder;
    TempFolder out; // the operator's folder for printouts

    // The arguments go through a shell, so callers can redirect input but must quote texts with
    // spaces. The command runs inside the data folder, which is why the data path is a dot.
    CommandRun Tool(const std::string& arguments) {
        return RunIn(folder.Folder.Path,
                     std::string("'") + PAYROLL_TOOL + "' --data . scheduler " + arguments);
    }
    // For commands that must succeed. Output that is not JSON gives a discarded value instead of
    // an exception, after any wrong exit code has been reported with the tool's output.
    nlohmann::json Json(const std::string& arguments) {
        const auto run = Tool(arguments);
        EXPECT_EQ(run.Exit, 0) << arguments << "\n" << run.Output;
        return nlohmann::json::parse(run.Output, nullptr, false);
    }
};

} // namespace

TEST_F(SchedulerTool, BooksListsCountsAndRemovesThroughTheChart) {
    folder.AddWorker(1, "Ann", "Archer", 2);
    folder.AddWorker(4, "Dan", "Dale", 1);

    Json("add 1 02/04/2007 04/04/2007");
    Json("add 1 10/04/2007 10/04/2007 --to-midday --type 1");
    // The answer to an add is the whole chart, so this one listing also shows the two breaks added
    // before it.
    const auto listed = Json("add 4 03/04/2007 03/04/2007 --from-midday");
    ASSERT_EQ(listed["rows"].size(), 2u);
    const auto& ann = listed["rows"][0]["breaks"];
    ASSERT_EQ(ann.size(), 2u);
    EXPECT_EQ(ann[0]["start"], "02/04/2007 0:01");
    EXPECT_EQ(ann[0]["end"], "04/04/2007 23:59");
    EXPECT_EQ(ann[0]["units"], 6); // three weekdays in half-days
    EXPECT_EQ(ann[1]["type"], 1);
    // Indexes run on through all employees with fifty slots each, so employee 4 starts at 3 * 50 +
    // 1 = 151.
    EXPECT_EQ(listed["rows"][1]["breaks"][0]["index"], 151);
    // Dan counts in whole days, and a break from midday still takes one unit.
    EXPECT_EQ(listed["rows"][1]["breaks"][0]["units"], 1);

    const auto units = Json("units --date 03/04/2007");
    EXPECT_EQ(units[0]["allocated"], "6");
    // Ann has 10 units for type 0 and 6 are booked, which leaves 4. Her break of 10 April is type
    // 1 and is not part of the 6.
    EXPECT_EQ(units[0]["toAllocate"], "4");
    EXPECT_EQ(units[0]["notYetTaken"], " ");
    EXPECT_EQ(units[1]["notYetTaken"], "1");

    // The dialog's checks refuse, and nothing is written.
    const auto before = folder.Folder.Read("Sched07.dat");
    // Ann's first break lasts to the end of 4 April, so a new one starting that day overlaps it.
    const auto overlap = Tool("add 1 04/04/2007 05/04/2007");
    EXPECT_EQ(overlap.Exit, 1);
    EXPECT_NE(overlap.Output.find("overlaps another break"), std::string::npos) << overlap.Output;
    EXPECT_EQ(Tool("add 2 04/05/2007 05/05/2007").Exit, 1); // not in use
    EXPECT_EQ(Tool("add 1 04/05/2007 05/05/2008").Exit, 1); // beyond the year
    // Compares the whole file, so even a change to an unused record would show.
    EXPECT_EQ(folder.Folder.Read("Sched07.dat"), before);

    // The arguments are the employee and the slot. The type 1 break from slot 2 takes the place of
    // the removed one.
    const auto removed = Json("remove 1 1");
    ASSERT_EQ(removed["rows"][0]["breaks"].size(), 1u);
    EXPECT_EQ(removed["rows"][0]["breaks"][0]["index"], 1); // compacted to the first slot
    EXPECT_EQ(removed["rows"][0]["breaks"][0]["type"], 1);

    // Next year's listing still has a row for each employee, but the breaks added without --next
    // do not appear in it.
    EXPECT_EQ(Json("list --next")["rows"][0]["breaks"].size(), 0u);
}

TEST_F(SchedulerTool, SetsThePeriodAndHolidaysAndMovesTheYearWithThePassword) {
    folder.AddWorker(1, "Ann", "Archer", 1);
    store::WritePracticeSettings(OpenDataSet(folder.Folder.Path), folder.Practice);
    EXPECT_EQ(Tool("period 01/01/2007 31/12/2006").Exit, 1); // end before start
    // Two-digit years are accepted and given back with four digits.
    EXPECT_EQ(Json("period 1/1/07 31/12/07")["end"], "31/12/2007");
    Json("holiday add 25/12/2007 'Christmas Day'");
    // A holiday needs no name, and it is listed by date, not by order of entry.
    const auto holidays = Json("holiday add 01/01/2007");
    ASSERT_EQ(holidays.size(), 2u);
    EXPECT_EQ(holidays[0]["date"], "01/01/2007");
    EXPECT_EQ(holidays[1]["name"], "Christmas Day");
    // The single quotes are for the shell; the tool receives the double quotes and refuses them.
    EXPECT_EQ(Tool("holiday add 02/01/2007 'Say \"hi\"'").Exit, 1);

    // January 2008 lies outside the 2007 period, so the break has to go into next year's area.
    Json("add 1 07/01/2008 08/01/2008 --next");
    EXPECT_EQ(Json("month 01/2008 --next")["employees"], nlohmann::json::array({1}));
    // The move needs the practice manager's password ("moke" in a new data set).
    EXPECT_EQ(Tool("move --shift < /dev/null").Exit, 1);
    // The refused move must leave the booking where it was.
    EXPECT_EQ(Json("list --next")["rows"][0]["breaks"].size(), 1u);
    // The file is written to the data folder because the redirection below is resolved there.
    folder.Folder.Write("password.txt", "moke\n");
    EXPECT_EQ(Json("move --shift < password.txt")["start"], "01/01/2008");
    const auto moved = Json("list");
    EXPECT_EQ(moved["start"], "01/01/2008");
    // The move and the shift came together: the period now starts in 2008 and next year's break is
    // in this year's list.
    ASSERT_EQ(moved["rows"][0]["breaks"].size(), 1u);
    EXPECT_EQ(moved["rows"][0]["breaks"][0]["start"], "07/01/2008 0:01");
}

TEST_F(SchedulerTool, EachPrintoutOfThirtyEmployeesGoesToAPdf) {
    SKIP_WITHOUT_TOOL_PRINTOUTS();
    for (int e = 1; e <= 30; ++e) {
        folder.AddWorker(e, "Staff", "Member" + std::to_string(e), 1);
        // Fills slot 1 of each employee directly, with three-day breaks starting between 2 and 6
        // April according to e % 5.
        folder.Data.WriteScheduleBreak((e - 1) * scheduler::ThisYearSlots + 1,
                                       scheduler::PackScheduleRecord({true, Day("02/04/2007") + e % 5 + 0.0,
                                                                      Day("04/04/2007") + e % 5 + 0.5, 0}));
    }
    store::WritePracticeSettings(OpenDataSet(folder.Folder.Path), folder.Practice);
    const std::string printouts[] = {"scheduler-year", "scheduler-month --month 4", "calendar --month 4",
                                     "holiday-summary --date 01/04/2007 --type 0",
                                     "holiday-summary --employee 3 --date 01/04/2007"};
    const bool canRead = std::system("command -v pdftotext >/dev/null 2>&1") == 0;
    for (const auto& p : printouts) {
        SCOPED_TRACE(p);
        // The tool runs in the printout folder, so the relative name out.pdf ends up there and the
        // data folder needs its full path.
        const auto run = RunIn(out.Path, std::string("'") + PAYROLL_TOOL + "' --data '" +
                                             folder.Folder.Path.string() + "' print " + p + " --pdf out.pdf");
        ASSERT_EQ(run.Exit, p.starts_with("calendar") ? 1 : 0) << run.Output;
        if (p.starts_with("calendar")) {
            // Thirty employees in April: more than the calendar holds, and no file is left.
            EXPECT_NE(run.Output.find("Too many employees"), std::string::npos);
            EXPECT_FALSE(std::filesystem::exists(out.Path / "out.pdf"));
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(out.Path / "out.pdf"));
        if (!canRead) continue;
        const auto text = RunIn(out.Path, "pdftotext -layout out.pdf -").Output;
        // The printout for one employee can only show employee 3; the others must reach the last
        // of the thirty.
        EXPECT_NE(text.find(p.find("--employee") == std::string::npos ? "Member30" : "Member3"),
                  std::string::npos);
        if (p.starts_with("holiday-summary --date")) {
            // Employee 5, for example, is away from Monday 2 to Wednesday 4 April, which is three
            // whole days.
            EXPECT_NE(text.find("3.00"), std::string::npos); // units
        }
        if (p.starts_with("holiday-summary --employee")) {
            // For employee 3 the offset is 3 % 5 = 3, which moves the start from 2 to 5 April, a
            // Thursday.
            EXPECT_NE(text.find("Thu 5 Apr 07"), std::string::npos);
        }
        std::filesystem::remove(out.Path / "out.pdf");
    }
}
