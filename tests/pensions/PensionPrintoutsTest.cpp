/*
 * Checks the pension figures and the printed pension forms against hand-worked amounts. Each test
 * builds a small practice in memory, adding members first and then their paid months, and either
 * calls a figures function directly or prints to a recording canvas whose texts, lines, fonts and
 * page count are then read back. The two routes meet where a form's printed total is compared with
 * the figures behind it. The expected amounts rest on what the test practice gives a paid month by
 * default: 100.00 of pay carries 6.00 from the employee and 14.00 from the employer. Positions are
 * in millimetres on the page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PensionTestData.h"
#include "PrintJobDefaults.h"
#include "PrintedClashes.h"
#include "pensions/AnnualReturns.h"
#include "pensions/PensionDocuments.h"
#include "pensions/PensionJoiners.h"
#include "pensions/PensionReimbursement.h"
#include "pensions/ProviderSchedules.h"
#include "pensions/ScottishSummary.h"

using namespace pensions;

// Two amounts are followed for each budget: the employer's contribution charged to it, and the
// part of that which is reimbursed at the post's own percentage. The three members cover one post,
// two posts on different budgets, and a registrar.
TEST(PensionReimbursement, SplitsEmployerContributionsOverBudgets) {
    TestPractice practice;
    auto& one = practice.Member(1, "One", "Post");
    one.Posts[0].BudgetEmployerPensionPercent = 80;
    auto& m1 = practice.Paid(1, 1, 1000);
    // The single post carries the whole contribution, so budget 3 is charged 140 and gets back 80%
    // of it, 112.
    m1.PostBudgetHead[0] = 3;
    m1.EmployerPension = 140;

    auto& two = practice.Member(2, "Two", "Posts");
    two.Posts[0].BudgetEmployerPensionPercent = 100;
    two.Posts[1].BudgetEmployerPensionPercent = 50;
    auto& m2 = practice.Paid(2, 1, 1500);
    // With this pay category the contribution is shared by the posts' salaries: 105 over 1000 and
    // 500 gives 70 to budget 1 and 35 to budget 2. At 100% and 50% that reimburses 70 + 17.50 =
    // 87.50. The second post must be marked in use as well as given a salary.
    m2.PayCategory = 2;
    store::SetInUse(m2.PostInUse[1], true);
    m2.PostSalary = {1000, 500};
    m2.PostBudgetHead = {1, 2};
    m2.EmployerPension = 105;

    // A registrar's contribution is still worked out, 14% of 2000 = 280, but none of it may reach
    // a budget or the reimbursed figure. The loop over budgets 1 to 10 would show an amount that
    // had slipped into one of them.
    auto& registrar = practice.Member(3, "Reg", "Istrar");
    registrar.EmployeeType = 4;
    practice.Paid(3, 1, 2000).PayCategory = 4;

    const auto period = PensionPeriod(1, 1);
    const auto source = practice.Source();
    const auto f1 = MemberReimbursement(source, 1, practice.Employees[1], period);
    EXPECT_FLOAT_EQ(f1.BudgetEmployer[3], 140);
    EXPECT_FLOAT_EQ(f1.BudgetReimbursed[3], 112);
    EXPECT_FLOAT_EQ(f1.Reimbursed, 112);
    const auto f2 = MemberReimbursement(source, 2, practice.Employees[2], period);
    EXPECT_FLOAT_EQ(f2.BudgetEmployer[1], 70);
    EXPECT_FLOAT_EQ(f2.BudgetEmployer[2], 35);
    EXPECT_FLOAT_EQ(f2.Reimbursed, 87.5f);
    const auto f3 = MemberReimbursement(source, 3, practice.Employees[3], period);
    EXPECT_FLOAT_EQ(f3.EmployerContribution, 280);
    EXPECT_FLOAT_EQ(f3.Reimbursed, 0);
    for (int b = 1; b <= 10; ++b)
        EXPECT_FLOAT_EQ(f3.BudgetEmployer[b], 0);
}

// A year of twelve equal months adds up to the penny, and the column's total is the sum of its rows.
TEST(PensionReimbursement, YearlyFiguresAndTotalsFoot) {
    // The monthly pay is held in single precision, so 2307.87 is already out by a fraction of a
    // penny. Near 27694 single precision steps by about 0.002, so a total kept that way could not
    // come within the 1e-6 allowed here. Each employer's contribution is rounded before it is
    // added: 14% of 2307.87 is 323.10 to the penny, and twelve of those make 3877.20.
    struct Case {
        float Monthly;
        const char *Pay, *Employer;
    } cases[] = {{2307.87f, "27694.44", "3877.20"}, {2855.55f, "34266.60", "4797.36"}};
    TestPractice practice;
    for (int n = 1; n <= 2; ++n) {
        practice.Member(n, "Member", std::to_string(n));
        for (int month = 1; month <= 12; ++month)
            practice.Paid(n, month, cases[n - 1].Monthly);
    }
    // This period takes in the whole year, so all twelve months are added.
    const auto period = PensionPeriod(4, 0);
    for (int n = 1; n <= 2; ++n) {
        const auto f = MemberReimbursement(practice.Source(), n, practice.Employees[n], period);
        EXPECT_NEAR(f.PensionablePay, std::stod(cases[n - 1].Pay), 1e-6) << n;
        EXPECT_NEAR(f.EmployerContribution, std::stod(cases[n - 1].Employer), 1e-6) << n;
    }
    // The printed totals must equal the sum of the printed rows: 27694.44 + 34266.60 = 61961.04
    // for pay and 3877.20 + 4797.36 = 8674.56 for the employer.
    RecordedPrint print;
    PrintPensionReimbursement(print.Job, practice.Source(), period, print.Stamp);
    for (const char* figure : {"27694.44", "34266.60", "61961.04", "3877.20", "4797.36", "8674.56"})
        EXPECT_TRUE(print.Printed(figure)) << figure;
}

// A budget's columns of a member's row show its contribution only when it is over 5p, in whole pence:
// each figure stands in the row's employer and reimbursed columns and the totals' four, and in the row's
// budget columns only when over 5p.
TEST(PensionReimbursement, BudgetColumnsShowContributionsOverFivePence) {
    // In single precision 0.05 is a hair over five pence, so comparing it unrounded would wrongly
    // open the budget columns. The values on either side of it check that the last bit does not
    // matter, and 0.054 and 0.056 check that the rounded pence decide, giving 5p and 6p.
    const struct {
        float EmployerPension; // as the monthly record holds it
        const char* Shown;
        bool InBudgetColumns;
    } cases[] = {{0.05f, "0.05", false},
                 {std::nextafter(0.05f, 0.0f), "0.05", false},
                 {std::nextafter(0.05f, 1.0f), "0.05", false},
                 {0.054f, "0.05", false},
                 {0.06f, "0.06", true},
                 {0.056f, "0.06", true}};
    for (const auto& c : cases) {
        TestPractice practice;
        // At 100% the contribution and the reimbursement are the same amount, so one text can be
        // counted in both kinds of column: 2 in the row and 4 in the totals make 6, and the row's
        // 2 budget columns make 8.
        practice.Member(1, "One", "Post").Posts[0].BudgetEmployerPensionPercent = 100;
        auto& m = practice.Paid(1, 1, 1000);
        m.PostBudgetHead[0] = 3;
        m.EmployerPension = c.EmployerPension;
        RecordedPrint print;
        PrintPensionReimbursement(print.Job, practice.Source(), PensionPeriod(1, 1), print.Stamp);
        EXPECT_EQ(print.Count(c.Shown), c.InBudgetColumns ? 8 : 6) << c.EmployerPension;
    }
}

// Several posts share the employer's contribution by their pay; pay of a penny or less shares nothing.
TEST(PensionReimbursement, SeveralPostsOfAPennyOrLessShareNothing) {
    // The single precision value just above 0.01 is over a penny in its last bits only, so it must
    // be treated as a penny and share nothing. At 0.02 the post has all of the pay, so its budget
    // takes the whole contribution of 10.
    const struct {
        float Salary;
        bool Shared;
    } cases[] = {{0.01f, false}, {std::nextafter(0.01f, 1.0f), false}, {0.005f, false}, {0.02f, true}};
    for (const auto& c : cases) {
        TestPractice practice;
        practice.Member(1, "Two", "Posts").Posts[0].BudgetEmployerPensionPercent = 100;
        auto& m = practice.Paid(1, 1, 1000);
        m.PayCategory = 2;
        m.PostSalary = {c.Salary};
        m.PostBudgetHead = {4};
        m.EmployerPension = 10;
        const auto f = MemberReimbursement(practice.Source(), 1, practice.Employees[1], PensionPeriod(1, 1));
        EXPECT_NEAR(f.BudgetEmployer[4], c.Shared ? 10.0 : 0.0, 1e-9) << c.Salary;
    }
}

// The member counts sit on the page breaks. The first page holds 30 members and each later one 28,
// so a new page starts with the 31st, 59th, 87th and 115th member. The page count worked out
// beforehand, the count the printing returns and the pages on the canvas must all agree, because
// "Page n of m" is only right if the number is known before printing ends.
TEST(PensionReimbursement, ContinuesOverAsManyPagesAsTheMembersNeed) {
    struct Case {
        int Members, Pages;
    };
    for (const Case c : {Case{1, 1}, Case{30, 1}, Case{31, 2}, Case{58, 2}, Case{59, 3}, Case{87, 4},
                         Case{115, 5}, Case{120, 5}}) {
        EXPECT_EQ(ReimbursementPages(c.Members), c.Pages) << c.Members;
        TestPractice practice;
        for (int n = 1; n <= c.Members; ++n) {
            practice.Member(n, "Staff", "Member" + std::to_string(n));
            practice.Paid(n, 2, 100);
        }
        RecordedPrint print;
        EXPECT_EQ(PrintPensionReimbursement(print.Job, practice.Source(), PensionPeriod(2, 1), print.Stamp),
                  c.Pages);
        EXPECT_EQ(print.Pages(), c.Pages);
        // The count has to match whole texts: "Staff Member1" is also the start of "Staff
        // Member10" and would otherwise be counted many times. Exactly one each shows that no
        // member is lost or repeated at a page break.
        for (int n = 1; n <= c.Members; ++n)
            EXPECT_EQ(print.Count("Staff Member" + std::to_string(n)), 1) << n;
        // Each page but the last ends with a carried forward line, so a one-page report has none,
        // and it has no "Page 1 of 1" either.
        EXPECT_EQ(print.Count("Carried Forward"), c.Pages - 1);
        EXPECT_EQ(print.Printed("Page " + std::to_string(c.Pages) + " of " + std::to_string(c.Pages)),
                  c.Pages > 1);
        // The report total of employer's contributions (14.00 a member) closes the last page.
        char total[32];
        // 31 members, for example, give 434.00, which must stand on page 2 and not be left as the
        // subtotal of page 1.
        std::snprintf(total, sizeof total, "%.2f", 14.0 * c.Members);
        EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(c.Pages), total)) << c.Members;
    }
}

// The grid holds 22 members, so the 23rd goes alone onto a second page. That page must bring
// forward 22 × 10.00 = 220.00 and close with 230.00; starting again from nothing would show only
// 10.00.
TEST(AVCSchedule, ContinuesBeyondTheGridAndCarriesTheAmountPayable) {
    TestPractice practice;
    for (int n = 1; n <= 23; ++n) {
        auto& e = practice.Member(n, "Avc", "Payer" + std::to_string(n));
        e.GroupAVCMode = 1;
        e.GroupAVCProvider = 1;
        auto& m = practice.Paid(n, 1, 1000);
        m.AVCProvider = 1;
        m.AVCContribution = 10;
    }
    RecordedPrint print;
    EXPECT_EQ(PrintAVCSchedules(print.Job, practice.Source(), PensionPeriod(1, 1), print.Stamp, 1), 2);
    for (int n = 1; n <= 23; ++n)
        EXPECT_EQ(print.Count("Avc Payer" + std::to_string(n)), 1);
    const auto last = print.PageTexts(2);
    EXPECT_TRUE(RecordedPrint::Has(last, "220.00")); // brought forward from page 1
    EXPECT_TRUE(RecordedPrint::Has(last, "230.00")); // amount payable for the schedule
    EXPECT_TRUE(RecordedPrint::Has(last, "Page 2 of 2"));
}

// The month's own record decides which provider's schedule a contribution is on, not the provider
// the member has now. Otherwise changing provider would move the 25.00 already paid to provider 2
// onto provider 3's schedule.
TEST(AVCSchedule, ContributionsStayOnTheProviderTheyWerePaidTo) {
    TestPractice practice;
    auto& e = practice.Member(1, "Moved", "Provider");
    e.GroupAVCMode = 2;
    e.GroupAVCProvider = 3; // changed from provider 2 in month 2
    auto& april = practice.Paid(1, 1, 1000);
    april.AVCProvider = 2;
    april.AVCContribution = 25;
    auto& may = practice.Paid(1, 2, 1000);
    may.AVCProvider = 3;
    may.AVCContribution = 40;
    // The period must cover month 1 as well as month 2, since provider 2 was paid in month 1 only.
    const auto period = PensionPeriod(2, 1);
    const auto source = practice.Source();
    // Provider 2 still has a member although the employee record now names provider 3, while
    // provider 1, never paid, has none.
    EXPECT_TRUE(HasAVCMembers(source, 2, period));
    EXPECT_TRUE(HasAVCMembers(source, 3, period));
    EXPECT_FALSE(HasAVCMembers(source, 1, period));
    RecordedPrint two, three;
    PrintAVCSchedules(two.Job, source, period, two.Stamp, 2);
    PrintAVCSchedules(three.Job, source, period, three.Stamp, 3);
    EXPECT_TRUE(two.Printed("25.00"));
    EXPECT_FALSE(two.Printed("40.00"));
    EXPECT_TRUE(three.Printed("40.00"));
    EXPECT_FALSE(three.Printed("25.00"));
    // Percentage AVCs are added in as their own line of the amount payable.
    EXPECT_EQ(three.Count("40.00"), 4);
}

// Eleven members fill a page of either schedule, so twelve need two. Every member is put on both
// schedules by the same record, and the totals on the last page must include the eleven rows of
// the page before.
TEST(StakeholderSchedules, ContinueBeyondElevenRows) {
    TestPractice practice;
    for (int n = 1; n <= 12; ++n) {
        auto& e = practice.Member(n, "Stake", "Holder" + std::to_string(n));
        e.PensionScheme = 2;
        e.ConcurrentStakeholderMode = 1;
        auto& m = practice.Paid(n, 1, 1000);
        m.PensionScheme = 2;
        m.ConcurrentStakeholderContribution = 5;
    }
    RecordedPrint stakeholder, concurrent;
    EXPECT_EQ(
        PrintStakeholderSchedule(stakeholder.Job, practice.Source(), PensionPeriod(1, 1), stakeholder.Stamp),
        2);
    EXPECT_EQ(stakeholder.Count("Stake Holder12"), 1);
    EXPECT_TRUE(RecordedPrint::Has(stakeholder.PageTexts(2), "720.00")); // 12 × 60.00 employee
    // The concurrent contributions are 12 × 5.00 = 60.00. This is the same text as one member's
    // employee contribution on the other schedule, so it is looked for on this print's own canvas.
    EXPECT_EQ(PrintConcurrentStakeholderSchedule(concurrent.Job, practice.Source(), PensionPeriod(1, 1),
                                                 concurrent.Stamp),
              2);
    EXPECT_TRUE(RecordedPrint::Has(concurrent.PageTexts(2), "60.00"));
    EXPECT_TRUE(concurrent.Printed("Standard Life"));
}

// "From:-" and the practice's name stand on one line: y 33 under the AVC schedule's period, y 28 under the
// stakeholder schedules'.
TEST(ProviderSchedules, FromLineStandsUnderThePeriod) {
    TestPractice practice;
    practice.Practice.PensionPracticeName = "Riverside Surgery";
    // One member is set up for all three schedules, so the same practice can print each of them to
    // its own canvas for the positions to be compared.
    auto& e = practice.Member(1, "Avc", "Payer");
    e.GroupAVCMode = 1;
    e.GroupAVCProvider = 1;
    e.PensionScheme = 2;
    e.ConcurrentStakeholderMode = 1;
    practice.Paid(1, 1, 1000);
    RecordedPrint avc, stakeholder, concurrent;
    PrintAVCSchedules(avc.Job, practice.Source(), PensionPeriod(1, 1), avc.Stamp, 1);
    PrintStakeholderSchedule(stakeholder.Job, practice.Source(), PensionPeriod(1, 1), stakeholder.Stamp);
    PrintConcurrentStakeholderSchedule(concurrent.Job, practice.Source(), PensionPeriod(1, 1),
                                       concurrent.Stamp);
    const std::pair<RecordedPrint*, double> cases[] = {{&avc, 33}, {&stakeholder, 28}, {&concurrent, 28}};
    for (const auto& [print, y] : cases) {
        const auto calls = print->Canvas.CallsOf(platform::PrintCall::Kind::Text);
        for (const auto& [text, x] :
             {std::pair<std::string, double>{"From:-", 35}, {"Riverside Surgery", 55}}) {
            const auto at =
                std::find_if(calls.begin(), calls.end(), [&](const auto& c) { return c.Text == text; });
            // This leaves the test at once if the text was not printed, because the checks below
            // read through the iterator and the end of the list must not be read.
            ASSERT_NE(at, calls.end()) << text;
            EXPECT_DOUBLE_EQ(at->X1, x) << text;
            EXPECT_DOUBLE_EQ(at->Y1, y) << text;
        }
    }
}

// The maker's line stands at the AVC schedule's foot; the concurrent schedule's total row has a heavy
// bottom and right side only, the stakeholder schedule's a heavy frame all round.
TEST(ProviderSchedules, FooterAndTotalRowFrames) {
    TestPractice practice;
    auto& e = practice.Member(1, "Avc", "Payer");
    e.GroupAVCMode = 1;
    e.GroupAVCProvider = 2;
    e.ConcurrentStakeholderMode = 1;
    practice.Paid(1, 1, 1000).AVCProvider = 2;
    // Months are keyed by employee and then month, so this changes the record that the line above
    // has just made.
    practice.Months[{1, 1}].AVCContribution = 25;
    RecordedPrint avc;
    PrintAVCSchedules(avc.Job, practice.Source(), PensionPeriod(1, 1), avc.Stamp, 2);
    for (const auto& [text, y] :
         {std::pair<std::string, double>{"Printed by", 248}, {"Caldmoor DE Vuriroz Software", 250}}) {
        const auto calls = avc.Canvas.CallsOf(platform::PrintCall::Kind::Text);
        const auto at =
            std::find_if(calls.begin(), calls.end(), [&](const auto& c) { return c.Text == text; });
        ASSERT_NE(at, calls.end()) << text;
        EXPECT_DOUBLE_EQ(at->X1, 160);
        EXPECT_DOUBLE_EQ(at->Y1, y);
        EXPECT_DOUBLE_EQ(at->Font.Size, 6);
    }
    // Heavy lines on the total row's four sides (left, top, right, bottom) of each schedule.
    auto heavySides = [](const RecordedPrint& print, double left, double right) {
        // The sides are found from position alone, so a heavy line counts whichever part of the
        // table drew it. The total row lies between y 136 and 144: an upright must cover that
        // whole height at the box's left or right edge, and a level line must lie on y 136 or 144
        // and reach across the full width.
        std::array<bool, 4> sides{};
        for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Line)) {
            if (c.LineWidth != 5) continue;
            // A line may be drawn in either direction, so its ends are put in order before they
            // are compared.
            const double x1 = std::min(c.X1, c.X2), x2 = std::max(c.X1, c.X2);
            const double y1 = std::min(c.Y1, c.Y2), y2 = std::max(c.Y1, c.Y2);
            if (x1 == x2 && y1 <= 136 && y2 >= 144) {
                if (x1 == left) sides[0] = true;
                if (x1 == right) sides[2] = true;
            }
            if (y1 == y2 && x1 <= left && x2 >= right) {
                if (y1 == 136) sides[1] = true;
                if (y1 == 144) sides[3] = true;
            }
        }
        return sides;
    };
    RecordedPrint concurrent, stakeholder;
    PrintConcurrentStakeholderSchedule(concurrent.Job, practice.Source(), PensionPeriod(1, 1),
                                       concurrent.Stamp);
    PrintStakeholderSchedule(stakeholder.Job, practice.Source(), PensionPeriod(1, 1), stakeholder.Stamp);
    // The order is left, top, right, bottom. The concurrent schedule's total box, x 140 to 170,
    // must have no heavy line on its left; the stakeholder schedule's, x 190 to 250, must have one
    // on all four sides.
    EXPECT_EQ(heavySides(concurrent, 140, 170), (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(heavySides(stakeholder, 190, 250), (std::array<bool, 4>{true, true, true, true}));
    // The maker's line belongs to the foot of the AVC schedule and must not appear on the
    // concurrent one.
    EXPECT_FALSE(concurrent.Printed("Printed by"));
}

// The 22 people fall into three groups that must not overlap: 19 with a row, 2 counted as outside
// the scheme, and a registrar who is in neither figure. A page takes 18 rows, so the 19th forces a
// second page, where the final totals and the staff count must stand.
TEST(ScottishSummary, RowsPageCountAndStaffCountAgree) {
    TestPractice practice;
    for (int n = 1; n <= 19; ++n) {
        practice.Member(n, "Year", "Member" + std::to_string(n));
        practice.Paid(n, 1, 100);
    }
    // In the scheme, but nothing deducted: no row, so counted with the staff outside the scheme.
    practice.Member(20, "No", "Contributions");
    practice.Paid(20, 1, 100).EmployeePension = 0;
    practice.Months[{20, 1}].EmployerPension = 0;
    // This member is outside the scheme by the employee record and has no paid month at all, yet
    // still counts among the staff not in it.
    practice.Member(21, "Never", "Joined").PensionScheme = 0;
    practice.Member(22, "A", "Registrar").EmployeeType = 4;

    const auto members = ScottishSummaryMembers(practice.Source());
    EXPECT_EQ(members.Rows.size(), 19u);
    EXPECT_EQ(members.NotInScheme, 2);
    RecordedPrint print;
    EXPECT_EQ(PrintPensionSummary(print.Job, practice.Source(), print.Stamp), 2);
    EXPECT_TRUE(print.Printed("Totals carried to next page"));
    EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(2),
                                   "Number of staff on the payroll who are not in the Pension Scheme = 2"));
    EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(2), "380.00")); // T10: 19 × 20.00
    // The signature lines keep the heavy width the grid ends with, on both pages.
    int signatureLines = 0;
    // The signature lines are recognised by their height on the page, y 163. Four on each of the
    // two pages make the eight expected, and the count stops the width check from passing when
    // none are found.
    for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Line))
        if (c.Y1 == 163 && c.Y2 == 163) {
            ++signatureLines;
            EXPECT_EQ(c.LineWidth, 5) << c.X1;
        }
    EXPECT_EQ(signatureLines, 8);
    // Exactly 18 rows make one page.
    practice.Employees.erase(19);
    // Only the employee was removed and the month's record is still there, so the rows must be
    // drawn from the employees. The 18 left just fill one page.
    RecordedPrint one;
    EXPECT_EQ(PrintPensionSummary(one.Job, practice.Source(), one.Stamp), 1);
    EXPECT_EQ(one.Pages(), 1);
}

// The form's ticks (heading, a join date before April 2006, "M or S"): Wingdings' tick on a printer
// that has the font, an Arial "x" on one that has not.
TEST(ScottishSummary, TickInWingdingsOnlyWhereThePrinterHasIt) {
    TestPractice practice;
    // The early join date gives one tick and the sick pay on the next line another; with the
    // heading's that makes three.
    practice.Member(1, "Early", "Joiner").PensionJoinDate.Set("15/05/2005");
    practice.Paid(1, 1, 100).SSPPaid = 10;
    for (const bool wingdings : {false, true}) {
        SCOPED_TRACE(wingdings);
        RecordedPrint print;
        // The extra font has to be listed before printing starts, because the form picks its tick
        // while it is being drawn.
        if (wingdings) print.Canvas.ExtraFonts = {"Wingdings"};
        PrintPensionSummary(print.Job, practice.Source(), print.Stamp);
        int ticks = 0;
        for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Text)) {
            // Both forms of the tick are collected, so one drawn in the wrong form fails the
            // checks below instead of being passed over.
            if (c.Text != "x" && c.Text != "\xFC") continue;
            ++ticks;
            EXPECT_EQ(c.Text, wingdings ? "\xFC" : "x");
            EXPECT_EQ(c.Font.Name, wingdings ? "Wingdings" : "Arial");
        }
        EXPECT_EQ(ticks, 3);
        // The rows' amounts go on in Arial.
        for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Text)) {
            // 20.00 is the 6.00 and 14.00 on pay of 100.00 added together. It checks that the font
            // is set back after a tick, as amounts left in Wingdings would print as symbols.
            if (c.Text == "20.00") {
                EXPECT_EQ(c.Font.Name, "Arial");
            }
        }
    }
}

// Follows one part-time member through two broken months. August, without whole-time hours, keeps
// its pay but has its days flagged; September, out of the scheme, is dropped altogether. That
// leaves eleven months: 11 × 800 = 8800 of pay and 11 × 60 = 660 hours.
TEST(AnnualReturns, WorksheetTotalsAndWholeTimeDays) {
    TestPractice practice;
    auto& e = practice.Member(1, "Part", "Timer");
    e.NHSPartTime = 1;
    e.NICategory = 4; // D: contracted out
    // The letters count from 1 on the employee but from 0 in the totals, so letter 4 is found at
    // index 3. The worksheet adds the two bands: 1000 + 234.50 = 1234.50.
    practice.Totals[1].EarningsLELtoETToDate[3] = 1000;
    practice.Totals[1].EarningsETtoUELToDate[3] = 234.5f;
    for (int m = 1; m <= 12; ++m) {
        auto& r = practice.Paid(1, m, 800);
        r.PensionPartTime = 1;
        r.PensionableHours = 60;
        r.WholeTimeMonthlyHours = 160.6f;
    }
    practice.Months[{1, 5}].WholeTimeMonthlyHours = 0; // no whole-time hours recorded
    practice.Months[{1, 6}].PensionScheme = 0;         // out of the scheme: not counted at all
    const auto f = AnnualReturnFigures(practice.Source(), 1, practice.Employees[1]);
    EXPECT_DOUBLE_EQ(f.Totals[1], 11 * 800.0);
    EXPECT_DOUBLE_EQ(f.GrossPay, 11 * 800.0);
    EXPECT_TRUE(f.Months[5].Days.NoWholeTimeHours);
    EXPECT_TRUE(f.AnyDaysFlagged);
    EXPECT_FALSE(f.Months[6].Row);

    RecordedPrint print;
    practice.Practice.PensionAgency = 3;
    PrintPensionReturnWorksheet(print.Job, practice.Source(), 1, print.Stamp);
    EXPECT_EQ(print.Pages(), 1);
    EXPECT_TRUE(print.Printed("*"));
    EXPECT_TRUE(print.Printed("0.00"));
    EXPECT_TRUE(print.Printed("10.83")); // February: 29 × 60 / 160.6
    EXPECT_TRUE(print.Printed("\xA3 "
                              "1234.50"));
    EXPECT_TRUE(print.Printed("\xA3 "
                              "8800.00"));
    EXPECT_TRUE(print.Printed("Part-time"));

    RecordedPrint sd55;
    PrintPensionReturnSD55(sd55.Job, practice.Source(), 1, sd55.Stamp);
    EXPECT_TRUE(sd55.Printed("660")); // 11 months × 60 hours
    EXPECT_TRUE(sd55.Printed("2007-08"));
}

// A month's row is printed when either pensionable pay, less vouchers that reduce it, is over a penny,
// in whole pence: 243.01 less 243.00 in single precision is 0.0100098, a penny.
TEST(AnnualReturns, AMonthOfAPennyOrLessHasNoRow) {
    // Pay and vouchers are both held in single precision, so their difference is rarely an exact
    // number of pence and has to be rounded before it is compared. 243.02 less 243.00 is two pence
    // and has a row; the value just above 0.01 is still a penny and has none.
    const struct {
        float Pay;
        float Vouchers;
        bool Row;
    } cases[] = {{243.01f, 243.00f, false}, {243.02f, 243.00f, true},
                 {0.01f, 0, false},         {std::nextafter(0.01f, 1.0f), 0, false},
                 {0.02f, 0, true},          {243.00f, 243.00f, false}};
    for (const auto& c : cases) {
        TestPractice practice;
        practice.Member(1, "Part", "Timer");
        auto& m = practice.Paid(1, 1, c.Pay);
        m.ChildcareVouchers = c.Vouchers;
        m.VouchersReducePensionablePay = c.Vouchers > 0 ? 1 : 0;
        const auto f = AnnualReturnFigures(practice.Source(), 1, practice.Employees[1]);
        // The month stays counted even without a row: being in the scheme and having something to
        // print are separate questions.
        EXPECT_TRUE(f.Months[1].Counted) << c.Pay << " " << c.Vouchers;
        EXPECT_EQ(f.Months[1].Row, c.Row) << c.Pay << " " << c.Vouchers;
    }
}

TEST(AnnualReturns, SD55HoursCountAnyPartOfAnHourAsWhole) {
    // "+ 0.499" then a whole-number format: a fraction above 0.001 of an hour is a whole hour.
    const struct {
        float Hours;
        const char* Shown;
    } cases[] = {{100.25f, "101"}, {100.0f, "100"}, {99.6f, "100"}, {60.01f, "61"}};
    // Traced through, 100.25 becomes 100.749 and prints 101, 60.01 becomes 60.509 and prints 61,
    // while 100.0 becomes 100.499 and stays 100. Adding a full half would push exact hours up to
    // the next one.
    for (const auto& c : cases) {
        TestPractice practice;
        practice.Member(1, "Part", "Timer").NHSPartTime = 1;
        auto& r = practice.Paid(1, 1, 800);
        r.PensionPartTime = 1;
        r.PensionableHours = c.Hours;
        r.WholeTimeMonthlyHours = 160.6f;
        RecordedPrint sd55;
        PrintPensionReturnSD55(sd55.Job, practice.Source(), 1, sd55.Stamp);
        EXPECT_TRUE(sd55.Printed(c.Shown)) << c.Hours;
    }
}

// The form has separate places for the forename and the initial. A name with a second part is
// split at it, and a name without one fills the initial with dashes.
TEST(AnnualReturns, NSR03NamesAndDays) {
    EXPECT_EQ(NSRForename("Mary J").Forename, "Mary");
    EXPECT_EQ(NSRForename("Mary J").Initial, "J");
    EXPECT_EQ(NSRForename("Jo").Initial, "---");
    EXPECT_EQ(NSRForename("Jo").Forename, "Jo");

    TestPractice practice;
    auto& e = practice.Member(1, "Mary J", "Scot");
    // Joining on the 15th leaves 16 days of April, counting the 15th itself. The months from May
    // to March have 336 days, as February 2008 has 29, and together they make 352.
    e.PensionJoinDate.Set("15/04/2007");
    for (int m = 1; m <= 12; ++m)
        practice.Paid(1, m, 1000);
    RecordedPrint print;
    PrintScottishPensionReturn(print.Job, practice.Source(), 1, print.Stamp);
    EXPECT_TRUE(print.Printed("16.00"));  // April from the 15th
    EXPECT_TRUE(print.Printed("352.00")); // 16 + the eleven full months
    EXPECT_TRUE(print.Printed("15/04/2007"));
    EXPECT_TRUE(print.Printed("Domicillary Fees"));
    // The pound sign and the figures are two literals because a hex escape takes in every hex
    // digit that follows it; joined, the 18000 would become part of the character.
    EXPECT_TRUE(print.Printed("\xA3"
                              "18000.00"));
}

// Column 9 (whole-time days) leaves a month of no days blank, as the other figure columns do: a
// part-time month of no hours on the worksheet, and an assistant's months before joining on the NSR 03.
TEST(AnnualReturns, WholeTimeDaysColumnLeavesNoDaysBlank) {
    TestPractice practice;
    auto& part = practice.Member(1, "Part", "Timer");
    part.NHSPartTime = 1;
    for (int m = 1; m <= 2; ++m) {
        auto& r = practice.Paid(1, m, 800);
        r.PensionPartTime = 1;
        // No hours in April means no days, so the cell must be empty and not 0.00. May gives 31 ×
        // 65 / 130 = 15.50, and as the only month with days it is also the total.
        r.PensionableHours = m == 1 ? 0 : 65;
        r.WholeTimeMonthlyHours = 130;
    }
    auto& assistant = practice.Member(2, "Ann", "Assistant");
    assistant.EmployeeType = 5;
    // The assistant is paid from April but joins in July, so months 1 to 3 have no days and only
    // July's 31 count.
    assistant.PensionJoinDate.Set("01/07/2007");
    for (int m = 1; m <= 4; ++m)
        practice.Paid(2, m, 1000);
    struct Case {
        const char* Sheet;
        std::function<void(RecordedPrint&)> Print;
        std::vector<std::string> Days; // column 9 top down, the totals last
    };
    const std::vector<Case> cases = {
        {"worksheet",
         [&](RecordedPrint& p) { PrintPensionReturnWorksheet(p.Job, practice.Source(), 1, p.Stamp); },
         {"15.50", "15.50"}}, // May: 31 x 65 / 130
        {"NSR 03",
         [&](RecordedPrint& p) { PrintScottishPensionReturn(p.Job, practice.Source(), 2, p.Stamp); },
         {"31.00", "31.00"}}, // July only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sheet);
        RecordedPrint print;
        c.Print(print);
        std::vector<std::string> days;
        // Column 9 lies between x 166 and 184. Asking for a decimal point leaves out its heading
        // and column number, so a 0.00 printed for an empty month would show up as an extra entry
        // in the list.
        for (const auto& call : print.Canvas.CallsOf(platform::PrintCall::Kind::Text))
            if (call.Y1 > 165 && call.X1 > 166 && call.X1 < 184 && call.Text.find('.') != std::string::npos)
                days.push_back(call.Text);
        EXPECT_EQ(days, c.Days);
    }
}

// The two sheets share column edges but group them differently, so the rule to the left of column
// 9 starts at a different depth in each. On the worksheet the part-time heading spans columns 7 to
// 9, and a rule from the table's top would cut into its space.
TEST(AnnualReturns, TheWholeTimeDaysColumnIsHeadedClearOfThePartTimeRule) {
    TestPractice practice;
    practice.Member(1, "Part", "Timer").NHSPartTime = 1;
    auto& r = practice.Paid(1, 1, 800);
    r.PensionPartTime = 1;
    r.PensionableHours = 65;
    r.WholeTimeMonthlyHours = 130;
    using platform::PrintCall;
    struct Case {
        const char* Sheet;
        std::function<void(RecordedPrint&)> Print;
        double Top, X8, X10, X11;             // the table's top and the part-time columns' edges
        std::vector<const char*> DaysHeading; // column 9, top down
        double GroupEnd;                      // where the rule under "Part-time employees" ends
        bool DaysEdgeFromTop;                 // the rule between columns 8 and 9 runs from the top
    };
    const std::vector<Case> cases = {
        // The worksheet: the part-time heading spans columns 7 to 9.
        {"worksheet",
         [&](RecordedPrint& p) { PrintPensionReturnWorksheet(p.Job, practice.Source(), 1, p.Stamp); },
         165,
         132,
         166,
         184,
         {"WTE days", "in month"},
         184,
         false},
        // The NSR 03: columns 7 and 8 only; column 9 has its own three lines from the top.
        {"NSR 03",
         [&](RecordedPrint& p) { PrintScottishPensionReturn(p.Job, practice.Source(), 1, p.Stamp); },
         172,
         132,
         166,
         184,
         {"WTE", "days in the", "in month"},
         166,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sheet);
        RecordedPrint print;
        c.Print(print);
        // Both helpers return what they found wrong as texts, so comparing with an empty list
        // prints the offending headings when the test fails.
        EXPECT_EQ(printed_clashes::StruckThrough(print.Canvas, c.Top), std::vector<std::string>{});
        EXPECT_EQ(printed_clashes::Clashes(print.Canvas, c.Top), std::vector<std::string>{});
        auto at = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
        const double groupY = c.Top + 7; // the rule under "Part-time employees"
        std::vector<std::string> heading;
        // This pointer is read after the loop has ended, so it must point at a call the canvas
        // still holds.
        const PrintCall* group = nullptr;
        int daysEdges = 0;
        for (const auto& call : print.Canvas.Calls()) {
            // Column 9's heading lines, above the column numbers.
            if (call.What == PrintCall::Kind::Text && call.Y1 > c.Top && call.Y1 < c.Top + 15 &&
                call.X1 > c.X10 && call.X1 < c.X11)
                heading.push_back(call.Text);
            if (call.What != PrintCall::Kind::Line) continue;
            if (at(call.Y1, groupY) && at(call.Y2, groupY) && at(call.X1, c.X8)) group = &call;
            // Only an upright that runs more than 20 mm below the table's top is taken as the
            // column's edge, which passes over short pieces in the heading. One is expected,
            // starting at the top on the NSR 03 and 7 mm lower on the worksheet.
            if (at(call.X1, c.X10) && at(call.X2, c.X10) && std::max(call.Y1, call.Y2) > c.Top + 20) {
                ++daysEdges;
                EXPECT_NEAR(std::min(call.Y1, call.Y2), c.DaysEdgeFromTop ? c.Top : groupY, 1e-6);
            }
        }
        EXPECT_EQ(daysEdges, 1);
        EXPECT_EQ(heading, std::vector<std::string>(c.DaysHeading.begin(), c.DaysHeading.end()));
        ASSERT_NE(group, nullptr);
        EXPECT_NEAR(group->X2, c.GroupEnd, 1e-6);
        // "Part-time employees" is centred over the columns the rule spans.
        const auto* caption = printed_clashes::FindText(print.Canvas, "Part-time employees");
        ASSERT_NE(caption, nullptr);
        // The middle is x 158 on the worksheet, from 132 to 184, and x 149 on the NSR 03, from 132
        // to 166.
        EXPECT_NEAR(caption->X1 + printed_clashes::RecordedWidth(*caption) / 2, (c.X8 + c.GroupEnd) / 2,
                    0.01);
        EXPECT_TRUE(print.Printed("15.00")); // 30 days × 65 / 130
    }
}

// Ann Nurse's NSR 03, with 1000.00 paid in April.
void PrintAnnsNSR03(RecordedPrint& print) {
    TestPractice practice;
    practice.Member(1, "Ann", "Nurse");
    practice.Paid(1, 1, 1000);
    PrintScottishPensionReturn(print.Job, practice.Source(), 1, print.Stamp);
}

TEST(AnnualReturns, NSR03TableHeadingLinesStandWhereTheFormHasThem) {
    RecordedPrint print;
    PrintAnnsNSR03(print);
    // Tops from the table's top edge (y 172); the part-time rule is 7 mm down.
    struct Line {
        const char* Text;
        double Left, Right, Top;
    };
    // Lines in an undivided heading are 4 mm apart and centred on the same height, so a two-line
    // heading stands at 177.5 and 181.5 where a three-line one starts at 175.5. Those below the
    // part-time rule at y 179 have less room and stand 3.5 mm apart, at 180 and 183.5.
    const std::vector<Line> lines = {
        {"Month", 17, 37, 179.5},        {"Pensionable Pay", 37, 71, 174},
        {"Employee", 37, 54, 183.5},     {"Employer", 54, 71, 183.5},
        {"Basic", 71, 88, 175.5},        {"Employee", 71, 88, 179.5},
        {"Contribution", 71, 88, 183.5}, {"Additional", 88, 105, 175.5},
        {"Services", 88, 105, 179.5},    {"Contribution", 88, 105, 183.5},
        {"Employer", 105, 122, 177.5},   {"Contribution", 105, 122, 181.5},
        {"Full or", 122, 132, 175.5},    {"Part", 122, 132, 179.5},
        {"Time", 122, 132, 183.5},       {"Part-time employees", 132, 166, 174},
        {"Hrs worked", 132, 149, 180},   {"in month", 132, 149, 183.5},
        {"WTE hrs", 149, 166, 180},      {"in month", 149, 166, 183.5},
        {"WTE", 166, 184, 175.5},        {"days in the", 166, 184, 179.5},
        {"in month", 166, 184, 183.5},   {"1", 37, 54, 187.5},
        {"5", 105, 122, 187.5},          {"9", 166, 184, 187.5},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(std::string(l.Text) + " at x " + std::to_string(l.Left));
        // "Contribution" and "in month" each head three columns, so a text is looked for only
        // within its own column and above the first row at y 192. Finding exactly one also catches
        // a heading drawn twice.
        std::vector<double> tops;
        for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Text))
            if (c.Text == l.Text && c.X1 > l.Left && c.X1 < l.Right && c.Y1 > 172 && c.Y1 < 192)
                tops.push_back(c.Y1);
        ASSERT_EQ(tops.size(), 1u);
        EXPECT_NEAR(tops[0], l.Top, 0.01);
    }
}

// The form's totals figures stand 1.5 mm into their band (y 244.5), as April's stand in its row (193.5).
TEST(AnnualReturns, NSR03TotalsStandInTheirBandAsTheMonthFigures) {
    RecordedPrint print;
    PrintAnnsNSR03(print);
    // With April the only paid month, its pay and the year's total are the same text in the same
    // column, so two are expected. They are sorted by height because the order of drawing does not
    // matter here.
    std::vector<double> tops;
    for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Text))
        if (c.Text == "1000.00" && c.X1 > 37 && c.X1 < 54 && c.Y1 > 192 && c.Y1 < 250) tops.push_back(c.Y1);
    ASSERT_EQ(tops.size(), 2u);
    std::sort(tops.begin(), tops.end());
    EXPECT_NEAR(tops[0], 193.5, 0.01);
    EXPECT_NEAR(tops[1], 244.5, 0.01);
}

TEST(AnnualReturns, WorksheetPartTimeHeadingsEndAboveTheColumnNumbers) {
    TestPractice practice;
    practice.Member(1, "Part", "Timer").NHSPartTime = 1;
    practice.Paid(1, 1, 800).PensionPartTime = 1;
    RecordedPrint print;
    PrintPensionReturnWorksheet(print.Job, practice.Source(), 1, print.Stamp);
    // Columns 7 to 9 (x 132 to 184) of the table from y 165: each "in month" must end above its number.
    double headingBottom = 0, numberTop = 1000;
    int headings = 0;
    for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Text)) {
        if (c.X1 < 132 || c.X1 > 184 || c.Y1 < 165 || c.Y1 > 185) continue;
        // A text's recorded position is its top in millimetres but its font size is in points, 72
        // to the inch of 25.4 mm. A 7 point line, for example, is about 2.5 mm high.
        const double bottom = c.Y1 + c.Font.Size * 25.4 / 72.0;
        if (c.Text == "in month") {
            ++headings;
            headingBottom = std::max(headingBottom, bottom);
        }
        if (c.Text == "7" || c.Text == "8" || c.Text == "9") numberTop = std::min(numberTop, c.Y1);
    }
    // All three headings must have been found, or the comparison below would say nothing about the
    // missing ones.
    EXPECT_EQ(headings, 3);
    EXPECT_LT(headingBottom, numberTop);
}

namespace {

// Looks for the words anywhere inside a text, since a surname may be printed as part of a longer
// line.
bool Mentions(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

} // namespace

// The agency number decides the sheet, and the two ways of printing differ. Agencies 1 and 3 have
// the same sheet on both. For 0 and 4 the end-of-year screen falls back on the worksheet while the
// print card refuses. Agency 2 gets nothing from either.
TEST(AnnualReturns, EachAgencyPrintsItsOwnSheetOrNothingAndSaysWhy) {
    TestPractice practice;
    practice.Member(1, "Ann", "Nurse");
    practice.Member(2, "Bob", "Clerk");
    practice.Member(3, "Eve", "Partner").EmployeeType = 7; // a partner in the scheme
    for (int e = 1; e <= 3; ++e)
        practice.Paid(e, 1, 1000);
    const std::string sd55 = "Details for NHS SUPERANNUATION SCHEME - ANNUAL RETURN 2007/08";
    const std::string worksheet = "THIS SHEET CANNOT BE SUBMITTED TO THE PENSION AGENCY ";
    struct Case {
        int Agency;
        std::string Statement; // the end-of-year screen's sheet
        std::string CardSheet; // the print card's annual return; empty: none
    };
    for (const Case& c : {Case{1, sd55, sd55}, Case{3, worksheet, worksheet}, Case{0, worksheet, ""},
                          Case{4, worksheet, ""}, Case{2, "", ""}}) {
        SCOPED_TRACE(c.Agency);
        practice.Practice.PensionAgency = static_cast<std::int16_t>(c.Agency);
        const auto source = practice.Source();

        // The end-of-year screen passes the members who are not partners.
        RecordedPrint year;
        // The sheets follow the list of members passed in, one page each and in that order. The
        // partner is left out because the caller does not list him or her, not because the
        // printing filters partners.
        const bool printed = PrintPensionStatementsDocument(year.Job, source, {1, 2}, year.Stamp);
        EXPECT_EQ(printed, !c.Statement.empty());
        if (printed) {
            EXPECT_EQ(year.Pages(), 2);
            EXPECT_EQ(year.Count(c.Statement), 2);
            EXPECT_TRUE(Mentions(year.PageTexts(1), "Nurse"));
            EXPECT_TRUE(Mentions(year.PageTexts(2), "Clerk"));
            EXPECT_FALSE(Mentions(year.Texts(), "Partner"));
            EXPECT_TRUE(year.Prompter.History().empty());
        } else {
            // A refusal must draw nothing at all and tell the user once, so no blank page comes
            // out and the reason is not repeated for each member.
            EXPECT_TRUE(year.Canvas.Calls().empty());
            ASSERT_EQ(year.Prompter.History().size(), 1u);
            EXPECT_EQ(year.Prompter.History()[0].Title, "No annual return");
            EXPECT_NE(year.Prompter.History()[0].Text.find("NSR 03"), std::string::npos);
        }

        // The print card: every member, partners too, for England and Wales or Northern Ireland.
        RecordedPrint card;
        PensionPrintRequest request;
        request.Option = PensionOption::AnnualReturns;
        request.Stamp = card.Stamp;
        // No member is named in the request, so the card prints all three, the partner included.
        // The return value tells the caller whether anything was printed.
        EXPECT_EQ(PrintPensionDocument(card.Job, source, request), !c.CardSheet.empty());
        if (!c.CardSheet.empty()) {
            EXPECT_EQ(card.Pages(), 3);
            EXPECT_EQ(card.Count(c.CardSheet), 3);
            continue;
        }
        EXPECT_TRUE(card.Canvas.Calls().empty());
        ASSERT_EQ(card.Prompter.History().size(), 1u);
        EXPECT_EQ(card.Prompter.History()[0].Title, "No annual return");
        // The advice depends on the cause: agency 2 is pointed to the NSR 03, while 0 and 4 are
        // sent to the settings, where the agency is chosen.
        EXPECT_NE(card.Prompter.History()[0].Text.find(c.Agency == 2 ? "NSR 03" : "Setup/Options"),
                  std::string::npos);
    }
}

// A page holds 43 people, so 44 need two and the last must be on the second. Member 2, a partner
// outside the scheme, appears only when everyone is asked for; leaving him or her out brings the
// list back to 43 and one page.
TEST(PensionJoiners, PagesOfFortyThreeAndReasons) {
    TestPractice practice;
    for (int n = 1; n <= 44; ++n)
        practice.Member(n, "Staff", "Member" + std::to_string(n));
    practice.Employees[2].PensionScheme = 0;
    practice.Employees[2].EmployeeType = 7;
    practice.Employees[3].NHSPartTime = 1;
    practice.Employees[3].WholeTimeHours = 37.5f;
    RecordedPrint all, members;
    EXPECT_EQ(PrintPensionJoiners(all.Job, practice.Source(), true, all.Stamp), 2);
    EXPECT_TRUE(RecordedPrint::Has(all.PageTexts(2), "Staff Member44"));
    EXPECT_TRUE(all.Printed("Partners do not have pension contributions deducted by the payroll program."));
    EXPECT_TRUE(all.Printed("PT"));
    EXPECT_TRUE(all.Printed("37.50"));
    EXPECT_EQ(PrintPensionJoiners(members.Job, practice.Source(), false, members.Stamp), 1);
    // This too relies on matching whole texts, as "Staff Member20" to "Staff Member29" are still
    // on the list.
    EXPECT_FALSE(members.Printed("Staff Member2"));
}

// The progress window names the annual returns by their count, unless the caller names them itself.
TEST(AnnualReturns, ProgressWindowTexts) {
    // Employee 0 stands for all members and gives the plural wording, and a single employee the
    // singular. The caller's own names replace both, so the last case keeps its plural although
    // only one member is printed.
    struct Case {
        int Employee;
        std::string Caption, Document, WantCaption, WantLabel;
    };
    const Case cases[] = {
        {0, "", "", "Printing Pension Summaries", "Now printing pension summaries"},
        {1, "", "", "Printing a Pension Summary", "Now printing a pension summary"},
        {1, "Printing Pension Summaries", "Pension Summaries", "Printing Pension Summaries",
         "Now printing Pension Summaries"},
    };
    for (const auto& c : cases) {
        TestPractice practice;
        // The agency has to be one with a sheet on the print card; with none chosen the request
        // would be refused.
        practice.Practice.PensionAgency = 1;
        practice.Member(1, "One", "Member");
        practice.Member(2, "Two", "Member");
        RecordedPrint print;
        platform::RecordingProgress progress;
        // The job is put together here so that it reports to a progress window the test can read,
        // while still using the recorded canvas and prompter.
        common::PrintJob job{print.Canvas, print.Prompter, NewPracticePrint, progress};
        PensionPrintRequest request;
        request.Option = PensionOption::AnnualReturns;
        request.Period = PensionPeriod(4, 0);
        request.Employee = c.Employee;
        request.ProgressCaption = c.Caption;
        request.ProgressDocument = c.Document;
        request.Stamp = print.Stamp;
        EXPECT_TRUE(PrintPensionDocument(job, practice.Source(), request)) << c.Employee;
        EXPECT_EQ(progress.Caption, c.WantCaption);
        EXPECT_EQ(progress.PageLabel, c.WantLabel);
    }
}
