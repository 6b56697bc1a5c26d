/*
 * Checks the password typed at login and decides what the rest of the session may do.
 * PasswordEntered sorts the result: an empty or wrong entry keeps the screen open until the tries
 * run out, an operator goes straight to the menu, and a practice manager passes through
 * PracticeManagerLogin, where waiting alerts are offered first. The access level is left in the
 * session and the count of wrong tries in the shell's state. finished_ must be set before the
 * screen closes, since closeEvent and the main window's closing check both go by it.
 */
#include "app/ui/Miscellaneous_InitialPasswordFrm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Login.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace app::ui {

namespace {
// With the window's width fixed, long text has to wrap and grow downwards; the adjustSize at the
// end of the constructor then fits the height to it.
QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
} // namespace

Miscellaneous_InitialPasswordFrm::Miscellaneous_InitialPasswordFrm(Shell& shell, QWidget* parent)
    : QWidget(parent, common::ui::TitleAndCloseWindowFlags), shell_(shell), prompter_(shell.Prompter) {
    prompter_.SetOwner(this);
    setObjectName("Miscellaneous_InitialPasswordFrm");
    setWindowTitle("Payroll password");
    setFixedWidth(460);

    auto* levels = new QGroupBox("Password Levels", this);
    auto* grid = new QVBoxLayout(levels);
    auto* payrollTitle = new QLabel("Payroll Password", levels);
    payrollTitle->setStyleSheet("font-weight: bold");
    grid->addWidget(payrollTitle);
    grid->addWidget(WrappedLabel("This gives access to payroll and scheduler functions only.", levels));
    auto* managerTitle = new QLabel("Practice Manager (Master) Password", levels);
    managerTitle->setStyleSheet("font-weight: bold");
    grid->addWidget(managerTitle);
    grid->addWidget(WrappedLabel("This gives access to all payroll and scheduler functions plus access to "
                                 "confidential employee details.",
                                 levels));

    Passlabel =
        WrappedLabel(ScreenText(app::PasswordHintText(shell.Session.Passwords, shell.Session.Access)), this);
    Passlabel->setObjectName("Passlabel");

    passbox = MakePasswordBox(this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    EnableHelpWhereAvailable(Help, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(levels);
    layout->addWidget(Passlabel);
    AddPasswordRows(layout, "Enter your password", passbox, Help, Cancel);

    common::ui::ActOnEnterIn(passbox, [this] { PasswordEntered(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Finish(); });
    // Help from the button also empties the box and puts the cursor back in it, so typing starts
    // afresh afterwards.
    connect(Help, &QPushButton::clicked, this, [this] {
        OpenHelp(objectName(), this);
        EmptyBox();
    });
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] { OpenHelp(objectName(), this); });
    adjustSize();
}

void Miscellaneous_InitialPasswordFrm::EmptyBox() {
    passbox->clear();
    passbox->setFocus();
}

// Ends the program from Cancel or after too many wrong passwords. The flag goes up before close,
// so closeEvent cannot call EndProgram a second time.
void Miscellaneous_InitialPasswordFrm::Finish() {
    finished_ = true;
    close();
    if (shell_.EndProgram) shell_.EndProgram();
}

void Miscellaneous_InitialPasswordFrm::closeEvent(QCloseEvent* event) {
    // The window's close box ends the program as Cancel does.
    if (event->spontaneous() && !finished_) {
        finished_ = true;
        if (shell_.EndProgram) shell_.EndProgram();
    }
    QWidget::closeEvent(event);
}

void Miscellaneous_InitialPasswordFrm::PasswordEntered() {
    QPalette pal = passbox->palette();
    common::ui::SetBackRoles(pal, {QPalette::Base}, Qt::white);
    passbox->setPalette(pal);

    app::PasswordCheck check;
    {
        Hourglass wait;
        check =
            app::CheckPassword(ProgramText(passbox->text()), shell_.Session.Passwords, shell_.Session.Access);
    }
    switch (check) {
    // An empty entry is told with its own message and does not use up a try.
    case app::PasswordCheck::Empty:
        prompter_.Tell(app::EmptyPasswordTitle, app::EmptyPasswordText(), platform::Icon::Error);
        EmptyBox();
        return;
    case app::PasswordCheck::Wrong:
        // Access is taken away before the message shows. The count then rises before the
        // comparison, so with a limit of 3 the third wrong password gives 3 >= 3 and ends the
        // program.
        shell_.Session.PracticeManagerAccess = 0;
        prompter_.Tell(app::WrongPasswordTitle, app::WrongPasswordText(), platform::Icon::Warning);
        if (++shell_.State.PasswordAttempts >= app::MaxPasswordAttempts) {
            Finish();
            return;
        }
        EmptyBox();
        return;
    case app::PasswordCheck::Operator:
        shell_.Session.PracticeManagerAccess = 0;
        passbox->clear();
        // From here the main window's close box asks the menu's quit question, because Finished()
        // now answers true.
        finished_ = true;
        close();
        shell_.EnableMenu();
        return;
    case app::PasswordCheck::PracticeManager:
        PracticeManagerLogin();
        return;
    }
}

// Grants practice manager access, then offers the practice alerts and after them the employee
// alerts. Exactly one way out is taken: an alert screen opens, or the menu is enabled.
void Miscellaneous_InitialPasswordFrm::PracticeManagerLogin() {
    shell_.Session.PracticeManagerAccess = -1;
    passbox->clear();
    // Both counts start at zero, so if the collecting hook is absent or throws, no question is
    // asked and the login goes on to the menu.
    std::pair<int, int> counted{0, 0};
    try {
        if (shell_.CollectAlerts) counted = shell_.CollectAlerts();
    } catch (const std::exception& e) {
        // A file the count reads that cannot be read (a failing disc) leaves the alerts unoffered, with
        // the reason; the program goes on to its menu and writes nothing of it.
        prompter_.Tell("Alerts", std::string("The alerts could not be checked.\n\n") + e.what(),
                       platform::Icon::Warning);
    }
    const auto [practiceAlerts, employeeAlerts] = counted;
    finished_ = true;
    // Returns true only when the alert screen has been opened; a zero count, an absent hook or any
    // answer but Yes gives false and lets the next step run.
    auto offer = [&](bool practice, int count, const std::function<void()>& openAlerts) {
        if (count <= 0 || !openAlerts) return false;
        const auto answer =
            prompter_.Ask(app::AlertQuestionTitle(practice), app::AlertQuestionText(practice, count),
                          platform::Icon::Information, platform::Buttons::YesNo, platform::Answer::Yes);
        if (answer != platform::Answer::Yes) return false;
        close(); // the alert screen enables the menu when it closes
        openAlerts();
        return true;
    };
    // With counts 2 and 5, Yes to the practice question returns at once and the employee alerts
    // are not offered here; No leads on to the employee question. With 0 and 5 only the employee
    // question is asked.
    if (offer(true, practiceAlerts, shell_.ShowPracticeAlerts)) return;
    if (offer(false, employeeAlerts, shell_.ShowEmployeeAlerts)) return;
    close();
    shell_.EnableMenu();
}

} // namespace app::ui

#include "moc_Miscellaneous_InitialPasswordFrm.cpp"
