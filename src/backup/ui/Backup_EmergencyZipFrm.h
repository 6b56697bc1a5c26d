#pragma once
// "Emergency Backup / Restore": restores the payrun archive of a chosen month or of the latest month,
// or copies the smaller archives onto the floppy disc for the helpline.
#include <QWidget>
#include <functional>

#include "backup/ui/BackupScreenContext.h"

class QCloseEvent;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace backup::ui {

class Backup_EmergencyZipFrm : public QWidget {
    Q_OBJECT
  public:
    // `closeAll` closes this screen and the Backup or Restore screen and gives the main menu back.
    Backup_EmergencyZipFrm(BackupScreenContext context, std::function<void()> closeAll, QWidget* parent);

    QRadioButton* OptionBtn[3] = {nullptr, nullptr, nullptr};
    QListWidget* MonthList = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    // However it is closed (Cancel, the window's own close), the backup screen closes with it; not
    // while an option runs.
    void closeEvent(QCloseEvent* event) override;

  private:
    void ChooseOption(int option);
    void FillMonths();
    void RunOK();

    BackupScreenContext context_;
    std::function<void()> closeAll_;
    bool running_ = false;
};

} // namespace backup::ui
