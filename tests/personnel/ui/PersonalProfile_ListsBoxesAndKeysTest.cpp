// The profile's boxes shown whole, its lists and their choices, and F2 and the keys on its screens.
#include "PersonalProfileFixture.h"
#include "common/ui/WindowManagerClose.h"

// A name of thirty capitals, the most a name box keeps, shows whole.
// The family screen keeps its size and its boxes their places whether an age shows or not, and each
// access letter leads to one box; the hepatitis screen keeps its size when monitoring is switched off,
// and its results show 30 capitals whole.
TEST_F(ProfileScreens, FamilyAndHepatitisKeepTheirSizeAndAnAccessLetterLeadsToOneBox) {
    Session.CurrentEmployee.HepatitisMonitored = 1;
    Session.EmployeeEditCopy = Session.CurrentEmployee;
    OpenProfile();
    auto* family = OpenCategory<PersonalProfile_Familyfrm>(1);
    ASSERT_TRUE(family);
    Show(family);
    std::map<QChar, int> letters;
    for (const QLabel* l : family->findChildren<QLabel*>())
        if (const int at = l->text().indexOf('&'); at >= 0 && at + 1 < l->text().size())
            ++letters[l->text().at(at + 1).toLower()];
    for (const auto& [letter, count] : letters)
        EXPECT_EQ(count, 1) << QString(letter).toStdString();
    const QSize before = family->size();
    const QPoint spouseName = family->Box[0]->mapTo(family, QPoint(0, 0));
    family->Box[1]->setFocus();
    family->Box[1]->setText("01/01/1970");
    family->Box[2]->setFocus();
    Settle();
    ASSERT_TRUE(family->agelabel[1]->isVisible());
    EXPECT_EQ(family->size(), before);
    EXPECT_EQ(family->Box[0]->mapTo(family, QPoint(0, 0)), spouseName);
    Prompter.QueueAnswer(Answer::Yes); // the date typed is let go
    family->Cancel->click();
    Settle();

    auto* hepatitis = OpenCategory<PersonalProfile_Hepatitisfrm>(3);
    ASSERT_TRUE(hepatitis);
    Show(hepatitis);
    ASSERT_TRUE(hepatitis->HepatitisCheck->isChecked());
    const QSize shown = hepatitis->size();
    const QPoint lastDate = hepatitis->box[11]->mapTo(hepatitis, QPoint(0, 0));
    hepatitis->HepatitisCheck->click();
    Settle();
    EXPECT_EQ(hepatitis->size(), shown);
    EXPECT_EQ(hepatitis->box[11]->mapTo(hepatitis, QPoint(0, 0)), lastDate);
    for (auto* r : hepatitis->StatusTextField)
        EXPECT_LE(r->fontMetrics().horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"), TextRoom(r));
}

TEST_F(ProfileScreens, ThirtyCapitalsShowWholeInTheNameBoxes) {
    const QString name = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
    OpenProfile();
    auto* family = OpenCategory<PersonalProfile_Familyfrm>(1);
    ASSERT_TRUE(family);
    for (std::size_t i : {0u, 4u, 6u, 8u, 10u})
        EXPECT_LE(family->Box[i]->fontMetrics().horizontalAdvance(name), TextRoom(family->Box[i])) << i;
    family->Cancel->click();
    Settle();
    auto* contacts = OpenCategory<PersonalProfile_Emergencyfrm>(2);
    ASSERT_TRUE(contacts);
    for (std::size_t i : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 10u})
        EXPECT_LE(contacts->Box[i]->fontMetrics().horizontalAdvance(name), TextRoom(contacts->Box[i])) << i;
}

