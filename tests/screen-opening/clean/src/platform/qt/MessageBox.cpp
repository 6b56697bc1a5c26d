// Waits until the box is closed; for a standard button the result is that button's StandardButton
// value.
int Ask(QMessageBox& box) {
    return box.exec();
}
