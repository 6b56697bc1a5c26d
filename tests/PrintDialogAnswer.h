#pragma once
// Answers the system print dialog as a clerk does, once it runs.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>
#include <gtest/gtest.h>

// The file given chosen ("Print to File (PDF)") and accepted, or (no file) cancelled. `offered` is set
// to the file name the dialog offered before it was typed over.
inline void AnswerPrintDialog(const QString& file, QString* offered = nullptr) {
    QTimer::singleShot(0, [file, offered] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        auto* printers = dialog->findChild<QComboBox*>("printers");
        auto* name = dialog->findChild<QLineEdit*>("filename");
        ASSERT_NE(printers, nullptr);
        ASSERT_NE(name, nullptr);
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)" stands last
        if (offered) *offered = name->text();
        name->setText(file);
        dialog->accept();
    });
}
