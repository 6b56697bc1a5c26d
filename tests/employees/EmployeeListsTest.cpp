/*
 * Prints the employee lists onto a canvas that records its drawing calls, then checks texts, boxes
 * and lines by wording, position and page. The tests build on one fixture: they write employee
 * records into numbered slots of a data set in a temporary folder, run a list through a print job,
 * and split the recorded texts into pages. Expected positions follow from a fixed top row and row
 * height, so a row's Y shows both its order and whether an employee was left out. Calls pile up on
 * the canvas until cleared, so a test that prints twice clears them in between when it inspects
 * pages or boxes again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LockedFolder.h"
#include "PrintJobDefaults.h"
#include "PrintedClashes.h"
#include "TempFolder.h"
#include "employees/EmployeeLists.h"
#include "platform/RecordingCanvas.h"

using platform::PrintCall;

namespace {

// Builds an employee with one post in slot 0, on budget 1. Both the employee and the post are
// marked in use. Tests then change just the fields they are about, so changing a default here
// shifts expected texts such as "522L" or "12000.00".
store::EmployeeRecord Staff(const std::string& surname, int type = 1) {
    store::EmployeeRecord r;
    store::SetInUse(r.InUse, true);
    r.EmployeeType = static_cast<std::int16_t>(type);
    r.Forename.Set("Ann");
    r.Surname.SetRight(surname);
    r.NINumber.Set("AB123456C");
    r.NICategory = 4; // D
    r.TaxCode.Set("522L");
    r.SSPQualifyingDays = 5;
    auto& post = r.Posts[0];
    store::SetInUse(post.InUse, true);
    post.Title.Set("Receptionist");
    post.MonthlySalary = 1000;
    post.HoursPerWeek = 37.5;
    post.RatePerHour = 6.15f;
    post.BudgetHead = 1;
    post.BudgetSalaryPercent = 70;
    return r;
}

// The texts of each printed page.
std::vector<std::vector<PrintCall>> PageTexts(const platform::RecordingCanvas& canvas) {
    // Starts with one page because texts drawn before the first NewPage call belong to page one. A
    // NewPage with nothing after it still adds an empty entry, which is how the page count shows
    // up a blank last page.
    std::vector<std::vector<PrintCall>> pages(1);
    for (const auto& c : canvas.Calls()) {
        if (c.What == PrintCall::Kind::NewPage) pages.emplace_back();
        if (c.What == PrintCall::Kind::Text) pages.back().push_back(c);
    }
    return pages;
}

// Matches the whole text exactly, padding included, and gives the first match or null. The pointer
// leads into the vector passed in, so that vector must outlive it; the tests therefore keep the
// pages in a local first.
const PrintCall* Find(const std::vector<PrintCall>& texts, const std::string& text) {
    auto it = std::find_if(texts.begin(), texts.end(), [&](const PrintCall& c) { return c.Text == text; });
    return it == texts.end() ? nullptr : &*it;
}

int CountOf(const std::vector<PrintCall>& texts, const std::string& text) {
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const PrintCall& c) { return c.Text == text; }));
}

// The order of the members matters: Data opens the path of Folder, and Job is built from Canvas
// and Prompter, so those come first. Destruction runs backwards, so Data goes before the folder it
// was opened in.
struct ListFixture : ::testing::Test {
    TempFolder Folder;
    store::DataSet Data = OpenDataSet(Folder.Path);
    store::PracticeSettings Practice;
    platform::RecordingCanvas Canvas;
    platform::ScriptedPrompter Prompter;
    common::PrintJob Job{Canvas, Prompter, NewPracticePrint, Unwatched()};
    // Day, month, year, hour, minute: the lists show this as 13/12/2007 (3:07 PM).
    employees::PrintStamp Stamp = employees::PrintStampOf(13, 12, 2007, 15, 7);

    // Names are indexed by a post's BudgetHead. Index 0 belongs to posts without a budget and is
    // set only by the test that prints it.
    ListFixture() {
        Practice.BudgetNames[1] = "Staff budget";
        Practice.BudgetNames[2] = "Nurses";
    }
    void Put(int slot, store::EmployeeRecord r) { Data.WriteEmployeeRecord(slot, r); }
};

} // namespace

// The edges of the 12-hour clock: hour 0 prints as 12 AM and hour 12 as 12 PM, while 15 becomes 3.
// Day and month are padded to two digits, the hour is not.
TEST(EmployeeLists, PrintStampTime) {
    EXPECT_EQ(employees::PrintStampOf(5, 4, 2007, 0, 5).Time, "12:05 AM");
    EXPECT_EQ(employees::PrintStampOf(5, 4, 2007, 12, 0).Time, "12:00 PM");
    EXPECT_EQ(employees::PrintStampOf(5, 4, 2007, 15, 7).Date, "05/04/2007");
    EXPECT_EQ(employees::PrintStampOf(5, 4, 2007, 15, 7).Time, "3:07 PM");
}

TEST_F(ListFixture, StaffRowsByTypeWithTheirColumns) {
    auto one = Staff("One");
    one.Week1Month1 = 1;
    one.ExtraPayments[0].Amount = 10;
    one.ExtraPayments[2].Amount = 5.5f;
    one.Posts[0].BudgetEmployerPensionPercent = 14;
    Put(1, one);
    auto relief = Staff("Relief", 3);
    relief.Posts[0].BudgetEmployerPensionPercent = 14;
    Put(2, relief);
    auto two = Staff("Two", 2);
    // Slot 1 stays unused on purpose: the posts in slots 0 and 2 must still print on neighbouring
    // rows, at 35 and 38. The copy comes before the changes so that the new post is in use and has
    // the other defaults.
    two.Posts[2] = two.Posts[0];
    two.Posts[2].Title.Set("Nurse");
    // The extra 0.004 must not reach the paper: 1000 + 500.004 is expected as 1500.00.
    two.Posts[2].MonthlySalary = 500.004f;
    two.Posts[2].BudgetHead = 2;
    Put(3, two);
    // A registrar does not belong on this list and must not use up a row either: the leaver in
    // slot 5 follows the second post directly, at 29 + 3 x 4 = 41.
    Put(4, Staff("Registrar", 4));
    auto leaver = Staff("Gone");
    leaver.LeavingDate.SetRight("30/04/2007");
    Put(5, leaver);

    // The arguments 1, 0 ask for the list of all employees; the budget test below passes 2 and a
    // budget number instead. The result is the number of pages.
    EXPECT_EQ(employees::PrintEmployeeDetailsList(Job, Data, Practice, 1, 0, Stamp), 1);
    const auto pages = PageTexts(Canvas);
    ASSERT_EQ(pages.size(), 1u);
    const auto& t = pages[0];
    EXPECT_TRUE(Find(t, "Summary of Employee Details"));
    EXPECT_TRUE(Find(t, "(all employees except registrars and assistants)"));
    const auto* printed = Find(t, "Printed on 13/12/2007 (3:07 PM)");
    ASSERT_TRUE(printed);
    EXPECT_NEAR(printed->X1 + Canvas.TextWidth(printed->Text), 269, 1e-6); // measured in its own font

    // Rows 0 (one), 1 (relief), 2 and 3 (two posts of type 2), 4 (leaver) at 29 + 3n.
    EXPECT_DOUBLE_EQ(Find(t, "Ann One")->Y1, 29);
    EXPECT_TRUE(Find(t, "522L M1"));
    EXPECT_DOUBLE_EQ(Find(t, "Ann Relief")->Y1, 32);
    EXPECT_TRUE(Find(t, "Relief (Staff budget)"));
    EXPECT_DOUBLE_EQ(Find(t, "Ann Two")->Y1, 35);
    EXPECT_DOUBLE_EQ(Find(t, "Nurse")->Y1, 38);
    EXPECT_EQ(CountOf(t, "Ann Two"), 1);                         // the second post's row carries no name
    EXPECT_TRUE(Find(t, "1500.00"));                             // type 2 total of both posts to the penny
    EXPECT_EQ(Find(t, "Nurses" + std::string(14, ' '))->Y1, 38); // type 2 budget name as stored
    EXPECT_DOUBLE_EQ(Find(t, "Ann Gone")->Y1, 41);
    const auto* left = Find(t, "Left employment");
    ASSERT_TRUE(left);
    // A little wider than its 15 mm column at 6 pt: drawn smaller on the row's baseline.
    EXPECT_NEAR(left->Y1, 41, 0.3);
    EXPECT_GT(left->X1, 100);
    EXPECT_LT(left->X1 + printed_clashes::RecordedWidth(*left), 115);
    EXPECT_FALSE(Find(t, "Ann Registrar"));
    EXPECT_TRUE(Find(t, "15.50"));     // the extra payments of row 0
    // Both slot 1 and slot 2 hold 14 percent, so a count of one proves that the relief row leaves
    // the figure out.
    EXPECT_EQ(CountOf(t, "14.00"), 1); // pension percent for type 1, not for relief
    const auto* letter = Find(t, "D");
    ASSERT_TRUE(letter);
    EXPECT_DOUBLE_EQ(letter->X1, 78);
}

// The longest budget texts, a post with no budget, are printed whole, drawn smaller inside their column
// when need be; no text of the list runs over a rule or another text.
TEST_F(ListFixture, PostsWithoutABudgetKeepToTheirColumn) {
    Practice.BudgetNames[0] = "Not allocated to a budget";
    auto relief = Staff("Relief", 3);
    relief.Posts[0].BudgetHead = 0;
    // A very long amount, to check that wide figures keep clear of their neighbours as well as
    // long budget names.
    relief.Posts[0].MonthlySalary = 1234567.89f;
    Put(1, relief);
    Put(2, Staff("One"));
    auto several = Staff("Several", 2);
    several.Posts[0].BudgetHead = 0;
    Put(3, several);
    employees::PrintEmployeeDetailsList(Job, Data, Practice, 1, 0, Stamp);
    // Relief rows put the budget in brackets after the type, while an employee with several posts
    // shows the bare name. Both must fit between 175 and 205, in a font no larger than 6.
    for (const std::string text : {"Relief (Not allocated to a budget)", "Not allocated to a budget"}) {
        const PrintCall* budget = printed_clashes::FindText(Canvas, text);
        ASSERT_NE(budget, nullptr) << text;
        EXPECT_LE(budget->Font.Size, 6) << text;
        EXPECT_GT(budget->X1, 175) << text;
        EXPECT_LT(budget->X1 + printed_clashes::RecordedWidth(*budget), 205) << text;
    }
    EXPECT_EQ(printed_clashes::Clashes(Canvas), std::vector<std::string>{});
}

// A page holds 51 single rows: the last one sits at 29 + 3 x 50 = 179, and the next employee
// starts again at 29 under repeated headings.
TEST_F(ListFixture, FiftySecondEmployeeStartsPageTwoWithHeadings) {
    for (int e = 1; e <= 52; ++e)
        Put(e, Staff("S" + std::to_string(e)));
    EXPECT_EQ(employees::PrintEmployeeDetailsList(Job, Data, Practice, 1, 0, Stamp), 2);
    const auto pages = PageTexts(Canvas);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_DOUBLE_EQ(Find(pages[0], "Ann S51")->Y1, 29 + 3 * 50);
    EXPECT_FALSE(Find(pages[0], "Ann S52"));
    EXPECT_DOUBLE_EQ(Find(pages[1], "Ann S52")->Y1, 29);
    for (const auto& page : pages) {
        EXPECT_TRUE(Find(page, "Summary of Employee Details"));
        EXPECT_TRUE(Find(page, "Reimburs'nt"));
    }
}

// An employee's posts are not split over two pages. The first 50 employees fill rows 0 to 49, so
// five posts from row 50 end at 29 + 3 x 54 = 191, past the usual last row. The page changes
// before the next employee.
TEST_F(ListFixture, SeveralPostsAfterRowFiftyStayOnThePage) {
    for (int e = 1; e <= 50; ++e)
        Put(e, Staff("S" + std::to_string(e)));
    auto five = Staff("Five", 2);
    for (int p = 1; p < 5; ++p)
        five.Posts[static_cast<std::size_t>(p)] = five.Posts[0];
    five.Posts[4].Title.Set("Last post");
    Put(51, five);
    Put(52, Staff("After"));
    employees::PrintEmployeeDetailsList(Job, Data, Practice, 1, 0, Stamp);
    const auto pages = PageTexts(Canvas);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_DOUBLE_EQ(Find(pages[0], "Last post")->Y1, 191);
    EXPECT_DOUBLE_EQ(Find(pages[1], "Ann After")->Y1, 29);
}

// Guards the moment of the page break: 51 matching rows fill the page exactly, and the employees
// after them are on other budgets. Breaking as soon as the page is full, and not when another row
// is due, would leave an empty second page.
TEST_F(ListFixture, BudgetListTakesThePostsOfOneBudgetAndLeavesNoEmptyPage) {
    for (int e = 1; e <= 51; ++e)
        Put(e, Staff("S" + std::to_string(e)));
    auto other = Staff("Other");
    other.Posts[0].BudgetHead = 2;
    Put(52, other); // comes after a full page but is not on this budget's list
    auto unbudgeted = Staff("None");
    unbudgeted.Posts[0].BudgetHead = 0;
    Put(53, unbudgeted);

    EXPECT_EQ(employees::PrintEmployeeDetailsList(Job, Data, Practice, 2, 1, Stamp), 1);
    auto pages = PageTexts(Canvas);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Find(pages[0], "(Staff budget)"));
    EXPECT_FALSE(Find(pages[0], "Ann Other"));

    Canvas.ClearCalls();
    // Budget 0 selects the posts without a budget, so the employee in slot 53 takes the first row.
    employees::PrintEmployeeDetailsList(Job, Data, Practice, 2, 0, Stamp);
    pages = PageTexts(Canvas);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(Find(pages[0], "Ann None")->Y1, 29);
    EXPECT_EQ(CountOf(pages[0], "Ann S1"), 0);
}

// Prints the same list three times with different job settings. The settings stay on Job between
// prints, so each step changes them on purpose and clears the earlier calls.
TEST_F(ListFixture, ShadingFollowsColourAndThePracticeSetting) {
    Put(1, Staff("One"));
    auto boxes = [&] { return Canvas.CallsOf(PrintCall::Kind::Box); };
    Job.PrintInColour = 1;
    employees::PrintEmployeeDetailsList(Job, Data, Practice, 1, 0, Stamp);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].Fill, (platform::PrintColour{218, 218, 255}));
    EXPECT_DOUBLE_EQ(boxes()[1].Y2, 194);

    Canvas.ClearCalls();
    Job.PrintInColour = 0;
    employees::PrintEmployeeDetailsList(Job, Data, Practice, 1, 0, Stamp);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].Fill, (platform::PrintColour{224, 224, 224}));

    Canvas.ClearCalls();
    Job.PrintShading = 0;
    // Colour is switched back on to show that PrintShading decides first: with it at 0 no box is
    // drawn even in colour, while the ruled lines remain.
    Job.PrintInColour = 1;
    employees::PrintEmployeeDetailsList(Job, Data, Practice, 1, 0, Stamp);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(Canvas.CallsOf(PrintCall::Kind::Line).size(), 3u + 19u);
}

TEST_F(ListFixture, RegistrarRowsAndPensionColumn) {
    auto registrar = Staff("Reg", 4);
    // A registrar's pension amount is printed as stored, whereas the assistant below gets one
    // worked out from the rates: 6 percent of 2000.10 is 120.01 and 1.5 percent is 30.00.
    registrar.RegistrarMonthlySuperannuation = 123.45f;
    registrar.RegistrarCarAllowance = 100;
    registrar.Week1Month1 = 1;
    registrar.LeavingDate.SetRight("01/05/2007"); // a leaver is listed in full
    Put(1, registrar);
    auto assistant = Staff("Assist", 5);
    assistant.PensionScheme = 1;
    assistant.NHSContributionRate = 6;
    assistant.AddedYearsRate = 1.5f;
    assistant.Posts[0].MonthlySalary = 2000.10f;
    Put(2, assistant);
    auto noScheme = Staff("NoScheme", 5);
    Put(3, noScheme);
    Put(4, Staff("Clerk"));

    EXPECT_EQ(employees::PrintRegistrarDetailsList(Job, Data, Stamp), 1);
    const auto t = PageTexts(Canvas)[0];
    EXPECT_TRUE(
        Find(t, "Summary of Registrar / Doctor Assistant Details          Printed on 13/12/2007 (3:07 PM)"));
    EXPECT_DOUBLE_EQ(Find(t, "Ann Reg")->Y1, 30);
    EXPECT_TRUE(Find(t, "522L"));
    EXPECT_FALSE(Find(t, "522L M1"));
    EXPECT_TRUE(Find(t, "123.45"));
    EXPECT_TRUE(Find(t, "1200.00")); // 12 x the car allowance
    EXPECT_DOUBLE_EQ(Find(t, "Ann Assist")->Y1, 34);
    EXPECT_TRUE(Find(t, "150.01")); // 120.01 + 30.00
    EXPECT_DOUBLE_EQ(Find(t, "Ann NoScheme")->Y1, 38);
    // Outside the NHS scheme an assistant's pension column stays empty; the annual salary is printed.
    EXPECT_FALSE(std::any_of(t.begin(), t.end(),
                             [](const PrintCall& c) { return c.Y1 == 38 && c.X1 > 126 && c.X1 < 142; }));
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const PrintCall& c) {
        return c.Y1 == 38 && c.Text == "12000.00" && c.X1 > 110 && c.X1 < 126;
    }));
    EXPECT_FALSE(Find(t, "Ann Clerk"));
    // The bottom line under three rows.
    const auto lines = Canvas.CallsOf(PrintCall::Kind::Line);
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [](const PrintCall& c) { return c.Y1 == 46 && c.Y2 == 46; }));
}

// This list has taller rows than the staff list and holds 60 of them: the last is at 30 + 4 x 59 =
// 266.
TEST_F(ListFixture, RegistrarRowsBeyondAPageContinueWithHeadings) {
    for (int e = 1; e <= 65; ++e)
        Put(e, Staff("D" + std::to_string(e), 4));
    EXPECT_EQ(employees::PrintRegistrarDetailsList(Job, Data, Stamp), 2);
    const auto pages = PageTexts(Canvas);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_DOUBLE_EQ(Find(pages[0], "Ann D60")->Y1, 30 + 4 * 59);
    EXPECT_DOUBLE_EQ(Find(pages[1], "Ann D61")->Y1, 30);
    EXPECT_TRUE(Find(pages[1], "Allowance"));
}

TEST_F(ListFixture, DocumentGoesLandscapeAndEnds) {
    platform::RecordingProgress progress;
    // The fixture's job has no progress window to inspect, so this test builds its own on the same
    // canvas and prompter.
    common::PrintJob job{Canvas, Prompter, NewPracticePrint, progress};
    Put(1, Staff("One"));
    ASSERT_TRUE(employees::PrintEmployeeListDocument(
        job, Data, Practice, employees::EmployeeListDocument::StaffList, 0, false, Stamp));
    // Read after the document has ended, so it is the orientation left behind for whatever prints
    // next.
    EXPECT_EQ(Canvas.PageOrientation(), platform::Orientation::Portrait);
    EXPECT_EQ(Canvas.Calls().back().What, PrintCall::Kind::EndDocument);
    // The print menu's texts, the window closed with the document.
    EXPECT_EQ(progress.Caption, "Printing Employee list");
    EXPECT_EQ(progress.PageLabel, "Now printing an employee list");
    EXPECT_FALSE(progress.Visible);

    // The setup screen's texts; a refused colour mode closes the window it opened.
    Canvas.RefuseColour = true;
    EXPECT_FALSE(employees::PrintEmployeeListDocument(job, Data, Practice,
                                                      employees::EmployeeListDocument::RegistrarList, 0, true,
                                                      Stamp, "Printing Employee Details", "employee details"));
    EXPECT_EQ(Prompter.History().back().Title, "Colour printer not supported.");
    EXPECT_EQ(progress.Caption, "Printing Employee Details");
    EXPECT_EQ(progress.PageLabel, "Now printing employee details");
    EXPECT_FALSE(progress.Visible);
}
