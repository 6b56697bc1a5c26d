/*
 * Checks the statement of payments to registrars and other doctors without a real printer.
 * Practices built in memory go through PensionSource into the print function, and the recording
 * canvas keeps each text with its position, so both the amounts and their columns can be compared.
 * The title and the recovered statutory pay are also tested directly as functions. A practice must
 * outlive the printing, because its source looks records up through a pointer to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "PensionTestData.h"
#include "pensions/RegistrarPayments.h"

using namespace pensions;

namespace {

// Three equal months, April to June, for one doctor of type 4. Member and Paid fill in values for
// an ordinary scheme member, so the type, scheme and pay category are overwritten afterwards.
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
    struct Case {
        int Type, Number, Doctor;
        const char* Title;
    };
    // Type 0 is a quarter, 1 a month, 2 a half-year, 3 the year and 4 a choice of months. Doctor 4
    // is titled Registrar, 5 and 6 share the other title. The repeated spaces belong to the
    // expected text.
    for (const Case& c : std::initializer_list<Case>{
             {0, 4, 4, "Summary of Registrar payments for the quarter ended  March   2008"},
             {1, 2, 5, "Summary of Doctor / Assistant payments for the month  May    2007"},
             {2, 1, 6, "Summary of Doctor / Assistant payments for the 6 month period to September 2007"},
             {2, 2, 4, "Summary of Registrar payments for the 6 month period to March 2008"},
             {3, 0, 4, "Summary of Registrar payments for year April 2007 to March 2008"},
             {4, 0, 5, "Summary of Doctor / Assistant payments for the months (2007-2008):-"}})
        EXPECT_EQ(RegistrarPaymentsTitle(StatementPeriod(c.Type, c.Number), c.Doctor), c.Title);
}

TEST(RegistrarPayments, QuarterRowsAndTotalsSingleMonthWithout) {
    const auto practice = Registrar();
    RecordedPrint quarter;
    PrintRegistrarPayments(quarter.Job, practice.Source(), 4.5f, 1, StatementPeriod(0, 1), quarter.Stamp);
    EXPECT_TRUE(quarter.Printed("Totals"));
    // Count matches whole texts, so the total 7500.00 is not among the three.
    EXPECT_EQ(quarter.Count("2500.00"), 3);
    EXPECT_TRUE(quarter.Printed("7500.00"));
    EXPECT_TRUE(quarter.Printed("180.00")); // profit on the car allowance: 3 × 60.00
    EXPECT_TRUE(quarter.Printed("0.00"));   // totals print nought
    RecordedPrint month;
    PrintRegistrarPayments(month.Job, practice.Source(), 4.5f, 1, StatementPeriod(1, 2), month.Stamp);
    // With one month the row is its own total.
    EXPECT_FALSE(month.Printed("Totals"));
    EXPECT_TRUE(month.Printed("May"));
    EXPECT_EQ(month.Count("2500.00"), 1);
}

// April's figures of each kind of doctor, by the right-hand boundary of the column they end in
// (1.5 mm inside it), on the month's row and on the quarter's totals row.
TEST(RegistrarPayments, EachKindOfDoctorFillsItsOwnColumns) {
    struct Case {
        int Type;
        std::map<double, std::string> Row;
        std::vector<double> NoughtTotals; // columns whose total prints "0.00"
    };
    // 2550.00 is pay 2500 plus the adjustment of 50, 60.00 is car allowance less expenses, 65.00
    // is 10 + 20 + 35 and 6.00 is 1 + 2 + 3. Types 4 and 6 show the fixed 175.00, type 5 the
    // 150.00 and 350.00 contributions.
    const std::vector<Case> cases{
        {4,
         {{51, "2550.00"},
          {67, "100.00"},
          {83, "60.00"},
          {99, "175.00"},
          {115, "250.00"},
          {131, "80.00"},
          {163, "65.00"},
          {179, "6.00"}},
         {147}},
        {5,
         {{67, "2550.00"},
          {83, "150.00"},
          {99, "350.00"},
          {115, "250.00"},
          {131, "80.00"},
          {163, "65.00"},
          {179, "6.00"}},
         {147}},
        {6,
         {{67, "2550.00"}, {83, "175.00"}, {115, "250.00"}, {131, "80.00"}, {163, "65.00"}, {179, "6.00"}},
         {99, 147}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        TestPractice p;
        p.Member(1, "Doc", "Tor").EmployeeType = static_cast<std::int16_t>(c.Type);
        auto& m = p.Paid(1, 1, 2500); // employee's pension 150, employer's 350
        m.PostCashAdjustment[0] = 50;
        m.CarAllowance = 100;
        m.CarExpenses = 40;
        m.FixedPensionContribution = 175;
        m.EmployerNIC = 250;
        m.SSPRecovered = 80;
        m.ExtraPaymentAmount = {10, 20, 35};
        m.DeductionAmount = {1, 2, 3};
        RecordedPrint print;
        PrintRegistrarPayments(print.Job, p.Source(), 4.5f, 1, StatementPeriod(0, 1), print.Stamp);
        std::map<double, std::map<double, std::string>> byRow;
        for (const auto& t : print.Canvas.CallsOf(platform::PrintCall::Kind::Text)) {
            // Estimates the width in millimetres at half the font size per character: seven
            // characters at 10 points give about 12.35.
            const double width = static_cast<double>(t.Text.size()) * 0.5 * t.Font.Size * 25.4 / 72.0;
            // Only amounts contain a point, so month names drop out. Rounding to hundredths lets
            // the computed edge equal the whole-number keys.
            if (t.Text.find('.') != std::string::npos)
                byRow[t.Y1][std::round((t.X1 + width + 1.5) * 100) / 100] = t.Text;
        }
        // A row at another height leaves an empty map here, and the comparison fails.
        EXPECT_EQ(byRow[74.5], c.Row);
        // Only April is paid, so the quarter's totals are April's figures.
        auto totals = c.Row;
        for (const double x : c.NoughtTotals)
            totals[x] = "0.00";
        EXPECT_EQ(byRow[110.5], totals);
    }
}

TEST(RegistrarPayments, StatutoryPayRecoveredAsOneAmount) {
    // Both kinds of pay are added first: 500 × 1.045 = 522.50.
    store::MonthlyRecord m;
    m.SMPPaid = 400;
    m.SPPPaid = 100;
    // Small employers' relief: the whole pay plus 4.5 % compensation; without it, 92 %.
    EXPECT_DOUBLE_EQ(RecoveredStatutoryPay(m, 0, 4.5f), 522.5);
    // The percentage passed has no effect here: 500 × 0.92 = 460.
    EXPECT_DOUBLE_EQ(RecoveredStatutoryPay(m, 1, 4.5f), 460);
}
