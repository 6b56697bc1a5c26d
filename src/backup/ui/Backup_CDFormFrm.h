#pragma once
// "Backup of Payroll Data to a CD": the backup set written as a disc image for the desktop's tools to
// burn. The write runs in the background with the buttons disabled; when it ends (done, failed, stopped
// for running too long) the screen closes, after a failure as Cancel does.
#include <QWidget>
#include <atomic>
#include <functional>
#include <future>
#include <memory>

#include "backup/CDBackup.h"
#include "backup/ui/BackupScreenContext.h"
#include "common/ui/ScreenHelpers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace backup::ui {

// The CD writer of the context, or xorriso.
std::shared_ptr<platform::DiscWriter> ScreenDiscWriter(const BackupScreenContext& context);

class Backup_CDFormFrm : public QWidget {
    Q_OBJECT
  public:
    // `closed` gives the backup screen back; `finished` closes it after a backup.
    Backup_CDFormFrm(BackupScreenContext context, std::function<void()> closed,
                     std::function<void()> finished, QWidget* parent);
    ~Backup_CDFormFrm() override;

    // True while the image is being written.
    bool Writing() const;

    QComboBox* DrivesCombo = nullptr;
    QLineEdit* ImageBox = nullptr;
    QProgressBar* CopyFilesMeter = nullptr;
    QLabel* CDWriteLabel = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  signals:
    // The write has ended and its message been shown.
    void WriteEnded(bool done);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The write's progress, set on the writing thread and shown by the poll.
    struct WriteProgress {
        std::atomic<int> Meter{10};
        std::atomic<int> State{DiscWriting};
    };
    void RunOK();
    void Busy(bool busy);
    void CheckWrite();

    BackupScreenContext context_;
    std::function<void()> closed_;
    std::function<void()> finished_;
    std::shared_ptr<platform::DiscWriter> writer_;
    std::future<std::optional<CDWriteFailure>> write_;
    QTimer* poll_ = nullptr;
    bool noWriter_ = false; // said once the screen is up, which then closes
    std::shared_ptr<WriteProgress> progress_;
    common::ui::Hourglass hourglass_{false};
};

} // namespace backup::ui
