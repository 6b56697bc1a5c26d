#include <gtest/gtest.h>

#include "PensionTestData.h"
#include "pensions/CostStatements.h"

using namespace pensions;

TEST(CostStatements, MonthFiguresOfOneAndOfTwoPosts) {
    store::PracticeSettings practice;
    practice.SmallEmployersRelief = 2;
    TestPractice p;
    p.Member(1, "Ann", "Nurse");
    auto one = p.Paid(1, 1, 2000);
    one.NITableLetter = 1;
    one.PostCashAdjustment[0] = 100;
    one.SMPPaid = 100.10f;
    MonthCosts c;
    ASSERT_TRUE(MonthCostFigures(one, 1, practice, CompensationTax(), 0, c));
    EXPECT_NEAR(c[1], 2100, 0.001);
    EXPECT_NEAR(c[7], 100.10, 0.001); // eligible: all of the SMP
    EXPECT_NEAR(c[8], 4.51, 0.001);   // and 4.5 % of it up to the next penny
    EXPECT_NEAR(c[9], 213.12, 0.001); // 12.8 % above 435
    EXPECT_NEAR(c[10], 12.80, 0.001); // the NIC the cash adjustment caused
    EXPECT_NEAR(c[14], 280, 0.001);
    // Another budget, or no payslip, gives nothing.
    EXPECT_FALSE(MonthCostFigures(one, 1, practice, CompensationTax(), 3, c));
    EXPECT_FALSE(MonthCostFigures(store::MonthlyRecord{}, 1, practice, CompensationTax(), AllBudgets, c));

    // Two posts of equal pay share the SSP, statutory pay and NIC; each post's own overtime causes the
    // full marginal NIC on the whole pay.
    auto two = p.Paid(1, 2, 1000);
    two.PayCategory = 2;
    two.NITableLetter = 1;
    two.SSPRecovered = 50;
    two.SMPPaid = 0;
    store::SetInUse(two.PostInUse[1], true);
    two.PostSalary[1] = 900;
    two.PostOvertimePay[1] = 100;
    two.PostApprovedOvertimePay[1] = 100;
    ASSERT_TRUE(MonthCostFigures(two, 2, practice, CompensationTax(), AllBudgets, c));
    EXPECT_NEAR(c[1], 1000, 0.001);
    EXPECT_NEAR(c[6], 25, 0.001);
    EXPECT_NEAR(c[9], 100.16, 0.001); // half of 12.8 % of (2000 - 435)
    EXPECT_NEAR(c[11], 12.80, 0.001); // 12.8 % of the 100 overtime
    EXPECT_NEAR(c[14], 70, 0.001);    // half of the month's 140 pension
}

namespace {
void SixStaffPaidAllYear(TestPractice& p) {
    for (int n = 1; n <= 6; ++n) {
        p.Member(n, "Staff", std::to_string(n));
        for (int m = 1; m <= 12; ++m)
            p.Paid(n, m, 1000).NITableLetter = 1;
    }
}
} // namespace

TEST(CostStatements, PagesHoldThreeQuartersFiveMonthsOrTwoYears) {
    TestPractice p;
    SixStaffPaidAllYear(p);
    struct Case {
        int type, number, pages;
    };
    for (const Case c : {Case{0, 1, 2}, Case{1, 4, 2}, Case{3, 1, 3}}) {
        SCOPED_TRACE(c.type);
        ClaimSettings claim;
        claim.Period = StatementPeriod(c.type, c.number);
        claim.Tax = CompensationTax();
        RecordedPrint print;
        int counter = 0;
        for (const auto& entry : ClaimEntries(p.Source(), claim)) {
            ++counter;
            PrintEmployeeCostStatements(print.Job, p.Source(), claim, counter, entry, print.Stamp);
        }
        EXPECT_EQ(print.Pages(), c.pages);
        EXPECT_EQ(print.Count(PrintedOn(print.Stamp)), 2 * c.pages); // the heading starts each page
        EXPECT_EQ(print.Count("Totals"), c.type == 1 ? 0 : 6);
        EXPECT_EQ(print.Count("Staff 6"), 1);
    }
}

// The clock is read for each page as it is printed, so a long print can carry different minutes; the
// annexes of the claim and the claim page too.
TEST(CostStatements, EachPageIsStampedWhenItIsPrinted) {
    TestPractice p;
    SixStaffPaidAllYear(p);
    int reads = 0;
    const StampClock clock([&] { return PrintStamp{"01/05/2007", "9:0" + std::to_string(reads++) + " AM"}; });
    const char* const stamps[] = {"Printed on 01/05/2007 (9:00 AM)", "Printed on 01/05/2007 (9:01 AM)",
                                  "Printed on 01/05/2007 (9:02 AM)"};

    ClaimSettings year;
    year.Period = StatementPeriod(3, 1);
    year.Tax = CompensationTax();
    RecordedPrint statements;
    int counter = 0;
    for (const auto& entry : ClaimEntries(p.Source(), year)) {
        ++counter;
        PrintEmployeeCostStatements(statements.Job, p.Source(), year, counter, entry, clock);
    }
    ASSERT_EQ(statements.Pages(), 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const auto texts = statements.PageTexts(page);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(RecordedPrint::Has(texts, stamps[k]), k == page - 1) << stamps[k];
    }

    reads = 0;
    ClaimSettings quarter;
    quarter.Period = StatementPeriod(0, 1);
    quarter.Tax = CompensationTax();
    const auto entries = ClaimEntries(p.Source(), quarter);
    RecordedPrint claim;
    PrintPS4AAnnex(&claim.Job, p.Source(), quarter, entries[0], clock);
    claim.Canvas.NewPage();
    PrintPS4AAnnex(&claim.Job, p.Source(), quarter, entries[1], clock);
    claim.Canvas.NewPage();
    PrintPS4ClaimForm(claim.Job, p.Source(), quarter, ClaimTotals{}, clock);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(RecordedPrint::Has(claim.PageTexts(page), stamps[page - 1])) << page;
}
