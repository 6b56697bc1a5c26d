/*
 * Runs a dialog in a nested event loop and returns its result code; the one on the stack is
 * destroyed on return.
 */
#include <QDialog>

MonthFrm::MonthFrm() : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint) {}

int AskMonth(QWidget* parent) {
    QDialog dialog(parent);
    return dialog.exec();
}

int MonthFrm::Ask() {
    return exec();
}
