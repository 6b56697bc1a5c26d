// The chart's setup, types, removals, colours, extra names, year move and the summary's counts.
#include "SchedulerScreensFixture.h"

namespace {

Scheduler_AddHolidayFrm* OpenHolidayDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Scheduler_AddHolidayFrm*>(w); d && d->isVisible()) return d;
    return nullptr;
}

void Type(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClicks(box, text);
}
} // namespace

TEST_F(SchedulerScreens, SetupRefusesABadPeriodThenStoresThePeriodAndTwoPublicHolidays) {
    AddStaff();
    ASSERT_TRUE(Open());
    screen->Schedbutton[8]->click();
    Scheduler_SetupFrm* setup = screen->SetupDialog;
    ASSERT_TRUE(setup);
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_EQ(setup->StartDay->text().trimmed(), "01/01/2007");
    EXPECT_FALSE(setup->EditBtn->isEnabled());
    {
        QTableWidget* grid = setup->DatesGrid;
        Settle();
        // All twelve rows show whole, and both columns with their headings, with no scroll bar.
        EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(11) + grid->rowHeight(11));
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        EXPECT_GE(grid->viewport()->width(), grid->columnWidth(0) + grid->columnWidth(1));
        // The columns 1300 and 2200 twips wide under a heading row 500 high, both heading lines whole.
        EXPECT_EQ(grid->columnWidth(0), common::ui::TwipsToPixelsX(1300, grid));
        EXPECT_EQ(grid->columnWidth(1), common::ui::TwipsToPixelsX(2200, grid));
        EXPECT_EQ(grid->horizontalHeader()->height(), common::ui::TwipsToPixelsY(500, grid));
        const QFontMetrics headingFont(grid->horizontalHeader()->font());
        EXPECT_GE(grid->horizontalHeader()->height(), 2 * headingFont.lineSpacing());
        EXPECT_GT(grid->columnWidth(1), headingFont.horizontalAdvance("Description of Holiday"));
        // The headings flat peach down the middle of each, away from the text; the row numbers white.
        QHeaderView* headings = grid->horizontalHeader();
        const QImage top = headings->grab().toImage();
        for (int c = 0; c < 2; ++c) {
            const int x = headings->sectionViewportPosition(c) + 4;
            for (int y = 1; y < top.height() - 2; ++y)
                EXPECT_EQ(top.pixelColor(x, y), QColor(255, 224, 192)) << c << " at " << y;
        }
        QHeaderView* numbers = grid->verticalHeader();
        const QImage side = numbers->grab().toImage();
        for (int r = 0; r < 12; ++r) {
            const int y = numbers->sectionViewportPosition(r) + numbers->sectionSize(r) / 2;
            EXPECT_EQ(side.pixelColor(side.width() - 3, y), QColor(Qt::white)) << "row " << r + 1;
        }
    }

    // An end before the start is refused and nothing is stored.
    setup->StopDay->setText("31/12/2006");
    setup->OK->click();
    EXPECT_EQ(prompter.History().back().Text,
              "The end of the holiday period lies before its start.  Return and "
              "correct the dates.");
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Folder.Path)).Settings.HolidayPeriodEnd,
              "31/12/2007");
    setup->StopDay->setText("31/03/2008");

    // Two public holidays, typed in the entry dialog; the second goes before the first.
    for (const auto& [date, name] :
         {std::pair{"25/12/07", "Christmas Day"}, std::pair{"6/4/07", "Good Friday"}}) {
        setup->Add->click();
        auto* dialog = OpenHolidayDialog();
        ASSERT_TRUE(dialog);
        Type(dialog->box1, date);
        Type(dialog->box2, name);
        dialog->OK->click();
        Settle();
        // Back on the list, no entry is chosen: Edit and Delete wait for one.
        setup->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(setup));
        EXPECT_EQ(QApplication::focusWidget(), setup->DatesGrid);
        EXPECT_EQ(setup->SelectedListRow(), 0);
        EXPECT_FALSE(setup->DatesGrid->selectionModel()->hasSelection());
        EXPECT_FALSE(setup->EditBtn->isEnabled());
        EXPECT_FALSE(setup->DeleteBtn->isEnabled());
    }
    EXPECT_EQ(setup->DatesGrid->item(0, 1)->text(), "Good Friday");
    EXPECT_EQ(setup->DatesGrid->item(1, 0)->text(), "25/12/2007");
    // Space chooses the row the keys stand on, as a click does: shown chosen is chosen.
    QTest::keyClick(setup->DatesGrid, Qt::Key_Space);
    EXPECT_TRUE(setup->DatesGrid->selectionModel()->isRowSelected(0));
    EXPECT_EQ(setup->SelectedListRow(), 1);
    EXPECT_TRUE(setup->EditBtn->isEnabled());
    setup->SelectListRow(2);
    EXPECT_TRUE(setup->DeleteBtn->isEnabled());
    // Delete on the list asks; No keeps the entry.
    prompter.QueueAnswer(Answer::No);
    QTest::keyClick(setup->DatesGrid, Qt::Key_Delete);
    EXPECT_TRUE(
        prompter.History().back().Text.starts_with("You have opted to remove the public holiday with date "
                                                   "25/12/2007"));
    EXPECT_EQ(setup->DatesGrid->item(1, 0)->text(), "25/12/2007");
    setup->SelectListRow(2);
    {
        // The chosen row shows pale yellow (255, 255, 187), not the system's selection colour.
        const QRect cell = setup->DatesGrid->visualRect(setup->DatesGrid->model()->index(1, 0));
        QTest::mouseClick(setup->DatesGrid->viewport(), Qt::LeftButton, {}, cell.center());
        Settle();
        const QImage shown = setup->DatesGrid->viewport()->grab().toImage();
        const QColor c = shown.pixelColor(cell.right() - 3, cell.center().y());
        EXPECT_TRUE(std::abs(c.red() - 255) <= 8 && std::abs(c.green() - 255) <= 8 &&
                    std::abs(c.blue() - 187) <= 8)
            << c.name().toStdString();
    }
    SaveScreenshot(setup, "Scheduler_SetupFrm");
    // The calendar buttons stand small beside their boxes.
    EXPECT_LT(setup->CalendarButton1->width(), setup->StartDay->width());
    setup->Add->click();
    SaveScreenshot(OpenHolidayDialog(), "Scheduler_AddHolidayFrm");
    // The dialog keeps its size of 7485 x 3630 twips (frame and title bar of 120 and 405 twips left out).
    EXPECT_GE(OpenHolidayDialog()->width(), common::ui::TwipsToPixelsX(7365, OpenHolidayDialog()));
    EXPECT_GE(OpenHolidayDialog()->height(), common::ui::TwipsToPixelsY(3225, OpenHolidayDialog()));
    // The text keeps the 30 characters its message names: 28 pass, 31 are cut to 30 with the message.
    {
        auto* dialog = OpenHolidayDialog();
        QApplication::setActiveWindow(dialog);
        const auto asked = prompter.History().size();
        Type(dialog->box2, QString(28, 'a'));
        Type(dialog->box1, "");
        EXPECT_EQ(dialog->box2->text().trimmed().size(), 28);
        EXPECT_EQ(prompter.History().size(), asked);
        dialog->box2->clear();
        Type(dialog->box2, QString(31, 'b'));
        Type(dialog->box1, "");
        ASSERT_EQ(prompter.History().size(), asked + 1);
        EXPECT_EQ(prompter.History().back().Title, "Too long");
        EXPECT_EQ(dialog->box2->text().trimmed(), QString(30, 'b'));
    }
    OpenHolidayDialog()->Cancel->click();
    Settle();

    setup->OK->click();
    Settle();
    EXPECT_FALSE(screen->SetupDialog);
    EXPECT_TRUE(screen->isEnabled());
    const auto stored = store::ReadPracticeSettings(OpenDataSet(folder.Folder.Path)).Settings;
    EXPECT_EQ(stored.HolidayPeriodEnd, "31/03/2008");
    EXPECT_EQ(PublicHolidayCountOf(stored.PublicHolidays), 2);
    EXPECT_EQ(session.Practice.HolidayPeriodEnd, "31/03/2008");
    EXPECT_EQ(screen->Chart().Year.End, Day("31/03/2008"));
}

