// The holiday chart: opening, mouse and keys on the bars, the time line, the break dialog and the week.
#include "SchedulerScreensFixture.h"

TEST_F(SchedulerScreens, WithoutEmployeesTheOpeningStopsWithItsMessage) {
    EXPECT_FALSE(Open());
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "No employees to change");
    EXPECT_EQ(session.SchedulerOpen, 0);
}

TEST_F(SchedulerScreens, OpensOnThisYearWithRowsAndTheStoredBreak) {
    AddStaff();
    ASSERT_TRUE(Open());
    EXPECT_EQ(session.SchedulerOpen, -1);
    EXPECT_EQ(session.SchedulerHasUnsavedData, 0);
    ASSERT_EQ(screen->Chart().Rows.size(), 3u);
    EXPECT_EQ(screen->Chart().Rows[2].Employee, 5);
    EXPECT_EQ(Times(1), "02/04/2007 0:01 - 04/04/2007 23:59");
    EXPECT_EQ(Chart()->ViewStart(), Day("26/03/2007"));
    EXPECT_EQ(screen->ChartTimeScale(), 2);
    // OK, Cancel and Help are picture buttons that keep their names.
    for (QAbstractButton* b : {screen->OK, screen->Cancel, screen->Help}) {
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_FALSE(b->text().isEmpty());
    }
    EXPECT_TRUE(screen->HOption[1]->isChecked());
    EXPECT_TRUE(screen->Voption[1]->isChecked()); // the shipped row size 2
    EXPECT_TRUE(screen->OK->hasFocus() || !QApplication::focusWidget());
    for (int i : {2, 4, 5, 8})
        EXPECT_TRUE(screen->Schedbutton[static_cast<size_t>(i)]->isVisible());
    EXPECT_FALSE(screen->Schedbutton[3]->isVisible()); // no print dialog given
    SaveScreenshot(screen.get(), "Scheduler_MainFrm");

    // Buttons that need an employee refuse without one.
    screen->Schedbutton[1]->click();
    EXPECT_EQ(
        prompter.History().back().Text,
        "You have failed to choose an employee.  Highlight an employee by clicking on the employee name");
    EXPECT_FALSE(screen->BreakDialog);
}

// F1 and Help on the single-month calendar open the calendar's own paragraph of the help; back on the
// chart, the scheduler's page.
TEST_F(SchedulerScreens, HelpOnTheMonthCalendarOpensItsOwnParagraph) {
    ASSERT_NE(OpenAprilCalendar(), nullptr);
    QTest::keyClick(screen->MonthView, Qt::Key_F1);
    screen->Help->click();
    screen->Schedbutton[4]->click(); // the main chart again
    ASSERT_FALSE(screen->InMonthCalendar());
    QTest::keyClick(Chart(), Qt::Key_F1);
    EXPECT_EQ(helpOpened,
              (std::vector<QString>{"SchedulerMonthView", "SchedulerMonthView", "Scheduler_MainFrm"}));
}

TEST_F(SchedulerScreens, MouseDragsMoveAndStretchBarsAndOkStoresThem) {
    AddStaff();
    ASSERT_TRUE(Open());
    // Moved three days later by its middle; the row becomes the highlighted one.
    Drag(PointOf(Apr2 + 1.5, 0), PointOf(Apr2 + 4.5, 0));
    EXPECT_EQ(Times(1), "05/04/2007 0:01 - 07/04/2007 23:59");
    EXPECT_EQ(screen->SelectedChartRow(), 1);
    EXPECT_EQ(session.CurrentEmployeeNumber, 1);
    EXPECT_EQ(session.SchedulerHasUnsavedData, -1);
    SaveScreenshot(screen.get(), "Scheduler_MainFrm_dragged");

    // The end stretched to 13:00 three days on settles at midday.
    Drag(Chart()->BarRect(1).topRight() + QPoint(-1, 2), PointOf(Apr2 + 8 + 13.0 / 24, 0));
    EXPECT_EQ(Times(1), "05/04/2007 0:01 - 10/04/2007 12:00");
    SaveScreenshot(screen.get(), "Scheduler_MainFrm_stretched");

    // The end dragged back into the first quarter of the start's own day collapses the bar: asked, No.
    prompter.QueueAnswer(Answer::No);
    Drag(Chart()->BarRect(1).topRight() + QPoint(-1, 2), PointOf(Apr2 + 3 + 3.0 / 24, 0));
    EXPECT_EQ(prompter.History().back().Text, "Are you sure you want to delete this employee holiday?");
    EXPECT_EQ(Times(1), "05/04/2007 0:01 - 10/04/2007 12:00");

    // Onto nothing else: OK stores and leaves; the file holds the break.
    screen->OK->click();
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(session.SchedulerOpen, 0);
    const auto stored = Stored(1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Start, Apr2 + 3.0);
    EXPECT_EQ(stored[0].End, Apr2 + 8.0);
    // The view date of time scale 2 is kept in the practice settings.
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Folder.Path)).Settings.ThisYearViewDate,
              "26/03/2007");

    // A second opening shows the same booking.
    ASSERT_TRUE(Open());
    EXPECT_EQ(Times(1), "05/04/2007 0:01 - 10/04/2007 12:00");
}

