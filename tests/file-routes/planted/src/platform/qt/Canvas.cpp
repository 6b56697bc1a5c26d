/*
 * Runs a print dialog on the canvas's own printer and returns true only when it is accepted.
 */
#include "platform/qt/Canvas.h"

#include <QPrintDialog>

namespace platform {
Canvas::Canvas() = default;
Canvas::~Canvas() = default;

bool Choose(Canvas& canvas) {
    QPrintDialog dialog(&canvas.Printer());
    return dialog.exec() == QDialog::Accepted;
}
} // namespace platform
