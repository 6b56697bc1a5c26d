/*
 * Pins the rules behind the SSP wizard's pages: pricing the days, proposing and applying the
 * month's payment, settling pensionable pay and hours, and handling a conflict with the diary. The
 * parameterised suites price days against a fresh StatutoryFixture. The SSPPayment tests share an
 * employee, a standing pay snapshot and an adjustment record, and check what the apply and remove
 * calls write into that adjustment. The remaining tests need no employee and compare limits and
 * message wording directly.
 */
#include <gtest/gtest.h>

#include <optional>

#include "StatutoryFixture.h"
#include "statutory/SSPWizard.h"

using namespace statutory;
using statutory_test::StatutoryFixture;

namespace {

// One row of the pricing table. Average is monthly pay, while the limit it is tested against is
// weekly, so it is weighed as Average x 12 / 52.
struct PricingCase {
    double Average;
    int Days;
    // Days worked in a week, the divisor of the weekly rate. The row with 0 here expects 0 pay, so
    // a pattern without qualifying days must not reach a division.
    int QualifyingDays;
    int PayCategory;
    double Expected;
};

} // namespace

class SSPPricing : public testing::TestWithParam<PricingCase> {};

// Three days out of seven at 72.55 come to 31.0929 and the table expects 31.10, so the product is
// rounded up to the next penny; rounding to the nearest would give 31.09. The zero rows cover
// earnings under the limit, no days, pay category 7 and no qualifying days.
TEST_P(SSPPricing, PricesTheDaysAtTheEarningsLimit) {
    const PricingCase& c = GetParam();
    StatutoryFixture f;
    f.Employee.SSPQualifyingDays = static_cast<std::int16_t>(c.QualifyingDays);
    EXPECT_NEAR(SSPAmount(f.Employee, f.Tax, c.PayCategory, c.Average, c.Days), c.Expected, 1e-4);
}

// The weekly limit is 87.00: 377.00 a month is 87.00 a week, 376.99 just under.
INSTANTIATE_TEST_SUITE_P(Cases, SSPPricing,
                         testing::Values(PricingCase{1500, 5, 5, 1, 72.55}, PricingCase{1500, 3, 7, 1, 31.10},
                                         PricingCase{350, 5, 5, 1, 0}, PricingCase{377, 5, 5, 1, 72.55},
                                         PricingCase{376.99, 5, 5, 1, 0}, PricingCase{1500, 0, 5, 1, 0},
                                         PricingCase{1500, 5, 5, 7, 0}, PricingCase{1500, 5, 0, 1, 0}));

struct AsTypedCase {
    int Days;
    // Empty means that the box stays blank, which differs from a shown 0.00: no days typed still
    // shows a price.
    std::optional<double> Shown;
};

class SSPAsTyped : public testing::TestWithParam<AsTypedCase> {};

// 5 qualifying days at 72.55 a week: 14.51 a day.
TEST_P(SSPAsTyped, PricesDaysUnderAHundredOnly) {
    const AsTypedCase& c = GetParam();
    StatutoryFixture f;
    f.Employee.SSPQualifyingDays = 5;
    const auto shown = SSPAmountAsTyped(f.Employee, f.Tax, 1, 1500, c.Days);
    // Fatal on purpose: the dereference of shown below is valid only once both sides are known to
    // hold a value or both to be empty.
    ASSERT_EQ(shown.has_value(), c.Shown.has_value()) << c.Days << " days";
    if (c.Shown) {
        EXPECT_NEAR(*shown, *c.Shown, 1e-4) << c.Days << " days";
    }
}

// 99 and 100 sit on either side of the cut-off: 99 x 14.51 is 1436.49, and from 100 nothing is
// shown.
INSTANTIATE_TEST_SUITE_P(Cases, SSPAsTyped,
                         testing::Values(AsTypedCase{0, 0.0}, AsTypedCase{5, 72.55}, AsTypedCase{99, 1436.49},
                                         AsTypedCase{100, std::nullopt}, AsTypedCase{366, std::nullopt}));

