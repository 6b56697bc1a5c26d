#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "QtTestSupport.h"

namespace {

// Posts `step` `depth` times over, each posting the next as it runs.
void PostChain(QObject& to, int depth, int& ran) {
    QMetaObject::invokeMethod(
        &to,
        [&to, depth, &ran] {
            ++ran;
            if (depth > 1) PostChain(to, depth - 1, ran);
        },
        Qt::QueuedConnection);
}

} // namespace

// However deep the program's posted work goes (deeper than any fixed count of rounds), with the windows
// closed meanwhile deleted and what their going posted, Settle returns once all of it has run.
TEST(Settle, RunsPostedWorkToTheEndWhateverItsDepth) {
    TestApp();
    struct Case {
        int Depth;
        bool DeletesAWindow;
    };
    for (const Case c : {Case{1, false}, Case{12, false}, Case{40, true}}) {
        SCOPED_TRACE(c.Depth);
        QObject target;
        int ran = 0;
        PostChain(target, c.Depth, ran);
        QPointer<QWidget> window = new QWidget;
        int afterGoing = 0;
        if (c.DeletesAWindow) {
            QObject::connect(window.data(), &QObject::destroyed, &target, [&] { PostChain(target, 5, afterGoing); });
            window->deleteLater();
        }
        EXPECT_TRUE(Settle());
        EXPECT_EQ(ran, c.Depth);
        EXPECT_EQ(window.isNull(), c.DeletesAWindow);
        EXPECT_EQ(afterGoing, c.DeletesAWindow ? 5 : 0);
        delete window.data();
    }
}

// A timer ticking is a clock, not work left waiting: it does not hold Settle back.
TEST(Settle, SettlesWithATimerTicking) {
    TestApp();
    QTimer clock;
    int ticks = 0;
    QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
    clock.start(1);
    EXPECT_TRUE(Settle());
    clock.stop();
}

// Work that never ends never settles: Settle fails the test at its deadline and says so.
TEST(Settle, FailsWhenTheWorkNeverEnds) {
    TestApp();
    QObject target;
    std::function<void()> again = [&] { QMetaObject::invokeMethod(&target, again, Qt::QueuedConnection); };
    again();
    bool settled = true;
    EXPECT_NONFATAL_FAILURE(settled = Settle(300), "the program never settled");
    EXPECT_FALSE(settled);
}