// A key the clerk gives just as OK is pressed waits until OK has stored the chart: the chart moved by it
// after the press is neither the one stored nor its view date.
TEST_F(SchedulerScreens, AKeyGivenAsOkIsPressedComesOnlyAfterTheChartIsStored) {
    AddStaff();
    ASSERT_TRUE(Open());
    Drag(PointOf(Apr2 + 1.5, 0), PointOf(Apr2 + 4.5, 0));
    ASSERT_EQ(session.SchedulerHasUnsavedData, -1);
    const double viewAtOk = Chart()->ViewStart();
    bool stored = false, keyCame = false;
    // Queued, as a key still in the window system's queue comes in the next time events run.
    QTimer::singleShot(0, qApp, [&] {
        keyCame = true;
        stored = Stored(1).size() == 1 && Stored(1)[0].Start == Apr2 + 3.0;
        QTest::keyClick(Chart(), Qt::Key_Right);
    });
    QTest::keyClick(screen->OK, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keyCame; }, 10000));
    EXPECT_TRUE(stored) << "the key came in before the chart was stored";
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Folder.Path)).Settings.ThisYearViewDate,
              common::FormatDate(common::DateFromSerial(viewAtOk)));
}

TEST_F(SchedulerScreens, AnOverlappingDragIsPutBack) {
    AddStaff();
    folder.Data.WriteScheduleBreak(2, PackScheduleRecord({true, Apr2 + 7.0, Apr2 + 7.5, 1}));
    ASSERT_TRUE(Open());
    Drag(PointOf(Apr2 + 1.5, 0), PointOf(Apr2 + 6.5, 0));
    EXPECT_EQ(prompter.History().back().Title, "Error");
    EXPECT_EQ(Times(1), "02/04/2007 0:01 - 04/04/2007 23:59");
    EXPECT_EQ(session.SchedulerHasUnsavedData, 0);
}