// An employee in one post at a standing 1500 a month and 150 pensionable hours, with the
// adjustment starting at the same salary. Tests change these members before calling Who(), which
// bundles the employee and the standing pay with a pay category.
class SSPPayment : public testing::Test {
  protected:
    StatutoryFixture f;
    payrun::StandingPaySnapshot standing;
    store::TempAdjustmentRecord adjustment;
    SSPPayment() {
        standing.StandardPayAmounts = {1500, 0, 0, 0, 0};
        standing.StandardPensionableHours = 150;
        adjustment.PostSalary = {1500, 0, 0, 0, 0};
        // 111 matches no expected result, so a test that finds 1500 or 72.55 here knows that the
        // call under test wrote it.
        adjustment.EmployeePensionablePay = adjustment.EmployerPensionablePay = 111; // from an earlier pass
    }
    PayrunEmployee Who(int category = 1) { return {f.Employee, standing, category}; }
};

TEST_F(SSPPayment, OpeningPageFollowsTheMonthlyLimit) {
    // Limit 377: standard pay 300 with an average of 400 opens the days page but offers the average page.
    EXPECT_TRUE(AverageSalaryPageInUse(f.Tax, 300, 400));
    // The average decides the opening page: 400 is over the 377 limit and opens the days page, 350
    // is under it. The average page is still in use for 300 and 400 because the standard pay alone
    // is below the limit.
    EXPECT_FALSE(OpensAtAverageSalaryPage(f.Tax, 400));
    EXPECT_TRUE(OpensAtAverageSalaryPage(f.Tax, 350));
    EXPECT_FALSE(AverageSalaryPageInUse(f.Tax, 1500, 1500));
    // 600.00 / 72.55 is about 8.27, giving 8. 435.30 is 6 x 72.55 on paper and the count pinned is
    // 5, so a change in how the division is rounded shows up here.
    EXPECT_EQ(WholeWeeksOfSSP(600.00, f.Tax), 8);
    EXPECT_EQ(WholeWeeksOfSSP(435.30, f.Tax), 5);
}

TEST_F(SSPPayment, OtherAmountKeepsTheExcessAndPaysItInPostOne) {
    // For this option the typed 500 is the whole payment, SSP included. The part kept as above SSP
    // is therefore 500 - 72.55 = 427.45, and post one receives the 500.
    const double payment = SSPPaymentForOption(SSPOption::OtherAmount, 72.55, 0, 500, 1500);
    ApplySSPPayment(adjustment, SSPOption::OtherAmount, 72.55, 0, payment, Who());
    EXPECT_FLOAT_EQ(adjustment.SSPPaymentAboveSSP, 427.45f);
    EXPECT_FLOAT_EQ(adjustment.PostSalary[0], 500.0f);
    EXPECT_EQ(adjustment.SSPPaymentOption, 2);
    // Here the 200 for the non-SSP period is added on top: 72.55 + 200 = 272.55.
    EXPECT_DOUBLE_EQ(SSPPaymentForOption(SSPOption::AddNonSSPPayment, 72.55, 200, 0, 1500), 272.55);
}

// As an option is chosen the stored figures stand for what it lets be typed.
TEST_F(SSPPayment, ChosenOptionProposesTheStoredFigures) {
    // OtherAmount is rebuilt as 72.55 + 427.45 = 500, the reverse of the split made when the
    // payment was applied. The stored figure is a float, hence the tolerance of 0.001 below.
    adjustment.SSPPaymentAboveSSP = 427.45f;
    adjustment.SSPNonSSPPeriodPayment = 200;
    const struct {
        SSPOption Option;
        double Payment;
    } cases[] = {{SSPOption::OnlySSP, 72.55},
                 {SSPOption::FullSalary, 1500},
                 {SSPOption::OtherAmount, 500},
                 {SSPOption::AddNonSSPPayment, 272.55}};
    for (const auto& c : cases)
        EXPECT_NEAR(SSPProposedPayment(c.Option, 72.55, adjustment, 1500), c.Payment, 0.001)
            << static_cast<int>(c.Option);
}

