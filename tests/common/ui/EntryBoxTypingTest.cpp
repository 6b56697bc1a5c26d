// Typing into entry boxes: the first key's replacement, leaving and its checks, and the keys between boxes
// and buttons.
#include "EntryScreenFixture.h"

TEST_F(EntryScreen, FirstKeystrokeReplacesTheText) {
    name->setText("Smith");
    Focus(name);
    EXPECT_EQ(Background(name), QColor(160, 255, 255));
    EXPECT_TRUE(name->OverwriteFlag());
    EXPECT_EQ(name->cursorPosition(), 0);
    QTest::keyClicks(name, "Jo");
    EXPECT_EQ(name->text(), "Jo");
    EXPECT_FALSE(name->OverwriteFlag());
    SaveScreenshot(&form, "EntryBox");
}

TEST_F(EntryScreen, PasteAsFirstChangeReplacesTheText) {
    QGuiApplication::clipboard()->setText("Jones");
    name->setText("Smith");
    Focus(name);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "Jones");
    EXPECT_FALSE(name->OverwriteFlag());
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier); // later pastes insert as usual
    EXPECT_EQ(name->text(), "JonesJones");
}

// A box that raised a message while being typed in (a text cut to fit) goes on with the text when the
// focus comes back from the message; leaving the box and coming back replaces again.
TEST_F(EntryScreen, TypingGoesOnAfterAMessageTheBoxRaised) {
    name->setText("Smith");
    Focus(name);
    // The focus goes away and comes back for the reason given.
    auto awayAndBack = [&](Qt::FocusReason reason) {
        QFocusEvent away(QEvent::FocusOut, reason);
        QApplication::sendEvent(name, &away);
        QFocusEvent back(QEvent::FocusIn, reason);
        QApplication::sendEvent(name, &back);
    };
    name->KeepTypingAfterMessage();
    awayAndBack(Qt::ActiveWindowFocusReason);
    QTest::keyClicks(name, "y");
    EXPECT_EQ(name->text(), "Smithy");
    awayAndBack(Qt::TabFocusReason);
    QTest::keyClicks(name, "J");
    EXPECT_EQ(name->text(), "J");
}

TEST_F(EntryScreen, ArrowKeysAndBackspaceDoNotReplace) {
    name->setText("Smith");
    Focus(name);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, "y");
    EXPECT_EQ(name->text(), "Smity");
}

TEST_F(EntryScreen, ResetStopsTheReplacement) {
    name->setText("Smith");
    Focus(name);
    common::ui::ResetEntryOverwriteFlags();
    QTest::keyClicks(name, "X");
    EXPECT_EQ(name->text(), "XSmith");
}

// The focus coming to a box and the first-key flags reset in the same moment (the calendar or a closing
// window giving the box the focus, the focus coming back from a message box, and the screen's code going
// on to reset): the first key replaces the text all the same, as after Tab.
TEST_F(EntryScreen, AResetAsTheFocusArrivesLeavesTheFirstKeyReplacing) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"given by code", [&] { name->setFocus(Qt::OtherFocusReason); }},
        {"back from another window",
         [&] {
             QWidget message;
             message.show();
             QApplication::setActiveWindow(&message);
             name->setFocus(Qt::OtherFocusReason); // where the focus stands once the window is active again
             message.close();
             QApplication::setActiveWindow(&form);
         }},
    };
    for (const auto& [way, arrive] : ways) {
        name->setText("600L");
        Focus(ok);
        arrive();
        common::ui::ResetEntryOverwriteFlags();
        ASSERT_EQ(QApplication::focusWidget(), name) << way;
        QTest::keyClick(name, Qt::Key_7);
        EXPECT_EQ(name->text(), "7") << way;
    }
}

// A screen that fills a box after the focus arrived in it (the flags cleared around the filling) and then
// gives the box the focus: the box is entered afresh, caret at the start, the first key replacing the value.
TEST_F(EntryScreen, TakingTheFocusAgainAfterFillingEntersTheBoxAfresh) {
    Focus(name);
    common::ui::ResetEntryOverwriteFlags();
    name->setText("Smith");
    common::ui::ResetEntryOverwriteFlags();
    name->TakeFocus();
    EXPECT_EQ(name->cursorPosition(), 0);
    QTest::keyClicks(name, "Jo");
    EXPECT_EQ(name->text(), "Jo");
    // A box without the focus is entered through the focus arriving.
    amount->setText("12.00");
    amount->TakeFocus();
    EXPECT_EQ(QApplication::focusWidget(), amount);
    QTest::keyClicks(amount, "3");
    EXPECT_EQ(amount->text(), "3");
}

