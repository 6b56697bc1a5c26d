// Typed entries are not lost unasked: every entry dialog the profile's lists open (and the employee's alert
// dialog) asks its list's question when it is closed by Escape or Cancel with a box changed, and closes at
// once when nothing was typed.
#include <QCheckBox>

#include "PersonalProfileFixture.h"

namespace {

// Escape where the keys stand on the dialog.
void PressEscape(QWidget* dialog) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == dialog ? focus : dialog, Qt::Key_Escape);
    Settle();
}

} // namespace

// Every category button that opens a list: Add, a date typed, then Escape (No: the dialog stays with the
// date) and Cancel (Yes: it closes, nothing stored); Edit of a stored entry left as it is closes unasked.
TEST_F(ProfileScreens, EveryListsEntryDialogAsksBeforeTypedEntriesAreLost) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    OpenProfile();
    int lists = 0;
    for (std::size_t button = 0; button < Profile->PersonalBtn.size(); ++button) {
        Profile->PersonalBtn[button]->click();
        Settle();
        auto* list = qobject_cast<PersonalProfile_Listfrm*>(Profile->OpenCategory.data());
        if (!list) {
            // Not a list: left again by its Cancel (or its OK where it has none).
            if (QWidget* other = Profile->OpenCategory.data()) {
                auto* leave = other->findChild<QPushButton*>("Cancel");
                if (!leave) leave = other->findChild<QPushButton*>("OK");
                ASSERT_TRUE(leave) << other->objectName().toStdString();
                leave->click();
            }
            Settle();
            ASSERT_TRUE(Profile->isEnabled()) << button;
            continue;
        }
        ++lists;
        const std::string title = Spec(list->ListSection()).CancelTitle;
        SCOPED_TRACE(title);
        Show(list);
        const int entries = list->EntryCount;
        QPointer<PersonalProfile_EntryDetailsfrm> dialog = AddDialog(list);
        ASSERT_TRUE(dialog);
        Show(dialog);
        dialog->SetBoxText(0, "01/05/2007");

        const auto asked = Prompter.History().size();
        Prompter.QueueAnswer(Answer::No);
        PressEscape(dialog);
        ASSERT_EQ(Prompter.History().size(), asked + 1);
        EXPECT_EQ(Prompter.History().back().Title, title);
        EXPECT_EQ(Prompter.History().back().ButtonsShown, platform::Buttons::YesNo);
        EXPECT_EQ(Prompter.History().back().DefaultButton, Answer::No);
        ASSERT_TRUE(dialog && dialog->isVisible());
        EXPECT_EQ(dialog->BoxText(0).trimmed(), "01/05/2007");

        Prompter.QueueAnswer(Answer::Yes);
        dialog->Cancel->click();
        Settle();
        EXPECT_EQ(Prompter.History().size(), asked + 2);
        EXPECT_FALSE(dialog && dialog->isVisible());
        EXPECT_EQ(list->EntryCount, entries);

        // Stored, then opened by Edit and left unchanged: no question either way.
        AddEntry(list, {"01/05/2007"});
        ASSERT_EQ(list->EntryCount, entries + 1);
        for (const bool escape : {true, false}) {
            list->SelectedListRow = 1;
            list->EditButton->setEnabled(true);
            list->EditButton->click();
            dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
            ASSERT_TRUE(dialog);
            Show(dialog);
            const auto before = Prompter.History().size();
            if (escape)
                PressEscape(dialog);
            else
                dialog->Cancel->click();
            Settle();
            EXPECT_EQ(Prompter.History().size(), before) << escape;
            EXPECT_FALSE(dialog && dialog->isVisible()) << escape;
        }
        Prompter.QueueAnswer(Answer::Yes);
        list->Cancel->click();
        Settle();
    }
    EXPECT_EQ(lists, 7);
}

