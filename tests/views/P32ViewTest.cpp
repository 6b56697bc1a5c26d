/*
 * Checks the P32 year of payments due that ComputeP32 works out from a grid of monthly records.
 * Paid holds the few figures a case needs, Record and Year turn them into the grid, and Practice
 * and Tax supply the settings. One table of cases covers the recovery of statutory pay and another
 * the taking of the incentive payment; both use ExpectColumnsAddUp to check that the columns still
 * agree with each other. The last test covers displayed text and blank months.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "views/P32View.h"

using namespace views;

namespace {

// The case tables fill this by position, so the order of the fields matters: {1, 300, 0, 800, 0,
// 1000} is category 1, tax 300, no loan, NIC 800, no SSP recovered and SMP 1000. Figures left off
// the end are 0.
struct Paid {
    int Category = 1;
    float Tax = 0, Loan = 0, NIC = 0, SSPRecovered = 0, SMP = 0, SPP = 0, SAP = 0;
};

store::MonthlyRecord Record(const Paid& p) {
    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.InUse, true);
    m.PayCategory = static_cast<std::int16_t>(p.Category);
    m.TaxDeducted = p.Tax;
    m.StudentLoanDeduction = p.Loan;
    m.TotalNIC = p.NIC;
    m.SSPRecovered = p.SSPRecovered;
    m.SMPPaid = p.SMP;
    m.SPPPaid = p.SPP;
    m.SAPPaid = p.SAP;
    return m;
}

// Months count from 1 for April, so month 7 is October at index 6. Each month has 120 slots filled
// from the front, and the list must not hold more than that.
std::vector<std::vector<store::MonthlyRecord>> Year(int month, const std::vector<Paid>& paid) {
    std::vector<std::vector<store::MonthlyRecord>> year(12, std::vector<store::MonthlyRecord>(120));
    for (std::size_t i = 0; i < paid.size(); ++i)
        year[static_cast<std::size_t>(month - 1)][i] = Record(paid[i]);
    return year;
}

store::TaxParameters Tax() {
    store::TaxParameters t;
    t.SMPCompensationPercent = 4.5f;
    t.IncentivePayment = 150;
    return t;
}

// Relief 0 grants small employers' relief and 1 withholds it. An incentive month of 0 also leaves
// the practice unqualified for the incentive.
store::PracticeSettings Practice(int relief, int incentiveMonth = 0) {
    store::PracticeSettings p;
    p.SmallEmployersRelief = static_cast<std::int16_t>(relief);
    p.IncentiveQualified = incentiveMonth ? 1 : 0;
    p.IncentiveMonth = static_cast<std::int16_t>(incentiveMonth);
    return p;
}

// Each shown row and the totals keep the record's own sums.
void ExpectColumnsAddUp(const P32Figures& c) {
    EXPECT_NEAR(c[NetIncomeTax], c[IncomeTax] + c[StudentLoan], 0.001);
    double deductions = 0;
    // Runs over the enumerators themselves, so the recovery and compensation columns must stay
    // together with no other column between them.
    for (int k = SSPRecovered; k <= SAPCompensation; ++k)
        deductions += c[static_cast<std::size_t>(k)];
    EXPECT_NEAR(c[NICDeductions], deductions, 0.001);
    EXPECT_NEAR(c[NetNIC], c[GrossNIC] - c[NICDeductions], 0.001);
    EXPECT_NEAR(c[TotalDue], c[NetIncomeTax] + c[NetNIC], 0.001);
}

// Column names the recovered amount; its compensation is read from the column right after it, so
// each pair must stay adjacent in that order.
struct RecoveryCase {
    const char* Name;
    int Relief;
    Paid Pay;
    int Column;
    double Recovered;
    double Compensation;
};

class P32Recovery : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(P32Recovery, RecoversStatutoryPayWithAndWithoutSmallEmployersRelief) {
    const auto& c = GetParam();
    const auto year = ComputeP32(Year(3, {c.Pay}), Practice(c.Relief), Tax());
    const auto& row = year.Months[2].Columns;
    EXPECT_NEAR(row[static_cast<std::size_t>(c.Column)], c.Recovered, 0.001);
    EXPECT_NEAR(row[static_cast<std::size_t>(c.Column) + 1], c.Compensation, 0.001);
    ExpectColumnsAddUp(row);
    ExpectColumnsAddUp(year.Totals);
}

// Without relief 92 % is recovered and nothing added: 920 of 1000, 230 of 250. With relief the
// full amount comes back plus 4.5 %: 45 on 1000, 18 on 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, P32Recovery,
    ::testing::Values(RecoveryCase{"NoReliefSMP", 1, {1, 300, 0, 800, 0, 1000}, SMPRecovered, 920, 0},
                      RecoveryCase{"ReliefSMP", 0, {1, 300, 0, 800, 0, 1000}, SMPRecovered, 1000, 45},
                      // 450.045 pence is raised to 451.
                      RecoveryCase{
                          "ReliefRaisesPenny", 0, {1, 300, 0, 800, 0, 100.01f}, SMPRecovered, 100.01, 4.51},
                      RecoveryCase{"NoReliefSPP", 1, {1, 300, 0, 800, 0, 0, 250}, SPPRecovered, 230, 0},
                      RecoveryCase{"ReliefSAP", 0, {1, 300, 0, 800, 0, 0, 0, 400}, SAPRecovered, 400, 18}),
    [](const auto& info) { return std::string(info.param.Name); });

struct IncentiveCase {
    const char* Name;
    Paid Pay;
    bool Taken;
    double Paye, GrossNIC, NetNIC, TotalDue;
};

class P32Incentive : public ::testing::TestWithParam<IncentiveCase> {};

// The 150 comes off the income tax down to 0 and the rest off the gross NIC, so tax 100 and NIC
// 500 become 0 and 450. A month that does not take it leaves the year's incentive month at 0.
TEST_P(P32Incentive, TakesTheIncentiveFromThePayeThenTheNic) {
    const auto& c = GetParam();
    const auto year = ComputeP32(Year(7, {c.Pay}), Practice(1, 7), Tax());
    const auto& row = year.Months[6];
    EXPECT_EQ(row.Incentive, c.Taken);
    EXPECT_EQ(year.IncentiveMonth, c.Taken ? 7 : 0);
    EXPECT_NEAR(row.Columns[IncomeTax], c.Paye, 0.001);
    EXPECT_NEAR(row.Columns[GrossNIC], c.GrossNIC, 0.001);
    EXPECT_NEAR(row.Columns[NetNIC], c.NetNIC, 0.001);
    EXPECT_NEAR(row.Columns[TotalDue], c.TotalDue, 0.001);
    ExpectColumnsAddUp(row.Columns);
    ExpectColumnsAddUp(year.Totals);
    EXPECT_NEAR(year.Totals[TotalDue], c.TotalDue, 0.001);
}

// A total due of exactly 0 leaves the incentive untaken, while a month already owed back still
// takes it.
INSTANTIATE_TEST_SUITE_P(
    Cases, P32Incentive,
    ::testing::Values(IncentiveCase{"PayeCoversIt", {1, 400, 0, 500}, true, 250, 500, 500, 750},
                      IncentiveCase{"RestFromNic", {1, 100, 0, 500}, true, 0, 450, 450, 450},
                      // Refunds above the tax: the PAYE stays negative and the whole incentive comes off NIC.
                      IncentiveCase{"RefundMonth", {1, -20, 0, 500}, true, -20, 350, 350, 330},
                      IncentiveCase{"NothingDue", {1, -500, 0, 500}, false, -500, 500, 500, 0},
                      // Less due than the incentive: the whole 150 is still taken (50 tax, 100 NIC), and
                      // the 40 over is owed back rather than lost.
                      IncentiveCase{"DueBelowIncentive", {1, 50, 0, 60}, true, 0, -40, -40, -40},
                      // A month owed back already (100) is owed 150 more.
                      IncentiveCase{"OwedBack", {1, -600, 0, 500}, true, -600, 350, 350, -250},
                      // Recoveries above the NIC: 100 from the tax, the other 50 from the gross NIC.
                      IncentiveCase{"NetNicNegative", {1, 100, 0, 50, 80}, true, 0, 0, -80, -80},
                      // No tax: the student loan is not touched and the NIC bears the whole 150.
                      IncentiveCase{"LoanIsNotTouched", {1, 0, 500, 10}, true, 0, -140, -140, 360}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(P32View, StarTextCellsAndBlankRows) {
    auto year = Year(7, {{1, 100, 45, 500}});
    year[1][0] = Record({7, 900, 0, 0}); // a partner only, in May
    year[2][0] = Record({1, -500, 0, 500});
    const auto p32 = ComputeP32(year, Practice(1, 7), Tax());
    // \xA3 is the pound sign in Latin-1. The literal is split after it because a hex escape would
    // otherwise run on into the digits of 150.
    EXPECT_EQ(p32.StarText, "Indicates that the E-filing Incentive Payment (\xA3"
                            "150) has been deducted from the \"Total amount due\" for the October payment "
                            "(see HELP).");
    EXPECT_FALSE(p32.Months[1].Shown);
    EXPECT_EQ(P32Cell(p32.Months[1], TotalDue), "");
    // A month whose refunds cancel its NIC keeps both figures, and so do the year's totals.
    EXPECT_TRUE(p32.Months[2].Shown);
    EXPECT_EQ(P32Cell(p32.Months[2], IncomeTax), "-500.00");
    EXPECT_EQ(P32Cell(p32.Months[2], TotalDue), "0.00");
    // A zero loan is left blank, although the zero total due above is printed as 0.00.
    EXPECT_EQ(P32Cell(p32.Months[2], StudentLoan), "");
    EXPECT_EQ(P32Cell(p32.Months[6], StudentLoan), "45");
    EXPECT_EQ(P32Cell(p32.Months[6], IncomeTax), "");
    EXPECT_EQ(P32TotalCell(p32, IncomeTax), "-500.00");
    EXPECT_EQ(P32TotalCell(p32, GrossNIC), "950.00");
    // June comes to 0 and October to 45 loan + 450 NIC = 495, the incentive having taken all 100
    // of the tax and 50 of the NIC. The partner's 900 in May adds nothing.
    EXPECT_EQ(P32TotalCell(p32, TotalDue), "495.00");
    EXPECT_EQ(P32TotalCell(p32, SSPRecovered), "0.00");
}

} // namespace
