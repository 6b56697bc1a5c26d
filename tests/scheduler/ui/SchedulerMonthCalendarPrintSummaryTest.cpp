// The month calendar, the print dialog and the summary's rows.
#include <QCloseEvent>

#include "SchedulerScreensFixture.h"
#include "common/ui/DateBoxByKeys.h"

TEST_F(SchedulerScreens, TheMonthCalendarShowsNineEmployeesAndRefusesTen) {
    for (int e = 1; e <= 10; ++e)
        folder.AddWorker(e, "Emp", std::to_string(e), 1);
    // Nine with a break at the turn of April and May, in both months' six weeks.
    for (int e = 1; e <= 9; ++e)
        folder.Data.WriteScheduleBreak(
            (e - 1) * ThisYearSlots + 1,
            PackScheduleRecord({true, Day("27/04/2007") + 0.0, Day("30/04/2007") + 0.5, e % 2}));
    // The tenth has a break in May only.
    folder.Data.WriteScheduleBreak(9 * ThisYearSlots + 1, PackScheduleRecord({true, Day("14/05/2007") + 0.0,
                                                                              Day("15/05/2007") + 0.5, 0}));
    ASSERT_TRUE(Open());
    Chart()->SetViewStart(Day("01/04/2007") - 30); // April in the middle of the view
    screen->Schedbutton[5]->click();
    ASSERT_TRUE(screen->InMonthCalendar());
    EXPECT_EQ(screen->MonthView->MonthStart(), Day("01/04/2007"));
    EXPECT_EQ(screen->MonthView->Rows().size(), 9u);
    EXPECT_FALSE(screen->Schedbutton[0]->isVisible());
    EXPECT_FALSE(screen->NonWorkCheck->isVisible());
    SaveScreenshot(screen.get(), "Scheduler_MainFrm_month");
    // May's six weeks hold the tenth too: refused, April stays.
    QTest::keyClick(screen->MonthView, Qt::Key_PageDown);
    EXPECT_EQ(prompter.History().back().Title, "Too many employees");
    EXPECT_NE(prompter.History().back().Text.find("May 2007"), std::string::npos);
    EXPECT_EQ(screen->MonthView->MonthStart(), Day("01/04/2007"));
    QTest::keyClick(screen->MonthView, Qt::Key_PageUp);
    EXPECT_EQ(screen->MonthView->MonthStart(), Day("01/03/2007"));
    // The break buttons refuse here; Main returns to the year chart centred on the month.
    screen->Schedbutton[1]->click();
    EXPECT_EQ(prompter.History().back().Title, "Error");
    screen->Schedbutton[4]->click();
    EXPECT_FALSE(screen->InMonthCalendar());
    EXPECT_TRUE(Chart()->isVisible());
    EXPECT_LE(Chart()->ViewStart(), Day("15/03/2007"));
    EXPECT_GE(Chart()->CentreDate(), Day("14/03/2007"));
}

