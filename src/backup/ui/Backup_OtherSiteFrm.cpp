/*
 * Builds one screen for two jobs, a backup to one of three site paths or a restore from one; the
 * Kind given at construction picks the texts and the operation. ShowSites fills the boxes from the
 * session's practice settings, and CheckAndSave carries them back once the checks and the write
 * have passed. OK runs CheckAndSave, looks for the chosen circle, then goes through Busy(true),
 * the operation and EnableButtons. running_ is set for that stretch, and closeEvent hands it on
 * when the screen is asked to close.
 */
#include "backup/ui/Backup_OtherSiteFrm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/EntryBox.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "platform/FileSystem.h"
#include "store/FixedText.h"
#include "store/PracticeSettings.h"

namespace backup::ui {

namespace {
// Site paths are kept as Latin-1 bytes, one to a character, so both directions must use the same
// coding. Going through c_str() ends the text at the first zero byte.
QString Text(const std::string& s) {
    return QString::fromLatin1(s.c_str());
}
std::string Bytes(const QString& s) {
    return s.toLatin1().toStdString();
}
} // namespace

Backup_OtherSiteFrm::Backup_OtherSiteFrm(Kind kind, BackupScreenContext context, std::function<void()> closed,
                                         QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), kind_(kind), context_(std::move(context)), closed_(std::move(closed)) {
    context_.Prompter.SetOwner(this);
    const bool backup = kind == Kind::Backup;
    // The object name is also what the Help button hands to context_.Help, so renaming the screen
    // changes the help asked for.
    setObjectName(backup ? "Backup_OtherBackupSiteFrm" : "Backup_OtherRestoreSiteFrm");
    // Qt deletes the screen after an accepted close, but from the event loop, so RunOK can still
    // return normally after its own call to close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(backup ? "Change Backup Sites" : "Site of Payroll Backup");

    auto* instructions = new QGroupBox("Instructions", this);
    auto* instructionLayout = new QVBoxLayout(instructions);
    const QStringList texts =
        backup
            ? QStringList{"This screen allows you re-define the position of the payroll backups.  You can "
                          "define "
                          "the position of 3 possible backup sites by placing the \"Path\" to the site in "
                          "the text "
                          "box.",
                          "You can then select that site for backup by clicking on the corresponding option "
                          "circle."}
            : QStringList{
                  "You must define and choose the site of the payroll backup. ",
                  "The site can be set in one of the text boxes and then selected using the corresponding "
                  "option circle."};
    for (const QString& t : texts) {
        auto* label = new QLabel(t, instructions);
        label->setWordWrap(true);
        instructionLayout->addWidget(label);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Select and/or define the backup site:-", this), 0, 0, 1, 3);
    grid->addWidget(new QLabel("Path to backup site.", this), 1, 1);
    grid->addWidget(new QLabel("Select", this), 1, 2);
    const char* captions[3] = {"First site for payroll backup", "Second site for payroll backup",
                               "Third site for payroll backup"};
    // Rows 0 and 1 hold the headings, so site i stands in row i + 2. The three circles share one
    // parent and therefore exclude each other; none is checked at the start, a case RunOK has to
    // catch.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(captions[i], this), i + 2, 0);
        Box[i] = new common::ui::EntryBox(this);
        Box[i]->setObjectName(QString("Box%1").arg(i));
        Box[i]->setMinimumWidth(common::ui::TwipsToPixelsX(3600, this));
        grid->addWidget(Box[i], i + 2, 1);
        BackupSiteOption[i] = new QRadioButton(this);
        BackupSiteOption[i]->setObjectName(QString("BackupSiteOption%1").arg(i));
        grid->addWidget(BackupSiteOption[i], i + 2, 2);
    }

    backupgauge = MakeBackupGauge(this);

    OK = new QPushButton("OK", this);
    save = new QPushButton("Save", this);
    Cancel = new QPushButton("Cancel", this);
    Help = new QPushButton("Help", this);
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);
    common::ui::SetButtonPicture(save, common::ui::ButtonPicture::Save);
    auto* buttons = MakeButtonRow({OK, save, Cancel, Help});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instructions);
    layout->addLayout(grid);
    layout->addWidget(backupgauge);
    layout->addLayout(buttons);

    for (int i = 0; i < 3; ++i) {
        // The last box leads on to OK instead of a fourth box. The cast gives both branches of the
        // choice one type.
        Box[i]->SetNext(i < 2 ? static_cast<QWidget*>(Box[i + 1]) : OK);
        if (i > 0) Box[i]->SetPrevious(Box[i - 1]);
        Box[i]->SetCancelButton(Cancel);
        // textEdited comes from the operator's typing and not from setText, so neither ShowSites
        // nor the padding below turns Save on.
        connect(Box[i], &QLineEdit::textEdited, this, [this] { save->setEnabled(true); });
        common::ui::SetLeaveCheck(Box[i], [this, i](QWidget*) {
            // Trimming before padding keeps the blanks from growing each time the box is left.
            // This step only tidies the text; the paths are judged in CheckAndSave, which trims
            // the padding off again.
            Box[i]->setText(common::ui::PadTextToBoxWidth(Box[i]->text().trimmed(), 3400, Box[i]));
            return true;
        });
    }
    // Needs the boxes and the Save button to exist already, as it fills the first and disables the
    // second.
    ShowSites();
    connect(OK, &QPushButton::clicked, this, &Backup_OtherSiteFrm::RunOK);
    connect(save, &QPushButton::clicked, this, [this] { CheckAndSave(); });
    connect(Cancel, &QPushButton::clicked, this, &Backup_OtherSiteFrm::close);
    auto help = [this] {
        if (context_.Help) context_.Help(objectName(), this);
    };
    // Without a help handler the button stays off. The lambda tests for the handler as well,
    // because the screen keys are given it too and do not go through the button.
    Help->setEnabled(static_cast<bool>(context_.Help));
    connect(Help, &QPushButton::clicked, this, help);
    // No F2 on these screens: Escape cancels, Enter from a box presses OK.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, help)->SetDefault(OK);
}

