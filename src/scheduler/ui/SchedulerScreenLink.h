#pragma once
// What the scheduler's screens share: the session, the prompter, the screen geometry and colour scheme,
// the help opener, and the way back to the main menu.
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <functional>
#include <string>

#include "common/ScreenLayout.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

namespace scheduler::ui {

struct SchedulerScreenLink {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    const common::ScreenGeometry& Screen;
    // Enables the main menu with the focus on its Scheduler button, and brings it forward.
    std::function<void()> ReturnToMenu;
    // Opens a help topic; the Help buttons are disabled without it.
    std::function<void(const QString& topic, QWidget* from)> OpenHelp;
    // Asks for a password for the holiday-year move (the payroll, the practice manager's or the master
    // password; the opener waits disabled) and runs `confirmed` when it is right; without it the move
    // cannot run.
    std::function<void(QWidget* opener, const QString& text, std::function<void()> confirmed)>
        ConfirmPassword;
};

// The OK, Cancel and Help buttons of a scheduler screen; Help is enabled only with a help opener.
struct OkCancelHelp {
    QPushButton* OK;
    QPushButton* Cancel;
    QPushButton* Help;
};
OkCancelHelp MakeOkCancelHelp(QWidget* parent, const SchedulerScreenLink& link);

// Widens the grid's columns to its headings and texts, and the grid with them, so nothing is cut.
void FitSchedulerGrid(QTableWidget* grid);

// How a dialog of the scheduler opens (common::ui::OpenScreen): sized to its contents, centred, growing
// from the control `from`; its opener waits, and the keys go back to `keysBack` (none given: to the
// control that opened it).
common::ui::Opening DialogFrom(const SchedulerScreenLink& link, const QWidget* from,
                               QWidget* keysBack = nullptr);
// The same, growing from a point of the screen (pixels) rather than a control.
common::ui::Opening DialogFromPoint(const SchedulerScreenLink& link, QPoint onScreen, QWidget* keysBack);

// The data set's Windows-1252 texts on the screen, and back.
QString ScreenText(const std::string& bytes);
std::string RecordText(const QString& text);

} // namespace scheduler::ui
