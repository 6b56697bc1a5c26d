/*
 * Lets the user choose between backup and restore and between floppy, CD and another site, then
 * starts the work. RunOK does the floppy work on this screen, between Busy and EnableButtons, and
 * opens a further screen through OpenChild for the other two. While running_ is set, closing and
 * the emergency shortcut are both refused. Opened holds the screen last opened from here so that
 * closing this one closes it too, and closeEvent gives the main menu back once, guarded by
 * closing_.
 */
#include "backup/ui/Backup_MainFrm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "backup/ui/Backup_CDFormFrm.h"
#include "backup/ui/Backup_EmergencyZipFrm.h"
#include "backup/ui/Backup_OtherSiteFrm.h"
#include "backup/ui/Backup_RestoreCDForm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace backup::ui {

Backup_MainFrm::Backup_MainFrm(BackupScreenContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("Backup_MainFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Backup or Restore Payroll Data");

    auto* operation = new QGroupBox("Backup or Restore", this);
    BackuporRestoreOption[0] = new QRadioButton("Backup of Payroll data to the Backup site", operation);
    BackuporRestoreOption[1] = new QRadioButton("Restore Data ", operation);
    auto* operationLayout = new QVBoxLayout(operation);
    for (auto* o : BackuporRestoreOption)
        operationLayout->addWidget(o);

    SiteFrame = new QGroupBox(this);
    SiteFrame->setObjectName("SiteFrame");
    auto* siteLayout = new QVBoxLayout(SiteFrame);
    for (int i = 0; i < 3; ++i) {
        SiteOption[i] = new QRadioButton(SiteFrame);
        SiteOption[i]->setObjectName(QString("SiteOption%1").arg(i));
        siteLayout->addWidget(SiteOption[i]);
    }

    backupgauge = MakeBackupGauge(this);

    OK = new QPushButton("OK", this);
    Cancel = new QPushButton("Cancel", this);
    Help = new QPushButton("Help", this);
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);
    auto* buttons = MakeButtonRow({OK, Cancel, Help});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operation);
    layout->addWidget(SiteFrame);
    layout->addWidget(backupgauge);
    layout->addLayout(buttons);

    BackuporRestoreOption[0]->setChecked(true);
    SiteOption[0]->setChecked(true);
    // The options were checked before their signals were connected, so the first captions have to
    // be set by hand.
    SetCaptions();
    for (auto* o : BackuporRestoreOption)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) SetCaptions();
        });
    connect(OK, &QPushButton::clicked, this, &Backup_MainFrm::RunOK);
    connect(Cancel, &QPushButton::clicked, this, &Backup_MainFrm::close);
    // In restore mode the help opens at restoring.
    auto help = [this] {
        if (context_.Help)
            context_.Help(BackuporRestoreOption[1]->isChecked() ? QString("Backup_MainFrm_Restore")
                                                                : objectName(),
                          this);
    };
    Help->setEnabled(static_cast<bool>(context_.Help));
    connect(Help, &QPushButton::clicked, this, help);
    // OK is passed here, so it has its key on this screen; the emergency screen passes none.
    common::ui::ScreenKeys::Attach(this, OK, Cancel, help);
    auto* emergency = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F5), this);
    emergency->setContext(Qt::WidgetWithChildrenShortcut);
    connect(emergency, &QShortcut::activated, this, [this] {
        // Not while an operation runs, nor while a screen opened from here stands over it.
        if (!running_ && !common::ui::Waiting(this)) OpenEmergencyScreen();
    });
    common::ui::FitFormToLayout(this);
}

// The same three site buttons serve both modes. Only their texts change, so the site already
// chosen stays chosen when the mode is switched.
void Backup_MainFrm::SetCaptions() {
    const bool backup = BackuporRestoreOption[0]->isChecked();
    SiteFrame->setTitle(backup ? "Backup Site" : "Restore Data from:-");
    SiteOption[0]->setText(backup ? "Backup to a floppy disc (A:)." : "Restore from a floppy disc (A:).");
    SiteOption[1]->setText(backup ? "Backup to a CD." : "Restore from a CD.");
    SiteOption[2]->setText(backup ? "Backup to another site." : "Restore from another site.");
}

// A floppy restore can come here twice, from the meter at 160 and again when RestoreFromFloppy
// returns; the second call sets the same states again.
void Backup_MainFrm::EnableButtons() {
    running_ = false;
    backupgauge->hide();
    for (auto* b : {OK, Cancel})
        b->setEnabled(true);
    Help->setEnabled(static_cast<bool>(context_.Help));
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);
}

// Disabled buttons alone would not stop the window's own close or the Alt+F5 shortcut; both of
// those look at running_.
void Backup_MainFrm::Busy() {
    running_ = true;
    for (auto* b : {OK, Cancel, Help})
        b->setEnabled(false);
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help, false);
}

