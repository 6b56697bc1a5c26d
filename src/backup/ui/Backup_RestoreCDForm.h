#pragma once
// "Restore Payroll data from a CD.": a backup disc put back from a mounted disc, a copy of one in a
// folder, or its disc image. Only the files of the backup set are read.
#include <QWidget>
#include <functional>

#include "backup/ui/BackupScreenContext.h"

class QComboBox;
class QProgressBar;
class QPushButton;

namespace backup::ui {

class Backup_RestoreCDForm : public QWidget {
    Q_OBJECT
  public:
    // `closed` gives the backup screen back.
    Backup_RestoreCDForm(BackupScreenContext context, std::function<void()> closed, QWidget* parent);

    // Hides the meter and gives the drive list and the buttons back, the focus on Cancel.
    void EnableButtons();

    // The mounted discs; the operator may also type a folder or a disc image.
    QComboBox* DrivesCombo = nullptr;
    QProgressBar* CopyFilesMeter = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void RunOK();

    BackupScreenContext context_;
    std::function<void()> closed_;
    bool busy_ = false;
};

} // namespace backup::ui
