#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "LockedFolder.h"
#include "SchedulerTestData.h"
#include "common/PageMarks.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ZoomWatch.h"
#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"
#include "scheduler/SchedulerSetup.h"
#include "scheduler/ui/BasicColourDialog.h"
#include "scheduler/ui/SchedulerMonthView.h"
#include "scheduler/ui/Scheduler_AddHolidayFrm.h"
#include "scheduler/ui/Scheduler_AllocatePatternFrm.h"
#include "scheduler/ui/Scheduler_AllocateaHolidayFrm.h"
#include "scheduler/ui/Scheduler_CountFrm.h"
#include "scheduler/ui/Scheduler_MainFrm.h"
#include "scheduler/ui/Scheduler_PrintFrm.h"
#include "scheduler/ui/Scheduler_SetupFrm.h"
#include "store/Session.h"

using namespace scheduler;
using namespace scheduler::ui;
using platform::Answer;

namespace {

constexpr int Apr2 = 39174; // Monday 2 April 2007

class SchedulerScreens : public testing::Test {
  protected:
    SchedulerFolder folder;
    store::Session session{OpenDataSet(folder.Folder.Path)};
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry{19200, 12000, 9600, 6000};
    int returned = 0;
    std::vector<std::string> passwordTexts;
    std::vector<QString> helpOpened;
    bool passwordRight = true;
    std::unique_ptr<Scheduler_MainFrm> screen;

    void SetUp() override {
        TestApp();
        folder.Practice.ThisYearViewDate = "26/03/2007";
        folder.Practice.NextYearViewDate = "01/01/2008";
        store::WritePracticeSettings(OpenDataSet(folder.Folder.Path), folder.Practice);
        session.Practice = folder.Practice;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        screen.reset();
    }

    void AddStaff() {
        folder.AddWorker(1, "Ann", "Archer", 1);
        folder.AddWorker(2, "Bob", "Baker", 2);
        folder.AddWorker(5, "Cat", "Cole", 3, 3.5f);
        // Ann: Monday 2 April to Wednesday 4 April, all day.
        folder.Data.WriteScheduleBreak(1, PackScheduleRecord({true, Apr2 + 0.0, Apr2 + 2.5, 0}));
    }
    bool Open() {
        SchedulerScreenLink link{session, prompter, geometry, [this] { ++returned; }, {}};
        link.ConfirmPassword = [this](QWidget*, const QString& text, std::function<void()> confirmed) {
            passwordTexts.push_back(text.toStdString());
            if (passwordRight) confirmed();
        };
        link.OpenHelp = [this](const QString& topic) { helpOpened.push_back(topic); };
        screen = std::make_unique<Scheduler_MainFrm>(link);
        const bool opened = screen->Opening();
        if (opened) {
            screen->resize(1200, 600);
            screen->show();
            Activate();
        }
        return opened;
    }
    SchedulerChartView* Chart() { return screen->Sched1; }
    // Ann's April in the month calendar; null when the screen or the calendar did not open.
    SchedulerMonthView* OpenAprilCalendar() {
        AddStaff();
        if (!Open()) return nullptr;
        Chart()->SetViewStart(Day("01/04/2007") - 30);
        screen->Schedbutton[5]->click();
        return screen->InMonthCalendar() ? screen->MonthView : nullptr;
    }
    QPoint PointOf(double t, int row) { return Chart()->PointAt(t, row); }

    // A drag with the left button, in steps, as the mouse makes it.
    void Drag(QPoint from, QPoint to, QWidget* on = nullptr) {
        QWidget* target = on ? on : Chart();
        auto send = [target](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void Activate() {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    // Dialogs that closed are deleted.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        if (!screen->isActiveWindow()) Activate();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Chart(), key, mods);
    }
    const ChartBar& Bar(int index) { return screen->Chart().Bars.at(index); }
    std::string Times(int index) {
        return BarTimeText(Bar(index).Start) + " - " + BarTimeText(Bar(index).End);
    }
    std::vector<ScheduleBreak> Stored(int employee) {
        return EmployeeBreaks(folder.Data, employee, HolidayYearOf(folder.Practice, true));
    }
};

} // namespace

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
        QApplication::processEvents();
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

// Each printout opens the lists and the date box it needs, dims the labels of the others and joins its
// sub-options with a blue line.
TEST_F(SchedulerScreens, EachPrintoutOpensOnlyTheControlsItNeeds) {
    AddStaff();
    ASSERT_TRUE(Open());
    screen->Printing.ChooseCanvas = [](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
        return nullptr;
    };
    screen->Opening();
    screen->Schedbutton[3]->click();
    Scheduler_PrintFrm* d = screen->PrintDialog;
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
        QApplication::processEvents();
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
    QApplication::processEvents();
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
    QApplication::processEvents();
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
