#include "platform/qt/Canvas.h"

#include <QPrintDialog>

namespace platform {
bool Choose(Canvas& canvas) {
    QPrintDialog dialog(&canvas.Printer());
    return dialog.exec() == QDialog::Accepted;
}
} // namespace platform
