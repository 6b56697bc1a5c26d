/*
 * Prints personnel tables and all-staff lists on a recording canvas and compares the recorded
 * texts, lines and boxes with expected positions in millimetres. The EmployeeTables tests fill a
 * record in memory and hand it straight to the print functions. The StaffListPrint tests write
 * records to a temporary data folder first, because the lists read employees from there. Warnings
 * are read back from a scripted prompter. Recorded calls add up on a canvas, so a test that prints
 * again on the same one clears them in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PrintJobDefaults.h"
#include "RecordedText.h"
#include "app/AppTestData.h"
#include "personnel/PersonnelPrintouts.h"
#include "platform/RecordingCanvas.h"

using namespace personnel;
using platform::PrintCall;

namespace {

// A fixed stamp keeps the headings independent of the clock; 14 and 5 come out as "2:05 PM".
const AlertPrintStamp PrintoutStamp{{12, 12, 2007}, 14, 5, {192, 192, 192}};

// Positions are sums of doubles, so they are compared within 1e-9 and not for equality. The end
// points are compared in order: a line drawn from its other end does not match.
bool HasLine(const platform::RecordingCanvas& c, double x1, double y1, double x2, double y2) {
    const auto lines = c.CallsOf(PrintCall::Kind::Line);
    return std::any_of(lines.begin(), lines.end(), [&](const PrintCall& l) {
        return std::abs(l.X1 - x1) < 1e-9 && std::abs(l.Y1 - y1) < 1e-9 && std::abs(l.X2 - x2) < 1e-9 &&
               std::abs(l.Y2 - y2) < 1e-9;
    });
}

store::EmployeeRecord PrintedEmployee() {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.InUse, true);
    // The trailing spaces are deliberate: the tests look for "Ann Archer" with one space, so
    // printing has to trim the stored forename.
    r.Forename.Set("Ann  ");
    r.Surname.Set("Archer");
    r.EmployeeType = 1;
    return r;
}

// Day d of January 2007 as dd/mm/yyyy.
std::string January(int d) {
    return (d < 10 ? "0" : "") + std::to_string(d) + "/01/2007";
}

// The record's entries of a section filled slot by slot, dated a day apart from 1 January 2007.
void FillEntries(store::EmployeeRecord& r, Section s, int count) {
    // Slots count from 1 here, while the record's arrays count from 0, so slot 2 is CPRCourses[1].
    // Only the first field, the date, gets a text; the others stay blank. WriteEntry also marks
    // the slot as in use, which EntriesInUse counts.
    for (int k = 1; k <= count; ++k) {
        EntryTexts texts(Spec(s).Fields.size());
        texts[0] = January(k);
        WriteEntry(r, s, k, texts);
    }
}

// Members are initialised in the order declared, so Canvas and Prompter must stay above Job, which
// is built from them. Tests read the results from those same two objects.
struct Printed {
    platform::RecordingCanvas Canvas;
    platform::ScriptedPrompter Prompter;
    common::PrintJob Job{Canvas, Prompter, NewPracticePrint, Unwatched()};
};

} // namespace

TEST(EmployeeTables, PageTableAndBodyHeightFollowTheEntries) {
    struct Case {
        Section Table;
        int Entries;
        const char* Title;
        platform::Orientation Orientation;
        double Left, Right, BodyEnd;
    };
    // BodyEnd is 53, the rule under the headings, plus the rows and a bottom margin. Rows are 6
    // mm, or 12 mm for appraisals; the margin is 4 mm, or 8 mm for pay scales. Ten CPR courses
    // give 53 + 60 + 4 = 117, and twenty pay scales give 53 + 120 + 8 = 181. With no entries the
    // table is still drawn, with the margin alone as its body.
    const Case cases[] = {
        {Section::CPR, 0, "Summary of CPR training courses attended.", platform::Orientation::Portrait, 10,
         178, 57},
        {Section::CPR, 10, "Summary of CPR training courses attended.", platform::Orientation::Portrait, 10,
         178, 117},
        {Section::Appraisals, 5, "Summary of Employee Appraisals.", platform::Orientation::Portrait, 10, 180,
         117},
        {Section::Training, 20, "Summary of training courses attended.", platform::Orientation::Portrait, 10,
         192, 177},
        {Section::PayHistory, 0, "Summary of previous pay scales.", platform::Orientation::Landscape, 10, 252,
         61},
        {Section::PayHistory, 20, "Summary of previous pay scales.", platform::Orientation::Landscape, 10,
         252, 181},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title + std::string(" ") + std::to_string(c.Entries));
        auto r = PrintedEmployee();
        FillEntries(r, c.Table, c.Entries);
        Printed p;
        p.Job.PrintInColour = 0;
        std::vector<std::pair<double, double>> photos;
        // The callback notes where the photo would go instead of drawing it. It must be called
        // once, at the same place in portrait and landscape.
        ASSERT_TRUE(PrintEmployeeTable(p.Job, c.Table, r, EntriesInUse(r, c.Table), PrintoutStamp,
                                       [&](common::PrintJob&, const store::EmployeeRecord&, double x,
                                           double y) { photos.emplace_back(x, y); }));
        // Set up in its orientation while drawing, portrait again at the end of its own document.
        const auto& calls = p.Canvas.Calls();
        EXPECT_EQ(calls.back().What, PrintCall::Kind::EndDocument);
        EXPECT_EQ(p.Canvas.PageOrientation(), platform::Orientation::Portrait);
        EXPECT_EQ(photos, (std::vector<std::pair<double, double>>{{155, 10}}));
        const auto texts = Texts(p.Canvas);
        ASSERT_NE(Find(texts, "Ann Archer"), nullptr);
        EXPECT_EQ(Find(texts, "Ann Archer")->Font.Size, 18);
        EXPECT_DOUBLE_EQ(Find(texts, c.Title)->Y1, 18);
        EXPECT_DOUBLE_EQ(Find(texts, "Printed on   12/12/2007 (2:05 PM)")->Y1, 28);
        for (double y : {43.0, 53.0, c.BodyEnd})
            EXPECT_TRUE(HasLine(p.Canvas, c.Left, y, c.Right, y)) << y;
        EXPECT_TRUE(HasLine(p.Canvas, c.Right, 43, c.Right, c.BodyEnd));
        // Every entry in its row, the last one 4 mm below its row's top.
        EXPECT_EQ(Count(texts, "01/01/2007"), c.Entries > 0 ? 1 : 0);
        if (c.Entries > 0) {
            // The twentieth training course is at 53 + 4 + 6 * 19 = 171, the fifth appraisal at 53
            // + 4 + 12 * 4 = 105.
            const double row = c.Table == Section::Appraisals ? 12 : 6;
            EXPECT_DOUBLE_EQ(Find(texts, January(c.Entries))->Y1, 53 + 4 + row * (c.Entries - 1));
        }
    }
}

TEST(EmployeeTables, ShadingByColourAndPracticeSetting) {
    struct Case {
        int Shading, Colour;
        std::vector<platform::PrintColour> Fills;
    };
    // The shading setting decides whether boxes are filled at all, the colour setting only how:
    // two tints in colour, a single grey without it. The order of the fills counts in the
    // comparison.
    const Case cases[] = {
        {1, 1, {{218, 218, 255}, {245, 245, 255}}}, {1, 0, {{224, 224, 224}}}, {0, 1, {}}, {0, 0, {}}};
    for (const Case& c : cases) {
        auto r = PrintedEmployee();
        FillEntries(r, Section::CPR, 2);
        Printed p;
        p.Job.PrintShading = c.Shading;
        p.Job.PrintInColour = c.Colour;
        ASSERT_TRUE(PrintCPRCourses(p.Job, r, 2, PrintoutStamp));
        std::vector<platform::PrintColour> fills;
        for (const auto& box : p.Canvas.CallsOf(PrintCall::Kind::Box)) {
            fills.push_back(box.Fill);
            EXPECT_EQ(box.Fore, platform::PrintColours::Black);
        }
        EXPECT_EQ(fills, c.Fills) << "shading " << c.Shading << " colour " << c.Colour;
        EXPECT_TRUE(HasLine(p.Canvas, 10, 69, 178, 69)); // the rules either way
    }
}

TEST(EmployeeTables, TrainingAndPayScaleCells) {
    auto r = PrintedEmployee();
    WriteEntry(r, Section::Training, 1, {"01/05/2007", "1.5", "Leeds", "First aid", "StJohn", "0", "12.5"});
    // Between them the two entries have a zero in the fourth, sixth, seventh and eighth fields,
    // each matched by a non-zero value in the other entry. One count of "0.00" therefore covers
    // the empty cells of those columns.
    WriteEntry(r, Section::PayHistory, 1,
               {"01/04/2007", "Admin", "12", "3", "8.5", "0", "1200", "14400", "Annual rise"});
    WriteEntry(r, Section::PayHistory, 2, {"01/04/2006", "Admin", "11", "0", "8", "37.5", "0", "0", ""});
    Printed training;
    ASSERT_TRUE(PrintTrainingCourses(training.Job, r, 1, PrintoutStamp));
    const auto t = Texts(training.Canvas);
    ASSERT_NE(Find(t, "1.5"), nullptr);
    EXPECT_EQ(Find(t, "0.00"), nullptr); // a cost of 0 leaves its cell empty
    // 12.50 ends 2.25 mm before the right edge at 192: five characters of 8 point at half an em each.
    const double width = 5 * 0.5 * 8 * 25.4 / 72;
    // The five characters take 20 points, about 7.06 mm, so the right-aligned text starts near
    // 182.69.
    EXPECT_NEAR(Find(t, "12.50")->X1, 192 - 2.25 - width, 1e-9);
    EXPECT_DOUBLE_EQ(Find(t, "12.50")->Y1, 57);

    Printed pay;
    ASSERT_TRUE(PrintPayScaleHistory(pay.Job, r, 2, PrintoutStamp));
    const auto s = Texts(pay.Canvas);
    // Same reckoning for a column ending at 112 with a 3 mm gap: four characters take 16 points,
    // about 5.64 mm, which puts the start near 103.36.
    EXPECT_NEAR(Find(s, "3.00")->X1, 112 - 3 - 4 * 0.5 * 8 * 25.4 / 72, 1e-9);
    EXPECT_EQ(Count(s, "0.00"), 0); // increment 0 and the zero amounts print nothing
    EXPECT_NE(Find(s, "14400.00"), nullptr);
    EXPECT_NE(Find(s, "37.50"), nullptr);
    EXPECT_DOUBLE_EQ(Find(s, "Annual rise")->X1, 195);
    EXPECT_DOUBLE_EQ(Find(s, "Annual rise")->Y1, 57);
}

TEST(EmployeeTables, OnlyEntriesInUseAndAtMostEntryCount) {
    auto r = PrintedEmployee();
    FillEntries(r, Section::CPR, 4);
    store::SetInUse(r.CPRCourses[1].InUse, false); // a gap in the second slot
    Printed p;
    // The 2 is a number of entries to print, not the last slot to look at. Slots 1, 3 and 4 are in
    // use, so slots 1 and 3 are printed on adjoining rows, at 57 and 63, and slot 4 is left out by
    // the limit.
    ASSERT_TRUE(PrintCPRCourses(p.Job, r, 2, PrintoutStamp));
    const auto texts = Texts(p.Canvas);
    EXPECT_DOUBLE_EQ(Find(texts, "01/01/2007")->Y1, 57);
    EXPECT_DOUBLE_EQ(Find(texts, "03/01/2007")->Y1, 63);
    EXPECT_EQ(Find(texts, "02/01/2007"), nullptr);
    EXPECT_EQ(Find(texts, "04/01/2007"), nullptr);
    EXPECT_TRUE(HasLine(p.Canvas, 10, 69, 178, 69)); // two rows, 4 mm margin
    EXPECT_EQ(EntriesInUse(r, Section::CPR), 3);
}

TEST(EmployeeTables, LongAppraisalNoteStaysInsideItsColumn) {
    auto r = PrintedEmployee();
    const std::string note =
        "Settled well into the new reception role; wants to take on the repeat prescriptions next year and "
        "asked for a course in medical terminology";
    WriteEntry(r, Section::Appraisals, 1, {"01/06/2007", "Dr Brown", "01/06/2008", note, ""});
    Printed p;
    ASSERT_TRUE(PrintAppraisals(p.Job, r, 1, PrintoutStamp));
    std::string joined;
    int lines = 0;
    for (const auto& t : Texts(p.Canvas)) {
        // Keeps only the texts that start inside the note's column, 70 to 150, and below the
        // headings.
        if (t.Y1 < 53 || t.X1 < 70 || t.X1 > 150) continue;
        ++lines;
        // Joining the lines with single spaces gives back the note only if it was broken at spaces
        // and no word was lost or cut.
        joined += (joined.empty() ? "" : " ") + t.Text;
        EXPECT_LE(t.X1 + p.Canvas.TextWidth(t.Text), 150) << t.Text;
        EXPECT_GE(t.Y1, 53);
        // Allows 2.9 mm for the height of a line, so the last one may start no lower than 62.1 and
        // still fit the 12 mm row from 53 to 65.
        EXPECT_LE(t.Y1 + 2.9, 65);
    }
    EXPECT_GT(lines, 1);
    EXPECT_EQ(joined, note);
}

TEST(EmployeeTables, RefusedPrinterPrintsNothing) {
    auto r = PrintedEmployee();
    Printed p;
    p.Canvas.RefuseColour = true;
    p.Job.PrintInColour = 1;
    // A count of 0 is not what stops the printing: PrintEmployeeTable draws an empty table for it
    // in the test above. The false result comes from the printer refusing colour, and the user is
    // told once.
    EXPECT_FALSE(PrintTrainingCourses(p.Job, r, 0, PrintoutStamp));
    EXPECT_TRUE(Texts(p.Canvas).empty());
    EXPECT_EQ(p.Prompter.History().size(), 1u);
}

TEST(EmployeeTables, ListScreensDocumentShowsProgress) {
    auto r = PrintedEmployee();
    FillEntries(r, Section::Training, 3);
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    platform::RecordingProgress progress;
    common::PrintJob job(canvas, prompter, NewPracticePrint, progress);
    ASSERT_TRUE(PrintEmployeeTableDocument(job, Section::Training, r, true, PrintoutStamp));
    EXPECT_EQ(progress.Caption, "Printing employee details");
    // The caption stays behind as proof that the progress display was used; it must no longer be
    // showing once printing is done.
    EXPECT_FALSE(progress.Visible);
    EXPECT_EQ(canvas.ColourMode(), 2);
    EXPECT_EQ(Count(Texts(canvas), "03/01/2007"), 1);
    EXPECT_FALSE(PrintEmployeeTableDocument(job, Section::Memos, r, false, PrintoutStamp));
}

TEST(EmployeeTables, ListPrintWithNothingToPrintWarnsAndPrintsNothing) {
    struct Case {
        Section Table;
        int Entries;
        bool Monitored;
        const char* Warning; // null: printed
    };
    // Unlike PrintEmployeeTable, which draws an empty table, PrintEmployeeTableDocument warns when
    // there is nothing to list. The monitored flag matters for CPR alone: the training case prints
    // with it off.
    const Case cases[] = {
        {Section::Training, 0, false, "No training courses have been entered for this employee."},
        {Section::PayHistory, 0, false, "No previous pay scales have been entered for this employee."},
        {Section::Appraisals, 0, false, "No record of appraisals has been entered for this employee."},
        {Section::CPR, 0, true, "No training courses have been entered for this employee."},
        // Courses kept while CPR training is not monitored are not printed.
        {Section::CPR, 2, false, "No training courses have been entered for this employee."},
        {Section::CPR, 2, true, nullptr},
        {Section::Training, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        auto r = PrintedEmployee();
        r.CPRMonitored = c.Monitored ? 1 : 0;
        FillEntries(r, c.Table, c.Entries);
        platform::RecordingCanvas canvas;
        platform::ScriptedPrompter prompter;
        platform::RecordingProgress progress;
        common::PrintJob job(canvas, prompter, NewPracticePrint, progress);
        const bool printed = PrintEmployeeTableDocument(job, c.Table, r, false, PrintoutStamp);
        EXPECT_EQ(printed, c.Warning == nullptr) << c.Warning;
        if (c.Warning) {
            ASSERT_EQ(prompter.History().size(), 1u);
            EXPECT_EQ(prompter.History()[0].Title, "Nothing to print.");
            EXPECT_EQ(prompter.History()[0].Text, c.Warning);
            EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Warning);
            // No call at all may be recorded, not even the start of a document, so the check for
            // entries has to come before the canvas and the progress display are touched.
            EXPECT_TRUE(canvas.Calls().empty()) << c.Warning;
            EXPECT_TRUE(progress.Caption.empty());
        } else {
            EXPECT_TRUE(prompter.History().empty());
            EXPECT_EQ(Count(Texts(canvas), January(c.Entries)), 1);
        }
    }
}

// ---- All-staff lists ----

TEST(StaffLists, LatestEntryRules) {
    struct Case {
        const char* Name;
        std::vector<std::pair<const char*, bool>> Entries; // date, in use
        int Latest;
    };
    // The result is a slot number counted from 1, with 0 for no usable entry. Dates in January,
    // March and February give 2. 31/02/2007 has the right form but is no real day, so it is passed
    // over like a blank.
    const Case cases[] = {
        {"latest date wins", {{"01/01/2007", true}, {"01/03/2007", true}, {"01/02/2007", true}}, 2},
        {"the later slot wins a tie", {{"01/03/2007", true}, {"01/03/2007", true}}, 2},
        {"an entry out of use is never chosen", {{"01/01/2007", true}, {"01/12/2007", false}}, 1},
        {"entries without a valid date are ignored",
         {{"", true}, {"31/02/2007", true}, {"01/01/2006", true}},
         3},
        {"no valid date at all", {{"", true}, {"soon", true}}, 0},
        {"no entries", {}, 0},
    };
    for (const Case& c : cases) {
        auto r = PrintedEmployee();
        for (std::size_t k = 0; k < c.Entries.size(); ++k) {
            // Flag and date are set directly, so that a slot can hold a date while out of use.
            store::SetInUse(r.Appraisals[k].InUse, c.Entries[k].second);
            r.Appraisals[k].Date.Set(c.Entries[k].first);
        }
        EXPECT_EQ(LatestDatedEntry(r, Section::Appraisals), c.Latest) << c.Name;
    }
}

class StaffListPrint : public testing::Test {
  protected:
    ShippedFolder folder;
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    common::PrintJob job{canvas, prompter, NewPracticePrint, Unwatched()};

    // Returns a copy of the new employee's record; changes made to it reach the lists only through
    // Write.
    store::EmployeeRecord Add(int slot, const std::string& forename, const std::string& surname) {
        return folder.AddEmployee(slot, forename, surname);
    }
    void Write(int slot, store::EmployeeRecord r) { folder.Data.WriteEmployeeRecord(slot, r); }
};

TEST_F(StaffListPrint, PagesHoldFortyOrFortyOneRows) {
    // With 41 employees the two page sizes can be told apart: a 40-row page has to break, a 41-row
    // page is just full.
    for (int e = 1; e <= 41; ++e) {
        auto r = Add(e, "Staff", std::to_string(e));
        r.HepatitisMonitored = 1;
        FillEntries(r, Section::Appraisals, 1);
        FillEntries(r, Section::Training, 1);
        Write(e, r);
    }
    struct Case {
        StaffList List;
        int Pages;
    };
    for (const Case c :
         {Case{StaffList::Appraisals, 2}, Case{StaffList::Hepatitis, 2}, Case{StaffList::Training, 1}}) {
        canvas.ClearCalls();
        ASSERT_TRUE(PrintStaffListDocument(job, folder.Data, c.List, false, false, PrintoutStamp));
        EXPECT_EQ(static_cast<int>(canvas.CallsOf(PrintCall::Kind::NewPage).size()), c.Pages - 1);
        const auto texts = Texts(canvas);
        ASSERT_NE(Find(texts, "Staff 41"), nullptr);
        // Rows are 5 mm apart from 53. Row 40 is at 53 + 5 * 39 = 248, and row 41 is either at 253
        // on the same page or back at 53 on the next.
        EXPECT_DOUBLE_EQ(Find(texts, "Staff 41")->Y1, c.Pages == 2 ? 53 : 253);
        EXPECT_DOUBLE_EQ(Find(texts, "Staff 40")->Y1, 53 + 5 * 39);
    }
}

TEST_F(StaffListPrint, SelectionAndTheLinesOfEmployeesWithoutEntries) {
    auto ann = Add(2, "Ann", "Archer");
    ann.CPRMonitored = 0; // courses stored but not monitored count as none
    FillEntries(ann, Section::CPR, 2);
    ann.HepatitisMonitored = 1; // monitored without dates: the name alone
    Write(2, ann);
    auto bob = Add(5, "Bob", "Baker");
    bob.CPRMonitored = 1;
    FillEntries(bob, Section::CPR, 2);
    bob.CPRCourses[1].Location.Set("Leeds");
    bob.EmployeeType = 4; // registrars and leavers are listed like everyone
    bob.LeavingDate.Set("30/06/2007");
    Write(5, bob);

    // The first flag chooses between employees with something to list (false) and everyone (true).
    // Ann is left out here and leaves no gap: Bob takes the first row, at 53.
    ASSERT_TRUE(PrintStaffListDocument(job, folder.Data, StaffList::CPR, false, false, PrintoutStamp));
    auto texts = Texts(canvas);
    EXPECT_EQ(Find(texts, "Ann Archer"), nullptr);
    EXPECT_DOUBLE_EQ(Find(texts, "Bob Baker")->Y1, 53);
    EXPECT_NE(Find(texts, "02/01/2007"), nullptr);
    EXPECT_NE(Find(texts, "Leeds"), nullptr);
    EXPECT_NE(Find(texts, "Latest Employee CPR Courses"), nullptr);

    canvas.ClearCalls();
    ASSERT_TRUE(PrintStaffListDocument(job, folder.Data, StaffList::CPR, true, false, PrintoutStamp));
    texts = Texts(canvas);
    const auto* none = Find(texts, "This employee has no CPR training courses entered.");
    ASSERT_NE(none, nullptr);
    EXPECT_DOUBLE_EQ(none->X1, 35 + 7);
    EXPECT_DOUBLE_EQ(none->Y1, 53);

    canvas.ClearCalls();
    ASSERT_TRUE(PrintStaffListDocument(job, folder.Data, StaffList::Hepatitis, true, false, PrintoutStamp));
    texts = Texts(canvas);
    EXPECT_NE(Find(texts, "Ann Archer"), nullptr);
    EXPECT_EQ(Find(texts, "This employee has had no Hepatitis details entered.")->Y1, 58); // Bob, second
    // Counts the texts at the height of Ann's row. Exactly one means her name stands there without
    // dates and without the message that Bob, who is not monitored, gets.
    int annLine = 0;
    for (const auto& t : texts)
        annLine += t.Y1 == 53;
    EXPECT_EQ(annLine, 1);
}

TEST_F(StaffListPrint, HepatitisLatestDatesAndHeadings) {
    auto r = Add(1, "Cara", "Cole");
    r.HepatitisMonitored = 1;
    r.HepatitisImmunisationDates[0].Set("01/01/2006");
    r.HepatitisImmunisationDates[2].Set("01/03/2006");
    r.HepatitisBoosterDates[1].Set("01/03/2006"); // equal: the booster, later in the order, wins
    // The latest check is chosen by date, not by slot: 1 May in the first slot beats 1 April in
    // the third, and its result comes with it.
    r.HepatitisChecks[0].Date.Set("01/05/2007");
    r.HepatitisChecks[0].Result.Set("Immune");
    r.HepatitisChecks[2].Date.Set("01/04/2007");
    r.HepatitisChecks[2].Result.Set("Pending");
    r.HepatitisReminderDate.Set("01/05/2008");
    Write(1, r);
    ASSERT_TRUE(PrintStaffListDocument(job, folder.Data, StaffList::Hepatitis, false, true, PrintoutStamp));
    const auto texts = Texts(canvas);
    // A text that was not printed yields -1, so the check fails and names it instead of following
    // a null pointer.
    for (const char* t : {"Second booster", "01/03/2006", "01/05/2007", "Immune", "01/05/2008"})
        EXPECT_DOUBLE_EQ(Find(texts, t) ? Find(texts, t)->Y1 : -1, 53) << t;
    EXPECT_EQ(Find(texts, "Pending"), nullptr);
    EXPECT_DOUBLE_EQ(Find(texts, "Last immunisation or booster")->Y1, 37.5);
    EXPECT_DOUBLE_EQ(Find(texts, "check / booster.")->Y1, 45);
    // The lists spell out the weekday and month, where the employee tables print 12/12/2007.
    EXPECT_EQ(Find(texts, "Printed on Wednesday 12 December 2007 (2:05 PM)")->Font.Size, 10);
    // The column rule at 72 starts at 42.5, where it meets the rule from 40 to 93. The heading at
    // 37.5 sits above both, so it can span the two columns without being crossed.
    EXPECT_TRUE(HasLine(canvas, 72, 42.5, 72, 260));
    EXPECT_TRUE(HasLine(canvas, 40, 42.5, 93, 42.5));
    // Colour: heading band, body and title box.
    std::vector<platform::PrintColour> fills;
    for (const auto& b : canvas.CallsOf(PrintCall::Kind::Box))
        fills.push_back(b.Fill);
    EXPECT_EQ(fills, (std::vector<platform::PrintColour>{{218, 218, 255}, {245, 245, 255}, {192, 192, 255}}));
}

TEST_F(StaffListPrint, NobodyQualifyingStillPrintsOnePageAndTrainingCells) {
    // No employee has been added, and the list is still printed with its title and no warning,
    // unlike a single employee's table document.
    ASSERT_TRUE(PrintStaffListDocument(job, folder.Data, StaffList::Appraisals, false, false, PrintoutStamp));
    EXPECT_TRUE(canvas.CallsOf(PrintCall::Kind::NewPage).empty());
    EXPECT_NE(Find(Texts(canvas), "Latest Employee Appraisals"), nullptr);
    EXPECT_EQ(canvas.CallsOf(PrintCall::Kind::EndDocument).size(), 1u);

    auto r = Add(3, "Dan", "Dale");
    WriteEntry(r, Section::Training, 1, {"01/02/2007", "2.5", "York", "Phlebotomy", "NHS", "0", "0"});
    Write(3, r);
    canvas.ClearCalls();
    ASSERT_TRUE(PrintStaffListDocument(job, folder.Data, StaffList::Training, false, false, PrintoutStamp));
    const auto texts = Texts(canvas);
    EXPECT_NE(Find(texts, "3"), nullptr); // 2.5 days rounded to whole days
    // A zero amount is printed in this list, whereas PrintTrainingCourses leaves the cell empty.
    EXPECT_NE(Find(texts, "0.00"), nullptr);
    EXPECT_NE(Find(texts, "Phlebotomy"), nullptr);
}

// The keys are the words used after "print lists" on the command line. The return value says
// whether the key is known, and the list itself comes back through the second argument. Pay scales
// have an employee table but no all-staff list, so "pay" is refused.
TEST(StaffLists, ListKeys) {
    StaffList l{};
    EXPECT_TRUE(StaffListByKey("cpr", l));
    EXPECT_EQ(l, StaffList::CPR);
    EXPECT_TRUE(StaffListByKey("hepatitis", l));
    EXPECT_EQ(l, StaffList::Hepatitis);
    EXPECT_FALSE(StaffListByKey("pay", l));
}
