// The month selection, the warnings before the grid, and the temporary adjustments grid itself.
#include "PayrunScreensFixture.h"
#include "common/ui/DateBoxByKeys.h"

namespace {

TEST_F(PayrunScreens, MonthSelectionRefusesAnIncompleteChoice) {
    auto* screen = OpenSelectMonth(-1);
    SaveScreenshot(screen, "MainMenu_SelectMonthFrm");
    screen->OK->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{"ERROR"});
    EXPECT_EQ(prompter.History().back().Text, "You have not chosen a tax period.");

    screen->MonthList->setCurrentIndex(1);
    screen->SingleOption[1]->click();
    EXPECT_TRUE(screen->SingleCombo->isEnabled());
    EXPECT_EQ(screen->SingleCombo->count(), 5);
    EXPECT_EQ(screen->SingleCombo->itemText(1), "Bob Clerk");
    screen->OK->click();
    EXPECT_EQ(
        prompter.History().back().Text,
        "You have chosen to run a payroll for a single employee, but have failed to select an employee.");
    // Both refusals leave the screen and the menu as they were.
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(backToMenu, 0);

    screen->SingleOption[0]->click();
    EXPECT_FALSE(screen->SingleCombo->isEnabled());
    EXPECT_EQ(screen->SingleCombo->count(), 0);
}

// The employee list not in use takes the form's colour; a list in use is a flat pale cyan, as the boxes
// are, white again once left.
TEST_F(PayrunScreens, MonthSelectionListFaces) {
    geometry.FormBackColour = {239, 239, 239};
    auto* screen = OpenSelectMonth(1);
    common::ui::ApplyColourScheme(screen, geometry);
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(WaitForKeys(screen));
    const auto face = [](QWidget* list) { return FaceColours(list); };
    const std::vector<QColor> form(3, QColor(239, 239, 239)), cyan(3, QColor(160, 255, 255)),
        white(3, QColor(Qt::white));
    EXPECT_EQ(face(screen->SingleCombo), form);
    screen->MonthList->setFocus();
    EXPECT_EQ(face(screen->MonthList), cyan);
    screen->SingleOption[1]->setFocus();
    EXPECT_EQ(face(screen->MonthList), white);
    screen->SingleOption[1]->click();
    Settle();
    screen->SingleCombo->hidePopup();
    screen->SingleCombo->setFocus();
    EXPECT_EQ(face(screen->SingleCombo), cyan);
    screen->SingleOption[0]->setFocus();
    screen->SingleOption[0]->click();
    EXPECT_EQ(face(screen->SingleCombo), form);
}

// The arrow keys step through the closed month list without leaving it; choosing from the open list
// moves on to OK.
TEST_F(PayrunScreens, MonthListStepsByArrowKeys) {
    auto* screen = OpenSelectMonth(1);
    screen->activateWindow();
    screen->MonthList->setFocus();
    Settle();
    QTest::keyClick(screen->MonthList, Qt::Key_Down);
    QTest::keyClick(screen->MonthList, Qt::Key_Down);
    EXPECT_EQ(screen->MonthList->currentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), screen->MonthList);
    QTest::keyClick(screen->MonthList, Qt::Key_Up);
    EXPECT_EQ(screen->MonthList->currentIndex(), 2);
    QTest::keyClick(screen->MonthList, Qt::Key_Home);
    EXPECT_EQ(screen->MonthList->currentIndex(), 0);
    QTest::keyClick(screen->MonthList, Qt::Key_Up);
    EXPECT_EQ(screen->MonthList->currentIndex(), 0);
    QTest::keyClick(screen->MonthList, Qt::Key_End);
    EXPECT_EQ(screen->MonthList->currentIndex(), 11);
    EXPECT_EQ(QApplication::focusWidget(), screen->MonthList);
    emit screen->MonthList->activated(4);
    EXPECT_EQ(QApplication::focusWidget(), screen->OK);
}

