/*
 * Builds the card that resets the payroll and practice manager passwords. The constructor makes
 * two like frames through one lambda, each with three masked boxes and a reset button, and both
 * buttons end in OKPassword_Click. That handler hands the typed texts to ResetPassword with an
 * attempt count the two frames share, then empties the boxes and acts on the outcome. Cancel2 must
 * be set before Enter runs, because Enter and a successful reset both move the focus to it
 * unchecked.
 */
#include "setup/ui/SetupCard_Passwords.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenButton.h"
#include "platform/qt/QtText.h"
#include "setup/Passwords.h"
#include "setup/ui/SetupOptions_Mainfrm.h"

namespace setup::ui {

using namespace common::ui::cards;
using platform::ToCp1252;

namespace {

// The password boxes show an x for each character typed.
class XForEachCharacter : public QProxyStyle {
  public:
    // Answers the mask character hint alone and passes the others to the base style, so the boxes
    // otherwise look like the rest of the screen.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return 'x';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// With no initial password the sentence leaves the value out, rather than showing an empty pair of
// quotes. A value of abc would end the other sentence with "abc" in quotes.
QString InitialPasswordText(const std::string& initial) {
    if (initial.empty())
        return "Both passwords are set to the installation's initial password when the program is first "
               "installed.";
    return "At initialisation both passwords are set to \"" + QString::fromStdString(initial) + "\".";
}

} // namespace

// The context is kept by reference, so it must outlive the card.
SetupCard_Passwords::SetupCard_Passwords(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QGridLayout(this);
    auto* about = new QGroupBox("Passwords", this);
    auto* al = new QVBoxLayout(about);
    al->addWidget(
        Text("The payroll software has two passwords.  The first (the \"payroll password\") will allow the "
             "operator access to all functions relating to payroll calculations and to the holiday "
             "scheduler.",
             about));
    al->addWidget(
        Text("The second (the \"Practice Manager\" password) will give access to all payroll areas but will "
             "also allow the operator to access to adjust, view or print the more confidential employee "
             "data. ",
             about));
    InitialText = Text(InitialPasswordText(context_.Session.Access.InitialPassword), about);
    al->addWidget(InitialText);
    al->addWidget(
        Text("The right hand frame below (to change the \"Practice Manager password\") will only be active "
             "if the operator has entered the program with the existing practice manager password.",
             about));
    l->addWidget(about, 0, 0, 1, 2);
    // One style serves all six boxes. A widget does not own a style given to it by setStyle, so
    // the card is made its parent and deletes it.
    auto* xStyle = new XForEachCharacter;
    xStyle->setParent(this);
    // Boxes and reset are references to the card's own members, which the lambda fills. It is
    // called only within this constructor, so capturing locals by reference holds.
    auto frame = [&](const QString& title, const QString& who, std::array<QLineEdit*, 3>& boxes,
                     const QString& name, QPushButton*& reset, const QString& resetCaption) {
        auto* f = new QGroupBox(title, this);
        auto* fl = new QFormLayout(f);
        fl->addRow(Text(
            "You enter the existing " + who +
                " password then enter the new password twice and click on the \"Reset Password\" button.",
            f));
        // The order existing, new, check fixes the indexes 0, 1 and 2 that OKPassword_Click passes
        // on.
        const QString labels[] = {"Existing " + who.toUpper() + " password",
                                  "New " + who.toUpper() + " password", "Check of new password"};
        std::array<common::ui::EntryBox*, 3> entries{};
        for (size_t i = 0; i < 3; ++i) {
            entries[i] = Box(QString("%1%2").arg(name).arg(i), f);
            entries[i]->setEchoMode(QLineEdit::Password);
            entries[i]->setStyle(xStyle);
            entries[i]->setMaxLength(60);
            boxes[i] = entries[i];
            fl->addRow(labels[i], boxes[i]);
        }
        // The button's name is chosen by comparing the box prefix, so the prefix given in the
        // payroll call below must stay exactly as it is here.
        reset = common::ui::ScreenButton(name == "Payrollpassbox" ? "OKPayrollPassword" : "OKMasterPassword",
                                         resetCaption, f);
        fl->addRow(reset);
        // Enter and Down lead to the frame's reset button, which only a second Enter presses.
        Chain(entries, reset);
        return f;
    };
    l->addWidget(frame("Payroll Password", "payroll", Payrollpassbox, "Payrollpassbox", OKPayrollPassword,
                       "Reset Payroll Password"),
                 1, 0);
    MasterFrame = frame("Practice Manager (or Master)  Password", "practice manager", MasterPassBox,
                        "MasterPassBox", OKMasterPassword, "Reset Practice Manager Password");
    MasterFrame->setObjectName("MasterFrame");
    l->addWidget(MasterFrame, 1, 1);
    connect(OKPayrollPassword, &QPushButton::clicked, this, [this] { OKPassword_Click(false); });
    connect(OKMasterPassword, &QPushButton::clicked, this, [this] { OKPassword_Click(true); });
}

void SetupCard_Passwords::Enter() {
    for (auto* b : Payrollpassbox)
        b->clear();
    for (auto* b : MasterPassBox)
        b->clear();
    // One count serves both frames, and it starts again at zero each time the card is entered.
    passwordAttempts_ = 0;
    InitialText->setText(InitialPasswordText(context_.Session.Access.InitialPassword));
    // Only the value -1 opens the master frame. With any other value the group box is disabled,
    // and its boxes and button with it.
    MasterFrame->setEnabled(context_.Session.PracticeManagerAccess == -1);
    Cancel2->setFocus();
}

void SetupCard_Passwords::OKPassword_Click(bool master) {
    auto& boxes = master ? MasterPassBox : Payrollpassbox;
    // The texts are read and converted here, before the loop below clears the boxes.
    const auto outcome =
        ResetPassword(master ? PasswordKind::PracticeManager : PasswordKind::Payroll,
                      ToCp1252(boxes[0]->text()), ToCp1252(boxes[1]->text()), ToCp1252(boxes[2]->text()),
                      passwordAttempts_, context_.Session, context_.Prompter);
    // No password stays on the screen, whatever happened.
    for (auto* b : boxes)
        b->clear();
    // The hook may be unset, so it is tested first. The return skips the focus change, as the
    // program is ending.
    if (outcome == PasswordResetOutcome::EndProgram) {
        if (context_.EndProgram) context_.EndProgram();
        return;
    }
    // After a failed try the focus goes back to the existing password, since all three boxes of
    // the frame are now empty and must be typed again.
    if (outcome == PasswordResetOutcome::Changed)
        Cancel2->setFocus();
    else
        boxes[0]->setFocus();
}

} // namespace setup::ui

#include "moc_SetupCard_Passwords.cpp"
