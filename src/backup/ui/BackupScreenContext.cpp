/*
 * Builds what the backup screens have in common: the gauge, the button row, the foot buttons with
 * their connections, and the Operation that carries a screen's meter and access check into the
 * work. MakeFootButtons has to run before ConnectFootButtons, which wires the pointers it fills
 * in. Progress comes back through the meter set in MakeOperation, which a screen may pass on to
 * MoveBackupMeter, and events are pumped after each such call.
 */
#include "backup/ui/BackupScreenContext.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

#include "store/Tables.h"

namespace backup::ui {

QProgressBar* MakeBackupGauge(QWidget* screen) {
    auto* gauge = new QProgressBar(screen);
    gauge->setObjectName("backupgauge");
    gauge->setRange(0, 160);
    gauge->setTextVisible(false);
    // Its room is kept while hidden, so the screen keeps its size and place when it shows and goes.
    QSizePolicy policy = gauge->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    gauge->setSizePolicy(policy);
    gauge->hide();
    return gauge;
}

QHBoxLayout* MakeButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (auto* b : buttons) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    return row;
}

QGroupBox* MakeTextFrame(QWidget* screen, const QString& title, std::initializer_list<const char*> texts) {
    auto* frame = new QGroupBox(title, screen);
    auto* layout = new QVBoxLayout(frame);
    for (const char* text : texts) {
        auto* label = new QLabel(text, frame);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    return frame;
}

void MakeFootButtons(QWidget* screen, QPushButton*& OK, QPushButton*& Cancel, QPushButton*& Help) {
    OK = new QPushButton("OK", screen);
    Cancel = new QPushButton("Cancel", screen);
    Help = new QPushButton("Help", screen);
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);
}

void ConnectFootButtons(QWidget* screen, const BackupScreenContext& context, QPushButton* OK,
                        QPushButton* Cancel, QPushButton* Help, std::function<void()> ok) {
    QObject::connect(OK, &QPushButton::clicked, screen, std::move(ok));
    QObject::connect(Cancel, &QPushButton::clicked, screen, &QWidget::close);
    // The help function is copied, so the connection does not lean on the caller's context staying
    // alive. The object name is read at the click and picks the page.
    auto help = [screen, open = context.Help] {
        if (open) open(screen->objectName(), screen);
    };
    Help->setEnabled(static_cast<bool>(context.Help));
    QObject::connect(Help, &QPushButton::clicked, screen, help);
    // No F2 on these screens: Escape cancels.
    common::ui::ScreenKeys::Attach(screen, nullptr, Cancel, help);
}

void CloseOpenedScreen(QCloseEvent* event, bool busy, std::function<void()>& closed) {
    if (busy) {
        event->ignore();
        return;
    }
    if (closed) {
        // Moved out and cleared before the call, so a close that comes round again from inside it
        // finds nothing left to run.
        auto giveBack = std::move(closed);
        closed = {};
        giveBack();
    }
    event->accept();
}

void MoveBackupMeter(QProgressBar* gauge, int value, const std::function<void()>& atEnd) {
    // 160 itself is not drawn: 159 still shows the gauge almost full, while 160 hides it and goes
    // to `atEnd`.
    if (value >= 160) {
        gauge->hide();
        if (atEnd) atEnd();
        return;
    }
    gauge->show();
    gauge->setValue(value);
}

Operation MakeOperation(const BackupScreenContext& context, QWidget* screen, std::function<void(int)> meter) {
    Operation op{context.Session.DataFolder(), store::ProgramVersion, context.Today ? context.Today() : "",
                 context.Prompter};
    // An empty `meter` is allowed; the events are still pumped at each step.
    op.Meter = [meter = std::move(meter)](int value) {
        if (meter) meter(value);
        // The meter moves and the screens repaint between the steps; keys and clicks are dropped, so
        // nothing is started or closed under the work.
        common::ui::PumpHoldingInput();
    };
    // Left unset when the context has no check. The QPointer turns null if the screen is destroyed
    // before the question is asked.
    if (context.ConfirmAccess)
        op.ConfirmAccess = [confirm = context.ConfirmAccess, screen = QPointer<QWidget>(screen)] {
            return confirm(screen);
        };
    return op;
}

} // namespace backup::ui
