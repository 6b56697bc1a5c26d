/*
 * Lets the destination of Revenue submissions be switched, both in the stored settings and in the
 * running session. The option's index is the mode itself: 0 live, 1 test site, 2 test in live.
 * OkPressed asks for confirmation of either test mode, writes the mode to the data, and only then
 * applies it to the session and refreshes the main window's title. Cancel closes without touching
 * either.
 */
#include "app/ui/Miscellaneous_SetIRTest.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ServiceMode.h"
#include "app/Startup.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace app::ui {

Miscellaneous_SetIRTest::Miscellaneous_SetIRTest(Shell& shell, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), shell_(shell), prompter_(shell.Prompter) {
    prompter_.SetOwner(this);
    setObjectName("Miscellaneous_SetIRTest");
    setWindowTitle("Set Revenue Test Facility");
    // The screen deletes itself once closed, so whoever opens it must not keep a plain pointer to
    // it, and OkPressed leaves closing until its last step.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(480);

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* frameLayout = new QVBoxLayout(frame);
    auto* label =
        new QLabel("This screen allows the package to be set into the mode for transmitting to the Revenue "
                   "e-filing test site.  It is only possible to reach this screen by pressing Control - "
                   "Alt - Shift F11 from the main option screen.",
                   frame);
    label->setObjectName("Label1");
    label->setWordWrap(true);
    frameLayout->addWidget(label);

    const char* captions[3] = {"All transmissions will go to the LIVE site.",
                               "All transmissions will go to the VSIPS TEST site.",
                               "Transmissions will be Test in live"};
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    // The three buttons share one parent, which makes Qt keep them mutually exclusive. The order
    // of the captions matters, because OkPressed works out the mode from the position of the
    // checked button.
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(captions[i], this);
        Option1[i]->setObjectName(QString("Option1_%1").arg(i));
        layout->addWidget(Option1[i]);
    }
    // Test in live opens with live selected.
    Option1[shell.Session.ServiceMode == 1 ? 1 : 0]->setChecked(true);

    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);

    connect(OK, &QPushButton::clicked, this, &Miscellaneous_SetIRTest::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Miscellaneous_SetIRTest::CancelPressed);
    common::ui::ScreenKeys::Attach(this, OK, Cancel);
    adjustSize();
}

void Miscellaneous_SetIRTest::OkPressed() {
    int mode = 0;
    // Live is stored without a question; only the two test modes have to be confirmed. With button
    // 1 checked the mode is 1, and with button 2 checked neither of the first two is, which gives
    // 2.
    if (!Option1[0]->isChecked()) {
        const bool test = Option1[1]->isChecked();
        mode = test ? 1 : 2;
        const std::string text =
            test ? "WARNING!\n\nIf you continue then all future communication with HMRC will be to the HMRC "
                   "test "
                   "site(s).\n\nThis should only be done by program developers - the test setting should "
                   "never be "
                   "chosen by a practice.\n\nDo you want to continue and switch all IR communication to the "
                   "IR test "
                   "sites  -  Yes or No?"
                 : "WARNING!\n\nIf you continue then all future communication with HMRC will be to the HMRC "
                   "TEST IN "
                   "LIVE facility.\n\nThis should only be done by program developers - the TEST IN LIVE "
                   "setting "
                   "should never be chosen by a practice.\n\nDo you want to continue and switch all IR "
                   "communication to the TEST IN LIVE facility?  -  Yes or No?";
        // No or Cancel returns with the screen still open and the selection as it was, so another
        // choice can be made.
        if (prompter_.Ask("Not for routine use!", text, platform::Icon::Warning,
                          platform::Buttons::YesNoCancel, platform::Answer::Yes) != platform::Answer::Yes)
            return;
    }
    try {
        // Storing comes before applying: if the write throws, the session keeps its former mode
        // and the screen stays open for another try or Cancel.
        app::WriteServiceMode(shell_.Session.Data, mode);
    } catch (const std::exception& e) {
        prompter_.Tell("Error", std::string("The setting could not be stored.\n\n") + e.what(),
                       platform::Icon::Error);
        return;
    }
    app::ApplyServiceMode(shell_.Session, mode);
    // The caption is built again after the new mode has been applied; a shell without a main
    // window skips this.
    if (shell_.MainWindow)
        shell_.MainWindow->setWindowTitle(ScreenText(app::MainWindowCaption(shell_.Session.Tax.Version)));
    CancelPressed();
}

// The menu was left enabled: closing gives it nothing back, so a screen opened from it meanwhile keeps
// it disabled.
void Miscellaneous_SetIRTest::CancelPressed() {
    close();
}

} // namespace app::ui

#include "moc_Miscellaneous_SetIRTest.cpp"
