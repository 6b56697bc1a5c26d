#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <memory>

#include "common/ui/Opener.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/Years.h"

namespace payrun::ui {

class YearFrm : public QWidget {
  public:
    explicit YearFrm(QWidget* parent = nullptr);
};

YearFrm::YearFrm(QWidget* parent) : QWidget(parent, common::ui::ScreenWindowFlags) {}

// A screen derived from another hands its base the window.
class LeapYearFrm : public YearFrm {
  public:
    explicit LeapYearFrm(QWidget* parent = nullptr);
};

LeapYearFrm::LeapYearFrm(QWidget* parent) : YearFrm(parent) {
    new QLabel("new YearFrm(opener)", this);
}

class WeekFrm : public QDialog {
  public:
    explicit WeekFrm(QWidget* parent = nullptr);
};

WeekFrm::WeekFrm(QWidget* parent) : QDialog(parent) {}

// A notice is no screen.
class BusyNotice : public QWidget {
  public:
    explicit BusyNotice(QWidget* parent) : QWidget(parent, Qt::Tool) {}
};

void OpenYears(QWidget* opener) {
    auto* year = common::ui::NewScreen<YearFrm>(opener);
    common::ui::NewScreen<LeapYearFrm>(year);
    new BusyNotice(year);
    const std::unique_ptr<WeekFrm> week(common::ui::NewScreen<WeekFrm>(opener));
    // The name of a screen given to another class.
    const auto other = std::make_unique<payrun::YearFrm>(2008);
    week->setWindowTitle(QString::number(other->Year()));
}

// Qt's own chooser is no screen of the program; a plain dialog made by NewScreen is made the one way.
QString YearFile(QWidget* opener) {
    QFileDialog chooser(opener);
    const std::unique_ptr<QDialog> ask(common::ui::NewScreen<QDialog>(opener));
    ask->setWindowTitle(chooser.windowTitle());
    return chooser.directory().dirName();
}

} // namespace payrun::ui