TEST_F(PayrunScreens, DecliningAWarningReturnsToTheMenu) {
    struct Case {
        int last, listPosition;
        Answer answer;
        std::string title;
        bool screenStays;
    };
    const std::vector<Case> cases = {
        {3, 4, Answer::No, "Warning!  Check the tax period", false},
        {3, 2, Answer::No, "Warning!  Check the Tax Period", false},
        {0, 0, Answer::Cancel, "Possibly wrong tax year.", true},
    };
    for (const auto& c : cases) {
        prompter.Clear();
        backToMenu = 0;
        p.Session.LastPayrunPeriod = c.last;
        prompter.QueueAnswer(c.answer);
        auto* screen = OpenSelectMonth(c.listPosition);
        screen->OK->click();
        Settle();
        ASSERT_FALSE(prompter.History().empty());
        EXPECT_EQ(prompter.History().front().Title, c.title);
        EXPECT_EQ(backToMenu, c.screenStays ? 0 : 1) << c.title;
        EXPECT_EQ(Shown<MainMenu_SelectMonthFrm>() != nullptr, c.screenStays) << c.title;
        EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
        if (screen->isVisible()) screen->close();
        Settle();
    }
}

TEST_F(PayrunScreens, FirstAprilWarningScreen) {
    payrun::ui::Miscellaneous_AprilRerunFrm warning(nullptr);
    warning.show();
    SaveScreenshot(&warning, "Miscellaneous_AprilRerunFrm");
    EXPECT_EQ(warning.windowTitle(), "Possibly wrong tax year.");
    QTest::keyClick(&warning, Qt::Key_Escape);
    EXPECT_EQ(warning.StatusFlag, 1);
    // Enter, with no mouse, continues.
    payrun::ui::Miscellaneous_AprilRerunFrm again(nullptr);
    again.show();
    again.activateWindow();
    Settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(again.StatusFlag, 2);

    // The month selection puts the warning on that screen; its Cancel stops the set-up there.
    int asked = 0;
    auto c = Context();
    c.AprilRerunContinues = [&](QWidget*) { return ++asked > 1; };
    auto* screen = new MainMenu_SelectMonthFrm(c, nullptr);
    screen->MonthList->setCurrentIndex(0);
    screen->show();
    screen->OK->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(prompter.History().empty());
    EXPECT_TRUE(screen->isVisible());
    screen->OK->click();
    Settle();
    EXPECT_EQ(asked, 2);
    EXPECT_NE(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
}

TEST_F(PayrunScreens, IncrementNoticeComesBeforeTheGrid) {
    p.Session.LastPayrunPeriod = 1;
    OpenSelectMonth(1)->OK->click();
    Settle();
    EXPECT_EQ(Shown<MainMenu_SelectMonthFrm>(), nullptr);
    auto* notice = Shown<payrun::ui::TemporaryAdjustments_IncrementFrm>();
    ASSERT_NE(notice, nullptr);
    SaveScreenshot(notice, "TemporaryAdjustments_IncrementFrm");
    ASSERT_EQ(notice->IncrementList->count(), 1);
    EXPECT_EQ(notice->IncrementList->item(0)->text().trimmed(), "Bob Clerk");
    EXPECT_TRUE(notice->IncrementList->item(0)->text().startsWith(' '));

    notice->Cancel->click();
    Settle();
    EXPECT_EQ(backToMenu, 1);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);

    OpenSelectMonth(1)->OK->click();
    Shown<payrun::ui::TemporaryAdjustments_IncrementFrm>()->OK->click();
    Settle();
    auto* grid = Shown<TemporaryAdjustments_Mainfrm>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->windowTitle(), "Temporary adjustments for May payrun.");
}

