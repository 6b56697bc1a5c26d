#pragma once
// What the backup screens are given by the program: the session, the prompter, the screen geometry
// and the ways back to the main menu or out of the program.
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>

#include "backup/BackupRestore.h"
#include "common/ScreenLayout.h"
#include "platform/DiscWriter.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

class QCloseEvent;
class QGroupBox;
class QHBoxLayout;
class QProgressBar;
class QPushButton;

namespace backup::ui {

struct BackupScreenContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    const common::ScreenGeometry& Screen;
    // Enables the main menu again (Cancel, and the end of every successful backup).
    std::function<void()> BackToMenu = {};
    // Asks for the practice manager's password again before a restore, over the screen that asks.
    std::function<bool(QWidget* over)> ConfirmAccess = {};
    // After an emergency restore: the program starts again on the restored data set.
    std::function<void()> RestartProgram = {};
    // After a floppy, site or CD restore: the program ends at once, nothing in memory written back; the
    // next start reads the restored data set.
    std::function<void()> EndProgram = {};
    // Today, dd/mm/yyyy.
    std::function<std::string()> Today = {};
    // Opens a help page; unset while none is shipped.
    std::function<void(const QString& topic, QWidget* from)> Help = {};
    // The CD writer; unset, the CD screens use xorriso.
    std::shared_ptr<platform::DiscWriter> DiscWriter = {};
};

// The progress meter of the backup screens: 0..160, hidden until an operation runs.
QProgressBar* MakeBackupGauge(QWidget* screen);
// The row of picture buttons at the foot of a screen, right-aligned.
QHBoxLayout* MakeButtonRow(std::initializer_list<QPushButton*> buttons);

// A frame of fixed texts, each label wrapping.
QGroupBox* MakeTextFrame(QWidget* screen, const QString& title, std::initializer_list<const char*> texts);
// The OK, Cancel and Help buttons of a screen.
void MakeFootButtons(QWidget* screen, QPushButton*& OK, QPushButton*& Cancel, QPushButton*& Help);
// OK runs `ok`, Cancel and Escape close the screen, Help and F1 open its help page when there is one.
void ConnectFootButtons(QWidget* screen, const BackupScreenContext& context, QPushButton* OK,
                        QPushButton* Cancel, QPushButton* Help, std::function<void()> ok);
// The close of a screen opened by the backup screen: refused while `busy`, otherwise `closed` (once) gives
// the backup screen back.
void CloseOpenedScreen(QCloseEvent* event, bool busy, std::function<void()>& closed);

// The meter of a floppy or site operation at `value` (0..160). At 160 it is hidden before the closing
// message, and `atEnd` runs then.
void MoveBackupMeter(QProgressBar* gauge, int value, const std::function<void()>& atEnd);

// The operation the screens run, with the meter given.
Operation MakeOperation(const BackupScreenContext& context, QWidget* screen, std::function<void(int)> meter);

} // namespace backup::ui
