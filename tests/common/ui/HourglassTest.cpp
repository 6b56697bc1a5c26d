#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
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

// A screen at work with a box and a button, and the progress window over it with its Cancel.
struct InputGuard : ::testing::Test {
    QApplication& app = TestApp(); // before any widget
    QWidget screen;
    QLineEdit* box = new QLineEdit(&screen);
    QPushButton* start = new QPushButton("Start", &screen);
    QDialog progress{&screen};
    QPushButton* cancel = new QPushButton("Cancel", &progress);
    int started = 0, cancelled = 0;

    void SetUp() override {
        auto* layout = new QVBoxLayout(&screen);
        layout->addWidget(box);
        layout->addWidget(start);
        QObject::connect(start, &QPushButton::clicked, [this] { ++started; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelled; });
        screen.show();
        progress.show();
    }
    // What the clerk does while the work runs: queued, so it comes to the program only once events run.
    static void WhileTheWorkRuns(std::function<void()> clerk) {
        QTimer::singleShot(0, qApp, std::move(clerk));
    }
    void TypeAndClick() {
        QTest::keyClicks(box, "25");
        QTest::mouseClick(start, Qt::LeftButton);
    }
};

TEST_F(InputGuard, APumpDropsTheClerksInputButLetsTheProgressWindowsCancelThrough) {
    bool cameIn = false;
    WhileTheWorkRuns([&] {
        cameIn = true;
        TypeAndClick();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    common::ui::PumpHoldingInput(&progress);
    ASSERT_TRUE(cameIn) << "the pump ran the waiting events";
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(started, 0);
    EXPECT_EQ(cancelled, 1);

    // Without the window named as answering, its Cancel is dropped too.
    WhileTheWorkRuns([&] { QTest::mouseClick(cancel, Qt::LeftButton); });
    cameIn = false;
    WhileTheWorkRuns([&] { cameIn = true; });
    common::ui::PumpHoldingInput();
    ASSERT_TRUE(cameIn);
    EXPECT_EQ(cancelled, 1);

    // Once the work is over, the same keys and click act.
    TypeAndClick();
    EXPECT_EQ(box->text(), "25");
    EXPECT_EQ(started, 1);
}

TEST_F(InputGuard, AWaitEndsWhenItsEventComesOrAtItsLimitWithTheClerksInputDropped) {
    bool replied = false;
    WhileTheWorkRuns([&] { TypeAndClick(); });
    QTimer::singleShot(20, qApp, [&] { replied = true; });
    EXPECT_TRUE(common::ui::WaitHoldingInput([&] { return replied; }, 60000, common::ui::HeldInput::Dropped));
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(started, 0);

    // Nothing it waits for comes: it gives up at its limit (the outcome looked for here), not at some
    // event long after it.
    bool ranMeanwhile = false;
    WhileTheWorkRuns([&] { ranMeanwhile = true; });
    QTimer longAfter;
    longAfter.setSingleShot(true);
    longAfter.start(10000);
    EXPECT_FALSE(common::ui::WaitHoldingInput([] { return false; }, 50, common::ui::HeldInput::Dropped));
    EXPECT_TRUE(ranMeanwhile);
    EXPECT_TRUE(longAfter.isActive()) << "the wait ran on past its limit";

    TypeAndClick();
    EXPECT_EQ(box->text(), "25");
    EXPECT_EQ(started, 1);
}

} // namespace