TEST_F(PayrunScreens, GridRowsSkipsAndCellMessages) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    SaveScreenshot(grid, "TemporaryAdjustments_Mainfrm");
    auto* table = grid->AdjustmentGrid;
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->item(0, 1)->text(), "Ann Nurse");
    EXPECT_EQ(table->item(0, 3)->text(), "1500.00");
    EXPECT_EQ(table->item(4, 3)->text(), "6000.00");
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(table->currentColumn(), 3);
    // Every row's skip button carries the tick, pressed or not.
    for (auto* skip : grid->SkipButtons)
        EXPECT_FALSE(skip->icon().isNull());
    // The headings' colours: grey over the skip and message buttons, orange over the amount paid, the
    // row's peach elsewhere (each read at the left of its heading, clear of the text).
    const QImage heading = table->horizontalHeader()->grab().toImage();
    for (int c = 0; c < payrun::GridColumnCount; ++c) {
        const QColor shown = heading.pixelColor(table->horizontalHeader()->sectionViewportPosition(c) + 1,
                                                heading.height() / 2);
        const int column = c + 1;
        const QColor expected = column == payrun::SkipColumn || column == payrun::MessageColumn
                                    ? QColor(192, 192, 192)
                                : column == payrun::AmountPaidColumn ? QColor(255, 191, 11)
                                                                     : QColor(255, 224, 192);
        EXPECT_EQ(shown, expected) << column;
    }

    // Enter on the name cell gives its message; a skipped row gives only the skipped message.
    table->setCurrentCell(0, 1);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(prompter.History().back().Text, "You cannot change the employee name at this point");
    grid->SkipButtons[0]->click();
    EXPECT_EQ(p.Session.PayrunAdjustments[1].Skip, 1);
    EXPECT_NE(table->item(0, 1)->foreground().color(), QColor(Qt::black));
    grid->OpenCell(1, 4);
    EXPECT_EQ(prompter.History().back().Title, "Employee is already skipped.");
    grid->SkipButtons[0]->click();
    EXPECT_EQ(p.Session.PayrunAdjustments[1].Skip, 0);
    EXPECT_EQ(table->item(0, 1)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(table->item(0, 11)->foreground().color(), QColor(255, 0, 0));

    // The registrar's pensionable pay; a dialog not yet on screen says so and opens nothing.
    grid->OpenCell(4, 10);
    EXPECT_EQ(prompter.History().back().Title, "Not applicable to trainee");
    grid->OpenCell(1, 9);
    EXPECT_EQ(prompter.History().back().Title, "Not available yet");
    EXPECT_TRUE(grid->isEnabled());
}

// The grid's screen as the practice's screen shows it: near the top and almost its height, centred across;
// each column and the heading row at its set size in twips, the screen as wide as they make it; Cancel and
// Help set lower than OK and Broadcast; grey below the rows; the current column's heading drawn as the
// others.
TEST_F(PayrunScreens, GridScreenLayout) {
    using common::ui::PixelsToTwipsX;
    using common::ui::PixelsToTwipsY;
    const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
    geometry.ScreenWidth = static_cast<int>(PixelsToTwipsX(screenArea.width()));
    geometry.ScreenHeight = static_cast<int>(PixelsToTwipsY(screenArea.height()));
    geometry.ScreenCentreX = geometry.ScreenWidth / 2;
    geometry.ScreenCentreY = geometry.ScreenHeight / 2;
    geometry.FormBackColour = {239, 239, 239};
    showScreen = [this](QWidget* screen) {
        common::ui::ApplyColourScheme(screen, geometry);
        screen->show();
    };
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    Settle();
    SaveScreenshot(grid, "TemporaryAdjustments_Mainfrm_placed");
    auto* table = grid->AdjustmentGrid;
    const int widths[] = {400, 1600, 400, 800, 800, 800, 800, 500, 500, 800, 700, 700, 700, 550};
    for (int c = 0; c < payrun::GridColumnCount; ++c)
        EXPECT_NEAR(PixelsToTwipsX(table->columnWidth(c)), widths[c], 15) << c + 1;
    EXPECT_NEAR(PixelsToTwipsY(table->horizontalHeader()->height()), 630, 15);
    EXPECT_NEAR(PixelsToTwipsY(table->rowHeight(0)), 250, 15);

    const QRect frame = grid->frameGeometry();
    // Inside its frame, the grid's width and 455 more: 10525 where every column keeps its set width.
    EXPECT_NEAR(PixelsToTwipsX(grid->width() - table->width()), 455, 15);
    EXPECT_NEAR(frame.center().x(), screenArea.center().x(), 4);
    EXPECT_NEAR(PixelsToTwipsY(frame.top()), 100, 15);
    // The whole window's height, title bar included where the window system draws one.
    EXPECT_NEAR(PixelsToTwipsY(frame.height()), geometry.ScreenHeight - 1000, 450);

    const auto top = [grid](QWidget* w) { return w->mapTo(grid, QPoint(0, 0)).y(); };
    EXPECT_EQ(top(grid->BroadcastBtn), top(grid->OK));
    EXPECT_EQ(top(grid->Help), top(grid->Cancel));
    EXPECT_NEAR(PixelsToTwipsY(top(grid->Cancel) - top(grid->OK)), 155, 15);
    EXPECT_EQ(top(grid->DateBox), top(grid->OK));

    // Five rows leave the grid's lower part empty: grey, after the colour scheme too.
    const QImage inside = table->viewport()->grab().toImage();
    EXPECT_EQ(inside.pixelColor(inside.width() / 2, inside.height() - 5), QColor(192, 192, 192));
    EXPECT_EQ(inside.pixelColor(table->columnViewportPosition(1) + 5, table->rowViewportPosition(0) + 3),
              QColor(Qt::white));

    // The heading over the current cell is drawn the same whichever cell is current.
    auto* header = table->horizontalHeader();
    const QRect type(header->sectionViewportPosition(2), 0, header->sectionSize(2), header->height());
    table->setCurrentCell(0, 2);
    const QImage current = header->grab(type).toImage();
    table->setCurrentCell(0, 4);
    EXPECT_EQ(header->grab(type).toImage(), current);
}

