/*
 * Runs a dialog that picks a folder: a drive chosen in the list re-roots a file-system model, the
 * tree shows the folders under that root, and OK stores the folder once AcceptFolder agrees.
 * Positions in the drive list and in drives_ match one to one, so an index from either serves for
 * both. shownDrive_ is the drive the tree stands on; it can differ from the drive list's choice
 * while an unreadable drive is being dealt with.
 */
#include "common/ui/FolderChooserFrm.h"
#include "common/ui/Caption.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

namespace common::ui {

// A value set in the environment wins. Otherwise the data folder is made absolute and the last
// part replaced: "/srv/pay/data/" gives "/srv/pay/floppy" where /srv/pay exists. The result itself
// need not exist, as Readable tests it later.
QString FloppyDriveRoot(const QString& dataFolder) {
    const QString set = qEnvironmentVariable("PAYROLL_FLOPPY_DRIVE");
    if (!set.isEmpty()) return QDir::cleanPath(set);
    QDir folder(QDir::cleanPath(QDir(dataFolder).absolutePath()));
    folder.cdUp();
    return folder.filePath("floppy");
}

std::vector<ChooserDrive> ChooserDrives(const QString& floppyRoot) {
    std::vector<ChooserDrive> drives{{"A:", QDir::cleanPath(floppyRoot), true}, {"/", "/", false}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // "/" is in the list from the start, so it is passed over here rather than listed twice.
        if (!volume.isValid() || root == "/") continue;
        // The closing slash matters: "/media/usb" is taken, "/mediafiles" is not.
        if (root.startsWith("/media/") || root.startsWith("/mnt/") || root.startsWith("/run/media/"))
            drives.push_back({root, root, false});
    }
    return drives;
}

// The prompter and the screen geometry are held by reference and must outlive the dialog. The tree
// stands on no drive until ShowDrive runs, through OpenOn or ChooseDrive.
FolderChooserFrm::FolderChooserFrm(platform::Prompter& prompter, const common::ScreenGeometry& screen,
                                   std::vector<ChooserDrive> drives, QWidget* parent)
    : QDialog(parent), prompter_(prompter), screen_(screen), drives_(std::move(drives)) {
    setWindowTitle("Select a Folder (Directory)");
    auto* layout = new QVBoxLayout(this);
    DriveCombo = new QComboBox(this);
    DriveCombo->setObjectName("DriveCombo");
    for (const ChooserDrive& d : drives_)
        DriveCombo->addItem(d.Text);
    auto* driveLabel = common::ui::Caption("&Disc Drive", DriveCombo, this);
    layout->addWidget(driveLabel);
    layout->addWidget(DriveCombo);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setReadOnly(true);
    DirectoryList = new QTreeView(this);
    DirectoryList->setObjectName("DirectoryList");
    DirectoryList->setModel(model_);
    // Column 0 is the folder's name; the model's other columns are hidden.
    for (int c = 1; c < model_->columnCount(); ++c)
        DirectoryList->hideColumn(c);
    DirectoryList->header()->hide();
    DirectoryList->setMinimumHeight(DirectoryList->fontMetrics().height() * 14);
    auto* folderLabel = common::ui::Caption("&Folder  (directory)", DirectoryList, this);
    // The folders are read as they are shown: the folder chosen is scrolled to once its own is read.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this] {
        if (DirectoryList->currentIndex().isValid()) DirectoryList->scrollTo(DirectoryList->currentIndex());
    });
    layout->addWidget(folderLabel);
    layout->addWidget(DirectoryList, 1);
    NotesFrame = new QGroupBox(this);
    NotesFrame->setLayout(new QVBoxLayout);
    layout->addWidget(NotesFrame);
    NotesFrame->hide();

    auto* buttons = new QHBoxLayout;
    OK = new QPushButton("&OK", this);
    Cancel = new QPushButton("&Cancel", this);
    Help = new QPushButton("&Help", this);
    OK->setObjectName("OK");
    Cancel->setObjectName("Cancel");
    Help->setObjectName("Help");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    for (QPushButton* b : {OK, Cancel, Help})
        b->setAutoDefault(false);
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    buttons->addStretch();
    buttons->addWidget(Help);
    layout->addLayout(buttons);

    // activated comes only from the clerk's choice, and also when the same entry is chosen again,
    // so an unreadable drive can be retried.
    connect(DriveCombo, &QComboBox::activated, this, [this](int index) { ChooseDrive(index); });
    connect(OK, &QPushButton::clicked, this, [this] {
        if (!AcceptFolder()) return;
        // Read after AcceptFolder, so a refusal leaves chosen_ as it was and a folder changed by
        // that check is the one stored.
        chosen_ = Folder();
        accept();
    });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OnHelp is looked at when help is asked for, so it may be set after construction.
    const auto help = [this] {
        if (OnHelp)
            OnHelp();
        else
            OpenHelpTopic(objectName(), this);
    };
    connect(Help, &QPushButton::clicked, this, help);
    ScreenKeys::Attach(this, OK, Cancel, help);
    ApplyColourScheme(this, screen_);
    setMinimumWidth(TwipsToPixelsX(5200, this));
}

