// Gives the screen an Escape shortcut that it owns as its parent, so the shortcut goes when the
// screen does.
void Bind(QWidget* screen) {
    new QShortcut(QKeySequence(Qt::Key_Escape), screen);
}
