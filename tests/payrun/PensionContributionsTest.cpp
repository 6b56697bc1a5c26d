/*
 * Checks the pension part of a month's pay: the contributions, whether the pay can cover them, and
 * the running totals. CalculatePensionContributions reads the employee and the month's adjustment
 * and writes to the monthly record. CheckStakeholderAffordability then weighs the contribution
 * there against pay, tax and National Insurance, and AddPensionTotals adds the monthly figures to
 * the totals. The records are reached through the fixture's State, so a test can change a field
 * and simply calculate again. Scheme 1 is the NHS scheme and scheme 2 a stakeholder pension.
 */
#include <gtest/gtest.h>

#include "CalculationFixture.h"
#include "payrun/PensionContributions.h"

namespace {

using payrun::PensionRateCheck;

// A full-time member paying 6% on 2000.00, with one post in use at 10.00 an hour. The rate matters
// because a part-time member without one stops the calculation, so tests of other things need it
// set.
struct NHSMember : CalculationFixture {
    NHSMember() {
        Employee.PensionScheme = 1;
        Employee.NHSContributionRate = 6;
        Employee.WholeTimeHours = 37.5f;
        store::SetInUse(Employee.Posts[0].InUse, true);
        Employee.Posts[0].RatePerHour = 10;
        Adjustment.EmployeePensionablePay = 2000;
        Adjustment.EmployerPensionablePay = 2000;
    }
};

TEST(CalculatePensionContributions, NHSContributionsOnPensionablePay) {
    NHSMember f;
    // The employee's pay is lowered to 1500 while the employer's stays at 2000, so the results
    // show which of the two each contribution uses: 6% of 1500 is 90.00.
    f.Adjustment.EmployeePensionablePay = 1500;
    f.Employee.AddedYearsRate = 2;
    f.Employee.ConcurrentStakeholderAmount = 12.5f;
    f.Adjustment.PensionableHours = 80;
    EXPECT_EQ(payrun::CalculatePensionContributions(f.State).Result, PensionRateCheck::Ok);
    EXPECT_EQ(f.Monthly.PensionScheme, 1);
    EXPECT_NEAR(f.Monthly.EmployeePension, 90.00, 0.001);
    // Added years follow the employer's pensionable pay.
    EXPECT_NEAR(f.Monthly.AddedYearsContribution, 40.00, 0.001);
    // The employer pays 14%: 2000 x 0.14 = 280.00.
    EXPECT_NEAR(f.Monthly.EmployerPension, 280.00, 0.001);
    // The first formula gives about 162.95 hours for a 37.5 hour week.
    EXPECT_NEAR(f.Monthly.WholeTimeMonthlyHours, 365 * 37.5 / 84, 0.001);
    EXPECT_EQ(f.Monthly.PensionableHours, 80);
    EXPECT_EQ(f.Monthly.ConcurrentStakeholderContribution, 12.5f);

    f.Practice.MonthlySalaryFormula = 2;
    payrun::CalculatePensionContributions(f.State);
    // The second formula is 52 weeks over 12 months: 37.5 x 52 / 12 = 162.5.
    EXPECT_NEAR(f.Monthly.WholeTimeMonthlyHours, 162.5, 0.001);
}

TEST(CalculatePensionContributions, VouchersReduceTheBaseNotTheRecordedPay) {
    NHSMember f;
    f.Adjustment.EmployeePensionablePay = 30;
    f.Adjustment.EmployerPensionablePay = 30;
    // Vouchers of 50 against pay of 30 would leave a base of -20. It is held at nothing, so
    // neither side gets a negative contribution.
    f.Monthly.ChildcareVouchers = 50;
    f.Monthly.VouchersReducePensionablePay = 1;
    payrun::CalculatePensionContributions(f.State);
    EXPECT_EQ(f.Monthly.EmployeePension, 0);
    EXPECT_EQ(f.Monthly.EmployerPension, 0);
    // The vouchers lower the base but not the record, which still shows 30.
    EXPECT_NEAR(f.Monthly.EmployeePensionablePay, 30, 0.001);
}

TEST(CalculatePensionContributions, NHSPensionablePayBelowNothingGivesNil) {
    struct Case {
        float EmployeePay, EmployerPay;
        double EmployeePension, AddedYears, EmployerPension;
    };
    // The two sides are limited separately. In the third case the employee pays 6.00 on 100 while
    // the employer's -50 gives nil, and the fourth is the reverse, with added years of 2.00
    // following the employer's side. In the last, 14% of a penny is 0.0014, which is outside the
    // tolerance, so it must be rounded to nil.
    const Case cases[] = {
        {-100, -100, 0, 0, 0},      {-0.01f, -0.01f, 0, 0, 0}, {100, -50, 6.00, 0, 0},
        {-50, 100, 0, 2.00, 14.00}, {0.01f, 0.01f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        NHSMember f;
        f.Employee.AddedYearsRate = 2;
        f.Adjustment.EmployeePensionablePay = c.EmployeePay;
        f.Adjustment.EmployerPensionablePay = c.EmployerPay;
        payrun::CalculatePensionContributions(f.State);
        EXPECT_NEAR(f.Monthly.EmployeePension, c.EmployeePension, 0.001) << c.EmployeePay;
        EXPECT_NEAR(f.Monthly.AddedYearsContribution, c.AddedYears, 0.001) << c.EmployerPay;
        EXPECT_NEAR(f.Monthly.EmployerPension, c.EmployerPension, 0.001) << c.EmployerPay;
        EXPECT_EQ(f.Monthly.EmployeePensionablePay, c.EmployeePay); // recorded as given
    }
}

TEST(CalculatePensionContributions, PartTimeMemberWithoutHourlyRate) {
    NHSMember f;
    f.Employee.NHSPartTime = 1;
    f.Employee.Posts[0].RatePerHour = 0;
    PensionRateCheck stop = payrun::CalculatePensionContributions(f.State);
    // With a single post there is no other rate to go by, so a missing one stops the payrun.
    EXPECT_EQ(stop.Result, PensionRateCheck::StopNoHourlyRate);

    f.Employee.EmployeeType = 2;
    f.Employee.Posts[0].RatePerHour = 10;
    // Array places 2 and 3 are posts 3 and 4. Neither has a rate, while the first post has 10.00
    // again, so the result is a warning and not a stop.
    store::SetInUse(f.Employee.Posts[2].InUse, true);
    store::SetInUse(f.Employee.Posts[3].InUse, true);
    PensionRateCheck warn = payrun::CalculatePensionContributions(f.State);
    EXPECT_EQ(warn.Result, PensionRateCheck::WarnNoHourlyRate);
    // The warning names the first post without a rate, counted from 1.
    EXPECT_EQ(warn.Post, 3);
    // The operator may go on, so the contributions are there.
    EXPECT_NEAR(f.Monthly.EmployeePension, 120, 0.001);

    // A full-time member's hourly rates are not checked, so the same posts now pass.
    f.Employee.NHSPartTime = 0;
    EXPECT_EQ(payrun::CalculatePensionContributions(f.State).Result, PensionRateCheck::Ok);
}

// The payrun stops for a part-time member's rate below a penny an hour; a penny is a rate.
TEST(CalculatePensionContributions, PartTimeMemberRateAtAPenny) {
    const struct {
        float Rate;
        PensionRateCheck::Outcome Result;
    } cases[] = {{0.00f, PensionRateCheck::StopNoHourlyRate},
                 {0.01f, PensionRateCheck::Ok},
                 {0.02f, PensionRateCheck::Ok}};
    for (const auto& c : cases) {
        NHSMember f;
        f.Employee.NHSPartTime = 1;
        f.Employee.Posts[0].RatePerHour = c.Rate;
        EXPECT_EQ(payrun::CalculatePensionContributions(f.State).Result, c.Result) << c.Rate;
    }
}

TEST(CalculatePensionContributions, AVCPercentCountsOnlyPostsInUse) {
    NHSMember f;
    f.Employee.EmployeeType = 2;
    f.Employee.GroupAVCMode = 2;
    f.Employee.GroupAVCPercent = 5;
    f.Employee.GroupAVCProvider = 3;
    f.Monthly.PostSalary[0] = 1000;
    // Were this post counted, the base would be 1600 and the contribution 80.
    f.Monthly.PostSalary[2] = 500; // post 3 not in use
    f.Adjustment.ExtraPaymentAmount[0] = 100;
    f.Adjustment.ExtraPaymentPensionable[0] = 1;
    payrun::CalculatePensionContributions(f.State);
    // 5% of the 1000 salary plus the pensionable extra of 100 is 55.
    EXPECT_NEAR(f.Monthly.AVCContribution, 55, 0.001);
    EXPECT_EQ(f.Monthly.AVCProvider, 3);

    // In mode 1 the contribution is the fixed amount, whatever the pay.
    f.Employee.GroupAVCMode = 1;
    f.Employee.GroupAVCAmount = 20;
    payrun::CalculatePensionContributions(f.State);
    EXPECT_EQ(f.Monthly.AVCContribution, 20);
}

TEST(CalculatePensionContributions, StakeholderModes) {
    CalculationFixture f;
    f.Employee.PensionScheme = 2;
    f.Employee.StakeholderTaxAfterPension = 1;
    f.Employee.Posts[0].MonthlySalary = 2000;
    f.Monthly.PostSalary[0] = 2000;
    f.Monthly.PostOvertimePay[0] = 300;
    f.Employee.StakeholderEmployeePercent = 5;
    // Employer mode 0 is a fixed amount, so the 40 stays the same through the changes of employee
    // mode below.
    f.Employee.StakeholderEmployerMode = 0;
    f.Employee.StakeholderEmployerAmount = 40;

    f.Employee.StakeholderEmployeeMode = 1; // standing salary: this month's overtime is not counted
    payrun::CalculatePensionContributions(f.State);
    // 5% of the standing 2000 is 100. The overtime of 300 is ignored in this mode.
    EXPECT_NEAR(f.Monthly.EmployeePension, 100, 0.001);
    EXPECT_EQ(f.Monthly.EmployerPension, 40);
    EXPECT_EQ(f.Monthly.StakeholderBeforeTax, 1);
    // Pensionable pay is recorded for the NHS scheme; a stakeholder contribution leaves it at
    // nothing.
    EXPECT_EQ(f.Monthly.EmployeePensionablePay, 0);

    f.Employee.StakeholderEmployeeMode = 2; // the month's pay
    payrun::CalculatePensionContributions(f.State);
    // The month's pay is 2000 + 300 = 2300, and 5% of that is 115.
    EXPECT_NEAR(f.Monthly.EmployeePension, 115, 0.001);

    // Deductions that reduce pensionable pay beyond the pay leave no contribution, never a negative one.
    f.Adjustment.DeductionAmount[0] = 2500;
    f.Adjustment.DeductionReducesPensionablePay[0] = 1;
    payrun::CalculatePensionContributions(f.State);
    EXPECT_EQ(f.Monthly.EmployeePension, 0);
    EXPECT_EQ(f.Monthly.EmployerPension, 40);
}

// Each of the three extra payments counts towards the pension base when, and only when, it is marked
// pensionable, and each of the three deductions comes off it when marked as reducing pensionable pay:
// for a stakeholder percentage and a group AVC percentage on the month's pay of 2000.00.
TEST(CalculatePensionContributions, EachExtraPaymentAndDeductionChangesThePensionBaseAsItsFlagSays) {
    struct Case {
        float Extra, Deduction;
        std::int16_t ExtraPensionable, DeductionReduces;
        double Base; // 2000 + extra if pensionable - deduction if reducing
    };
    // The flagged and unflagged cases use the same amounts, so a result can differ only because of
    // the flag. The last has both at once: 2000 + 100 - 200 = 1900.
    const Case cases[] = {
        {100, 0, 1, 0, 2100}, {100, 0, 0, 0, 2000},   {0, 200, 0, 1, 1800},
        {0, 200, 0, 0, 2000}, {100, 200, 1, 1, 1900},
    };
    for (std::size_t slot = 0; slot < 3; ++slot) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "slot " << slot + 1 << ", base " << c.Base);
            // Takes the adjustment by reference because the values must land in the fixture's own
            // record. One function fills both fixtures, so the two percentages are tested on the
            // same input.
            const auto withCase = [&](auto& adjustment) {
                adjustment.ExtraPaymentAmount[slot] = c.Extra;
                adjustment.ExtraPaymentPensionable[slot] = c.ExtraPensionable;
                adjustment.DeductionAmount[slot] = c.Deduction;
                adjustment.DeductionReducesPensionablePay[slot] = c.DeductionReduces;
            };
            // New fixtures for each case keep the amounts of one slot from staying behind when the
            // next is tested.
            CalculationFixture stakeholder;
            stakeholder.Employee.PensionScheme = 2;
            stakeholder.Monthly.PostSalary[0] = 2000;
            stakeholder.Employee.StakeholderEmployeeMode = 2;
            stakeholder.Employee.StakeholderEmployeePercent = 5;
            stakeholder.Employee.StakeholderEmployerMode = 2;
            stakeholder.Employee.StakeholderEmployerPercent = 10;
            withCase(stakeholder.Adjustment);
            payrun::CalculatePensionContributions(stakeholder.State);
            // A base of 2100 gives 105 from the employee at 5% and 210 from the employer at 10%.
            EXPECT_NEAR(stakeholder.Monthly.EmployeePension, c.Base * 0.05, 0.001);
            EXPECT_NEAR(stakeholder.Monthly.EmployerPension, c.Base * 0.10, 0.001);

            NHSMember avc;
            avc.Employee.GroupAVCMode = 2;
            avc.Employee.GroupAVCPercent = 3;
            avc.Monthly.PostSalary[0] = 2000;
            withCase(avc.Adjustment);
            payrun::CalculatePensionContributions(avc.State);
            // 3% of the same base: 63 for 2100 and 54 for 1800.
            EXPECT_NEAR(avc.Monthly.AVCContribution, c.Base * 0.03, 0.001);
        }
    }
}