TEST_F(EntryScreen, EnterAndArrowsMoveBetweenBoxes) {
    Focus(name);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(amount->hasFocus());
    QTest::keyClick(amount, Qt::Key_Down);
    EXPECT_TRUE(date->hasFocus());
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_TRUE(amount->hasFocus());
    amount->SetNext(ok);
    QTest::keyClick(amount, Qt::Key_Enter);
    EXPECT_TRUE(ok->hasFocus());
    // A screen's own key table: Down goes elsewhere than Enter, or nowhere; Up nowhere on the first box.
    amount->SetDown(amount);
    name->SetPrevious(name);
    Focus(amount);
    QTest::keyClick(amount, Qt::Key_Down);
    EXPECT_TRUE(amount->hasFocus());
    amount->SetDown(cancel);
    QTest::keyClick(amount, Qt::Key_Down);
    EXPECT_TRUE(cancel->hasFocus());
    Focus(name);
    QTest::keyClick(name, Qt::Key_Up);
    EXPECT_TRUE(name->hasFocus());
}

TEST_F(EntryScreen, LeavingReformatsAmountsAndDates) {
    struct Case {
        EntryBox* box;
        const char* typed;
        QString shown;
    } cases[] = {
        {amount, "1234.5", "1234.50"},
        {amount, "12.345xyz", "12.35"},
        {amount, "abc", "0.00"},
        {date, "5/4/08", "05/04/2008"},
        {date, "1/1/1915", "01/01/2015"},
        {date, "31/02/2008", "31/02/2008"},
        // Only digits and "/" make a typed date: the screen's check sees any other text as typed.
        {date, "01-08-2007", "01-08-2007"},
        {date, "1.5.07", "1.5.07"},
    };
    for (const auto& c : cases) {
        Focus(c.box);
        QTest::keyClicks(c.box, c.typed);
        Focus(ok);
        EXPECT_EQ(c.box->text().trimmed(), c.shown) << c.typed;
        EXPECT_TRUE(c.box->text().endsWith(c.shown));
        EXPECT_EQ(Background(c.box), QColor(Qt::white));
    }
    // Padded in front so the amount stands right-aligned in the box.
    EXPECT_TRUE(amount->text().startsWith(' '));
}

TEST_F(EntryScreen, LeavingForCancelSkipsTheChecks) {
    amount->SetCancelButton(cancel);
    int left = 0;
    common::ui::SetLeaveCheck(amount, [&](QWidget*) { return ++left > 0; });
    Focus(amount);
    QTest::keyClicks(amount, "7");
    Focus(cancel);
    EXPECT_EQ(amount->text(), "7");
    EXPECT_EQ(left, 0);
    Focus(amount);
    Focus(ok);
    EXPECT_EQ(left, 1);
}

TEST_F(EntryScreen, SharedKeysPressOkAndCancel) {
    int oks = 0, cancels = 0, helps = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    common::ui::ScreenKeys::Attach(&form, ok, cancel, [&] { ++helps; });
    Focus(name);
    QTest::keyClick(name, Qt::Key_F2);
    QTest::keyClick(name, Qt::Key_Escape);
    QTest::keyClick(name, Qt::Key_F1);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(helps, 1);
    ok->setEnabled(false);
    QTest::keyClick(name, Qt::Key_F2);
    EXPECT_EQ(oks, 1);
}

// Escape on an open drop-down list or a grid's cell editor closes only that; the next Escape cancels.
TEST_F(EntryScreen, EscapeClosesAnOpenListOrCellEditorFirst) {
    auto* list = new QComboBox(&form);
    list->addItems({"Doctor", "Nurse", "Receptionist"});
    auto* grid = new QTableWidget(2, 2, &form);
    grid->setItem(0, 0, new QTableWidgetItem("12.50"));
    form.layout()->addWidget(list);
    form.layout()->addWidget(grid);
    int cancels = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    common::ui::ScreenKeys::Attach(&form, ok, cancel);

    Focus(list);
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->view()->window()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(cancels, 0);

    Focus(grid);
    grid->setCurrentCell(0, 0);
    grid->editItem(grid->item(0, 0));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, "99");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->item(0, 0)->text(), "12.50");
    EXPECT_EQ(cancels, 0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
}