TEST_F(SchedulerScreens, TheKeyboardAloneChoosesMovesOpensAndDeletesBreaks) {
    AddStaff();
    ASSERT_TRUE(Open());
    Chart()->setFocus();
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(screen->SelectedChartRow(), 1);
    Key(Qt::Key_Space);
    EXPECT_EQ(Chart()->SelectedBar(), 1);
    Key(Qt::Key_Right, Qt::AltModifier); // half a day later
    EXPECT_EQ(Times(1), "02/04/2007 12:00 - 05/04/2007 12:00");
    Key(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier); // the end only
    EXPECT_EQ(Times(1), "02/04/2007 12:00 - 05/04/2007 23:59");
    Key(Qt::Key_Left, Qt::AltModifier | Qt::ControlModifier); // the start only
    EXPECT_EQ(Times(1), "02/04/2007 0:01 - 05/04/2007 23:59");
    EXPECT_EQ(session.SchedulerHasUnsavedData, -1);

    // The view moves a day, or thirty with Shift.
    const int view = Chart()->ViewStart();
    Key(Qt::Key_Right);
    EXPECT_EQ(Chart()->ViewStart(), view + 1);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Chart()->ViewStart(), view - 29);

    // Enter opens the break dialog for the chosen bar, growing from the bar; its type changes to training.
    ZoomWatch watch;
    Key(Qt::Key_Return);
    ASSERT_TRUE(screen->BreakDialog);
    EXPECT_TRUE(StartsAt(watch, Chart()->mapToGlobal(Chart()->BarRect(1).center())));
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_EQ(screen->BreakDialog->windowTitle(), "Holiday/break for Ann Archer");
    EXPECT_EQ(screen->BreakDialog->FirstDay->text().trimmed(), "02/04/2007");
    EXPECT_TRUE(screen->BreakDialog->LastOption[1]->isChecked());
    SaveScreenshot(screen->BreakDialog, "Scheduler_AllocateaHolidayFrm_change");
    screen->BreakDialog->Break[1]->click();
    EXPECT_EQ(screen->BreakDialog->Frame3D2->title(), "Training Period");
    screen->BreakDialog->OK->click();
    Settle();
    EXPECT_FALSE(screen->BreakDialog);
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(Bar(1).Type, 1);

    // Delete asks first.
    Chart()->setFocus();
    prompter.QueueAnswer(Answer::Yes);
    Key(Qt::Key_Delete);
    EXPECT_EQ(prompter.History().back().Title, "Warning");
    EXPECT_TRUE(screen->Chart().Bars.empty());

    // Escape is Cancel: with unsaved changes the warning screen, whose Return goes back.
    Key(Qt::Key_Escape);
    ASSERT_TRUE(screen->WarningDialog);
    SaveScreenshot(screen->WarningDialog, "Scheduler_WarningFrm");
    screen->WarningDialog->Return->click();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(returned, 0);
    // Leaving without storing keeps the file as it was.
    screen->Cancel->click();
    ASSERT_TRUE(screen->WarningDialog);
    screen->WarningDialog->NoStore->click();
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(Stored(1).size(), 1u);
}

TEST_F(SchedulerScreens, TheArrowsMoveTheChartWhereverTheFocusStandsOnTheScreen) {
    AddStaff();
    // Fifteen rows, so that the chart scrolls by two rows at most.
    for (int slot = 10; slot < 22; ++slot)
        folder.AddEmployee(slot, "Extra", "Staff" + std::to_string(slot));
    ASSERT_TRUE(Open());
    ASSERT_EQ(screen->Chart().Rows.size(), 15u);
    ASSERT_EQ(QApplication::focusWidget(), screen->OK); // where the opening puts it
    const int view = Chart()->ViewStart();
    struct Step {
        QWidget* focus;
        Qt::Key key;
        int view, top;
    } steps[] = {
        {screen->OK, Qt::Key_Right, view + 1, 0},
        {screen->OK, Qt::Key_Right, view + 2, 0},
        {screen->Cancel, Qt::Key_Left, view + 1, 0},
        {screen->Schedbutton[5], Qt::Key_Down, view + 1, 1},
        {screen->NonWorkCheck, Qt::Key_Down, view + 1, 2},
        {screen->Schedbutton[8], Qt::Key_Down, view + 1, 2}, // 15 rows less 13
        {screen->Schedbutton[0], Qt::Key_Up, view + 1, 1},
    };
    for (const auto& s : steps) {
        s.focus->setFocus();
        Key(s.key);
        SCOPED_TRACE(s.focus->objectName().toStdString());
        EXPECT_EQ(Chart()->ViewStart(), s.view);
        EXPECT_EQ(Chart()->TopRow(), s.top);
        EXPECT_EQ(QApplication::focusWidget(), s.focus); // the arrows do not pass the focus on
    }
    // The options keep their arrows for their choice.
    screen->HOption[1]->setFocus();
    Key(Qt::Key_Right);
    EXPECT_TRUE(screen->HOption[2]->isChecked());
}

TEST_F(SchedulerScreens, CtrlSpaceOnTheChartTakesTheHighlightAway) {
    AddStaff();
    ASSERT_TRUE(Open());
    Chart()->setFocus();
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(screen->SelectedChartRow(), 2);
    ASSERT_EQ(session.CurrentEmployeeNumber, 2);
    Key(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(screen->SelectedChartRow(), -1); // else the add button below would open the dialog
    EXPECT_EQ(session.CurrentEmployeeNumber, 0);
    EXPECT_EQ(Chart()->HighlightedRow(), -1);
    // With no employee the add button refuses again.
    screen->Schedbutton[1]->click();
    EXPECT_EQ(
        prompter.History().back().Text,
        "You have failed to choose an employee.  Highlight an employee by clicking on the employee name");
    EXPECT_FALSE(screen->BreakDialog);
    // Once more with none highlighted changes nothing; Shift+Down starts again at the first row.
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(screen->SelectedChartRow(), -1);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(screen->SelectedChartRow(), 1);
}

// Month names are written in yellow on the time line's upper band.
int LabelPixels(const QImage& image, int fromX, int toX, int band) {
    int count = 0;
    for (int x = std::max(0, fromX); x < std::min(toX, image.width()); ++x)
        for (int y = 0; y < band; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() > 150 && c.blue() < 120) ++count;
        }
    return count;
}

