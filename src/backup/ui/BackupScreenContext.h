#pragma once
// What the backup screens are given by the program: the session, the prompter, the screen geometry
// and the ways back to the main menu or out of the program.
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "backup/BackupRestore.h"
#include "common/ScreenLayout.h"
#include "platform/Prompter.h"
#include "store/Session.h"

class QHBoxLayout;
class QProgressBar;
class QPushButton;

namespace backup::ui {

struct BackupScreenContext {
    store::Session& Session;
    platform::Prompter& Prompter;
    const common::ScreenGeometry& Screen;
    // Enables the main menu again (Cancel, and the end of every successful backup).
    std::function<void()> BackToMenu = {};
    // Asks for the practice manager's password again before a restore.
    std::function<bool()> ConfirmAccess = {};
    // After a restore: the program starts again on the restored data set.
    std::function<void()> RestartProgram = {};
    // Today, dd/mm/yyyy.
    std::function<std::string()> Today = {};
    // Opens a help page; unset while none is shipped.
    std::function<void(const QString& topic)> Help = {};
};

// The progress meter of the backup screens: 0..160, hidden until an operation runs.
QProgressBar* MakeBackupGauge(QWidget* screen);
// The row of picture buttons at the foot of a screen, right-aligned.
QHBoxLayout* MakeButtonRow(std::initializer_list<QPushButton*> buttons);

// The operation the screens run, with the meter given.
Operation MakeOperation(const BackupScreenContext& context, std::function<void(int)> meter);

} // namespace backup::ui
