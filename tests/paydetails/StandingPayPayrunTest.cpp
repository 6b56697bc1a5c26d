// Standing pay of every employee type set through the forms' routines, saved with the store's writer,
// and paid by a headless payrun of April as the figures say.
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "PayDetailsEmployee.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "paydetails/AttachmentItems.h"
#include "paydetails/ChildcareVouchers.h"
#include "paydetails/ExtraItems.h"
#include "paydetails/PayArithmetic.h"
#include "paydetails/PayForms.h"
#include "payrun/NetPay.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"
#include "platform/Prompter.h"
#include "store/PracticeSettings.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

using namespace paydetails;
using paydetails_test::Employee;

namespace {

// Folder stands before Session because members are built in the order declared and Session opens
// its path. SetUp copies the shipped data set in first and then reads tax and practice settings
// from it, which the payrun needs in the session.
struct StandingPayPayrun : ::testing::Test {
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};

    void SetUp() override {
        CopyShippedDataSet(Folder.Path, "test");
        Session.Tax = store::ReadTaxParameters(OpenDataSet(Folder.Path));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
    }

    void Save(int number, store::EmployeeRecord r) { Session.Data.WriteEmployeeRecord(number, r); }

    // Month 1 is April, the first of the tax year. It is read from the data set again, so it shows
    // what the commit wrote.
    store::MonthlyRecord April(int number) { return Session.Data.ReadMonthlyRecord(number, 1); }
};

