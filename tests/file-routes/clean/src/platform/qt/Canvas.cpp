/*
 * Opens the named file for output, then runs a print dialog on the canvas's printer, returning
 * true only on acceptance.
 */
#include "platform/qt/Canvas.h"

#include <QPrintDialog>
#include <fstream>

namespace platform {
Canvas::Canvas() = default;
Canvas::~Canvas() = default;

bool Choose(Canvas& canvas, const char* name) {
    std::ofstream out(name);
    QPrintDialog dialog(&canvas.Printer());
    return dialog.exec() == QDialog::Accepted;
}
} // namespace platform
