#include "backup/ui/Backup_CDFormFrm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <system_error>
#include <utility>

#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace backup::ui {

std::shared_ptr<platform::DiscWriter> ScreenDiscWriter(const BackupScreenContext& context) {
    if (context.DiscWriter) return context.DiscWriter;
    return std::make_shared<platform::XorrisoDiscWriter>();
}

Backup_CDFormFrm::Backup_CDFormFrm(BackupScreenContext context, std::function<void()> closed,
                                   std::function<void()> finished, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)),
      closed_(std::move(closed)), finished_(std::move(finished)), writer_(ScreenDiscWriter(context_)) {
    context_.Prompter.SetOwner(this);
    setObjectName("Backup_CDFormFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Backup of Payroll Data to a CD");

    auto* frame = MakeTextFrame(this, "Backup to a CD",
                                {"You must use a new CD-R on each occasion.",
                                 "Select the CD drive (if the machine has more than one), place a new CD-R "
                                 "into the drive and click OK.",
                                 "The program will create a backup onto a CD which is designed to be written "
                                 "to once (ie a CD-R).  It "
                                 "will not create backups onto multiple write CDs (ie CD-W)."});
    DrivesCombo = new QComboBox(this);
    DrivesCombo->setObjectName("DrivesCombo");
    common::ui::SetListFace(DrivesCombo, Qt::white);
    auto* driveLabel = common::ui::Caption("Select the CD &drive", DrivesCombo, this);
    // The disc is an image, burnt afterwards with the desktop's own tools.
    ImageBox = new QLineEdit(this);
    ImageBox->setObjectName("ImageBox");
    auto* imageLabel = common::ui::Caption("Disc &image to write:", ImageBox, this);
    const std::string today = context_.Today ? context_.Today() : "";
    ImageBox->setText(QString::fromStdString(DefaultCDImage(context_.Session.Data.Path(), today).string()));
    ImageBox->setMinimumWidth(420);
    CopyFilesMeter = MakeBackupGauge(this);
    CopyFilesMeter->setObjectName("CopyFilesMeter");
    CopyFilesMeter->setRange(0, 100);
    CDWriteLabel = new QLabel(this);
    CDWriteLabel->setObjectName("CDWriteLabel");

    MakeFootButtons(this, OK, Cancel, Help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(driveLabel);
    layout->addWidget(DrivesCombo);
    layout->addWidget(imageLabel);
    layout->addWidget(ImageBox);
    layout->addWidget(CDWriteLabel);
    layout->addWidget(CopyFilesMeter);
    layout->addLayout(MakeButtonRow({OK, Cancel, Help}));

    ConnectFootButtons(this, context_, OK, Cancel, Help, [this] { RunOK(); });
    setTabOrder(DrivesCombo, ImageBox);
    setTabOrder(ImageBox, OK);
    setTabOrder(OK, Cancel);
    setTabOrder(Cancel, Help);
    poll_ = new QTimer(this);
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, &Backup_CDFormFrm::CheckWrite);

    if (writer_->Available()) {
        DrivesCombo->addItem("Disc image (burn it with the desktop's CD tools)");
        DrivesCombo->setCurrentIndex(0);
    } else {
        // Without a writer program nothing can be written: said once the screen is up, which then closes
        // as Cancel does.
        noWriter_ = true;
    }
}

void Backup_CDFormFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!std::exchange(noWriter_, false)) return;
    // After the showing has ended: the message and the close are no part of it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const Message m = CDSetupError();
            context_.Prompter.Tell(m.Title, m.Text, m.Icon);
            close();
        },
        Qt::QueuedConnection);
}

Backup_CDFormFrm::~Backup_CDFormFrm() {
    // The write keeps its own copies; waiting here only lets it end before the writer goes.
    if (write_.valid()) write_.wait();
}

bool Backup_CDFormFrm::Writing() const {
    return write_.valid();
}

void Backup_CDFormFrm::Busy(bool busy) {
    for (QWidget* w : std::initializer_list<QWidget*>{DrivesCombo, ImageBox, OK, Cancel})
        w->setEnabled(!busy);
    Help->setEnabled(!busy && static_cast<bool>(context_.Help));
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help, !busy);
}

void Backup_CDFormFrm::RunOK() {
    if (Writing()) return;
    const Operation op = MakeOperation(context_, this, [this](int value) {
        CopyFilesMeter->show();
        CopyFilesMeter->setValue(value);
    });
    std::filesystem::path image;
    if (DrivesCombo->currentIndex() >= 0) image = ImageBox->text().trimmed().toStdString();
    // The buttons stay as they are through the checks of the drive and the disc, which a refusal ends.
    CDBackupSteps steps;
    steps.Preparing = [this] {
        Busy(true);
        CDWriteLabel->setText("Preparing backup files .....");
        // Drawn now: the checks that follow let no event run.
        CDWriteLabel->repaint();
    };
    // A refusal gives the normal pointer back and hides the meter before it is shown.
    steps.Hourglass = [this](bool on) {
        hourglass_.Show(on);
        if (!on) CopyFilesMeter->hide();
    };
    const auto plan = PrepareCDBackup(op, image, &steps);
    if (!plan) {
        hourglass_.Show(false);
        CDWriteLabel->clear();
        CopyFilesMeter->hide();
        Busy(false);
        // An error (not a refusal of the drive or the disc) closes the screen as Cancel does.
        if (steps.Failed) {
            close();
            return;
        }
        OK->setFocus();
        return;
    }
    CDWriteLabel->setText("Writing backup files to the CD .....");
    progress_ = std::make_shared<WriteProgress>();
    try {
        write_ = std::async(std::launch::async, [writer = writer_, plan = *plan, progress = progress_] {
            return TryWriteCDBackup(*writer, plan,
                                    [progress](std::uintmax_t written, std::uintmax_t total, int state) {
                                        progress->Meter = DiscWriteMeter(written, total);
                                        progress->State = state;
                                    });
        });
    } catch (const std::system_error&) {
        PutBackCDDateStamp(*plan);
        hourglass_.Show(false);
        context_.Prompter.Tell("Major Error", "Disc Write could not be started.", platform::Icon::Error);
        CDWriteLabel->clear();
        CopyFilesMeter->hide();
        Busy(false);
        close();
        return;
    }
    poll_->start();
}

void Backup_CDFormFrm::CheckWrite() {
    if (progress_) {
        CopyFilesMeter->setValue(progress_->Meter);
        if (progress_->State == DiscFinalising) CDWriteLabel->setText("Finalising the CD .....");
    }
    if (!write_.valid() || write_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    poll_->stop();
    const auto failure = write_.get();
    hourglass_.Show(false);
    CDWriteLabel->clear();
    const Operation op =
        MakeOperation(context_, this, [this](int value) { CopyFilesMeter->setValue(value); });
    const Outcome outcome = FinishCDBackup(op, failure);
    CopyFilesMeter->hide();
    Busy(false);
    emit WriteEnded(outcome == Outcome::Done);
    // A failed write closes the screen as Cancel does.
    if (outcome != Outcome::Done) {
        close();
        return;
    }
    context_.Session.BackupTakenThisSession = -1;
    auto finished = std::move(finished_);
    close();
    if (finished) finished();
}

void Backup_CDFormFrm::closeEvent(QCloseEvent* event) {
    // The write ends by itself, in time or stopped; until then the screen stays.
    CloseOpenedScreen(event, Writing(), closed_);
}

} // namespace backup::ui

#include "moc_Backup_CDFormFrm.cpp"