TEST_F(SchedulerScreens, AMonthNameIsWrittenOnlyWhereItFitsBeforeTheNextMonth) {
    AddStaff();
    ASSERT_TRUE(Open());
    const int title = Chart()->RowTitleWidth();
    const int header = Chart()->PointAt(Apr2, 0).y() - Chart()->RowHeight() / 2;
    struct Case {
        const char* view;
        const char* nextMonth;
        bool named; // the first month shown carries its name
    } cases[] = {
        {"31/12/2006", "01/01/2007", false}, // one day of December: "Dec 2006" would run into January
        {"30/01/2007", "01/02/2007", false},
        {"26/03/2007", "01/04/2007", true}, // six days of March: room for "Mar 2007"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        Chart()->SetViewStart(Day(c.view));
        const QImage image = Chart()->grab().toImage();
        const int next = Chart()->PointAt(Day(c.nextMonth), 0).x();
        // Between the left edge and the next month's line; the line itself is left out.
        EXPECT_EQ(LabelPixels(image, title + 2, next - 1, header / 2) > 0, c.named);
        // The next month is always named, after its line.
        EXPECT_GT(LabelPixels(image, next + 2, next + 60, header / 2), 0);
    }
}

TEST_F(SchedulerScreens, TheBreakDialogAddsARefusedBreakOnlyOnceItPasses) {
    AddStaff();
    ASSERT_TRUE(Open());
    QTest::mouseClick(Chart(), Qt::LeftButton, Qt::NoModifier, QPoint(10, PointOf(Apr2, 2).y()));
    EXPECT_EQ(session.CurrentEmployeeNumber, 5);
    {
        // A new break's dialog grows from the add button.
        ZoomWatch watch;
        screen->Schedbutton[1]->click();
        EXPECT_TRUE(
            StartsAt(watch, screen->Schedbutton[1]->mapToGlobal(screen->Schedbutton[1]->rect().center())));
    }
    auto* dialog = screen->BreakDialog.data();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Dates of holiday for Cat Cole");
    EXPECT_FALSE(dialog->dlete->isVisible());
    {
        // The last day takes a date in another form and rewrites it; the first day refuses a character
        // that is neither a digit nor "/".
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        dialog->LastDay->setFocus();
        QTest::keyClicks(dialog->LastDay, "2.10.07");
        QTest::keyClick(dialog->LastDay, Qt::Key_Tab);
        EXPECT_EQ(dialog->LastDay->text().trimmed(), "02/10/2007");
        dialog->FirstDay->setFocus();
        QTest::keyClicks(dialog->FirstDay, "2.10.07");
        QTest::keyClick(dialog->FirstDay, Qt::Key_Tab);
        EXPECT_TRUE(dialog->FirstDay->text().trimmed().isEmpty());
    }
    dialog->FirstDay->setText("10/04/2007");
    dialog->LastDay->setText("09/04/2007");
    dialog->OK->click();
    EXPECT_EQ(prompter.History().back().Text,
              "The first holiday is after the last holiday.  Return and correct the error.");
    EXPECT_TRUE(screen->BreakDialog);
    EXPECT_TRUE(screen->Chart().Bars.size() == 1u);
    dialog->LastDay->setText("11/04/2007");
    dialog->FirstOption[1]->setChecked(true);
    SaveScreenshot(dialog, "Scheduler_AllocateaHolidayFrm_new");
    dialog->OK->click();
    Settle();
    EXPECT_FALSE(screen->BreakDialog);
    const int index = 4 * 50 + 1; // employee 5's first slot
    EXPECT_EQ(Times(index), "10/04/2007 12:00 - 11/04/2007 23:59");
    EXPECT_EQ(session.SchedulerHasUnsavedData, -1);

    // Double-click opens it again, growing from the point clicked, not from the whole chart; Delete
    // removes it without a question.
    const QRect bar = Chart()->BarRect(index);
    const QPoint clicked(bar.left() + bar.width() / 4, bar.center().y());
    ZoomWatch reopened;
    QTest::mouseDClick(Chart(), Qt::LeftButton, Qt::NoModifier, clicked);
    ASSERT_TRUE(screen->BreakDialog);
    EXPECT_TRUE(StartsAt(reopened, Chart()->mapToGlobal(clicked)));
    screen->BreakDialog->dlete->click();
    EXPECT_TRUE(screen->Chart().BarIndexFree(index));
}