// The stored sites are used from index 1: box 0 shows OtherBackupSites[1] and box 2 shows
// OtherBackupSites[3]. CheckAndSave and RunOK apply the same shift, so the three must change
// together.
void Backup_OtherSiteFrm::ShowSites() {
    const auto& sites = context_.Session.Practice.OtherBackupSites;
    for (int i = 0; i < 3; ++i)
        Box[i]->setText(common::ui::PadTextToBoxWidth(Text(store::Trim(sites[static_cast<size_t>(i + 1)])),
                                                      3400, Box[i]));
    common::ui::ResetEntryOverwriteFlags();
    // The boxes now match what is stored, so there is nothing to save until the operator types.
    save->setEnabled(false);
}

bool Backup_OtherSiteFrm::CheckAndSave() {
    std::array<std::string, 3> sites;
    for (int i = 0; i < 3; ++i)
        sites[static_cast<size_t>(i)] = store::Trim(Bytes(Box[i]->text()));
    // The data folder goes to the checks as an absolute path, even where the session holds a
    // relative one.
    const std::string folder = platform::AbsolutePath(context_.Session.Data.Path()).string();
    if (const auto failure = CheckBackupSites(sites, folder)) {
        context_.Prompter.Tell(failure->Shown.Title, failure->Shown.Text, failure->Shown.Icon);
        // The screen stays, with what was typed, at the box to put right.
        Box[failure->Box]->setFocus();
        return false;
    }
    // The new sites go into a copy, which is written first and becomes the session's settings only
    // after the write succeeds. If the write throws, the session still holds the old sites and
    // Save stays as it was.
    store::PracticeSettings practice = context_.Session.Practice;
    for (int i = 0; i < 3; ++i)
        practice.OtherBackupSites[static_cast<size_t>(i + 1)] = sites[static_cast<size_t>(i)];
    try {
        store::WritePracticeSettings(context_.Session.Data, practice);
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
    context_.Session.Practice = practice;
    save->setEnabled(false);
    return true;
}

// The save button is not in the list: RunOK comes here just after CheckAndSave has disabled it,
// and disabled boxes cannot be typed in to enable it again.
void Backup_OtherSiteFrm::Busy(bool busy) {
    running_ = busy;
    for (auto* w : std::initializer_list<QWidget*>{OK, Cancel, BackupSiteOption[0], BackupSiteOption[1],
                                                   BackupSiteOption[2], Box[0], Box[1], Box[2]})
        w->setEnabled(!busy);
    // Help comes back only where there is a handler, so it cannot simply follow the other buttons.
    Help->setEnabled(!busy && static_cast<bool>(context_.Help));
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help, !busy);
}

void Backup_OtherSiteFrm::EnableButtons() {
    backupgauge->hide();
    Busy(false);
}

void Backup_OtherSiteFrm::RunOK() {
    // OK saves before it looks at the circles, so edited paths are kept even when no site is
    // chosen. A failed check or write ends OK here, before anything is copied.
    if (!CheckAndSave()) return;
    const bool backup = kind_ == Kind::Backup;
    int chosen = -1;
    for (int i = 0; i < 3; ++i)
        if (BackupSiteOption[i]->isChecked()) chosen = i;
    if (chosen < 0) {
        context_.Prompter.Tell("No site chosen",
                               backup
                                   ? "You have failed to select one of the three sites for backup of payroll "
                                     "data.\n\nSelect a site by clicking on the option circle."
                                   : "You have failed to select one of the three sites to read and restore "
                                     "payroll data.\n\nSelect a site by clicking on the option circle.",
                               platform::Icon::Error);
        return;
    }
    // Taken from the settings just saved, so the path is the trimmed one and not the padded text
    // of the box. Circle 0 gives OtherBackupSites[1].
    const std::string site = context_.Session.Practice.OtherBackupSites[static_cast<size_t>(chosen + 1)];
    Busy(true);
    // A site restore leaves the meter at 30 while it extracts.
    Operation op = MakeOperation(context_, this, [this, backup](int value) {
        // A backup shows each value as it comes. A restore shows values from 31 to 159 as 30: 75
        // stays at 30, while 160 goes through as 160. The function passed along gives the buttons
        // back for a restore only.
        MoveBackupMeter(backupgauge, backup || value <= 30 || value >= 160 ? value : 30, [this, backup] {
            if (!backup) EnableButtons();
        });
    });
    common::ui::Hourglass hourglass(false);
    // The operation keeps a reference to the local hourglass, so op must not be used once RunOK
    // has returned.
    op.Hourglass = [&hourglass](bool on) { hourglass.Show(on); };
    const Outcome outcome = backup ? BackupToSite(op, site) : RestoreFromSite(op, site);
    // Comes before close() below, so that closeEvent finds running_ false. It also covers the
    // outcomes that leave the screen open for another try.
    EnableButtons();
    if (outcome != Outcome::Done) return;
    if (backup) {
        // Set only after a finished backup, and before close(), so that whatever the close sets
        // off already sees it.
        context_.Session.BackupTakenThisSession = -1;
        close();
    } else if (context_.EndProgram) {
        // After a finished restore the program is ended through the context; where no such handler
        // was given, the screen just stays open.
        context_.EndProgram();
    }
}

void Backup_OtherSiteFrm::closeEvent(QCloseEvent* event) {
    CloseOpenedScreen(event, running_, closed_);
}

} // namespace backup::ui

#include "moc_Backup_OtherSiteFrm.cpp"
