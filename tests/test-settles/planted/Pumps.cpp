// The test-settles check's planted fixture: each marked line lets events run a fixed count or time and
// must be named; the others must not be.
#include <QApplication>
#include <QTest>

void Planted() {
    QApplication::processEvents(); // planted
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // planted
    QTest::qWait(50); // planted
    for (int round = 0; round < 3; ++round)
        qApp->processEvents(); // planted
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100); // planted
    QTest::qWait (0); // planted
}

void Clean() {
    // QApplication::processEvents(); in a comment is prose
    /* QTest::qWait(10); nor in a block
       QApplication::processEvents(); */
    const char* text = "processEvents(";
    (void)text;
    (void)QTest::qWaitFor([] { return true; }, 1000);
    (void)QTest::qWaitForWindowActive(static_cast<QWidget*>(nullptr));
}