TEST_F(SchedulerScreens, TheStandardWeekIsWrittenAtOnceAndCounted) {
    AddStaff();
    folder.AddEmployee(7, "Dee", "Dunn");
    ASSERT_TRUE(Open());
    QTest::mouseClick(Chart(), Qt::LeftButton, Qt::NoModifier, QPoint(10, PointOf(Apr2, 3).y()));
    screen->Schedbutton[0]->click();
    auto* dialog = screen->PatternDialog.data();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Standard week for Dee Dunn");
    EXPECT_FALSE(dialog->TypeCheck->isChecked());
    EXPECT_FALSE(dialog->DaysCheck[1]->isEnabled());
    EXPECT_FALSE(dialog->DaysOption[0]->isChecked());
    dialog->TypeCheck->click();
    EXPECT_TRUE(dialog->DaysOption[0]->isChecked());
    EXPECT_FALSE(dialog->PMLabel->isVisibleTo(dialog)); // whole days: no afternoons
    EXPECT_FALSE(dialog->hourslabel->isEnabled());
    EXPECT_TRUE(dialog->DaysCheck[1]->isChecked());
    EXPECT_FALSE(dialog->DaysCheck[0]->isChecked());
    EXPECT_EQ(dialog->units[0]->text(), "0");
    dialog->DaysOption[2]->click(); // hours
    EXPECT_EQ(dialog->AllocatedFrame->title(), "Number of allocated hours.");
    dialog->PmCheck[3]->click(); // Wednesday afternoon
    EXPECT_TRUE(dialog->pmhours[3]->isEnabled());
    for (size_t d = 1; d <= 5; ++d)
        dialog->amHours[d]->setText("3.5");
    dialog->units[0]->setText("140");
    // Enter in an hours box goes to the next one in use, the last to OK; the hours headings are live.
    EXPECT_TRUE(dialog->amhourslabel->isEnabled());
    EXPECT_TRUE(dialog->PMLabel->isVisibleTo(dialog));
    QApplication::setActiveWindow(dialog);
    const std::pair<QWidget*, QWidget*> steps[] = {{dialog->amHours[1], dialog->amHours[2]},
                                                   {dialog->amHours[3], dialog->pmhours[3]},
                                                   {dialog->pmhours[3], dialog->amHours[4]},
                                                   {dialog->amHours[5], dialog->OK}};
    for (const auto& [from, to] : steps) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
    }
    EXPECT_TRUE(screen->PatternDialog); // Enter on the way does not press OK
    SaveScreenshot(dialog, "Scheduler_AllocatePatternFrm");
    // Wednesday afternoon has no hours: asked; No keeps the dialog open.
    prompter.QueueAnswer(Answer::No);
    dialog->OK->click();
    EXPECT_EQ(prompter.History().back().Title, "Blank entry");
    ASSERT_TRUE(screen->PatternDialog);
    dialog->pmhours[3]->setText("2");
    dialog->OK->click();
    Settle();
    EXPECT_FALSE(screen->PatternDialog);
    const auto record = folder.Data.ReadEmployeeRecord(7);
    EXPECT_TRUE(store::InUse(record.StandardWeekDefined));
    EXPECT_EQ(record.HolidayUnit, 3);
    EXPECT_EQ(record.StandardWeekAmHours[1], 3.5f);
    EXPECT_EQ(record.StandardWeekPmHours[3], 2.0f);
    EXPECT_EQ(record.StandardWeekPmWorking[3], -1);
    EXPECT_EQ(record.HolidayAllowance[0], 140.0f);

    // The non-working days of each week are shaded once asked for.
    screen->NonWorkCheck->click();
    SaveScreenshot(screen.get(), "Scheduler_MainFrm_nonworking");
}

