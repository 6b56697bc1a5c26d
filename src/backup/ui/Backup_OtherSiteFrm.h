#pragma once
// The two site screens, "Change Backup Sites" and "Site of Payroll Backup": the three site paths,
// checked and saved, and the backup to or restore from the chosen one.
#include <QWidget>
#include <functional>

#include "backup/ui/BackupScreenContext.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace common::ui {
class EntryBox;
}

namespace backup::ui {

class Backup_OtherSiteFrm : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { Backup, Restore };
    // `closed` gives the Backup or Restore screen back; `endAll` closes it too (after a restore).
    Backup_OtherSiteFrm(Kind kind, BackupScreenContext context, std::function<void()> closed,
                        QWidget* parent);

    // Hides the meter and enables the buttons, the circles and the boxes.
    void EnableButtons();

    common::ui::EntryBox* Box[3] = {nullptr, nullptr, nullptr};
    QRadioButton* BackupSiteOption[3] = {nullptr, nullptr, nullptr};
    QProgressBar* backupgauge = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* save = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The site checks, then the three sites stored and written; false when a check or the write failed.
    bool CheckAndSave();
    void RunOK();
    void Busy(bool busy);
    void ShowSites();

    Kind kind_;
    BackupScreenContext context_;
    std::function<void()> closed_;
    // An operation runs: from Busy(true) until Busy(false).
    bool running_ = false;
};

class Backup_OtherBackupSiteFrm : public Backup_OtherSiteFrm {
    Q_OBJECT
  public:
    Backup_OtherBackupSiteFrm(BackupScreenContext context, std::function<void()> closed, QWidget* parent)
        : Backup_OtherSiteFrm(Kind::Backup, std::move(context), std::move(closed), parent) {}
};

class Backup_OtherRestoreSiteFrm : public Backup_OtherSiteFrm {
    Q_OBJECT
  public:
    Backup_OtherRestoreSiteFrm(BackupScreenContext context, std::function<void()> closed, QWidget* parent)
        : Backup_OtherSiteFrm(Kind::Restore, std::move(context), std::move(closed), parent) {}
};

} // namespace backup::ui
