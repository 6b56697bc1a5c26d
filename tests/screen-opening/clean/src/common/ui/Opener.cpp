// Makes the dialog block every window of the program, then waits in exec() and returns its result
// code.
int OpenScreenModal(QDialog& dialog, QWidget* opener, const Opening& how) {
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec();
}