TEST_F(EntryScreen, EnterPressesTheFocusedButtonOrFromABoxTheDefault) {
    auto* plain = new QLineEdit(&form);
    auto* check = new QCheckBox("Tick", &form);
    auto* combo = new QComboBox(&form);
    combo->addItems({"April", "May"});
    auto* grid = new QTableWidget(2, 2, &form);
    grid->setCurrentCell(0, 0);
    int cellsActivated = 0;
    QObject::connect(grid, &QTableWidget::activated, [&] { ++cellsActivated; });
    for (QWidget* w : std::initializer_list<QWidget*>{plain, check, combo, grid})
        form.layout()->addWidget(w);
    int oks = 0, cancels = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    common::ui::ScreenKeys::Attach(&form, ok, cancel);
    EXPECT_TRUE(ok->isDefault());
    struct Case {
        QWidget* focus;
        Qt::Key key;
        int oks;
        int cancels;
    } cases[] = {
        {cancel, Qt::Key_Return, 0, 1}, {ok, Qt::Key_Return, 1, 0},    {plain, Qt::Key_Return, 1, 0},
        {check, Qt::Key_Enter, 1, 0},   {combo, Qt::Key_Return, 1, 0}, {grid, Qt::Key_Return, 0, 0},
        {name, Qt::Key_Return, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus->metaObject()->className());
        oks = cancels = 0;
        Focus(c.focus);
        QTest::keyClick(c.focus, c.key);
        EXPECT_EQ(oks, c.oks);
        EXPECT_EQ(cancels, c.cancels);
    }
    EXPECT_EQ(cellsActivated, 1);    // the grid kept Enter for its cell
    EXPECT_TRUE(amount->hasFocus()); // the entry box kept Enter to move on

    oks = 0;
    ok->setEnabled(false);
    Focus(plain);
    QTest::keyClick(plain, Qt::Key_Return);
    EXPECT_EQ(oks, 0);
    SaveScreenshot(&form, "EnterKeyScreen");
}

// Enter from a box, a tick or a list by the state of the screen's default button: shown and available it
// is pressed; greyed, hidden or none, the key goes on to the next control as Tab does and presses nothing.
TEST_F(EntryScreen, EnterFromABoxPressesTheDefaultOrGoesOnWhereItCannot) {
    auto* plain = new QLineEdit(&form);
    auto* check = new QCheckBox("Tick", &form);
    auto* combo = new QComboBox(&form);
    combo->addItems({"April", "May"});
    auto* after = new QLineEdit(&form); // where each of them goes on to
    auto* layout = form.layout();
    for (QWidget* w : std::initializer_list<QWidget*>{plain, check, combo, after})
        layout->addWidget(w);
    int oks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
    auto* keys = common::ui::ScreenKeys::Attach(&form, ok, cancel);
    enum class State { Available, Greyed, Hidden, None };
    struct Case {
        const char* What;
        State Default;
        bool Pressed; // else the focus goes on
    } cases[] = {
        {"available", State::Available, true},
        {"greyed", State::Greyed, false},
        {"hidden", State::Hidden, false},
        {"none", State::None, false},
    };
    for (const Case& c : cases)
        for (QWidget* from : std::initializer_list<QWidget*>{plain, check, combo}) {
            SCOPED_TRACE(testing::Message() << c.What << " from " << from->metaObject()->className());
            ok->setEnabled(c.Default != State::Greyed);
            ok->setVisible(c.Default != State::Hidden);
            keys->SetDefault(c.Default == State::None ? nullptr : ok);
            QWidget::setTabOrder(from, after);
            oks = 0;
            Focus(from);
            QTest::keyClick(from, Qt::Key_Return);
            EXPECT_EQ(oks, c.Pressed ? 1 : 0);
            if (!c.Pressed) {
                EXPECT_EQ(QApplication::focusWidget(), after);
            }
        }
}

