/*
 * Asks where to save the PDF; the name comes back empty if the user cancels.
 */
#include <QFileDialog>

namespace ui {
QString ChooseOutput(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, "Print to a PDF file");
}
} // namespace ui
