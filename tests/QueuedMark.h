#pragma once
// For a test that waits on what a screen queued for later (a close, a focus move, a button's animated
// click): a mark queued behind it, and a wait for the mark with a deadline.
#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>
#include <memory>

// Whether everything queued so far, and what that queued in turn (a few steps deep), has been handled
// before the deadline: marks queued one after another, each once the one before it came through.
inline bool HandledWhatIsQueued(int timeoutMs = 5000) {
    for (int round = 0; round < 3; ++round) {
        // Shared, so that a mark coming through after the wait ran out touches nothing gone.
        const auto reached = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&reached] { return *reached; }, timeoutMs)) return false;
    }
    return true;
}
