/*
 * Turns the state of a dialog's entry controls into "name=value" lines, so that two readings can
 * be compared as plain lists. It searches nested frames as well as direct children and changes
 * nothing in the dialog.
 */
#include "common/ui/TypedEntries.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace common::ui {

QStringList TypedEntries(const QWidget& dialog) {
    QStringList entries;
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        // A list's own line edit is read through the list.
        if (qobject_cast<const QComboBox*>(w->parentWidget())) continue;
        // A list gives both row and text: two entries reading Smith at rows 2 and 3 stay distinct
        // as "2:Smith" and "3:Smith", and text typed into an editable list shows even if the row
        // stays. Other widgets add no line.
        if (const auto* box = qobject_cast<const QLineEdit*>(w))
            entries << box->objectName() + '=' + box->text().trimmed();
        else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
            entries << text->objectName() + '=' + text->toPlainText().trimmed();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(w))
            entries << rich->objectName() + '=' + rich->toPlainText().trimmed();
        else if (const auto* list = qobject_cast<const QComboBox*>(w))
            entries << list->objectName() + '=' + QString::number(list->currentIndex()) + ':' +
                           list->currentText().trimmed();
        else if (const auto* tick = qobject_cast<const QAbstractButton*>(w); tick && tick->isCheckable())
            entries << tick->objectName() + (tick->isChecked() ? "=1" : "=0");
    }
    return entries;
}

} // namespace common::ui
