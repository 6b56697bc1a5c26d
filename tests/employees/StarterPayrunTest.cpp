// Starters taken on through the wizards' logic, then paid by the payrun: the tax continues the
// figures taken on. Expected figures are worked by hand from the 2007/08 tables (code 522L: free pay
// 416.67 + 19.09 a month; 10% on the first 2230 and 22% up to 34600 a year, both by twelfths).
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "employees/CumulativeFigures.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunFixture.h"
#include "store/PracticeSettings.h"

using namespace employees;

namespace {

struct StarterPayrun : ::testing::Test {
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    CumulativeWizardState State;
    static constexpr int Employee = 1;

    StarterPayrun() {
        CopyShippedDataSet(Folder.Path, "test");
        Session.Tax = store::ReadTaxParameters(OpenDataSet(Folder.Path));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        Session.CurrentEmployeeNumber = Employee;
    }

    // The employee screen's save of the new employee, with what the wizard's Finish left.
    void Save() {
        Session.Data.WriteEmployeeRecord(Employee, Session.CurrentEmployee);
        WritePendingTotals(State, Session.Data, Employee);
    }

    store::MonthlyRecord Pay(int month) {
        payrun::PayrunState run;
        EXPECT_FALSE(payrun::BuildPayrun(Session, run, payrun::PayrunChoice{month - 1, false, 0}, false));
        const auto result = payrun::CommitPayrun(Session, run, "30/10/2007", Prompter);
        EXPECT_TRUE(result.Committed) << result.Error;
        return Session.Data.ReadMonthlyRecord(Employee, month);
    }
};

} // namespace

TEST_F(StarterPayrun, JoinerWithP45IsPaidCumulativelyInTheFollowingMonths) {
    auto joiner = payrun_test::NewEmployee(1, "Jo", "Joiner");
    payrun_test::SetPost(joiner, 1, 2000, 37.5f, 10.26f);
    joiner.DateStarted.Set("21/05/2007");
    Session.CurrentEmployee = joiner;

    // P45: code 522L, not month 1, pay 1500.00 and tax 200.00 to date in the previous employment.
    OpenCumulativeWizard(State, Session.CurrentEmployee, false, "", 0);
    platform::ScriptedPrompter p;
    ASSERT_TRUE(CheckP45TaxCode("522L", p).Accepted);
    State.WizardTaxCode = "522L";
    State.EmployeeEditCopy.PreviousEmploymentPay = 1500;
    State.EmployeeEditCopy.PreviousEmploymentTax = 200;
    // P45 Finish: the tax code goes to the screen's box, the figures into the record; then the save.
    Session.CurrentEmployee.TaxCode.Set(State.WizardTaxCode);
    Session.CurrentEmployee.Week1Month1 = static_cast<std::int16_t>(State.WizardMonth1);
    Session.CurrentEmployee.PreviousEmploymentPay = State.EmployeeEditCopy.PreviousEmploymentPay;
    Session.CurrentEmployee.PreviousEmploymentTax = State.EmployeeEditCopy.PreviousEmploymentTax;
    Save();

    // May: pay to date 3500.00, free pay 871.52, taxable 2628 whole pounds;
    // tax 37.1666 + (2628 - 371.6666) x 22% = 533.55; less 200.00 paid before = 333.55.
    const store::MonthlyRecord may = Pay(2);
    EXPECT_FLOAT_EQ(may.TaxDeducted, 333.55f);
    EXPECT_FLOAT_EQ(may.FreePayToDate, 871.52f);
    EXPECT_FLOAT_EQ(may.PreviousEmploymentPay, 1500);
    const store::TotalsRecord afterMay = Session.Data.ReadEmployeeTotals(Employee, 2);
    EXPECT_DOUBLE_EQ(afterMay.TaxablePayToDate, 2000);
    EXPECT_FLOAT_EQ(afterMay.TaxToDate, 333.55f);

    // June: pay to date 5500.00, free pay 1307.28, taxable 4192;
    // tax 55.75 + (4192 - 557.50) x 22% = 855.34; less 533.55 paid = 321.79.
    const store::MonthlyRecord june = Pay(3);
    EXPECT_FLOAT_EQ(june.TaxDeducted, 321.79f);
    EXPECT_FLOAT_EQ(Session.Data.ReadEmployeeTotals(Employee, 3).TaxToDate, 655.34f);
}

TEST_F(StarterPayrun, PayrollTakenOnInOctoberContinuesTheTotalsToSeptember) {
    auto moved = payrun_test::NewEmployee(1, "Mo", "Moved");
    payrun_test::SetPost(moved, 1, 2500, 37.5f, 15.38f);
    Session.CurrentEmployee = moved;

    // The P11's last entry is September (period 6): column 3 15000.00 and column 6 2590.90, both
    // including a previous employment's 3000.00 pay and 400.00 tax from the P45.
    // Check of column 6: free pay 2614.56, taxable 12385; 111.50 + (12385 - 1115) x 22% = 2590.90.
    OpenCumulativeWizard(State, Session.CurrentEmployee, false, "522L", 0);
    State.NewJoinerChosen = 0;
    BeginTakeOn(State);
    State.CurrentTaxPeriod = 6;
    State.TakeOnPayToDate = 15000;
    State.TakeOnTaxToDate = 2590.90;
    State.EmployeeEditCopy.PreviousEmploymentPay = 3000;
    State.EmployeeEditCopy.PreviousEmploymentTax = 400;
    NICLines nic{};
    nic[0] = {"A", {"2262", "348", "12408", "2656.80", "1240.80"}};
    StoreNICLines({}, nic, State.TotalsEditCopy);
    FinishTakeOn(State, Session.Data, Employee, Session.CurrentEmployee, false);
    Save();

    // October: pay to date 17500.00, free pay 3050.32, taxable 14449;
    // tax 130.0833 + (14449 - 1300.8333) x 22% = 3022.67; less 2590.90 paid = 431.77.
    const store::MonthlyRecord october = Pay(7);
    EXPECT_FLOAT_EQ(october.FreePayToDate, 3050.32f);
    EXPECT_FLOAT_EQ(october.TaxDeducted, 431.77f);
    const store::TotalsRecord t = Session.Data.ReadEmployeeTotals(Employee, 7);
    EXPECT_DOUBLE_EQ(t.TaxablePayToDate, 14500); // this employment: 12000 taken on + 2500
    EXPECT_FLOAT_EQ(t.TaxToDate, 2622.67f);      // 2190.90 taken on + 431.77
    // The NIC totals carry on from those taken on.
    EXPECT_FLOAT_EQ(t.EmployeeNICToDate[0], 1240.80f + october.EmployeeNIC);
    EXPECT_EQ(t.EarningsAtLELToDate[0], 2262 + october.EarningsAtLEL);
}
