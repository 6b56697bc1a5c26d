#include <gtest/gtest.h>

#include "StatutoryFixture.h"
#include "statutory/OldScheme.h"

using namespace statutory;
using statutory_test::StatutoryFixture;

TEST(OldScheme, WeeksArePricedByThePayrunRule) {
    StatutoryFixture f;
    // 1000 a month: 230.77 a week, 90 % is 207.70 (a fraction of a penny rounds up); low weeks at 112.75.
    EXPECT_NEAR(WeeklySchemeAmount(0, 2, 2, 1000, f.Tax, 1), 415.40 + 225.50, 1e-6);
    // 400 a month: 90 % is 83.08, below the standard rate, so low weeks are paid at 83.08.
    EXPECT_NEAR(WeeklySchemeAmount(0, 0, 2, 400, f.Tax, 1), 166.16, 1e-6);
    EXPECT_NEAR(WeeklySchemeAmount(2, 0, 3, 1000, f.Tax, 1), 338.25, 1e-6);
    EXPECT_NEAR(WeeklySchemeAmount(1, 0, 2, 400, f.Tax, 1), 166.16, 1e-6);
    EXPECT_EQ(WeeklySchemeAmount(0, 0, 0, 1000, f.Tax, 1), 0);
    EXPECT_EQ(WeeklySchemeAmount(0, 2, 2, 1000, f.Tax, 7), 0);
}

TEST(OldScheme, TwoPaymentsCountTheNewSchemeAmounts) {
    store::TempAdjustmentRecord a;
    EXPECT_FALSE(TwoPaymentsMessage(a));
    a.SPPWeeks = 2;
    EXPECT_FALSE(TwoPaymentsMessage(a));
    a.SMPNewScheme = 801.11f;
    EXPECT_EQ(*TwoPaymentsMessage(a),
              "You have allocate SMP and SPP to this employee.  This is not possible in the program.");
    a.SMPNewScheme = 0;
    a.SAPWeeks = 1;
    EXPECT_EQ(*TwoPaymentsMessage(a),
              "You have allocate SPP and SAP to this employee.  This is not possible in the program.");
    a.SPPWeeks = 0;
    a.SAPWeeks = 0;
    a.SAPNewScheme = 100;
    a.SMPLowerRateWeeks = 1;
    EXPECT_EQ(*TwoPaymentsMessage(a),
              "You have allocate SMP and SAP to this employee.  This is not possible in the program.");
}

class OldSchemePayment : public testing::Test {
  protected:
    StatutoryFixture f;
    payrun::StandingPaySnapshot standing;
    store::TempAdjustmentRecord a;
    OldSchemePayment() {
        standing.StandardPayAmounts = {1500, 0, 0, 0, 0};
        standing.StandardPensionableHours = 150;
    }
    PayrunEmployee Who(int category = 1) { return {f.Employee, standing, category}; }
};

TEST_F(OldSchemePayment, OptionsSetThePayment) {
    double pay = OldSchemePaymentForOption(2, 640.88, 0, 0, 1500);
    EXPECT_DOUBLE_EQ(pay, 1390.88);
    ApplyOldSchemePayment(a, 2, 640.88, 0, pay, Who());
    EXPECT_FLOAT_EQ(a.PostSalary[0], 1390.88f);
    EXPECT_EQ(a.SMPPaymentOption, 2);
    ApplyOldSchemePayment(a, 3, 640.88, 0, 900, Who());
    EXPECT_FLOAT_EQ(a.StatutoryPaymentAboveStatutory, 259.12f);
    a.StatutoryPayKind = 1;
    ApplyOldSchemePayment(a, 4, 100, 50, OldSchemePaymentForOption(4, 100, 50, 0, 1500), Who());
    EXPECT_EQ(a.SPPPaymentOption, 4);
    EXPECT_FLOAT_EQ(a.StatutoryNonPaidPeriodPayment, 50.0f);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 150.0f);
    // No option chosen keeps the stored one and its salary rule.
    a.SPPPaymentOption = 1;
    ApplyOldSchemePayment(a, -1, 100, 0, 1500, Who());
    EXPECT_EQ(a.SPPPaymentOption, 1);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 1500.0f);
}