// Each one-line text box of the entry dialogs shows the most its field keeps whole, even in capitals.
TEST_F(ProfileScreens, EntryDialogTextBoxesShowTheirLongestTextWhole) {
    OpenProfile();
    const std::pair<int, personnel::Section> lists[] = {{5, personnel::Section::Appraisals},
                                                        {6, personnel::Section::PayHistory},
                                                        {7, personnel::Section::Training},
                                                        {10, personnel::Section::Discipline},
                                                        {11, personnel::Section::Memos}};
    for (const auto& [button, section] : lists) {
        auto* list = OpenCategory<PersonalProfile_Listfrm>(button);
        ASSERT_TRUE(list) << button;
        auto* dialog = AddDialog(list);
        ASSERT_TRUE(dialog) << button;
        const auto& fields = personnel::Spec(section).Fields;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (fields[f].Kind != personnel::FieldKind::Text || fields[f].MultiLine || fields[f].IsPath)
                continue;
            QString capitals;
            for (int c = 0; c < fields[f].Width; ++c)
                capitals += QChar('A' + c % 26);
            auto* box = qobject_cast<QLineEdit*>(dialog->Boxes[f]);
            ASSERT_TRUE(box);
            EXPECT_LE(box->fontMetrics().horizontalAdvance(capitals), TextRoom(box))
                << fields[f].Caption << " of list " << button;
        }
        dialog->Cancel->click();
        Settle();
        list->Cancel->click();
        Settle();
    }
}

TEST_F(ProfileScreens, HepatitisScreenRightAlignsTakesNoF2AndGivesTheKeysToProfileOk) {
    auto& held = Session.CurrentEmployee;
    held.HepatitisMonitored = 1;
    held.HepatitisImmunisationDates[0].Set("01/02/2006");
    held.HepatitisChecks[0].Date.Set("01/06/2006");
    held.HepatitisChecks[0].Result.Set("Immune");
    held.HepatitisReminderDate.Set("01/06/2008");
    Session.EmployeeEditCopy = held;
    OpenProfile();

    auto* hepatitis = OpenCategory<PersonalProfile_Hepatitisfrm>(3);
    ASSERT_TRUE(hepatitis);
    // Each calendar button stands 1290 twips right of and 45 twips below its box's top-left corner.
    for (std::size_t i = 0; i < 12; ++i) {
        const QPoint box = hepatitis->box[i]->mapTo(hepatitis, QPoint(0, 0));
        const QPoint button = hepatitis->CalendarButton1[i]->mapTo(hepatitis, QPoint(0, 0));
        EXPECT_EQ(button.x() - box.x(), common::ui::TwipsToPixelsX(1290, hepatitis)) << i;
        EXPECT_EQ(button.y() - box.y(), common::ui::TwipsToPixelsY(45, hepatitis)) << i;
    }
    // Stored values are shown right-aligned, and so is what the boxes take when left.
    for (QLineEdit* b :
         {static_cast<QLineEdit*>(hepatitis->box[0]), static_cast<QLineEdit*>(hepatitis->box[11]),
          static_cast<QLineEdit*>(hepatitis->StatusTextField[0])})
        EXPECT_TRUE(b->text().startsWith(' ')) << b->objectName().toStdString();
    EXPECT_EQ(hepatitis->box[0]->text().trimmed(), "01/02/2006");
    EXPECT_EQ(hepatitis->StatusTextField[0]->text().trimmed(), "Immune");
    Type(hepatitis->box[1], "5/6/07", hepatitis->box[2]);
    EXPECT_EQ(hepatitis->box[1]->text().trimmed(), "05/06/2007");
    EXPECT_TRUE(hepatitis->box[1]->text().startsWith(' '));
    Type(hepatitis->StatusTextField[1], "negative", hepatitis->StatusTextField[2]);
    EXPECT_TRUE(hepatitis->StatusTextField[1]->text().startsWith(' '));
    EXPECT_TRUE(hepatitis->box[3]->text().isEmpty()); // an empty box stays empty

    // F2 is not OK here: the screen stays and nothing is passed up.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();
    ASSERT_TRUE(Profile->OpenCategory);
    EXPECT_TRUE(Session.EmployeeEditCopy.HepatitisImmunisationDates[1].IsBlank());

    // Cancel, the typed dates let go, gives the keys to the profile's OK.
    Prompter.QueueAnswer(Answer::Yes);
    hepatitis->Cancel->click();
    Settle();
    EXPECT_TRUE(Profile->isEnabled());
    EXPECT_EQ(Profile->focusWidget(), Profile->OK);

    // Monitoring switched off: OK erases the hepatitis record of the copy at once, asking nothing, and the
    // keys go to the profile's OK again.
    hepatitis = OpenCategory<PersonalProfile_Hepatitisfrm>(3);
    ASSERT_TRUE(hepatitis);
    Prompter.Clear();
    hepatitis->HepatitisCheck->setChecked(false);
    hepatitis->OK->click();
    Settle();
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_FALSE(Profile->OpenCategory);
    const auto& copy = Session.EmployeeEditCopy;
    EXPECT_EQ(copy.HepatitisMonitored, 0);
    EXPECT_TRUE(copy.HepatitisImmunisationDates[0].IsBlank());
    EXPECT_TRUE(copy.HepatitisChecks[0].Result.IsBlank());
    EXPECT_TRUE(copy.HepatitisReminderDate.IsBlank());
    EXPECT_EQ(Flags.HepatitisDetailsChanged, -1);
    EXPECT_EQ(Profile->focusWidget(), Profile->OK);
}

