#include <QFileDialog>

namespace ui {
// The allowed list lets one line here call the file dialog; a second call anywhere in the file is told,
// with the one allowed, as the check cannot tell which is new.
QString ChooseOutput(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, "Print to a PDF file"); // refused: QFileDialog
}

QString ChooseInput(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, "Take in a document"); // refused: QFileDialog
}
} // namespace ui
