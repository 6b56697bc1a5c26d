#include <QCoreApplication>

namespace common::ui {
// The input guard itself.
void PumpHoldingInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace common::ui
