// Where the lists place their entry dialogs, the calendar from a date box, and amounts in their columns.
#include "PersonalProfileFixture.h"

// Where each list opens its entry dialog, and whether it grows there from a button or stands there at
// once; the memo a double-click opens stays pale yellow behind its dialog.
TEST_F(ProfileScreens, EachListPlacesItsEntryDialogAndTheGridOpensItAtOnce) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    Session.Practice.WindowOpeningSpeed = 150; // the animation has steps to watch
    PersonnelScreenLink link(Link());
    link.Employee.Screen.TitleBarAllowance = 285;
    EmployeeScreen.setGeometry(20, 20, 700, 500);
    Profile = new PersonalProfile_Mainfrm(link, nullptr);
    Show(Profile);
    Profile->move(20, 0);
    struct Case {
        int Button;
        const char* What;
        int BelowListTop; // twips from the list's top to the dialog's
        bool GrowsFromTheGrid;
    };
    const Case cases[] = {
        {7, "training", 300, false}, {6, "pay history", 300, false},   {5, "appraisals", 300, false},
        {8, "CPR", 300, true},       {11, "memos", 1100 + 285, false}, {12, "documents", 390 + 285, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list);
        Show(list);
        list->move(list->x(), 0);
        AddEntry(list, {"01/05/2007"});
        ASSERT_GE(list->EntryCount, 1);
        if (list->DocumentColumn() >= 0) {
            // The date (or number) column opens nothing.
            emit list->Grid->cellDoubleClicked(0, 0);
            Settle();
            EXPECT_FALSE(list->Dialog);
        }
        ZoomWatch watch;
        emit list->Grid->cellDoubleClicked(0, 1);
        Settle();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(watch.Animations, c.GrowsFromTheGrid ? 1 : 0);
        EXPECT_NEAR(dialog->y() - list->y(), common::ui::TwipsToPixelsY(c.BelowListTop, dialog), 2);
        EXPECT_EQ(dialog->BoxText(0), "01/05/2007");
        if (c.Button == 11) {
            // Edit widens the memo dialog, centred over the employee screen; the row is pale yellow.
            EXPECT_NEAR(dialog->width(), common::ui::TwipsToPixelsX(9315, dialog), 2);
            EXPECT_NEAR(dialog->geometry().center().x(), EmployeeScreen.geometry().center().x(), 3);
            EXPECT_EQ(list->Grid->item(0, 1)->background().color(), QColor(255, 255, 187));
        }
        dialog->Cancel->click();
        Settle();
        list->OK->click();
        Settle();
    }
}

// Values stand right in their boxes (the appraiser, the actions and the positions as stored); each date's
// calendar button stands 1290 twips right of the box's left edge and 45 twips below its top; the
// position box stands inside the "Linked Document" frame.
TEST_F(ProfileScreens, EntryDialogLayoutOfValuesCalendarButtonsAndThePosition) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    OpenProfile();
    struct Case {
        int Button;
        std::vector<QString> Entry;
        std::vector<int> Right, Left; // single-line boxes
        int PathBox = -1;
    };
    const Case cases[] = {
        {7, {"01/05/2007", "2", "Leeds", "First aid", "PCT", "45"}, {0, 1, 2, 3, 4, 5, 6}, {}},
        {8, {"01/05/2007", "Surgery", "St John", "01/05/2008"}, {0, 1, 2, 3}, {}},
        {6, {"01/05/2007", "Band 5", "3", "2", "9.23"}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {11, {"01/05/2007", "Summary"}, {0, 1}, {}},
        {5, {"01/05/2007", "Dr Jones", "01/05/2008"}, {0, 2}, {1, 4}, 4},
        {10, {"01/05/2007", "Warning", "Review"}, {0}, {1, 2, 4}, 4},
        {12, {"01/05/2007"}, {0}, {2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list);
        AddEntry(list, c.Entry);
        Show(list);
        KeysToRow(list->Grid, 0);
        list->EditButton->click();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog);
        Show(dialog);
        auto alignment = [dialog](int f) {
            return static_cast<QLineEdit*>(dialog->Boxes[static_cast<std::size_t>(f)])->alignment() &
                   Qt::AlignHorizontal_Mask;
        };
        for (int f : c.Right)
            EXPECT_EQ(alignment(f), Qt::AlignRight) << f;
        for (int f : c.Left)
            EXPECT_NE(alignment(f), Qt::AlignRight) << f;
        for (std::size_t f = 0; f < dialog->Boxes.size(); ++f) {
            QPushButton* button = dialog->CalendarButtons[f];
            if (!button) continue;
            const QPoint box = dialog->Boxes[f]->mapTo(dialog, QPoint(0, 0));
            const QPoint at = button->mapTo(dialog, QPoint(0, 0));
            EXPECT_NEAR(at.x() - box.x(), common::ui::TwipsToPixelsX(1290, dialog), 1) << f;
            EXPECT_NEAR(at.y() - box.y(), common::ui::TwipsToPixelsY(45, dialog), 1) << f;
        }
        if (c.PathBox >= 0) {
            ASSERT_TRUE(dialog->DocumentFrame);
            EXPECT_TRUE(
                dialog->DocumentFrame->isAncestorOf(dialog->Boxes[static_cast<std::size_t>(c.PathBox)]));
        }
        dialog->Cancel->click();
        Settle();
        list->OK->click();
        Settle();
    }
    EXPECT_TRUE(Prompter.History().empty());
}

