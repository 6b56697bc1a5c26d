/*
 * Checks how an annual budget is spread over the months, and how budget names and amounts are
 * checked and stored. The split tests work on plain values; the card tests pass text as typed
 * through the OK functions and then read the stored settings back. Months run from April at index
 * 0 to March at index 11, and March takes whatever the other eleven leave over.
 */
#include <gtest/gtest.h>

#include "SetupFixture.h"
#include "setup/Budgets.h"

namespace {

using setup::CardOutcome;

// The month is rounded down to the penny: 1000.06 / 12 is 83.338, so eleven months of 83.33 make
// 916.63 and March gets 83.43. At 0.11 the months round to nothing and March holds it all.
TEST(BudgetSplit, GivesElevenEqualMonthsAndTheSparePenceInMarch) {
    struct Case {
        double Annual;
        double Month;
        double March;
    } cases[] = {
        {1000.00, 83.33, 83.37},   {1000.06, 83.33, 83.43}, // 83.34 a month would overshoot
        {1200.00, 100.00, 100.00}, {0.00, 0.00, 0.00},      {0.11, 0.00, 0.11}, {99999.99, 8333.33, 8333.36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Annual);
        const auto months = setup::SplitAnnualBudget(c.Annual);
        for (int m = 0; m < 11; ++m)
            EXPECT_DOUBLE_EQ(months[static_cast<size_t>(m)], c.Month);
        EXPECT_DOUBLE_EQ(months[11], c.March);
        EXPECT_DOUBLE_EQ(setup::SumOfMonths(months), c.Annual);
        EXPECT_FALSE(setup::TotalDiffersFromMonths(months, c.Annual));
    }
}

TEST(BudgetSplit, ATotalChangedByHandPutsTheDifferenceInMarch) {
    auto months = setup::SplitAnnualBudget(1000.00);
    months[0] += 10.00; // April raised: the total follows, March stays
    EXPECT_DOUBLE_EQ(setup::SumOfMonths(months), 1010.00);
    EXPECT_DOUBLE_EQ(months[11], 83.37);
    months = setup::SplitAnnualBudget(1000.00);
    EXPECT_TRUE(setup::TotalDiffersFromMonths(months, 1010.00));
    // Less than half a penny apart counts as the same total.
    EXPECT_FALSE(setup::TotalDiffersFromMonths(months, 1000.004));
    // The other eleven months come to 916.63, and 1010.00 less that is 93.37.
    EXPECT_DOUBLE_EQ(setup::MarchForTotal(months, 1010.00), 93.37);
}

struct BudgetCard : SetupFixture {};

TEST_F(BudgetCard, NamesAreCutToTwentyCharactersAndSurviveARestart) {
    // Leading spaces go before the cut, so the twenty characters kept end in the space after 25.
    const auto left = setup::LeaveBudgetName("  A budget name of 25 chars ");
    EXPECT_TRUE(left.Cut);
    EXPECT_EQ(left.Text, "A budget name of 25 ");
    std::array<std::string, 10> names;
    names[0] = "Core staff";
    names[9] = std::string(25, 'z');
    ASSERT_EQ(setup::OkBudgetNames(names, Session, Prompter).Outcome, CardOutcome::Saved);
    const auto stored = OnDisk();
    // Box 0 is stored as budget 1, padded with spaces to twenty; index 0 keeps its fixed name.
    EXPECT_EQ(stored.BudgetNames[1], "Core staff          ");
    EXPECT_EQ(stored.BudgetNames[2], std::string(20, ' '));
    EXPECT_EQ(stored.BudgetNames[10], std::string(20, 'z'));
    EXPECT_EQ(stored.BudgetNames[0], "Not allocated to a budget");
}

TEST_F(BudgetCard, AmountsAreCheckedBeforeAnyIsStored) {
    std::array<std::string, 13> boxes;
    const auto split = setup::SplitAnnualBudget(1000.06);
    for (size_t i = 0; i < 12; ++i)
        boxes[i] = std::to_string(split[i]);
    // The thirteenth box is the annual total, after the twelve months.
    boxes[12] = "1000.06";
    for (const char* bad : {"12x", "-5.00"}) {
        SCOPED_TRACE(bad);
        auto wrong = boxes;
        // Box 3 is July, counting from April at 0, which is why the message names July and the
        // focus is 3.
        wrong[3] = bad;
        const auto r = setup::OkBudgetAmounts(2, wrong, Session, Prompter);
        EXPECT_EQ(r.Outcome, CardOutcome::Refused);
        EXPECT_EQ(r.Focus, 3);
        EXPECT_EQ(LastText(),
                  "The budget for July must be an amount of pounds from 0.00 up to 100000000.00.");
        EXPECT_DOUBLE_EQ(OnDisk().AnnualBudget[2], 0);
    }
    ASSERT_EQ(setup::OkBudgetAmounts(2, boxes, Session, Prompter).Outcome, CardOutcome::Saved);
    const auto stored = OnDisk();
    EXPECT_DOUBLE_EQ(stored.AnnualBudget[2], 1000.06);
    // Stored months count from 1, so April is 1 and March 12; the second index is the budget.
    EXPECT_DOUBLE_EQ(stored.MonthlyBudget[1][2], 83.33);
    EXPECT_DOUBLE_EQ(stored.MonthlyBudget[12][2], 83.43);
    EXPECT_DOUBLE_EQ(stored.AnnualBudget[1], 0);
}

} // namespace
