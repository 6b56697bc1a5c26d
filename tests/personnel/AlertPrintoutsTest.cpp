/*
 * Prints the practice and employee alert lists onto a recording canvas and checks the recorded
 * texts, their positions and the page breaks. Each print gets its own PrintJob and canvas, so the
 * texts read back belong to that print alone, while one prompter is shared within a test and
 * gathers the messages. Both lists are tried with all alerts and with a last date, and the
 * employee list also with nothing to print.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PrintJobDefaults.h"
#include "RecordedText.h"
#include "app/AppTestData.h"
#include "personnel/AlertPrintouts.h"
#include "platform/RecordingCanvas.h"

using namespace personnel;
using platform::PrintCall;

namespace {

// Compares the whole text of a call, so a heading must match to the last character and a part of
// it is not enough.
bool Has(const std::vector<PrintCall>& texts, const std::string& text) {
    return std::any_of(texts.begin(), texts.end(), [&](const PrintCall& c) { return c.Text == text; });
}
// The moment of printing is passed in and not taken from the clock, which keeps the printed line
// fixed: hour 14 and minute 5 come out as 2:05 PM.
const AlertPrintStamp Stamp{{10, 6, 2007}, 14, 5, {192, 192, 192}};

} // namespace

TEST(AlertPrintouts, PracticeAlertsTwentyAPageWithPageNumbers) {
    store::PracticeSettings s;
    // Practice alerts are stored from index 1. The first three fall due in June and the other 22
    // in September, which lets the second print below separate them by date.
    for (int n = 1; n <= 25; ++n)
        s.PracticeAlerts[static_cast<std::size_t>(n)] = {"", n <= 3 ? "01/06/2007" : "01/09/2007",
                                                         "Task " + std::to_string(n)};
    s.PracticeAlertCount = 25;
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter p;
    common::PrintJob job(canvas, p, NewPracticePrint, Unwatched());
    ASSERT_TRUE(PrintPracticeAlerts(job, s, PrintAllAlerts, "", Stamp));
    // Two pages give one NewPage call, as the first page is begun without one.
    EXPECT_EQ(canvas.CallsOf(PrintCall::Kind::NewPage).size(), 1u);
    const auto texts = Texts(canvas);
    EXPECT_TRUE(Has(texts, "Page 1 (of 2)"));
    EXPECT_TRUE(Has(texts, "Page 2 (of 2)"));
    EXPECT_TRUE(Has(texts, "List of all Practice Alerts"));
    EXPECT_TRUE(Has(texts, "Printed on Sunday 10 June 2007 (2:05 PM)"));
    // Row 20 at the foot of page 1, 21 at the top of page 2, numbered across the pages.
    const auto at = [&](const std::string& text) {
        // Use it only for a text that has been printed, because the search result is dereferenced
        // directly.
        return *std::find_if(texts.begin(), texts.end(), [&](const PrintCall& c) { return c.Text == text; });
    };
    // Rows start at 53 and are 6.8 apart, so row 20 lies 19 steps down at 53 + 129.2 = 182.2. Row
    // 21 starts again at 53.
    EXPECT_DOUBLE_EQ(at("Task 20").Y1, 53 + 6.8 * 19);
    EXPECT_DOUBLE_EQ(at("Task 21").Y1, 53);
    EXPECT_DOUBLE_EQ(at("Task 21").X1, 65);
    EXPECT_TRUE(Has(texts, "21"));

    platform::RecordingCanvas until;
    common::PrintJob job2(until, p, NewPracticePrint, Unwatched());
    // Only tasks 1 to 3, dated 1 June, fall within the limit of 30 June; task 4 is dated 1
    // September.
    ASSERT_TRUE(PrintPracticeAlerts(job2, s, PrintAlertsUntil, "30/06/2007", Stamp));
    const auto few = Texts(until);
    EXPECT_TRUE(Has(few, "Practice Alerts which are active on or before Saturday 30 Jun 2007"));
    EXPECT_FALSE(Has(few, "Task 4"));
    // A list that fits on one page carries no page number.
    EXPECT_FALSE(Has(few, "Page 1 (of 1)"));
}

TEST(AlertPrintouts, EmployeeAlertsAndNothingToPrint) {
    ShippedFolder folder;
    platform::ScriptedPrompter p;
    platform::RecordingCanvas empty;
    common::PrintJob none(empty, p, NewPracticePrint, Unwatched());
    // With no alerts the print returns false, tells the user why and leaves the canvas untouched.
    EXPECT_FALSE(PrintEmployeeAlerts(none, folder.Data, PrintAllAlerts, "", Stamp));
    EXPECT_EQ(p.History().at(0).Text, "There were no employee alerts found.");
    EXPECT_TRUE(empty.Calls().empty());

    auto r = folder.AddEmployee(4, "Ann", "Archer", "01/01/2007"); // leavers are listed too
    r.CPRMonitored = 1;
    store::SetInUse(r.CPRCourses[2].InUse, true);
    r.CPRCourses[2].NextCourseDate.Set("01/08/2007");
    // An alert with a text but no date. It appears when all alerts are printed but does not count
    // as active on any given date, as the last print of this test shows.
    store::SetInUse(r.EmployeeAlerts[0].InUse, true);
    r.EmployeeAlerts[0].Text.Set("Undated");
    folder.Data.WriteEmployeeRecord(4, r);
    platform::RecordingCanvas canvas;
    common::PrintJob job(canvas, p, NewPracticePrint, Unwatched());
    ASSERT_TRUE(PrintEmployeeAlerts(job, folder.Data, PrintAllAlerts, "", Stamp));
    const auto texts = Texts(canvas);
    EXPECT_TRUE(Has(texts, "Undated"));
    EXPECT_TRUE(Has(texts, "Date for next CPR training."));
    EXPECT_TRUE(Has(texts, "Ann Archer"));

    // The limit of 31 July is one day before the CPR date of 1 August, and the other alert has no
    // date, so nothing is left to print. The message differs from the one for an employee list
    // without any alerts.
    platform::RecordingCanvas until;
    common::PrintJob job2(until, p, NewPracticePrint, Unwatched());
    EXPECT_FALSE(PrintEmployeeAlerts(job2, folder.Data, PrintAlertsUntil, "31/07/2007", Stamp));
    // The prompter still holds the message of the first print, so the newest entry is the one to
    // read.
    EXPECT_EQ(p.History().back().Text, "There were no employee alerts which were active at this date.");
}
