/*
 * Runs the scheduler's main screen inside a GoogleTest fixture and works it with simulated mouse
 * and key events. SetUp puts the practice settings both in the folder's data and in the session; a
 * test then adds its employees and breaks and calls Open, which builds the screen and shows it if
 * its opening succeeds. The callbacks handed to the screen record what it asks for in fixture
 * members, which tests compare afterwards. Bar and Times read the chart in memory, while Stored
 * reads the folder's data, so a test can tell an unsaved change from a stored one.
 */
#pragma once
// The holiday chart screen over a temporary data folder with its employees and the stored breaks.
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

// A serial day number: adding 1 moves a day and the fraction is the time of day, so Apr2 + 1.5 is
// midday on 3 April.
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
    // When false, the password callback records its text but never runs the confirmed action, as
    // after a wrong password.
    bool passwordRight = true;
    // Declared last so that it is destroyed first: its callbacks capture the fixture and write to
    // the members above.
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
    // Employees must be added first, since the opening fails without them. On failure the screen
    // object stays, but hidden. A second call replaces the screen, which lets a test check what
    // was stored.
    bool Open() {
        SchedulerScreenLink link{session, prompter, geometry, [this] { ++returned; }, {}};
        link.ConfirmPassword = [this](QWidget*, const QString& text, std::function<void()> confirmed) {
            passwordTexts.push_back(text.toStdString());
            if (passwordRight) confirmed();
        };
        link.OpenHelp = [this](const QString& topic, QWidget*) { helpOpened.push_back(topic); };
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
        // Starting the view 30 days early, on 2 March, puts April in its middle, and the calendar
        // button opens that month.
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
        // Multiplying before dividing makes the last move land exactly on the target: 40 pixels
        // across gives 10, 20, 30, 40.
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void Activate() {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    // Keys go to the widget with the focus, as from a real keyboard; the chart gets them only when
    // none has it.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        if (!screen->isActiveWindow()) Activate();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Chart(), key, mods);
    }
    // The index is the break's slot number, not its position: with 50 slots an employee, employee
    // 5's first is 4 * 50 + 1 = 201. An index without a bar throws.
    const ChartBar& Bar(int index) { return screen->Chart().Bars.at(index); }
    std::string Times(int index) {
        return BarTimeText(Bar(index).Start) + " - " + BarTimeText(Bar(index).End);
    }
    std::vector<ScheduleBreak> Stored(int employee) {
        return EmployeeBreaks(folder.Data, employee, HolidayYearOf(folder.Practice, true));
    }
};

} // namespace
