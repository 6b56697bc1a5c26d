#pragma once
// "Backup or Restore Payroll Data": backup or restore, to or from the floppy disc, a CD or another
// site. It runs the floppy backup and restore itself and opens the site screens; Alt+F5 opens the
// emergency screen.
#include <QPointer>
#include <QWidget>

#include "backup/ui/BackupScreenContext.h"

class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace backup::ui {

class Backup_MainFrm : public QWidget {
    Q_OBJECT
  public:
    Backup_MainFrm(BackupScreenContext context, QWidget* parent);

    // Hides the meter and gives OK, Cancel and Help back.
    void EnableButtons();
    void OpenEmergencyScreen();

    QRadioButton* BackuporRestoreOption[2] = {nullptr, nullptr};
    QGroupBox* SiteFrame = nullptr;
    QRadioButton* SiteOption[3] = {nullptr, nullptr, nullptr};
    QProgressBar* backupgauge = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    // The site or emergency screen this screen opened, while it is open.
    QPointer<QWidget> Opened;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void SetCaptions();
    void RunOK();
    void Busy();
    void OpenChild(QWidget* screen);

    BackupScreenContext context_;
    bool closing_ = false;
    // An operation runs: from Busy until the buttons are given back.
    bool running_ = false;
};

} // namespace backup::ui
