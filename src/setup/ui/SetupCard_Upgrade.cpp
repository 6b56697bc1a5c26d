// The setup screen's upgrade card.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/PrintPrimitives.h"
#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/EmployeeLists.h"
#include "platform/qt/QtText.h"
#include "setup/Budgets.h"
#include "setup/OtherPrograms.h"
#include "setup/RatesSummary.h"
#include "setup/TaxCodeUplift.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "setup/ui/SetupOptions_OldPayrollsfrm.h"
#include "setup/ui/SetupOptions_SetBudgets2frm.h"
#include "setup/ui/SetupOptions_TestFrm.h"
#include "store/FixedText.h"

namespace setup::ui {

using namespace common::ui::cards;

// ---- 14 - Upgrade (tab 17) ----
QWidget* SetupOptions_Mainfrm::BuildUpgrade() {
    auto* content = new QWidget;
    auto* l = new QVBoxLayout(content);
    auto* about = new QGroupBox("Payroll Program Upgrades", content);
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
    auto* drive = new QGroupBox("Disc Drive for Upgrade Disc.", content);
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
    Upgradedrive->setEditable(true);
    dl->addWidget(Upgradedrive);
    l->addWidget(drive);
    l->addStretch();
    OK14 = Button("OK14", "OK", content);
    connect(OK14, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK14_Click);
    return Page("Upgrade", 17, content, OK14, 34);
}

// The drive list shows the discs there are as the card is entered, so a disc put in since shows too.
void SetupOptions_Mainfrm::EnterUpgrade() {
    Upgradedrive->clear();
    Upgradedrive->addItems(context_.UpgradeDrives ? context_.UpgradeDrives() : DiscFolders());
}

void SetupOptions_Mainfrm::OK14_Click() {
    const auto outcome = UpgradeProgram(Upgradedrive->currentText().trimmed().toStdString(),
                                        context_.Session.Data.Folder(), context_.Launcher, context_.Prompter);
    if (outcome == ProgramStart::EndProgram && context_.EndProgram) context_.EndProgram();
}

} // namespace setup::ui
