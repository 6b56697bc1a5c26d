// The printed user-defined summary on the recording printer: pages of 32 rows with totals carried
// from page to page however many rows there are, the declaration sheet, and the column edges.
#include <gtest/gtest.h>

#include "PensionTestData.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "pensions/UserSummary.h"

using namespace pensions;

namespace {

// Three columns: a summed amount, the payslip count and a last-value column.
UserSummaryLayout ThreeColumns() {
    UserSummaryLayout l;
    l.Name = "Staff costs";
    l.Columns = {{1, 8, {"Gross", "pay", "", ""}},
                 {63, 3, {"Pay-", "slips", "", ""}},
                 {30, 8, {"Tax", "to date", "", ""}}};
    return l;
}

// Row n has gross pay n.01 and one payslip; every tenth row has no pay.
UserSummaryTable TableRows(int count) {
    UserSummaryTable t;
    for (int n = 1; n <= count; ++n) {
        t.Rows.push_back({n, 1, "Row " + std::to_string(n)});
        SummaryCells c;
        c.Values = {n % 10 == 0 ? 0.0 : n + 0.01, 1, 99};
        c.Texts.assign(3, "");
        t.Cells.push_back(c);
    }
    return t;
}

double GrossOfFirst(int rows) {
    double total = 0;
    for (int n = 1; n <= rows; ++n)
        if (n % 10 != 0) total = common::RoundToPence(total + n + 0.01);
    return total;
}

SummaryScope Quarter() {
    SummaryScope s;
    s.Period = StatementPeriod(0, 1);
    s.BudgetHead = AllBudgets;
    return s;
}

struct Recorded : RecordedPrint {
    void Run(int rows, bool declaration = false) {
        store::PracticeSettings practice;
        ASSERT_TRUE(
            PrintUserSummary(Job, ThreeColumns(), TableRows(rows), Quarter(), practice, declaration, Stamp));
    }
    double YOf(const std::string& text) const {
        for (const auto& c : Canvas.CallsOf(platform::PrintCall::Kind::Text))
            if (c.Text == text) return c.Y1;
        return -1;
    }
};

} // namespace

TEST(UserSummaryPrint, EveryRowPrintsOnAsManyPagesAsItNeeds) {
    struct Case {
        int Rows;
        int Pages;
    };
    for (const Case c : {Case{1, 1}, Case{32, 1}, Case{33, 2}, Case{64, 2}, Case{65, 3}, Case{96, 3},
                         Case{97, 4}, Case{600, 19}}) {
        SCOPED_TRACE(c.Rows);
        Recorded p;
        p.Run(c.Rows);
        EXPECT_EQ(p.Pages(), c.Pages);
        for (int n = 1; n <= c.Rows; ++n) {
            const int page = (n - 1) / 32 + 1;
            ASSERT_TRUE(RecordedPrint::Has(p.PageTexts(page), "Row " + std::to_string(n))) << n;
        }
        EXPECT_EQ(p.Count("Row " + std::to_string(c.Rows)), 1);
        EXPECT_EQ(p.Count("Totals (carried forward)"), c.Pages - 1);
        EXPECT_EQ(p.Count("Carried forward"), c.Pages - 1);
        EXPECT_EQ(p.Count("Totals"), 1);
        EXPECT_EQ(p.Printed("Page 1"), c.Pages > 1);
        EXPECT_EQ(p.Printed("Page " + std::to_string(c.Pages)), c.Pages > 1);
        // The last page's totals are those of every row; each page starts with what the last carried.
        const auto last = p.PageTexts(c.Pages);
        EXPECT_TRUE(RecordedPrint::Has(last, common::FormatAmountText(GrossOfFirst(c.Rows)))) << c.Rows;
        EXPECT_TRUE(RecordedPrint::Has(last, common::FormatAmountText(c.Rows)));
        for (int page = 2; page <= c.Pages; ++page) {
            const auto carried = common::FormatAmountText(GrossOfFirst((page - 1) * 32));
            const auto before = p.PageTexts(page - 1);
            EXPECT_EQ(std::count(before.begin(), before.end(), carried), 1) << page;
            EXPECT_TRUE(RecordedPrint::Has(p.PageTexts(page), carried)) << page;
        }
    }
}

