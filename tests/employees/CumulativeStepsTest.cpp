#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "employees/CumulativeSteps.h"

using namespace employees;
using enum WizardPage;
using enum StepFocus;

TEST(CumulativeSteps, NextLeadsOnByTheOptionChosen) {
    struct Case {
        WizardPage From;
        int Option;
        std::optional<WizardStep> To;
    };
    const Case cases[] = {
        {NewFirst, 0, WizardStep{JoinerOptions, Next}},
        {NewFirst, 1, WizardStep{Totals1, FirstBox}},
        {JoinerOptions, 0, WizardStep{P45, PayWhenCodeGiven}},
        {JoinerOptions, 1, WizardStep{BeginningOfYear, Finish}},
        {JoinerOptions, 2, WizardStep{LateP45, NextWhenCodeGiven}},
        {JoinerOptions, 3, WizardStep{P46, NextWhenCodeGiven}},
        {P45, 0, WizardStep{P45Finish, Finish}},
        {LateP45, 0, WizardStep{LateP45Finish, Finish}},
        {P46, 0, WizardStep{P46Finish, Finish}},
        {Totals1, 0, WizardStep{Totals2, NextWhenNICGiven}},
        {Totals2, 0, WizardStep{Totals3, FirstBox}},
        {Totals3, 0, WizardStep{Totals4, FirstBox}},
        {Totals4, 0, WizardStep{TotalsFinish, Finish}},
        {ChangeFirst, 0, WizardStep{ChangePrevious, FirstBox}},
        {ChangeFirst, 1, WizardStep{Change1, FirstBox}},
        {ChangeFirst, 2, WizardStep{NewFirst, Next}}, // the take-on again
        {Change1, 0, WizardStep{Change2, FirstBox}},
        {Change2, 0, WizardStep{Change3, FirstBox}},
        {Change3, 0, WizardStep{Change4, FirstBox}},
        {Change4, 0, WizardStep{Change5, FirstBox}},
        {Change5, 0, WizardStep{ChangeFinish, Finish}},
        // The finishing pages end by Finish alone.
        {BeginningOfYear, 0, std::nullopt},
        {P45Finish, 0, std::nullopt},
        {LateP45Finish, 0, std::nullopt},
        {P46Finish, 0, std::nullopt},
        {TotalsFinish, 0, std::nullopt},
        {ChangePrevious, 0, std::nullopt},
        {ChangeFinish, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextStep(c.From, c.Option), c.To) << static_cast<int>(c.From) << " option " << c.Option;
}

TEST(CumulativeSteps, BackRetracesNextAndAFirstPageHasNoBack) {
    EXPECT_FALSE(BackStep(NewFirst));
    EXPECT_FALSE(BackStep(ChangeFirst));
    // Every page Next reaches goes back to the page it came from (but the take-on begun again from the
    // change wizard, whose first page has no Back).
    const struct {
        WizardPage From;
        int Option;
    } forward[] = {{NewFirst, 0},      {NewFirst, 1},      {JoinerOptions, 0}, {JoinerOptions, 1},
                   {JoinerOptions, 2}, {JoinerOptions, 3}, {P45, 0},           {LateP45, 0},
                   {P46, 0},           {Totals1, 0},       {Totals2, 0},       {Totals3, 0},
                   {Totals4, 0},       {ChangeFirst, 0},   {ChangeFirst, 1},   {Change1, 0},
                   {Change2, 0},       {Change3, 0},       {Change4, 0},       {Change5, 0}};
    for (const auto& f : forward) {
        const auto to = NextStep(f.From, f.Option);
        ASSERT_TRUE(to);
        const auto back = BackStep(to->To);
        ASSERT_TRUE(back) << static_cast<int>(to->To);
        EXPECT_EQ(back->To, f.From) << static_cast<int>(to->To);
    }
    // Where the focus lands going back: on the pages of options Next, on the totals pages whose first box
    // Enter would leave at once Next, on the change wizard's statutory and other totals Back.
    EXPECT_EQ(BackStep(Totals3), (WizardStep{Totals2, Next}));
    EXPECT_EQ(BackStep(TotalsFinish), (WizardStep{Totals4, Next}));
    EXPECT_EQ(BackStep(P45Finish), (WizardStep{P45, FirstBox}));
    EXPECT_EQ(BackStep(Change4), (WizardStep{Change3, Back}));
    EXPECT_EQ(BackStep(Change5), (WizardStep{Change4, Back}));
    EXPECT_EQ(BackStep(ChangeFinish), (WizardStep{Change5, FirstBox}));
}

TEST(CumulativeSteps, CancelAsksOnThePagesThatTakeFigures) {
    const WizardPage asks[] = {P45,       P45Finish, LateP45, LateP45Finish, P46,
                               P46Finish, Totals1,   Change1, Change2};
    for (int p = 0; p <= static_cast<int>(ChangeFinish); ++p) {
        const auto page = static_cast<WizardPage>(p);
        EXPECT_EQ(AsksBeforeCancel(page), std::find(std::begin(asks), std::end(asks), page) != std::end(asks))
            << p;
        EXPECT_EQ(IsChangePage(page), p >= static_cast<int>(ChangeFirst)) << p;
        EXPECT_EQ(IsFieldPage(page), page == Totals3 || page == Totals4 || page == Change4 || page == Change5)
            << p;
    }
}
