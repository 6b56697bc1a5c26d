/*
 * Builds the screen that loads an earlier year's payroll program from a disc, and hands the work
 * itself to InstallPreviousYear. The constructor lays out a drive box, filled from the mounted
 * volumes, above instructions worded for the selected year. OK passes the year and the drive text
 * on, and the outcome decides whether the screen closes or stays up. Closing also destroys the
 * widget.
 */
#include "setup/ui/SetupOptions_OldPayrollsfrm.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "common/ui/ScreenKeys.h"
#include "setup/OtherPrograms.h"
#include "common/ui/ScreenWindow.h"

namespace setup::ui {

// Picks volumes by mount path alone, so a USB stick under these folders is listed as well as a
// disc. The trailing slashes demand a folder below the mount point: "/media/user/DISC" matches,
// while "/" and "/home" do not. With nothing mounted there the list is empty.
QStringList DiscFolders() {
    QStringList folders;
    for (const auto& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (root.startsWith("/media/") || root.startsWith("/mnt/") || root.startsWith("/run/media/"))
            folders << root;
    }
    return folders;
}

SetupOptions_OldPayrollsfrm::SetupOptions_OldPayrollsfrm(int selectedYear, const platform::Folder& data,
                                                         platform::ProcessLauncher& launcher,
                                                         platform::Prompter& prompter, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), year_(selectedYear), data_(data), launcher_(launcher),
      prompter_(prompter) {
    prompter_.SetOwner(this);
    setObjectName("SetupOptions_OldPayrollsfrm");
    setWindowTitle("Old Payrolls");
    // The widget deletes itself once closed, so it must be created with new and not used by its
    // creator after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Years count from 1 but the table from 0, so year 3 reads entry 2. Outside 1 to 8 the text
    // stays empty, which avoids a bad index.
    const QString y = selectedYear >= 1 && selectedYear <= 8
                          ? PreviousYears()[static_cast<size_t>(selectedYear - 1)].YearText
                          : "";
    auto* l = new QVBoxLayout(this);
    auto* drive = new QGroupBox("CD drive letter.", this);
    auto* dl = new QVBoxLayout(drive);
    Upgradedrive = new QComboBox(drive);
    Upgradedrive->setObjectName("Upgradedrive");
    // Lets a path be typed when the disc's folder is not in the list.
    Upgradedrive->setEditable(true);
    // No completion as a drive is typed: the completed text would take Enter, which presses OK.
    Upgradedrive->setCompleter(nullptr);
    // Qt selects the first item added to an empty box, so OK uses that folder unless the user
    // changes it.
    Upgradedrive->addItems(DiscFolders());
    dl->addWidget(Upgradedrive);
    auto* hint =
        new QLabel("Place the latest upgrade CD (January 2008) in the CD drive and select the letter of your "
                   "CD drive from the drop-down menu.",
                   drive);
    hint->setWordWrap(true);
    dl->addWidget(hint);
    l->addWidget(drive);
    auto* steps = new QGroupBox(QString::fromStdString(OldPayrollsCaption(selectedYear)), this);
    auto* sl = new QVBoxLayout(steps);
    // The plain sentence is wrapped in QString because the items of a braced list must share one
    // type here.
    for (const QString& text :
         {"There are two steps involved in loading the " + y + " payroll onto this machine:-",
          QString("1)   The payroll program for that year is loaded from the latest upgrade CD."),
          "2)  The " + y + " program is then entered and the backup floppy taken at the         end of the " +
              y + " tax year is restored.",
          "This screen will allow you to carry out the first step - to load the payroll programs for the " +
              y +
              " tax year.  You should place the latest upgrade CD (February 2008) in the CD and choose the "
              "letter of "
              "the CD drive.",
          "When you have read the CD you will be returned to the previous screen and you can enter the " + y +
              " system."}) {
        auto* t = new QLabel(text, steps);
        t->setWordWrap(true);
        sl->addWidget(t);
    }
    l->addWidget(steps);
    auto* buttons = new QHBoxLayout;
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    auto* help = new QPushButton("Help", this);
    help->setObjectName("Help");
    common::ui::ConnectHelpButton(help, this);
    for (auto* b : {OK, help, Cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    l->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &SetupOptions_OldPayrollsfrm::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &SetupOptions_OldPayrollsfrm::Close);
    common::ui::ScreenKeys::Attach(this, OK, Cancel);
    // The drive is the first thing to choose.
    Upgradedrive->setFocus();
}

void SetupOptions_OldPayrollsfrm::OK_Click() {
    // Trimming drops stray spaces around a typed path; an empty box is passed on as an empty
    // string.
    const auto outcome = InstallPreviousYear(year_, Upgradedrive->currentText().trimmed().toStdString(),
                                             data_, launcher_, prompter_);
    // Any other outcome leaves the screen open with the drive text intact, ready for another try.
    if (outcome == ProgramStart::Installing || outcome == ProgramStart::CloseScreen) Close();
}

void SetupOptions_OldPayrollsfrm::Close() {
    close();
}

} // namespace setup::ui

#include "moc_SetupOptions_OldPayrollsfrm.cpp"
