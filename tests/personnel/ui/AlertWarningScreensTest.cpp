/*
 * Drives the alert warning screen, in its practice and its employee form, against a temporary data
 * folder. The fixture stores alerts on both sides of the end of June 2007 and opens the screen
 * with the date fixed at 10/06/2007, so which alerts are active does not depend on the day of the
 * run. Tests act through the screen's commands, buttons and keys, then read the files again to see
 * what was written. Closing and deletion finish in the event loop, so Settle comes before checks
 * that rely on them.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "app/AppTestData.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "personnel/ui/Alerts_AddAlertfrm.h"
#include "personnel/ui/Alerts_Warningfrm.h"
#include "personnel/ui/PersonalProfile_Hepatitisfrm.h"
#include "store/PracticeSettings.h"

using namespace personnel;
using namespace personnel::ui;
using platform::Answer;

namespace {

// Members are built in the order they stand: the application before any widget, and the folder
// before the session that opens its data set.
class AlertWarnings : public testing::Test {
  protected:
    QApplication& App = TestApp();
    ShippedFolder Folder;
    store::Session Session{OpenDataSet(Folder.Folder.Path)};
    platform::ScriptedPrompter Prompter;
    // Counts how often the screen told its opener to go on; a screen that goes on twice would show
    // here as well as one that does not.
    int Continued = 0;

    void SetUp() override {
        Session.PracticeManagerAccess = -1;
        auto practice = store::ReadPracticeSettings(OpenDataSet(Folder.Folder.Path)).Settings;
        // Practice alerts are counted from 1, an employee's own from 0. This one falls in June and
        // is active; the next, in August, is stored but not listed, so the practice screen opens
        // with one alert.
        practice.PracticeAlerts[1] = {"01/06/2006", "15/06/2007", "Audit"};
        practice.PracticeAlerts[2] = {"", "15/08/2007", "Later"};
        practice.PracticeAlertCount = 2;
        store::WritePracticeSettings(OpenDataSet(Folder.Folder.Path), practice);
        // The session holds its own copy of the settings, which has to agree with the file just
        // written.
        Session.Practice = practice;

        // Ann gets two active alerts: one of her own for 20/06/2007 and the hepatitis reminder for
        // 01/06/2007.
        auto r = Folder.AddEmployee(2, "Ann", "Archer");
        store::SetInUse(r.EmployeeAlerts[0].InUse, true);
        r.EmployeeAlerts[0].Text.Set("Registration");
        r.EmployeeAlerts[0].NextAlertDate.Set("20/06/2007");
        r.HepatitisMonitored = 1;
        r.HepatitisReminderDate.Set("01/06/2007");
        // Unrelated to alerts: a test reads it back to show that the screen's write left the rest
        // of the record alone.
        r.KnownAs.Set("Annie");
        Folder.Data.WriteEmployeeRecord(2, r);
    }
    // Closes the screens a test left open, for instance after a failed ASSERT. The screen's
    // callback points into this fixture, so a screen must not outlive it.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->testAttribute(Qt::WA_DeleteOnClose) && w->isVisible()) w->close();
        Settle();
    }
    // Ann's own alerts 1..n in use, all overdue; the others not in use.
    void GiveAnnOwnAlerts(int n) {
        // Text and date go into all five places and n decides just the in-use marks, so a call
        // with a smaller n undoes an earlier one. The hepatitis reminder from SetUp stays, which
        // makes n + 1 active alerts.
        auto r = Folder.Data.ReadEmployeeRecord(2);
        for (int k = 0; k < 5; ++k) {
            store::SetInUse(r.EmployeeAlerts[static_cast<std::size_t>(k)].InUse, k < n);
            r.EmployeeAlerts[static_cast<std::size_t>(k)].Text.Set("Alert " + std::to_string(k + 1));
            r.EmployeeAlerts[static_cast<std::size_t>(k)].NextAlertDate.Set("01/06/2007");
        }
        Folder.Data.WriteEmployeeRecord(2, r);
    }
    Alerts_Warningfrm* Open(bool employee) {
        AlertWarningLink link{Session,
                              Prompter,
                              {},
                              [] {
                                  // Fixed so that June 2007 is the current month in these tests.
                                  return common::Date{10, 6, 2007};
                              },
                              [this] { ++Continued; }};
        // Has no parent and is not deleted by the tests: the screen deletes itself once closed, so
        // a pointer to it is stale after the next Settle.
        auto* screen = new Alerts_Warningfrm(link, employee);
        screen->show();
        return screen;
    }
};

} // namespace

TEST_F(AlertWarnings, PracticeListChangesAreWrittenAtOnce) {
    auto* screen = Open(false);
    ASSERT_EQ(screen->Count(), 1);
    EXPECT_EQ(screen->Grid->item(0, 1)->text(), "Audit");
    SaveScreenshot(screen, "Alerts_WarningPracticefrm");

    // The screen's commands count alerts from 1, while the grid's rows count from 0.
    screen->Change(1);
    auto* dialog = qobject_cast<Alerts_AddAlertfrm*>(screen->OpenDialog.data());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "15/06/2007");
    EXPECT_TRUE(dialog->box[1]->text().startsWith(' ')); // right-aligned
    SaveScreenshot(dialog, "Alerts_AddPracticeAlertfrm");
    dialog->box[1]->setText("01/07/2007"); // next month: no longer active
    dialog->OK->click();
    Settle();
    EXPECT_EQ(screen->Count(), 0);
    // Read from the file while the warning screen is still open: the dialog's OK has written the
    // new date without waiting for this screen's own OK.
    EXPECT_EQ(store::Trim(store::ReadPracticeSettings(OpenDataSet(Folder.Folder.Path))
                              .Settings.PracticeAlerts[1]
                              .NextAlertDate),
              "01/07/2007");

    screen->Check1->setChecked(true);
    screen->OK->click();
    EXPECT_EQ(Continued, 1);
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(Folder.Folder.Path)).Settings.ShowPracticeAlertsAtLogin,
              0);
}

TEST_F(AlertWarnings, PracticeDeleteKeepsTheCountTrue) {
    auto* screen = Open(false);
    // The answer is queued first because Delete asks before it returns.
    Prompter.QueueAnswer(Answer::Yes);
    screen->Delete(1);
    const auto stored = store::ReadPracticeSettings(OpenDataSet(Folder.Folder.Path)).Settings;
    EXPECT_EQ(stored.PracticeAlertCount, 1);
    // The alert behind the deleted one has moved up from place 2 to place 1. Being dated in August
    // it is still not listed, hence the count of 0 below.
    EXPECT_EQ(store::Trim(stored.PracticeAlerts[1].Reason), "Later");
    EXPECT_EQ(screen->Count(), 0);
}

TEST_F(AlertWarnings, EmployeeCommandsChangeOnlyTheirFields) {
    auto* screen = Open(true);
    ASSERT_EQ(screen->Count(), 2);
    EXPECT_EQ(screen->Grid->item(0, 0)->text(), "Ann Archer");
    EXPECT_EQ(screen->Grid->item(1, 2)->text(), "Hepatitis status needs reassessment.");
    SaveScreenshot(screen, "Alerts_WarningEmployeefrm");

    // The hepatitis reminder opens the hepatitis screen; its OK writes the record at once.
    screen->Change(2);
    // The cast gives null for any other kind of dialog, so the check below also proves which
    // screen was opened.
    auto* hepatitis = qobject_cast<PersonalProfile_Hepatitisfrm*>(screen->OpenDialog.data());
    ASSERT_TRUE(hepatitis);
    EXPECT_TRUE(hepatitis->HepatitisCheck->isChecked());
    // Box 11 holds the reminder date. September is past the current month, so the reminder leaves
    // the list and Ann's own alert is left as number 1.
    hepatitis->box[11]->setText("01/09/2007");
    hepatitis->OK->click();
    Settle();
    EXPECT_EQ(screen->Count(), 1);
    auto stored = Folder.Data.ReadEmployeeRecord(2);
    EXPECT_EQ(stored.HepatitisReminderDate.Trimmed(), "01/09/2007");
    EXPECT_EQ(stored.KnownAs.Trimmed(), "Annie");

    // Takes away the date but keeps the alert and its text; without a date it is no longer listed
    // as active.
    screen->RemoveDate(1);
    EXPECT_EQ(screen->Count(), 0);
    stored = Folder.Data.ReadEmployeeRecord(2);
    EXPECT_TRUE(stored.EmployeeAlerts[0].NextAlertDate.IsBlank());
    EXPECT_EQ(stored.EmployeeAlerts[0].Text.Trimmed(), "Registration");
}

TEST_F(AlertWarnings, EscapeAndTheCloseBoxActAsContinue) {
    // Escape continues, the tick included.
    auto* screen = Open(false);
    // Turns null when the screen is deleted, which makes the deletion itself testable.
    QPointer<Alerts_Warningfrm> alive(screen);
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    screen->Check1->setChecked(true);
    QTest::keyClick(screen->Grid, Qt::Key_Escape);
    EXPECT_EQ(Continued, 1);
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(Folder.Folder.Path)).Settings.ShowPracticeAlertsAtLogin,
              0);
    Settle();
    EXPECT_FALSE(alive);

    // The window's close box (Alt+F4) must not leave the menu disabled behind no window.
    screen = Open(true);
    alive = screen;
    QCloseEvent close;
    // Sent straight to the screen, the event runs its close handler and can afterwards be asked
    // whether the closing was accepted.
    QApplication::sendEvent(screen, &close);
    EXPECT_TRUE(close.isAccepted());
    Settle();
    EXPECT_EQ(Continued, 2);
}

TEST_F(AlertWarnings, AnAlertIsOpenedAndItsMenuReachedByKeys) {
    auto* screen = Open(false);
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    screen->Grid->setFocus();
    screen->Grid->setCurrentCell(0, 0);
    // Enter on an alert examines it, as a double-click does.
    QTest::keyClick(screen->Grid, Qt::Key_Return);
    auto* dialog = qobject_cast<Alerts_AddAlertfrm*>(screen->OpenDialog.data());
    ASSERT_TRUE(dialog);
    // The warning screen is disabled while the alert is open, so its list cannot change underneath
    // the dialog.
    EXPECT_FALSE(screen->isEnabled());
    // Its close box does nothing while the alert stands open over it.
    QCloseEvent closeBox;
    QApplication::sendEvent(screen, &closeBox);
    EXPECT_FALSE(closeBox.isAccepted());
    EXPECT_TRUE(screen->isVisible());
    dialog->Cancel->click();
    Settle();
    EXPECT_TRUE(screen->isEnabled());

    // The menu key opens the row's menu; its first command removes the date.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    screen->Grid->setFocus();
    screen->Grid->setCurrentCell(0, 0);
    // Set up before the menu is opened, because the menu runs its own event loop and the sendEvent
    // below does not return until it is closed. The timer fires inside that loop and presses the
    // keys; an ASSERT here leaves the lambda, not the test.
    QTimer::singleShot(0, [] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu);
        SaveScreenshot(menu, "Alerts_WarningPracticefrm_menu");
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent byKeys(QContextMenuEvent::Keyboard, QPoint(5, 5), screen->Grid->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(screen->Grid, &byKeys);
    EXPECT_EQ(screen->Count(), 0);
    EXPECT_TRUE(store::Trim(store::ReadPracticeSettings(OpenDataSet(Folder.Folder.Path))
                                .Settings.PracticeAlerts[1]
                                .NextAlertDate)
                    .empty());
}

// Shift+F10 on an alert opens its menu, as the menu key does.
TEST_F(AlertWarnings, ShiftF10OpensAnAlertsMenu) {
    auto* screen = Open(false);
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    screen->Grid->setFocus();
    screen->Grid->setCurrentCell(0, 0);
    EXPECT_FALSE(MenuOpenedByShiftF10(screen->Grid).isEmpty());
    // Looking at the menu has run none of its commands.
    EXPECT_EQ(screen->Count(), 1);
}

TEST_F(AlertWarnings, SixOrMoreEmployeeAlertsScrollInTallerRows) {
    // Ann has two alerts; each further alert of her own makes one more row.
    struct Case {
        int OwnAlerts; // Ann's own alerts in use, all overdue
        int Rows;
        bool ScrollBar;
        int TextTwips;
    };
    // Rows are the alerts, at least five: 1 own + 1 hepatitis = 2 alerts still give 5 rows, 4 + 1
    // fill them, and 5 + 1 = 6 bring the scroll bar, for which the text column gives up 4180 -
    // 3930 = 250 twips.
    const Case cases[] = {{1, 5, false, 4180}, {4, 5, false, 4180}, {5, 6, true, 3930}};
    for (const Case& c : cases) {
        GiveAnnOwnAlerts(c.OwnAlerts);
        auto* screen = Open(true);
        ASSERT_EQ(screen->Count(), c.OwnAlerts + 1) << c.OwnAlerts;
        EXPECT_EQ(screen->Grid->rowCount(), c.Rows) << c.OwnAlerts;
        EXPECT_EQ(screen->Grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, c.ScrollBar);
        EXPECT_EQ(screen->Grid->columnWidth(2), common::ui::TwipsToPixelsX(c.TextTwips, screen->Grid));
        if (c.ScrollBar) {
            EXPECT_EQ(screen->Grid->rowHeight(0), common::ui::TwipsToPixelsY(500, screen->Grid));
        }
        // Each screen has to be gone before the next case rewrites Ann's record and opens another.
        screen->close();
        Settle();
    }
}

// Every row stands 500 twips high on both screens; the widest column gives up its room to the vertical
// scroll bar from six alerts on, and no column is cut or scrolled sideways.
TEST_F(AlertWarnings, WarningGridsShowEveryColumnWholeInTallRows) {
    struct Case {
        bool Employee;
        int Alerts; // practice alerts, or Ann's own alerts, all active
        int WideColumn;
        int WideTwips;
    };
    // The widest column is 1 for the practice and 2 for employees. Both lose 250 twips at six
    // alerts, which for Ann means five of her own plus the hepatitis reminder.
    const Case cases[] = {{false, 2, 1, 5430}, {false, 6, 1, 5180}, {true, 1, 2, 4180}, {true, 5, 2, 3930}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Employee ? "employee " : "practice ") << c.Alerts);
        auto practice = store::ReadPracticeSettings(OpenDataSet(Folder.Folder.Path)).Settings;
        // Six places are written each time, the unused ones blank, so that nothing stays from the
        // case before. The dates run from 01/06/2007 to 06/06/2007 and are therefore all active.
        for (int i = 1; i <= 6; ++i)
            practice.PracticeAlerts[static_cast<std::size_t>(i)] =
                i <= (c.Employee ? 0 : c.Alerts)
                    ? store::PracticeAlert{"", "0" + std::to_string(i) + "/06/2007", "Task " + std::to_string(i)}
                    : store::PracticeAlert{};
        practice.PracticeAlertCount = c.Employee ? 0 : c.Alerts;
        store::WritePracticeSettings(OpenDataSet(Folder.Folder.Path), practice);
        Session.Practice = practice;
        GiveAnnOwnAlerts(c.Alerts);

        auto* screen = Open(c.Employee);
        // Sizes and scroll bars are measured below, so the layout has to be finished first.
        Settle();
        ASSERT_EQ(screen->Count(), c.Employee ? c.Alerts + 1 : c.Alerts);
        EXPECT_EQ(screen->Grid->columnWidth(c.WideColumn), common::ui::TwipsToPixelsX(c.WideTwips, screen->Grid));
        for (int row = 0; row < screen->Grid->rowCount(); ++row)
            EXPECT_EQ(screen->Grid->rowHeight(row), common::ui::TwipsToPixelsY(500, screen->Grid)) << row;
        int columns = 0;
        for (int col = 0; col < 3; ++col)
            columns += screen->Grid->columnWidth(col);
        // Even at its narrowest (a display whose font wraps the notes sooner) the grid holds its columns
        // and, when shown, the vertical scroll bar.
        const auto* bar = screen->Grid->verticalScrollBar();
        // The frame counts on both sides, and the bar by the width it asks for, if it is shown.
        const int needed =
            columns + 2 * screen->Grid->frameWidth() + (bar->isVisible() ? bar->sizeHint().width() : 0);
        EXPECT_LE(needed, screen->Grid->minimumWidth());
        EXPECT_FALSE(screen->Grid->horizontalScrollBar()->isVisible());
        screen->close();
        Settle();
    }
}

// Print and Help carry pictures of their own beside their captions on both screens.
TEST_F(AlertWarnings, PrintAndHelpCarryTheirPictures) {
    for (bool employee : {false, true}) {
        auto* screen = Open(employee);
        ASSERT_TRUE(screen->Count() > 0);
        // Compared as images, since two icons can be told apart by their pixels but not by the
        // icon objects.
        const QImage print = screen->PrintBtn->icon().pixmap(16, 16).toImage();
        const QImage help = screen->Help->icon().pixmap(16, 16).toImage();
        EXPECT_FALSE(print.isNull()) << employee;
        EXPECT_FALSE(help.isNull()) << employee;
        EXPECT_NE(print, help) << employee;
        // The ampersand makes P the button's access letter; Help has none.
        EXPECT_EQ(screen->PrintBtn->text(), "&Print");
        EXPECT_EQ(screen->Help->text(), "Help");
        screen->close();
        Settle();
    }
}