TEST_F(SSPPayment, SeveralPostsTakeThePaymentInTheFirstPostInUse) {
    // The fixture already has post 0 in use, so this makes a second post with an unused one
    // between them.
    store::SetInUse(f.Employee.Posts[2].InUse, true);
    standing.StandardPayAmounts = {1000, 0, 500, 0, 0};
    adjustment.PostSalary = {1000, 0, 500, 0, 0};
    // The whole payment goes to post 0 and post 2 drops to zero; left alone, post 2 would pay its
    // 500 on top of the SSP.
    const SSPPaymentOutcome out = ApplySSPPayment(adjustment, SSPOption::OnlySSP, 72.55, 0, 72.55, Who(2));
    EXPECT_EQ(out.NotePosts, 2);
    EXPECT_FLOAT_EQ(adjustment.PostSalary[0], 72.55f);
    EXPECT_FLOAT_EQ(adjustment.PostSalary[2], 0.0f);
    // Full salary puts the standing amounts back.
    ApplySSPPayment(adjustment, SSPOption::FullSalary, 72.55, 0, 1500, Who(2));
    // The adjustment's own salaries were overwritten by the first call, so these amounts can come
    // only from the standing snapshot.
    EXPECT_FLOAT_EQ(adjustment.PostSalary[0], 1000.0f);
    EXPECT_FLOAT_EQ(adjustment.PostSalary[2], 500.0f);
}

TEST_F(SSPPayment, NHSMemberPensionFollowsThePayment) {
    f.Employee.PensionScheme = 1;
    // 1499.995 is half a penny under the standing 1500 and still counts as full salary: no pension
    // page is needed, and pensionable pay and hours return to the standing 1500 and 150.
    SSPPaymentOutcome out = ApplySSPPayment(adjustment, SSPOption::FullSalary, 72.55, 0, 1499.995, Who());
    EXPECT_FALSE(out.PensionPage);
    EXPECT_TRUE(out.PensionSettingsMessage);
    EXPECT_FLOAT_EQ(adjustment.EmployeePensionablePay, 1500.0f);
    EXPECT_FLOAT_EQ(adjustment.PensionableHours, 150.0f);

    // Reduced pay does need the pension page. It proposes the actual 72.55 for the employee's side
    // but the normal 1500 for the employer's.
    out = ApplySSPPayment(adjustment, SSPOption::OnlySSP, 72.55, 0, 72.55, Who());
    EXPECT_TRUE(out.PensionPage);
    EXPECT_DOUBLE_EQ(out.EmployeePensionablePay, 72.55);
    EXPECT_DOUBLE_EQ(out.EmployerPensionablePay, 1500);
}

TEST_F(SSPPayment, PensionPageHoursByEmployeeType) {
    f.Employee.NHSPartTime = 1;
    f.Employee.Posts[0].RatePerHour = 10;
    // The second argument says whether the employer's pensionable pay was changed. When it was, a
    // part-time member's hours come from the rate: 1200 / 10 = 120.
    EXPECT_EQ(DecidePensionableHours(f.Employee, true), HoursDecision::FromRate);
    ApplyPensionableHours(adjustment, HoursDecision::FromRate, 1200, Who());
    EXPECT_FLOAT_EQ(adjustment.PensionableHours, 120.0f);
    f.Employee.Posts[0].RatePerHour = 0;
    EXPECT_EQ(DecidePensionableHours(f.Employee, true), HoursDecision::AskNoRate);
    f.Employee.EmployeeType = 2;
    // The rate is still 0 here, so several jobs takes precedence over the question about a missing
    // rate.
    EXPECT_EQ(DecidePensionableHours(f.Employee, true), HoursDecision::AskSeveralJobs);
    f.Employee.NHSPartTime = 0;
    // Without the part-time flag a changed pay leaves the hours as they are; an unchanged pay
    // brings back the usual hours whatever the employee type.
    EXPECT_EQ(DecidePensionableHours(f.Employee, true), HoursDecision::Unchanged);
    EXPECT_EQ(DecidePensionableHours(f.Employee, false), HoursDecision::UsualHours);
}

