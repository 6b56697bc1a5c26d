/*
 * Puts Printer Setup in front of a ready-made OK, Cancel and Help row, and wraps captions by
 * turning blanks into line feeds.
 */
#include "endofyear/ui/EndOfYearButtons.h"

#include <QHBoxLayout>

#include "payrun/ui/PayrunScreenContext.h"
#include "platform/qt/QtText.h"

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

QString WrappedCaption(const std::string& caption) {
    QString text = platform::FromCp1252(caption);
    int lineStart = 0;
    for (int i = 0; i < text.size(); ++i)
        if (i - lineStart >= 90 && text[i] == ' ') {
            // Replacing the blank keeps the length unchanged, so the index stays right. With
            // blanks at 88 and 95 the break falls at 95.
            text[i] = '\n';
            lineStart = i + 1;
        }
    return text;
}

} // namespace endofyear::ui
