/*
 * Drives the backup screens with real clicks and key presses and checks what they show, which
 * messages they give and what they leave in the data set. A fixture holds the folders, one session
 * and a few counters; the screens report back through callbacks that add to the counters, while
 * their messages collect in a prompter read through f.Titles(). A test opens the main backup
 * screen, picks an operation and a site, presses OK, and then finds the screen that opened by
 * searching the visible top-level widgets. Answers and hooks have to be set up before the press,
 * because messages may be raised before the click returns. The CD writes are the exception: they
 * run on after the click, and the tests wait for a signal.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <fstream>

#include "LockedFolder.h"
#include "backup/BackupTestData.h"
#include "backup/CDBackup.h"
#include "backup/DataSetRestore.h"
#include "backup/ui/Backup_CDFormFrm.h"
#include "backup/ui/Backup_EmergencyZipFrm.h"
#include "backup/ui/Backup_MainFrm.h"
#include "backup/ui/Backup_OtherSiteFrm.h"
#include "backup/ui/Backup_RestoreCDForm.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenKeys.h"
#include "payrun/PayrunCommit.h"
#include "platform/FileSystem.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

using namespace backup;
using backup::ui::Backup_MainFrm;
using platform::Answer;
namespace fs = std::filesystem;

namespace {

// The folders, session and counters are members, so each test starts with fresh ones. The widgets
// are not: Qt keeps its top-level widgets in one list for the whole process, which is why TearDown
// has to clear the screen.
class BackupScreens : public testing::Test {
  protected:
    BackupFolders f;
    // Built from f.Data, so it has to stay declared after f: members are constructed in the order
    // of their declaration.
    store::Session session{OpenDataSet(f.Data)};
    common::ScreenGeometry screen;
    // These four are raised only by the callbacks that Context() or a test installs. Since nothing
    // really ends or restarts, a test can go on using the screens afterwards and count how often
    // each request came.
    int backToMenu = 0;
    int restarted = 0;
    int endedProgram = 0;
    int accessAsked = 0;

    void SetUp() override {
        TestApp();
        // Tax and practice settings are read from the same folder that the session was opened on,
        // so the screens begin with the values the data set holds.
        session.Tax = store::ReadTaxParameters(OpenDataSet(f.Data));
        session.Practice = store::ReadPracticeSettings(OpenDataSet(f.Data)).Settings;
    }
    // A screen left visible would be found by Shown() in the next test. Closing can also call back
    // into the counters through the captured this, so it has to happen here, while the fixture
    // still exists.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        Settle();
    }
    // The callbacks capture this, so no screen may call them once the fixture is gone. A test that
    // needs something different takes the returned context and changes it before it builds the
    // screen, as the CD tests do with DiscWriter.
    backup::ui::BackupScreenContext Context() {
        backup::ui::BackupScreenContext c{session, f.Prompter, screen};
        c.BackToMenu = [this] { ++backToMenu; };
        // Access is granted on each request; accessAsked lets a test prove that the question was
        // put at all.
        c.ConfirmAccess = [this](QWidget* over) {
            ++accessAsked;
            EXPECT_NE(over, nullptr); // asked over the screen that restores
            return true;
        };
        c.RestartProgram = [this] { ++restarted; };
        c.EndProgram = [this] { ++endedProgram; };
        // A fixed day keeps the outcome from depending on the date of the run.
        c.Today = [] { return std::string("14/12/2007"); };
        return c;
    }
    // Makes a parentless screen from a new context, so changes to the fixture's screen member have
    // to come before this call. No test deletes the screen. Some read it straight after it closes,
    // but those that call Settle() after a closing look for it with Shown() instead of using the
    // old pointer.
    Backup_MainFrm* Open() {
        auto* s = new Backup_MainFrm(Context(), nullptr);
        s->show();
        s->activateWindow();
        // activateWindow() is only a request to the window system; this sets Qt's own idea of the
        // active window, on which keyboard focus and shortcuts depend.
        QApplication::setActiveWindow(s);
        return s;
    }
    // Gives the first visible top-level widget of type T, or null. A closed screen that still
    // exists is passed over, so null means "not on show" rather than "destroyed". With two visible
    // screens of one type the choice depends on Qt's list order, so a test should have only one
    // open when it asks.
    template <class T> T* Shown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) return s;
        return nullptr;
    }
};

TEST_F(BackupScreens, OperationChangesTheCaptions) {
    auto* s = Open();
    struct Case {
        int Operation;
        const char* Frame;
        const char* Floppy;
        const char* Cd;
        const char* Site;
    };
    // Restore comes first and backup last, so the loop also proves that the captions change back,
    // and the checks and screenshot after it see the screen set to backup.
    for (const Case& c : {Case{1, "Restore Data from:-", "Restore from a floppy disc (A:).",
                               "Restore from a CD.", "Restore from another site."},
                          Case{0, "Backup Site", "Backup to a floppy disc (A:).", "Backup to a CD.",
                               "Backup to another site."}}) {
        s->BackuporRestoreOption[c.Operation]->setChecked(true);
        EXPECT_EQ(s->SiteFrame->title(), c.Frame);
        EXPECT_EQ(s->SiteOption[0]->text(), c.Floppy);
        EXPECT_EQ(s->SiteOption[1]->text(), c.Cd);
        EXPECT_EQ(s->SiteOption[2]->text(), c.Site);
        if (c.Operation == 1) SaveScreenshot(s, "Backup_MainFrm_restore");
    }
    // Only the operation was switched in the loop, so the floppy must still be the chosen site.
    EXPECT_TRUE(s->SiteOption[0]->isChecked());
    EXPECT_TRUE(s->SiteOption[1]->isEnabled());
    EXPECT_FALSE(s->backupgauge->isVisible());
    SaveScreenshot(s, "Backup_MainFrm");
    QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_EQ(backToMenu, 1);
}

// F2 stands for OK on this screen. Nothing is selected before the first press, so this also proves
// that a newly opened screen is set to back up to the floppy.
TEST_F(BackupScreens, FloppyBackupThenRestoreFromTheScreen) {
    auto* s = Open();
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(f.Titles(), (std::vector<std::string>{"Payroll Data Backup", "Backup is complete"}));
    // The flag counts as set at -1, not 1; the failed CD write further down checks that it is not
    // -1.
    EXPECT_EQ(session.BackupTakenThisSession, -1);
    EXPECT_EQ(backToMenu, 1);
    EXPECT_FALSE(s->isVisible());
    // Taken after the backup and before the file is altered, so the comparison at the end shows
    // that the restore put the whole data set back as it was, not just the altered file.
    const auto before = f.DataSet();

    f.Write("Employee.p07", "changed");
    s = Open();
    s->BackuporRestoreOption[1]->setChecked(true);
    // The history still holds the backup's messages; clearing it makes the last title one that the
    // restore gave.
    f.Prompter.Clear();
    QTest::mouseClick(s->OK, Qt::LeftButton);
    EXPECT_EQ(f.Titles().back(), "Restoring of disc is complete");
    EXPECT_EQ(accessAsked, 1);
    // The program ends, as the message says; it does not start itself again.
    EXPECT_NE(f.Prompter.History().back().Text.find(
                  "The payroll program will now close down.  You can then restart from the icon in the usual way."),
              std::string::npos);
    EXPECT_EQ(endedProgram, 1);
    EXPECT_EQ(restarted, 0);
    EXPECT_EQ(f.DataSet(), before);
}

// OK, Cancel and Help (and the site screen's Save) are picture buttons that keep their names; the
// pictures go while an operation runs and come back after it.
TEST_F(BackupScreens, ButtonsShowPicturesBesideTheirNamesExceptWhileAnOperationRuns) {
    // Checks the text as well as the icon, because a button that swapped its name for a picture
    // would otherwise pass.
    auto pictured = [](std::initializer_list<QPushButton*> buttons) {
        for (QPushButton* b : buttons) {
            EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
            EXPECT_FALSE(b->text().isEmpty());
        }
    };
    auto* s = Open();
    pictured({s->OK, s->Cancel, s->Help});
    // Starts false, so the test also fails if the operation never asks anything and the hook is
    // not run.
    bool bareWhileAsked = false;
    // OnQuestion() is reached through the class, not through f.Prompter, so the hook is shared
    // beyond this test. The earlier hook is kept, called from the new one, and put back
    // afterwards.
    auto kept = platform::ScriptedPrompter::OnQuestion();
    platform::ScriptedPrompter::OnQuestion() = [&](const platform::ScriptedPrompter::Shown& m) {
        // Evaluated afresh at each question, so the value checked later is that of the last one.
        // All three buttons must be bare at once.
        bareWhileAsked = s->OK->icon().isNull() && s->Cancel->icon().isNull() && s->Help->icon().isNull();
        if (kept) kept(m);
    };
    f.Prompter.QueueAnswer(platform::Answer::Cancel);
    f.Prompter.QueueAnswer(platform::Answer::No);
    QTest::keyClick(s, Qt::Key_F2);
    // Put back before the first ASSERT: a failing ASSERT leaves the test at once, and the hook
    // refers to locals that would then be gone.
    platform::ScriptedPrompter::OnQuestion() = kept;
    ASSERT_FALSE(f.Titles().empty());
    EXPECT_TRUE(bareWhileAsked) << f.Titles().front();
    if (s->isVisible()) pictured({s->OK, s->Cancel, s->Help});

    s = Open();
    s->SiteOption[2]->setChecked(true);
    s->OK->click();
    auto* site = Shown<backup::ui::Backup_OtherSiteFrm>();
    ASSERT_NE(site, nullptr);
    pictured({site->OK, site->save, site->Cancel, site->Help});
    site->close();

    s = Open();
    QTest::keyClick(s, Qt::Key_F5, Qt::AltModifier);
    auto* e = Shown<backup::ui::Backup_EmergencyZipFrm>();
    ASSERT_NE(e, nullptr);
    pictured({e->OK, e->Cancel, e->Help});
}

// While an operation runs (its disc asked for before the meter has moved) the close box is refused and
// Alt+F5 opens no emergency screen; once it has ended the screen closes.
TEST_F(BackupScreens, WhileAnOperationRunsTheScreenStaysAndOpensNoEmergencyScreen) {
    auto* s = Open();
    // A QPointer turns null when its widget is destroyed, so the test can find out whether s still
    // exists before it touches it again.
    const QPointer<Backup_MainFrm> alive(s);
    bool asked = false, closedWhileRunning = false, emergencyWhileRunning = false;
    auto kept = platform::ScriptedPrompter::OnQuestion();
    platform::ScriptedPrompter::OnQuestion() = [&](const platform::ScriptedPrompter::Shown& m) {
        // Only the first question tries the close box and Alt+F5. A later question would otherwise
        // overwrite the results, perhaps at a moment when other rules hold.
        if (!asked) {
            asked = true;
            // QWidget::close() returns false when the screen refuses the close event, which is the
            // answer wanted while the operation runs.
            closedWhileRunning = s->close();
            QTest::keyClick(s, Qt::Key_F5, Qt::AltModifier);
            emergencyWhileRunning = Shown<backup::ui::Backup_EmergencyZipFrm>() != nullptr;
        }
        if (kept) kept(m);
    };
    f.Prompter.QueueAnswer(platform::Answer::Cancel);
    f.Prompter.QueueAnswer(platform::Answer::No);
    QTest::keyClick(s, Qt::Key_F2);
    platform::ScriptedPrompter::OnQuestion() = kept;
    ASSERT_TRUE(asked);
    EXPECT_FALSE(closedWhileRunning);
    EXPECT_FALSE(emergencyWhileRunning);
    ASSERT_TRUE(alive);
    // The operation may have closed the screen itself. If it is still up, the refusal seen earlier
    // must have been lifted.
    if (s->isVisible()) {
        EXPECT_TRUE(s->close());
    }
}

// The screen an operation opens stands below this one's top; this screen waits behind it and, however it
// closes, is given back with the keys on the OK that opened it.
TEST_F(BackupScreens, OpenedScreenGivesThisScreenBackWithItsKeysHoweverItCloses) {
    using backup::ui::Backup_OtherSiteFrm;
    // Each way of closing carries a name for the failure trace. All three run against the same
    // main screen, so each round also depends on the one before having given that screen back in
    // working order.
    const std::pair<const char*, std::function<void(Backup_OtherSiteFrm*)>> closings[] = {
        {"Cancel", [](Backup_OtherSiteFrm* w) { w->Cancel->click(); }},
        {"Escape",
         [](Backup_OtherSiteFrm* w) {
             QApplication::setActiveWindow(w);
             QTest::keyClick(w, Qt::Key_Escape);
         }},
        {"close box", [](Backup_OtherSiteFrm* w) { w->close(); }},
    };
    auto* s = Open();
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        s->SiteOption[2]->setChecked(true);
        QApplication::setActiveWindow(s);
        // The focus is put on OK before the site screen opens, so that the check after closing has
        // a known place for the keys to return to.
        s->OK->setFocus();
        QTest::keyClick(s, Qt::Key_F2);
        auto* site = Shown<backup::ui::Backup_OtherSiteFrm>();
        ASSERT_NE(site, nullptr);
        EXPECT_FALSE(s->isEnabled());
        EXPECT_GT(site->geometry().top(), s->geometry().top());
        close(site);
        EXPECT_FALSE(site->isVisible());
        EXPECT_TRUE(s->isEnabled());
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->focusWidget(), s->OK);
        Settle();
    }
    // The emergency screen's Cancel closes both, back to the menu.
    QTest::keyClick(s, Qt::Key_F5, Qt::AltModifier);
    auto* e = Shown<backup::ui::Backup_EmergencyZipFrm>();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(s->isEnabled());
    // Only the difference matters here, so the check concerns this one Cancel whatever the
    // closings before it have counted.
    const int menuBefore = backToMenu;
    e->Cancel->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(backToMenu, menuBefore + 1);
}

// Goes through one site screen step by step: a blank box, then no site chosen, then a backup to
// the first site, and last a restore from it. The prompter is cleared between the later steps so
// that each title checked belongs to its own press.
TEST_F(BackupScreens, SiteScreenChecksSavesAndBacksUp) {
    auto* s = Open();
    s->SiteOption[2]->setChecked(true);
    QTest::mouseClick(s->OK, Qt::LeftButton);
    auto* site = Shown<backup::ui::Backup_OtherSiteFrm>();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->windowTitle(), "Change Backup Sites");
    EXPECT_FALSE(s->isEnabled());
    EXPECT_FALSE(site->save->isEnabled());
    EXPECT_EQ(site->Box[0]->text().trimmed(), "A:"); // the shipped sites

    // No site is chosen at this point either, yet the message is about the blank box, so blanks
    // are checked before the choice of a site.
    site->Box[2]->setText("");
    QTest::mouseClick(site->OK, Qt::LeftButton);
    EXPECT_EQ(f.Titles().back(), "Blank field is not acceptable.");

    // OK with no circle chosen still saves the sites.
    site->Box[1]->setText("/proc/backup-g"); // another file system than the data's
    site->Box[2]->setText("  /proc/usb  ");
    f.Prompter.Clear();
    QTest::mouseClick(site->OK, Qt::LeftButton);
    EXPECT_EQ(f.Titles().back(), "No site chosen");
    // Read again from the data folder, not from the session, to prove that the sites were written.
    // The saved list runs one ahead of the boxes: Box[1] is saved[2] and Box[2] is saved[3]. The
    // spaces typed around "/proc/usb" are gone in the saved value.
    const auto saved = store::ReadPracticeSettings(OpenDataSet(f.Data)).Settings.OtherBackupSites;
    EXPECT_EQ(saved[2], "/proc/backup-g");
    EXPECT_EQ(saved[3], "/proc/usb");
    SaveScreenshot(site, "Backup_OtherBackupSiteFrm");

    // Site "A:" is the floppy drive's folder; the backup goes in a folder of its own there.
    site->BackupSiteOption[0]->setChecked(true);
    f.Prompter.Clear();
    QTest::mouseClick(site->OK, Qt::LeftButton);
    EXPECT_EQ(f.Titles(), (std::vector<std::string>{"Ready for backup", "Backup is complete"}));
    EXPECT_NE(f.Prompter.History()[0].Text.find("The backup will be placed in A:\\PayrollBackup."), std::string::npos);
    EXPECT_TRUE(fs::exists(f.Floppy / SiteFolderName / "Payroll.zip"));
    // A backup to another site sets the same session flag as one to the floppy.
    EXPECT_EQ(session.BackupTakenThisSession, -1);
    EXPECT_FALSE(site->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(s->isVisible());

    // The restore screen reads it back.
    f.Write("Monthly.p07", "changed");
    s->BackuporRestoreOption[1]->setChecked(true);
    QTest::mouseClick(s->OK, Qt::LeftButton);
    // The pointer is looked up again because the earlier site screen has closed. The same form
    // serves both operations, and its title tells which one it was opened for.
    site = Shown<backup::ui::Backup_OtherSiteFrm>();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->windowTitle(), "Site of Payroll Backup");
    SaveScreenshot(site, "Backup_OtherRestoreSiteFrm");
    site->BackupSiteOption[0]->setChecked(true);
    f.Prompter.Clear();
    QTest::mouseClick(site->OK, Qt::LeftButton);
    EXPECT_EQ(f.Titles().front(), "Restoring a previous Payroll Backup. ");
    EXPECT_EQ(f.Titles().back(), "Restoring of disc is complete");
    EXPECT_EQ(endedProgram, 1);
    EXPECT_EQ(restarted, 0);
    EXPECT_NE(f.DataSet().at("Monthly.p07"), "changed");
}

// The meter is gone before the closing message of a floppy or site backup or restore; a restore has its
// buttons back by then, a backup gets them after the message.
TEST_F(BackupScreens, TheMeterIsGoneUnderTheClosingMessage) {
    // Adds to each title what the screen looks like at the moment the message is given, which the
    // prompter's own history could not show afterwards. The state is taken before the base class
    // handles the message.
    struct Watching : platform::ScriptedPrompter {
        std::function<std::string()> State;
        std::vector<std::string> Seen;
        void Tell(const std::string& title, const std::string& text, platform::Icon icon) override {
            Seen.push_back(title + (State ? State() : std::string()));
            ScriptedPrompter::Tell(title, text, icon);
        }
    } prompter;
    // Filled in by hand because Context() ties the screens to f.Prompter, and this test needs its
    // own prompter.
    backup::ui::BackupScreenContext c{session, prompter, screen};
    c.ConfirmAccess = [](QWidget*) { return true; };
    c.RestartProgram = [this] { ++restarted; };
    c.EndProgram = [this] { ++endedProgram; };
    c.Today = [] { return std::string("14/12/2007"); };
    QWidget* running = nullptr;
    // Holds running by reference, so one function serves each screen in turn. The pointer must be
    // set before OK is pressed, as the messages come during the click.
    prompter.State = [&running] {
        const bool meter = running->findChild<QProgressBar*>("backupgauge")->isVisible();
        bool buttons = true;
        // Only OK and Cancel count, and one disabled button of the two is enough to drop the
        // words. With the meter hidden and both enabled, "Backup is complete" would be recorded as
        // "Backup is complete with the buttons".
        for (auto* b : running->findChildren<QPushButton*>())
            if (b->text() == "OK" || b->text() == "Cancel") buttons = buttons && b->isEnabled();
        return std::string(meter ? " over the meter" : "") + (buttons ? " with the buttons" : "");
    };
    // Operation 0 backs up and 1 restores; site 0 is the floppy and 2 another site. For another
    // site the run starts from the site screen, so running moves on to it before its OK is
    // pressed. The ASSERT leaves only this lambda, not the test.
    auto open = [&](int operation, int site) {
        auto* s = new Backup_MainFrm(c, nullptr);
        s->show();
        s->BackuporRestoreOption[operation]->setChecked(true);
        s->SiteOption[site]->setChecked(true);
        running = s;
        QTest::mouseClick(s->OK, Qt::LeftButton);
        if (site != 2) return;
        auto* sites = Shown<backup::ui::Backup_OtherSiteFrm>();
        ASSERT_NE(sites, nullptr);
        sites->BackupSiteOption[0]->setChecked(true);
        running = sites;
        QTest::mouseClick(sites->OK, Qt::LeftButton);
        // After a site run the main screen may be given back, so it is closed here before the next
        // call opens another.
        s->close();
    };
    open(0, 0);
    open(1, 0);
    open(0, 2);
    open(1, 2);
    // Only messages that pass through Tell are recorded, so the "Ready for backup" title that a
    // site backup also raises is not in the list. A title with nothing added means that the meter
    // was hidden while the buttons were still disabled.
    EXPECT_EQ(prompter.Seen, (std::vector<std::string>{"Backup is complete", "Restoring of disc is complete with the buttons",
                                                       "Backup is complete",
                                                       "Restoring of disc is complete with the buttons"}));
    EXPECT_EQ(endedProgram, 2);
}

TEST_F(BackupScreens, SiteOnTheProgramsOwnDiscKeepsTheSiteScreenAndItsPathWithoutSaving) {
    auto* s = Open();
    s->SiteOption[2]->setChecked(true);
    QTest::mouseClick(s->OK, Qt::LeftButton);
    auto* site = Shown<backup::ui::Backup_OtherSiteFrm>();
    ASSERT_NE(site, nullptr);
    // A folder next to the data folder, so it lies on the same disc and must be refused. The path
    // is made absolute first because a relative one might have no parent to take.
    const QString typed = QString::fromStdString((fs::absolute(f.Data).parent_path() / "backups").string());
    site->Box[1]->setText(typed);
    QTest::mouseClick(site->OK, Qt::LeftButton);
    EXPECT_EQ(f.Titles().back(), "Not current hard disc.");
    // The clerk puts the path right where it was typed, rather than typing it all again.
    ASSERT_EQ(Shown<backup::ui::Backup_OtherSiteFrm>(), site);
    EXPECT_EQ(site->Box[1]->text(), typed);
    EXPECT_EQ(site->focusWidget(), site->Box[1]);
    EXPECT_FALSE(s->isEnabled());
    // Box[1] is kept at index 2 of the saved list; it still holds the "A:" it had before, so the
    // refused path was not written.
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(f.Data)).Settings.OtherBackupSites[2], "A:");
}

TEST_F(BackupScreens, ASiteIsChosenByKeys) {
    auto* s = Open();
    s->SiteOption[2]->setChecked(true);
    QTest::mouseClick(s->OK, Qt::LeftButton);
    auto* site = Shown<backup::ui::Backup_OtherSiteFrm>();
    ASSERT_NE(site, nullptr);
    site->activateWindow();
    site->Box[0]->setFocus();
    // Tab has to reach the circle even though no site is chosen yet; Space then chooses it.
    QTest::keyClick(site->Box[0], Qt::Key_Tab);
    ASSERT_EQ(site->focusWidget(), site->BackupSiteOption[0]);
    QTest::keyClick(site->BackupSiteOption[0], Qt::Key_Space);
    EXPECT_TRUE(site->BackupSiteOption[0]->isChecked());
    // Tab goes on to the next site's box.
    QTest::keyClick(site->BackupSiteOption[0], Qt::Key_Tab);
    EXPECT_EQ(site->focusWidget(), site->Box[1]);
    // Enter goes from box to box, and from the third to OK without pressing it.
    QTest::keyClick(site->Box[1], Qt::Key_Return);
    EXPECT_EQ(site->focusWidget(), site->Box[2]);
    QTest::keyClick(site->Box[2], Qt::Key_Return);
    EXPECT_EQ(site->focusWidget(), site->OK);
    // In the site screen test each press of OK raised a message, so an empty history here shows
    // that Enter only moved the focus to OK.
    EXPECT_TRUE(f.Titles().empty());
    EXPECT_TRUE(site->isVisible());
}

TEST_F(BackupScreens, EmergencyScreenFromAltF5) {
    // The good contents are kept and archived before the file is damaged. In any other order the
    // archive would hold the damaged file and the comparison at the end would prove nothing.
    const std::string monthly = f.DataSet().at("Monthly.p07");
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 7);
    f.Write("Monthly.p07", "damaged");
    auto* s = Open();
    QTest::keyClick(s, Qt::Key_F5, Qt::AltModifier);
    auto* e = Shown<backup::ui::Backup_EmergencyZipFrm>();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(e->MonthList->count(), 12);

    // No option is chosen yet, which gives "No Selection". Further down, an option without a month
    // gives "Error", so the two gaps are told apart.
    QTest::mouseClick(e->OK, Qt::LeftButton);
    EXPECT_EQ(f.Titles().back(), "No Selection");
    e->OptionBtn[1]->setChecked(true);
    EXPECT_EQ(e->MonthList->count(), 0);
    EXPECT_FALSE(e->MonthList->isEnabled());
    e->OptionBtn[0]->setChecked(true);
    ASSERT_EQ(e->MonthList->count(), 12);
    // Rows count from 0, so item(6) is the seventh month, matching the 7 given to
    // MakePayrunArchives and the p07 of the damaged file.
    EXPECT_EQ(e->MonthList->item(6)->text().trimmed(), "October");
    // A refusal gives the focus back to OK, where it was.
    QApplication::setActiveWindow(e);
    e->OK->setFocus();
    QTest::keyClick(e->OK, Qt::Key_Space);
    EXPECT_EQ(f.Titles().back(), "Error");
    EXPECT_EQ(e->focusWidget(), e->OK);
    e->MonthList->item(6)->setSelected(true);
    SaveScreenshot(e, "Backup_EmergencyZipFrm");
    f.Prompter.Clear();
    QTest::mouseClick(e->OK, Qt::LeftButton);
    EXPECT_EQ(f.Titles(), (std::vector<std::string>{"Warning", "Success"}));
    EXPECT_EQ(f.DataSet().at("Monthly.p07"), monthly);
    // This restore asks for a restart, whereas those from floppy, site and CD ask for the program
    // to end. Here the request is only counted, so the emergency screen is still up for the Cancel
    // below.
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the normal pointer again

    // Cancel closes both screens and gives the menu back.
    e = Shown<backup::ui::Backup_EmergencyZipFrm>();
    ASSERT_NE(e, nullptr);
    QTest::mouseClick(e->Cancel, Qt::LeftButton);
    EXPECT_EQ(Shown<backup::ui::Backup_EmergencyZipFrm>(), nullptr);
    EXPECT_EQ(Shown<Backup_MainFrm>(), nullptr);
    EXPECT_EQ(backToMenu, 1);
}

// The month list is white while months can be chosen; for the other two options it is emptied, disabled
// and shows the form's own colour, as the screen shows it.
TEST_F(BackupScreens, EmergencyMonthListTakesTheFormColourWhenNotInUse) {
    // Set before Open(), since the context that carries the screen settings is made there.
    screen.FormBackColour = {192, 192, 192};
    auto* s = Open();
    QTest::keyClick(s, Qt::Key_F5, Qt::AltModifier);
    auto* e = Shown<backup::ui::Backup_EmergencyZipFrm>();
    ASSERT_NE(e, nullptr);
    // Grabs the list as it is drawn, so the test sees the painted colour and not just a palette or
    // style setting.
    auto shown = [e] {
        const QImage image = e->MonthList->grab().toImage();
        return image.pixelColor(image.width() - 6, image.height() / 2); // beside the months, inside the frame
    };
    // The option that uses the list stands between the two that do not, so the colour is seen
    // changing both ways: grey to white, then white to grey.
    const struct {
        int Option;
        QColor Colour;
        bool InUse;
    } cases[] = {
        {1, QColor(192, 192, 192), false}, {0, QColor(Qt::white), true}, {2, QColor(192, 192, 192), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Option);
        e->OptionBtn[c.Option]->setChecked(true);
        EXPECT_EQ(shown(), c.Colour);
        EXPECT_EQ(e->MonthList->isEnabled(), c.InUse);
        EXPECT_EQ(e->MonthList->count(), c.InUse ? 12 : 0);
    }
}

TEST_F(BackupScreens, EmergencyScreenOpensItsHelpOnF1AndCancelsOnEscape) {
    std::vector<QString> opened;
    // The opener is set for the whole program and writes to a local vector, so it is cleared at
    // the end of the test; a later F1 would otherwise write to a vector that no longer exists.
    common::ui::SetHelpOpener([&opened](const QString& topic) { opened.push_back(topic); },
                              [](const QString&) { return true; });
    auto* s = Open();
    QTest::keyClick(s, Qt::Key_F5, Qt::AltModifier);
    auto* e = Shown<backup::ui::Backup_EmergencyZipFrm>();
    ASSERT_NE(e, nullptr);
    QApplication::setActiveWindow(e);
    e->OptionBtn[1]->setFocus();
    QTest::keyClick(e->OptionBtn[1], Qt::Key_F1);
    EXPECT_EQ(opened, std::vector<QString>{"Backup_EmergencyZipFrm"});
    // No key stands for OK: F2 restores nothing.
    QTest::keyClick(e->OptionBtn[1], Qt::Key_F2);
    EXPECT_TRUE(f.Titles().empty());
    QTest::keyClick(e->OptionBtn[1], Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Shown<backup::ui::Backup_EmergencyZipFrm>(), nullptr);
    EXPECT_EQ(Shown<Backup_MainFrm>(), nullptr);
    EXPECT_EQ(backToMenu, 1);
    common::ui::SetHelpOpener({}, {});
}

// The window's own close must do the same as Cancel: take the main screen down too and give the
// menu back once, not once for each screen.
TEST_F(BackupScreens, ClosingTheEmergencyScreenByTheWindowGivesTheMenuBack) {
    auto* s = Open();
    QTest::keyClick(s, Qt::Key_F5, Qt::AltModifier);
    auto* e = Shown<backup::ui::Backup_EmergencyZipFrm>();
    ASSERT_NE(e, nullptr);
    e->close(); // as Alt+F4 or the title bar's close does
    Settle();
    EXPECT_EQ(Shown<backup::ui::Backup_EmergencyZipFrm>(), nullptr);
    EXPECT_EQ(Shown<Backup_MainFrm>(), nullptr);
    EXPECT_EQ(backToMenu, 1);
}

// Opens the CD backup or restore screen from the backup screen.
template <class T> T* OpenCDScreen(Backup_MainFrm* s, bool backup) {
    // T must fit the direction: Backup_CDFormFrm for a backup, Backup_RestoreCDForm for a restore.
    // With the wrong type the search finds nothing and returns null, which callers have to check.
    s->BackuporRestoreOption[backup ? 0 : 1]->setChecked(true);
    s->SiteOption[1]->setChecked(true);
    s->OK->click();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<T*>(w); screen && screen->isVisible()) return screen;
    return nullptr;
}

// A write that fails or runs too long is reported, and the screen closes as Cancel does.
TEST_F(BackupScreens, AFailedOrOverlongCDWriteClosesTheScreenAsCancelDoes) {
    // The script sleeps for 30 seconds against a limit of 300 ms, so the write is sure to run
    // over. exec puts sleep in the shell's place, so stopping the process that was started stops
    // the sleep itself and leaves no child behind.
    const fs::path script = f.Root / "hanging-writer";
    std::ofstream(script) << "#!/bin/sh\nexec sleep 30\n";
    fs::permissions(script, fs::perms::owner_all);
    auto context = Context();
    auto* s = new Backup_MainFrm(
        [&] {
            auto c = Context();
            c.DiscWriter =
                std::make_shared<platform::XorrisoDiscWriter>(script, std::chrono::milliseconds(300));
            return c;
        }(),
        nullptr);
    s->show();
    auto* cd = OpenCDScreen<backup::ui::Backup_CDFormFrm>(s, true);
    ASSERT_NE(cd, nullptr);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(cd->DrivesCombo->count(), 1);
    cd->ImageBox->setText(QString::fromStdString((f.Root / "backup.iso").string()));
    SaveScreenshot(cd, "Backup_CDFormFrm");
    // The spy is attached before the click so that the signal cannot be missed.
    QSignalSpy ended(cd, &backup::ui::Backup_CDFormFrm::WriteEnded);
    cd->OK->click();
    // The click returns while the write is still going on, so the checks on the disabled buttons
    // and the refused close need no hook.
    EXPECT_TRUE(cd->Writing());
    EXPECT_FALSE(cd->OK->isEnabled());
    EXPECT_FALSE(cd->Cancel->isEnabled());
    cd->close(); // not while it writes
    EXPECT_TRUE(cd->isVisible());
    ASSERT_TRUE(ended.wait(20000));
    // The first argument of the first signal tells whether the write succeeded.
    EXPECT_FALSE(ended.first().first().toBool());
    EXPECT_EQ(f.Titles().back(), "Error in backup.");
    EXPECT_NE(f.Prompter.History().back().Text.find("was stopped"), std::string::npos);
    EXPECT_FALSE(fs::exists(f.Root / "backup.iso"));
    EXPECT_NE(session.BackupTakenThisSession, -1);
    Settle();
    EXPECT_EQ(Shown<backup::ui::Backup_CDFormFrm>(), nullptr);
    // Only the CD screen goes after a failed write; the main backup screen is given back. The CD
    // restore differs, as there the main screen closes as well.
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BackupScreens, CDBackupAndRestoreThroughTheScreens) {
    // This test writes and reads a real image, so it needs the xorriso program and is skipped
    // where there is none.
    if (platform::FindXorriso().empty()) GTEST_SKIP() << "xorriso is not installed";
    auto* s = Open();
    auto* cd = OpenCDScreen<backup::ui::Backup_CDFormFrm>(s, true);
    ASSERT_NE(cd, nullptr);
    for (QPushButton* b : {cd->OK, cd->Cancel, cd->Help})
        EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
    const fs::path image = f.Root / "backup.iso";
    cd->ImageBox->setText(QString::fromStdString(image.string()));
    QSignalSpy ended(cd, &backup::ui::Backup_CDFormFrm::WriteEnded);
    cd->OK->click();
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_TRUE(ended.first().first().toBool()) << f.Prompter.History().back().Text;
    EXPECT_EQ(f.Titles().back(), "Backup is complete");
    EXPECT_EQ(session.BackupTakenThisSession, -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Settle();
    // A completed backup closes the main screen too, unlike the failed write above.
    EXPECT_EQ(Shown<Backup_MainFrm>(), nullptr);
    EXPECT_TRUE(fs::exists(image));

    f.Write("Employee.p07", "damaged");
    s = Open();
    auto* restore = OpenCDScreen<backup::ui::Backup_RestoreCDForm>(s, false);
    ASSERT_NE(restore, nullptr);
    // The drive box takes a typed path, so the image file stands in for a disc in a drive.
    restore->DrivesCombo->setEditText(QString::fromStdString(image.string()));
    SaveScreenshot(restore, "Backup_RestoreCDForm");
    // Unlike the backup, the restore has finished when the click returns, so its results are
    // checked without waiting for a signal.
    restore->OK->click();
    EXPECT_EQ(f.Titles().back(), "Restoring of disc is complete") << f.Prompter.History().back().Text;
    for (QPushButton* b : {restore->OK, restore->Cancel, restore->Help})
        EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
    EXPECT_EQ(endedProgram, 1);
    EXPECT_EQ(restarted, 0);
    EXPECT_NE(platform::ReadWholeFile(f.Data / "Employee.p07", TestFileBound), "damaged");
    EXPECT_TRUE(restore->OK->isEnabled());
    EXPECT_EQ(restore->CopyFilesMeter->value(), restore->CopyFilesMeter->maximum());
    EXPECT_EQ(restore->CopyFilesMeter->maximum(), 100);
}

TEST_F(BackupScreens, WithoutACDWriterTheCDBackupSaysSoAndCloses) {
    // Only Available() matters here: it reports that there is no writer. The other overrides do
    // nothing.
    struct NoWriter : platform::DiscWriter {
        bool Available() const override { return false; }
        void WriteImage(const platform::Folder&, const std::vector<platform::DiscFile>&, const std::string&,
                        const platform::Folder&,
                        const std::string&) override {}
        std::vector<std::string> ListImage(const platform::Folder&, const std::string&) override { return {}; }
        void ExtractFromImage(const platform::Folder&, const std::string&, const std::vector<std::string>&,
                              const platform::Folder&) override {}
    };
    auto c = Context();
    c.DiscWriter = std::make_shared<NoWriter>();
    auto* s = new Backup_MainFrm(c, nullptr);
    s->show();
    auto* cd = OpenCDScreen<backup::ui::Backup_CDFormFrm>(s, true);
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->DrivesCombo->count(), 0);
    // Said, and closed, once the screen is up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown<backup::ui::Backup_CDFormFrm>() == nullptr; }, 5000));
    Settle();
    ASSERT_FALSE(f.Titles().empty());
    EXPECT_EQ(f.Titles().back(), "Error in setup");
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(s->isVisible());
}

// Cancel on the CD restore closes both screens, while leaving the CD backup brings the main backup
// screen back.
TEST_F(BackupScreens, CancelOnTheCDRestoreGoesBackToTheMenu) {
    auto* s = Open();
    auto* restore = OpenCDScreen<backup::ui::Backup_RestoreCDForm>(s, false);
    ASSERT_NE(restore, nullptr);
    restore->Cancel->click();
    Settle();
    EXPECT_EQ(Shown<backup::ui::Backup_RestoreCDForm>(), nullptr);
    EXPECT_EQ(Shown<Backup_MainFrm>(), nullptr);
    EXPECT_EQ(backToMenu, 1);
}

// The drive list of the CD backup is white, as the restore's is, not the grey face of a button.
TEST_F(BackupScreens, TheCDDriveListsAreWhite) {
    for (const bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "backup" : "restore");
        auto* s = Open();
        // The two arms of the conditional are pointers to different classes; with one cast to
        // QWidget*, the other converts to it and the expression has one type.
        QWidget* screen = backup ? static_cast<QWidget*>(OpenCDScreen<backup::ui::Backup_CDFormFrm>(s, true))
                                 : OpenCDScreen<backup::ui::Backup_RestoreCDForm>(s, false);
        ASSERT_NE(screen, nullptr);
        auto* list = screen->findChild<QComboBox*>("DrivesCombo");
        ASSERT_NE(list, nullptr);
        const QImage image = list->grab().toImage();
        // Left of the arrow, below the text, inside the frame.
        for (const QPoint at : {QPoint(image.width() / 2, image.height() - 4), QPoint(6, 4)})
            EXPECT_EQ(image.pixelColor(at), QColor(Qt::white)) << at.x() << "," << at.y();
        screen->close();
        s->close();
        Settle();
    }
}

// A disc that cannot be read closes the restore and the backup screen, back to the main menu; a refusal
// of the disc leaves the restore open for another.
TEST_F(BackupScreens, ADiscThatCannotBeReadClosesTheCDRestoreAsCancelDoes) {
    // The reader prints an error and exits with 1, so each attempt to read a disc fails without
    // xorriso being installed.
    const fs::path reader = f.Root / "failing-reader";
    std::ofstream(reader) << "#!/bin/sh\necho 'cannot read' >&2\nexit 1\n";
    fs::permissions(reader, fs::perms::owner_all);
    const fs::path image = f.Root / "backup.iso";
    // The contents do not matter, as the reader never looks at them, but the file has to exist. A
    // missing path gives "No CD in drive", as the first attempt below shows, and the reader's
    // failure would not be reached.
    std::ofstream(image) << "not read here";
    auto c = Context();
    c.DiscWriter = std::make_shared<platform::XorrisoDiscWriter>(reader, std::chrono::milliseconds(5000));
    auto* s = new Backup_MainFrm(c, nullptr);
    s->show();
    auto* restore = OpenCDScreen<backup::ui::Backup_RestoreCDForm>(s, false);
    ASSERT_NE(restore, nullptr);
    restore->DrivesCombo->setEditText(QString::fromStdString((f.Root / "no-such-disc").string()));
    restore->OK->click();
    EXPECT_EQ(f.Titles().back(), "No CD in drive");
    Settle();
    // The same restore screen must still be open, with OK usable, so that another disc can be
    // tried.
    ASSERT_EQ(Shown<backup::ui::Backup_RestoreCDForm>(), restore);
    EXPECT_TRUE(restore->OK->isEnabled());

    restore->DrivesCombo->setEditText(QString::fromStdString(image.string()));
    restore->OK->click();
    EXPECT_EQ(f.Titles().back(), "Error");
    Settle();
    EXPECT_EQ(Shown<backup::ui::Backup_RestoreCDForm>(), nullptr);
    EXPECT_EQ(Shown<Backup_MainFrm>(), nullptr);
    EXPECT_EQ(backToMenu, 1);
    EXPECT_EQ(restarted, 0);
}

// Enter in the drive box starts no restore; only OK (or Enter on a button with the focus) does.
TEST_F(BackupScreens, EnterInTheCDRestoresDriveBoxStartsNothing) {
    auto* s = Open();
    auto* restore = OpenCDScreen<backup::ui::Backup_RestoreCDForm>(s, false);
    ASSERT_NE(restore, nullptr);
    QApplication::setActiveWindow(restore);
    // By default an editable QComboBox adds typed text to its list on Enter, so the count is taken
    // beforehand to prove that this one does not.
    const int listed = restore->DrivesCombo->count();
    restore->DrivesCombo->setFocus();
    restore->DrivesCombo->setEditText(QString::fromStdString((f.Root / "no-such-disc").string()));
    QTest::keyClick(restore->DrivesCombo, Qt::Key_Return);
    EXPECT_TRUE(f.Titles().empty());
    EXPECT_EQ(restore->DrivesCombo->count(), listed); // nothing typed is added to the drives
    // The same path is still in the box. Enter on OK now gives the missing disc message, which
    // shows that the earlier silence came from where the focus was, not from the path.
    restore->OK->setFocus();
    QTest::keyClick(restore->OK, Qt::Key_Return);
    ASSERT_FALSE(f.Titles().empty());
    EXPECT_EQ(f.Titles().back(), "No CD in drive");
}

} // namespace
