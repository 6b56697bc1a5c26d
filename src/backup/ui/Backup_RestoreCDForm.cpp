/*
 * Shows the CD restore screen and runs the restore from the drive, folder or image named in
 * DrivesCombo. RunOK locks the controls, passes the source to RestoreFromCD and moves the meter as
 * values are reported. EnableButtons then unlocks everything before the result is acted on: the
 * program is ended after success, or the screen is closed when the steps report a failure. busy_
 * spans that run and is passed on by closeEvent.
 */
#include "backup/ui/Backup_RestoreCDForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "backup/CDBackup.h"
#include "backup/ui/Backup_CDFormFrm.h"
#include "common/ui/Caption.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"

namespace backup::ui {

Backup_RestoreCDForm::Backup_RestoreCDForm(BackupScreenContext context, std::function<void()> closed,
                                           QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), closed_(std::move(closed)) {
    context_.Prompter.SetOwner(this);
    setObjectName("Backup_RestoreCDForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Restore Payroll data from a CD.");

    auto* frame = MakeTextFrame(this, "Restore from a CD",
                                {"The program will restore payroll data from a CD ",
                                 "Select the CD drive (if the machine has more than one).  ",
                                 "Place a payroll backup CD in the drive and click \"OK.\""});
    DrivesCombo = new QComboBox(this);
    DrivesCombo->setObjectName("DrivesCombo");
    DrivesCombo->setEditable(true);
    // No completion as a drive is typed: the completed text would take Enter, which presses OK.
    DrivesCombo->setCompleter(nullptr);
    // Otherwise Enter in the editable box would add the typed text to the list of drives.
    DrivesCombo->setInsertPolicy(QComboBox::NoInsert);
    DrivesCombo->setMinimumWidth(420);
    auto* driveLabel =
        common::ui::Caption("Select the CD &drive (or type the folder or disc image)", DrivesCombo, this);
    for (const auto& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // Keeps volumes mounted below the usual places for removable media, so /mnt/cdrom is
        // listed and / or /home is not. The list is read once, when the screen is built; a disc
        // mounted later has to be typed.
        if (root.startsWith("/media/") || root.startsWith("/mnt/") || root.startsWith("/run/media/"))
            DrivesCombo->addItem(root);
    }
    CopyFilesMeter = MakeBackupGauge(this);
    CopyFilesMeter->setObjectName("CopyFilesMeter");
    // The values reported here are set on a scale of 0 to 100. QProgressBar ignores a value
    // outside its range.
    CopyFilesMeter->setRange(0, 100);

    MakeFootButtons(this, OK, Cancel, Help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(driveLabel);
    layout->addWidget(DrivesCombo);
    layout->addWidget(CopyFilesMeter);
    layout->addLayout(MakeButtonRow({OK, Cancel, Help}));

    ConnectFootButtons(this, context_, OK, Cancel, Help, [this] { RunOK(); });
    setTabOrder(DrivesCombo, OK);
    setTabOrder(OK, Cancel);
    setTabOrder(Cancel, Help);
}

void Backup_RestoreCDForm::EnableButtons() {
    busy_ = false;
    CopyFilesMeter->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{DrivesCombo, OK, Cancel})
        w->setEnabled(true);
    Help->setEnabled(static_cast<bool>(context_.Help));
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);
    // The focus can move only after the loop above, since a disabled button does not take it.
    Cancel->setFocus();
}

void Backup_RestoreCDForm::RunOK() {
    // Set, and the controls disabled, before the operation is made, so a second OK cannot start
    // another restore during the first.
    busy_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{DrivesCombo, OK, Cancel, Help})
        w->setEnabled(false);
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help, false);
    const Operation op = MakeOperation(context_, this, [this](int value) {
        // The meter appears with the first value reported, so a restore that stops before then
        // never shows it.
        CopyFilesMeter->show();
        CopyFilesMeter->setValue(value);
    });
    const auto writer = ScreenDiscWriter(context_);
    CDRestoreSteps steps;
    // Blanks around a typed path are dropped. The steps structure is filled during the call and
    // read afterwards to tell a failed disc from other unfinished outcomes.
    const Outcome outcome =
        RestoreFromCD(op, *writer, DrivesCombo->currentText().trimmed().toStdString(), &steps);
    // Must come before the two exits below, so that a close they cause finds busy_ false. An
    // outcome that is neither Done nor marked Failed leaves the screen ready for another try.
    EnableButtons();
    if (outcome == Outcome::Done && context_.EndProgram) context_.EndProgram();
    // A disc that could not be read closes the restore as Cancel does, back to the main menu.
    if (steps.Failed) close();
}

void Backup_RestoreCDForm::closeEvent(QCloseEvent* event) {
    CloseOpenedScreen(event, busy_, closed_);
}

} // namespace backup::ui

#include "moc_Backup_RestoreCDForm.cpp"
