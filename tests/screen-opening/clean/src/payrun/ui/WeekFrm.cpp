#include <QDialog>
#include <QLabel>
#include <memory>

// Not WeekFrm week(opener), week.show() nor setWindowModality(Qt::WindowModal): made and opened the one way.
WeekFrm::WeekFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("WeekFrm week(opener); show();");
}

class LongWeekFrm : public WeekFrm {
  public:
    explicit LongWeekFrm(QWidget* parent = nullptr);
};

int AskWeek(QWidget* opener) {
    const std::unique_ptr<WeekFrm> week(common::ui::NewScreen<WeekFrm>(opener));
    WeekFrm& same = *week;
    return common::ui::OpenScreenModal(same, opener, {.BlocksWindowBehind = true});
}

// A part of a screen shown, and a function named show, are no screen shown.
void WeekFrm::Offer(const std::function<void()>& show) {
    auto* label = new QLabel(this);
    label->show();
    WeekLabel->setVisible(true);
    if (show) show();
}

// A part shown by setHidden(false), and a file opened, are no screen shown.
void WeekFrm::Reopen(QFile& file) {
    WeekLabel->setHidden(false);
    file.open();
}
