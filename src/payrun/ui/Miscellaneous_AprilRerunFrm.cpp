/*
 * Builds the dialog from the lines of AprilRerunTexts and leaves the answer in StatusFlag. Each
 * button sets the flag before it ends the dialog, so whoever is told of the end already reads 1 or
 * 2. Closing without a button is caught by the rejected signal.
 */
#include "payrun/ui/Miscellaneous_AprilRerunFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/ScreenKeys.h"
#include "payrun/PayrunSetup.h"

namespace payrun::ui {

Miscellaneous_AprilRerunFrm::Miscellaneous_AprilRerunFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("Miscellaneous_AprilRerunFrm");
    setWindowTitle("Possibly wrong tax year.");
    auto* layout = new QVBoxLayout(this);
    const auto& texts = AprilRerunTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        auto* label = new QLabel(QString::fromStdString(texts[i]), this);
        label->setWordWrap(true);
        // Plain text stops QLabel from guessing that a line is rich text.
        label->setTextFormat(Qt::PlainText);
        if (i == 0) {
            QFont bold = label->font();
            bold.setBold(true);
            bold.setPointSize(bold.pointSize() + 4);
            label->setFont(bold);
            label->setAlignment(Qt::AlignCenter);
        }
        layout->addWidget(label);
    }
    Continue = new QPushButton("Continue", this);
    Cancel = new QPushButton("Cancel", this);
    // QDialog would otherwise make one of these its default button and give it Enter wherever the
    // focus is.
    Continue->setAutoDefault(false);
    Cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Continue);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    setMinimumWidth(480);
    connect(Continue, &QPushButton::clicked, this, [this] {
        StatusFlag = 2;
        accept();
    });
    connect(Cancel, &QPushButton::clicked, this, [this] {
        StatusFlag = 1;
        reject();
    });
    // Enter presses the focused button; the warning opens on Continue.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel);
    Continue->setFocus();
    // Escape rejects the dialog, as Cancel does.
    connect(this, &QDialog::rejected, this, [this] {
        // After the Cancel button the flag is already 1; a flag still at 0 means no button was
        // pressed.
        if (StatusFlag == 0) StatusFlag = 1;
    });
}

} // namespace payrun::ui

#include "moc_Miscellaneous_AprilRerunFrm.cpp"
