#include <gtest/gtest.h>

#include <algorithm>

#include "PrintJobDefaults.h"
#include "StatutoryFixture.h"
#include "platform/Prompter.h"
#include "platform/RecordingCanvas.h"
#include "statutory/AbsenceRecord.h"

using namespace statutory;
using platform::PrintCall;
using statutory_test::Slot;
using statutory_test::StatutoryFixture;

TEST(AbsenceRecord, CountsWorkingAndAllDaysByCalendarMonth) {
    StatutoryFixture f;
    f.Month(1).SSPAbsences[0] = Slot("29/03/2007", "03/04/2007", 1);
    AbsenceCounts c = CountAbsenceDays(f.Employee, f.Reader());
    EXPECT_EQ(c.WorkingDaysAbsent[0], 2);
    EXPECT_EQ(c.DaysAbsent[0], 3);
    EXPECT_EQ(c.WorkingDaysAbsent[1], 2);
    EXPECT_EQ(c.DaysAbsent[1], 3);
    // A day held by two slots counts once; no work pattern means no working days.
    f.Month(2).SSPAbsences[0] = Slot("02/04/2007", "02/04/2007", 0);
    f.Employee.WorkPattern = {};
    c = CountAbsenceDays(f.Employee, f.Reader());
    EXPECT_EQ(c.DaysAbsent[1], 3);
    EXPECT_EQ(c.WorkingDaysAbsent[1], 0);
}

TEST(AbsenceRecord, PrintsShadedDaysAndSSPWithoutTouchingTheShadingSetting) {
    StatutoryFixture f;
    f.Month(1).SSPAbsences[0] = Slot("29/03/2007", "03/04/2007", 1);
    f.Month(3).SSPDays = 5;
    f.Month(3).SSPPaid = 72.55f;
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
    job.PrintShading = 0;
    AbsenceRecordOptions options;
    options.InColour = true;
    options.PrintedOn = "13/12/2026 (7:30 PM)";
    PrintAbsenceRecord(job, f.Employee, f.Reader(), options);
    EXPECT_EQ(job.PrintShading, 0);

    const auto boxes = canvas.CallsOf(PrintCall::Kind::Box);
    // 29 March 2007 sits in row 0 (y 69), column 6 + 29 − 1 = 34: a working day of a PIW.
    const double x = 43 + 4.3 * 33;
    auto shaded = std::find_if(boxes.begin(), boxes.end(), [&](const PrintCall& c) {
        return std::abs(c.X1 - x) < 1e-6 && std::abs(c.Y1 - 69) < 1e-6;
    });
    ASSERT_NE(shaded, boxes.end());
    EXPECT_EQ(shaded->Fill, (platform::PrintColour{192, 192, 255}));

    const auto texts = canvas.CallsOf(PrintCall::Kind::Text);
    auto has = [&](const std::string& text, double y) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const PrintCall& c) { return c.Text == text && std::abs(c.Y1 - y) < 1e-6; });
    };
    EXPECT_TRUE(has("72.55", 69 + 5 * 3 + 1)); // June's row
    EXPECT_TRUE(has("5", 69 + 5 * 3 + 1));
    EXPECT_TRUE(has("Printed on 13/12/2026 (7:30 PM)", 39));
    // Every text lies over the shading, none on a white box of its own.
    for (const auto& c : texts)
        EXPECT_TRUE(c.Font.Transparent) << c.Text;
    EXPECT_EQ(canvas.CallsOf(PrintCall::Kind::EndDocument).size(), 1u);
}

// The two merged headings over the total columns are whole boxes: the rule between their columns starts
// under them at y 57, while their outer edges run from the top of the heading.
TEST(AbsenceRecord, RulesBetweenTotalColumnsStartUnderTheMergedHeadings) {
    StatutoryFixture f;
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
    PrintAbsenceRecord(job, f.Employee, f.Reader(), AbsenceRecordOptions{});
    const auto lines = canvas.CallsOf(PrintCall::Kind::Line);
    const std::pair<double, double> edges[] = {{208.1, 45}, {217.1, 57}, {226.1, 45},
                                               {232.1, 45}, {243.1, 57}, {258.1, 45}};
    for (const auto& [x, top] : edges) {
        double highest = 1000;
        for (const auto& c : lines)
            if (std::abs(c.X1 - x) < 1e-6 && std::abs(c.X2 - x) < 1e-6)
                highest = std::min({highest, c.Y1, c.Y2});
        EXPECT_DOUBLE_EQ(highest, top) << x;
    }
}