// Where the screen asks for it, Enter on an option the arrows reached (none chosen yet, or another
// chosen) takes it, then presses the default button with it chosen; elsewhere the option is left as it is.
TEST_F(EntryScreen, EnterOnAnOptionChoosesItAndGoesOn) {
    auto* first = new QRadioButton("First", &form);
    auto* second = new QRadioButton("Second", &form);
    form.layout()->addWidget(first);
    form.layout()->addWidget(second);
    std::vector<QString> chosenAtOk;
    QObject::connect(ok, &QPushButton::clicked, [&] {
        chosenAtOk.push_back(first->isChecked() ? "First" : second->isChecked() ? "Second" : "");
    });
    auto* keys = common::ui::ScreenKeys::Attach(&form, ok, cancel);
    Focus(second);
    QTest::keyClick(second, Qt::Key_Return);
    keys->SetOptionsTakeEnter(true);
    for (QRadioButton* option : {second, first, first}) {
        Focus(option);
        QTest::keyClick(option, Qt::Key_Return);
    }
    EXPECT_EQ(chosenAtOk, (std::vector<QString>{"", "Second", "First", "First"}));
}

// Whatever presses a button, a value typed and never left is taken first, as leaving by Tab takes it: F2
// (the screen's OK), a button's access letter, a click on a button, also on one that takes no focus. A
// value the screen's check refuses stops the button and keeps the clerk in the box, also when the check's
// message hands the focus back as a window manager does (the window activated again); an Alt+letter no
// control has types nothing.
// The focus gone to another window (a message, a drop-down) is no leaving: the check waits until the
// clerk goes on in the box's own window, and is told where he went.
TEST_F(EntryScreen, AnotherWindowTakingTheFocusIsNoLeaving) {
    int checks = 0;
    QWidget* wentTowards = nullptr;
    common::ui::SetLeaveCheck(amount, [&](QWidget* towards) {
        ++checks;
        wentTowards = towards;
        return true;
    });
    Focus(amount);
    {
        QWidget other;
        auto* otherBox = new QLineEdit(&other);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        otherBox->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(checks, 0);
    }
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), amount);
    EXPECT_EQ(checks, 0);
    Focus(date);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(wentTowards, date);
}