// The pension page works the hours out from a rate above a penny an hour; a penny or less is no rate.
TEST_F(SSPPayment, PensionPageTakesARateAboveAPenny) {
    f.Employee.NHSPartTime = 1;
    const struct {
        // Held as a float like the record's field, so 0.01f is really a shade under a penny. The
        // comparison has to keep both that and a true penny on the no-rate side.
        float Rate;
        HoursDecision Decision;
    } cases[] = {{0.00f, HoursDecision::AskNoRate},
                 {0.01f, HoursDecision::AskNoRate},
                 {0.02f, HoursDecision::FromRate}};
    for (const auto& c : cases) {
        f.Employee.Posts[0].RatePerHour = c.Rate;
        EXPECT_EQ(DecidePensionableHours(f.Employee, true), c.Decision) << c.Rate;
    }
}

TEST(PensionPage, EmployerPayChangedAtEachPagesLimit) {
    struct Case {
        PensionPage Page;
        double Employer;
        bool Changed;
    };
    const double normal = 1500.00;
    // The SSP and old scheme pages allow half a penny either way and the new scheme page a whole
    // pound, the limits themselves included. 1500.005 and 1499.995 have no exact binary form, so a
    // bare comparison of the difference with 0.005 could fall on either side.
    const Case cases[] = {
        {PensionPage::SSP, 1500.00, false},        {PensionPage::SSP, 1500.004, false},
        {PensionPage::SSP, 1500.005, false},       {PensionPage::SSP, 1499.995, false},
        {PensionPage::SSP, 1500.006, true},        {PensionPage::SSP, 1499.99, true},
        {PensionPage::OldScheme, 1500.005, false}, {PensionPage::OldScheme, 1499.995, false},
        {PensionPage::OldScheme, 1500.006, true},  {PensionPage::OldScheme, 1499.99, true},
        {PensionPage::NewScheme, 1500.50, false},  {PensionPage::NewScheme, 1499.50, false},
        {PensionPage::NewScheme, 1501.00, false},  {PensionPage::NewScheme, 1499.00, false},
        {PensionPage::NewScheme, 1501.01, true},   {PensionPage::NewScheme, 1498.99, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmployerPensionablePayChanged(c.Page, c.Employer, normal), c.Changed)
            << static_cast<int>(c.Page) << " " << c.Employer;
}

TEST_F(SSPPayment, RemoveClearsEverySSPEntry) {
    f.Employee.PensionScheme = 1;
    adjustment.PostSalary[0] = 72.55f;
    adjustment.SSPDays = 5;
    adjustment.SSPDiaryDays = 5;
    adjustment.SSPPaymentOption = 2;
    adjustment.SSPAbsences[0] = statutory_test::Slot("01/05/2007", "09/05/2007", 1);
    // Undoes what the wizard stored: salary, employer's pensionable pay and average go back to the
    // standing 1500, the counts and the option to 0, and the absence slot is freed with its dates
    // blanked.
    RemoveSSP(adjustment, Who());
    EXPECT_FLOAT_EQ(adjustment.PostSalary[0], 1500.0f);
    EXPECT_FLOAT_EQ(adjustment.EmployerPensionablePay, 1500.0f);
    EXPECT_FLOAT_EQ(adjustment.SSPAverageMonthlyPay, 1500.0f);
    EXPECT_EQ(adjustment.SSPDays + adjustment.SSPDiaryDays + adjustment.SSPPaymentOption, 0);
    EXPECT_FALSE(store::InUse(adjustment.SSPAbsences[0].InUse));
    EXPECT_TRUE(adjustment.SSPAbsences[0].StartDate.IsBlank());
}

TEST(SSPDaysPage, DiaryConflictAsksWithBothCountsAndYesClearsTheMonth) {
    struct Case {
        int DiaryDays, Days;
        bool Conflict;
    };
    // An empty diary never conflicts, so {0, 6} passes: days may be typed without using the diary.
    // Diary days against 0 typed do conflict.
    const Case cases[] = {{8, 6, true}, {8, 8, false}, {0, 6, false}, {3, 0, true}, {120, 7, true}};
    for (const Case& c : cases)
        EXPECT_EQ(DiaryConflict(c.DiaryDays, c.Days), c.Conflict) << c.DiaryDays << " against " << c.Days;

    const WizardMessage q = DiaryConflictQuestion(8, 6);
    EXPECT_EQ(q.Title, "Conflict with the SSP diary");
    EXPECT_EQ(q.Text,
              "The SSP diary now has a different value for the number of SSP days this month than has "
              "been entered here.\n\n"
              "The diary has 8 days and this screen has 6 days.\n\n"
              "The program will not let you continue until this conflict is corrected.\n\n"
              "You can either remove the entry in the diary or return and change the value on this "
              "screen.\n\n"
              "Do you want to remove the entries in the SSP diary this month (for this employee)?");
    EXPECT_NE(DiaryConflictQuestion(120, 7).Text.find("The diary has 120 days and this screen has 7 days."),
              std::string::npos);

    store::TempAdjustmentRecord a;
    // Every diary field is given a value other than its cleared one, so that a field missed by
    // ClearDiaryMonth is noticed.
    a.SSPDiaryDays = 8;
    a.SSPDays = 6;
    for (int i = 0; i < 6; ++i)
        a.SSPAbsences[static_cast<size_t>(i)] = statutory_test::Slot("02/04/2007", "10/04/2007", 1, 3);
    ClearDiaryMonth(a);
    EXPECT_EQ(a.SSPDiaryDays, 0);
    EXPECT_EQ(a.SSPDays, 6); // the days typed stay
    for (const store::SSPAbsenceSlot& s : a.SSPAbsences) {
        // Checks the raw flag byte as well as the dates and counts, because the slot is stored in
        // this form.
        EXPECT_EQ(static_cast<unsigned char>(s.InUse[0]), 1);
        EXPECT_EQ(s.StartDate.Trimmed(), "");
        EXPECT_EQ(s.EndDate.Trimmed(), "");
        EXPECT_EQ(s.IsIncapacityPeriod, 0);
        EXPECT_EQ(s.WaitingDaysLeft, 0);
    }
}

TEST(SSPPaymentPage, OnlyTheOtherAmountOptionLetsThePaymentBeTyped) {
    const std::string intro =
        "You cannot adjust the actual payment in the month when you have chosen the option to ";
    const std::string third =
        "If you want to pay a different amount choose one of the other options - the third "
        "option will allow you to enter any payment into this field, the employee will be "
        "paid that payment which will include any SSP element";
    struct Case {
        SSPOption Option;
        // Empty for the one option where the payment box accepts typing, so there is no refusal to
        // show.
        std::optional<std::string> Text;
    };
    // The full salary and non-SSP options share the closing advice in third; the SSP-only text
    // words its advice differently and is spelled out.
    const Case cases[] = {
        {SSPOption::OnlySSP,
         intro +
             "\"pay only SSP this month.\"\n\nChoose one of the other options - the third option will allow "
             "you to enter any payment into this field, the employee will be paid that payment which will "
             "include any SSP element"},
        {SSPOption::FullSalary,
         intro + "\"pay FULL salary this month.\"\n\nThe full salary has been set automatically.\n\n" +
             third},
        {SSPOption::OtherAmount, std::nullopt},
        {SSPOption::AddNonSSPPayment,
         intro +
             "\"add a payment for the non-SSP period in the month.\"\n\nThe payment will be constructed "
             "from the SSP payment and the amount you enter for the non-ssp period of the month.\n\n" +
             third},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SSPCannotChangePaymentText(c.Option), c.Text) << static_cast<int>(c.Option);
}
