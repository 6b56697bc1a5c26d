/*
 * Asks the operator which folder the SPPA file should go to. ChooseSPPAFolder builds the form on
 * top of FolderChooserFrm, runs it and hands its answer back. The two overrides supply what is
 * special here: a message when a drive cannot be read, and a check on the chosen drive that turns
 * a floppy away.
 */
#include "pensions/ui/Browse_SPPAfile.h"

#include <memory>

#include <QDir>
#include <QTreeView>

#include "common/Validation.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"

namespace pensions::ui {

Browse_SPPAfile::Browse_SPPAfile(platform::Prompter& prompter, const common::ScreenGeometry& screen,
                                 std::vector<common::ui::ChooserDrive> drives, const QString& folder,
                                 const QString& fallback, QWidget* parent)
    : FolderChooserFrm(prompter, screen, std::move(drives), parent) {
    setObjectName("Browse_SPPAfile");
    AddNote("This screen allows you to change the folder (directory) on which the CSV file to SPPA will be "
            "placed.  You can select any available disc drive and/or folder.");
    OpenOn(folder, fallback);
    // Sized only now, with the note already added, so that its text counts towards the size of the
    // form.
    common::ui::FitFormToLayout(this);
    DirectoryList->setFocus();
}

// The index goes unused, as the message is the same whichever drive failed.
void Browse_SPPAfile::DriveUnreadable(int) {
    // Only reported: the drive list stays on the drive chosen, the folder list where it was.
    prompter_.Tell(
        "Drive not available",
        common::Paragraphs({"This drive is not active and cannot accept a file at the moment.",
                            "The program will not write the file to a floppy or a CD drive this year "
                            "(because of lack of security)",
                            "Try again"}),
        platform::Icon::Error);
}

bool Browse_SPPAfile::AcceptFolder() {
    // Judged by the drive alone: its Floppy flag decides, whatever folder is open on it.
    if (!CurrentDrive().Floppy) return true;
    prompter_.Tell("Floppy is not supported this year.",
                   common::Paragraphs(
                       {"You are selecting to write the SPPA file to a floppy drive.",
                        "The SPPA will not accept the file on a floppy disc this year as the information is "
                        "then not secure.",
                        "Click on OK and choose a directory on your hard disc and send the file by email."}),
                   platform::Icon::Error);
    return false;
}

QString ChooseSPPAFolder(platform::Prompter& prompter, const common::ScreenGeometry& screen,
                         const QString& dataFolder, const QString& folder, QWidget* parent) {
    // The smart pointer deletes the form on return even when it has a parent. A QObject destroyed
    // early takes itself off its parent's child list, so it is not deleted twice.
    const std::unique_ptr<Browse_SPPAfile> chooser(common::ui::NewScreen<Browse_SPPAfile>(
        parent, prompter, screen, common::ui::ChooserDrives(common::ui::FloppyDriveRoot(dataFolder)), folder,
        QDir::homePath()));
    return chooser->ChooseCentred();
}

} // namespace pensions::ui

#include "moc_Browse_SPPAfile.cpp"
