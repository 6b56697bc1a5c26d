/*
 * Checks the month's changes to a registrar's pay and the arrears owed when new rates are
 * back-dated. The typed salary is stored as it stands, while pension and car allowance are stored
 * as differences from the standing snapshot, so an unchanged amount is stored as 0. Back-dating
 * walks over the earlier periods of the year and adds up the shortfall against the payslips found
 * there.
 */
#include "payrun/RegistrarAdjustment.h"

#include <gtest/gtest.h>

#include "PayrunFixture.h"

TEST(RegistrarAdjustment, OkStoresDifferencesFromTheStandingAmounts) {
    auto r = payrun_test::NewEmployee(4, "Dan", "Registrar");
    payrun_test::SetPost(r, 1, 2500, 0, 0);
    r.RegistrarCarAllowance = 100;
    r.RegistrarMonthlySuperannuation = 150;
    const payrun::StandingPaySnapshot snapshot = payrun::TakeSnapshot(r);
    struct Case {
        payrun::RegistrarAmounts amounts;
        bool expenses;
        float fixedPension, car, carExpenses;
        bool special;
    };
    // A pension a penny over the standing 150 is stored as 0.01 but does not make the month
    // special. In the third case the car allowance falls from 100 to 80 and gives -20. The last
    // case is special through its pension alone, as the salary is still 2500.
    const std::vector<Case> cases = {
        {{2500, 150, 100, 40}, false, 0, 0, 0, false}, // expenses count only under option 2
        {{2500, 150.01, 100, 40}, true, 0.01f, 0, 40, false},
        {{2600, 175, 80, 0}, true, 25, -20, 0, true},
        {{2500, 140, 100, 0}, false, -10, 0, 0, true},
    };
    for (const auto& c : cases) {
        store::TempAdjustmentRecord a{};
        // Set to 99 so that the zeros checked below show the store clears both pensionable pays.
        a.EmployeePensionablePay = a.EmployerPensionablePay = 99;
        payrun::StoreRegistrarAdjustment(snapshot, c.amounts, c.expenses, a);
        EXPECT_FLOAT_EQ(a.PostSalary[0], static_cast<float>(c.amounts.Salary));
        EXPECT_NEAR(a.FixedPensionAdjustment, c.fixedPension, 0.001);
        EXPECT_NEAR(a.CarAllowanceAdjustment, c.car, 0.001);
        EXPECT_FLOAT_EQ(a.CarExpenses, c.carExpenses);
        EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 0);
        EXPECT_FLOAT_EQ(a.EmployerPensionablePay, 0);
        EXPECT_EQ(payrun::RegistrarIsSpecial(snapshot, c.amounts.Salary, c.amounts.Pension), c.special)
            << c.amounts.Salary << " " << c.amounts.Pension;
    }
    store::PracticeSettings practice{};
    EXPECT_FALSE(payrun::CarExpensesApply(practice));
    practice.CarAllowanceNICOption = 2;
    EXPECT_TRUE(payrun::CarExpensesApply(practice));
}

TEST(RegistrarAdjustment, BackDatedSumsOverTheEarlierPayslipsOfTheYear) {
    payrun_test::SmallPractice p;
    p.FillMonthlyFileForTheYear();
    const store::DataSet& data = p.Session.Data;
    // Months 1 to 3 paid at the old rates; month 2 had no payslip.
    for (int period : {1, 3, 4}) {
        store::MonthlyRecord m = store::BlankMonthly();
        store::SetInUse(m.InUse, true);
        m.PostSalary[0] = period == 4 ? 2500 : 2400;
        m.FixedPensionContribution = period == 4 ? 150 : 144;
        m.CarAllowance = period == 4 ? 100 : 90;
        data.WriteMonthlyRecord(4, period, m);
    }
    struct Case {
        int period, months;
        bool refused;
        double pay, superannuation, car;
    };
    // Months 1 and 3 each fall short by 100 pay, 6 superannuation and 10 car allowance, so
    // reaching back over both gives 200, 12 and 20. Month 4 adds nothing, being at the new rates.
    // A count that reaches before period 1 is refused, as with 5 months from period 5, while 0
    // months is accepted and sums to zero.
    const std::vector<Case> cases = {
        {1, 1, true, 0, 0, 0},  {1, 0, false, 0, 0, 0},
        {5, 5, true, 0, 0, 0},  {5, 4, false, 200, 12, 20}, // months 4 (new rates), 3, 2 (no payslip) and 1
        {5, 1, false, 0, 0, 0}, {4, 3, false, 200, 12, 20},
    };
    for (const auto& c : cases) {
        const auto sums = payrun::SumBackDated(data, 4, c.period, c.months);
        // Refusal is an empty result, so this must pass before the sums are read.
        ASSERT_EQ(!sums.has_value(), c.refused) << c.period << " " << c.months;
        if (!sums) continue;
        EXPECT_NEAR(sums->Pay, c.pay, 0.005) << c.period << " " << c.months;
        EXPECT_NEAR(sums->Superannuation, c.superannuation, 0.005);
        EXPECT_NEAR(sums->CarAllowance, c.car, 0.005);
    }
    // A typed number of months is rounded to the nearest whole month, not cut off.
    EXPECT_EQ(payrun::BackDatedMonths(2.6), 3);
    EXPECT_EQ(payrun::BackDatedMonths(2.4), 2);
}