// Seventeen employees: the grid scrolls, and its scroll bar runs beside the rows only, not the heading row;
// the screen is then 475 twips wider than its grid (10815 beside 10340).
TEST_F(PayrunScreens, SeventeenRowsScrollBesideTheRowsOnly) {
    auto first = p.Session.Data.ReadEmployeeRecordRaw(1);
    for (int n = 6; n <= 17; ++n)
        p.Session.Data.WriteEmployeeRecord(n, first);
    const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
    geometry.ScreenWidth = static_cast<int>(common::ui::PixelsToTwipsX(screenArea.width()));
    geometry.ScreenHeight = static_cast<int>(common::ui::PixelsToTwipsY(screenArea.height()));
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    Settle();
    auto* table = grid->AdjustmentGrid;
    ASSERT_EQ(table->rowCount(), 17);
    const QScrollBar* bar = table->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const int barTop = bar->mapTo(table, QPoint(0, 0)).y();
    const int rowsTop = table->viewport()->mapTo(table, QPoint(0, 0)).y();
    EXPECT_NEAR(barTop, rowsTop, 1);
    const QHeaderView* headings = table->horizontalHeader();
    EXPECT_GE(barTop, headings->mapTo(table, QPoint(0, headings->height())).y() - 1);
    EXPECT_NEAR(common::ui::PixelsToTwipsX(grid->width() - table->width()), 475, 15);
    SaveScreenshot(grid, "TemporaryAdjustments_Mainfrm_scrolls");
}

// While the calendar is open the grid waits, and comes back however the calendar closes.
TEST_F(PayrunScreens, GridWaitsWhileTheCalendarIsOpen) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->Calendarbutton->click();
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    ASSERT_TRUE(calendar.isVisible());
    EXPECT_FALSE(grid->isEnabled());
    calendar.CancelButton()->click();
    EXPECT_TRUE(grid->isEnabled());
    grid->Calendarbutton->click();
    EXPECT_FALSE(grid->isEnabled());
    calendar.hide(); // a click elsewhere
    EXPECT_TRUE(grid->isEnabled());
}