TEST_F(SchedulerScreens, MonthCalendarDragsBreaksAndAsksBeforeAnotherMonth) {
    SchedulerMonthView* month = OpenAprilCalendar();
    ASSERT_TRUE(month);
    ASSERT_EQ(month->Rows().size(), 1u);
    EXPECT_EQ(month->Rows()[0].Employee, 1);

    // Moved two days later by its middle; then its end stretched to 13:00 the day after.
    Drag(month->PointAt(Apr2 + 1.5, 0), month->PointAt(Apr2 + 3.5, 0), month);
    EXPECT_EQ(Times(1), "04/04/2007 0:01 - 06/04/2007 23:59");
    EXPECT_EQ(month->SelectedBar(), 1);
    EXPECT_EQ(session.SchedulerHasUnsavedData, -1);
    Drag(month->PointAt(Bar(1).End - 0.02, 0), month->PointAt(Apr2 + 5 + 13.0 / 24, 0), month);
    EXPECT_EQ(Times(1), "04/04/2007 0:01 - 07/04/2007 12:00");
    SaveScreenshot(screen.get(), "Scheduler_MainFrm_month_dragged");

    // Another month with the changes unstored: asked; No drops them and the file's bookings show.
    prompter.QueueAnswer(Answer::No);
    QTest::keyClick(month, Qt::Key_PageDown);
    EXPECT_EQ(
        prompter.History().back().Text,
        "You have changed some entries in this month.  Do you want to store these changes before moving "
        "to another month <YES>, otherwise the changes will be lost <NO>?");
    EXPECT_EQ(month->MonthStart(), Day("01/05/2007"));
    EXPECT_EQ(session.SchedulerHasUnsavedData, 0);
    EXPECT_EQ(Times(1), "02/04/2007 0:01 - 04/04/2007 23:59");
    const std::size_t asked = prompter.History().size();
    QTest::keyClick(month, Qt::Key_PageUp); // nothing changed: no question
    EXPECT_EQ(prompter.History().size(), asked);
    EXPECT_EQ(month->MonthStart(), Day("01/04/2007"));

    // By the keyboard: Space chooses the bar, Alt+Right moves it half a day; Yes stores before moving.
    month->setFocus();
    QTest::keyClick(month, Qt::Key_Space);
    EXPECT_EQ(month->SelectedBar(), 1);
    QTest::keyClick(month, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Times(1), "02/04/2007 12:00 - 05/04/2007 12:00");
    prompter.QueueAnswer(Answer::Yes);
    QTest::keyClick(month, Qt::Key_PageDown);
    EXPECT_EQ(session.SchedulerHasUnsavedData, 0);
    const auto stored = Stored(1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Start, Apr2 + 0.5);
    EXPECT_EQ(stored[0].End, Apr2 + 3.0);

    // Collapsed by its end onto its start: the delete question; Yes removes it.
    QTest::keyClick(month, Qt::Key_PageUp);
    prompter.QueueAnswer(Answer::Yes);
    Drag(month->PointAt(Bar(1).End - 0.02, 0), month->PointAt(Apr2 + 0.3, 0), month);
    EXPECT_EQ(prompter.History().back().Text, "Are you sure you want to delete this employee holiday?");
    EXPECT_TRUE(screen->Chart().Bars.empty());
    EXPECT_EQ(session.SchedulerHasUnsavedData, -1);
}

TEST_F(SchedulerScreens, ThePrintDialogChecksTheChoicesAndPrintsWhatTheyAskFor) {
    AddStaff();
    platform::RecordingCanvas printer;
    int chosen = 0;
    ASSERT_TRUE(Open());
    screen->Printing.ChooseCanvas = [&](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
        ++chosen;
        return std::make_unique<platform::DocumentSeries>(printer);
    };
    screen->Opening();
    ASSERT_TRUE(screen->Schedbutton[3]->isVisible());
    session.SchedulerHasUnsavedData = -1; // the chart's changes are stored before the dialog opens
    screen->Schedbutton[3]->click();
    EXPECT_EQ(session.SchedulerHasUnsavedData, 0);
    Scheduler_PrintFrm* dialog = screen->PrintDialog;
    ASSERT_TRUE(dialog);
    for (QAbstractButton* b : {dialog->OK, dialog->Cancel, dialog->Help, dialog->PrinterSetup}) {
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_FALSE(b->text().isEmpty());
    }
    EXPECT_TRUE(dialog->PrintOption[0]->isChecked());
    EXPECT_TRUE(dialog->BreakOption[0]->isChecked());
    EXPECT_TRUE(dialog->PrinterColorOption[0]->isChecked());
    EXPECT_FALSE(dialog->PrinterColorOption[1]->isEnabled());
    EXPECT_FALSE(dialog->DateBox->text().trimmed().isEmpty());
    SaveScreenshot(dialog, "Scheduler_PrintFrm");

    // A this-year practice summary refuses a date outside the period.
    dialog->DateBox->setText("31/12/2006");
    dialog->OK->click();
    EXPECT_TRUE(prompter.History().back().Text.starts_with("The summary date that you have entered"));
    EXPECT_EQ(chosen, 0);

    // The month calendar needs a month; April is the fourth of a January year.
    dialog->PrintOption[2]->click();
    EXPECT_TRUE(dialog->PrinterColorOption[1]->isEnabled());
    ASSERT_EQ(dialog->MonthCombo->count(), 12);
    EXPECT_EQ(dialog->MonthCombo->itemText(0), "January");
    dialog->OK->click();
    EXPECT_TRUE(prompter.History().back().Text.starts_with("You have failed to select a month"));
    dialog->MonthCombo->setCurrentIndex(3);
    dialog->OK->click();
    EXPECT_EQ(chosen, 1);
    bool april = false;
    for (const auto& c : printer.CallsOf(platform::PrintCall::Kind::Text))
        april = april || c.Text == "April 2007";
    EXPECT_TRUE(april);

    // Every employee's summary, each a document of its own; the dialog stays open.
    printer.ClearCalls();
    dialog->PrintOption[1]->click();
    dialog->SingleOption[1]->click();
    dialog->DateBox->setText("01/04/2007");
    dialog->OK->click();
    int names = 0;
    for (const auto& c : printer.CallsOf(platform::PrintCall::Kind::Text))
        names += c.Text == "Employee Name";
    EXPECT_EQ(names, 3);
    EXPECT_TRUE(dialog->isVisible());
    dialog->Cancel->click();
    Settle();
    EXPECT_TRUE(screen->isEnabled());
}

