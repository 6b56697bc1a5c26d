#include <QShortcut>

CardFrm::CardFrm() {
    // F2 presses OK at once, whatever the box being left says.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, OK, &QPushButton::click);
}