TEST_F(ProfileScreens, CPRListGreysWhileUnmonitored) {
    Session.CurrentEmployee.CPRMonitored = 1;
    Session.CurrentEmployee.CPRCourses[0].Date.Set("01/01/2007");
    store::SetInUse(Session.CurrentEmployee.CPRCourses[0].InUse, true);
    Session.EmployeeEditCopy = Session.CurrentEmployee;
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(8);
    ASSERT_TRUE(list && list->CPRCheck);
    EXPECT_EQ(list->Grid->item(0, 0)->text(), "01/01/2007");
    // Unticked, the headings and every cell take the form's colour; ticked, the headings are pale yellow
    // and the cells white again.
    const QColor form(192, 192, 192);
    const struct {
        bool ticked;
        QColor heading, cell;
    } cases[] = {{false, form, form}, {true, QColor(255, 255, 192), Qt::white}, {false, form, form}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked ? "ticked" : "unticked");
        list->CPRCheck->setChecked(c.ticked);
        Settle();
        const QImage headings = list->Grid->horizontalHeader()->grab().toImage();
        EXPECT_EQ(headings.pixelColor(3, headings.height() / 2), c.heading);
        const QImage cells = list->Grid->viewport()->grab().toImage();
        const QRect first = list->Grid->visualItemRect(list->Grid->item(1, 1));
        EXPECT_EQ(cells.pixelColor(first.left() + 3, first.center().y()), c.cell);
    }
    EXPECT_FALSE(list->AddButton->isEnabled());
    EXPECT_EQ(list->Grid->item(0, 0)->text(), "");
    SaveScreenshot(list, "PersonalProfile_CPRfrm");
    list->OK->click();
    Settle();
    // OK with the tick off gives the courses up: the slot is free and blank.
    EXPECT_EQ(Session.EmployeeEditCopy.CPRMonitored, 0);
    EXPECT_FALSE(store::InUse(Session.EmployeeEditCopy.CPRCourses[0].InUse));
    EXPECT_TRUE(Session.EmployeeEditCopy.CPRCourses[0].Date.IsBlank());
    EXPECT_EQ(Flags.CPRChanged, -1);
}

