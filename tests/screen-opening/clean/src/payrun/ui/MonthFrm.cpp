#include <QDialog>

// Not QWidget(nullptr, Qt::Dialog) nor dialog.exec(): made over its opener, opened the one way.
MonthFrm::MonthFrm(QWidget* parent) : QWidget(parent, common::ui::TitleOnlyWindowFlags) {
    setObjectName("QWidget(nullptr, Qt::Dialog)");
}

bool IsScreen(const QWidget& w) {
    const Qt::WindowType type = w.windowType();
    return (type == Qt::Dialog || type == Qt::Window) && !(w.windowFlags() & Qt::FramelessWindowHint);
}

int AskMonth(QWidget* parent) {
    auto* dialog = common::ui::NewScreen<QDialog>(parent);
    return common::ui::OpenScreenModal(*dialog, parent, {});
}