// Seven employees are saved first, then the payrun is set up and committed once, and the month's
// records are read back. The employee number given to Save is the one April asks for.
TEST_F(StandingPayPayrun, EveryTypeIsPaidItsStandingPay) {
    // Expected salaries are worked out with the data set's own formula, so the case holds under
    // either one.
    const int formula = Session.Practice.MonthlySalaryFormula;

    // 1: one post from hours and rate, a regular payment, vouchers and a child support order.
    auto one = Employee(OnePost, "Onepost");
    OnePostEntry e1 = LoadOnePost(one);
    e1.Hours = 37.5;
    e1.Rate = RateAfterRateBox(e1.Rate, 10.00);
    // Needs hours and rate set first: 37.5 hours at 10.00 give 1629.46 over 365 days or 1625.00
    // over 52 weeks.
    e1.Salary = ShownSalary(formula, e1.Hours, e1.Rate);
    e1.Overtime = 10;
    e1.BudgetHead = 1;
    e1.Title = "Receptionist";
    StoreOnePost(OnePost, e1, {}, one);
    StoreExtra(one.ExtraPayments[0], "Uniform", 25, true, true, false);
    StoreVouchers(100, true, OnePost, one);
    StoreOrder(one.AttachmentOrders, 1, {1, 50, 500, true});
    Save(1, one);

    // 2: two posts, the second from a typed salary.
    auto several = Employee(SeveralPosts, "Severalposts");
    auto e2 = LoadSeveralPosts(several);
    e2.Lines[0] = {true, false, 0, "Clerk", 20, 9.25f, ShownSalary(formula, 20, 9.25f), 9.25};
    // Works back from the typed salary: 600.50 x 12 / 52 / 15 is about 9.24 an hour, or about 9.21
    // by the 365-day formula. The line below keeps the 600.50 as typed, and that is what the
    // payrun must pay.
    const float rate2 = LeaveSalaryBox(formula, 600.50, 15, 0).Rate;
    e2.Lines[1] = {true, false, 0, "Cleaner", 15, rate2, 600.50, 8};
    StoreSeveralPosts(e2, {}, several);
    StoreExtra(several.ExtraDeductions[0], "Social club", 5, false, false, false);
    Save(2, several);

    // 3: relief staff have no standing pay and are not paid without an adjustment.
    auto relief = Employee(Relief, "Relief");
    auto e3 = LoadOnePost(relief);
    e3.BudgetHead = 2;
    StoreOnePost(Relief, e3, {}, relief);
    Save(3, relief);

    // 4: registrar from annual figures.
    auto registrar = Employee(Registrar, "Registrar");
    // Annual figures come out as twelfths: 30000 gives a salary of 2500 and 1200 a car allowance
    // of 100. The contribution of 120 a month is 1440 a year, 6% of the 24000 pensionable.
    StoreRegistrar({30000, SuperannuationFromPensionable(24000), 1200}, registrar);
    Save(4, registrar);

    // 5 and 6: assistants.
    auto assistant5 = Employee(AssistantPracticePension, "Assistantfive");
    StoreAssistant(AssistantPracticePension, {3500, 0, 1}, assistant5);
    Save(5, assistant5);
    auto assistant6 = Employee(AssistantAuthorityPension, "Assistantsix");
    // Unlike the registrar's, these figures are monthly already, so 4000 and 240 must reach April
    // undivided.
    StoreAssistant(AssistantAuthorityPension, {4000, 240, 1}, assistant6);
    Save(6, assistant6);

    // 7: partner drawings.
    auto partner = Employee(Partner, "Partner");
    StorePartner(6000, partner);
    Save(7, partner);

    platform::ScriptedPrompter prompter;
    payrun::PayrunState state;
    payrun::PayrunChoice choice;
    // The choice counts months from 0, while the monthly records count from 1.
    choice.MonthEntry = 0;
    // Setup fills the state that the commit works from, so the test stops here if it does not
    // open.
    ASSERT_TRUE(
        payrun::RunPayrunSetup(Session, state, choice, prompter, payrun::SavedAdjustmentsAnswer::Rebuild)
            .Opened);
    const auto result = payrun::CommitPayrun(Session, state, "30/04/2007", prompter);
    ASSERT_TRUE(result.Committed) << result.Error;

    const auto m1 = April(1);
    EXPECT_FLOAT_EQ(m1.PostSalary[0], static_cast<float>(ShownSalary(formula, 37.5, 10)));
    EXPECT_FLOAT_EQ(m1.ExtraPaymentAmount[0], 25);
    EXPECT_EQ(m1.ExtraPaymentText[0].Trimmed(), "Uniform");
    EXPECT_FLOAT_EQ(m1.ChildcareVouchers, 100);
    EXPECT_TRUE(store::InUse(m1.AttachmentApplied[0]));
    // Deduction and fee are separate fields: the order's 50 stays 50 and the pound is recorded
    // beside it.
    EXPECT_FLOAT_EQ(m1.AttachmentDeduction[0], 50);
    EXPECT_EQ(m1.AttachmentFeeCharged[0], 1);

    const auto m2 = April(2);
    // The posts are compared as a sum, so the check does not depend on which place each one takes.
    EXPECT_FLOAT_EQ(m2.PostSalary[0] + m2.PostSalary[1],
                    static_cast<float>(ShownSalary(formula, 20, 9.25f)) + 600.5f);
    EXPECT_FLOAT_EQ(m2.DeductionAmount[0], 5);

    // Relief staff were saved with a budget head but no pay, so the payrun must leave their April
    // record unused.
    EXPECT_FALSE(store::InUse(April(3).InUse));

    const auto m4 = April(4);
    EXPECT_FLOAT_EQ(m4.PostSalary[0], 2500);
    EXPECT_FLOAT_EQ(m4.CarAllowance, 100);
    EXPECT_FLOAT_EQ(m4.FixedPensionContribution, 120);

    EXPECT_FLOAT_EQ(April(5).PostSalary[0], 3500);
    const auto m6 = April(6);
    EXPECT_FLOAT_EQ(m6.PostSalary[0], 4000);
    EXPECT_FLOAT_EQ(m6.FixedPensionContribution, 240);

    const auto m7 = April(7);
    EXPECT_FLOAT_EQ(m7.PartnerDrawings, 6000);
    // Nothing is taken off drawings, so net pay equals the full 6000.
    EXPECT_DOUBLE_EQ(payrun::NetPay(m7, store::SummariseMonth(m7, {})), 6000);

    // Every employee paid takes home less than the pay of the month and more than nothing.
    for (int e : {1, 2, 4, 5, 6}) {
        const auto m = April(e);
        const auto summary = store::SummariseMonth(m, {});
        const double net = payrun::NetPay(m, summary);
        EXPECT_GT(net, 0) << e;
        // The 200 leaves room for pay set beside the salary, such as the payment of 25 to employee
        // 1 and the car allowance of 100 to employee 4.
        EXPECT_LT(net, summary.MonthSalaryTotal + 200) << e;
    }
}

} // namespace