// Keys and clicks can reach a window the window manager has not yet made the active one again (a loaded
// machine, a message just closed); Qt then moves that window's focus without saying so. A refused value
// holds all the same: its check runs, no button acts and the box keeps the window's focus.
TEST_F(EntryScreen, ARefusedValueHoldsInAWindowNotYetActive) {
    auto* add = new QToolButton(&form);
    add->setFocusPolicy(Qt::NoFocus);
    form.layout()->addWidget(add);
    common::ui::ScreenKeys::Attach(&form, ok, cancel);
    int presses = 0, refusals = 0;
    common::ui::SetLeaveCheck(amount, [&](QWidget*) {
        if (amount->Amount() >= 0) return true;
        ++refusals;
        return false;
    });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{ok, add})
        QObject::connect(b, &QAbstractButton::clicked, &form, [&] { ++presses; });
    const struct {
        const char* Way;
        std::function<void()> End;
    } ways[] = {
        {"Tab", [&] { QTest::keyClick(amount, Qt::Key_Tab); }},
        {"Enter", [&] { QTest::keyClick(amount, Qt::Key_Return); }},
        {"F2", [&] { QTest::keyClick(amount, Qt::Key_F2); }},
        {"a click on a button", [&] { QTest::mouseClick(ok, Qt::LeftButton); }},
        {"a click on a button that takes no focus", [&] { QTest::mouseClick(add, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        amount->clear();
        Focus(name);
        Focus(amount);
        QTest::keyClicks(amount, "-1");
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        const int refusedBefore = refusals;
        way.End();
        bool posted = false;
        QMetaObject::invokeMethod(
            &form, [&posted] { posted = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(QTest::qWaitFor([&] { return posted && !ok->isDown() && !add->isDown(); }, 10000));
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(refusals, refusedBefore + 1);
        EXPECT_EQ(form.focusWidget(), amount);
    }
}

// What follows a value put in a box (by the calendar, the box's check, emptying) is not run by typing.
TEST_F(EntryScreen, AValuePutInTheBoxIsToldAndTypingIsNot) {
    int put = 0;
    common::ui::WhenPutInBox(date, [&] { ++put; });
    Focus(date);
    QTest::keyClicks(date, "1/4/07");
    QTest::keyClick(date, Qt::Key_Backspace);
    EXPECT_EQ(put, 0);
    date->setText("01/04/2007");
    EXPECT_EQ(put, 1);
    date->clear();
    EXPECT_EQ(put, 2);
    QTest::keyClicks(date, "2/4/07");
    EXPECT_EQ(put, 2);
    QTest::keyClick(date, Qt::Key_Tab); // rewritten as dd/mm/yyyy on leaving
    EXPECT_EQ(date->text().trimmed(), "02/04/2007");
    EXPECT_EQ(put, 3);
}

TEST_F(EntryScreen, ATypedValueIsTakenBeforeAnyButtonActs) {
    auto* keep = new QPushButton("&Keep", &form);
    auto* add = new QToolButton(&form);
    add->setFocusPolicy(Qt::NoFocus);
    form.layout()->addWidget(keep);
    form.layout()->addWidget(add);
    common::ui::ScreenKeys::Attach(&form, ok, cancel);
    double taken = 0, seen = -99;
    int presses = 0;
    bool message = false;
    QWidget* wentTowards = nullptr;
    common::ui::SetLeaveCheck(amount, [&](QWidget* towards) {
        wentTowards = towards;
        if (amount->Amount() >= 0) {
            taken = amount->Amount();
            return true;
        }
        if (message) {
            // A message window of its own: closing it gives the form its focus back as the window
            // system does, by activating the window.
            QWidget box;
            box.show();
            box.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            box.close();
            form.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        }
        return false;
    });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{ok, keep, add})
        QObject::connect(b, &QAbstractButton::clicked, &form, [&] {
            seen = taken;
            ++presses;
        });
    const auto type = [&](const QString& text) {
        Focus(name);
        Focus(amount);
        QTest::keyClicks(amount, text);
    };
    const struct {
        const char* Way;
        std::function<void()> End;
        QWidget* Towards;
        bool Presses;
    } ways[] = {
        {"Tab", [&] { QTest::keyClick(amount, Qt::Key_Tab); }, date, false},
        {"Enter", [&] { QTest::keyClick(amount, Qt::Key_Return); }, date, false},
        {"F2", [&] { QTest::keyClick(amount, Qt::Key_F2); }, ok, true},
        {"Alt+K", [&] { QTest::keyClick(amount, Qt::Key_K, Qt::AltModifier); }, keep, true},
        {"a click on a button", [&] { QTest::mouseClick(keep, Qt::LeftButton); }, keep, true},
        {"a click on a button that takes no focus", [&] { QTest::mouseClick(add, Qt::LeftButton); }, add,
         true},
    };
    double typed = 10;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        typed += 2.5;
        type(QString::number(typed));
        int before = presses;
        way.End();
        if (way.Presses) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return presses > before; }, 1000));
            EXPECT_DOUBLE_EQ(seen, typed);
        }
        EXPECT_DOUBLE_EQ(taken, typed);
        EXPECT_EQ(wentTowards, way.Towards);
        EXPECT_EQ(amount->text().trimmed(), QString::number(typed, 'f', 2));

        for (const bool withMessage : {false, true}) {
            message = withMessage;
            before = presses;
            type("-1");
            way.End();
            // A press would come from a button held down a moment by its key, or from an event posted
            // meanwhile: both run their course before the count is read.
            bool posted = false;
            QMetaObject::invokeMethod(
                &form, [&posted] { posted = true; }, Qt::QueuedConnection);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return posted && !ok->isDown() && !keep->isDown() && !add->isDown(); }, 10000));
            EXPECT_EQ(presses, before) << "a refused value let the button act; message: " << withMessage;
            EXPECT_EQ(QApplication::focusWidget(), amount) << withMessage;
            EXPECT_DOUBLE_EQ(taken, typed);
        }
        message = false;
    }
    type("7");
    QTest::keyClick(amount, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(amount->text(), "7");
}
