// The one place figures turn into text and back: what it writes and reads, and that the C library's
// locale, whatever the desktop set it to, changes none of it.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "TestLocales.h"
#include "common/NumberText.h"
#include "common/Rounding.h"

namespace {

struct Written {
    double Value;
    int Decimals;
    const char* Text;
};

// printf's "%.Nf" in the C locale: the binary value rounded, an exact half to even.
const Written FixedCases[] = {
    {1234.56, 2, "1234.56"},
    {0.125, 2, "0.12"},
    {0.375, 2, "0.38"},
    {2.5, 0, "2"},
    {3.5, 0, "4"},
    {-0.004, 2, "-0.00"},
    {37.5, 1, "37.5"},
    {1e15, 2, "1000000000000000.00"},
    {0.1, 20, "0.10000000000000000555"},
    {-12.345, 1, "-12.3"},
    {99.995, 2, "100.00"}, // held as 99.995000000000005
    {1.005, 2, "1.00"},    // held as 1.00499999999999989
};

void ExpectTheCLocalesFigures() {
    for (const auto& c : FixedCases)
        EXPECT_EQ(common::FixedText(c.Value, c.Decimals), c.Text) << c.Value << " " << c.Decimals;
    EXPECT_EQ(common::FormatAmountText(1234.565), "1234.57");
    EXPECT_EQ(common::FormatAmountText(-0.001), "0.00");
    EXPECT_EQ(common::NumberText(12.5), "12.5");
    EXPECT_EQ(common::NumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(common::NumberText(0.00001), "0.00001");
    EXPECT_EQ(common::NumberText(12.1f), "12.1");

    const struct {
        const char* Text;
        double Value;
    } leading[] = {{"1234.56", 1234.56},
                   {"  -12.5abc", -12.5},
                   {"+7.", 7},
                   {".25", 0.25},
                   {"1234,56", 1234},
                   {"1.2.3", 1.2},
                   {"abc", 0},
                   {"-", 0},
                   {"\t3", 3}};
    for (const auto& c : leading)
        EXPECT_DOUBLE_EQ(common::LeadingValue(c.Text), c.Value) << c.Text;
    EXPECT_TRUE(std::isinf(common::LeadingValue(std::string(400, '9'))));
    EXPECT_EQ(common::LeadingValue("0." + std::string(400, '0') + "1"), 0);

    const struct {
        const char* Text;
        std::optional<double> Value;
    } whole[] = {{"1234.56", 1234.56},
                 {"-0.5", -0.5},
                 {"+3", 3},
                 {"5.", 5},
                 {"1234,56", std::nullopt},
                 {" 1", std::nullopt},
                 {"1e3", std::nullopt},
                 {"", std::nullopt},
                 {".", std::nullopt},
                 {"inf", std::nullopt},
                 {"0x10", std::nullopt}};
    for (const auto& c : whole)
        EXPECT_EQ(common::NumberOf(c.Text), c.Value) << c.Text;
    EXPECT_EQ(common::NumberOf(std::string(400, '9')), std::nullopt);
    const struct {
        const char* Text;
        double Value;
    } typed[] = {{"1234,56", 1234.56}, {"37,5", 37.5}, {"1234.56", 1234.56}, {"1,234.56", 1234.56}, {"12,345,678.9", 12345678.9},
                 {"1,2,3", 1},         {",5", 0.5},    {"12,", 12},          {"abc", 0}};
    for (const auto& c : typed)
        EXPECT_DOUBLE_EQ(common::TypedAmount(c.Text), c.Value) << c.Text;
    EXPECT_EQ(common::WholeOf("2008"), 2008);
    EXPECT_EQ(common::WholeOf("-7"), -7);
    EXPECT_EQ(common::WholeOf("12a"), std::nullopt);
    EXPECT_EQ(common::WholeOf(""), std::nullopt);

    // A float's decimal: 0.5 of a K code's limit, 38.16 kept as 38.1599998.
    EXPECT_EQ(common::DecimalOf(0.5f), 0.5);
    EXPECT_EQ(common::DecimalOf(38.16f), 38.16);
}

TEST(NumberText, WritesAndReadsTheCLocalesFigures) {
    ExpectTheCLocalesFigures();
}

// The same under a desktop's locale taken whole, numbers included, as the toolkit takes it: nothing here
// goes through the C library's numbers.
TEST(NumberText, TheDesktopsLocaleChangesNoFigure) {
    const auto folder = TestLocaleFolder("de_DE.UTF-8");
    ASSERT_FALSE(folder.empty()) << "de_DE.UTF-8 could not be made with localedef (Debian's locales package)";
    ::setenv("LOCPATH", folder.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectTheCLocalesFigures();
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
}

} // namespace