TEST_F(ProfileScreens, EmployeeAlertsListThroughTheProfile) {
    OpenProfile();
    auto* list = OpenCategory<Alerts_EmployeeMainfrm>(4);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Employee Alerts for Ann Smith");
    list->Add->click();
    auto* dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    dialog->box[1]->setText("30/06/2007");
    dialog->Text1->setPlainText("Renew registration");
    SaveScreenshot(dialog, "Alerts_AddEmployeeAlertfrm");
    dialog->OK->click();
    Settle();
    EXPECT_EQ(list->Grid->item(0, 2)->text(), "Renew registration");
    SaveScreenshot(list, "Alerts_EmployeeMainfrm");

    // Cancel asks only while the list differs from what it opened with: No keeps it open.
    Prompter.QueueAnswer(Answer::No);
    list->Cancel->click();
    EXPECT_EQ(Prompter.History().back().Title, "You may lose some changes");
    EXPECT_TRUE(list->isVisible());
    // Closed by the window manager it asks the same, and No keeps it open.
    Prompter.QueueAnswer(Answer::No);
    EXPECT_FALSE(CloseAsTheWindowManagerDoes(list));
    EXPECT_EQ(Prompter.History().back().Title, "You may lose some changes");
    EXPECT_TRUE(list->isVisible());
    // Deleted again, the list is as it opened: Cancel closes without a question.
    list->Grid->cellClicked(0, 0);
    Prompter.QueueAnswer(Answer::Yes);
    list->Delete->click();
    EXPECT_EQ(list->EmployeeAlertEntryCount, 0);
    list->Cancel->click();
    EXPECT_EQ(Prompter.History().back().Title, "Warning");
    EXPECT_FALSE(list->isVisible());
    Settle();

    list = OpenCategory<Alerts_EmployeeMainfrm>(4);
    list->Add->click();
    dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    dialog->box[1]->setText("30/06/2007");
    dialog->Text1->setPlainText("Renew");
    dialog->OK->click();
    Settle();
    list->OK->click();
    Settle();
    EXPECT_EQ(Flags.EmployeeAlertsChanged, -1);
    Profile->OK->click();
    Settle();
    EXPECT_EQ(Session.CurrentEmployee.EmployeeAlerts[0].Text.Trimmed(), "Renew");
}

TEST_F(ProfileScreens, AListsChoiceIsClearedByItsMenuAndHeadingAndMadeByKeys) {
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(5); // appraisals
    AddEntry(list, {"01/05/2007", "Dr Jones"});
    AddEntry(list, {"01/05/2006", "Dr Smith"});
    Show(list);
    const QColor chosen(255, 191, 11);
    auto marked = [list](int row) { return list->Grid->item(row, 0)->background().color(); };

    // Reached by Shift+Tab from Add, the list chooses the row its keys stand on.
    list->AddButton->setFocus();
    QTest::keyClick(list->AddButton, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(list->Grid->hasFocus());
    EXPECT_EQ(list->SelectedListRow, 1);
    EXPECT_TRUE(list->EditButton->isEnabled());

    // The row's menu closed by "Cancel this menu": the mark goes and Edit and Delete wait.
    KeysToRow(list->Grid, 1);
    EXPECT_EQ(list->SelectedListRow, 2); // the arrows choose the row they reach
    QString lastItem;
    QTimer::singleShot(0, [&lastItem] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu);
        const auto actions = menu->actions();
        lastItem = actions.back()->text();
        QTest::keyClick(menu, Qt::Key_Up); // the last item, "Cancel this menu"
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent byKeys(QContextMenuEvent::Keyboard, QPoint(5, 5),
                             list->Grid->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list->Grid, &byKeys);
    EXPECT_EQ(lastItem, "Cancel this menu");
    EXPECT_NE(marked(1), chosen);
    EXPECT_FALSE(list->EditButton->isEnabled());
    EXPECT_FALSE(list->DeleteButton->isEnabled());

    // A click on a row chooses it; a click on the heading row clears the choice.
    const QRect cell = list->Grid->visualItemRect(list->Grid->item(0, 1));
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(list->SelectedListRow, 1);
    EXPECT_EQ(marked(0), chosen);
    EXPECT_TRUE(list->EditButton->isEnabled());
    QHeaderView* heading = list->Grid->horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(1) + 5, heading->height() / 2));
    EXPECT_EQ(list->SelectedListRow, 0);
    EXPECT_NE(marked(0), chosen);
    EXPECT_FALSE(list->EditButton->isEnabled());

    // Enter on a chosen row edits it, as a double-click does.
    Show(list);
    KeysToRow(list->Grid, 0);
    EXPECT_EQ(list->SelectedListRow, 1);
    QTest::keyClick(list->Grid, Qt::Key_Return);
    auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->BoxText(1), "Dr Jones");
    dialog->Cancel->click();
    Settle();
}

