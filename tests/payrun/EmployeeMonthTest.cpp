// One employee's month as the commit builds it: who takes part, the record's pay elements and the
// order of the statutory payments.
#include <gtest/gtest.h>

#include <functional>

#include "PayrunFixture.h"
#include "payrun/PayrunCommit.h"
#include "platform/Prompter.h"

namespace {

using A = store::TempAdjustmentRecord;

// Holds everything one call of CalculateEmployeeMonth needs. A test changes the public fields
// first and then calls Run, which builds its input from them at that moment.
struct MonthFixture {
    store::EmployeeRecord Employee = payrun_test::FullTimeMember();
    store::TempAdjustmentRecord Adjustment = store::BlankAdjustment();
    store::TaxParameters Tax = store::DefaultTaxParameters(true);
    store::PracticeSettings Practice;
    std::string Date = "30/04/2007";
    platform::ScriptedPrompter Prompter;

    // The starting point is an employee in no pension scheme with 1500 in the first post, so tests
    // about pay and statutory payments see no pension deduction unless they set one.
    MonthFixture() {
        Employee.PensionScheme = 0;
        Employee.SSPQualifyingDays = 5;
        Adjustment.PostSalary[0] = 1500;
    }
    // The totals brought forward are blank, so after a run the to-date figures equal the month's
    // own figures. Tests rely on this when they compare the two.
    payrun::EmployeeResult Run(int category = 1) {
        const payrun::EmployeeMonthInput in{1, category, 1, Adjustment, Tax, Practice, Date};
        auto r = payrun::CalculateEmployeeMonth(in, Employee, store::ParseTaxCode(Employee.TaxCode),
                                                store::BlankTotals(), Prompter);
        EXPECT_TRUE(r.has_value());
        // EXPECT_TRUE does not stop the test, so an empty result is replaced by a default one
        // instead of being dereferenced.
        return r ? *r : payrun::EmployeeResult{};
    }
};

TEST(TakesPartInPayrun, ReliefStaffOnlyWithSomethingToPay) {
    struct Case {
        const char* Name;
        int Category;
        std::function<void(A&)> Set;
        bool TakesPart;
    };
    // For relief staff (category 3) the amounts are tested against small thresholds: 0.01 counts
    // but 0.005 does not, and 0.25 of an hour counts but 0.05 does not. A refund of -20 counts as
    // well. Salary in the second post is not looked at, and neither new-scheme nor back-dated SMP
    // brings them in by itself. Skip takes a category 1 employee out but has no effect on category
    // 7.
    const Case cases[] = {
        {"relief with nothing", 3, [](A&) {}, false},
        {"relief salary", 3, [](A& a) { a.PostSalary[0] = 0.01f; }, true},
        {"relief half a penny", 3, [](A& a) { a.PostCashAdjustment[0] = 0.005f; }, false},
        {"relief refund", 3, [](A& a) { a.PostReliefPayment[0] = -20; }, true},
        {"relief second post", 3, [](A& a) { a.PostSalary[1] = 100; }, false},
        {"relief overtime hours", 3, [](A& a) { a.PostUnapprovedOvertimeHours[0] = 0.25f; }, true},
        {"relief under a tenth of an hour", 3, [](A& a) { a.PostApprovedOvertimeHours[0] = 0.05f; }, false},
        {"relief SSP day", 3, [](A& a) { a.SSPDays = 1; }, true},
        {"relief SPP week", 3, [](A& a) { a.SPPWeeks = 1; }, true},
        {"relief deduction", 3, [](A& a) { a.DeductionAmount[2] = 5; }, true},
        {"relief new-scheme SMP alone", 3, [](A& a) { a.SMPNewScheme = 300; }, false},
        {"relief back-dated SMP alone", 3, [](A& a) { a.BackdatedSMP = 120; }, false},
        {"skipped", 1, [](A& a) { a.Skip = 1; }, false},
        {"skipped partner", 7, [](A& a) { a.Skip = 1; }, true},
    };
    for (const Case& c : cases) {
        payrun::PayrunState state;
        state.EmployeeListNumbers[1] = 1;
        state.EmployeePayCategory[1] = c.Category;
        A a = store::BlankAdjustment();
        c.Set(a);
        EXPECT_EQ(payrun::TakesPartInPayrun(state, a, 1), c.TakesPart) << c.Name;
        // With the list number and category cleared, the same adjustment must give false, even in
        // the cases that took part a moment ago.
        state.EmployeeListNumbers[1] = 0;
        state.EmployeePayCategory[1] = 0;
        EXPECT_FALSE(payrun::TakesPartInPayrun(state, a, 1)) << c.Name << " (not in the payrun)";
    }
}

TEST(CalculateEmployeeMonth, PayElementsOfTheRecord) {
    MonthFixture f;
    f.Employee.Posts[0].OvertimeRate = 10;
    f.Employee.RegistrarCarAllowance = 100.004f;
    f.Employee.AssistantMonthlyPension = 20.004f;
    f.Employee.ChildcareVoucherAmount = 300;
    // This salary and the allowance and pension above carry a fraction of a penny, which shows the
    // rounding: 1500.006 is stored as 1500.01, 100.004 as 100.00 and 20.004 as 20.00.
    f.Adjustment.PostSalary[0] = 1500.006f;
    f.Adjustment.PostApprovedOvertimeHours[0] = 2.5f;
    f.Adjustment.PostApprovedOvertimeRateAdjustment[0] = 0.35f; // 2.5 h at 10.35 = 25.875
    f.Adjustment.PostUnapprovedOvertimeHours[0] = 1.5f;
    f.Adjustment.PostUnapprovedOvertimeRateAdjustment[0] = -2.01f; // 1.5 h at 7.99 = 11.985
    // The leading blanks and the text after the date must not reach the payslip date, which keeps
    // just the ten characters of the date itself.
    f.Date = "  30/04/2007 and more";
    const auto r = f.Run();
    const store::MonthlyRecord& m = r.Monthly;
    EXPECT_FLOAT_EQ(m.PostSalary[0], 1500.01f);
    EXPECT_FLOAT_EQ(m.PostApprovedOvertimeRate[0], 10.35f);
    EXPECT_FLOAT_EQ(m.PostUnapprovedOvertimeRate[0], 7.99f);
    EXPECT_FLOAT_EQ(m.PostApprovedOvertimePay[0], 25.88f);
    EXPECT_FLOAT_EQ(m.PostUnapprovedOvertimePay[0], 11.99f);
    // The total adds the two payments after rounding: 25.88 + 11.99 = 37.87. Adding first and
    // rounding afterwards would give 25.875 + 11.985 = 37.86, a penny away from the lines on the
    // record.
    EXPECT_FLOAT_EQ(m.PostOvertimePay[0], 37.87f);
    EXPECT_FLOAT_EQ(m.CarAllowance, 100);
    EXPECT_FLOAT_EQ(m.FixedPensionContribution, 20);
    EXPECT_EQ(m.PayslipDate.Str(), "30/04/2007");
    // Vouchers above the cap: all of them go into the year's total, only the cap comes off NIable pay.
    EXPECT_FLOAT_EQ(r.Totals.ChildcareVouchersToDate, 300);
    // 1500.01 + 37.87 - 243 = 1294.88. The remaining 57 of the 300 in vouchers stays liable to
    // NIC.
    EXPECT_FLOAT_EQ(m.NIablePay, 1500.01f + 37.87f - 243);
    EXPECT_FLOAT_EQ(r.Totals.NIablePayToDate, m.NIablePay);
    // Gross pay is 1500.01 + 37.87, with no vouchers taken off and without the car allowance of
    // 100.
    EXPECT_FLOAT_EQ(r.Totals.GrossPayToDate, 1537.88f);
}

TEST(CalculateEmployeeMonth, StatutoryPaymentsBySchemeInOrder) {
    // Average monthly pay 2000: 90 % rate 415.39 a week, standard rate 112.75.
    struct Case {
        const char* Name;
        std::function<void(A&)> Set;
        double SMP, SPP, SAP;
    };
    // The scheme number picks the source of SMP and SAP. Scheme 2 works from weeks, so two SAP
    // weeks give 2 x 112.75 = 225.50. Scheme 1 takes the ready-made amounts and ignores the weeks
    // of both kinds.
    const Case cases[] = {
        {"old scheme weeks",
         [](A& a) {
             a.StatutoryPayScheme = 2;
             a.SMPHigherRateWeeks = 1;
             a.SAPWeeks = 2;
         },
         415.39, 0, 225.50},
        {"new scheme amounts copied, SAP weeks ignored",
         [](A& a) {
             a.StatutoryPayScheme = 1;
             a.SMPNewScheme = 300.5f;
             a.SAPNewScheme = 40.25f;
             a.SMPHigherRateWeeks = 1;
             a.SAPWeeks = 2;
         },
         300.5, 0, 40.25},
        {"back-dated SMP on top",
         [](A& a) {
             // Back-dated SMP is added to the copied amount: 300 + 12.5 = 312.5. The case after
             // this one shows that it also goes through alone and may be negative.
             a.StatutoryPayScheme = 1;
             a.SMPNewScheme = 300;
             a.BackdatedSMP = 12.5f;
         },
         312.5, 0, 0},
        {"back-dated SMP alone", [](A& a) { a.BackdatedSMP = -10; }, -10, 0, 0},
        {"SPP under either scheme",
         [](A& a) {
             a.StatutoryPayScheme = 1;
             a.SPPWeeks = 1;
         },
         0, 112.75, 0},
        {"no scheme: SMP weeks, no SAP",
         [](A& a) {
             // The scheme is left as BlankAdjustment sets it. SMP weeks are still paid then, but
             // the SAP week gives nothing.
             a.SMPLowerRateWeeks = 1;
             a.SAPWeeks = 1;
         },
         112.75, 0, 0},
    };
    for (const Case& c : cases) {
        MonthFixture f;
        // The weekly rate follows from the yearly pay: 2000 x 12 / 52 = 461.54, and 90 % of that
        // is 415.39.
        f.Adjustment.StatutoryPayAverageMonthlyPay = 2000;
        c.Set(f.Adjustment);
        const auto r = f.Run();
        EXPECT_NEAR(r.Monthly.SMPPaid, c.SMP, 0.001) << c.Name;
        EXPECT_NEAR(r.Monthly.SPPPaid, c.SPP, 0.001) << c.Name;
        EXPECT_NEAR(r.Monthly.SAPPaid, c.SAP, 0.001) << c.Name;
        EXPECT_NEAR(r.Totals.SMPToDate, c.SMP, 0.001) << c.Name;
        EXPECT_NEAR(r.Totals.SPPToDate, c.SPP, 0.001) << c.Name;
        EXPECT_NEAR(r.Totals.SAPToDate, c.SAP, 0.001) << c.Name;
    }
}

} // namespace

