// Earnings below the weekly lower earnings limit qualify for no SMP, SPP or SAP, by either scheme, and the
// counts typed into the wizards are kept within what a month's record can mean.
#include <gtest/gtest.h>

#include "StatutoryFixture.h"
#include "statutory/NewScheme.h"
#include "statutory/OldScheme.h"
#include "statutory/SSPWizard.h"

namespace lel_test {

using statutory_test::D;

struct AverageCase {
    double Average;
    bool Qualifies;
};

class LowerEarningsLimit : public testing::TestWithParam<AverageCase> {
  protected:
    // Built anew for each average, so the leave dates set in the test do not carry over to the
    // next case.
    statutory_test::StatutoryFixture f;
};

// 377.00 a month is 87.00 a week, the limit itself, which qualifies.
TEST_P(LowerEarningsLimit, NoStatutoryPayBelowTheLimit) {
    const auto [average, qualifies] = GetParam();
    for (int kind : {statutory::KindSMP, statutory::KindSPP, statutory::KindSAP}) {
        SCOPED_TRACE(kind);
        // Kind 0 gets 2 in both week counts, the other kinds only in the second; either way a
        // qualifying average has weeks to be paid for, so a zero can only come from the limit.
        const double weeks = statutory::WeeklySchemeAmount(kind, kind == 0 ? 2 : 0, 2, average, f.Tax, 1);
        EXPECT_EQ(weeks > 0, qualifies);
        // The question must appear exactly when the amount is zero, so the two calls have to apply
        // the same limit.
        EXPECT_EQ(statutory::LowerEarningsLimitQuestion(kind, average, f.Tax).has_value(), !qualifies);
    }
    for (int kind : {statutory::KindSMP, statutory::KindSAP}) {
        store::TempAdjustmentRecord a;
        a.StatutoryPayAverageMonthlyPay = static_cast<float>(average);
        a.StatutoryPayKind = static_cast<std::int16_t>(kind);
        // Leave from 14 May covers the whole of June, tax month 3, so a qualifying average must
        // give an amount there.
        statutory::SetLeaveDates(f.Employee, D("14/05/2007"),
                                 statutory::LeaveDatesFrom(D("14/05/2007")).LeaveEnd);
        EXPECT_EQ(statutory::CalculateNewSchemeMonth(f.Employee, a, f.Tax, 3).StatutoryAmount > 0, qualifies);
    }
}

// 376.99 x 12 / 52 is 86.998 a week, which would round to 87.00: the limit has to be compared
// before rounding to pence, or this case would qualify.
INSTANTIATE_TEST_SUITE_P(Averages, LowerEarningsLimit,
                         testing::Values(AverageCase{350.00, false}, AverageCase{376.99, false},
                                         AverageCase{377.00, true}, AverageCase{1500.00, true}));

TEST(LowerEarningsLimitRate, TheLimitComesFromTheTaxParameters) {
    statutory_test::StatutoryFixture f;
    // SPP on 350.00 a month: 80.77 a week, below 87.00; with a limit of 80.00 it pays 2 weeks at 90 %.
    EXPECT_EQ(statutory::WeeklySchemeAmount(statutory::KindSPP, 0, 2, 350, f.Tax, 1), 0);
    const auto question = statutory::LowerEarningsLimitQuestion(statutory::KindSPP, 350, f.Tax);
    ASSERT_TRUE(question);
    // The literal is split after \xA3 because a hex escape takes in every hex digit that follows,
    // and the 8 of the amount would become part of it.
    EXPECT_NE(question->Text.find("(\xA3"
                                  "80.77) are below the lower earnings limit (\xA3"
                                  "87.00)"),
              std::string::npos);
    EXPECT_NE(question->Text.find("does not qualify for SPP"), std::string::npos);
    f.Tax.SSPLowerEarningsLimit = 80;
    // 350 x 12 / 52 = 80.769 a week; 90 % is 72.692, up to 72.70, and two weeks make 145.40.
    EXPECT_NEAR(statutory::WeeklySchemeAmount(statutory::KindSPP, 0, 2, 350, f.Tax, 1), 145.40, 1e-6);
    EXPECT_FALSE(statutory::LowerEarningsLimitQuestion(statutory::KindSPP, 350, f.Tax));
}

TEST(StatutoryCounts, RangeOfADayOrWeekCount) {
    struct Case {
        int Count, Most;
        bool Refused;
    };
    // Both ends of the range are allowed: 0 and the maximum pass, while -1 and one above the
    // maximum are refused.
    const Case cases[] = {
        {0, statutory::MostSSPDays, false},          {366, statutory::MostSSPDays, false},
        {367, statutory::MostSSPDays, true},         {40000, statutory::MostSSPDays, true},
        {-1, statutory::MostSSPDays, true},          {52, statutory::MostStatutoryPayWeeks, false},
        {53, statutory::MostStatutoryPayWeeks, true}};
    for (const Case& c : cases)
        EXPECT_EQ(statutory::CountOutOfRange(c.Count, c.Most, "weeks").has_value(), c.Refused) << c.Count;
    EXPECT_EQ(statutory::CountOutOfRange(400, statutory::MostSSPDays, "SSP days")->Text,
              "The number of SSP days must be a whole number from 0 to 366.\n\nReturn and correct it.");
}

TEST(StatutoryCounts, HundredSSPDaysAskAboutAVeryHighPayment) {
    statutory_test::StatutoryFixture f;
    // The expected 1451.00 over 100 days is 14.51 a day; 30 such days make the 435.30 that raises
    // no question below.
    const double amount = statutory::SSPAmount(f.Employee, f.Tax, 1, 1500, 100);
    const auto question = statutory::VeryHighSSPQuestion(amount, f.Tax, 5);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->Title, "Very high SSP payment.");
    EXPECT_NE(question->Text.find("(\xA3"
                                  "1451.00)"),
              std::string::npos);
    EXPECT_FALSE(statutory::VeryHighSSPQuestion(435.30, f.Tax, 5)); // just under 6 whole weeks
}

} // namespace lel_test