// As an option is chosen the stored figures stand for what it lets be typed.
TEST_F(OldSchemePayment, ChosenOptionProposesTheStoredFigures) {
    a.StatutoryPaymentAboveStatutory = 259.12f;
    a.StatutoryNonPaidPeriodPayment = 50;
    const double expected[] = {640.88, 1500, 1390.88, 900, 690.88};
    for (int option = 0; option < 5; ++option)
        EXPECT_NEAR(OldSchemeProposedPayment(option, 640.88, a, 1500), expected[option], 0.001) << option;
}

// An SMP amount typed over the weeks' own keeps the difference, to the pence, as the salary-change
// adjustment; the weeks page then shows the weeks' own with it added.
TEST(OldScheme, AmountTypedOverSMPWeeksIsASalaryChange) {
    const struct {
        double Typed, Weeks, Standing, Adjustment;
    } typed[] = {
        {700, 623.08, 0, 76.92},        // a salary rise
        {600, 623.08, 0, -23.08},       // a fall
        {700.01, 623.08, 76.92, 76.92}, // within a penny of the standing one: kept
        {623.08, 623.08, 76.92, 0},     // back to the weeks' own: none
        {623.08, 623.08, 0, 0},         // the weeks' own as worked out
    };
    for (const auto& c : typed)
        EXPECT_NEAR(SalaryChangeAdjustment(c.Typed, c.Weeks, c.Standing), c.Adjustment, 1e-6) << c.Typed;
    EXPECT_NEAR(WeeksPageAmount(0, 623.08, 76.92), 700, 1e-6);
    EXPECT_TRUE(HasSalaryChangeAdjustment(0, 76.92));
    EXPECT_FALSE(HasSalaryChangeAdjustment(0, 0));
    // SPP and SAP keep no adjustment: their amount is the weeks' own.
    EXPECT_FALSE(HasSalaryChangeAdjustment(2, 76.92));
    EXPECT_NEAR(WeeksPageAmount(2, 623.08, 76.92), 623.08, 1e-6);
}

TEST_F(OldSchemePayment, FullSalaryRestoresOnlyPostsInUse) {
    store::SetInUse(f.Employee.Posts[2].InUse, true);
    standing.StandardPayAmounts = {1000, 0, 500, 0, 0};
    a.PostSalary = {1, 2, 3, 4, 5};
    ApplyOldSchemePayment(a, 1, 640.88, 0, 1500, Who(2));
    EXPECT_EQ(a.PostSalary, (std::array<float, 5>{1000, 2, 500, 4, 5}));
}

TEST_F(OldSchemePayment, RemoveClearsTheNewSchemeToo) {
    f.Employee.PensionScheme = 1;
    a.SMPHigherRateWeeks = 2;
    a.SMPNewScheme = 801.11f;
    a.SAPNewScheme = 5;
    a.StatutoryPayScheme = 1;
    a.BackdatedSMP = 3;
    a.PostSalary[0] = 700;
    RemoveStatutoryPay(a, Who());
    EXPECT_EQ(a.SMPHigherRateWeeks, 0);
    EXPECT_EQ(a.SMPNewScheme, 0);
    EXPECT_EQ(a.SAPNewScheme, 0);
    EXPECT_EQ(a.StatutoryPayScheme, 0);
    EXPECT_EQ(a.BackdatedSMP, 0);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 1500.0f);
    EXPECT_FLOAT_EQ(a.EmployerPensionablePay, 1500.0f);
    EXPECT_FLOAT_EQ(a.StatutoryPayAverageMonthlyPay, 1500.0f);
}

