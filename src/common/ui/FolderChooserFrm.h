#pragma once
// A small screen that picks the folder of a file written for an outside body: a drive list and a folder
// list. The drives are the floppy drive ("A:", the folder standing in for it, "in the drive" while it
// exists) and the discs mounted on this computer. Each screen that uses it says what an unreadable drive
// and OK mean for its own file.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "common/ScreenLayout.h"
#include "platform/Prompter.h"

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QPushButton;
class QTreeView;

namespace common::ui {

struct ChooserDrive {
    QString Text; // as listed: "A:" or the disc's mount point
    QString Root; // the folder the drive stands for
    bool Floppy = false;
};

// The floppy drive's folder: $PAYROLL_FLOPPY_DRIVE, else "floppy" beside the data folder.
QString FloppyDriveRoot(const QString& dataFolder);

// "A:" for `floppyRoot`, then the computer's own disc ("/") and discs mounted under /media, /mnt and
// /run/media.
std::vector<ChooserDrive> ChooserDrives(const QString& floppyRoot);

class FolderChooserFrm : public QDialog {
    Q_OBJECT
  public:
    FolderChooserFrm(platform::Prompter& prompter, const common::ScreenGeometry& screen,
                     std::vector<ChooserDrive> drives, QWidget* parent);

    QComboBox* DriveCombo = nullptr;
    QTreeView* DirectoryList = nullptr;
    QGroupBox* NotesFrame = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    // The folder chosen by OK (empty until then).
    QString Chosen() const { return chosen_; }
    // The folder the folder list shows.
    QString Folder() const;
    const ChooserDrive& CurrentDrive() const;
    // Chooses drive `index` as the drive list does.
    void ChooseDrive(int index);
    std::function<void()> OnHelp; // unset: the help topic named as the screen
    // Shows the screen centred and waits; the folder chosen by OK, or an empty text. Chosen for `opener`
    // (the screen is then made over another window), that window waits behind it and has its keys back.
    QString ChooseCentred(QWidget* opener = nullptr);

  protected:
    // Opens on `folder`, or on `fallback` when the folder or its drive is not available; true when the
    // folder itself was shown.
    bool OpenOn(const QString& folder, const QString& fallback);
    void AddNote(const QString& text);
    // Drive `index` cannot be read: the screen says so its own way.
    virtual void DriveUnreadable(int index) = 0;
    // OK on the folder shown: false keeps the screen open.
    virtual bool AcceptFolder() { return true; }
    // Shows drive `index` (readable) in both lists, the folder list at `folder` on it.
    void ShowDrive(int index, const QString& folder);
    // The drive list set back to `index` without choosing it again.
    void SetDriveListOnly(int index);
    static bool Readable(const ChooserDrive& drive);
    int DriveOf(const QString& folder) const;

    platform::Prompter& prompter_;
    const common::ScreenGeometry& screen_;
    std::vector<ChooserDrive> drives_;
    int shownDrive_ = -1;

  private:
    QFileSystemModel* model_ = nullptr;
    QString chosen_;
};

} // namespace common::ui
