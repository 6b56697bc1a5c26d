#include <QCoreApplication>
#include <QEventLoop>

namespace payrun::ui {
void WaitForTheRun() {
    QEventLoop loop;
    loop.exec(); // refused: QEventLoop::exec
}

void Refresh() {
    QCoreApplication::sendPostedEvents(); // refused: QCoreApplication::sendPostedEvents
}
} // namespace payrun::ui
