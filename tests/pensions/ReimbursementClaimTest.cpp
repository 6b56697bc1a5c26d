/*
 * Checks a reimbursement claim from the stored pay to the printed page. ClaimEntries picks the
 * employees' posts that belong to the chosen budget, PrintPS4AAnnex works out one entry's figures
 * and prints them if given a job, and PrintPS4ASummary and PrintPS4ClaimForm set out the figures
 * of all entries, the latter from TotalOf. The tests build a TestPractice in memory and pass on
 * its Source(). RecordedPrint keeps the drawing calls in order, so that texts, places, rules and
 * fills can be compared without a printer. The expected sums are worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "PensionTestData.h"
#include "common/Rounding.h"
#include "pensions/ReimbursementClaim.h"

using namespace pensions;

namespace {

// Period kind 0 is a quarter and number 1 its first, April to June. The default budget head 0
// finds the post of OnePost, which sets no budget head of its own.
ClaimSettings Quarter1(int budget = 0) {
    ClaimSettings c;
    c.Period = StatementPeriod(0, 1);
    c.BudgetHead = budget;
    c.Tax = CompensationTax();
    return c;
}

// A one-post employee paid 2000 salary and 100 unapproved overtime in April only, 70 % reimbursed.
TestPractice OnePost(int smallEmployersRelief) {
    TestPractice p;
    auto& e = p.Member(1, "Ann", "Nurse");
    // The percentages stand both on the employee's post and on the month's record below. A month
    // whose percentage departs from them makes the entry vary, as the test with a changed
    // percentage shows, so keep the two in step here.
    e.Posts[0].BudgetSalaryPercent = 70;
    e.Posts[0].BudgetEmployerNICPercent = 70;
    e.Posts[0].BudgetEmployerPensionPercent = 100;
    auto& m = p.Paid(1, 1, 2000);
    m.NITableLetter = 1;
    m.PostOvertimePay[0] = 100;
    // The same 100 is entered as paid overtime and as unapproved overtime: it first counts towards
    // the 2100 and is then taken off again in full.
    m.PostUnapprovedOvertimePay[0] = 100;
    // An amount that leaves fractions of a penny, so the rounding shows: 92 % is 92.092, taken to
    // 92.09, and 4.5 % is 4.5045, taken up to 4.51.
    m.SMPPaid = 100.10f;
    m.PostSalaryBudgetPercent[0] = 70;
    m.PostNICBudgetPercent[0] = 70;
    m.PostPensionBudgetPercent[0] = 100;
    p.Practice.SmallEmployersRelief = static_cast<std::int16_t>(smallEmployersRelief);
    return p;
}

} // namespace

// Relief 1 leaves a gross of 1907.91, of which 70 % is 1335.537, claimed as 1335.54; relief 2
// leaves 1895.39 and claims 1326.77. The NIC and pension figures are the same in both cases,
// because statutory pay and its compensation come off the salary alone.
TEST(ReimbursementClaim, UnapprovedOvertimeAndStatutoryPayComeOffTheClaim) {
    struct Case {
        int relief;
        double gross; // 2100 - 100 overtime - statutory pay recovered - NI compensation
    };
    // Not eligible: 92 % of 100.10 = 92.09 and no compensation; eligible: all of it and 4.5 % taken up
    // to the next penny (4.51).
    for (const Case c : {Case{1, 2100 - 100 - 92.09}, Case{2, 2100 - 100 - 100.10 - 4.51}}) {
        SCOPED_TRACE(c.relief);
        const auto practice = OnePost(c.relief);
        const auto claim = Quarter1();
        const auto entries = ClaimEntries(practice.Source(), claim);
        // An ASSERT, because entries[0] is read next and a wrong count must end the test first.
        ASSERT_EQ(entries.size(), 1u);
        // May and June have no pay here, and months without pay do not count as a change of
        // percentage.
        EXPECT_FALSE(entries[0].SalaryVaries);
        // With a null job the annex is only worked out, not drawn, so the stamp can stay empty.
        const auto f = PrintPS4AAnnex(nullptr, practice.Source(), claim, entries[0], {});
        EXPECT_NEAR(f.Gross, c.gross, 0.001);
        EXPECT_NEAR(f.ClaimedGross, common::RoundToPence(0.7 * c.gross), 0.001);
        // Employer NIC 12.8 % above 435 on the pay less the unapproved overtime: 200.32.
        EXPECT_NEAR(f.NIC, 200.32, 0.001);
        // 70 % of 200.32 is 140.224, claimed to the penny.
        EXPECT_NEAR(f.ClaimedNIC, 140.22, 0.001);
        EXPECT_NEAR(f.Pension, 280, 0.001);
        EXPECT_NEAR(f.ClaimedPension, 280, 0.001);
    }
}

TEST(ReimbursementClaim, APostSplitOverBudgetsTakesItsShareOfTheEmployerCosts) {
    TestPractice p;
    auto& e = p.Member(1, "Bea", "Clerk");
    e.EmployeeType = 2;
    // The arrays count posts from 0, so index 1 is the second post; the entry below gives the same
    // post as number 2.
    store::SetInUse(e.Posts[1].InUse, true);
    e.Posts[1].Title.Set("Receptionist");
    e.Posts[1].BudgetSalaryPercent = 50;
    e.Posts[1].BudgetEmployerNICPercent = 50;
    e.Posts[1].BudgetEmployerPensionPercent = 50;
    auto& m = p.Paid(1, 2, 1000);
    m.PayCategory = 2;
    m.NITableLetter = 1;
    // The pension is for both posts together: 14 % of 1000 + 500. The annex has to share it out by
    // pay.
    m.EmployerPension = 210;
    store::SetInUse(m.PostInUse[1], true);
    m.PostSalary[1] = 500;
    // Puts the second post under budget 1 while the first stays under 0. The claim for budget 1
    // therefore finds one entry, although the employee has two posts.
    m.PostBudgetHead[1] = 1;
    m.PostSalaryBudgetPercent[1] = 50;
    m.PostNICBudgetPercent[1] = 50;
    m.PostPensionBudgetPercent[1] = 50;
    const auto claim = Quarter1(1);
    const auto entries = ClaimEntries(p.Source(), claim);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Post, 2);
    EXPECT_EQ(entries[0].Name, "Bea Clerk (Receptionist)");
    RecordedPrint print;
    const auto f = PrintPS4AAnnex(&print.Job, p.Source(), claim, entries[0], print.Stamp);
    // A third of the month's pay: a third of the employer NIC (12.8 % of 1500 - 435) and of the pension.
    EXPECT_NEAR(f.Gross, 500, 0.001);
    // The whole month's NIC is 0.128 × (1500 - 435) = 136.32, and a third of it 45.44. The
    // threshold comes off the joint pay once, before the sharing; taking it off the post's own 500
    // would give 8.32.
    EXPECT_NEAR(f.NIC, 45.44, 0.001);
    EXPECT_NEAR(f.Pension, 70, 0.001);
    EXPECT_NEAR(f.ClaimedGross, 250, 0.001);
    EXPECT_NEAR(f.ClaimedNIC, 22.72, 0.001);
    EXPECT_NEAR(f.ClaimedPension, 35, 0.001);
    // Every month of the quarter has its row; the post's budget is named in the note.
    for (const char* month : {"April", "May", "June"})
        EXPECT_TRUE(print.Printed(month)) << month;
    // The name is looked up when the annex is printed, so the same entry can be printed again. A
    // fresh recorder makes sure that the sentence comes from this second print.
    p.Practice.BudgetNames[1] = "Nursing";
    RecordedPrint named;
    PrintPS4AAnnex(&named.Job, p.Source(), claim, entries[0], named.Stamp);
    EXPECT_TRUE(
        named.Printed("(Employee with more than one post.  Only the section of the salary which is drawn "
                      "from Nursing is shown here.)"));
    // The other budget has no entry for the employee.
    EXPECT_EQ(ClaimEntries(p.Source(), Quarter1(3)).size(), 0u);
    // With all budgets asked for, both posts are listed, each as an entry of its own.
    EXPECT_EQ(ClaimEntries(p.Source(), Quarter1(AllBudgets)).size(), 2u);
}

TEST(ReimbursementClaim, ChangedPercentageClaimsTheMonthsAndMarksTheAnnex) {
    auto p = OnePost(1);
    // May repeats April's salary, but without statutory pay or overtime, so its gross is the plain
    // 2000.
    auto& m = p.Paid(1, 2, 2000);
    m.NITableLetter = 1;
    m.PostSalaryBudgetPercent[0] = 50;
    m.PostNICBudgetPercent[0] = 70;
    m.PostPensionBudgetPercent[0] = 100;
    const auto claim = Quarter1();
    const auto entries = ClaimEntries(p.Source(), claim);
    ASSERT_EQ(entries.size(), 1u);
    // The salary and NIC flags are set apart from each other: only the salary percentage changes
    // in May, and the NIC one stays at 70.
    EXPECT_TRUE(entries[0].SalaryVaries);
    EXPECT_FALSE(entries[0].NICVaries);
    RecordedPrint print;
    const auto f = PrintPS4AAnnex(&print.Job, p.Source(), claim, entries[0], print.Stamp);
    // April 70 % of 1907.91, May 50 % of 2000.
    EXPECT_NEAR(f.ClaimedGross, common::RoundToPence(0.7 * 1907.91) + 1000, 0.001);
    EXPECT_TRUE(print.Printed("*"));
    EXPECT_TRUE(print.Printed("has not been constant throughout the period of interest."));
}

TEST(ReimbursementClaim, SummaryPagesByFortyFiveAndTheClaimCarriesItsTotals) {
    TestPractice p;
    std::vector<ClaimEntry> entries(46);
    std::vector<ClaimFigures> figures(46);
    for (int i = 0; i < 46; ++i) {
        entries[i].Employee = i + 1;
        entries[i].Name = "Employee " + std::to_string(i + 1);
        figures[i].Gross = 100;
        // The odd 0.004 shows where the rounding is done. Rounded row by row, 45 rows make
        // 3150.00; added up first they would make 3150.18.
        figures[i].ClaimedGross = 70.004;
        figures[i].ClaimedNIC = 5;
    }
    const auto claim = Quarter1();
    // 45 rows just fill one sheet, and the 46th starts a second, so these are the two sides of the
    // limit.
    for (const int rows : {45, 46}) {
        SCOPED_TRACE(rows);
        RecordedPrint print;
        const std::vector<ClaimEntry> e(entries.begin(), entries.begin() + rows);
        const std::vector<ClaimFigures> f(figures.begin(), figures.begin() + rows);
        PrintPS4ASummary(print.Job, p.Source(), claim, e, f);
        // Printed into the same job after the summary, so the claim form is the page after the
        // last summary sheet. Its total comes from TotalOf, which must round as the summary does
        // for the two papers to agree.
        PrintPS4ClaimForm(print.Job, p.Source(), claim, TotalOf(f), print.Stamp);
        const int sheets = rows == 45 ? 1 : 2;
        EXPECT_EQ(print.Pages(), sheets + 1);
        const auto last = print.PageTexts(sheets);
        EXPECT_TRUE(RecordedPrint::Has(last, "Totals"));
        EXPECT_TRUE(RecordedPrint::Has(last, "Employee " + std::to_string(rows)));
        if (rows == 46) {
            EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(1), "Carried to page 2"));
            EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(1), "Page 1"));
            EXPECT_TRUE(RecordedPrint::Has(last, "Carried Forward"));
            EXPECT_TRUE(RecordedPrint::Has(last, "3150.00")); // 45 × 70.00 carried
        } else {
            // A summary that fits on one sheet carries no page number.
            EXPECT_FALSE(RecordedPrint::Has(print.PageTexts(1), "Page 1"));
        }
        // The claim form's figures are the summary's totals, rounded row by row.
        const auto form = print.PageTexts(sheets + 1);
        const std::string claimed = rows == 45 ? "3150.00" : "3220.00";
        EXPECT_TRUE(RecordedPrint::Has(last, claimed));
        EXPECT_TRUE(RecordedPrint::Has(form, claimed));
        EXPECT_TRUE(RecordedPrint::Has(form, rows == 45 ? "225.00" : "230.00"));
        EXPECT_TRUE(RecordedPrint::Has(form, "April,May,June 2007"));
        EXPECT_TRUE(RecordedPrint::Has(form, "()"));
    }
    // No entries: one sheet of nought totals and a claim of 0.00.
    RecordedPrint none;
    PrintPS4ASummary(none.Job, p.Source(), claim, {}, {});
    PrintPS4ClaimForm(none.Job, p.Source(), Quarter1(AllBudgets), TotalOf({}), none.Stamp);
    EXPECT_EQ(none.Pages(), 2);
    EXPECT_EQ(none.Count("0.00"), 6 + 3);
    EXPECT_TRUE(none.Printed("(All Budgets)"));
}

// A sheet after the first starts with the carried-forward line under its own rule, so its rows and
// its bands sit 5 mm lower; every sheet of a long summary carries its page number.
TEST(ReimbursementClaim, LaterSummarySheetsStartWithTheCarriedForwardLine) {
    TestPractice p;
    std::vector<ClaimEntry> entries(46);
    std::vector<ClaimFigures> figures(46);
    for (int i = 0; i < 46; ++i) {
        entries[i].Name = "Employee " + std::to_string(i + 1);
        figures[i].Gross = 100;
    }
    RecordedPrint print;
    PrintPS4ASummary(print.Job, p.Source(), Quarter1(), entries, figures);
    struct Placed {
        int Page;
        double Y;
    };
    // A text can stand in several places, as 4500.00 does at the foot of sheet 1 and at the head
    // of sheet 2, so all its places are kept.
    std::map<std::string, std::vector<Placed>> texts;
    std::vector<std::pair<int, platform::PrintCall>> lines;
    int page = 1;
    // The calls do not say which sheet they belong to. It is found by counting the NewPage calls
    // on the way, starting from 1, so the calls must be read in the order they were made.
    for (const auto& c : print.Canvas.Calls()) {
        if (c.What == platform::PrintCall::Kind::NewPage) ++page;
        if (c.What == platform::PrintCall::Kind::Text) texts[c.Text].push_back({page, c.Y1});
        if (c.What == platform::PrintCall::Kind::Line) lines.emplace_back(page, c);
    }
    // A text that was never printed gets an empty list from the map, so the answer is false and
    // not an error.
    const auto at = [&](const std::string& text, int onPage, double y) {
        for (const auto& t : texts[text])
            if (t.Page == onPage && std::fabs(t.Y - y) < 0.01) return true;
        return false;
    };
    // Sheet 1: 45 rows from y 77, rows band to 74 + 180 + 6 = 260, bottom line at 263.
    EXPECT_TRUE(at("Employee 1", 1, 77));
    // Rows are 4 mm apart: 77 + 44 × 4 = 253.
    EXPECT_TRUE(at("Employee 45", 1, 253));
    EXPECT_TRUE(at("Carried to page 2", 1, 263));
    EXPECT_TRUE(at("4500.00", 1, 263));
    // Sheet 2: carried forward at 75, its one row at 82, rows band to 74 + 4 + 6 + 5 = 89.
    EXPECT_TRUE(at("Carried Forward", 2, 75));
    EXPECT_TRUE(at("4500.00", 2, 75));
    EXPECT_TRUE(at("Employee 46", 2, 82));
    // The totals stand 3 mm below the end of the rows band, 89 + 3, just as the carried line on
    // sheet 1 stands at 260 + 3.
    EXPECT_TRUE(at("Totals", 2, 92));
    EXPECT_TRUE(at("4600.00", 2, 92));
    for (const int n : {1, 2}) {
        const auto label = "Page " + std::to_string(n);
        ASSERT_TRUE(at(label, n, 34)) << label;
        for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Text))
            if (c.Text == label) {
                EXPECT_DOUBLE_EQ(c.X1, 179);
                EXPECT_EQ(c.Font.Size, 14);
                EXPECT_TRUE(c.Font.Bold);
            }
    }
    // Finds a level line by its ends, whichever end it was drawn from. The coordinates are
    // compared exactly, so a layout with fractions would need a tolerance here.
    const auto ruled = [&](int onPage, double y, double x1, double x2) {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
            const auto& c = l.second;
            return l.first == onPage && c.Y1 == y && c.Y2 == y && std::min(c.X1, c.X2) == x1 &&
                   std::max(c.X1, c.X2) == x2;
        });
    };
    // The rule at 79 belongs to the carried-forward line, which the first sheet does not have.
    EXPECT_FALSE(ruled(1, 79, 5, 130));
    for (const auto& [x1, x2] : {std::pair{5.0, 130.0}, std::pair{135.0, 195.0}}) {
        EXPECT_TRUE(ruled(2, 79, x1, x2));
        EXPECT_TRUE(ruled(2, 89, x1, x2));
        EXPECT_TRUE(ruled(1, 260, x1, x2));
    }
    EXPECT_TRUE(ruled(2, 99, 70, 130));
}

// In black and white the darkest shade of the annex (its captions) and of the summary (its group
// titles) is the screens' back colour, whatever the colour scheme makes it.
TEST(ReimbursementClaim, DarkShadeInBlackAndWhiteIsTheScreensBackColour) {
    auto p = OnePost(1);
    auto claim = Quarter1();
    // Three unequal parts, so that no plain grey shade can be mistaken for this colour.
    claim.FormBackColour = {236, 233, 216};
    const auto entries = ClaimEntries(p.Source(), claim);
    ASSERT_EQ(entries.size(), 1u);
    RecordedPrint print;
    // Must be set before the first print, as both printouts draw into this one job.
    print.Job.PrintShading = 1;
    const auto f = PrintPS4AAnnex(&print.Job, p.Source(), claim, entries[0], print.Stamp);
    PrintPS4ASummary(print.Job, p.Source(), claim, entries, {f});
    // The annex's caption bands (y T−5..T, T = 60) and the summary's group-title band (y 43..50).
    std::vector<std::pair<double, double>> dark;
    // Transparent boxes are passed over, since a fill colour they hold is not painted.
    for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Box))
        if (c.Filling != platform::FillStyle::Transparent && c.Fill == claim.FormBackColour)
            dark.emplace_back(c.Y1, c.Y2);
    // Compared in drawing order: the annex's two bands come first because it is printed first.
    const std::vector<std::pair<double, double>> expected{{55, 60}, {55, 60}, {43, 50}, {43, 50}};
    EXPECT_EQ(dark, expected);
}

// The claim page's period line, at (3, 6.8), for each kind of period.
TEST(ReimbursementClaim, ClaimPagePeriodLine) {
    TestPractice p;
    // Thirteen places, so that the tax month is the index and place 0 stays unused: 3 is June and
    // 11 February.
    std::array<bool, 13> juneAndFebruary{};
    juneAndFebruary[3] = juneAndFebruary[11] = true;
    // The first argument is the kind of period: 0 quarter, 1 month, 2 half year, 3 whole year, 4
    // chosen months. Months 10 to 12 fall in the next calendar year, so month 10 is January 2008.
    const std::vector<std::pair<pensions::ReportPeriod, std::string>> cases = {
        {StatementPeriod(0, 1), "April,May,June 2007"},
        {StatementPeriod(0, 3), "October,November,December 2007"},
        {StatementPeriod(0, 4), "January,Februar,March 2008"},
        {StatementPeriod(1, 3), "June 2007"},
        {StatementPeriod(1, 10), "January 2008"},
        {StatementPeriod(2, 1), "April - September 2007"},
        {StatementPeriod(2, 2), "October 2007 - March 2008"},
        {StatementPeriod(3, 0), "April 2007 - March 2008"},
        {StatementPeriod(4, 0, juneAndFebruary), " June, February"},
    };
    for (const auto& [period, expected] : cases) {
        ClaimSettings claim = Quarter1();
        claim.Period = period;
        RecordedPrint print;
        PrintPS4ClaimForm(print.Job, p.Source(), claim, TotalOf({}), print.Stamp);
        // Without this flag a form with nothing printed at that place would pass, as the checks in
        // the loop would not run.
        bool found = false;
        for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Text))
            if (c.X1 == 3 && c.Y1 == 6.8) {
                found = true;
                EXPECT_EQ(c.Text, expected);
                EXPECT_EQ(c.Font.Size, 8);
            }
        EXPECT_TRUE(found) << expected;
    }
}
