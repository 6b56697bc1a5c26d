// The end-of-year e-filing wizard's access letters, its calendar, and where its P38A pages stand.
#include "EndOfYearScreensFixture.h"

TEST_F(EndOfYearScreens, FirstPageOptionsAreChosenByTheirAccessLetters) {
    auto* first = OpenWizard_EOY1(Context(nullptr));
    ASSERT_TRUE(WaitForKeys(first));
    const std::pair<Qt::Key, const char*> letters[] = {{Qt::Key_M, "EOYOption0"},
                                                       {Qt::Key_P, "EOYOption1"},
                                                       {Qt::Key_S, "EOYOption2"},
                                                       {Qt::Key_A, "EOYOption3"}};
    for (const auto& [key, name] : letters) {
        SCOPED_TRACE(name);
        QTest::keyClick(first, key, Qt::AltModifier);
        auto* option = first->findChild<QRadioButton*>(name);
        EXPECT_TRUE(QTest::qWaitFor([option] { return option->isChecked(); }, 1000)); // an animated click
        EXPECT_TRUE(option->hasFocus());
    }
    // Each option shows its labels as they read: a heading stands on its own line, with no text added.
    struct Shown {
        const char* name;
        QString heading, label;
    };
    const Shown shown[] = {
        {"EOYOption0", "Main Submission",
         "Create and then transmit the main End-of-Year submission           of the practice P35 and "
         "employee "
         "P14s."},
        {"EOYOption1", "Other Options", "Create and then transmit a P38A   (if required - see HELP screen)."},
        {"EOYOption2", "", "Examine the status    of previous submissions."},
        {"EOYOption3", "", "Transmit amendments     to a previous P14/P35 submission. (Check HELP screen)"}};
    for (const auto& [name, heading, label] : shown) {
        SCOPED_TRACE(name);
        QString text = first->findChild<QRadioButton*>(name)->text().remove('&');
        if (!heading.isEmpty()) {
            EXPECT_TRUE(text.startsWith(heading + "\n")) << text.toStdString();
            text = text.mid(heading.size() + 1);
        }
        EXPECT_EQ(text.replace('\n', ' ').toStdString(), label.toStdString());
    }
}

