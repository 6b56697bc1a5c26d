/*
 * Checks how extra payments are edited and stored. ExtraItemsOf reads the record into a list of
 * items, the test changes that list, and the list is then either compared with the record by
 * ExtraItemsChangePension or written back by StoreExtraItems. Storing may refuse the list or show
 * a message, and it updates the pensionable pay where that applies.
 */
#include "payrun/ExtraItems.h"

#include <gtest/gtest.h>

#include "PayrunFixture.h"

TEST(ExtraItems, PensionChangeAndRefusals) {
    store::TempAdjustmentRecord a{};
    a.ExtraPaymentAmount[0] = 100;
    a.ExtraPaymentPensionable[0] = 1;
    auto items = payrun::ExtraItemsOf(a, payrun::ExtraKind::Payments);
    EXPECT_TRUE(items[0].Pension);
    struct Case {
        double amount;
        bool pension;
        bool changed;
    };
    // The record holds 100 as pensionable. A difference of 0.0005 is taken as no change, a penny
    // counts, and so does removing either the amount or the switch.
    for (const auto& c : std::vector<Case>{{100, true, false},
                                           {100.0005, true, false},
                                           {100.01, true, true},
                                           {100, false, true},
                                           {0, false, true}}) {
        auto changed = items;
        changed[0].Amount = c.amount;
        changed[0].Pension = c.pension;
        EXPECT_EQ(payrun::ExtraItemsChangePension(a, payrun::ExtraKind::Payments, changed), c.changed)
            << c.amount;
    }
    // Unticking a pension switch counts even at 0.
    a.ExtraPaymentAmount[0] = 0;
    // The items are read again after the amount is set to 0, so the switch is the one difference
    // left.
    items = payrun::ExtraItemsOf(a, payrun::ExtraKind::Payments);
    items[0].Pension = false;
    EXPECT_TRUE(payrun::ExtraItemsChangePension(a, payrun::ExtraKind::Payments, items));
}

TEST(ExtraItems, StoringByEmployeeAndStatutoryPay) {
    auto r = payrun_test::NewEmployee(1, "Ann", "Nurse");
    payrun_test::SetPost(r, 1, 1500, 37.5f, 9.23f);
    r.PensionScheme = 1;
    r.WholeTimeHours = 37.5f;
    const auto snapshot = payrun::TakeSnapshot(r);
    const payrun::PensionRecalculationInput in{r, snapshot, 1};
    struct Case {
        double amount;
        int category, ssp;
        bool stored;
        std::string title;
        float pensionable;
    };
    // An amount of -0.004 passes and is stored as it is, while -0.006 is refused. A bonus of 50
    // raises 1500 to 1550, but with SSP days present it is stored with a message and the
    // pensionable pay stays at 1500.
    const std::vector<Case> cases = {
        {-0.004, 1, 0, true, "", 1500},
        {-0.006, 1, 0, false, "Negative amounts", 1500},
        {50, 1, 0, true, "", 1550},
        {50, 1, 2, true, "Extra pension addition and SSP/SMP present", 1500},
        {50, 4, 0, true, "Pension deduction is set elsewhere", -1},
    };
    for (const auto& c : cases) {
        store::TempAdjustmentRecord a = payrun::FreshAdjustment(r);
        a.SSPDays = static_cast<std::int16_t>(c.ssp);
        auto items = payrun::ExtraItemsOf(a, payrun::ExtraKind::Payments);
        items[0] = {c.amount, "Bonus", true, true, true};
        platform::ScriptedPrompter prompter;
        EXPECT_EQ(payrun::StoreExtraItems(in, c.category, payrun::ExtraKind::Payments, items, a, prompter),
                  c.stored);
        EXPECT_EQ(prompter.History().empty() ? "" : prompter.History().front().Title, c.title);
        // A negative expected figure, as in the category 4 case, means that the pensionable pay is
        // not checked.
        if (c.pensionable >= 0) {
            EXPECT_NEAR(a.EmployeePensionablePay, c.pensionable, 0.005) << c.amount;
        }
        if (c.stored) {
            EXPECT_FLOAT_EQ(a.ExtraPaymentAmount[0], static_cast<float>(c.amount));
            EXPECT_EQ(a.ExtraPaymentPensionable[0], 1);
        }
    }
}