TEST_F(SchedulerScreens, SwitchingATypeOffChangesTheBookingsOnlyOnceTheScreenPassesItsChecks) {
    AddStaff();
    session.Practice.BreakType3Enabled = 1;
    session.Practice.BreakType3Name = "Study";
    folder.Data.WriteScheduleBreak(2, PackScheduleRecord({true, Apr2 + 7.0, Apr2 + 7.5, 2}));
    ASSERT_TRUE(Open());
    screen->Schedbutton[8]->click();
    Scheduler_SetupFrm* setup = screen->SetupDialog;
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->CheckExtra[0]->isChecked());
    // A bad period box: the switch-off is answered Yes but OK stops, and the booking stays.
    setup->StartDay->setText("");
    prompter.QueueAnswer(Answer::Yes);
    setup->CheckExtra[0]->click();
    EXPECT_EQ(prompter.History().back().Text,
              "The entry for the start of the holiday period is not a valid date.");
    EXPECT_TRUE(Stored(1).size() == 2u);
    EXPECT_TRUE(screen->SetupDialog);
    // Mended, OK frees the type's booking and stores the settings.
    setup->StartDay->setText("01/01/2007");
    setup->OK->click();
    Settle();
    EXPECT_EQ(Stored(1).size(), 1u);
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Folder.Path)).Settings.BreakType3Name,
              "User-definable");
}