void FolderChooserFrm::AddNote(const QString& text) {
    auto* note = new QLabel(text, NotesFrame);
    note->setWordWrap(true);
    NotesFrame->layout()->addWidget(note);
    NotesFrame->show();
}

// A folder needs execute permission to be entered, as well as read permission to be listed. A root
// that does not exist fails isDir and counts as unreadable.
bool FolderChooserFrm::Readable(const ChooserDrive& drive) {
    const QFileInfo root(drive.Root);
    return root.isDir() && root.isReadable() && root.isExecutable();
}

// The longest root that holds the folder wins, as "/" holds every absolute path: "/media/usb/out"
// matches "/" (length 1) and "/media/usb" (length 10), and the second is returned. Equal roots
// keep the first; no match gives -1.
int FolderChooserFrm::DriveOf(const QString& folder) const {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    int best = -1;
    qsizetype length = -1;
    for (int i = 0; i < static_cast<int>(drives_.size()); ++i) {
        const QString root = drives_[static_cast<size_t>(i)].Root;
        // The slash added to the root keeps "/media/usb2" from counting as inside "/media/usb".
        const bool inside = path == root || path.startsWith(root.endsWith('/') ? root : root + "/");
        if (inside && root.size() > length) {
            best = i;
            length = root.size();
        }
    }
    return best;
}

bool FolderChooserFrm::OpenOn(const QString& folder, const QString& fallback) {
    // An empty text is stopped here because QDir would take it for the current directory.
    const int drive = folder.isEmpty() ? -1 : DriveOf(folder);
    if (drive >= 0 && QFileInfo(folder).isDir() && Readable(drives_[static_cast<size_t>(drive)])) {
        ShowDrive(drive, folder);
        return true;
    }
    const int other = DriveOf(fallback);
    if (other >= 0) ShowDrive(other, fallback);
    // False even when the fallback is shown, so the caller can tell that its own folder was not.
    return false;
}

void FolderChooserFrm::ShowDrive(int index, const QString& folder) {
    shownDrive_ = index;
    SetDriveListOnly(index);
    const QString root = drives_[static_cast<size_t>(index)].Root;
    // The model must be given its root before the tree is pointed at that root's index.
    model_->setRootPath(root);
    DirectoryList->setRootIndex(model_->index(root));
    const QModelIndex at = model_->index(QDir::cleanPath(folder));
    // At the drive's root no row is made current, and Folder() then answers with the root itself.
    if (at.isValid() && folder != root) {
        DirectoryList->setCurrentIndex(at);
        // Opens each folder between the chosen one and the tree's root, as a row under a closed
        // parent cannot be seen.
        for (QModelIndex up = at.parent(); up.isValid() && up != DirectoryList->rootIndex(); up = up.parent())
            DirectoryList->expand(up);
        DirectoryList->scrollTo(at);
    } else {
        DirectoryList->setCurrentIndex({});
    }
}

void FolderChooserFrm::SetDriveListOnly(int index) {
    // Holds back the combo's change signals until the function returns.
    const QSignalBlocker block(DriveCombo);
    DriveCombo->setCurrentIndex(index);
}

// For an unreadable drive the list already shows the new entry while the tree and shownDrive_ keep
// the old one. DriveUnreadable can therefore read the refused drive from CurrentDrive() and go
// back with SetDriveListOnly(shownDrive_).
void FolderChooserFrm::ChooseDrive(int index) {
    if (index < 0 || index >= static_cast<int>(drives_.size())) return;
    SetDriveListOnly(index);
    if (Readable(drives_[static_cast<size_t>(index)])) {
        ShowDrive(index, drives_[static_cast<size_t>(index)].Root);
        return;
    }
    DriveUnreadable(index);
}

QString FolderChooserFrm::Folder() const {
    const QModelIndex at = DirectoryList->currentIndex();
    if (at.isValid()) return model_->filePath(at);
    return shownDrive_ >= 0 ? drives_[static_cast<size_t>(shownDrive_)].Root : QString();
}

// Anything but OK gives an empty text, even if an earlier showing left a folder in chosen_.
QString FolderChooserFrm::ChooseCentred(QWidget* opener) {
    CentreWindow(*this, screen_);
    return OpenScreenModal(*this, opener, {.Place = Placement::WhereItStands()}) == QDialog::Accepted
               ? chosen_
               : QString();
}

// Returns a reference, so an empty static drive stands in when nothing is chosen.
const ChooserDrive& FolderChooserFrm::CurrentDrive() const {
    static const ChooserDrive none;
    const int i = DriveCombo->currentIndex();
    return i >= 0 && i < static_cast<int>(drives_.size()) ? drives_[static_cast<size_t>(i)] : none;
}

} // namespace common::ui

#include "moc_FolderChooserFrm.cpp"
