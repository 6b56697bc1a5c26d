#include <gtest/gtest.h>

#include "PensionTestData.h"
#include "pensions/RegistrarPayments.h"

using namespace pensions;

namespace {

TestPractice Registrar() {
    TestPractice p;
    auto& e = p.Member(1, "Dan", "Registrar");
    e.EmployeeType = 4;
    e.PensionScheme = 0;
    for (int m = 1; m <= 3; ++m) {
        auto& r = p.Paid(1, m, 2500);
        r.PayCategory = 4;
        r.CarAllowance = 100;
        r.CarExpenses = 40;
        r.FixedPensionContribution = 150;
        r.EmployerNIC = 250;
    }
    return p;
}

} // namespace

TEST(RegistrarPayments, TitlesOfEachPeriod) {
    EXPECT_EQ(RegistrarPaymentsTitle(StatementPeriod(0, 4), 4),
              "Summary of Registrar payments for the quarter ended  March   2008");
    EXPECT_EQ(RegistrarPaymentsTitle(StatementPeriod(1, 2), 5),
              "Summary of Doctor / Assistant payments for the month  May    2007");
    EXPECT_EQ(RegistrarPaymentsTitle(StatementPeriod(2, 2), 4),
              "Summary of Registrar payments for the 6 month period to to March 2008");
    EXPECT_EQ(RegistrarPaymentsTitle(StatementPeriod(2, 1), 6),
              "Summary of Doctor / Assistant payments for the 6 month period to September 2007");
    EXPECT_EQ(RegistrarPaymentsTitle(StatementPeriod(3, 0), 4),
              "Summary of Registrar payments for year April 2007 to March 2008");
    EXPECT_EQ(RegistrarPaymentsTitle(StatementPeriod(4, 0), 5),
              "Summary of Doctor / Assistant payments for the months (2007-2008):-");
}

TEST(RegistrarPayments, QuarterRowsAndTotalsSingleMonthWithout) {
    const auto practice = Registrar();
    RecordedPrint quarter;
    PrintRegistrarPayments(quarter.Job, practice.Source(), 4.5f, 1, StatementPeriod(0, 1), quarter.Stamp);
    EXPECT_TRUE(quarter.Printed("Totals"));
    EXPECT_EQ(quarter.Count("2500.00"), 3);
    EXPECT_TRUE(quarter.Printed("7500.00"));
    EXPECT_TRUE(quarter.Printed("180.00")); // profit on the car allowance: 3 × 60.00
    EXPECT_TRUE(quarter.Printed("0.00"));   // totals print nought
    RecordedPrint month;
    PrintRegistrarPayments(month.Job, practice.Source(), 4.5f, 1, StatementPeriod(1, 2), month.Stamp);
    EXPECT_FALSE(month.Printed("Totals"));
    EXPECT_TRUE(month.Printed("May"));
    EXPECT_EQ(month.Count("2500.00"), 1);
}

TEST(RegistrarPayments, StatutoryPayRecoveredAsOneAmount) {
    store::MonthlyRecord m;
    m.SMPPaid = 400;
    m.SPPPaid = 100;
    // Small employers' relief: the whole pay plus 4.5 % compensation; without it, 92 %.
    EXPECT_DOUBLE_EQ(RecoveredStatutoryPay(m, 0, 4.5f), 522.5);
    EXPECT_DOUBLE_EQ(RecoveredStatutoryPay(m, 1, 4.5f), 460);
}