// A week stored as set but with no unit of counting opens with no unit chosen, and OK asks for one.
TEST_F(SchedulerScreens, AWeekSetWithoutAUnitOpensWithNoneAndOkAsksForOne) {
    AddStaff();
    folder.AddWorker(7, "Dee", "Dunn", 0);
    ASSERT_TRUE(Open());
    QTest::mouseClick(Chart(), Qt::LeftButton, Qt::NoModifier, QPoint(10, PointOf(Apr2, 3).y()));
    screen->Schedbutton[0]->click();
    auto* dialog = screen->PatternDialog.data();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->TypeCheck->isChecked());
    for (auto* option : dialog->DaysOption)
        EXPECT_FALSE(option->isChecked());
    EXPECT_TRUE(dialog->DaysCheck[1]->isChecked());
    dialog->OK->click();
    EXPECT_EQ(prompter.History().back().Text,
              "You have failed to select the method of counting holidays/breaks");
    ASSERT_TRUE(screen->PatternDialog);
    dialog->DaysOption[1]->click(); // half days
    dialog->OK->click();
    Settle();
    EXPECT_FALSE(screen->PatternDialog);
    EXPECT_EQ(folder.Data.ReadEmployeeRecord(7).HolidayUnit, 2);
}

TEST_F(SchedulerScreens, NextYearShowsItsOwnAreaAndAsksAboutUnsavedChanges) {
    AddStaff();
    folder.Data.WriteScheduleBreak(6001, PackScheduleRecord({true, Apr2 + 366.0, Apr2 + 366.5, 2}));
    ASSERT_TRUE(Open());
    Drag(PointOf(Apr2 + 1.5, 0), PointOf(Apr2 + 2.5, 0));
    prompter.QueueAnswer(Answer::Yes);
    screen->Schedbutton[7]->click();
    EXPECT_EQ(
        prompter.History().back().Text,
        "You have made changes to some Scheduler entries.  Do you want to store these changes before moving "
        "to Next Year's screen <YES>, otherwise the changes will be lost <NO>\n\nDo you want to retain the "
        "changes?");
    EXPECT_FALSE(screen->ShowingThisYear());
    EXPECT_EQ(Stored(1)[0].Start, Apr2 + 1.0); // stored by the Yes
    ASSERT_EQ(screen->Chart().Bars.size(), 1u);
    EXPECT_EQ(screen->Chart().Bars.begin()->first, 1);
    EXPECT_EQ(Chart()->ViewStart(), Day("01/01/2008"));
    SaveScreenshot(screen.get(), "Scheduler_MainFrm_nextyear");
}

TEST_F(SchedulerScreens, DisplayOptionsRowSizeKeptTimeScaleNot) {
    AddStaff();
    ASSERT_TRUE(Open());
    // A row-size click rewrites the practice settings at once.
    screen->Voption[3]->click();
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Folder.Path)).Settings.SchedulerRowSize, 4);
    const int small = Chart()->RowHeight();
    screen->Voption[0]->click();
    EXPECT_GT(Chart()->RowHeight(), small);

    // From the whole year to weeks the date at the centre stays there; scale 3 starts two days after the
    // stored view date.
    screen->HOption[0]->click();
    EXPECT_EQ(screen->ChartTimeScale(), 1);
    const int centre = Chart()->CentreDate();
    screen->HOption[1]->click();
    EXPECT_NEAR(Chart()->CentreDate(), centre, 1);
    screen->HOption[2]->click();
    EXPECT_EQ(Chart()->ViewStart(), Day("28/03/2007"));
    SaveScreenshot(screen.get(), "Scheduler_MainFrm_days");

    // OK at scale 3 leaves the stored view date alone; the next opening is back at scale 2.
    Key(Qt::Key_Right);
    screen->OK->click();
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Folder.Path)).Settings.ThisYearViewDate,
              "26/03/2007");
    ASSERT_TRUE(Open());
    EXPECT_EQ(screen->ChartTimeScale(), 2);
    EXPECT_TRUE(screen->Voption[0]->isChecked());
}