TEST_F(EndOfYearScreens, TheCessationDateComesFromTheCalendar) {
    auto& c = Context(nullptr);
    auto* page = Shown(c, "Wizard_EOY7b");
    bool seen = false;
    QTimer::singleShot(0, page, [&] {
        QWidget* dialog = Page("Wizard_EOY_CessationDate");
        ASSERT_TRUE(dialog);
        seen = true;
        auto* box = dialog->findChild<QLineEdit*>("box");
        auto* calendar = dialog->findChild<QPushButton*>("CalendarButton1");
        ASSERT_TRUE(calendar);
        // Beside the box, to its right.
        EXPECT_LT(qAbs(calendar->mapTo(dialog, QPoint(0, calendar->height() / 2)).y() -
                       box->mapTo(dialog, QPoint(0, box->height() / 2)).y()),
                  box->height() / 2);
        EXPECT_GT(calendar->mapTo(dialog, QPoint()).x(), box->mapTo(dialog, QPoint()).x());
        box->setText("15/02/2008");
        QTest::mouseClick(calendar, Qt::LeftButton);
        auto& popup = common::ui::Miscellaneous_CalendarFrm::Shared();
        ASSERT_TRUE(popup.isVisible());
        EXPECT_EQ(popup.CalendarTargetBox, box);
        // The first day 1 of the grid shown: 1 February.
        auto* grid = popup.Calendar()->findChild<QAbstractItemView*>("qt_calendar_calendarview");
        ASSERT_TRUE(grid);
        QModelIndex first;
        for (int r = 0; r < grid->model()->rowCount() && !first.isValid(); ++r)
            for (int col = 0; col < grid->model()->columnCount() && !first.isValid(); ++col)
                if (grid->model()->data(grid->model()->index(r, col)).toString() == "1")
                    first = grid->model()->index(r, col);
        ASSERT_TRUE(first.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
        EXPECT_EQ(box->text().trimmed(), "01/02/2008");
        QTest::mouseClick(dialog->findChild<QPushButton*>("OK"), Qt::LeftButton);
        if (dialog->isVisible()) dialog->close();
    });
    QApplication::setActiveWindow(page);
    QTest::keyClick(page, Qt::Key_F6);
    EXPECT_TRUE(seen);
    EXPECT_EQ(c.State.SchemeCessationDate, "01/02/2008");
}

// An NI number cut to nine characters is checked again as the box is left, by Enter as by Tab.
TEST_F(EndOfYearScreens, ACutNINumberIsCheckedAgainWhenLeftByEnterOrTab) {
    for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
        QWidget* list = P38AList(Context(nullptr));
        QWidget* entry = P38AEntry(list);
        ASSERT_TRUE(entry);
        auto* ni = entry->findChild<common::ui::EntryBox*>("box7");
        ni->setFocus();
        QTest::keyClicks(ni, "AB1234567X");
        QTest::keyClick(ni, Qt::Key_Tab);
        ASSERT_TRUE(Settle()); // the focus given back after the message
        ASSERT_FALSE(prompter.History().empty());
        EXPECT_EQ(prompter.History().back().Title, "Too many letters");
        EXPECT_EQ(QApplication::focusWidget(), ni);
        EXPECT_EQ(ni->text().trimmed(), "AB1234567");
        prompter.Clear();
        QTest::keyClick(ni, leave);
        ASSERT_TRUE(Settle());
        ASSERT_FALSE(prompter.History().empty()) << "left by " << leave;
        EXPECT_EQ(prompter.History().back().Title.rfind("Wrong National Insurance number", 0), 0u) << leave;
        // Refused after its message, the box is emptied and keeps the focus.
        EXPECT_EQ(ni->text().trimmed(), "") << leave;
        EXPECT_EQ(QApplication::focusWidget(), ni) << leave;
        entry->close();
        list->close();
        ASSERT_TRUE(Settle()); // the windows behind given back before the next round
    }
}

// The list page closed by its title bar's close box while the entry screen stands over it: the entry
// screen, which refills that page's list as it closes, goes with the page rather than outlive it.
TEST_F(EndOfYearScreens, TheP38AEntryGoesWithItsListPage) {
    QPointer<QWidget> list = P38AList(Context(nullptr));
    QPointer<QWidget> entry = P38AEntry(list);
    ASSERT_TRUE(entry);
    list->close();
    Settle();
    ASSERT_TRUE(list.isNull());
    EXPECT_TRUE(entry.isNull()) << "the entry screen outlived its list page";
    if (entry) delete entry.data(); // closing it would refill a list that has gone
}

