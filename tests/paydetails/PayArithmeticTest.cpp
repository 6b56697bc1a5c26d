#include <gtest/gtest.h>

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

} // namespace