TEST_F(ProfileScreens, F2ActsAsOkOnTheProfileButNeitherOnTheListsNorOnTheEntryDialogs) {
    OpenProfile();
    // Pay history, training and appraisals: the dialog has no OK key, only its OK button.
    for (int button : {6, 7, 5}) {
        SCOPED_TRACE(button);
        auto* list = OpenCategory<PersonalProfile_Listfrm>(button);
        Show(list);
        QTest::keyClick(list, Qt::Key_F2); // the lists know Escape only
        EXPECT_TRUE(list->isVisible());
        auto* dialog = AddDialog(list);
        ASSERT_TRUE(dialog);
        Show(dialog);
        dialog->SetBoxText(0, "01/05/2007");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        Settle();
        ASSERT_TRUE(list->Dialog);
        EXPECT_TRUE(dialog->isVisible());
        dialog->OK->click();
        Settle();
        EXPECT_FALSE(list->Dialog);
        EXPECT_EQ(list->Grid->item(0, 0)->text(), "01/05/2007");
        list->OK->click();
        Settle();
    }
    EXPECT_EQ(Flags.AppraisalChanged, -1);
    EXPECT_EQ(Flags.TrainingChanged, -1);
    EXPECT_EQ(Flags.PayHistoryChanged, -1);
    Show(Profile);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();
    EXPECT_TRUE(!Profile || !Profile->isVisible());
    EXPECT_EQ(Session.CurrentEmployee.Appraisals[0].Date.Trimmed(), "01/05/2007");
}

// The family and emergency screens have no OK key: F2 stores nothing and leaves them open.
TEST_F(ProfileScreens, F2DoesNothingOnTheFamilyAndEmergencyScreens) {
    OpenProfile();
    auto* family = OpenCategory<PersonalProfile_Familyfrm>(1);
    ASSERT_TRUE(family);
    Show(family);
    family->Box[0]->setFocus();
    QTest::keyClicks(family->Box[0], "Pat");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();
    EXPECT_TRUE(family->isVisible());
    EXPECT_EQ(Flags.FamilyDetailsChanged, 0);
    family->OK->click();
    Settle();
    EXPECT_EQ(Flags.FamilyDetailsChanged, -1);

    auto* contacts = OpenCategory<PersonalProfile_Emergencyfrm>(2);
    ASSERT_TRUE(contacts);
    Show(contacts);
    contacts->Box[0]->setFocus();
    QTest::keyClicks(contacts->Box[0], "Sam");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();
    EXPECT_TRUE(contacts->isVisible());
    EXPECT_FALSE(store::InUse(Session.EmployeeEditCopy.EmergencyContacts[0].InUse) &&
                 Session.EmployeeEditCopy.EmergencyContacts[0].Name.Trimmed() == "Sam");
    contacts->Cancel->click();
    Settle();
}

TEST_F(ProfileScreens, ClosingAnEntryDialogKeepsOrClearsTheListsChoice) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    OpenProfile();
    struct Case {
        int Button;
        const char* What;
        bool ByEscape;
        bool ChoiceKept;
    };
    const Case cases[] = {
        {7, "training, Escape", true, true},      {7, "training, Cancel", false, false},
        {8, "CPR, Escape", true, true},           {5, "appraisal, Escape", true, false},
        {6, "pay history, Cancel", false, false}, {12, "documents, Cancel", false, true},
        {12, "documents, Escape", true, true},    {11, "memos, Escape", true, false},
    };
    for (const Case& c : cases) {
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list) << c.What;
        AddEntry(list, {"01/05/2007"});
        Show(list);
        KeysToRow(list->Grid, 0);
        ASSERT_EQ(list->SelectedListRow, 1) << c.What;
        list->EditButton->click();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog) << c.What;
        Show(dialog);
        if (c.ByEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            dialog->Cancel->click();
        Settle();
        EXPECT_FALSE(list->Dialog) << c.What;
        EXPECT_TRUE(list->isEnabled()) << c.What;
        EXPECT_EQ(list->SelectedListRow, c.ChoiceKept ? 1 : 0) << c.What;
        EXPECT_EQ(list->EditButton->isEnabled(), c.ChoiceKept) << c.What;
        EXPECT_EQ(list->DeleteButton->isEnabled(), c.ChoiceKept) << c.What;
        EXPECT_EQ(list->Grid->item(0, 1)->background().color() != QColor(Qt::white), c.ChoiceKept) << c.What;
        EXPECT_EQ(list->focusWidget(), list->AddButton) << c.What;
        list->OK->click();
        Settle();
    }
}