TEST(UserSummaryPrint, RowsAndTotalsSitInTheirBands) {
    Recorded p;
    p.Run(33);
    // Page 1: rows from 53 mm, 3 mm apart; the totals line 2 mm under the table (50 + 6 + 96).
    EXPECT_DOUBLE_EQ(p.YOf("Row 1"), 53);
    EXPECT_DOUBLE_EQ(p.YOf("Row 32"), 146);
    EXPECT_DOUBLE_EQ(p.YOf("Totals (carried forward)"), 154);
    // Page 2 moves down 5 mm under the carried-forward line.
    EXPECT_DOUBLE_EQ(p.YOf("Carried forward"), 51);
    EXPECT_DOUBLE_EQ(p.YOf("Row 33"), 58);
    EXPECT_DOUBLE_EQ(p.YOf("Totals"), 66);
    // A zero cell prints nothing, the count prints as a whole number, a last-value column has no total.
    EXPECT_FALSE(p.Printed("0.00"));
    EXPECT_EQ(p.Count("1"), 33 + 2); // and the first column's id on each page
    EXPECT_EQ(p.Count("99.00"), 33);
    EXPECT_TRUE(p.Printed("Employees paid by any budget."));
    EXPECT_TRUE(p.Printed("Gross"));
    EXPECT_TRUE(p.Printed("63")); // the column ids over the headings

    // No pay at all: the totals of the totalled columns still print 0.00.
    Recorded zero;
    UserSummaryTable t = TableRows(1);
    t.Cells[0].Values = {0, 0, 0};
    store::PracticeSettings practice;
    ASSERT_TRUE(PrintUserSummary(zero.Job, ThreeColumns(), t, Quarter(), practice, false, zero.Stamp));
    EXPECT_EQ(zero.Count("0.00"), 2); // the gross pay and payslip totals
}

TEST(UserSummaryPrint, DeclarationSheetAndConfirmationOnEachPage) {
    Recorded p;
    p.Run(33, true);
    EXPECT_EQ(p.Pages(), 3);
    const auto sheet = p.PageTexts(1);
    for (const char* text :
         {"Claim for direct reimbursement", "FP/PS4", "Declaration", "Practice stamp", "I certify",
          "[   ] less than 10% of the total gross practice receipts.",
          "I claim payment of                                  in accordance with", "Doctor's signature"})
        EXPECT_TRUE(RecordedPrint::Has(sheet, text)) << text;
    EXPECT_FALSE(RecordedPrint::Has(sheet, "Row 1"));
    const std::string confirm = "I confirm that the pay and training costs shown on this form are correct.";
    EXPECT_EQ(p.Count(confirm), 2);
    EXPECT_EQ(p.Count("Signed" + std::string(60, ' ')), 2);
    // Under the last page's table: 58 + 3 + 7 + 10.
    EXPECT_TRUE(RecordedPrint::Has(p.PageTexts(3), confirm));

    // With no rows only the declaration sheet prints, with no page after it.
    Recorded empty;
    empty.Run(0, true);
    EXPECT_EQ(empty.Pages(), 1);
    EXPECT_TRUE(empty.Printed("FP/PS4"));
    EXPECT_FALSE(empty.Printed("Totals"));
    Recorded nothing;
    nothing.Run(0);
    EXPECT_TRUE(nothing.Texts().empty());
}

TEST(UserSummaryPrint, ColumnEdgesFillOrAreCentredIn270mm) {
    UserSummaryLayout wide;
    for (int i = 0; i < 16; ++i)
        wide.Columns.push_back({1, 8, {}});
    const auto w = UserSummaryColumnEdges(wide); // 56 + 16 x 18 = 344 mm before scaling
    ASSERT_EQ(w.size(), 18u);
    EXPECT_DOUBLE_EQ(w.front(), 0);
    EXPECT_DOUBLE_EQ(w.back(), 270);
    EXPECT_DOUBLE_EQ(w[1], 56 * 270.0 / 344);

    UserSummaryLayout narrow;
    narrow.Columns = {{1, 8, {}}, {0, 0, {}}};     // an empty column takes 2 mm
    const auto n = UserSummaryColumnEdges(narrow); // 56 + 18 + 2 = 76 mm, moved right by 97
    EXPECT_EQ(n, (std::vector<double>{97, 153, 171, 173}));
}
