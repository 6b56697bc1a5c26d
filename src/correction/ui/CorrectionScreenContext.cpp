/*
 * Shared helpers of the correction screens: message boxes that go through the context's own
 * prompter, the look of a drop-down list as it is enabled or disabled, and the filling of the
 * employee and month lists. Both fills empty the list first and end with no entry chosen, so a
 * screen can call them again to start afresh.
 */
#include "correction/ui/CorrectionScreenContext.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/QtText.h"

namespace correction::ui {

void Tell(const CorrectionScreenContext& context, const Message& m) {
    context.Prompter.Tell(m.Title, m.Text, m.Icon);
}

platform::Answer Ask(const CorrectionScreenContext& context, const Message& m, platform::Buttons buttons,
                     platform::Answer defaultButton) {
    return context.Prompter.Ask(m.Title, m.Text, m.Icon, buttons, defaultButton);
}

void SetListEnabled(QComboBox* list, bool enabled, const CorrectionScreenContext& context) {
    list->setEnabled(enabled);
    // A flat face, so the colour shows as given rather than shaded by the style.
    common::ui::SetListFace(list, enabled ? QColor(Qt::white) : common::ui::FormBackColour(&context.Screen));
    if (enabled) list->setStyleSheet(list->styleSheet() + " QComboBox:focus { background: rgb(160, 255, 255); }");
}

std::vector<int> FillEmployeeList(QComboBox* list, const std::vector<EmployeeEntry>& entries,
                                  bool leaversInBrackets) {
    std::vector<int> numbers;
    list->clear();
    for (const auto& e : entries) {
        const QString name = platform::FromCp1252(e.Name);
        list->addItem(leaversInBrackets && e.Leaver ? "(" + name + ")" : name, e.Number);
        numbers.push_back(e.Number);
    }
    // Qt makes the first item added to an empty list the current one, so the choice has to be
    // cleared after filling.
    list->setCurrentIndex(-1);
    return numbers;
}

void FillMonthList(QComboBox* list) {
    list->clear();
    for (int m = 1; m <= 12; ++m)
        list->addItem(QString::fromStdString(MonthName(m)));
    list->setCurrentIndex(-1);
}

} // namespace correction::ui
