#include <gtest/gtest.h>

#include "CalculationFixture.h"
#include "payrun/NIablePay.h"
#include "payrun/TaxablePay.h"

namespace {

TEST(CalculateTaxablePay, PensionBeforeTaxByScheme) {
    struct Case {
        int Scheme;
        int BeforeTax;
        double Taxable;
    };
    // Pay 2000; fixed 10, employee 100, added years 20, AVC 30.
    for (Case c : {Case{1, 0, 1840}, Case{0, 0, 1840}, Case{2, 1, 1890}, Case{2, 0, 1990}}) {
        CalculationFixture f;
        f.Monthly.PostSalary[0] = 2000;
        f.Monthly.PensionScheme = static_cast<std::int16_t>(c.Scheme);
        f.Monthly.StakeholderBeforeTax = static_cast<std::int16_t>(c.BeforeTax);
        f.Monthly.FixedPensionContribution = 10;
        f.Monthly.EmployeePension = 100;
        f.Monthly.AddedYearsContribution = 20;
        f.Monthly.AVCContribution = 30;
        f.Monthly.ConcurrentStakeholderContribution = 40; // never before tax
        payrun::CalculateTaxablePay(f.State);
        EXPECT_NEAR(f.State.TaxablePayThisMonth, c.Taxable, 0.001) << c.Scheme << " " << c.BeforeTax;
    }
}

TEST(CalculateTaxablePay, ExtrasDeductionsAndVouchers) {
    CalculationFixture f;
    f.Monthly.PostSalary[0] = 1000;
    f.Monthly.ExtraPaymentAmount = {100, 25, 0};
    f.Monthly.ExtraPaymentTaxable = {1, 0, 0}; // the second is an expense refund
    f.Monthly.DeductionAmount = {40, 0, 0};
    f.Monthly.DeductionBeforeTax = {1, 0, 0};
    f.Monthly.ChildcareVouchers = 300; // only the cap of 243 is exempt
    payrun::CalculateTaxablePay(f.State);
    EXPECT_NEAR(f.State.TaxablePayThisMonth, 817, 0.001);
    EXPECT_NEAR(payrun::CalculateGrossPay(f.Monthly), 1100, 0.001);
    EXPECT_NEAR(payrun::SumRegularAdjustments(f.Monthly), 85, 0.001);

    // Deductions before tax above the pay leave a negative taxable pay.
    f.Monthly.DeductionAmount[0] = 2000;
    f.Monthly.ChildcareVouchers = 0;
    payrun::CalculateTaxablePay(f.State);
    EXPECT_NEAR(f.State.TaxablePayThisMonth, -900, 0.001);
}

// Every extra payment and deduction slot by its two flags: a taxable payment adds to the taxable pay, a
// deduction before tax takes from it, and neither touches it without its flag; the NIC flag works on the
// NIable pay alone. Pay 1000.00, the element 40.00.
TEST(CalculateTaxablePay, EachExtraPaymentAndDeductionCountsByItsOwnFlags) {
    struct Flags {
        std::int16_t Tax, NIC;
        double Taxable, NIable; // for a payment; a deduction goes the other way
    };
    const Flags flags[] = {{0, 0, 1000, 1000}, {1, 0, 1040, 1000}, {0, 1, 1000, 1040}, {1, 1, 1040, 1040}};
    for (const bool deduction : {false, true})
        for (std::size_t k = 0; k < 3; ++k)
            for (const Flags& c : flags) {
                SCOPED_TRACE(testing::Message() << (deduction ? "deduction " : "payment ") << k + 1
                                                << " tax flag " << c.Tax << " NIC flag " << c.NIC);
                CalculationFixture f;
                f.Monthly.PostSalary[0] = 1000;
                if (deduction) {
                    f.Monthly.DeductionAmount[k] = 40;
                    f.Monthly.DeductionBeforeTax[k] = c.Tax;
                    f.Monthly.DeductionBeforeNIC[k] = c.NIC;
                } else {
                    f.Monthly.ExtraPaymentAmount[k] = 40;
                    f.Monthly.ExtraPaymentTaxable[k] = c.Tax;
                    f.Monthly.ExtraPaymentNIable[k] = c.NIC;
                }
                const double taxable = deduction ? 2000 - c.Taxable : c.Taxable;
                const double niable = deduction ? 2000 - c.NIable : c.NIable;
                payrun::CalculateTaxablePay(f.State);
                EXPECT_NEAR(f.State.TaxablePayThisMonth, taxable, 0.001);
                payrun::CalculateNIablePay(f.Monthly, f.Tax);
                EXPECT_NEAR(f.Monthly.NIablePay, niable, 0.001);
                // Gross pay holds a payment with either flag and no deduction.
                const double gross = !deduction && (c.Tax || c.NIC) ? 1040 : 1000;
                EXPECT_NEAR(payrun::CalculateGrossPay(f.Monthly), gross, 0.001);
            }
}

TEST(CalculateTaxablePay, OnlyPostsInUseOfASeveralPostEmployee) {
    CalculationFixture f;
    f.Monthly.PayCategory = 2;
    f.Monthly.PostSalary[0] = 1000;
    f.Monthly.PostSalary[2] = 500; // post 3 not in use
    payrun::CalculateTaxablePay(f.State);
    EXPECT_NEAR(f.State.TaxablePayThisMonth, 1000, 0.001);
    EXPECT_NEAR(payrun::CalculateGrossPay(f.Monthly), 1000, 0.001);

    // A single-post employee's other posts never count.
    f.Monthly.PayCategory = 1;
    store::SetInUse(f.Monthly.PostInUse[2], true);
    EXPECT_NEAR(payrun::CalculateGrossPay(f.Monthly), 1000, 0.001);
}

TEST(CalculateTaxablePay, RegistrarCarAllowanceByItsOwnOption) {
    CalculationFixture f;
    f.Monthly.PayCategory = 4;
    f.Monthly.PostSalary[0] = 1000;
    f.Monthly.CarAllowance = 150;
    f.Monthly.CarExpenses = 20;
    f.Monthly.CarAllowanceTaxOption = 0;
    f.Monthly.CarAllowanceNICOption = 1;
    payrun::CalculateTaxablePay(f.State);
    EXPECT_NEAR(f.State.TaxablePayThisMonth, 1000, 0.001);
    EXPECT_NEAR(payrun::CalculateGrossPay(f.Monthly), 1150, 0.001);

    f.Monthly.CarAllowanceTaxOption = 2;
    f.Monthly.CarAllowanceNICOption = 2;
    payrun::CalculateTaxablePay(f.State);
    EXPECT_NEAR(f.State.TaxablePayThisMonth, 1130, 0.001);
    EXPECT_NEAR(payrun::CalculateGrossPay(f.Monthly), 1130, 0.001);
}

TEST(CalculateTaxablePayForCompliance, WorksOnThePreviousYearsRecord) {
    CalculationFixture f;
    store::MonthlyRecord previous = store::BlankMonthly();
    previous.PayCategory = 1;
    previous.PostSalary[0] = 1500;
    previous.ChildcareVouchers = 300;
    EXPECT_NEAR(payrun::CalculateTaxablePayForCompliance(previous, f.Tax), 1257, 0.001);
}

TEST(SumRegularAdjustments, IgnoresNegativeAmounts) {
    store::MonthlyRecord m = store::BlankMonthly();
    m.ExtraPaymentAmount = {10, -5, 0.0005f};
    m.DeductionAmount = {3, -7, 0};
    EXPECT_NEAR(payrun::SumRegularAdjustments(m), 7, 0.001);
}

} // namespace
