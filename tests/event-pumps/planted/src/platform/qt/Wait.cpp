#include <QEventLoop>

namespace platform {
// The platform's own code is judged too.
void Wait(QEventLoop& loop) {
    loop.processEvents(); // refused: QEventLoop::processEvents
}
} // namespace platform