void Backup_MainFrm::OpenChild(QWidget* screen) {
    Opened = screen;
    common::ui::ApplyColourScheme(screen, context_.Screen);
    // Fitted before the position is worked out, since centring depends on the final size.
    common::ui::FitFormToLayout(screen);
    auto [left, top] = common::ui::CentreFormPosition(screen, context_.Screen);
    // Only the emergency screen keeps the centred height. The others stand a little below the top
    // of this one, in twips: with this form's top at 1500 and an allowance of 400, the new top is
    // 1500 + 300 + 400 = 2200. The left edge stays centred for both kinds.
    if (qobject_cast<Backup_EmergencyZipFrm*>(screen) == nullptr)
        top = static_cast<int>(common::ui::FormRectTwips(this).Top + 300 + context_.Screen.TitleBarAllowance);
    // This screen waits behind it, and has its keys back when it closes.
    common::ui::OpenScreen(*screen, this,
                           {.Place = common::ui::Placement::At(QPoint(common::ui::TwipsToPixelsX(left, screen),
                                                                      common::ui::TwipsToPixelsY(top, screen)))});
}

void Backup_MainFrm::OpenEmergencyScreen() {
    // The callback may run after this screen has gone; the QPointer is then null and nothing is
    // closed.
    OpenChild(common::ui::NewScreen<Backup_EmergencyZipFrm>(this, context_,
                                                            [self = QPointer<Backup_MainFrm>(this)] {
                                                                if (self) self->close();
                                                            }));
    // Closing the emergency screen by Cancel closes this screen too (its closeAll); a refusal leaves both.
}

void Backup_MainFrm::RunOK() {
    const bool backup = BackuporRestoreOption[0]->isChecked();
    const std::function<void()> closed; // nothing more: this screen has its keys back as it closes
    if (SiteOption[2]->isChecked()) {
        // The two branches yield different screen classes, so one is cast to QWidget* to give the
        // conditional a common type.
        OpenChild(backup ? static_cast<QWidget*>(
                               common::ui::NewScreen<Backup_OtherBackupSiteFrm>(this, context_, closed))
                         : common::ui::NewScreen<Backup_OtherRestoreSiteFrm>(this, context_, closed));
        return;
    }
    if (SiteOption[1]->isChecked()) {
        // Run by the CD backup screen only after a successful write. Its Cancel calls the empty
        // `closed` instead, which leaves this screen open.
        auto finished = [self = QPointer<Backup_MainFrm>(this)] {
            if (self) self->close();
        };
        // The CD backup returns to this screen; the CD restore's Cancel closes it too, back to the menu.
        auto closeBoth = [self = QPointer<Backup_MainFrm>(this)] {
            if (self) self->close();
        };
        OpenChild(backup ? static_cast<QWidget*>(
                               common::ui::NewScreen<Backup_CDFormFrm>(this, context_, closed, finished))
                         : common::ui::NewScreen<Backup_RestoreCDForm>(this, context_, closeBoth));
        return;
    }
    // Floppy is the only site left at this point, and the only one whose work runs on this screen.
    if (!SiteOption[0]->isChecked()) return;
    Busy();
    Operation op = MakeOperation(context_, this, [this, backup](int value) {
        MoveBackupMeter(backupgauge, value, [this, backup] {
            // A restore gives the buttons back as soon as the meter reaches 160. A backup keeps
            // them disabled until BackupToFloppy has returned.
            if (!backup) EnableButtons();
        });
    });
    common::ui::Hourglass hourglass(false);
    op.Hourglass = [&hourglass](bool on) { hourglass.Show(on); };
    if (backup) {
        const Outcome outcome = BackupToFloppy(op);
        // Has to come before the close() below: while running_ is still set, closeEvent would
        // ignore it.
        EnableButtons();
        if (outcome == Outcome::Done) {
            context_.Session.BackupTakenThisSession = -1;
            close();
        }
        return;
    }
    const Outcome outcome = RestoreFromFloppy(op);
    EnableButtons();
    // After a refusal or failure the screen stays open with its buttons enabled, ready for another
    // choice.
    if (outcome == Outcome::Done && context_.EndProgram) context_.EndProgram();
}

void Backup_MainFrm::closeEvent(QCloseEvent* event) {
    // While an operation runs the screen cannot be closed.
    if (running_) {
        event->ignore();
        return;
    }
    if (!closing_) {
        // Set before anything is called, because closing the emergency screen runs its closeAll,
        // which calls close() on this screen again. Without the flag that second pass could close
        // the opened screen and call BackToMenu once more.
        closing_ = true;
        if (Opened) Opened->close();
        if (context_.BackToMenu) context_.BackToMenu();
    }
    event->accept();
}

} // namespace backup::ui

#include "moc_Backup_MainFrm.cpp"
