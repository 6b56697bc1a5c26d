#include "payrun/NetBonus.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PayrunFixture.h"
#include "payrun/NetPay.h"
#include "payrun/PayrunSetup.h"
#include "platform/Prompter.h"

namespace {

using payrun::NetBonusOutcome;

struct NetBonus : testing::Test {
    payrun_test::SmallPractice P;
    payrun::PayrunState State;
    void SetUp() override {
        ASSERT_FALSE(payrun::BuildPayrun(P.Session, State, payrun::PayrunChoice{1, false, 0}, true));
    }
    payrun::NetBonusEmployee For(int e) { return payrun::NetBonusEmployeeOf(P.Session, State, e); }
};

TEST_F(NetBonus, PaymentRaisesTheNetByTheWantedAmount) {
    struct Case {
        int employee;
        double wanted;
    };
    // A scheme member with a pensionable extra payment of her own, a part-timer, a registrar.
    const std::vector<Case> cases = {{1, 100}, {1, 333.33}, {2, 50.5}, {4, 100}, {4, 0.01}};
    for (const auto& c : cases) {
        const auto in = For(c.employee);
        const double base = *payrun::NetPayWithBonus(in, 0);
        int steps = 0;
        const auto r = payrun::PaymentForNetBonus(in, c.wanted, [&] { ++steps; });
        ASSERT_NE(r.Outcome, NetBonusOutcome::NotReachable) << c.employee << " " << c.wanted;
        EXPECT_GT(steps, 0);
        const double net = *payrun::NetPayWithBonus(in, r.Payment);
        if (r.Outcome == NetBonusOutcome::Found) {
            EXPECT_NEAR(net - base, c.wanted, 0.005) << c.employee << " " << c.wanted;
        } else {
            // The first penny whose net falls below the wanted one.
            EXPECT_LT(net - base, c.wanted);
            EXPECT_GT(*payrun::NetPayWithBonus(in, r.Payment + 0.01) - base, c.wanted);
        }
        // Tax and NIC come off: the gross needed is more than the net wanted.
        EXPECT_GE(std::fabs(r.Payment) + 0.005, std::fabs(c.wanted)) << c.employee << " " << c.wanted;
    }
}

TEST_F(NetBonus, TheBonusIsNotPensionableAndLeavesTheOtherAdjustmentsAlone) {
    // The nurse's pension is 6 % of her pensionable pay, which the bonus does not touch: with 11 % NIC
    // and basic-rate tax a 100.00 gross gives 100 - 22 - 11 net.
    const auto in = For(1);
    const double base = *payrun::NetPayWithBonus(in, 0);
    EXPECT_NEAR(*payrun::NetPayWithBonus(in, 100) - base, 67, 0.015);
    // The uniform allowance in the first row stays; the session's record is not changed.
    EXPECT_FLOAT_EQ(P.Session.PayrunAdjustments[1].ExtraPaymentAmount[0], 25);
    EXPECT_FLOAT_EQ(P.Session.PayrunAdjustments[1].ExtraPaymentAmount[1], 0);
}

TEST_F(NetBonus, ANegativeWishFindsThePaymentThatLowersTheNetByThatMuch) {
    // The payrun takes no negative extra payment, so a negative bonus reaches the payslip as the same
    // amount deducted before tax and NIC: the month's net as the payrun works it with that deduction.
    const auto payrunNet = [&](int e, double deducted) {
        store::TempAdjustmentRecord& a = P.Session.PayrunAdjustments[static_cast<size_t>(e)];
        const store::TempAdjustmentRecord kept = a;
        for (size_t k = 0; k < 3 && deducted > 0; ++k) {
            if (std::fabs(a.DeductionAmount[k]) >= 0.005) continue;
            a.DeductionAmount[k] = static_cast<float>(deducted);
            a.DeductionBeforeTax[k] = 1;
            a.DeductionBeforeNIC[k] = 1;
            a.DeductionReducesPensionablePay[k] = 0;
            break;
        }
        store::RecordFile employees = P.Session.Data.OpenEmployeeFile();
        platform::ScriptedPrompter quiet;
        const auto r = payrun::CalculateEmployee(P.Session, State, e, employees, "", quiet);
        a = kept;
        EXPECT_TRUE(r) << e << " " << deducted;
        return r ? payrun::NetPay(r->Monthly, store::SummariseMonth(r->Monthly, {})) : 0.0;
    };
    struct Case {
        int employee;
        double wanted;
    };
    // A scheme member, a part-timer, a registrar.
    const std::vector<Case> cases = {{1, -20}, {2, -50.5}, {4, -100}, {4, -0.01}};
    for (const auto& c : cases) {
        const auto r = payrun::PaymentForNetBonus(For(c.employee), c.wanted);
        ASSERT_EQ(r.Outcome, NetBonusOutcome::Found) << c.employee << " " << c.wanted;
        EXPECT_LT(r.Payment, 0) << c.employee << " " << c.wanted;
        EXPECT_NEAR(payrunNet(c.employee, -r.Payment) - payrunNet(c.employee, 0), c.wanted, 0.005)
            << c.employee << " " << c.wanted << " " << r.Payment;
    }
}

TEST_F(NetBonus, APartnerHasNoCalculation) {
    const auto r = payrun::PaymentForNetBonus(For(5), 100);
    EXPECT_EQ(r.Outcome, NetBonusOutcome::NotReachable);
    ASSERT_TRUE(r.Message);
    EXPECT_EQ(r.Message->Text, "The NET bonus wizard does not work for this employee.");
}

TEST(NetBonusRows, FirstFreeRow) {
    struct Case {
        std::array<double, 3> amounts;
        int row;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, 0}, {{25, 0, 0}, 1}, {{25, 0.004, 3}, 1}, {{25, 0.006, 0}, 2}, {{1, 2, 3}, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(payrun::FirstFreeExtraPayment(c.amounts), c.row);
}

TEST(NetBonusRefusals, TheCalculatorNeedsAFreeRowAndNoNegativeAmount) {
    struct Case {
        std::array<double, 3> amounts;
        std::string title; // empty: the calculator opens
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, ""},
        {{10, 20, 0}, ""},
        {{0.0009, 20, 30}, ""},  // under a tenth of a penny is a free row
        {{-0.004, 0, 7}, ""},    // nor is less than half a penny below nothing negative
        {{10, 20, 30}, "There must be one zero entry."},
        {{10, -20, 30}, "There must be one zero entry."}, // all rows in use is said first
        {{-0.01, 0, 5}, "Negative amounts"},
        {{0, -250, 0}, "Negative amounts"},
    };
    for (const auto& c : cases) {
        const auto refusal = payrun::NetCalculatorRefusal(c.amounts);
        EXPECT_EQ(refusal ? refusal->Title : "", c.title) << c.amounts[0] << " " << c.amounts[1] << " " << c.amounts[2];
        if (refusal) {
            EXPECT_EQ(refusal->IconShown, platform::Icon::Error);
        }
    }
    EXPECT_EQ(payrun::NetCalculatorRefusal({1, 2, 3})->Text,
              "This calculator is designed to place an amount in one of the \"Extra Payment\" entries which will "
              "produce a certain NET increase in payment the month.\n\nThe new calculated figure requires one "
              "empty \"Extra Payments\" field.  All three sections of this screen are already in use.\n\nYou must "
              "clear one of the\"Extra Payments\" entries if you want to use this NET calculator.");
    EXPECT_EQ(payrun::NetCalculatorRefusal({-1, 0, 0})->Text,
              "You have entered a negative figure for one of the additional payments.\n\nYou must enter positive "
              "values before using the wizard to calculate a NET pay increase - if you want to deduct an amount "
              "use the user-defined deduction fields.");
}

TEST(NetBonusRefusals, NoWantedRiseIsRefusedANegativeOneIsSearchedFor) {
    struct Case {
        double wanted;
        bool refused;
    };
    const std::vector<Case> cases = {{0, true}, {0.0009, true}, {-0.0009, true}, {0.01, false}, {-0.01, false},
                                     {-50, false}, {100, false}};
    for (const auto& c : cases) {
        const auto refusal = payrun::WantedNetBonusRefusal(c.wanted);
        ASSERT_EQ(refusal.has_value(), c.refused) << c.wanted;
        if (!refusal) continue;
        EXPECT_EQ(refusal->Title, "Zero entry");
        EXPECT_EQ(refusal->Text, "You have failed to enter an amount for a NET increase this month.");
        EXPECT_EQ(refusal->IconShown, platform::Icon::Error);
    }
}

} // namespace
