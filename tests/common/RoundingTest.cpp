/*
 * Checks the money rounding functions against tables of expected amounts and against references
 * built here from printed digits. The references work on the 15 significant digits a double
 * prints, so binary noise beyond them does not count as part of a penny. One fixed set of sample
 * amounts is built on first use and shared by the tests that compare with a reference. The tables
 * pin down where the functions differ: halves, negative amounts and values held in single
 * precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "common/Rounding.h"

namespace {

using namespace common;

// The text route the arithmetic replaced: print 15 significant digits, read them back, round.
double TextRound2(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    const long double scaled = std::fabs(std::strtold(buf, nullptr) * 100.0L);
    long double whole = std::floor(scaled);
    // The slack catches a half that scaling leaves a shade short, as when 2.345 comes out just
    // under 234.5. The sign is put back after rounding, so halves go away from nought on both
    // sides.
    if (scaled - whole >= 0.5L - 1e-12L) whole += 1.0L;
    return static_cast<double>(std::copysign(whole, static_cast<long double>(x)) / 100.0L);
}

// The printed 15 digits rounded to pence in whole numbers, by mode: 0 half away from nought, 1 up,
// 2 towards nought. Exact at every size, where the text route's long double loses a decimal half
// penny above 2^18.
double DecimalTextToPence(double x, int mode) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    std::uint64_t digits = 0;
    for (const char* c = buf; *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
    // The digits count units of 10^(exponent - 14) pounds, which is 10^(exponent - 12) pence. For
    // 2.345 the digits are 234500000000000 and the exponent 0, so the divisor is 10^12, leaving
    // 234 pence and a fraction of 500000000000.
    const int toPence = std::atoi(std::strchr(buf, 'e') + 1) - 12;
    std::uint64_t pence = digits;
    std::uint64_t fraction = 0;
    std::uint64_t divisor = 1;
    for (int i = 0; i < toPence; ++i)
        pence *= 10;
    for (int i = 0; i < -toPence; ++i)
        divisor *= 10;
    if (toPence < 0) {
        pence = digits / divisor;
        fraction = digits % divisor;
    }
    // Comparing the fraction with the rest of the divisor finds a half without doubling, which
    // could overflow. For 2.345 both are 500000000000, so mode 0 gives 2.35. Mode 1 leaves
    // negative amounts alone because dropping their fraction already moves them up.
    const bool away = mode == 0   ? fraction != 0 && fraction >= divisor - fraction
                      : mode == 1 ? fraction != 0 && !std::signbit(x)
                                  : false;
    return std::copysign(static_cast<double>(pence + (away ? 1 : 0)) / 100.0, x);
}

// Amounts as the payroll meets them (pence, half pence, ten-thousandths, a hair either side) and
// any size from a hundredth of a penny to ten thousand billion pounds, both signs.
std::vector<double> MakeSampleAmounts() {
    // The fixed seed gives the same amounts on each run, so a failure can be repeated.
    std::mt19937_64 random(20070406);
    std::vector<double> sample;
    for (int i = 0; i < 50000; ++i) {
        const double pence = static_cast<double>(static_cast<std::int64_t>(random() % 50000000) - 25000000);
        const double pounds = pence / 100.0;
        // Both half penny forms aim at the same amount, but the second divides once: 234 pence
        // gives 2345 / 1000, the double nearest 2.345.
        for (double x : {pounds, pounds + 0.0001, pounds + 0.005, (pence * 10 + 5) / 1000.0,
                         std::nextafter(pounds, 1e300), std::nextafter(pounds, -1e300), pounds * 12 / 52,
                         pounds * 0.09, pounds * 1.1})
            sample.push_back(x);
        // The top 53 bits make an exact double from 0 to just under 1. Used in the exponent, it
        // spreads sizes evenly over the powers of ten instead of crowding them at the top.
        const double unit = std::ldexp(static_cast<double>(random() >> 11), -53);
        const double size = std::pow(10.0, -4 + 17 * unit);
        sample.push_back(size);
        sample.push_back(-size);
    }
    return sample;
}

const std::vector<double>& SampleAmounts() {
    static const std::vector<double> sample = MakeSampleAmounts();
    return sample;
}

// The expected values fit rounding to tenths of a penny first and then halves towards plus
// infinity: 0.1349 goes through 0.135 to 0.14, and -2.345 gives -2.34.
TEST(Rounding, RoundToPence) {
    const std::pair<double, double> cases[] = {
        {2.345, 2.35},  {2.344, 2.34},        {-2.345, -2.34}, {0.005, 0.01},
        {0, 0},         {1234.5649, 1234.57}, {10.994, 10.99}, {0.1349, 0.14},
        {0.1449, 0.15}, {0.2249, 0.23},       {-0.0049, 0.0},  {0.0049, 0.01},
    };
    for (auto [x, want] : cases)
        EXPECT_DOUBLE_EQ(RoundToPence(x), want) << x;
    EXPECT_FLOAT_EQ(RoundToPenceSingle(2.345f), 2.35f);
}

TEST(Rounding, FormatRound2KeepsTheResultOfTheTextRoute) {
    int compared = 0;
    for (double x : SampleAmounts()) {
        ASSERT_EQ(FormatRound2(x), DecimalTextToPence(x, 0)) << std::scientific << x;
        if (std::fabs(x) < 262144) {
            ASSERT_EQ(FormatRound2(x), TextRound2(x)) << std::scientific << x;
            ++compared;
        }
    }
    // Guards against the size limit above quietly leaving too few amounts compared; the sample
    // holds 550000, eleven for each turn of its loop.
    EXPECT_GT(compared, 400000);
    // Ties in the fifteenth digit go to the even digit, as printing does.
    for (double x : {1000000000000.125, 2000000000000.375, 100000000000.5, 0.1349999999999999, 2.675, 1.005,
                     1e-3, 9.995, 1234567.125, 1e13, 5e15})
        EXPECT_EQ(FormatRound2(x), TextRound2(x)) << x;
}

TEST(Rounding, FormatRound2RoundsADecimalHalfPennyUpAtAnySize) {
    // The text route's long double lost these above 2^18.
    const std::pair<double, double> cases[] = {
        {295248.575, 295248.58}, {-297733.045, -297733.05}, {262144.605, 262144.61},
        {0.135, 0.14},           {-0.135, -0.14},
    };
    for (auto [x, want] : cases)
        EXPECT_EQ(FormatRound2(x), want) << x;
}

TEST(Rounding, RoundUpToNextPennyTakesEveryFractionOnTheDecimal) {
    const std::pair<double, double> cases[] = {
        {207.7400769, 207.75},             // a hundredth of a penny and less still rounds up
        {207.74000000001, 207.75},         //
        {0.9 * 1000.23 * 12 / 52, 207.75}, //
        {207.75000000000003, 207.75},      // binary noise past the fifteenth digit is not a fraction
        {72.55, 72.55},                    //
        {0.0000001, 0.01},                 //
        {0, 0},                            //
        {-1.239, -1.23},                   // up is towards plus infinity
    };
    for (auto [x, want] : cases)
        EXPECT_EQ(RoundUpToNextPenny(x), want) << x;
    for (double x : SampleAmounts())
        ASSERT_EQ(RoundUpToNextPenny(x), DecimalTextToPence(x, 1)) << x;
}

// 1907.9999999999998 / 100 lies a hair under 19.08 but prints as 19.0800000000000, so it must keep
// its last penny. The nines of 19.0799999 are within the 15 digits and are cut.
TEST(Rounding, TruncateToPenceCutsTheDecimal) {
    const std::pair<double, double> cases[] = {
        {0.5 * 38.16, 19.08},
        {19.0799999, 19.07},
        {0.009, 0},
        {-1.239, -1.23},
        {1907.9999999999998 / 100, 19.08},
    };
    for (auto [x, want] : cases)
        EXPECT_EQ(TruncateToPence(x), want) << x;
    for (double x : SampleAmounts())
        ASSERT_EQ(TruncateToPence(x), DecimalTextToPence(x, 2)) << x;
}

TEST(Rounding, RoundUpToPenceTakesAnyFractionOfAPenny) {
    const std::pair<double, double> cases[] = {
        {101.4001, 101.41}, {101.40, 101.40}, {0.001, 0.01}, {72.55, 72.55}, {1.01, 1.01}, {12.3456, 12.35},
    };
    for (auto [x, want] : cases)
        EXPECT_DOUBLE_EQ(RoundUpToPence(x), want) << x;
}

// Just the exact half goes down: 142.415 gives 142.41 but 142.4151 gives 142.42. There is no
// earlier step to tenths of a penny, as 55.0049 stays at 55.00.
TEST(Rounding, NICRoundsAnExactHalfpennyDown) {
    const std::pair<double, double> cases[] = {
        {72.3251, 72.33},   {0.1259, 0.13}, {0.125, 0.12}, {142.415, 142.41},
        {142.4151, 142.42}, {0.124, 0.12},  {10.0, 10.0},  {55.0049, 55.0},
    };
    for (auto [x, want] : cases)
        EXPECT_DOUBLE_EQ(RoundNICToPence(x), want) << x;
}

// A penny held in single precision (0.00999999978) or carrying a sum's noise compares as a penny.
TEST(Rounding, APennyComparesAsAPenny) {
    struct Case {
        double amount;
        // The flags are not opposites of each other. Minus a penny is false for all three, while
        // -0.009 still counts as under, so a false atLeast does not imply under.
        bool atLeast, over, under;
    } cases[] = {
        {0.01, true, false, false},
        {static_cast<double>(0.01f), true, false, false},
        {0.03 - 0.02, true, false, false},      // 0.009999999999999998
        {0.1 + 0.2 - 0.29, true, false, false}, // 0.010000000000000009
        {-static_cast<double>(0.01f), false, false, false},
        {0.02, true, true, false},
        {static_cast<double>(0.02f), true, true, false},
        {0.009, false, false, true},
        {0.004, false, false, true},
        {-0.009, false, false, true},
        {0, false, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AtLeastAPenny(c.amount), c.atLeast) << c.amount;
        EXPECT_EQ(OverAPenny(c.amount), c.over) << c.amount;
        EXPECT_EQ(UnderAPenny(c.amount), c.under) << c.amount;
    }
}

TEST(Rounding, PenceApartComparesEachAmountInWholePence) {
    struct Case {
        double a, b;
        long long pence;
    } cases[] = {
        {100.01, 100.00, 1},
        {static_cast<double>(100.01f), 100.00, 1},     // 100.01000213623047
        {static_cast<double>(10000.01f), 10000.00, 1}, // 10000.009765625
        {1500.00, static_cast<double>(1500.00f), 0},
        {0.1 + 0.2, 0.3, 0},
        {-0.01, 0.01, 2},
        {2000.004, 2000.00, 0},
        {2000.02, 2000.00, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PenceApart(c.a, c.b), c.pence) << c.a << " " << c.b;
        // Swapping the amounts must give the same count, so the result is a distance without a
        // sign.
        EXPECT_EQ(PenceApart(c.b, c.a), c.pence) << c.b << " " << c.a;
    }
}

TEST(Rounding, StoredHalfPennyRoundsDownOnTheDecimalAmount) {
    // The float nearest 12.345 is about 12.3450003, above the half, so rounding its binary value
    // would give 12.35. Expecting 12.34 requires going back to the decimal first.
    EXPECT_FLOAT_EQ(RoundHalfDownToPenceSingle(12.345f), 12.34f);
    EXPECT_FLOAT_EQ(RoundHalfDownToPenceSingle(12.346f), 12.35f);
    EXPECT_DOUBLE_EQ(DecimalOf(12.346f), 12.346);
}

} // namespace
