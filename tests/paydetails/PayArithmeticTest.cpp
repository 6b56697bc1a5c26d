/*
 * Checks the arithmetic behind the pay forms from tables of inputs and expected results: salary
 * from hours and rate, and what leaving one box does to the others. The functions take the box
 * values and the figure held so far, and return the figure to hold next with the boxes to rewrite,
 * so no window is needed. Two rules recur: a typed figure that merely repeats the rounded one on
 * show must not replace the finer one held, and an empty optional means that a box is left alone.
 */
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
    // Formula 2 takes a year as 52 weeks: 37.5 x 10 x 52 / 12 = 1625.00. Formula 1 takes it as 365
    // days, each a seventh of a week: 37.5 / 7 x 10 x 365 / 12 = 1629.46. 0 gives the same as 1.
    const SalaryCase cases[] = {
        {2, 37.5, 10.00, "1625.00"}, {1, 37.5, 10.00, "1629.46"}, {0, 37.5, 10.00, "1629.46"},
        {2, 0, 10.00, "0.00"},       {2, 20, 9.25, "801.67"},     {1, 16, 7.5, "521.43"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::FormatAmountText(ShownSalary(c.formula, c.hours, static_cast<float>(c.rate))),
                  c.salary)
            << c.formula << " " << c.hours << " " << c.rate;
}

// held is the rate before the box is left, rate the one expected afterwards.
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
    // At 10.00 an hour 37.5 hours give 1625.00, so a typed 1700 sets the rate to 1700 x 12 / 52 /
    // 37.5 = 10.4615, while 1625.01 is within a penny and keeps it. Without hours there is nothing
    // to divide by: the held rate stays, and the hours are reported missing for the positive
    // salary but not for nought or -5.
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
    // The full rate behind a salary of 1700, shown as 10.46. Were the shown figure taken over, the
    // salary would fall to 10.46 x 37.5 x 52 / 12 = 1699.75. 10.465 is 0.0035 away and keeps the
    // held rate; 10.47 is 0.0085 away and replaces it.
    const float held = 10.461538f;
    const struct {
        double typed;
        float expected;
    } cases[] = {{10.46, held}, {10.465, held}, {10.47, 10.47f}, {11, 11.0f}, {0, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RateAfterRateBox(held, c.typed), c.expected) << c.typed;
}

TEST(PayArithmetic, RegistrarSuperannuationAndPensionableSalary) {
    // The deduction is half a percent: 600 gives 3.00. 301 gives 1.505 and 303 gives 1.515, and
    // both half pennies go down.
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
    // kept is the deduction held before, expectKept the one held after. Leaving Monthly at 1.60
    // with 1.55 kept gives 1.60 / 0.005 = 320 for the other box; 1.555 is too near 1.55 to count,
    // so that box is not rewritten.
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
        // Asserted, because the value is dereferenced below and a wrongly empty one must end the
        // test first.
        ASSERT_EQ(r.Other.has_value(), c.other.has_value()) << c.name;
        if (c.other) {
            EXPECT_NEAR(*r.Other, *c.other, 1e-9) << c.name;
        }
    }
}

struct PostLineCase {
    PostLineBox Left;
    PostLineBoxes Boxes;
    bool Refused;
    float Rate;                        // held from now on
    std::optional<const char*> Salary; // the salary box, when it changes
    std::optional<float> RateShown;
};

// 52 weeks a year; the line stands at 20 hours at 9.25 an hour, 801.67 a month.
TEST(PayArithmetic, LeavingABoxOfASeveralPostsLine) {
    const float held = 9.25f;
    // Leaving the hours or the rate works out the salary: 37.5 x 9.25 x 52 / 12 = 1503.125, shown
    // as 1503.13. Leaving the salary works back to the rate: 1000 x 12 / 52 / 20 = 11.538462.
    const PostLineCase cases[] = {
        {PostLineBox::Hours, {20, 9.25, 801.67}, false, 9.25f, "801.67", std::nullopt},
        {PostLineBox::Hours, {37.5, 9.25, 801.67}, false, 9.25f, "1503.13", std::nullopt},
        {PostLineBox::Rate, {20, 10.00, 801.67}, false, 10.0f, "866.67", std::nullopt},
        // Within half a penny of the held rate the box only shows it to the penny.
        {PostLineBox::Rate, {20, 9.254, 801.67}, false, 9.25f, "801.67", std::nullopt},
        {PostLineBox::Rate, {20, 9.256, 801.67}, false, 9.256f, "802.19", std::nullopt},
        // A salary a penny from the one shown keeps the rate; two pence sets it.
        {PostLineBox::Salary, {20, 9.25, 801.67}, false, 9.25f, std::nullopt, 9.25f},
        {PostLineBox::Salary, {20, 9.25, 801.68}, false, 9.25f, std::nullopt, 9.25f},
        {PostLineBox::Salary, {20, 9.25, 801.69}, false, 9.250269f, std::nullopt, 9.250269f},
        {PostLineBox::Salary, {20, 9.25, 1000}, false, 11.538462f, std::nullopt, 11.538462f},
        // A salary without hours is refused and stands as typed.
        {PostLineBox::Salary, {0, 9.25, 500}, true, 9.25f, std::nullopt, std::nullopt},
        {PostLineBox::Salary, {0, 12.00, 0.01}, true, 9.25f, std::nullopt, std::nullopt},
        {PostLineBox::Salary, {0, 9.25, 0}, false, 9.25f, std::nullopt, 9.25f},
        // The overtime rate leaves the line as it stands, a changed rate box too.
        {PostLineBox::Overtime, {20, 12.00, 900}, false, 9.25f, std::nullopt, std::nullopt},
    };
    for (const PostLineCase& c : cases) {
        const PostLineLeft left = LeavePostLineBox(FiftyTwoWeekFormula, c.Left, c.Boxes, held);
        const std::string what = std::to_string(static_cast<int>(c.Left)) + " " +
                                 std::to_string(c.Boxes.Hours) + " " + std::to_string(c.Boxes.Rate) + " " +
                                 std::to_string(c.Boxes.Salary);
        EXPECT_EQ(left.HoursMissing, c.Refused) << what;
        EXPECT_EQ(left.SalaryAwaitsHours, c.Refused) << what;
        // Fine enough to tell 9.250269 from the held 9.25, which lie 0.00027 apart.
        EXPECT_NEAR(left.Rate, c.Rate, 1e-5) << what;
        ASSERT_EQ(left.Salary.has_value(), c.Salary.has_value()) << what;
        if (c.Salary) {
            EXPECT_EQ(common::FormatAmountText(*left.Salary), *c.Salary) << what;
        }
        ASSERT_EQ(left.RateShown.has_value(), c.RateShown.has_value()) << what;
        if (c.RateShown) {
            EXPECT_NEAR(*left.RateShown, *c.RateShown, 1e-5) << what;
        }
    }
}