// The calendar opened from a date box by its key checks the box as the way to its button does: a text
// that is no date goes without a message, a wrong character is refused and the calendar stays shut. Tab
// from a date box goes to its own button, then on; leaving for it gives no date message.
TEST_F(ProfileScreens, TheCalendarFromADateBoxByKeysOrTab) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(8); // CPR courses
    ASSERT_TRUE(list);
    auto* dialog = AddDialog(list);
    ASSERT_TRUE(dialog);
    Show(dialog);
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    auto* date = static_cast<QLineEdit*>(dialog->Boxes[0]);
    // Tab: box 3 to its own button (no message, the non-date gone), then on to OK.
    Prompter.Clear();
    auto* next = static_cast<QLineEdit*>(dialog->Boxes[3]);
    next->setFocus();
    Settle();
    next->setText("99/99/99");
    QTest::keyClick(next, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), dialog->CalendarButtons[3]);
    EXPECT_TRUE(next->text().trimmed().isEmpty());
    EXPECT_TRUE(Prompter.History().empty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK);
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->CalendarButtons[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->Boxes[1]);

    struct Case {
        const char* Typed;
        const char* After;
        bool Opens;
        std::size_t Messages;
    };
    const Case cases[] = {
        {"31/02/2007", "", true, 0}, {"1/2/07", "01/02/2007", true, 0}, {"1a", "", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Prompter.Clear();
        date->setFocus();
        Settle();
        date->setText(c.Typed);
        QTest::keyClick(date, Qt::Key_F4);
        Settle();
        EXPECT_EQ(date->text().trimmed(), c.After);
        EXPECT_EQ(calendar.isVisible(), c.Opens);
        EXPECT_EQ(Prompter.History().size(), c.Messages);
        if (c.Opens) {
            if (*c.After) {
                EXPECT_EQ(calendar.Calendar()->selectedDate(), QDate(2007, 2, 1));
            }
            calendar.CancelButton()->click();
            Settle();
            EXPECT_EQ(Prompter.History().size(), 0u); // nothing more when the calendar closes
        } else {
            EXPECT_TRUE(date->hasFocus());
        }
    }

    dialog->Cancel->click();
    Settle();
}

// A salary of five figures shows whole in the pay history's amount columns.
TEST_F(ProfileScreens, PayHistoryAmountsShowWhole) {
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(6);
    ASSERT_TRUE(list);
    AddEntry(list, {"01/04/2007", "Band 5", "3", "", "9.23", "37.5", "1500", "18000"});
    EXPECT_EQ(list->Grid->item(0, 7)->text(), "18000.00");
    const QFontMetrics metrics(list->Grid->font());
    for (int column : {4, 5, 6, 7})
        EXPECT_GE(list->Grid->columnWidth(column), metrics.horizontalAdvance("180000.00") + 6) << column;
    list->Cancel->click();
    Settle();
}

// Amounts of five figures show whole in the pay history and training grids, as the dates do.
TEST_F(ProfileScreens, AmountsShowWholeInTheirColumns) {
    OpenProfile();
    struct Case {
        int Button;
        const char* What;
        std::vector<QString> Entry;
        std::vector<int> AmountColumns;
    };
    const Case cases[] = {
        {6,
         "pay history",
         {"01/04/2007", "Admin", "12", "3", "10025.50", "37.50", "12000.50", "24000.00", "Rise"},
         {4, 5, 6, 7}},
        {7,
         "training",
         {"01/05/2007", "10250.50", "Leeds", "First aid", "PCT", "12500.50", "12500.50"},
         {1, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list);
        AddEntry(list, c.Entry);
        ASSERT_EQ(list->EntryCount, 1);
        const QFontMetrics metrics(list->Grid->font());
        for (int column : c.AmountColumns) {
            SCOPED_TRACE(column);
            const QString text = list->Grid->item(0, column)->text();
            EXPECT_FALSE(text.isEmpty());
            // The cell's text margins take a few pixels on each side.
            EXPECT_LE(metrics.horizontalAdvance(text) + 8, list->Grid->columnWidth(column))
                << text.toStdString();
        }
        list->OK->click();
        Settle();
    }
}

// Shift+F10 on a chosen row opens the row's menu, as the menu key does; on a row below the entries it opens
// nothing.
TEST_F(ProfileScreens, ShiftF10OpensTheRowMenu) {
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(10); // discipline
    AddEntry(list, {"01/05/2007", "Verbal warning"});
    Show(list);
    KeysToRow(list->Grid, 0);
    ASSERT_EQ(list->SelectedListRow, 1);
    EXPECT_EQ(MenuOpenedByShiftF10(list->Grid), QStringList({"Edit", "Delete", "", "Cancel this menu"}));
    EXPECT_FALSE(list->EditButton->isEnabled());

    Show(list);
    KeysToRow(list->Grid, 3);
    ASSERT_EQ(list->SelectedListRow, 0);
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            opened = true;
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    QTest::keyClick(list->Grid, Qt::Key_F10, Qt::ShiftModifier);
    Settle();
    EXPECT_FALSE(opened);
}
