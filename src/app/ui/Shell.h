#pragma once
// What the shell's screens share: the session, the shell state, the prompter, the main window and
// menu, and the hooks through which screens of later releases join in.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "app/ProgramData.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/Prompter.h"
#include "store/Session.h"

class QAbstractButton;

namespace platform {
class PrintProgress;
}

namespace printing::ui {
class PrintOutput_Mainfrm;
}

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace app::ui {

class MainMenuFrm;

struct Shell {
    Shell(store::Session& session, app::ShellState& state, platform::Prompter& prompter)
        : Session(session), State(state), Prompter(prompter) {}

    store::Session& Session;
    app::ShellState& State;
    platform::Prompter& Prompter;
    QPointer<QWidget> MainWindow;
    QPointer<MainMenuFrm> Menu;

    // Ends the program (login refused, quit confirmed).
    std::function<void()> EndProgram;
    // Ends the program and starts it again in the same data folder (after a restore).
    std::function<void()> RestartProgram;
    // The employee details screen in change mode, for CurrentEmployee; the flag enables its
    // "Save then next Employee" button. Unset until that screen exists.
    std::function<void(bool okNextEnabled)> OpenEmployeeDetails;
    // The active practice and employee alerts after a practice-manager login, and the two warning
    // screens; unset until the alerts exist, when there are none to offer.
    std::function<std::pair<int, int>()> CollectAlerts;
    std::function<void()> ShowPracticeAlerts;
    std::function<void()> ShowEmployeeAlerts;
    // Each time the print options screen is made: the screens opened from its cards join it here.
    std::function<void(printing::ui::PrintOutput_Mainfrm& printMenu)> PrintMenuMade;

    // Enables the main menu and puts the focus on one of its buttons (the new-employee button by default).
    void EnableMenu(const QString& focusButton = "NewEmployeeButton") const;
    // Disables the main menu while its screens stand. Given the button that opened them, a chain whose
    // last screen the window manager closed (Alt+F4, the close box: none of its buttons pressed) gives the
    // menu back, with the keys on that button, rather than leave it waiting behind nothing.
    void DisableMenu(const QString& openedFrom = {}) const;
    // How a shell screen opens (common::ui::OpenScreen): centred, in the colour scheme in force.
    common::ui::Opening Centred(bool openerWaits) const;
};

// Makes the print progress window a document shows while it prints, in the colour scheme in force.
std::function<std::unique_ptr<platform::PrintProgress>(QWidget* parent)>
PrintProgressMaker(const Shell& shell);

// A help topic is a screen's name or a card's context number; the help window opens at its page, or
// at the contents when the collection has no such topic.
bool HelpAvailable(const QString& topic);
// `from`: the window it is asked from (F1's, a Help button's, a message's), beside which it opens.
void OpenHelp(const QString& topic, QWidget* from);
// The same where the topic has a page; nothing otherwise.
void OpenHelpWhereAvailable(const QString& topic, QWidget* from);
// F1 on a message box: a message that sends the clerk to the help opens its own answer, any other (or
// one without an answer) the topic of the screen it belongs to; beside the box.
void OpenMessageHelp(QWidget& box, QWidget* owner, const std::string& title, const std::string& text);

// The Help button works only where the screen's help page exists.
void EnableHelpWhereAvailable(QPushButton* help, const QWidget* screen);
// The password box of the login and confirm-password screens.
QLineEdit* MakePasswordBox(QWidget* screen);
// The prompt with the password box, then Help and Cancel at the right, below what the layout holds;
// returns the prompt, for a screen that asks for another password.
QLabel* AddPasswordRows(QVBoxLayout* layout, const QString& prompt, QLineEdit* box, QPushButton* help,
                        QPushButton* cancel);

// The program's own texts and the data set's Windows-1252 bytes, for the screen.
QString ScreenText(const std::string& bytes);
std::string ProgramText(const QString& text);

// The hourglass of every screen, for the shell's screens that name it plainly.
using common::ui::Hourglass;

} // namespace app::ui
