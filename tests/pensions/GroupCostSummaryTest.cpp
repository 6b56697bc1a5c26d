#include <gtest/gtest.h>

#include "PensionTestData.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "pensions/CostStatements.h"
#include "pensions/GroupCostSummary.h"
#include "store/Tables.h"

using namespace pensions;

namespace {

// Receptionists in group 1 on budget 2; a nurse in group 2.
struct GroupPractice : ::testing::Test {
    TestPractice P;
    ClaimSettings Claim;

    void SetUp() override {
        P.Practice.SmallEmployersRelief = 2;
        P.Practice.GroupHeadings[1] = "Receptionists";
        P.Practice.GroupHeadings[2] = "Nurses";
        P.Practice.BudgetNames[2] = "Staff budget";
        Claim.Tax = CompensationTax();
        Claim.BudgetHead = 2;
    }
    void Receptionist(int n, float pay, int group = 1) {
        auto& e = P.Member(n, "Rec", std::to_string(n));
        e.Posts[0].GroupHeading = static_cast<std::int16_t>(group);
        for (int m = 1; m <= 12; ++m) {
            auto& month = P.Paid(n, m, pay);
            month.NITableLetter = 1;
            month.PostBudgetHead[0] = 2;
        }
    }
};

// The statutory pay claimed and its compensation make one figure; two posts of equal pay share it,
// and the employer's NIC and pension, half and half.
TEST_F(GroupPractice, FiguresJoinTheClaimAndShareItOverPosts) {
    auto one = P.Paid(1, 1, 2000);
    one.NITableLetter = 1;
    one.PostBudgetHead[0] = 2;
    one.SMPPaid = 100.10f;
    GroupCosts g;
    MonthCosts c;
    ASSERT_TRUE(GroupCostFigures(one, 1, P.Practice, Claim.Tax, 2, g));
    ASSERT_TRUE(MonthCostFigures(one, 1, P.Practice, Claim.Tax, 2, c));
    EXPECT_NEAR(g[7], 100.10 + 4.51, 0.001);
    EXPECT_NEAR(g[8], 200.32, 0.005); // 12.8 % above 435, unrounded
    EXPECT_NEAR(g[13], 280, 0.001);
    for (int k : {0, 1, 2, 6})
        EXPECT_EQ(g[static_cast<std::size_t>(k)], c[static_cast<std::size_t>(k)]);
    EXPECT_FALSE(GroupCostFigures(one, 1, P.Practice, Claim.Tax, 3, g));

    auto two = one;
    two.PayCategory = 2;
    two.PostSalary[0] = 1000;
    store::SetInUse(two.PostInUse[1], true);
    two.PostSalary[1] = 1000;
    two.PostBudgetHead[1] = 2;
    two.EmployerPension = 140;
    two.SMPPaid = 100;
    ASSERT_TRUE(GroupCostFigures(two, 2, P.Practice, Claim.Tax, 2, g));
    EXPECT_NEAR(g[7], common::RoundToPence(0.5 * (100 + 4.5)), 0.001); // one rounding of the shared claim
    EXPECT_NEAR(g[8], 100.16, 0.001);
    EXPECT_NEAR(g[13], 70, 0.001);
}

// The single-month table runs on over pages at 65 rows, carrying its running totals.
TEST_F(GroupPractice, SingleMonthTableContinuesOnANewPage) {
    struct Case {
        int entries, pages;
    };
    for (const Case c : {Case{0, 1}, Case{65, 1}, Case{66, 2}, Case{119, 2}}) {
        SCOPED_TRACE(c.entries);
        P.Employees.clear();
        P.Months.clear();
        for (int n = 1; n <= c.entries; ++n)
            Receptionist(n, 1000);
        Receptionist(c.entries + 1, 3000, 2); // another group
        Claim.Period = StatementPeriod(1, 5);
        const auto entries = GroupEntries(P.Source(), Claim, 1);
        ASSERT_EQ(static_cast<int>(entries.size()), c.entries);
        RecordedPrint print;
        PrintGroupCostSummary(print.Job, P.Source(), Claim, 1, entries, print.Stamp);
        EXPECT_EQ(print.Pages(), c.pages);
        EXPECT_EQ(print.Count("Employee Group  --  Receptionists"), c.pages);
        EXPECT_EQ(print.Count("Carried forward"), c.pages - 1);
        EXPECT_EQ(print.Count("Totals"), 0);
        if (c.entries == 0) {
            EXPECT_TRUE(print.Printed("Figures for " + store::MonthNames()[5]));
            continue;
        }
        const auto last = print.PageTexts(c.pages);
        EXPECT_TRUE(RecordedPrint::Has(last, "Rec " + std::to_string(c.entries)));
        EXPECT_TRUE(
            RecordedPrint::Has(last, "Page " + std::to_string(c.pages) + " of " + std::to_string(c.pages)) ||
            c.pages == 1);
        // The foot of the last page totals every row; the first page's carries its own rows.
        EXPECT_TRUE(RecordedPrint::Has(last, common::FormatAmountText(1000.0 * c.entries)));
        if (c.pages > 1) {
            EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(1), "65000.00"));
            EXPECT_FALSE(RecordedPrint::Has(print.PageTexts(1), "Rec 66"));
            // Every row of the table lies above the totals row of its page.
            for (const auto& call : print.Canvas.CallsOf(platform::PrintCall::Kind::Text))
                EXPECT_LT(call.Y1, 67 + 3 * 65 + 8);
        }
    }
}

// Month rows count each employee once, a several-post employee too; chosen months list every month.
TEST_F(GroupPractice, MonthRowsCountEmployeesAndListEveryChosenMonth) {
    Receptionist(1, 1000);
    Receptionist(2, 1200);
    auto& e = P.Employees[3];
    e = P.Employees[1];
    e.EmployeeType = 2;
    e.Surname.Set("Two posts");
    store::SetInUse(e.Posts[1].InUse, true);
    e.Posts[1].GroupHeading = 1;
    e.Posts[1].Title.Set("Evenings");
    auto& m = P.Paid(3, 2, 600);
    m.PayCategory = 2;
    m.NITableLetter = 1;
    m.PostBudgetHead[0] = 2;
    store::SetInUse(m.PostInUse[1], true);
    m.PostSalary[1] = 400;
    m.PostBudgetHead[1] = 2;
    std::array<bool, 13> chosen{};
    chosen[2] = chosen[3] = true;
    Claim.Period = StatementPeriod(4, 0, chosen);
    const auto entries = GroupEntries(P.Source(), Claim, 1);
    ASSERT_EQ(entries.size(), 4u);
    const auto s = WorkOutGroupSummary(P.Source(), Claim, entries);
    EXPECT_EQ(s.Employees[2], 3);
    EXPECT_EQ(s.Employees[3], 2);
    EXPECT_EQ(s.Employees[1], 0);
    EXPECT_NEAR(s.MonthRows[2][1], 1000 + 1200 + 1000, 0.001);
    EXPECT_NEAR(s.Totals[1], 3200 + 2200, 0.001);

    RecordedPrint print;
    PrintGroupCostSummary(print.Job, P.Source(), Claim, 1, entries, print.Stamp);
    EXPECT_EQ(print.Pages(), 1);
    for (int month = 1; month <= 12; ++month)
        EXPECT_TRUE(print.Printed(MonthName(month))) << month;
    EXPECT_TRUE(print.Printed("Totals"));
    EXPECT_TRUE(print.Printed("-"));
    EXPECT_TRUE(print.Printed("5400.00"));
    EXPECT_TRUE(print.Printed("Employees reimbursed from Staff budget."));
}

} // namespace
