// Gives the box an F1 shortcut; by Qt's default context it answers only while the box's window is
// active.
void AttachHelp(QWidget& box) {
    new QShortcut(QKeySequence(Qt::Key_F1), &box);
}
