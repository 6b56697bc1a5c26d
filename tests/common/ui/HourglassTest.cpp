#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

#include "QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"

namespace {

// The shape the pointer has now, or none when no screen has set one.
std::optional<Qt::CursorShape> PointerShape() {
    const QCursor* cursor = QApplication::overrideCursor();
    if (!cursor) return std::nullopt;
    return cursor->shape();
}

// Every case starts and ends with no pointer set by a screen.
struct HourglassGuard : ::testing::Test {
    void SetUp() override {
        TestApp();
        ASSERT_EQ(PointerShape(), std::nullopt);
    }
    void TearDown() override {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

TEST_F(HourglassGuard, AThrownStepGivesThePointerBack) {
    try {
        const common::ui::Hourglass hourglass;
        EXPECT_EQ(PointerShape(), Qt::WaitCursor);
        throw std::runtime_error("Monthly.p07 could not be read");
    } catch (const std::runtime_error&) {
        EXPECT_EQ(PointerShape(), std::nullopt) << "the message would show under the hourglass";
    }
}

// Released before the step's message, the hourglass is not taken down a second time: a pointer another
// screen set stays.
TEST_F(HourglassGuard, ReleasedEarlyLeavesAnotherScreensPointer) {
    QApplication::setOverrideCursor(Qt::CrossCursor);
    {
        common::ui::Hourglass hourglass;
        EXPECT_EQ(PointerShape(), Qt::WaitCursor);
        hourglass.Release();
        EXPECT_EQ(PointerShape(), Qt::CrossCursor);
        hourglass.Release();
        EXPECT_EQ(PointerShape(), Qt::CrossCursor);
    }
    EXPECT_EQ(PointerShape(), Qt::CrossCursor);
}

// A step that turns the hourglass on and off itself (the backups, the year's transfer): on twice is one
// hourglass, off when not on changes nothing, and whatever is on when the step ends is taken down.
TEST_F(HourglassGuard, TurnedOnAndOffByTheStep) {
    QApplication::setOverrideCursor(Qt::CrossCursor);
    {
        common::ui::Hourglass hourglass(false);
        EXPECT_EQ(PointerShape(), Qt::CrossCursor);
        hourglass.Show(false);
        EXPECT_EQ(PointerShape(), Qt::CrossCursor);
        hourglass.Show(true);
        hourglass.Show(true);
        EXPECT_EQ(PointerShape(), Qt::WaitCursor);
        hourglass.Show(false);
        EXPECT_EQ(PointerShape(), Qt::CrossCursor);
        hourglass.Show(true);
    }
    EXPECT_EQ(PointerShape(), Qt::CrossCursor);
}

TEST_F(HourglassGuard, AMessageOverTheHourglassHasThePointer) {
    const common::ui::Hourglass hourglass;
    {
        const common::ui::PointerForMessage pointer;
        EXPECT_EQ(PointerShape(), Qt::ArrowCursor);
    }
    EXPECT_EQ(PointerShape(), Qt::WaitCursor);
}

} // namespace
