#include "backup/ui/BackupScreenContext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

#include "store/Tables.h"

namespace backup::ui {

QProgressBar* MakeBackupGauge(QWidget* screen) {
    auto* gauge = new QProgressBar(screen);
    gauge->setObjectName("backupgauge");
    gauge->setRange(0, 160);
    gauge->setTextVisible(false);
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

Operation MakeOperation(const BackupScreenContext& context, std::function<void(int)> meter) {
    Operation op{context.Session.Data.Folder(), store::ProgramVersion, context.Today ? context.Today() : "",
                 context.Prompter};
    op.Meter = [meter = std::move(meter)](int value) {
        if (meter) meter(value);
        // The meter moves and pending window events run between the steps.
        QApplication::processEvents();
    };
    op.ConfirmAccess = context.ConfirmAccess;
    return op;
}

} // namespace backup::ui
