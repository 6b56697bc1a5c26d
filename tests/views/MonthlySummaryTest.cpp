/*
 * Checks the monthly summary at three levels: the text cells of one employee's row, the totals
 * added from finished rows, and the whole summary read from a data folder. The row tests make
 * records in memory and pass them through RowOf, which feeds the same record to SummariseMonth and
 * SummaryRowOf. The last test writes to a temporary folder instead, because building the summary
 * also updates stored records. Cells are compared as displayed text, so blanks, signs and decimals
 * count.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "ViewModelFixture.h"
#include "common/NumberText.h"
#include "payrun/NetPay.h"
#include "views/MonthlySummary.h"

using namespace views;
using viewtest::Month;
using viewtest::Staff;

namespace {

// Small employers' relief is stored inverted: 0 grants it and 1 withholds it, so the default is a
// row without relief. The compensation percentage must be set here, as the SMP recovered under
// relief depends on it.
SummaryRow RowOf(const store::MonthlyRecord& m, int relief = 1, const store::TotalsRecord& t = {}) {
    store::TaxParameters tax;
    tax.SMPCompensationPercent = 4.5f;
    store::PracticeSettings practice;
    practice.SmallEmployersRelief = static_cast<std::int16_t>(relief);
    return SummaryRowOf(1, Staff("Lee"), m, store::SummariseMonth(m, {}), t, tax, practice);
}

TEST(MonthlySummary, CellsShowOnlyWhatTheMonthHolds) {
    store::MonthlyRecord m = Month(1, 1500);
    // Less than half a penny, so it would round to 0.00. Cells 3 to 5 are expected blank, and
    // joining them checks all three at once.
    m.PostApprovedOvertimePay[0] = 0.004f;
    m.PostApprovedOvertimeHours[0] = 1;
    m.PostCashAdjustment[0] = -20;
    m.PostReliefPayment[0] = -20;
    m.SMPPaid = 1000;
    m.Month1Basis = 1;
    auto c = RowOf(m, 0).Cells;
    EXPECT_EQ(c[0], "Ann Lee");
    EXPECT_EQ(c[1], "H123");
    EXPECT_EQ(c[3] + c[4] + c[5], "");
    EXPECT_EQ(c[9], "-20.00");
    EXPECT_EQ(c[10], "");
    EXPECT_EQ(c[16], "1000.00");
    // Under small employers' relief: all of it back plus 4.5 % compensation, as one figure.
    EXPECT_EQ(c[17], "1045.00");
    EXPECT_EQ(c[26], "522L M1");
    EXPECT_EQ(c[31], "A");
    // Without relief 92 % of the 1000 comes back and no compensation is added.
    EXPECT_EQ(RowOf(m, 1).Cells[17], "920.00");
}

TEST(MonthlySummary, RegistrarCarAllowanceAndStakeholderPension) {
    store::MonthlyRecord registrar = Month(4, 2500);
    registrar.CarAllowance = 100;
    registrar.CarExpenses = 40;
    registrar.FixedPensionContribution = 150;
    auto c = RowOf(registrar).Cells;
    EXPECT_EQ(c[11], "100.00");
    // The 100 allowance less the 40 expenses, while the net payment below still takes in the full
    // 100.
    EXPECT_EQ(c[12], "60.00");
    EXPECT_EQ(c[18], "150.00");
    // 2500 + 100 - 150 pension - 150 tax - 80 NIC
    EXPECT_EQ(c[40], "2220.00");

    store::MonthlyRecord member = Month(1, 1500);
    member.PensionScheme = 2;
    member.EmployeePension = 60;
    // This amount and the next are set on the record, yet cells 19 and 20 must stay blank for a
    // member of scheme 2.
    member.AddedYearsContribution = 10;
    member.AVCContribution = 5;
    c = RowOf(member).Cells;
    EXPECT_EQ(c[18], "60.00");
    EXPECT_EQ(c[19] + c[20], "");
}

TEST(MonthlySummary, NetPaymentIsThePaymentOfTheBankFile) {
    store::MonthlyRecord m = Month(6, 1800);
    m.CarAllowance = 50;
    m.StudentLoanDeduction = 23;
    m.ChildcareVouchers = 55;
    store::SetInUse(m.AttachmentApplied[3], true);
    m.AttachmentDeduction[3] = 20;
    // A cell two orders of one kind share holds both their fees.
    const struct {
        std::int16_t Fees;
        const char* Shown;
    } cases[] = {{0, ""}, {1, "1.00"}, {2, "2.00"}};
    for (const auto& f : cases) {
        SCOPED_TRACE(f.Fees);
        m.AttachmentFeeCharged[3] = f.Fees;
        const auto c = RowOf(m).Cells;
        EXPECT_EQ(c[36], "20.00");
        EXPECT_EQ(c[37], f.Shown);
        // The expected text is worked out from the payrun's own NetPay for the current fee, which
        // ties the two calculations together instead of fixing a figure.
        EXPECT_EQ(c[40], common::FormatAmountText(payrun::NetPay(m, store::SummariseMonth(m, {}))));
    }
}

TEST(MonthlySummary, TotalsAddTheCellsAsShown) {
    store::MonthlyRecord a = Month(1, 1000), b = Month(1, 500.5f);
    a.SSPDays = 5;
    a.SSPPaid = 45;
    b.SSPDays = 7;
    b.SSPPaid = 60;
    std::vector<SummaryRow> rows{RowOf(a), RowOf(b)};
    const auto t = SummaryTotals(rows);
    EXPECT_EQ(t[0], "TOTALS");
    EXPECT_EQ(t[2], "1500.50");
    // Day counts are totalled with two decimals, 5 + 7 as 12.00, although a single row shows its
    // days as a whole number.
    EXPECT_EQ(t[13], "12.00");
    EXPECT_EQ(t[14], "105.00");
    EXPECT_EQ(t[29], "300.00");
    for (int col : {1, 4, 7, 24, 26, 27, 28, 31})
        EXPECT_EQ(t[static_cast<std::size_t>(col)], "") << col;
    EXPECT_EQ(t[15], ""); // nothing recovered: blank
}

TEST(MonthlySummary, BuildingRecomputesTheSSPRecoveredAndSkipsPartners) {
    TempFolder folder;
    store::DataSet data = OpenDataSet(folder.Path);
    store::TaxParameters tax;
    tax.SSPRecoveryPercent = 13;
    // Below the threshold (13 % of 1000 NIC = 130): nothing is recovered and a stale figure is cleared.
    store::MonthlyRecord sick = Month(1, 1200);
    sick.SSPDays = 3;
    sick.SSPPaid = 45;
    sick.SSPRecovered = 12;
    sick.TotalNIC = 1000;
    store::EmployeeRecord employee = Staff("Sick");
    data.WriteEmployeeRecord(1, employee);
    store::MonthlyRecord copy = sick;
    data.WriteMonthlyRecord(1, 2, copy);
    store::EmployeeRecord partner = Staff("Partner", 7);
    data.WriteEmployeeRecord(2, partner);
    store::MonthlyRecord drawings = Month(7, 0);
    data.WriteMonthlyRecord(2, 2, drawings);

    const auto s = BuildMonthlySummary(data, tax, {}, 2);
    EXPECT_EQ(s.Caption, "Summary of month's payrun calculations  -  May 2007");
    ASSERT_EQ(s.Rows.size(), 1u);
    EXPECT_EQ(s.Rows[0].Cells[13], "3");
    EXPECT_EQ(s.Rows[0].Cells[14], "45.00");
    EXPECT_EQ(s.Rows[0].Cells[15], "");
    // Read back from the data set: building the summary stores the recomputed 0 over the old 12,
    // so it is not a read-only call.
    EXPECT_EQ(data.ReadMonthlyRecord(1, 2).SSPRecovered, 0.0f);

    // A month paid only to partners has no rows.
    store::MonthlyRecord more = Month(7, 0);
    data.WriteMonthlyRecord(2, 3, more);
    EXPECT_TRUE(BuildMonthlySummary(data, tax, {}, 3).Rows.empty());
    EXPECT_EQ(NoSummaryMessage(3).Text, "There are no payroll calculations for the month of June        ");
}

} // namespace