namespace {

TEST(CalculateEmployeeMonth, ADroppedStakeholderContributionGivesNoTaxRelief) {
    // Pay 500 with a contribution of 495 taken before tax: 5.00 taxable, too little left to pay it.
    MonthFixture without;
    // This run has no pension scheme and gives the tax and free pay that both runs in the loop
    // must match.
    without.Adjustment.PostSalary[0] = 500;
    const auto expected = without.Run();

    for (int beforeTax : {1, 0}) {
        MonthFixture f;
        f.Adjustment.PostSalary[0] = 500;
        f.Employee.PensionScheme = 2;
        f.Employee.StakeholderEmployeeMode = 0;
        f.Employee.StakeholderEmployeeAmount = 495;
        f.Employee.StakeholderTaxAfterPension = static_cast<std::int16_t>(beforeTax);
        const auto r = f.Run();
        // The contribution is dropped whole, not cut down to what the pay could bear.
        EXPECT_EQ(r.Monthly.EmployeePension, 0) << beforeTax;
        // The month is taxed as the pay it is: without the contribution that was not taken.
        EXPECT_FLOAT_EQ(r.Monthly.TaxDeducted, expected.Monthly.TaxDeducted) << beforeTax;
        // A value of 5 here would mean that the 495 had still been relieved of tax although nobody
        // paid it.
        EXPECT_FLOAT_EQ(r.Totals.TaxablePayToDate, 500) << beforeTax;
        EXPECT_FLOAT_EQ(r.Totals.TaxToDate, expected.Totals.TaxToDate) << beforeTax;
        EXPECT_FLOAT_EQ(r.Monthly.FreePayToDate, expected.Monthly.FreePayToDate) << beforeTax;
    }
}

} // namespace
