/*
 * Gives the employee sub-screens common text conversion, box states, buttons and messages. Each
 * function takes what it needs from the caller's EmployeeScreenLink and keeps no state of its own.
 */
#include "employees/ui/SubScreenSupport.h"

#include <QHBoxLayout>

#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"

namespace employees::ui {

// The record's bytes are Windows-1252; RecordText is the way back, so the two must use the same
// code page.
QString ScreenText(const std::string& bytes) {
    return platform::FromCp1252(bytes);
}

std::string RecordText(const QString& text) {
    return platform::ToCp1252(text);
}

void SetBoxInUse(QWidget* box, bool inUse, const EmployeeScreenLink& link, bool empty) {
    if (!box) return;
    // Only line edits are emptied; another kind of widget keeps its contents while disabled.
    if (!inUse && empty) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->clear();
    }
    box->setEnabled(inUse);
    QPalette pal = box->palette();
    const auto back = link.Screen.FormBackColour;
    const QColor colour = inUse ? QColor(Qt::white) : QColor(back.R, back.G, back.B);
    common::ui::SetBackRoles(pal, {QPalette::Base}, colour);
    box->setPalette(pal);
}

ScreenButtons MakeScreenButtons(QWidget* screen, const EmployeeScreenLink& link, const QString& helpTopic,
                                bool f2IsOk) {
    ScreenButtons b;
    b.OK = common::ui::ScreenButton("OK", "OK", screen);
    b.Cancel = common::ui::ScreenButton("Cancel", "Cancel", screen);
    b.Help = common::ui::ScreenButton("Help", "Help", screen);
    // Stays empty when neither source offers help; the Help button is then disabled and left
    // unconnected.
    std::function<void()> help;
    if (link.OpenHelp)
        help = [open = link.OpenHelp, helpTopic, screen] { open(helpTopic, screen); };
    else if (common::ui::HelpTopicAvailable(helpTopic)) // the program's help, as F1 reaches it
        help = [helpTopic, screen] { common::ui::OpenHelpTopic(helpTopic, screen); };
    b.Help->setEnabled(static_cast<bool>(help));
    if (help) QObject::connect(b.Help, &QPushButton::clicked, screen, help);
    // With f2IsOk false, no OK button is handed over for F2.
    b.Keys = common::ui::ScreenKeys::Attach(screen, f2IsOk ? b.OK : nullptr, b.Cancel, help);
    // Created without a parent, so the caller must add it to a layout, which then takes ownership.
    b.Row = new QHBoxLayout;
    b.Row->addStretch();
    for (auto* button : {b.OK, b.Cancel, b.Help})
        b.Row->addWidget(button);
    return b;
}

void Tell(const EmployeeScreenLink& link, const SubScreenMessage& message) {
    message.Tell(link.Prompter);
}

} // namespace employees::ui
