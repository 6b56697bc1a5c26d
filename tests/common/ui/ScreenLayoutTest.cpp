/*
 * Pins down the arithmetic behind screen placement and number text with plain values, no window or
 * font needed. Positions and sizes go in as numbers, text widths included, so each expected result
 * can be worked out by hand. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include "common/NumberText.h"
#include "common/ScreenLayout.h"

using namespace common;

TEST(ZoomFrames, StepsFollowTheWindowOpeningSpeed) {
    const TwipRect start{1000, 1000, 100, 100};
    const TwipRect target{2000, 500, 6100, 4100};
    struct Case {
        int speed;
        std::size_t frames;
    } cases[] = {{195, 0}, {199, 0}, {200, 0}, {194, 6}, {170, 30}, {0, 200}};
    // The frame count is 200 less the speed: 170 gives 30 and 194 gives 6. At 195, where five
    // would be left, there are none.
    for (const auto& c : cases)
        EXPECT_EQ(ZoomFrames(start, target, c.speed).size(), c.frames) << c.speed;
}

TEST(ZoomFrames, EndsOnTheTargetRectangle) {
    const TwipRect start{1000, 1000, 100, 100};
    const TwipRect target{2000, 500, 6100, 4100};
    auto frames = ZoomFrames(start, target, 170);
    // Stops the test here on a wrong count, since frames[0] and back() are undefined on an empty
    // vector.
    ASSERT_EQ(frames.size(), 30u);
    // The first frame is already one step along, not the start itself: Left gains 1000/30, about
    // 33.3.
    EXPECT_NEAR(frames[0].Left, 1000 + 1000.0 / 30, 0.01);
    EXPECT_NEAR(frames[0].Top, 1000 - 500.0 / 30, 0.01);
    EXPECT_NEAR(frames.back().Left, 2000, 0.01);
    EXPECT_NEAR(frames.back().Top, 500, 0.01);
    EXPECT_NEAR(frames.back().Width, 6100, 0.01);
    EXPECT_NEAR(frames.back().Height, 4100, 0.01);
}

TEST(ScreenLayout, StartSquareIsCentredOnTheControl) {
    TwipRect r = ZoomStartSquare(500, 300, 1200, 2400, 1000, 400);
    EXPECT_EQ(r.Left, 500 + 1200 + 500 - 50);
    EXPECT_EQ(r.Top, 300 + 2400 + 200 - 50);
    EXPECT_EQ(r.Width, 100);
    EXPECT_EQ(r.Height, 100);
}

TEST(ScreenLayout, CentreFormPositionRoundsToWholeTwips) {
    ScreenGeometry g;
    g.ScreenCentreX = 5660;
    g.ScreenCentreY = 3870;
    TwipPosition p = CentreFormPosition(g, 4001, 3000);
    EXPECT_EQ(p.Left, 3660); // 5660 − 2000.5 = 3659.5, rounded up
    EXPECT_EQ(p.Top, 2370);
}

TEST(PadText, BlankCounts) {
    struct Case {
        int width;
        double textWidth;
        int blanks;
        int boxBlanks;
    } cases[] = {
        {1000, 1200, 0, 0}, // wider than the width: no blanks
        {1000, 880, 1, 0},  // exactly 120 spare: one blank; no room in a box
        {1000, 881, 0, 0},  // just under 120 spare
        {900, 720, 1, 1},   // box: 180 spare gives 4 − 3
        {900, 300, 5, 10},  // 600 spare: 5 blanks; box 13 − 3
    };
    // Plain text gets one blank per whole 120 spare; a box divides more finely, then drops three,
    // stopping at zero.
    for (const auto& c : cases) {
        EXPECT_EQ(PadBlankCount(c.width, c.textWidth), c.blanks) << c.width << " " << c.textWidth;
        EXPECT_EQ(PadBoxBlankCount(c.width, c.textWidth), c.boxBlanks) << c.width << " " << c.textWidth;
    }
}

TEST(NumberText, AmountsAndLeadingValues) {
    EXPECT_EQ(FormatAmountText(1234.5), "1234.50");
    EXPECT_EQ(FormatAmountText(0), "0.00");
    // A negative that rounds to zero must lose its sign.
    EXPECT_EQ(FormatAmountText(-0.001), "0.00");
    EXPECT_EQ(FormatAmountText(-12.346), "-12.35");
    EXPECT_EQ(FormatAmountText(123456.789), "123456.79");
    EXPECT_DOUBLE_EQ(LeadingValue("   12.5abc"), 12.5);
    EXPECT_DOUBLE_EQ(LeadingValue("-3.25"), -3.25);
    // Text without a leading number reads as 0, just like a real zero.
    EXPECT_DOUBLE_EQ(LeadingValue("abc"), 0);
    EXPECT_DOUBLE_EQ(LeadingValue("1.2.3"), 1.2);
    EXPECT_DOUBLE_EQ(LeadingValue(""), 0);
}