TEST(OldScheme, PreviousWeeksAndBackdatedSMP) {
    StatutoryFixture f;
    f.Month(1).SMPHigherRateWeeks = 4;
    f.Month(2).SMPHigherRateWeeks = 2;
    f.Month(2).SMPLowerRateWeeks = 2;
    f.Month(2).SAPWeeks = 3;
    PreviousWeeks smp = ReadPreviousWeeks(0, f.Reader());
    EXPECT_EQ(smp.High[1], 4);
    EXPECT_EQ(smp.TotalHigh, 6);
    EXPECT_EQ(smp.TotalLow, 2);
    PreviousWeeks sap = ReadPreviousWeeks(2, f.Reader());
    EXPECT_EQ(sap.TotalHigh, 0);
    EXPECT_EQ(sap.TotalLow, 3);

    // Months 2 and 1 paid on 1000 a month, repriced on 1100; month 3 has none, so June stops there.
    f.Month(1).SMPPaid = static_cast<float>(WeeklySchemeAmount(0, 4, 0, 1000, f.Tax, 1));
    f.Month(2).SMPPaid = static_cast<float>(WeeklySchemeAmount(0, 2, 2, 1000, f.Tax, 1));
    const double expected = WeeklySchemeAmount(0, 4, 0, 1100, f.Tax, 1) - f.Month(1).SMPPaid +
                            WeeklySchemeAmount(0, 2, 2, 1100, f.Tax, 1) - f.Month(2).SMPPaid;
    EXPECT_NEAR(OldSchemeBackdatedSMP(3, 1100, f.Tax, 1, f.Reader()), expected, 0.005);
    EXPECT_EQ(OldSchemeBackdatedSMP(4, 1100, f.Tax, 1, f.Reader()), 0);
}

// The weeks pages price what is typed within their limits and empty the amount beyond them: SAP takes up
// to 25 weeks as typed but 29 once its box is left; SMP's high-rate weeks reach 29 only after the
// backdated SMP.
TEST(OldSchemeWeeks, PricedWithinEachPagesLimits) {
    using statutory::WeeksPricing;
    const struct {
        int Kind, High, Low;
        WeeksPricing When;
        bool Priced;
    } cases[] = {
        {2, 25, 0, WeeksPricing::Keystroke, true},  {2, 26, 0, WeeksPricing::Keystroke, false},
        {2, 26, 0, WeeksPricing::Leaving, true},    {2, 29, 0, WeeksPricing::Leaving, true},
        {2, 30, 0, WeeksPricing::Leaving, false},   {1, 29, 0, WeeksPricing::Keystroke, true},
        {1, 30, 0, WeeksPricing::Leaving, false},   {0, 25, 29, WeeksPricing::Keystroke, true},
        {0, 26, 0, WeeksPricing::Leaving, false},   {0, 0, 30, WeeksPricing::Keystroke, false},
        {0, 26, 0, WeeksPricing::Backdated, true},  {0, 29, 29, WeeksPricing::Backdated, true},
        {0, 30, 0, WeeksPricing::Backdated, false}, {0, 0, 30, WeeksPricing::Backdated, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statutory::WeeksPriced(c.Kind, c.High, c.Low, c.When), c.Priced)
            << "kind " << c.Kind << ", " << c.High << "/" << c.Low << ", " << static_cast<int>(c.When);
}

TEST(OldScheme, ExamineTellsTheSPPWeeksOfEarlierMonths) {
    // Weeks by tax month (1 April .. 12 March); a negative count (a damaged record) is no weeks.
    const std::array<int, 13> weeks = {0, 0, 2, 0, -1, 0, 0, 0, 0, 0, 0, 0, 5};
    const MonthlyReader reader = [&](int m) {
        store::MonthlyRecord r = store::BlankMonthly();
        r.SPPWeeks = static_cast<std::int16_t>(weeks[static_cast<size_t>(m)]);
        return r;
    };
    const struct {
        int Period;
        std::string Text;
    } cases[] = {
        {1, "There have been no weeks of Statutory Paternity pay allocated in previous months."},
        {4, "There have been 2 weeks of Statutory Paternity pay allocated in previous months.\n\nThe weeks "
            "were allocated thus:-\n\n            2 weeks were allocated in May."},
        {12,
         "There have been 7 weeks of Statutory Paternity pay allocated in previous months.\n\nThe weeks "
         "were allocated thus:-\n\n            2 weeks were allocated in May.\n\n            5 weeks were "
         "allocated in March."},
    };
    for (const auto& c : cases) {
        const WizardMessage m = PreviousSPPWeeksMessage(c.Period, reader);
        EXPECT_EQ(m.Title, "Previous months") << c.Period;
        EXPECT_EQ(m.Text, c.Text) << c.Period;
    }
}