// A month calendar refused for its ten employees leaves no document behind: no blank page to the printer
// and no empty PDF file.
TEST_F(SchedulerScreens, ARefusedMonthCalendarPrintsNothing) {
    for (int e = 1; e <= 10; ++e) {
        folder.AddWorker(e, "Emp", std::to_string(e), 1);
        folder.Data.WriteScheduleBreak(
            (e - 1) * ThisYearSlots + 1,
            PackScheduleRecord({true, Day("14/05/2007") + 0.0, Day("15/05/2007") + 0.5, 0}));
    }
    platform::RecordingCanvas printer;
    ASSERT_TRUE(Open());
    int asked = 0; // the printer or PDF file asked for
    screen->Printing.ChooseCanvas = [&](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
        ++asked;
        return std::make_unique<common::PageMarks>(printer);
    };
    screen->Schedbutton[3]->click();
    Scheduler_PrintFrm* dialog = screen->PrintDialog;
    ASSERT_TRUE(dialog);
    dialog->PrintOption[2]->click();
    dialog->MonthCombo->setCurrentIndex(4); // May
    for (const bool pdf : {false, true}) {
        dialog->ToPdf->setChecked(pdf);
        dialog->OK->click();
        EXPECT_EQ(prompter.History().back().Title, "Too many employees");
        EXPECT_EQ(asked, 0) << "the printer was asked for before the refusal";
        EXPECT_TRUE(printer.Calls().empty());
        EXPECT_TRUE(dialog->isVisible());
    }
    dialog->ToPdf->setChecked(false);

    // The same choices with nine employees print the calendar.
    folder.Data.WriteScheduleBreak(9 * ThisYearSlots + 1, PackScheduleRecord({}));
    printer.ClearCalls();
    dialog->OK->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(printer.CallsOf(platform::PrintCall::Kind::EndDocument).size(), 1u);
    EXPECT_TRUE(printer.CallsOf(platform::PrintCall::Kind::AbandonDocument).empty());
    dialog->Cancel->click();
    Settle();
}

namespace {

// The chart's print dialog, opened from its button where a printer can be chosen but nothing is printed.
Scheduler_PrintFrm* OpenPrintDialogPrintingNothing(Scheduler_MainFrm& chart) {
    chart.Printing.ChooseCanvas = [](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
        return nullptr;
    };
    chart.Opening();
    chart.Schedbutton[3]->click();
    return chart.PrintDialog;
}

} // namespace

