/*
 * Puts screens up by show(), setVisible(true), setHidden(false) and open(), all of which return at
 * once without waiting for the window to close.
 */
#include <QDialog>

class WeekFrm : public QDialog {};
WeekFrm::WeekFrm(QWidget* parent) : QDialog(parent) {}

void OpenYear(QWidget* opener) {
    auto* year = common::ui::NewScreen<YearFrm>(opener);
    year->show();
    YearFrm* again = FindYear();
    again->setVisible(true);
}

void WeekFrm::Again() {
    show();
}

void WeekFrm::Block() {
    setWindowModality(Qt::WindowModal);
    setModal(true);
    setAttribute(Qt::WA_ShowModal);
}

void AskWeek(QDialog& ask) {
    ask.show();
}

void OpenMonth(QWidget* opener) {
    auto* month = common::ui::NewScreen<MonthFrm>(opener);
    // Unlike exec(), open() gives no result code here: the dialog is window modal and the function
    // ends while it is still up.
    month->open();
    YearFrm* hidden = FindYear();
    hidden->setHidden(false);
}

void WeekFrm::Unhide() {
    setHidden(false);
}
