// An employee of each type given standing pay on the forms, saved with the store's writer, and paid
// by a payrun of April as the figures entered say.
#include <QPointer>

#include "LockedFolder.h"
#include "PayFormsFixture.h"
#include "ShippedCopy.h"
#include "paydetails/ui/PayDetails_Assistantfrm.h"
#include "paydetails/ui/PayDetails_Attachment1frm.h"
#include "paydetails/ui/PayDetails_Category1frm.h"
#include "paydetails/ui/PayDetails_Category2frm.h"
#include "paydetails/ui/PayDetails_ChildVouchersfrm.h"
#include "paydetails/ui/PayDetails_DoctorPartnerfrm.h"
#include "paydetails/ui/PayDetails_ExtraPaymentsfrm.h"
#include "paydetails/ui/PayDetails_Registrarfrm.h"
#include "payrun/NetPay.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"
#include "store/PracticeSettings.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

using namespace paydetails_ui_test;
using namespace paydetails::ui;

namespace {

// Drives the pay forms by their widgets, stores each result and then runs a real payrun over the
// stored records. The fixture works on a copy of the shipped data set, so tax parameters and
// practice settings come from files in its own folder. Forms, Save and payrun share the one
// Session: a form's OK must come before Save, and the payrun must come after the last Save. The
// monthly records are then read back through April and compared with the typed figures.
struct StandingPayThroughForms : PayFormsUi {
    void SetUp() override {
        CopyShippedDataSet(Folder.Path, "test");
        PayFormsUi::SetUp();
        Session.Tax = store::ReadTaxParameters(OpenDataSet(Folder.Path));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        Session.Practice.WindowOpeningSpeed = 200;
        // Set after the settings are read, because that assignment replaces the whole Practice.
        // Index 1 is the budget head the forms below choose in their combos, and the one expected
        // back in PostBudgetHead.
        Session.Practice.BudgetNames[1] = "Staff";
    }

    // Writes whatever CurrentEmployee holds at that moment, so call it after the form's OK and
    // before the next employee is opened. The number given here is the one April must be asked
    // for.
    void Save(int number) { Session.Data.WriteEmployeeRecord(number, Session.CurrentEmployee); }