// Each printout opens the lists and the date box it needs, dims the labels of the others and joins its
// sub-options with a blue line.
TEST_F(SchedulerScreens, EachPrintoutOpensOnlyTheControlsItNeeds) {
    AddStaff();
    ASSERT_TRUE(Open());
    Scheduler_PrintFrm* d = OpenPrintDialogPrintingNothing(*screen);
    ASSERT_TRUE(d);
    // The calendar button stands 1290 twips right of and 45 twips below the date box's top-left corner.
    const QPoint box = d->DateBox->mapTo(d, QPoint(0, 0));
    const QPoint button = d->CalendarButton1->mapTo(d, QPoint(0, 0));
    EXPECT_NEAR(button.x() - box.x(), common::ui::TwipsToPixelsX(1290, d), 1);
    EXPECT_NEAR(button.y() - box.y(), common::ui::TwipsToPixelsY(45, d), 1);
    const QColor back(geometry.FormBackColour.R, geometry.FormBackColour.G, geometry.FormBackColour.B);
    auto face = [](const QWidget* w) { return w->palette().color(QPalette::Disabled, QPalette::Base); };
    auto line = [](const QFrame* l) { return l->palette().color(QPalette::Window); };
    struct Case {
        int Printout;
        QRadioButton* Sub; // chosen afterwards, or null
        bool Date, Employee, Month, Line1Blue, Line2Blue;
        int Employees, Months;
    };
    const Case cases[] = {
        {0, nullptr, true, false, false, false, false, 0, 0},
        {1, nullptr, true, true, false, false, true, 3, 0},
        {1, d->SingleOption[1], true, false, false, false, true, 0, 0},
        {2, nullptr, false, false, true, false, false, 0, 12},
        {3, nullptr, false, false, true, true, false, 0, 12},
        {3, d->FullYearOption[1], false, false, false, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        d->PrintOption[static_cast<std::size_t>(c.Printout)]->click();
        if (c.Sub) c.Sub->click();
        const std::string where = std::to_string(c.Printout) + (c.Sub ? " then its second choice" : "");
        EXPECT_EQ(d->DateBox->isEnabled(), c.Date) << where;
        EXPECT_EQ(d->DateLabel->isEnabled(), c.Date) << where;
        EXPECT_EQ(d->DateBox->text().trimmed().isEmpty(), !c.Date) << where;
        EXPECT_EQ(d->CalendarButton1->isVisible(), c.Date) << where;
        EXPECT_EQ(d->EmployeeCombo->isEnabled(), c.Employee) << where;
        EXPECT_EQ(d->EmployeeLabel->isEnabled(), c.Employee) << where;
        EXPECT_EQ(d->EmployeeCombo->count(), c.Employees) << where;
        EXPECT_EQ(d->MonthCombo->isEnabled(), c.Month) << where;
        EXPECT_EQ(d->MonthLabel->isEnabled(), c.Month) << where;
        EXPECT_EQ(d->MonthCombo->count(), c.Months) << where;
        // Cleared lists and the emptied date box take the form's colour; opened ones are white.
        for (const auto& [w, open] : {std::pair<QWidget*, bool>{d->DateBox, c.Date},
                                      {d->EmployeeCombo, c.Employee},
                                      {d->MonthCombo, c.Month}})
            EXPECT_EQ(open ? w->palette().color(QPalette::Active, QPalette::Base) : face(w),
                      open ? QColor(Qt::white) : back)
                << where << " " << w->objectName().toStdString();
        EXPECT_EQ(line(d->Line1), c.Line1Blue ? QColor(Qt::blue) : back) << where;
        EXPECT_EQ(line(d->Line2), c.Line2Blue ? QColor(Qt::blue) : back) << where;
        // Alt and a letter reach one control whichever printout is chosen.
        for (const auto& shared : SharedAccessLetters(d))
            ADD_FAILURE() << where << ": " << shared;
    }
    SaveScreenshot(d, "Scheduler_PrintFrm_normal_view");
}

TEST_F(SchedulerScreens, TheSummaryShowsNineteenRowsWholeUnderItsHeadingColourAndScrollsFromTheTwentieth) {
    for (int e = 1; e <= 19; ++e)
        folder.AddWorker(e, "Worker", "Number " + std::to_string(e), 1);
    for (const int employees : {19, 20}) {
        SCOPED_TRACE(employees);
        if (employees == 20) folder.AddWorker(20, "Worker", "Number 20", 1);
        ASSERT_TRUE(Open());
        screen->Schedbutton[2]->click();
        Scheduler_CountFrm* count = screen->CountDialog;
        ASSERT_TRUE(count);
        Settle();
        QTableWidget* grid = count->SchGrid;
        ASSERT_EQ(grid->rowCount(), employees);
        // Nineteen rows stand whole in view; the scroll bar comes with the twentieth, beside the columns.
        EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(18) + grid->rowHeight(18));
        EXPECT_EQ(grid->verticalScrollBar()->isVisible(), employees >= 20);
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            columns += grid->columnWidth(c);
        EXPECT_GE(grid->viewport()->width(), columns);
        // The headings stand on pale yellow from top to bottom, beside their texts.
        QHeaderView* heading = grid->horizontalHeader();
        const QImage image = heading->grab().toImage();
        for (int c = 1; c < grid->columnCount(); ++c)
            for (const int y : {3, image.height() / 2, image.height() - 4})
                EXPECT_EQ(image.pixelColor(heading->sectionViewportPosition(c) + 3, y), QColor(255, 255, 224))
                    << "column " << c << " at " << y;
        count->Cancel->click();
        Settle();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        screen.reset();
    }
}

