// Qt::Key_F2 is OK's key, attached with the rest of the window's keys; a comment names it freely.
CardFrm::CardFrm() {
    common::ui::ScreenKeys::Attach(this, OK, Cancel);
    Label->setText("Qt::Key_Escape");
    auto* f7 = new QShortcut(QKeySequence(Qt::Key_F7), this);
}
