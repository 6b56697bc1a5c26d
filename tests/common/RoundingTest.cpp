#include <gtest/gtest.h>

#include "common/Rounding.h"

namespace {

using namespace common;

TEST(Rounding, RoundToPence) {
    const std::pair<double, double> cases[] = {
        {2.345, 2.35}, {2.344, 2.34}, {-2.345, -2.34}, {0.005, 0.01}, {0, 0}, {1234.5649, 1234.57}, {10.994, 10.99},
        {0.1349, 0.14},   {0.1449, 0.15},  {0.2249, 0.23},  {-0.0049, 0.0}, {0.0049, 0.01},
    };
    for (auto [x, want] : cases) EXPECT_DOUBLE_EQ(RoundToPence(x), want) << x;
    EXPECT_FLOAT_EQ(RoundToPenceSingle(2.345f), 2.35f);
}

TEST(Rounding, RoundUpToPenceTakesAnyFractionOfAPenny) {
    const std::pair<double, double> cases[] = {
        {101.4001, 101.41}, {101.40, 101.40}, {0.001, 0.01}, {72.55, 72.55}, {1.01, 1.01}, {12.3456, 12.35},
    };
    for (auto [x, want] : cases) EXPECT_DOUBLE_EQ(RoundUpToPence(x), want) << x;
}

TEST(Rounding, NICRoundsAnExactHalfpennyDown) {
    const std::pair<double, double> cases[] = {
        {72.3251, 72.33}, {0.1259, 0.13}, {0.125, 0.12}, {142.415, 142.41}, {142.4151, 142.42},
        {0.124, 0.12},    {10.0, 10.0},   {55.0049, 55.0},
    };
    for (auto [x, want] : cases) EXPECT_DOUBLE_EQ(RoundNICToPence(x), want) << x;
}

TEST(Rounding, StoredHalfPennyRoundsDownOnTheDecimalAmount) {
    EXPECT_FLOAT_EQ(RoundHalfDownToPenceSingle(12.345f), 12.34f);
    EXPECT_FLOAT_EQ(RoundHalfDownToPenceSingle(12.346f), 12.35f);
    EXPECT_DOUBLE_EQ(DecimalOf(12.346f), 12.346);
}

} // namespace