TEST_F(SchedulerScreens, TheRemovalsGoOnAfterTheirTwoQuestionsWithoutAPassword) {
    AddStaff();
    // Ann: a booking next year as well (next year's area starts at record 6001).
    const int jan7 = Day("07/01/2008");
    folder.Data.WriteScheduleBreak(6001, PackScheduleRecord({true, jan7 + 0.0, jan7 + 0.5, 0}));
    const HolidayYear nextYear = HolidayYearOf(folder.Practice, false);
    ASSERT_EQ(EmployeeBreaks(folder.Data, 1, nextYear).size(), 1u);
    ASSERT_TRUE(Open());
    screen->Schedbutton[8]->click();
    Scheduler_SetupFrm* setup = screen->SetupDialog;
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->ClearNextYear->isEnabled());

    // No to the second question: nothing goes.
    prompter.QueueAnswer(Answer::Yes);
    prompter.QueueAnswer(Answer::No);
    setup->ClearNextYear->click();
    EXPECT_EQ(prompter.History().back().Title, "Check again");
    EXPECT_EQ(EmployeeBreaks(folder.Data, 1, nextYear).size(), 1u);

    // Yes to both: next year's bookings go at once, this year's stay, and no password is asked.
    const std::size_t asked = prompter.History().size();
    prompter.QueueAnswer(Answer::Yes);
    prompter.QueueAnswer(Answer::Yes);
    setup->ClearNextYear->click();
    ASSERT_EQ(prompter.History().size(), asked + 2);
    EXPECT_EQ(prompter.History()[asked].Title, "Remove holiday details (Next Year)");
    EXPECT_TRUE(EmployeeBreaks(folder.Data, 1, nextYear).empty());
    EXPECT_EQ(Stored(1).size(), 1u);
    EXPECT_TRUE(passwordTexts.empty());
    EXPECT_TRUE(screen->SetupDialog);

    // The same for this year's bookings.
    prompter.QueueAnswer(Answer::Yes);
    prompter.QueueAnswer(Answer::Yes);
    setup->Clearthisyear->click();
    EXPECT_EQ(prompter.History().back().Title, "Check again");
    EXPECT_TRUE(Stored(1).empty());
    EXPECT_TRUE(passwordTexts.empty());
    setup->Cancel->click();
    Settle();
}