// Each dialog of the grid grows from the cell of the row it was opened from (by a double-click or Enter),
// the message to all payslips from its button; the grid waits disabled.
TEST_F(PayrunScreens, DialogsGrowFromTheirRowOrButton) {
    p.Session.Practice.WindowOpeningSpeed = 190;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    auto* table = grid->AdjustmentGrid;
    auto cell = [table](int row, int column) {
        return table->viewport()->mapToGlobal(
            table->visualRect(table->model()->index(row - 1, column - 1)).center());
    };
    auto closeDialog = [grid] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != grid && w->isVisible() && w->objectName().startsWith("TemporaryAdjustments_")) {
                if (auto* cancel = w->findChild<QPushButton*>("Cancel"))
                    cancel->click();
                else
                    w->close();
            }
        Settle();
    };
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<QPoint()> from;
    } cases[] = {
        {"Ann's salary", [&] { grid->OpenCell(1, payrun::SalaryColumn); },
         [&] { return cell(1, payrun::SalaryColumn); }},
        {"Bob's extra payments by Enter",
         [&] {
             table->setCurrentCell(1, payrun::ExtraPaymentsColumn - 1);
             QTest::keyClick(table, Qt::Key_Return);
         },
         [&] { return cell(2, payrun::ExtraPaymentsColumn); }},
        {"Ann's payslip message",
         [&] {
             // The test screen is narrower than the grid: the cell is brought onto it first, as a
             // zoom never starts off the screen.
             grid->move(grid->x() - (cell(1, payrun::MessageColumn).x() - 600), grid->y());
             Settle();
             grid->MessageButtons[0]->click();
         },
         [&] { return cell(1, payrun::MessageColumn); }},
        {"the message to all", [&] { grid->BroadcastBtn->click(); },
         [&] { return grid->BroadcastBtn->mapToGlobal(grid->BroadcastBtn->rect().center()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZoomWatch watch;
        c.open();
        EXPECT_FALSE(grid->isEnabled());
        // Opened from the grid: the window manager keeps it in front of the grid, and it takes the keys
        // while the grid waits.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != grid && w->isVisible() && w->objectName().startsWith("TemporaryAdjustments_")) {
                ASSERT_NE(w->windowHandle(), nullptr);
                EXPECT_EQ(w->windowHandle()->transientParent(), grid->windowHandle())
                    << w->objectName().toStdString();
                EXPECT_TRUE(w->isEnabled());
            }
        EXPECT_TRUE(StartsAt(watch, c.from())) << (watch.Start ? watch.Start->center().x() : -1) << ","
                                               << (watch.Start ? watch.Start->center().y() : -1) << " from "
                                               << c.from().x() << "," << c.from().y();
        closeDialog();
        EXPECT_TRUE(grid->isEnabled());
    }
}

// By keys alone: Tab leaves the grid, the cursor keeps to the grid over the skip and message columns,
// Enter works their buttons, and a skipped employee's message button only says that he is skipped.
TEST_F(PayrunScreens, SkipAndMessageColumnsByKeys) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    auto* table = grid->AdjustmentGrid;
    grid->activateWindow();
    table->setFocus();
    Settle();
    auto key = [](Qt::Key k) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k);
    };
    // Tab leaves the grid for the boxes and buttons below it.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid->DateBox);
    table->setFocus();
    table->setCurrentCell(0, 1);
    key(Qt::Key_Left);
    EXPECT_EQ(table->currentColumn(), 0);
    EXPECT_EQ(QApplication::focusWidget(), table);
    key(Qt::Key_Return);
    EXPECT_EQ(p.Session.PayrunAdjustments[1].Skip, 1);
    key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), table);
    EXPECT_EQ(table->currentColumn(), 1);

    table->setCurrentCell(0, payrun::MessageColumn - 1);
    prompter.Clear();
    key(Qt::Key_Return);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Employee is already skipped."});
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_BroadcastFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());

    table->setCurrentCell(0, 0);
    key(Qt::Key_Return);
    EXPECT_EQ(p.Session.PayrunAdjustments[1].Skip, 0);
    table->setCurrentCell(0, payrun::MessageColumn - 1);
    key(Qt::Key_Return);
    EXPECT_NE(Shown<payrun::ui::TemporaryAdjustments_BroadcastFrm>(), nullptr);
}

TEST_F(PayrunScreens, PayslipDateBox) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    struct Case {
        QString typed, kept;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"1/5/07", "01/05/2007", ""},
        {"31/02/2008", "", "Error in Date Format"},
        {"1.5.07", "", "Error in date."},
    };
    for (const auto& c : cases) {
        prompter.Clear();
        grid->DateBox->setText(c.typed);
        const bool taken = grid->DateBox->Leave() == common::ui::EntryBox::Leaving::Taken;
        EXPECT_EQ(taken, c.title.empty()) << c.typed.toStdString();
        EXPECT_EQ(grid->DateBox->text().trimmed(), c.kept) << c.typed.toStdString();
        EXPECT_EQ(prompter.History().empty() ? "" : prompter.History().back().Title, c.title);
    }
}

// By keys alone under a window manager: the payslip date refuses a day that is no date however the clerk
// goes on from it, Tab onto its calendar button too (Alt+C calculates nothing), takes a date and a blank,
// and Escape leaves the refused day for Cancel.
TEST_F(PayrunScreens, PayslipDateRefusesNoDateByEveryKeyAndTakesADateOrABlank) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    date_box_keys::CheckLeavingByKeys({.Box = grid->DateBox,
                                       .Lettered = {grid->OK},
                                       .Cancel = grid->Cancel,
                                       .Good = "31/05/2007",
                                       .OwnCalendar = date_box_keys::AtCalendar::Refused},
                                      prompter);
}

