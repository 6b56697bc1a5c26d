/*
 * Holds a destructive or confidential step back until a password has been typed again. The three
 * public open methods all end in Open, which resets the shared attempt count and shows the window;
 * PasswordEntered then does the checking. What follows a good password depends on confirmed_: if a
 * callback is stored, the screen closes and runs it, otherwise a last warning is asked and
 * RemoveData does the removal. DataRemovalMode and PasswordAttempts live in the shell's state, so
 * they must be set by Open before each use.
 */
#include "app/ui/Miscellaneous_CheckPasswordFrm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DataRemoval.h"
#include "app/Login.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace app::ui {

Miscellaneous_CheckPasswordFrm::Miscellaneous_CheckPasswordFrm(Shell& shell, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), shell_(shell), prompter_(shell.Prompter) {
    prompter_.SetOwner(this);
    setObjectName("Miscellaneous_CheckPasswordFrm");
    setWindowTitle("Check password for safety.");
    setFixedWidth(440);

    auto* frame = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame);
    TextLabel =
        new QLabel("You have opted to remove the payroll and sheduler data for all employees.  For safety "
                   "you must enter the payroll (or master) password at this point and then a <return> key.",
                   frame);
    TextLabel->setObjectName("TextLabel");
    TextLabel->setWordWrap(true);
    frameLayout->addWidget(TextLabel);

    passbox = MakePasswordBox(this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    EnableHelpWhereAvailable(Help, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    PromptLabel = AddPasswordRows(layout, "Enter the payroll password", passbox, Help, Cancel);

    common::ui::ActOnEnterIn(passbox, [this] { PasswordEntered(); });
    connect(Cancel, &QPushButton::clicked, this, &Miscellaneous_CheckPasswordFrm::CancelPressed);
    connect(Help, &QPushButton::clicked, this, [this] { OpenHelp(objectName(), this); });
    // There is no OK button to hand over, so nullptr goes in its place; Enter is acted on through
    // passbox alone.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] { OpenHelp(objectName(), this); });
    adjustSize();
}

// The mode is kept in the shared state because it is read twice later: for the wording of the last
// warning and for the choice of what RemoveData removes. The count goes back to zero here, so each
// opening gives the full number of tries.
void Miscellaneous_CheckPasswordFrm::Open(QWidget* opener, int dataRemovalMode, const QString& text) {
    opener_ = opener;
    shell_.State.DataRemovalMode = dataRemovalMode;
    shell_.State.PasswordAttempts = 0;
    TextLabel->setText(text);
    passbox->clear();
    // Its opener waits behind it.
    common::ui::OpenScreen(*this, opener_, shell_.Centred(true));
    passbox->setFocus();
}

void Miscellaneous_CheckPasswordFrm::OpenForPracticeManager(QWidget* opener, const QString& caption,
                                                            const QString& text,
                                                            std::function<void()> confirmed) {
    OpenToConfirm(opener, caption, text, std::move(confirmed), true);
}

void Miscellaneous_CheckPasswordFrm::OpenForAnyPassword(QWidget* opener, const QString& caption,
                                                        const QString& text,
                                                        std::function<void()> confirmed) {
    OpenToConfirm(opener, caption, text, std::move(confirmed), false);
}

// Everything PasswordEntered depends on is stored before the window shows. Mode 0 is passed to
// Open because the callback path returns before the removal mode is read.
void Miscellaneous_CheckPasswordFrm::OpenToConfirm(QWidget* opener, const QString& caption,
                                                   const QString& text, std::function<void()> confirmed,
                                                   bool practiceManagerNeeded) {
    setWindowTitle(caption);
    PromptLabel->setText(practiceManagerNeeded ? "Enter the practice manager's password"
                                               : "Enter the password");
    confirmed_ = std::move(confirmed);
    practiceManagerNeeded_ = practiceManagerNeeded;
    TextLabel->setText(text);
    // The longer prompt and the text laid out again before the window is placed, so neither is cut.
    layout()->activate();
    adjustSize();
    Open(opener, 0, text);
}

void Miscellaneous_CheckPasswordFrm::CancelPressed() {
    passbox->clear();
    close();
}

// Closing by the window itself does not pass through CancelPressed, so the typed password is wiped
// here as well.
void Miscellaneous_CheckPasswordFrm::closeEvent(QCloseEvent* event) {
    passbox->clear();
    event->accept();
}

void Miscellaneous_CheckPasswordFrm::PasswordEntered() {
    QPalette pal = passbox->palette();
    common::ui::SetBackRoles(pal, {QPalette::Base}, Qt::white);
    passbox->setPalette(pal);

    app::PasswordCheck check;
    {
        // The inner block ends the hourglass before any message is shown.
        Hourglass wait;
        check = app::CheckReenteredPassword(ProgramText(passbox->text()), shell_.Session.Passwords,
                                            shell_.Session.Access, practiceManagerNeeded_);
    }
    // An empty box counts as a failed try here, unlike on the login screen. When the practice
    // manager is needed, a correct payroll password gives Operator and is refused with the same
    // message as a wrong one.
    if (check == app::PasswordCheck::Empty || check == app::PasswordCheck::Wrong ||
        (practiceManagerNeeded_ && check != app::PasswordCheck::PracticeManager)) {
        prompter_.Tell(app::WrongPasswordTitle, app::WrongPasswordText(), platform::Icon::Warning);
        // The count goes up before it is compared: with a limit of 3, the first and second
        // failures clear the box for another try, and the third makes 3 < 3 false and closes the
        // screen.
        if (++shell_.State.PasswordAttempts < app::MaxPasswordAttempts) {
            passbox->clear();
            passbox->setFocus();
        } else {
            CancelPressed();
        }
        return;
    }
    passbox->clear();
    if (confirmed_) {
        // A local copy is run, so the call does not depend on the member once the window has
        // closed. Closing comes first so that the opener is enabled again by the time the callback
        // works with it.
        const auto confirmed = confirmed_;
        CancelPressed();
        confirmed();
        return;
    }
    // No is ready: Yes removes every record.
    const auto answer =
        prompter_.Ask(app::LastWarningTitle, app::LastWarningText(shell_.State.DataRemovalMode),
                      platform::Icon::Question, platform::Buttons::YesNoCancel, platform::Answer::No);
    // No and Cancel both end here, with nothing removed.
    if (answer != platform::Answer::Yes) {
        CancelPressed();
        return;
    }
    RemoveData();
}

void Miscellaneous_CheckPasswordFrm::RemoveData() {
    try {
        // Declared inside the try, so the hourglass is gone before the catch block shows its
        // message.
        Hourglass wait;
        if (shell_.State.DataRemovalMode == 1)
            app::RemoveAllPayrollData(shell_.Session, shell_.State);
        else
            app::RemoveSchedulerData(shell_.Session);
    } catch (const std::exception& e) {
        prompter_.Tell("Error", std::string("The data could not all be removed.\n\n") + e.what(),
                       platform::Icon::Error);
        CancelPressed();
        return;
    }
    // The opener is a QPointer and reads as null if that screen has been destroyed meanwhile.
    // After a removal it is closed rather than returned to, and the menu is enabled; after a
    // failure only this screen closes.
    if (opener_) opener_->close();
    shell_.EnableMenu();
    close();
}

} // namespace app::ui

#include "moc_Miscellaneous_CheckPasswordFrm.cpp"
