#include <gtest/gtest.h>

#include <optional>

#include "common/NumberText.h"
#include "paydetails/PayArithmetic.h"

using namespace paydetails;

namespace {

struct SalaryCase {
    int formula;
    double hours;
    double rate;
    const char* salary;
};

TEST(PayArithmetic, SalaryFromHoursAndRate) {
    const SalaryCase cases[] = {
        {2, 37.5, 10.00, "1625.00"}, {1, 37.5, 10.00, "1629.46"}, {0, 37.5, 10.00, "1629.46"},
        {2, 0, 10.00, "0.00"},       {2, 20, 9.25, "801.67"},     {1, 16, 7.5, "521.43"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::FormatAmountText(ShownSalary(c.formula, c.hours, static_cast<float>(c.rate))),
                  c.salary)
            << c.formula << " " << c.hours << " " << c.rate;
}

struct SalaryBoxCase {
    const char* name;
    int formula;
    double salary;
    double hours;
    float held;
    bool hoursMissing;
    float rate;
};

TEST(PayArithmetic, LeavingTheSalaryBox) {
    const SalaryBoxCase cases[] = {
        {"typed salary, 52 weeks", 2, 1700, 37.5, 10.0f, false, static_cast<float>(1700.0 * 12 / 52 / 37.5)},
        {"typed salary, 365 days", 1, 1700, 37.5, 10.0f, false,
         static_cast<float>(1700.0 * 12 / 365 * 7 / 37.5)},
        {"within a penny keeps the rate", 2, 1625.01, 37.5, 10.0f, false, 10.0f},
        {"stored full rate reproduces the salary", 2, 1700, 37.5, static_cast<float>(1700.0 * 12 / 52 / 37.5),
         false, static_cast<float>(1700.0 * 12 / 52 / 37.5)},
        {"salary without hours", 2, 500, 0, 10.0f, true, 10.0f},
        {"no salary and no hours", 2, 0, 0, 10.0f, false, 10.0f},
        {"negative salary without hours divides by nothing", 2, -5, 0, 10.0f, false, 10.0f},
        {"zero salary zeroes the rate", 2, 0, 37.5, 10.0f, false, 0.0f},
    };
    for (const auto& c : cases) {
        const auto r = LeaveSalaryBox(c.formula, c.salary, c.hours, c.held);
        EXPECT_EQ(r.HoursMissing, c.hoursMissing) << c.name;
        EXPECT_FLOAT_EQ(r.Rate, c.rate) << c.name;
    }
    EXPECT_EQ(common::FormatAmountText(LeaveSalaryBox(2, 1700, 37.5, 10.0f).Rate), "10.46");
    EXPECT_EQ(common::FormatAmountText(LeaveSalaryBox(1, 1700, 37.5, 10.0f).Rate), "10.43");
}

TEST(PayArithmetic, TypedRateReplacesTheHeldRateOnlyBeyondHalfAPenny) {
    const float held = 10.461538f;
    const struct {
        double typed;
        float expected;
    } cases[] = {{10.46, held}, {10.465, held}, {10.47, 10.47f}, {11, 11.0f}, {0, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RateAfterRateBox(held, c.typed), c.expected) << c.typed;
}

TEST(PayArithmetic, RegistrarSuperannuationAndPensionableSalary) {
    const struct {
        double pensionable;
        const char* monthly;
    } cases[] = {{600, "3.00"}, {301, "1.50"}, {303, "1.51"}, {310, "1.55"}, {0, "0.00"}, {30000, "150.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(common::FormatAmountText(SuperannuationFromPensionable(c.pensionable)), c.monthly)
            << c.pensionable;
    EXPECT_DOUBLE_EQ(PensionableFromSuperannuation(1.55), 310.0);
}

// Each box of the pair sets the other; a deduction within a penny of the one kept leaves the pensionable
// salary as it stands.
TEST(PayArithmetic, LeavingARegistrarSuperannuationBox) {
    using enum SuperannuationBox;
    const struct {
        const char* name;
        SuperannuationBox left;
        double value, kept;
        double expectKept;
        std::optional<double> other;
    } cases[] = {
        {"pensionable gives the deduction", Pensionable, 310, 0, 1.55, 1.55},
        {"a half penny rounds down", Pensionable, 301, 2.0, 1.50, 1.50},
        {"first deduction left sets the pensionable", Monthly, 1.55, 0, 1.55, 310},
        {"deduction as derived", Monthly, 1.55, 1.55, 1.55, std::nullopt},
        {"within a penny keeps the kept", Monthly, 1.555, 1.55, 1.55, std::nullopt},
        {"a new deduction", Monthly, 1.60, 1.55, 1.60, 320},
        {"cleared", Monthly, 0, 1.55, 0, 0},
    };
    for (const auto& c : cases) {
        const SuperannuationLeft r = LeaveSuperannuationBox(c.left, c.value, c.kept);
        EXPECT_NEAR(r.Kept, c.expectKept, 1e-9) << c.name;
        ASSERT_EQ(r.Other.has_value(), c.other.has_value()) << c.name;
        if (c.other) {
            EXPECT_NEAR(*r.Other, *c.other, 1e-9) << c.name;
        }
    }
}

} // namespace