TEST_F(SchedulerScreens, TheColourDialogOffersTheBasicColoursOnlyAndIsWorkedByKeys) {
    AddStaff();
    // Holidays stored in the basic colour at index 9 (column 1, row 3); Windows colours are 0x00BBGGRR.
    const QColor stored = QColorDialog::standardColor(9);
    session.Practice.BreakBarColours[1] = stored.red() | stored.green() << 8 | stored.blue() << 16;
    ASSERT_TRUE(Open());
    screen->Schedbutton[8]->click();
    Scheduler_SetupFrm* setup = screen->SetupDialog;
    ASSERT_TRUE(setup);
    struct Seen {
        bool open = false;
        int mixers = -1;
        QColor current;
    };
    // Looks at the dialog the button opens, then presses `keys` in it.
    auto answerWith = [](Seen& seen, std::vector<Qt::Key> keys) {
        QTimer::singleShot(0, [&seen, keys] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            seen.open = true;
            // Nothing to mix a colour of one's own: no picker, no number boxes, no text box.
            seen.mixers = static_cast<int>(dialog->findChildren<QSpinBox*>().size() +
                                           dialog->findChildren<QLineEdit*>().size());
            if (auto* basic = qobject_cast<BasicColourDialog*>(dialog)) seen.current = basic->Chosen();
            for (const Qt::Key key : keys)
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
        });
    };
    // Escape: the colour it opened with, which is not black, so the text colour question follows (No).
    Seen first;
    answerWith(first, {Qt::Key_Escape});
    prompter.QueueAnswer(Answer::No);
    setup->CsCMD1[0]->click();
    EXPECT_TRUE(first.open);
    EXPECT_EQ(first.mixers, 0);
    EXPECT_EQ(first.current, stored);
    EXPECT_EQ(prompter.History().back().Title, "Choose text colour.");
    EXPECT_EQ(setup->ColorLabel[0]->palette().color(QPalette::Window), stored);
    // Right and Down move one column and one row on; Enter takes that colour.
    Seen second;
    answerWith(second, {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
    prompter.QueueAnswer(Answer::No);
    setup->CsCMD1[0]->click();
    EXPECT_TRUE(second.open);
    EXPECT_EQ(setup->ColorLabel[0]->palette().color(QPalette::Window), QColorDialog::standardColor(16));
    setup->Cancel->click();
    Settle();
}

// Enter or Down in the first extra name goes to the second while that type is in use, else to OK; Up in
// the second comes back only while the first is in use.
TEST_F(SchedulerScreens, TheExtraNamesPassTheKeysBetweenThemWhileBothAreInUse) {
    AddStaff();
    session.Practice.BreakType3Enabled = 1;
    session.Practice.BreakType3Name = "Study";
    session.Practice.BreakType4Enabled = 1;
    session.Practice.BreakType4Name = "Courses";
    ASSERT_TRUE(Open());
    screen->Schedbutton[8]->click();
    Scheduler_SetupFrm* setup = screen->SetupDialog;
    ASSERT_TRUE(setup);
    QApplication::setActiveWindow(setup);
    const struct {
        Qt::Key Key;
        int From;
        QWidget* Want;
    } both[] = {{Qt::Key_Return, 2, setup->EntryName[3]},
                {Qt::Key_Down, 2, setup->EntryName[3]},
                {Qt::Key_Up, 3, setup->EntryName[2]},
                {Qt::Key_Return, 3, setup->OK}};
    for (const auto& c : both) {
        setup->EntryName[static_cast<std::size_t>(c.From)]->setFocus();
        QTest::keyClick(setup->EntryName[static_cast<std::size_t>(c.From)], c.Key);
        EXPECT_EQ(QApplication::focusWidget(), c.Want) << c.Key << " from " << c.From;
    }
    // The second type switched off: the first name's Enter goes to OK.
    prompter.QueueAnswer(Answer::Yes);
    setup->CheckExtra[1]->click();
    ASSERT_FALSE(setup->CheckExtra[1]->isChecked());
    QApplication::setActiveWindow(setup);
    setup->EntryName[2]->setFocus();
    QTest::keyClick(setup->EntryName[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), setup->OK);
}

TEST_F(SchedulerScreens, TheYearMoveNeedsThePasswordAndTheChartIsRebuiltAfterIt) {
    AddStaff();
    // Bob has a booking next year; Ann's this-year booking goes with the move.
    folder.Data.WriteScheduleBreak(
        NextYearOffset + 21, PackScheduleRecord({true, Day("07/01/2008") + 0.0, Day("08/01/2008") + 0.5, 0}));
    ASSERT_TRUE(Open());
    screen->Schedbutton[8]->click();
    Scheduler_SetupFrm* setup = screen->SetupDialog;
    ASSERT_TRUE(setup);
    // A wrong password moves nothing.
    passwordRight = false;
    prompter.QueueAnswer(Answer::Yes);
    setup->Cscmd2->click();
    ASSERT_EQ(passwordTexts.size(), 1u);
    EXPECT_EQ(Stored(1).size(), 1u);

    passwordRight = true;
    for (Answer a : {Answer::Yes, Answer::Yes, Answer::Yes})
        prompter.QueueAnswer(a); // continue, last warning, shift the period
    setup->Cscmd2->click();
    // The period question comes after the move, which it says has been done.
    std::vector<std::string> titles;
    for (const auto& m : prompter.History())
        titles.push_back(m.Title);
    ASSERT_GE(titles.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(titles.end() - 4, titles.end()),
        (std::vector<std::string>{"WARNING", "Last Warning!", "New Holiday Period.", "New Public Holidays"}));
    // A stray Enter discards nothing: the two warnings are ready on No.
    const auto& shown = prompter.History();
    EXPECT_EQ(shown[shown.size() - 4].DefaultButton, Answer::No);
    EXPECT_EQ(shown[shown.size() - 3].DefaultButton, Answer::No);
    EXPECT_EQ(setup->StartDay->text().trimmed(), "01/01/2008");
    EXPECT_EQ(session.Practice.HolidayPeriodStart, "01/01/2008");
    // The chart shows the moved booking, so OK cannot write the old year's bars back.
    ASSERT_EQ(screen->Chart().Bars.size(), 1u);
    EXPECT_EQ(screen->Chart().Bars.begin()->first, ThisYearSlots + 1);
    setup->Cancel->click();
    Settle();
    screen->OK->click();
    EXPECT_TRUE(Stored(1).empty());
    ASSERT_EQ(Stored(2).size(), 1u);
    EXPECT_EQ(Stored(2)[0].Start, Day("07/01/2008"));
}

TEST_F(SchedulerScreens, TheSummaryCountsTheChosenTypeAtTheDateOfCalculations) {
    AddStaff();
    ASSERT_TRUE(Open());
    screen->Schedbutton[2]->click();
    Scheduler_CountFrm* count = screen->CountDialog;
    ASSERT_TRUE(count);
    // The date of calculations starts as today's, whatever holiday year the chart shows.
    EXPECT_EQ(count->DateBox->text().trimmed(), QDate::currentDate().toString("dd/MM/yyyy"));
    for (int c = 1; c < 6; ++c) // every heading line whole
        for (const QString& line : count->SchGrid->horizontalHeaderItem(c)->text().split('\n'))
            EXPECT_LE(count->SchGrid->fontMetrics().horizontalAdvance(line), count->SchGrid->columnWidth(c))
                << line.toStdString();
    count->DateBox->setText("01/04/2007");
    ASSERT_TRUE(count->Refresh());
    ASSERT_EQ(count->SchGrid->rowCount(), 3);
    EXPECT_EQ(count->SchGrid->item(0, 0)->text(), "Ann Archer");
    EXPECT_EQ(count->SchGrid->item(0, 1)->text(), "Full days");
    EXPECT_EQ(count->SchGrid->item(0, 3)->text(), "3"); // Monday to Wednesday
    EXPECT_EQ(count->SchGrid->item(0, 4)->text(), "7"); // of 10
    EXPECT_EQ(count->SchGrid->item(0, 5)->text(), "3"); // not yet taken on 1 April
    SaveScreenshot(count, "Scheduler_CountFrm");
    count->TypeOption[1]->click();
    EXPECT_EQ(count->SchGrid->item(0, 3)->text(), " ");
    // No date: the message, and the summary stays.
    count->DateBox->setText("");
    count->TypeOption[0]->click();
    EXPECT_EQ(prompter.History().back().Title, "Error");
    EXPECT_EQ(count->SchGrid->rowCount(), 3);
    count->Cancel->click();
    Settle();
    EXPECT_TRUE(screen->isEnabled());
}