TEST_F(EndOfYearScreens, TheP38AEntryStandsItsPairsSideBySideBelowTheListsTop) {
    QWidget* list = P38AList(Context(nullptr));
    QWidget* entry = P38AEntry(list);
    ASSERT_TRUE(entry);
    SaveScreenshot(entry, "Wizard_EOY_P38EmployeeDetailsfrm_pairs");
    EXPECT_TRUE(WhollyOnScreen(*entry));
    // Its top 300 twips below the list page's.
    EXPECT_NEAR(common::ui::FormRectTwips(entry).Top - common::ui::FormRectTwips(list).Top, 300, 16);
    auto box = [entry](int n) { return entry->findChild<common::ui::EntryBox*>(QString("box%1").arg(n)); };
    auto at = [entry](QWidget* w) { return w->mapTo(entry, QPoint()); };
    for (const auto& [left, right] : {std::pair{0, 1}, std::pair{9, 10}}) {
        EXPECT_EQ(at(box(left)).y(), at(box(right)).y()) << left;
        EXPECT_LT(at(box(left)).x(), at(box(right)).x()) << left;
    }
    for (const char* name : {"CalendarButton1", "Calendarbutton2"})
        EXPECT_TRUE(entry->findChild<QPushButton*>(name)) << name;

    // The arrows follow the boxes as they stand.
    struct Move {
        int From;
        Qt::Key Key;
        int To;
    } moves[] = {{0, Qt::Key_Right, 1},  {1, Qt::Key_Left, 0},   {0, Qt::Key_Down, 2}, {2, Qt::Key_Up, 0},
                 {9, Qt::Key_Right, 10}, {10, Qt::Key_Down, 11}, {11, Qt::Key_Up, 9},  {10, Qt::Key_Up, 8}};
    for (const Move& m : moves) {
        box(m.From)->setFocus();
        QTest::keyClick(box(m.From), m.Key);
        EXPECT_EQ(QApplication::focusWidget(), box(m.To)) << m.From << " key " << m.Key;
    }
    // The start date's calendar writes its box and moves on to the finish date.
    box(9)->setFocus();
    QTest::mouseClick(entry->findChild<QPushButton*>("CalendarButton1"), Qt::LeftButton);
    auto& popup = common::ui::Miscellaneous_CalendarFrm::Shared();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.CalendarTargetBox, box(9));
    EXPECT_EQ(popup.CalendarNextControl, box(10));
    QTest::keyClick(&popup, Qt::Key_Escape);
}