TEST_F(SchedulerScreens, ARowBeyondThePublicHolidaysInUseIsNeitherChosenNorHighlighted) {
    AddStaff();
    session.Practice.PublicHolidays[1] = {std::string(1, store::InUseMarker), "25/12/2007", "Christmas Day"};
    ASSERT_TRUE(Open());
    screen->Schedbutton[8]->click();
    Scheduler_SetupFrm* setup = screen->SetupDialog;
    ASSERT_TRUE(setup);
    setup->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(setup));
    QTableWidget* grid = setup->DatesGrid;
    auto click = [grid](int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, 0)).center());
    };
    click(0);
    EXPECT_EQ(setup->SelectedListRow(), 1);
    EXPECT_TRUE(grid->item(0, 0)->isSelected());
    EXPECT_TRUE(setup->EditBtn->isEnabled());
    for (const int row : {4, 11}) {
        SCOPED_TRACE(row);
        click(row);
        EXPECT_EQ(setup->SelectedListRow(), 0);
        EXPECT_TRUE(grid->selectedItems().isEmpty());
        EXPECT_FALSE(setup->EditBtn->isEnabled());
        EXPECT_FALSE(setup->DeleteBtn->isEnabled());
    }
    // By keys: down from the entry onto the empty row chooses nothing either.
    click(0);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(setup->SelectedListRow(), 0);
    EXPECT_TRUE(grid->selectedItems().isEmpty());
    setup->Cancel->click();
    Settle();
}

TEST_F(SchedulerScreens, TheSummaryFollowsADateTheCalendarWrites) {
    AddStaff();
    ASSERT_TRUE(Open());
    screen->Schedbutton[2]->click();
    Scheduler_CountFrm* count = screen->CountDialog;
    ASSERT_TRUE(count);
    count->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(count));
    count->DateBox->setText("01/04/2007");
    ASSERT_TRUE(count->Refresh());
    EXPECT_EQ(count->SchGrid->item(0, 5)->text(), "3"); // not yet taken on 1 April
    // A date put in by the calendar, which hands the focus back to the box: the columns follow it.
    count->SchGrid->setFocus();
    count->DateBox->setText("10/04/2007");
    count->DateBox->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(count->SchGrid->item(0, 5)->text(), " ");
    // A date written while the clerk is on the calendar button: the columns follow it as he goes on.
    count->CalendarButton1->setFocus(Qt::MouseFocusReason);
    count->DateBox->setText("01/04/2007");
    count->SchGrid->setFocus();
    EXPECT_EQ(count->SchGrid->item(0, 5)->text(), "3");
    // A date being typed waits for the box to be left.
    count->DateBox->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(count->DateBox, "10/04/2007");
    EXPECT_EQ(count->SchGrid->item(0, 5)->text(), "3");
    QTest::keyClick(count->DateBox, Qt::Key_Tab);
    EXPECT_EQ(count->SchGrid->item(0, 5)->text(), " ");
    // Enter in the box goes on to the type chosen.
    count->TypeOption[1]->click();
    count->DateBox->setFocus();
    QTest::keyClick(count->DateBox, Qt::Key_Return);
    EXPECT_TRUE(count->TypeOption[1]->hasFocus());
    // A box left blank gives no summary: the clerk is told the date is wanted.
    prompter.Clear();
    count->DateBox->clear();
    EXPECT_FALSE(count->Refresh());
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Error");
    EXPECT_TRUE(prompter.History()[0].Text.starts_with("You have not entered a correct date in the date field."))
        << prompter.History()[0].Text;
    count->Cancel->click();
    Settle();
}

