#include <QMenu>

// The row's menu may stand; the window run by hand may not.
QAction* ListFrm::RowMenu(QMenu& menu, const QPoint& at) {
    return menu.exec(at);
}

int ListFrm::Ask() {
    return QDialog::exec();
}
