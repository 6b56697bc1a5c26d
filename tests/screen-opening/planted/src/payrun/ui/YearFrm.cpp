// Passes the shared flags on, so the widget is a window even when it has a parent.
YearFrm::YearFrm(QWidget* parent) : QWidget(parent, common::ui::ScreenWindowFlags) {}