TEST_F(EndOfYearScreens, TheP38AEntryAndListStandAsTheyShould) {
    auto& c = Context(nullptr);
    QStringList topics;
    c.Transmission.Help = [&topics](const QString& topic, QWidget*) { topics << topic; };
    // An entry screen left open by another test is not this one's.
    QList<QWidget*> earlier;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Wizard_EOY_P38EmployeeDetailsfrm") earlier << w;
    QWidget* list = P38AList(c);
    ASSERT_TRUE(list);
    QTest::mouseClick(list->findChild<QPushButton*>("AddButton"), Qt::LeftButton);
    QWidget* entry = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Wizard_EOY_P38EmployeeDetailsfrm" && w->isVisible() && !earlier.contains(w))
            entry = w;
    ASSERT_TRUE(entry);
    ASSERT_TRUE(WaitForKeys(entry));
    auto box = [entry](int n) { return entry->findChild<common::ui::EntryBox*>(QString("box%1").arg(n)); };

    // A Help button beside F1.
    auto* help = entry->findChild<QPushButton*>("Help");
    ASSERT_TRUE(help);
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(topics, QStringList{"Wizard_EOY_P38EmployeeDetailsfrm"});

    // The note stands in its frame with its double blanks.
    auto* frame = entry->findChild<QGroupBox*>("Frame1");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->title(), "Employee Details");
    QTextDocument note;
    note.setHtml(entry->findChild<QLabel*>("FrameText")->text());
    EXPECT_TRUE(note.toPlainText().contains("details.  The fields")) << note.toPlainText().toStdString();
    EXPECT_TRUE(note.toPlainText().contains("required.  The NI number"));

    // Each calendar button 1290 twips right of and 45 twips below its box's corner.
    for (const auto& [n, name] : {std::pair{9, "CalendarButton1"}, std::pair{10, "Calendarbutton2"}}) {
        auto* button = entry->findChild<QPushButton*>(name);
        ASSERT_TRUE(button);
        const QPoint offset = button->mapTo(entry, QPoint()) - box(n)->mapTo(entry, QPoint());
        EXPECT_NEAR(offset.x(), common::ui::TwipsToPixelsX(1290, entry), 1) << name;
        EXPECT_NEAR(offset.y(), common::ui::TwipsToPixelsY(45, entry), 1) << name;
    }

    // Right and Left go to the box beside wherever the caret stands in the text.
    box(0)->setText("Ann");
    box(9)->setText("01/05/2007");
    for (const auto& [from, key, to] : {std::tuple{0, Qt::Key_Right, 1}, std::tuple{9, Qt::Key_Right, 10}}) {
        box(from)->setFocus();
        box(from)->setCursorPosition(0);
        QTest::keyClick(box(from), key);
        EXPECT_EQ(QApplication::focusWidget(), box(to)) << from;
        box(to)->setCursorPosition(box(to)->text().size());
        QTest::keyClick(box(to), Qt::Key_Left);
        EXPECT_EQ(QApplication::focusWidget(), box(from)) << to;
    }

    // F7 shows the section label as its text stands.
    QTest::keyClick(box(0), Qt::Key_F7);
    auto* section = entry->findChild<QLabel*>("SectionLabel");
    EXPECT_TRUE(section->isVisibleTo(entry));
    EXPECT_EQ(section->text(), "This employee will be entered in the \"A\" section of the P38A.");
    QTest::keyClick(box(0), Qt::Key_F7);

    const std::pair<int, const char*> boxes[] = {
        {0, "Mary"}, {1, "Mop"}, {2, "1 Lane"}, {8, "Cleaner"}, {11, "400"}};
    for (const auto& [n, text] : boxes)
        box(n)->setText(text);
    const QPointer<QWidget> stored(entry);
    QTest::mouseClick(entry->findChild<QPushButton*>("OK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&stored] { return !stored || !stored->isVisible(); }, 2000));

    // The list: heading 450 twips deep, rows 310, the chosen entry light yellow; a blank row is never chosen.
    auto* grid = list->findChild<QTableWidget*>("P38Grid");
    ASSERT_TRUE(grid);
    EXPECT_NEAR(grid->horizontalHeader()->height(), common::ui::TwipsToPixelsY(450, grid), 1);
    EXPECT_NEAR(grid->rowHeight(0), common::ui::TwipsToPixelsY(310, grid), 1);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        EXPECT_EQ(grid->palette().color(group, QPalette::Highlight), QColor(255, 255, 187));
    ASSERT_TRUE(WaitForKeys(list));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(list->findChild<QPushButton*>("EditButton")->isEnabled());
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_FALSE(list->findChild<QPushButton*>("EditButton")->isEnabled());
}

TEST_F(EndOfYearScreens, CessationNoteGrowsThePaymentsPageAndItsCalendarStandsInPlace) {
    auto& c = Context(nullptr);
    auto* page = Shown(c, "Wizard_EOY7b");
    const int before = page->height();
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = Page("Wizard_EOY_CessationDate", 3000);
        ASSERT_TRUE(dialog);
        auto* box = dialog->findChild<QLineEdit*>("box");
        auto* button = dialog->findChild<QPushButton*>("CalendarButton1");
        const QPoint offset = button->mapTo(dialog, QPoint()) - box->mapTo(dialog, QPoint());
        EXPECT_NEAR(offset.x(), common::ui::TwipsToPixelsX(1290, dialog), 1);
        EXPECT_NEAR(offset.y(), common::ui::TwipsToPixelsY(45, dialog), 1);
        box->setText("05/04/2008");
        QTest::mouseClick(dialog->findChild<QPushButton*>("OK"), Qt::LeftButton);
        checked = true;
    });
    QTest::keyClick(page, Qt::Key_F6);
    EXPECT_TRUE(checked);
    auto* note = page->findChild<QLabel*>("CessationDateLabel");
    ASSERT_TRUE(note && note->isVisibleTo(page));
    // Every text whole: the page is at least as tall as its layout needs with the note shown.
    EXPECT_GT(page->height(), before);
    EXPECT_GE(page->height(), page->layout()->totalHeightForWidth(page->width()));
}

TEST(EfilingSettings, TheTestServiceSenderIsISVAndTheVendorNumber) {
    const auto config = efiling::LoadEfilingConfig(std::string(DPS_PROGRAM_FOLDER) + "/efiling.ini");
    EXPECT_EQ(config.TestSenderID, "ISV" + config.VendorID);
}
