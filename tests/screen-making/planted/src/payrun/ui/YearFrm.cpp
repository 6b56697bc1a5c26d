#include <QDialog>
#include <QWizard>
#include <memory>

#include "common/ui/ScreenWindow.h"

namespace payrun::ui {

class YearFrm : public QWidget {
  public:
    explicit YearFrm(QWidget* parent = nullptr);
};

YearFrm::YearFrm(QWidget* parent) : QWidget(parent, common::ui::ScreenWindowFlags) {}

class WeekFrm : public QDialog {
  public:
    explicit WeekFrm(QWidget* parent = nullptr);
};

WeekFrm::WeekFrm(QWidget* parent) : QDialog(parent) {}

QString YearTitle(QWidget* opener) {
    YearFrm year(opener); // refused: payrun::ui::YearFrm
    return year.windowTitle();
}

QString YearName(QWidget* opener) {
    return YearFrm(opener).objectName(); // refused: payrun::ui::YearFrm
}

std::unique_ptr<WeekFrm> Week(QWidget* opener) {
    return std::make_unique<WeekFrm>(opener); // refused: payrun::ui::WeekFrm
}

// Its constructor written in its class, inlined where it is made.
class MonthFrm : public QWidget {
  public:
    explicit MonthFrm(QWidget* parent) : QWidget(parent, common::ui::ScreenWindowFlags) {}
};

QWidget* Month(QWidget* opener) {
    return new MonthFrm(opener); // refused: payrun::ui::MonthFrm
}

// A plain dialog is a screen of its own, on the stack or by `new`.
int AskDay(QWidget* opener) {
    QDialog day(opener); // refused: QDialog
    return day.result();
}

QWizard* Steps(QWidget* opener) {
    return new QWizard(opener); // refused: QWizard
}

} // namespace payrun::ui