TEST_F(SchedulerScreens, SpaceInTheMonthCalendarChoosesOnlyTheBreaksItShows) {
    AddStaff();
    // A second break of Ann's, in August: never chosen while April is shown.
    folder.Data.WriteScheduleBreak(
        2, PackScheduleRecord({true, Day("06/08/2007") + 0.0, Day("08/08/2007") + 0.5, 0}));
    ASSERT_TRUE(Open());
    Chart()->SetViewStart(Day("01/04/2007") - 30);
    screen->Schedbutton[5]->click();
    ASSERT_TRUE(screen->InMonthCalendar());
    SchedulerMonthView* month = screen->MonthView;
    ASSERT_EQ(month->MonthStart(), Day("01/04/2007"));
    EXPECT_TRUE(month->hasFocus() || QApplication::focusWidget() == nullptr);
    month->setFocus();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(month, Qt::Key_Space);
        const ChartBar* chosen = screen->Chart().Bar(month->SelectedBar());
        ASSERT_TRUE(chosen);
        EXPECT_LT(chosen->Start, Day("01/05/2007")) << i;
    }
    SaveScreenshot(screen.get(), "Scheduler_MainFrm_month_space");
}

TEST_F(SchedulerScreens, TheMonthCalendarOpensTheBreakDialogOnItsBars) {
    SchedulerMonthView* month = OpenAprilCalendar();
    ASSERT_TRUE(month);

    // Enter on the bar Space chose opens its dialog; the type changed there is the bar's.
    month->setFocus();
    QTest::keyClick(month, Qt::Key_Space);
    ASSERT_EQ(month->SelectedBar(), 1);
    QTest::keyClick(month, Qt::Key_Return);
    ASSERT_TRUE(screen->BreakDialog);
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_EQ(screen->BreakDialog->windowTitle(), "Holiday/break for Ann Archer");
    EXPECT_EQ(screen->BreakDialog->FirstDay->text().trimmed(), "02/04/2007");
    screen->BreakDialog->Break[1]->click();
    screen->BreakDialog->OK->click();
    Settle();
    EXPECT_FALSE(screen->BreakDialog);
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(Bar(1).Type, 1);
    EXPECT_EQ(session.SchedulerHasUnsavedData, -1);
    // Still the same month, its bar still chosen.
    EXPECT_TRUE(screen->InMonthCalendar());
    EXPECT_EQ(month->MonthStart(), Day("01/04/2007"));
    EXPECT_EQ(month->SelectedBar(), 1);

    // A double-click on the bar opens it too; Delete there removes it from the chart.
    const QPoint at = month->PointAt(Apr2 + 1.5, 0);
    QTest::mouseDClick(month, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(screen->BreakDialog);
    screen->BreakDialog->dlete->click();
    Settle();
    EXPECT_TRUE(screen->Chart().Bars.empty());
    EXPECT_EQ(month->SelectedBar(), 0);
    EXPECT_TRUE(screen->InMonthCalendar());
}

TEST_F(SchedulerScreens, TheMonthCalendarsButtonsStandInAColumnBesideIt) {
    AddStaff();
    ASSERT_TRUE(Open());
    ASSERT_EQ(screen->logicalDpiX(), 96); // 15 twips to the pixel
    platform::RecordingCanvas printer;
    screen->Printing.ChooseCanvas = [&](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
        return std::make_unique<platform::DocumentSeries>(printer);
    };
    screen->Opening();
    ASSERT_TRUE(screen->Schedbutton[3]->isVisible());
    screen->Schedbutton[5]->click();
    ASSERT_TRUE(screen->InMonthCalendar());
    Settle();
    Settle();
    // Count, Print, Main, Monthly, OK, Cancel, Help: one above the other, 730 twips apart from 30
    // twips down, at the left edge; the calendar beside them from the top.
    const QPushButton* column[7] = {screen->Schedbutton[2],
                                    screen->Schedbutton[3],
                                    screen->Schedbutton[4],
                                    screen->Schedbutton[5],
                                    screen->OK,
                                    screen->Cancel,
                                    screen->Help};
    int right = 0;
    for (int i = 0; i < 7; ++i) {
        const QRect g = column[i]->geometry();
        EXPECT_LE(g.left(), 3) << i;
        EXPECT_NEAR(g.top(), 2 + (30 + 730 * i) / 15, 3) << i;
        EXPECT_NEAR(g.height(), 700 / 15, 2) << i;
        // At least 735 twips wide, and wide enough for its caption.
        EXPECT_GE(g.width(), 735 / 15) << i;
        EXPECT_LE(column[i]->fontMetrics().size(Qt::TextShowMnemonic, column[i]->text()).width() + 8,
                  g.width())
            << i;
        right = std::max(right, g.right());
    }
    const QRect calendar = screen->MonthView->geometry();
    EXPECT_GT(calendar.left(), right);
    EXPECT_LE(calendar.left(), right + 4);
    EXPECT_LE(calendar.top(), 3);
    SaveScreenshot(screen.get(), "Scheduler_MainFrm_month_column");

    // Back on the year chart they stand in one row above it again.
    screen->Schedbutton[4]->click();
    ASSERT_FALSE(screen->InMonthCalendar());
    Settle();
    EXPECT_EQ(screen->OK->geometry().top(), screen->Schedbutton[2]->geometry().top());
    EXPECT_GT(screen->OK->geometry().left(), screen->Schedbutton[5]->geometry().right());
    EXPECT_GT(Chart()->geometry().top(), screen->OK->geometry().bottom());
}

TEST_F(SchedulerScreens, TheTimeLineNamesEachMonthWithoutOverprinting) {
    AddStaff();
    ASSERT_TRUE(Open());
    // The whole year starts the day before the period: December's label would lie under January's.
    screen->HOption[0]->click();
    // Weeks from the last days of a month.
    struct View {
        int Scale;
        int Start;
    };
    for (const View v : {View{1, Day("31/12/2006")}, View{2, Day("28/05/2007")}, View{2, Day("30/06/2007")},
                         View{2, Day("15/06/2007")}}) {
        screen->HOption[static_cast<std::size_t>(v.Scale - 1)]->click();
        Chart()->SetViewStart(v.Start);
        const auto labels = Chart()->MonthLabels();
        ASSERT_FALSE(labels.empty());
        for (std::size_t i = 0; i + 1 < labels.size(); ++i)
            EXPECT_LT(labels[i].X + Chart()->fontMetrics().horizontalAdvance(labels[i].Text), labels[i + 1].X)
                << v.Start << ": " << labels[i].Text.toStdString();
    }
    // Mid-month the month begun is still named.
    EXPECT_EQ(Chart()->MonthLabels().front().Text, "Jun 2007");
}

// By keys alone under a window manager: the print dialog's summary date refuses a day that is no date
// however the clerk goes on from it, takes a date and a blank, and Escape leaves the refused day for Cancel.
TEST_F(SchedulerScreens, ThePrintDialogsDateRefusesNoDateByEveryKeyAndTakesADateOrABlank) {
    AddStaff();
    ASSERT_TRUE(Open());
    screen->Printing.PrinterSetup = [](QWidget*) {}; // Printer Setup stands enabled, as in the program
    Scheduler_PrintFrm* dialog = OpenPrintDialogPrintingNothing(*screen);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    ASSERT_TRUE(dialog->PrinterSetup->isEnabled());
    date_box_keys::CheckLeavingByKeys(
        {.Box = dialog->DateBox, .Lettered = {dialog->PrinterSetup}, .Cancel = dialog->Cancel, .Good = "01/06/2007"},
        prompter);
}

// The chart's close box (or Alt+F4) is its Cancel, but not while a dialog opened from it stands open: that
// dialog is finished first.
TEST_F(SchedulerScreens, TheChartsCloseBoxWaitsForItsDialogThenLeaves) {
    // The close event as the window system delivers it (sendEvent would mark it the program's own).
    const auto closeBox = [](QWidget* w) {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        static_cast<QObject*>(w)->event(&event);
        Settle();
    };
    AddStaff();
    ASSERT_TRUE(Open());
    const QPointer<Scheduler_PrintFrm> dialog = OpenPrintDialogPrintingNothing(*screen);
    ASSERT_TRUE(dialog);
    closeBox(screen.get());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(dialog && dialog->isVisible());
    dialog->Cancel->click();
    Settle();
    ASSERT_FALSE(dialog && dialog->isVisible());
    closeBox(screen.get());
    EXPECT_FALSE(screen->isVisible());
}