// A line whose salary was refused for want of hours, at 52 weeks a year: the salary stands until the
// hours come, and then gives the rate.
TEST(PayArithmetic, ASalaryWaitingForItsHours) {
    const float held = 9.25f;
    struct Case {
        const char* What;
        PostLineBox Left;
        PostLineBoxes Boxes;
        bool BackToSalary;
        // Refused is the complaint made on this leave; StillWaiting is the state carried on, which
        // can last without a fresh complaint.
        bool Refused, StillWaiting;
        float Rate;
        std::optional<const char*> Salary;
        std::optional<float> RateShown;
    };
    // With a salary waiting, leaving the hours box no longer works out the salary: the 1000 stands
    // and 20 hours give the rate 11.538462. A changed rate ends the wait the other way, and with
    // nought hours the salary becomes 0.00.
    const Case cases[] = {
        {"hours given", PostLineBox::Hours, {20, 9.25, 1000}, false, false, false, 11.538462f, std::nullopt,
         11.538462f},
        {"no hours, on", PostLineBox::Hours, {0, 9.25, 1000}, false, true, true, 9.25f, std::nullopt,
         std::nullopt},
        {"no hours, back to the salary", PostLineBox::Hours, {0, 9.25, 1000}, true, false, true, 9.25f,
         std::nullopt, std::nullopt},
        {"rate passed unchanged", PostLineBox::Rate, {0, 9.25, 1000}, false, false, true, 9.25f, std::nullopt,
         std::nullopt},
        {"rate changed", PostLineBox::Rate, {0, 10.00, 1000}, false, false, false, 10.0f, "0.00",
         std::nullopt},
        {"overtime", PostLineBox::Overtime, {0, 9.25, 1000}, false, false, true, 9.25f, std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        // The true says that the salary was refused earlier. The last argument, going back to the
        // salary box, holds off the complaint but not the wait.
        const PostLineLeft left =
            LeavePostLineBox(FiftyTwoWeekFormula, c.Left, c.Boxes, held, true, c.BackToSalary);
        EXPECT_EQ(left.HoursMissing, c.Refused) << c.What;
        EXPECT_EQ(left.SalaryAwaitsHours, c.StillWaiting) << c.What;
        EXPECT_NEAR(left.Rate, c.Rate, 1e-5) << c.What;
        ASSERT_EQ(left.Salary.has_value(), c.Salary.has_value()) << c.What;
        if (c.Salary) {
            EXPECT_EQ(common::FormatAmountText(*left.Salary), *c.Salary) << c.What;
        }
        ASSERT_EQ(left.RateShown.has_value(), c.RateShown.has_value()) << c.What;
        if (c.RateShown) {
            EXPECT_NEAR(*left.RateShown, *c.RateShown, 1e-5) << c.What;
        }
    }
}

TEST(PayArithmetic, SeveralPostsTotalsAddTheLinesAsTheyStand) {
    std::array<PostLineBoxes, 5> lines{};
    EXPECT_EQ(TotalOfPostLines(lines).Hours, 0);
    EXPECT_EQ(TotalOfPostLines(lines).Salary, 0);
    lines[0] = {20, 9.25, 801.67};
    lines[2] = {17.5, 11, 834.17};
    // 0.01 hours at nought would earn nothing, so this penny shows that the total adds the salary
    // box and does not work it out again.
    lines[4] = {0.01, 0, 0.01};
    const PostLineTotals totals = TotalOfPostLines(lines);
    EXPECT_EQ(common::FormatAmountText(totals.Hours), "37.51");
    EXPECT_EQ(common::FormatAmountText(totals.Salary), "1635.85");
}

} // namespace