TEST(CalculatePensionContributions, NoSchemeClearsEveryPensionField) {
    NHSMember f;
    // The first calculation fills the fields while the member is still in the scheme. Without it
    // the zeros checked below would prove nothing.
    payrun::CalculatePensionContributions(f.State);
    f.Employee.PensionScheme = 0;
    f.Monthly.FixedPensionContribution = 50;
    payrun::CalculatePensionContributions(f.State);
    EXPECT_EQ(f.Monthly.PensionScheme, 0);
    EXPECT_EQ(f.Monthly.EmployeePension, 0);
    EXPECT_EQ(f.Monthly.EmployerPension, 0);
    EXPECT_EQ(f.Monthly.EmployeePensionablePay, 0);
    // The fixed contribution is not worked out here, so clearing the scheme must leave it as it
    // was.
    EXPECT_EQ(f.Monthly.FixedPensionContribution, 50);
}

TEST(CheckStakeholderAffordability, DropsAContributionThePayCannotCover) {
    struct Case {
        double Pension;
        double Kept;
        double Pay = 500;
        double Tax = 300;
        double NIC = 150;
    };
    // Pay 500 less tax 300 and NIC 150 leaves 50; so does 648.11 less 471.09 and 127.02, which is
    // 50.00000000000004 in binary.
    for (Case c : {Case{100, 0}, Case{50, 0}, Case{49.99, 49.99}, Case{50, 0, 648.11, 471.09, 127.02}}) {
        // The check sets a contribution to zero when it drops it, so each case needs a fresh
        // record.
        CalculationFixture f;
        f.Employee.PensionScheme = 2;
        f.Monthly.PostSalary[0] = static_cast<float>(c.Pay);
        f.Monthly.TaxDeducted = static_cast<float>(c.Tax);
        f.Monthly.EmployeeNIC = static_cast<float>(c.NIC);
        f.Monthly.EmployeePension = static_cast<float>(c.Pension);
        // The function returns true when it has dropped the contribution. One equal to the pay
        // left is dropped as well: 50 against 50 goes and 49.99 stays.
        EXPECT_EQ(payrun::CheckStakeholderAffordability(f.State), c.Kept == 0) << c.Pension;
        EXPECT_NEAR(f.Monthly.EmployeePension, c.Kept, 0.001) << c.Pension;
    }
}