    // Stored months count from 1, while the payrun's MonthEntry counts from 0: entry 0 there is
    // month 1 here.
    store::MonthlyRecord April(int number) const { return Session.Data.ReadMonthlyRecord(number, 1); }
};

TEST_F(StandingPayThroughForms, EveryTypeIsPaidAsEntered) {
    // 1: one post from hours and rate, with a regular payment, vouchers and a child support order.
    auto* one = Open<PayDetails_Category1frm>(paydetails::OnePost, Employee(paydetails::OnePost, "Onepost"));
    Type(one->PostBox[0], "Receptionist");
    Type(one->box[0], "37.5");
    Type(one->box[1], "10");
    Type(one->box[3], "10");
    one->BudgetCombo->setCurrentIndex(1);
    one->AdditionalBtn->click();
    auto* payments = Window<PayDetails_ExtraPaymentsfrm>("PayDetails_ExtraPaymentsfrm");
    // ASSERT rather than EXPECT, since the next line uses the pointer: a screen that did not open
    // ends the test here instead of crashing it.
    ASSERT_NE(payments, nullptr);
    payments->Add->click();
    auto* payment = Window<SingleExtraForm>("PayDetails_SingleExtraPaymentFrm");
    ASSERT_NE(payment, nullptr);
    Type(payment->TextBox, "Uniform");
    Type(payment->AmountBox, "25");
    payment->TaxCheck->setChecked(true);
    payment->NICCheck->setChecked(true);
    payment->OK->click();
    payments->OK->click();
    one->VouchersBtn->click();
    auto* vouchers = Window<PayDetails_ChildVouchersfrm>("PayDetails_ChildVouchersfrm");
    ASSERT_NE(vouchers, nullptr);
    Type(vouchers->AmountBox, "100");
    vouchers->OK->click();
    one->AttachmentBtn->click();
    auto* orders = Window<PayDetails_Attachment1frm>("PayDetails_Attachment1frm");
    ASSERT_NE(orders, nullptr);
    orders->Add->click();
    auto* order = Window<PayDetails_Attachment2frm>("PayDetails_Attachment2frm");
    ASSERT_NE(order, nullptr);
    order->TypeCombo->setCurrentIndex(0);
    // Setting the combo's index in code does not emit activated, the signal Qt sends for a user's
    // choice, so the choice is passed on by hand. Index 0 is order type 1.
    order->ChooseType(0);
    Type(order->Box1, "50");
    Type(order->Box2, "500");
    order->OK->click();
    orders->OK->click();
    Settle();
    one->OK->click();
    Save(1);

    // 2: two posts, the second from a typed salary.
    auto* several = Open<PayDetails_Category2frm>(paydetails::SeveralPosts,
                                                  Employee(paydetails::SeveralPosts, "Severalposts"));
    Type(several->Postbox[0], "Clerk");
    Type(several->box[0], "20");
    Type(several->box[1], "9.25");
    Type(several->box[3], "9.25");
    several->CheckSalary[1]->setChecked(true);
    Type(several->Postbox[1], "Cleaner");
    // Each post has four boxes, so post 1 starts at box 4: its hours are box 4, its rate box 5 and
    // its salary box 6. The rate stays untyped because the salary is ticked as entered.
    Type(several->box[4], "15");
    Type(several->box[6], "600.50");
    Type(several->box[7], "8");
    // Both posts open a budget screen of the same name, so each is closed and settled before the
    // next is looked up.
    for (int line : {0, 1}) {
        several->ReimbursementButton[static_cast<std::size_t>(line)]->click();
        auto* budget = Window<PayDetails_Category2Budgetfrm>("PayDetails_Category2Budgetfrm");
        ASSERT_NE(budget, nullptr);
        budget->SourceCombo->setCurrentIndex(1);
        budget->OK->click();
        Settle();
    }
    several->OK->click();
    Save(2);

    // 4: registrar.
    auto* registrar =
        Open<PayDetails_Registrarfrm>(paydetails::Registrar, Employee(paydetails::Registrar, "Registrar"));
    Type(registrar->box[0], "30000");
    Type(registrar->box[1], "24000");
    Type(registrar->box[2], "1200");
    registrar->OK->click();
    Save(4);

    // 5 and 6: assistants.
    auto* five =
        Open<PayDetails_Assistantfrm>(paydetails::AssistantPracticePension,
                                      Employee(paydetails::AssistantPracticePension, "Assistantfive"));
    Type(five->box0, "3500");
    five->BudgetCombo->setCurrentIndex(1);
    five->OK->click();
    Save(5);
    auto* six =
        Open<PayDetails_Assistant2frm>(paydetails::AssistantAuthorityPension,
                                       Employee(paydetails::AssistantAuthorityPension, "Assistantsix"));
    Type(six->box0, "4000");
    Type(six->box1, "240");
    six->BudgetCombo->setCurrentIndex(1);
    six->OK->click();
    Save(6);

    // 7: partner.
    auto* partner =
        Open<PayDetails_DoctorPartnerfrm>(paydetails::Partner, Employee(paydetails::Partner, "Partner"));
    Type(partner->box0, "6000");
    partner->OK->click();
    Save(7);
    // Checks that no form asked or warned about anything. The message after << is evaluated only
    // on failure, so front() is not called on an empty history.
    EXPECT_TRUE(Prompter.History().empty()) << Prompter.History().front().Title;

    payrun::PayrunState state;
    payrun::PayrunChoice choice;
    choice.MonthEntry = 0;
    // A prompter of its own keeps the payrun's questions apart from those of the forms.
    platform::ScriptedPrompter payrunPrompter;
    // Setup fills the state that CommitPayrun then takes, so the two calls must stay in this order
    // and share it.
    ASSERT_TRUE(payrun::RunPayrunSetup(Session, state, choice, payrunPrompter,
                                       payrun::SavedAdjustmentsAnswer::Rebuild)
                    .Opened);
    const auto result = payrun::CommitPayrun(Session, state, "30/04/2007", payrunPrompter);
    ASSERT_TRUE(result.Committed) << result.Error;

    const auto m1 = April(1);
    // 37.5 x 10 = 375 a week; 375 x 365 / 7 / 12 = 1629.464, paid as 1629.46. The float comparison
    // is tight enough to fail on the unrounded figure.
    EXPECT_FLOAT_EQ(m1.PostSalary[0], 1629.46f); // 37.5 hours at 10.00 over 365 days
    EXPECT_FLOAT_EQ(m1.ExtraPaymentAmount[0], 25);
    EXPECT_FLOAT_EQ(m1.ChildcareVouchers, 100);
    EXPECT_FLOAT_EQ(m1.AttachmentDeduction[0], 50);
    EXPECT_EQ(m1.AttachmentFeeCharged[0], 1);
    const auto m2 = April(2);
    EXPECT_FLOAT_EQ(m2.PostSalary[0], 803.87f); // 20 hours at 9.25 over 365 days
    // The typed salary is paid as it stands: 15 hours were entered too, but they do not change it.
    EXPECT_FLOAT_EQ(m2.PostSalary[1], 600.5f);
    EXPECT_EQ(m2.PostBudgetHead[1], 1);
    const auto m4 = April(4);
    // The registrar's figures are typed by the year and paid by the month: 30000 / 12 = 2500 and
    // 1200 / 12 = 100. The 120 is 6 percent of 24000 / 12 = 2000.
    EXPECT_FLOAT_EQ(m4.PostSalary[0], 2500);
    EXPECT_FLOAT_EQ(m4.CarAllowance, 100);
    EXPECT_FLOAT_EQ(m4.FixedPensionContribution, 120);
    EXPECT_FLOAT_EQ(April(5).PostSalary[0], 3500);
    // Unlike the registrar's, this contribution is typed by the month, so 240 comes back
    // unchanged.
    EXPECT_FLOAT_EQ(April(6).FixedPensionContribution, 240);
    const auto m7 = April(7);
    // Net pay equals the 6000 typed, so this also fails if the payrun takes any deduction from the
    // partner.
    EXPECT_DOUBLE_EQ(payrun::NetPay(m7, store::SummariseMonth(m7, {})), 6000);
}

} // namespace
