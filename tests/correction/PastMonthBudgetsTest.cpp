// Re-allocating a calculated month's pay to other budgets.
#include <gtest/gtest.h>

#include "CorrectionFixture.h"
#include "WriteHook.h"
#include "correction/PastMonthBudgets.h"

using correction_test::Practice;

namespace {

// The fixture inherits Practice, so each test starts from its own data set and session. Budgets 1
// and 3 get names here because the tests expect them as the original budget and as a choice.
struct PastMonthBudgets : ::testing::Test, Practice {
    PastMonthBudgets() {
        // The flush switch lives outside the fixture, so the destructor turns it on again for
        // whatever test runs next.
        platform::SetFlushToDisk(false);
        Session.Practice.BudgetNames[1] = "Practice staff";
        Session.Practice.BudgetNames[3] = "Nursing";
    }
    ~PastMonthBudgets() override { platform::SetFlushToDisk(true); }

    // Reads one employee's whole record for a month without decoding it, so that a comparison also
    // covers bytes that no named field shows.
    std::vector<unsigned char> RawBytes(int e, int m) {
        std::vector<unsigned char> b(store::MonthlyRecordLength);
        Data.Records("Monthly.p07", store::MonthlyRecordLength)
            .ReadBytes(store::MonthlyRecordNumber(e, m), b.data());
        return b;
    }
};

} // namespace

TEST_F(PastMonthBudgets, OnlyTheShownPostsBudgetFieldsChange) {
    // The clerk's post 3 is not in use; the stored record holds figures there all the same.
    RunMonths(1, 1);
    {
        // Posts count from 0 in the record, so index 2 is post 3.
        auto m = RawMonthly(2, 1);
        m.PostSalaryBudgetPercent[2] = 55;
        m.PostBudgetHead[2] = 7;
        Data.Records("Monthly.p07", store::MonthlyRecordLength)
            .Write(store::MonthlyRecordNumber(2, 1), m);
    }
    // Taken after the planted figures are written, so they count as part of what must survive the
    // save.
    const auto before = RawBytes(2, 1);
    auto month = correction::LoadBudgetMonth(Data, Session.Practice, 2, 1);
    ASSERT_FALSE(month.Refusal);
    EXPECT_EQ(month.Name, "Bob Clerk");
    EXPECT_TRUE(month.Rows[0].Shown && month.Rows[1].Shown);
    EXPECT_FALSE(month.Rows[2].Shown);
    EXPECT_DOUBLE_EQ(month.Rows[0].Payment, 800);
    EXPECT_EQ(month.Rows[0].OriginalBudget, "Practice staff");
    // Head is a budget's number: 3 is "Nursing" in the session's names.
    month.Rows[0].Head = 3;
    month.Rows[0].Salary = 50;
    month.Rows[1].Head = 0; // not allocated to a budget
    month.Rows[1].Pension = -5;
    // Neither head 0 nor a negative percentage is a reason to refuse.
    ASSERT_FALSE(correction::BudgetSaveRefusal(2, 1, month));
    EXPECT_FALSE(correction::BudgetPercentageAbove100(month));
    correction::SaveBudgetSettings(Data, 2, 1, month);

    const auto after = RawBytes(2, 1);
    const auto m = RawMonthly(2, 1);
    EXPECT_EQ(m.PostBudgetHead[0], 3);
    EXPECT_EQ(m.PostSalaryBudgetPercent[0], 50);
    EXPECT_EQ(m.PostBudgetHead[1], 0);
    EXPECT_EQ(m.PostPensionBudgetPercent[1], -5);
    EXPECT_EQ(m.PostBudgetHead[2], 7);
    EXPECT_EQ(m.PostSalaryBudgetPercent[2], 55);
    // Every byte outside the budget fields is as stored.
    const auto& layout = store::MonthlyLayout();
    // Marks each byte belonging to the four budget arrays. An array covers Size * Count bytes from
    // its Offset, which takes in the elements of all posts.
    std::vector<bool> budgetByte(before.size(), false);
    for (const char* f :
         {"PostBudgetHead", "PostSalaryBudgetPercent", "PostNICBudgetPercent", "PostPensionBudgetPercent"}) {
        const auto* spec = layout.Find(f);
        for (int i = 0; i < spec->Size * spec->Count; ++i)
            budgetByte[static_cast<size_t>(spec->Offset + i)] = true;
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!budgetByte[i]) {
            ASSERT_EQ(before[i], after[i]) << i;
        }
    EXPECT_EQ(RawMonthly(1, 1).PostBudgetHead[0], 1); // another employee's month is untouched
}

TEST_F(PastMonthBudgets, MonthsThatCannotBeReallocatedAndMissingChoicesAreRefused) {
    RunMonths(1, 1);
    // Only month 1 has been run, so month 2 has nothing to load.
    EXPECT_EQ(correction::LoadBudgetMonth(Data, Session.Practice, 1, 2).Refusal->Title,
              "No calculations done.");
    EXPECT_EQ(correction::LoadBudgetMonth(Data, Session.Practice, 4, 1).Refusal->Title,
              "Does not apply to registrars");
    auto nurse = correction::LoadBudgetMonth(Data, Session.Practice, 1, 1);
    EXPECT_EQ(nurse.Rows[1].Shown, false); // one post shows one row
    EXPECT_EQ(correction::BudgetSaveRefusal(1, 0, nurse)->Text, "You have failed to choose a month.");
    EXPECT_EQ(correction::BudgetSaveRefusal(0, 1, nurse)->Text, "You have failed to choose an employee.");
    // Head -1 means that nothing was chosen, unlike 0, which is the valid choice of no budget.
    nurse.Rows[0].Head = -1;
    EXPECT_EQ(correction::BudgetSaveRefusal(1, 1, nurse)->Title, "Budget setting missing");
    nurse.Rows[0].Head = 1;
    // The limit itself is allowed: 100.0 passes and 100.01 is the first value here to be reported.
    nurse.Rows[0].NI = 100.0;
    EXPECT_FALSE(correction::BudgetPercentageAbove100(nurse));
    nurse.Rows[0].NI = 100.01;
    EXPECT_TRUE(correction::BudgetPercentageAbove100(nurse));
    // A choice's position in the list equals its head number, with 0 for no budget.
    EXPECT_EQ(correction::BudgetChoices(Session.Practice)[0], "Not allocated to a budget");
    EXPECT_EQ(correction::BudgetChoices(Session.Practice)[3], "Nursing");
}
