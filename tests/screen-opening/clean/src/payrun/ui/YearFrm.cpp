#include <QLabel>

YearFrm::YearFrm(QWidget* parent) : QWidget(parent, common::ui::ScreenWindowFlags) {}
BusyNotice::BusyNotice(QWidget* parent) : QWidget(parent, common::ui::NoticeWindowFlags) {}

// Not new YearFrm(opener): made by NewScreen; a notice is no screen.
void OpenYear(QWidget* opener) {
    auto* year = common::ui::NewScreen<YearFrm>(opener);
    new QLabel("new YearFrm(opener)", year);
    new BusyNotice(year);
}