// The pay the contribution is weighed against takes each of the month's three extra payments marked
// pensionable and loses each of its three deductions marked as reducing pensionable pay. Pay 500.00 less
// tax 300.00 and NIC 150.00 leaves 50.00; a contribution stays only when the pay left is more.
TEST(CheckStakeholderAffordability, EachExtraPaymentAndDeductionCountsAsItsFlagSays) {
    struct Case {
        float Extra, Deduction;
        std::int16_t ExtraPensionable, DeductionReduces;
        float Pension;
        bool Kept; // pay left: 50 + 100 = 150 with the extra, 50 - 20 = 30 with the deduction
    };
    // 80 is covered by 150 but not by 50, and 40 by 50 but not by 30. Each contribution lies
    // between the two amounts its flag decides between, so a flag that was ignored would turn the
    // result round.
    const Case cases[] = {
        {100, 0, 1, 0, 80, true},
        {100, 0, 0, 0, 80, false},
        {0, 20, 0, 1, 40, false},
        {0, 20, 0, 0, 40, true},
    };
    for (std::size_t slot = 0; slot < 3; ++slot) {
        for (const Case& c : cases) {
            CalculationFixture f;
            f.Employee.PensionScheme = 2;
            f.Monthly.PostSalary[0] = 500;
            f.Monthly.TaxDeducted = 300;
            f.Monthly.EmployeeNIC = 150;
            f.Monthly.EmployeePension = c.Pension;
            // The amounts go into the monthly record here, not the adjustment as in the
            // calculation tests, because this check reads the month's figures after they are
            // worked out.
            f.Monthly.ExtraPaymentAmount[slot] = c.Extra;
            f.Monthly.ExtraPaymentPensionable[slot] = c.ExtraPensionable;
            f.Monthly.DeductionAmount[slot] = c.Deduction;
            f.Monthly.DeductionReducesPensionablePay[slot] = c.DeductionReduces;
            payrun::CheckStakeholderAffordability(f.State);
            EXPECT_NEAR(f.Monthly.EmployeePension, c.Kept ? c.Pension : 0, 0.001)
                << "slot " << slot + 1 << ", extra " << c.Extra << ", deduction " << c.Deduction;
        }
    }
}

