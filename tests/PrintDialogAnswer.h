#pragma once
// Answers the system print dialog as a clerk does, once it runs.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// What the dialog showed the clerk.
struct PrintDialogSeen {
    bool Shown = false;
    bool OfferedFile = false; // a "Print to File" entry among the printers
};

// No file: Cancel. A file: tried as a clerk printing to a file would, the last printer entry chosen (where
// a "Print to File" entry stands), the name typed into the file box and OK pressed.
inline void AnswerPrintDialog(const QString& file, PrintDialogSeen* seen = nullptr) {
    QTimer::singleShot(0, [file, seen] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (seen) seen->Shown = true;
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        auto* printers = dialog->findChild<QComboBox*>("printers");
        ASSERT_NE(printers, nullptr);
        for (int i = 0; i < printers->count(); ++i)
            if (printers->itemText(i).contains("File") && seen) seen->OfferedFile = true;
        if (printers->count() > 0) printers->setCurrentIndex(printers->count() - 1);
        if (auto* name = dialog->findChild<QLineEdit*>("filename")) name->setText(file);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        if (dialog->isVisible()) dialog->reject();
    });
}