TEST_F(ProfileScreens, ThePositionBoxTakesTypingAfterItsTextOnAppraisalAndDiscipline) {
    OpenProfile();
    struct Case {
        int Button;
        int PathBox;
        const char* After; // the box after typing "x" into ".\let\L0001.doc"
    };
    const Case cases[] = {{5, 4, "x.\\let\\L0001.doc"}, {10, 4, "x.\\let\\L0001.doc"}, {12, 2, "x"}};
    for (const Case& c : cases) {
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list);
        auto* dialog = AddDialog(list);
        ASSERT_TRUE(dialog);
        Show(dialog);
        dialog->SetBoxText(c.PathBox, ".\\let\\L0001.doc");
        auto* path = static_cast<QLineEdit*>(dialog->Boxes[static_cast<std::size_t>(c.PathBox)]);
        path->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClick(path, Qt::Key_X);
        EXPECT_EQ(path->text(), c.After) << c.Button;
        // The note, reason or summary box turns pale cyan while it has the focus.
        QWidget* note = dialog->Boxes[c.Button == 12 ? 1 : 3];
        note->setFocus();
        Settle();
        EXPECT_EQ(note->palette().color(QPalette::Base), QColor(160, 255, 255)) << c.Button;
        dialog->Boxes[0]->setFocus();
        Settle();
        EXPECT_EQ(note->palette().color(QPalette::Base), QColor(Qt::white)) << c.Button;
        Prompter.QueueAnswer(Answer::Yes); // the position typed is let go
        dialog->Cancel->click();
        Settle();
        list->Cancel->click();
        Settle();
    }
}