TEST(AddPensionTotals, ByEmployeeTypeAndScheme) {
    CalculationFixture f;
    f.Monthly.FixedPensionContribution = 50;
    f.Monthly.EmployeePension = 100;
    f.Monthly.EmployerPension = 200;
    f.Monthly.AVCContribution = 10;
    f.Monthly.AddedYearsContribution = 20;
    f.Monthly.ConcurrentStakeholderContribution = 5;

    // For this employee type the fixed contribution of 50 is all that counts: the 100 and 200 are
    // passed over even though the record says scheme 1.
    f.Employee.EmployeeType = 4;
    f.Monthly.PensionScheme = 1;
    payrun::AddPensionTotals(f.State);
    EXPECT_NEAR(f.Totals.EmployeePensionToDate, 50, 0.001);
    EXPECT_EQ(f.Totals.EmployerPensionToDate, 0);

    // AddPensionTotals adds to what is there, so the totals must be blank before each case.
    f.Totals = store::BlankTotals();
    f.Employee.EmployeeType = 1;
    payrun::AddPensionTotals(f.State);
    // Fixed 50 plus the employee's 100.
    EXPECT_NEAR(f.Totals.EmployeePensionToDate, 150, 0.001);
    EXPECT_NEAR(f.Totals.EmployerPensionToDate, 200, 0.001);
    // AVC 10, added years 20 and the concurrent stakeholder 5 make 35, kept apart from the
    // employee's main total.
    EXPECT_NEAR(f.Totals.ExtraPensionToDate, 35, 0.001);

    f.Totals = store::BlankTotals();
    f.Monthly.PensionScheme = 2;
    payrun::AddPensionTotals(f.State);
    // In scheme 2 neither the fixed 50 nor the three extra contributions are added, though the
    // monthly record still holds them.
    EXPECT_NEAR(f.Totals.EmployeePensionToDate, 100, 0.001);
    EXPECT_NEAR(f.Totals.EmployerPensionToDate, 200, 0.001);
    EXPECT_EQ(f.Totals.ExtraPensionToDate, 0);
}

} // namespace
