/*
 * Pays two months through the real payrun, then checks that the summary, payslip, P11 and P32
 * agree with what was stored. Expected figures are read back from the data set instead of being
 * written as literals, so the test catches a view that departs from the store, not a change in the
 * pay calculation.
 */
#include <gtest/gtest.h>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/NetPay.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunFixture.h"
#include "payrun/PayrunSetup.h"
#include "views/MonthlySummary.h"
#include "views/P11View.h"
#include "views/P32View.h"
#include "views/PayslipView.h"

namespace {

// The small practice paid for April and May by the payrun itself.
struct ViewsAfterPayrun : ::testing::Test {
    payrun_test::SmallPractice Practice;
    platform::ScriptedPrompter Prompter;

    void SetUp() override {
        // Counts from 0 here, while the stored records are read by tax period from 1: month 0
        // becomes period 1.
        for (int month = 0; month < 2; ++month) {
            payrun::PayrunState state;
            // A false result means the payrun was built; a failed assertion in SetUp keeps the
            // test body from running.
            ASSERT_FALSE(
                payrun::BuildPayrun(Practice.Session, state, payrun::PayrunChoice{month, false, 0}, true));
            ASSERT_TRUE(payrun::CommitPayrun(Practice.Session, state, "30/04/2007", Prompter).Committed);
        }
    }
    const store::DataSet& Data() { return Practice.Session.Data; }
};

TEST_F(ViewsAfterPayrun, EachViewShowsTheStoredFigures) {
    const auto& s = Practice.Session;
    for (int month = 1; month <= 2; ++month) {
        const auto summary = views::BuildMonthlySummary(Data(), s.Tax, s.Practice, month);
        std::size_t paid = 0; // everyone paid but the partner
        for (int e = 1; e <= 4; ++e)
            paid += store::InUse(Data().ReadMonthlyRecord(e, month).InUse) ? 1 : 0;
        // Guards the loop below, which would check nothing if no one had been paid.
        ASSERT_GE(paid, 3u);
        ASSERT_EQ(summary.Rows.size(), paid);
        double tax = 0;
        for (const auto& row : summary.Rows) {
            store::MonthSummary ms;
            const auto m = Data().ReadMonthlyRecord(row.Employee, month, &ms);
            EXPECT_EQ(row.Cells[29], common::FormatAmountText(m.TaxDeducted));
            EXPECT_EQ(row.Cells[33], common::FormatAmountText(m.EmployeeNIC));
            EXPECT_EQ(row.Cells[40], common::FormatAmountText(payrun::NetPay(m, ms)));
            const auto slip = views::BuildPayslipView(Data(), s.Tax, row.Employee, month);
            ASSERT_TRUE(slip);
            // Less than half a penny, so floating-point noise passes but a penny's difference
            // fails.
            EXPECT_NEAR(slip->Figures.NetPay, payrun::NetPay(m, ms), 0.004);
            const auto totals = Data().ReadEmployeeTotals(row.Employee, month);
            EXPECT_EQ(slip->YearToDate[0].Amount, common::RoundToPence(totals.GrossPayToDate));
            // Rounded per employee before adding: two of 10.004 make 20.00, where rounding their
            // sum would give 20.01.
            tax += common::RoundToPenceSingle(m.TaxDeducted);

            const auto p11 = views::BuildP11Sheet(Data(), s.Tax, row.Employee);
            EXPECT_EQ(p11.Months[static_cast<std::size_t>(month - 1)][22],
                      common::FormatAmountText(m.TaxDeducted));
            EXPECT_EQ(p11.Months[static_cast<std::size_t>(month - 1)][6],
                      common::FormatAmountText(m.EmployeeNIC));
        }
        const auto p32 = views::BuildP32(Data(), s.Practice, s.Tax);
        EXPECT_NEAR(p32.Months[static_cast<std::size_t>(month - 1)].Columns[views::IncomeTax], tax, 0.001);
    }
    const auto p11 = views::BuildP11Sheet(Data(), s.Tax, 1);
    EXPECT_EQ(p11.ThisTax, common::FormatAmountText(Data().ReadEmployeeTotals(1, 12).TaxToDate));
    // Period 3 is unpaid: its row still carries the month number, but this figure stays empty.
    EXPECT_EQ(p11.Months[2][12], "3");
    EXPECT_EQ(p11.Months[2][1], "");
}

} // namespace
