#include "scheduler/ui/SchedulerScreenLink.h"

#include "platform/TextEncoding.h"

namespace scheduler::ui {

QPushButton* SchedulerButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

OkCancelHelp MakeOkCancelHelp(QWidget* parent, const SchedulerScreenLink& link) {
    OkCancelHelp b{SchedulerButton("OK", "OK", parent), SchedulerButton("Cancel", "Cancel", parent),
                   SchedulerButton("Help", "Help", parent)};
    b.Help->setEnabled(static_cast<bool>(link.OpenHelp));
    return b;
}

QString ScreenText(const std::string& bytes) {
    return QString::fromStdString(platform::Cp1252ToUtf8(bytes));
}

std::string RecordText(const QString& text) {
    return platform::Utf8ToCp1252(text.toStdString());
}

} // namespace scheduler::ui
