#include <QCoreApplication>

namespace common::ui {
// Batched with the guard, yet not behind it.
void ShowProgress() {
    QCoreApplication::processEvents(); // refused: QCoreApplication::processEvents
}
} // namespace common::ui
