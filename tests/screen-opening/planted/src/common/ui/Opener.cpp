// Runs the dialog in an event loop of its own and returns its result code once it closes.
int OpenScreenModal(QDialog& dialog, QWidget* opener, const Opening& how) {
    return dialog.exec();
}
