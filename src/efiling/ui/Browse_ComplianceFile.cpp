#include "efiling/ui/Browse_ComplianceFile.h"

#include <memory>

#include <QComboBox>
#include <QDir>
#include <QTreeView>

#include "common/Validation.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"

namespace efiling::ui {

Browse_ComplianceFile::Browse_ComplianceFile(platform::Prompter& prompter,
                                             const common::ScreenGeometry& screen,
                                             std::vector<common::ui::ChooserDrive> drives,
                                             const QString& folder, const QString& fallback, QWidget* parent)
    : FolderChooserFrm(prompter, screen, std::move(drives), parent) {
    setObjectName("Browse_ComplianceFile");
    AddNote("This screen changes the folder (directory) in which the file ComplianceFile.CSV will be "
            "placed.  Any available disc drive and/or folder can be selected.");
    AddNote("To write the file to a floppy disc, place a disc in the drive and select the A: drive.");
    AddNote("If you plan to attach the file to an e-mail, note carefully where the file is created.");
    for (QWidget* list : {static_cast<QWidget*>(DriveCombo), static_cast<QWidget*>(DirectoryList)})
        list->setStyleSheet("background-color: white;");
    FellBack = !OpenOn(folder, fallback);
    openedOn_ = shownDrive_;
    common::ui::FitFormToLayout(this);
    DirectoryList->setFocus();
}

void Browse_ComplianceFile::DriveUnreadable(int index) {
    const common::ui::ChooserDrive& drive = drives_[static_cast<size_t>(index)];
    if (drive.Floppy) {
        // Asked again for as long as the drive has no disc.
        while (!Readable(drive)) {
            if (prompter_.Ask(
                    "Floppy is required to continue",
                    common::Paragraphs(
                        {"You are selecting to write the Compliance Unit file to a floppy drive.",
                         "If this is correct then you must add a floppy disc to the floppy drive at "
                         "this point.",
                         "Click on OK when the floppy is in place or click CANCEL"}),
                    platform::Icon::Question, platform::Buttons::OkCancel,
                    platform::Answer::Ok) != platform::Answer::Ok) {
                reject();
                return;
            }
        }
        ShowDrive(index, drive.Root);
        return;
    }
    prompter_.Tell(
        "Drive not available.",
        common::Paragraphs(
            {"The Compliance Unit file cannot be written to this disc drive at present.  The drive cannot "
             "accept files or is not formatted or a disc is not present.  Try another drive.",
             "If you were trying to select a drive which contains a write-once CD (CD-R), the program will "
             "not "
             "write to such a drive at this point.  You can place the CSV file in a folder of the hard disc "
             "and "
             "then use the facilities of the Windows operating system to copy the file onto the CD-R disc."}),
        platform::Icon::Error);
    // Back to the drive shown on opening, whatever was chosen in between.
    if (openedOn_ >= 0) ShowDrive(openedOn_, drives_[static_cast<size_t>(openedOn_)].Root);
}

QString ChooseComplianceFolder(platform::Prompter& prompter, const common::ScreenGeometry& screen,
                               const QString& dataFolder, const QString& folder, QWidget* parent) {
    const std::unique_ptr<Browse_ComplianceFile> chooser(common::ui::NewScreen<Browse_ComplianceFile>(
        parent, prompter, screen, common::ui::ChooserDrives(common::ui::FloppyDriveRoot(dataFolder)), folder,
        QDir::homePath()));
    return chooser->ChooseCentred(parent);
}

} // namespace efiling::ui

#include "moc_Browse_ComplianceFile.cpp"
