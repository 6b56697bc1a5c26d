#include <QMenu>

// A row's menu, let stand by the list.
QAction* ListFrm::RowMenu(QMenu& menu, const QPoint& at) {
    return menu.exec(at);
}
