#include "endofyear/ui/EndOfYearButtons.h"

#include <QHBoxLayout>

#include "payrun/ui/PayrunScreenContext.h"

namespace endofyear::ui {

void AddButtonRow(QWidget* screen, QVBoxLayout* layout, QPushButton*& printerSetup, QPushButton*& ok,
                  QPushButton*& cancel, QPushButton*& help) {
    auto* row = payrun::ui::MakeOkCancelHelp(screen, ok, cancel, help);
    printerSetup = new QPushButton("P&rinter Setup", screen);
    printerSetup->setObjectName("PrinterSetup");
    printerSetup->setAutoDefault(false);
    static_cast<QHBoxLayout*>(row)->insertWidget(0, printerSetup);
    layout->addLayout(row);
    ok->setObjectName("OK");
    cancel->setObjectName("Cancel");
    help->setObjectName("Help");
}

} // namespace endofyear::ui