// Under a window manager, the keys being the window system's: on a profile list and on the employee's
// alerts, the arrows choose the row they reach, a mouse press held on a row chooses nothing until it is
// let go, Shift+F10 in the grid opens the row's menu, and the menu key with the keys on a button opens none.
TEST_F(ProfileScreens, ListRowsAndMenusGoByTheGridsOwnEventsUnderAWindowManager) {
    OpenProfile();
    struct List {
        const char* What;
        QWidget* Screen;
        QTableWidget* Grid;
        QPushButton* Add;
        QPushButton* Edit;
        QPushButton* Ok;
    };
    auto* profileList = OpenCategory<PersonalProfile_Listfrm>(5); // appraisals
    AddEntry(profileList, {"01/05/2007", "Dr Jones"});
    AddEntry(profileList, {"01/05/2006", "Dr Smith"});
    const List appraisals{
        "appraisals",   profileList, profileList->Grid, profileList->AddButton, profileList->EditButton,
        profileList->OK};
    auto openAlerts = [this] {
        auto* alerts = OpenCategory<Alerts_EmployeeMainfrm>(4);
        for (const char* text : {"Renew", "Review"}) {
            alerts->Add->click();
            auto* dialog = qobject_cast<Alerts_AddAlertfrm*>(alerts->Dialog.data());
            EXPECT_TRUE(dialog);
            if (!dialog) return List{};
            dialog->box[1]->setText("30/06/2007");
            dialog->Text1->setPlainText(text);
            dialog->OK->click();
            Settle();
        }
        return List{"alerts", alerts, alerts->Grid, alerts->Add, alerts->Edit, alerts->OK};
    };
    for (int which = 0; which < 2; ++which) {
        const List list = which == 0 ? appraisals : openAlerts();
        SCOPED_TRACE(list.What);
        ASSERT_TRUE(list.Screen);
        Show(list.Screen);
        ASSERT_TRUE(WaitForKeys(list.Screen));

        KeysToRow(list.Grid, 1);
        EXPECT_TRUE(list.Edit->isEnabled());
        const QColor chosen = list.Grid->item(1, 1)->background().color();
        EXPECT_NE(chosen, QColor(Qt::white));
        QTest::keyClick(list.Grid, Qt::Key_Up);
        EXPECT_EQ(list.Grid->item(0, 1)->background().color(), chosen);
        EXPECT_NE(list.Grid->item(1, 1)->background().color(), chosen);

        // Held down on the second row the mouse moves the grid's cell, but only letting go chooses.
        const QPoint second = list.Grid->visualRect(list.Grid->model()->index(1, 1)).center();
        QTest::mousePress(list.Grid->viewport(), Qt::LeftButton, {}, second);
        EXPECT_EQ(list.Grid->currentRow(), 1);
        EXPECT_NE(list.Grid->item(1, 1)->background().color(), chosen);
        QTest::mouseRelease(list.Grid->viewport(), Qt::LeftButton, {}, second);
        EXPECT_EQ(list.Grid->item(1, 1)->background().color(), chosen);

        list.Grid->setFocus();
        EXPECT_FALSE(MenuOpenedByShiftF10(list.Grid).isEmpty());

        // The menu key where the keys stand on a button: the screen hears of it, and opens no menu.
        list.Add->setFocus();
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                opened = true;
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        QContextMenuEvent byKeys(QContextMenuEvent::Keyboard, QPoint(), list.Add->mapToGlobal(QPoint()));
        QApplication::sendEvent(list.Add, &byKeys);
        Settle();
        EXPECT_FALSE(opened);

        list.Ok->click();
        Settle();
    }
}

// By keys, the several-line boxes of the entry dialogs: the appraisal's notes go with Ctrl+Down to the date
// of the next appraisal and with Ctrl+Up to the appraiser (Tab on to the position); the discipline reason's
// arrows leave it for the position and the next action; the memo's Ctrl+Down goes to OK, Ctrl+Up to the
// summary. Plain arrows move within the appraisal's notes and the memo.
TEST_F(ProfileScreens, NoteBoxesLeaveByTheirKeys) {
    OpenProfile();
    struct Case {
        int Button;
        std::size_t Note;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Expected; // a box's index, -1 for OK, -2 for the note itself
    };
    const Case cases[] = {
        {5, 3, Qt::Key_Down, Qt::ControlModifier, 2}, {5, 3, Qt::Key_Up, Qt::ControlModifier, 1},
        {5, 3, Qt::Key_Down, Qt::NoModifier, -2},     {5, 3, Qt::Key_Up, Qt::NoModifier, -2},
        {5, 3, Qt::Key_Tab, Qt::NoModifier, 4},       {10, 3, Qt::Key_Down, Qt::NoModifier, 4},
        {10, 3, Qt::Key_Up, Qt::NoModifier, 2},       {11, 2, Qt::Key_Down, Qt::ControlModifier, -1},
        {11, 2, Qt::Key_Up, Qt::ControlModifier, 1},  {11, 2, Qt::Key_Down, Qt::NoModifier, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.Button << " key " << c.Key << " ctrl "
                                        << (c.Modifiers == Qt::ControlModifier));
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list);
        auto* dialog = AddDialog(list);
        ASSERT_TRUE(dialog);
        Show(dialog);
        QWidget* note = dialog->Boxes[c.Note];
        note->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClick(note, c.Key, c.Modifiers);
        Settle();
        QWidget* expected = c.Expected == -1   ? static_cast<QWidget*>(dialog->OK)
                            : c.Expected == -2 ? note
                                               : dialog->Boxes[static_cast<std::size_t>(c.Expected)];
        EXPECT_EQ(QApplication::focusWidget(), expected);
        dialog->Cancel->click();
        Settle();
        list->Cancel->click();
        Settle();
    }
}
