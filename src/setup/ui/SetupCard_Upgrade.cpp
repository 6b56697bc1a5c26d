/*
 * Offers the disc drives in an editable list and hands the one chosen or typed to UpgradeProgram,
 * ending this program when the outcome asks for it. The list is empty until Enter fills it, so
 * Enter has to run each time the card is shown. OK14_Click reads the box at the moment of the
 * click, and starting the upgrade and telling the operator go through the context's launcher and
 * prompter.
 */
#include "setup/ui/SetupCard_Upgrade.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/CardWidgets.h"
#include "common/ui/ScreenButton.h"
#include "setup/OtherPrograms.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "setup/ui/SetupOptions_OldPayrollsfrm.h"

namespace setup::ui {

using namespace common::ui::cards;

SetupCard_Upgrade::SetupCard_Upgrade(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QVBoxLayout(this);
    auto* about = new QGroupBox("Payroll Program Upgrades", this);
    auto* al = new QVBoxLayout(about);
    for (const char* t :
         {"This option will load a program upgrade disc from CALDMOOR GP SOFTWARE.  Upgrade discs will be "
          "issued at "
          "the beginning of every tax year, in May of each year to introduce any budget changes, and at "
          "other times "
          "to correct or improve the software.",
          "Major upgrades will be issued on CDROMs, but minor adjustments may be supplied on a floppy disc.",
          "Insert the disc in the relevant drive, select the type of drive following the instructions below "
          "and click "
          "on the OK button to automatically upgrade the software."})
        al->addWidget(Text(t, about));
    l->addWidget(about);
    auto* drive = new QGroupBox("Disc Drive for Upgrade Disc.", this);
    auto* dl = new QVBoxLayout(drive);
    for (const char* t :
         {"The Combo-box box below will show the disc drives that are available on this machine. ",
          "If the upgrade is supplied on a FLOPPY drive, click on the small arrow and choose the floppy "
          "drive "
          "(A:) from the list..",
          "If the upgrade is supplied on a CDROM, click on the small arrow and choose the CDROM disc "
          "from the list.",
          "Click on the OK button when the correct drive has been choosen."})
        dl->addWidget(Text(t, drive));
    Upgradedrive = new QComboBox(drive);
    Upgradedrive->setObjectName("Upgradedrive");
    // A drive or folder that is not in the list can be typed, which is why OK14_Click reads the
    // text and not the chosen index.
    Upgradedrive->setEditable(true);
    // No completion as a drive is typed: the completed text would take Enter, which presses OK.
    Upgradedrive->setCompleter(nullptr);
    dl->addWidget(Upgradedrive);
    l->addWidget(drive);
    l->addStretch();
    // The button joins no layout here: the screen's Page() puts it in the row with Help and Cancel
    // below the card.
    OK14 = common::ui::ScreenButton("OK14", "OK", this);
    connect(OK14, &QPushButton::clicked, this, &SetupCard_Upgrade::OK14_Click);
}

// The drive list shows the discs there are as the card is entered, so a disc put in since shows too.
void SetupCard_Upgrade::Enter() {
    // Cleared first, or each visit would add the drives again. Filling an empty combo box selects
    // its first item, so the first drive stands ready; with no drives the box stays blank.
    Upgradedrive->clear();
    Upgradedrive->addItems(context_.UpgradeDrives ? context_.UpgradeDrives() : DiscFolders());
}

// Blanks around the drive are cut off, so " D: " is passed as "D:". An empty box is passed on as
// an empty text for UpgradeProgram to deal with.
void SetupCard_Upgrade::OK14_Click() {
    const auto outcome = UpgradeProgram(Upgradedrive->currentText().trimmed().toStdString(),
                                        context_.Session.DataFolder(), context_.Launcher, context_.Prompter);
    // With another outcome than EndProgram the card simply stays as it is, for another try or
    // Cancel.
    if (outcome == ProgramStart::EndProgram && context_.EndProgram) context_.EndProgram();
}

} // namespace setup::ui

#include "moc_SetupCard_Upgrade.cpp"