// The employee's alert dialog: a reason typed asks the alert list's question; No keeps the dialog.
TEST_F(ProfileScreens, TheAlertDialogAsksBeforeTypedEntriesAreLost) {
    OpenProfile();
    auto* list = OpenCategory<Alerts_EmployeeMainfrm>(4);
    ASSERT_TRUE(list);
    Show(list);
    list->Add->click();
    QPointer<Alerts_AddAlertfrm> dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    Show(dialog);
    // Nothing typed: Cancel closes unasked.
    auto asked = Prompter.History().size();
    dialog->Cancel->click();
    Settle();
    EXPECT_EQ(Prompter.History().size(), asked);
    EXPECT_FALSE(dialog && dialog->isVisible());

    list->Add->click();
    dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    Show(dialog);
    dialog->Text1->setPlainText("Renew registration");
    Prompter.QueueAnswer(Answer::No);
    PressEscape(dialog);
    ASSERT_EQ(Prompter.History().size(), asked + 1);
    EXPECT_EQ(Prompter.History().back().Title, "You may lose some changes");
    ASSERT_TRUE(dialog && dialog->isVisible());
    Prompter.QueueAnswer(Answer::Yes);
    dialog->Cancel->click();
    Settle();
    EXPECT_FALSE(dialog && dialog->isVisible());
    EXPECT_EQ(list->EmployeeAlertEntryCount, 0);
    list->Cancel->click();
    Settle();
}

// The family, emergency contacts and hepatitis screens: something typed or ticked and then Escape asks the
// profile's question naming the category (No keeps it open with what was typed); Cancel with nothing
// changed closes unasked.
TEST_F(ProfileScreens, FamilyContactsAndHepatitisAskBeforeTypedEntriesAreLost) {
    OpenProfile();
    const struct {
        int Button;
        const char* Line;
    } screens[] = {{1, "There may have been changes to the family details."},
                   {2, "There may have been changes to the emergency contacts."},
                   {3, "There may have been changes to the hepatitis information."}};
    for (const auto& c : screens) {
        SCOPED_TRACE(c.Line);
        Profile->PersonalBtn[static_cast<std::size_t>(c.Button)]->click();
        Settle();
        QPointer<QWidget> screen = Profile->OpenCategory.data();
        ASSERT_TRUE(screen);
        Show(screen);
        auto* cancel = screen->findChild<QPushButton*>("Cancel");
        ASSERT_TRUE(cancel);
        auto asked = Prompter.History().size();
        cancel->click();
        Settle();
        EXPECT_EQ(Prompter.History().size(), asked);
        EXPECT_FALSE(screen && screen->isVisible());

        Profile->PersonalBtn[static_cast<std::size_t>(c.Button)]->click();
        Settle();
        screen = Profile->OpenCategory.data();
        ASSERT_TRUE(screen);
        Show(screen);
        // The first box open for typing, or (hepatitis, not monitored) the tick that opens the boxes.
        QLineEdit* typed = nullptr;
        for (auto* box : screen->findChildren<QLineEdit*>())
            if (box->isEnabled() && !box->isReadOnly()) {
                typed = box;
                break;
            }
        if (typed)
            typed->setText("Sam");
        else
            screen->findChild<QCheckBox*>()->click();
        Prompter.QueueAnswer(Answer::No);
        PressEscape(screen);
        ASSERT_EQ(Prompter.History().size(), asked + 1);
        EXPECT_EQ(Prompter.History().back().Title, "You may lose some changes");
        EXPECT_NE(Prompter.History().back().Text.find(c.Line), std::string::npos);
        ASSERT_TRUE(screen && screen->isVisible());
        if (typed) {
            EXPECT_EQ(typed->text(), "Sam");
        }
        Prompter.QueueAnswer(Answer::Yes);
        cancel = screen->findChild<QPushButton*>("Cancel");
        cancel->click();
        Settle();
        EXPECT_FALSE(screen && screen->isVisible());
        EXPECT_TRUE(Profile->isEnabled());
    }
}