TEST_F(PayrunScreens, CancelKeepsOrDropsWhatWasTyped) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    // Nothing typed: straight back to the menu, nothing written.
    grid->Cancel->click();
    Settle();
    EXPECT_EQ(backToMenu, 1);
    EXPECT_FALSE(p.Session.Data.MonthAdjustmentsSaved(2));

    grid = OpenMayGrid();
    p.Session.PayrunAdjustments[1].PostCashAdjustment[0] = 40;
    grid->Cancel->click();
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_CancelAdjfrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_CancelAdjfrm");
    EXPECT_FALSE(grid->isEnabled());
    dialog->Retain->click();
    Settle();
    EXPECT_EQ(backToMenu, 2);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
    EXPECT_TRUE(p.Session.Data.MonthAdjustmentsSaved(2));
    EXPECT_FLOAT_EQ(p.Session.Data.ReadTempAdjustment(1, 2).PostCashAdjustment[0], 40);

    // Previous writes nothing.
    const std::string before = FileBytes(p.Folder.Path / "Tempadj.p07");
    prompter.QueueAnswer(Answer::No); // build afresh
    grid = OpenMayGrid();
    p.Session.PayrunAdjustments[2].PostCashAdjustment[0] = 15;
    grid->Cancel->click();
    Shown<payrun::ui::TemporaryAdjustments_CancelAdjfrm>()->Previous->click();
    Settle();
    EXPECT_EQ(FileBytes(p.Folder.Path / "Tempadj.p07"), before);

    // Closed by its title bar, or left by Escape, nothing is chosen: the grid is back in use with what was
    // typed, and the menu stays away.
    grid = OpenMayGrid();
    p.Session.PayrunAdjustments[2].PostCashAdjustment[0] = 15;
    const int menus = backToMenu;
    const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
        {"title bar", [](QWidget* dialog) { dialog->close(); }},
        {"Escape",
         [](QWidget* dialog) {
             QApplication::setActiveWindow(dialog);
             QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
         }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        grid->Cancel->click();
        auto* dialog = Shown<payrun::ui::TemporaryAdjustments_CancelAdjfrm>();
        ASSERT_NE(dialog, nullptr);
        leave(dialog);
        Settle();
        EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_CancelAdjfrm>(), nullptr);
        EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), grid);
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_EQ(backToMenu, menus);
        EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[2].PostCashAdjustment[0], 15);
        EXPECT_EQ(FileBytes(p.Folder.Path / "Tempadj.p07"), before);
    }
}

// The grid's close box (or Alt+F4) is its Cancel: with adjustments typed the keep-or-drop dialog comes, and
// nothing leaves the menu disabled with no window open.
TEST_F(PayrunScreens, TheGridsCloseBoxIsItsCancel) {
    // The close event as the window system delivers it (sendEvent would mark it the program's own).
    auto closeBox = [](QWidget* w) {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        static_cast<QObject*>(w)->event(&event);
        Settle();
    };
    // Nothing typed: straight back to the menu.
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    closeBox(grid);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
    EXPECT_EQ(backToMenu, 1);

    grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    p.Session.PayrunAdjustments[1].PostCashAdjustment[0] = 40;
    closeBox(grid);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_CancelAdjfrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), grid);
    EXPECT_FALSE(grid->isEnabled());
    // Under the dialog the close box waits for the dialog.
    closeBox(grid);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), grid);
    dialog->Retain->click();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
    EXPECT_EQ(backToMenu, 2);
    EXPECT_TRUE(p.Session.Data.MonthAdjustmentsSaved(2));
}

TEST_F(PayrunScreens, StoppedCommitKeepsWhatWasTypedAndGoesToTheEmployee) {
    // A part-time NHS member on one post without an hourly rate stops the payrun.
    auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
    nurse.NHSPartTime = 1;
    nurse.Posts[0].RatePerHour = 0;
    p.Session.Data.WriteEmployeeRecord(1, nurse);
    const std::string monthlyBefore = FileBytes(p.Folder.Path / "Monthly.p07");
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    p.Session.PayrunAdjustments[3].PostCashAdjustment[0] = 120;
    prompter.Clear();
    EXPECT_FALSE(grid->CalculatePayroll());
    Settle();
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Error");
    // The grid is gone and the menu comes back at Change Employee Details, to give the rate.
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
    EXPECT_EQ(backToMenu, 1);
    EXPECT_EQ(menuFocus, "ChangeEmployeeButton");
    // What was typed is saved for the month's next run; no payslip of the month is written.
    EXPECT_TRUE(p.Session.Data.MonthAdjustmentsSaved(2));
    EXPECT_FLOAT_EQ(p.Session.Data.ReadTempAdjustment(3, 2).PostCashAdjustment[0], 120);
    EXPECT_EQ(FileBytes(p.Folder.Path / "Monthly.p07"), monthlyBefore);
}

} // namespace
