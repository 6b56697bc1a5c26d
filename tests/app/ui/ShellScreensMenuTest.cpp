// The employee screens from the menu, its keys, the service mode and the password check.
#include "ShellScreensFixture.h"

namespace {

TEST_F(ShellScreens, LeaverButtonOpensTheLeavingDateScreen) {
    shipped.AddEmployee(1, "Ann", "Smith");
    std::vector<employees::ui::EmployeeScreenMode> modes;
    QPointer<QWidget> made;
    const auto realFactory = app::ui::LeavingDateScreenFactory();
    app::ui::LeavingDateScreenFactory() = [&](const employees::ui::EmployeeScreenLink& link,
                                              const QWidget* opener) {
        modes.push_back(link.Mode);
        EXPECT_EQ(opener, Menu()->Button("Leave_Btn"));
        made = new QWidget(common::ui::ScreenParent(opener), Qt::Dialog);
        made->setAttribute(Qt::WA_DeleteOnClose);
        return made.data();
    };
    LogIn();
    app::ui::LeavingDateScreenFactory() = realFactory;
    ASSERT_TRUE(Menu()->Button("Leave_Btn")->isEnabled());
    QTest::mouseClick(Menu()->Button("Leave_Btn"), Qt::LeftButton);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0], employees::ui::EmployeeScreenMode::Leaver);
    EXPECT_FALSE(Menu()->isEnabled());
    ASSERT_TRUE(made);
    made->close(); // however it closes, the menu comes back
    EXPECT_TRUE(QTest::qWaitFor([&] { return Menu()->isEnabled(); }, 2000));
}

// Alt+H changes an employee and Alt+C calculates: no two buttons share a letter.
TEST_F(ShellScreens, MenuAccessLettersOpenTheirOwnScreens) {
    shipped.AddEmployee(1, "Ann", "Smith");
    LogIn();
    QApplication::setActiveWindow(Menu()->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Menu()->window()));
    // A button pressed by its letter clicks a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>(); }, 2000));
    EXPECT_EQ(OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>(), nullptr);
    QTest::mouseClick(OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>()->Cancel, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isEnabled(); }, 2000));
    QApplication::setActiveWindow(Menu()->window());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>(); }, 2000));
    EXPECT_EQ(OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>(), nullptr);
    OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>()->close();
}

// The leaver screen opens with its OK ready, as the chooser does.
TEST_F(ShellScreens, LeaverScreenOpensOnItsOK) {
    shipped.AddEmployee(1, "Ann", "Smith");
    LogIn();
    QTest::mouseClick(Menu()->Button("Leave_Btn"), Qt::LeftButton);
    auto* screen = OpenScreen<employees::ui::Employee_LeavingDateFrm>();
    ASSERT_NE(screen, nullptr);
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    EXPECT_EQ(QApplication::focusWidget(), screen->OK);
    screen->close();
}

TEST_F(ShellScreens, ChooseEmployeeEscapeGivesTheMenuBack) {
    shipped.AddEmployee(1, "Ann", "Smith");
    LogIn();
    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    auto* chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    QApplication::setActiveWindow(chooser);
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    QTest::keyClick(chooser, Qt::Key_Escape);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>(), nullptr);
}

TEST_F(ShellScreens, ServiceModeScreenOnCtrlShiftAltF11) {
    LogIn();
    QTest::keyClick(Menu(), Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto* screen = OpenScreen<app::ui::Miscellaneous_SetIRTest>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Set Revenue Test Facility");
    EXPECT_TRUE(screen->Option1[0]->isChecked());
    EXPECT_TRUE(Menu()->isEnabled()); // the menu is not disabled by this screen
    SaveScreenshot(screen, "Miscellaneous_SetIRTest");

    screen->Option1[1]->setChecked(true);
    prompter.QueueAnswer(Answer::No);
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Not for routine use!");
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(session.ServiceMode, 0);

    prompter.QueueAnswer(Answer::Yes);
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_EQ(session.ServiceMode, 1);
    EXPECT_EQ(session.UseHMRCTestSite, -1);
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(shipped.Folder.Path)), 1);
    EXPECT_EQ(OpenScreen<app::ui::Miscellaneous_SetIRTest>(), nullptr);
    EXPECT_TRUE(Menu()->isEnabled());
}

// The setting goes only to the data set the program opened: with the data folder moved aside while the
// program is open and a link to another folder left at its name, nothing is written there or by the
// name; once the lock file is replaced, the setting is refused and nothing is written anywhere.
TEST_F(ShellScreens, ServiceModeIsStoredOnlyInTheDataSetOpen) {
    namespace fs = std::filesystem;
    LogIn();
    TempFolder elsewhere;
    const fs::path data = shipped.Folder.Path, moved = data.string() + "-moved";
    fs::rename(data, moved);
    fs::create_directory_symlink(elsewhere.Path, data);
    struct PutBack {
        fs::path Data, Moved;
        ~PutBack() {
            fs::remove(Data);
            fs::rename(Moved, Data);
        }
    } putBack{data, moved};

    auto choose = [&](int option) {
        QTest::keyClick(Menu(), Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        auto* screen = OpenScreen<app::ui::Miscellaneous_SetIRTest>();
        ASSERT_NE(screen, nullptr);
        screen->Option1[option]->setChecked(true);
        prompter.QueueAnswer(Answer::Yes);
        QTest::mouseClick(screen->OK, Qt::LeftButton);
        if (screen->isVisible()) screen->close();
    };
    choose(1);
    EXPECT_EQ(session.ServiceMode, 1);
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(moved)), 1);
    EXPECT_TRUE(fs::is_empty(elsewhere.Path));

    fs::remove(moved / store::DataSetLockFileName);
    std::ofstream(moved / store::DataSetLockFileName) << "";
    prompter.Clear();
    choose(2);
    EXPECT_EQ(LastTitle(), "Error");
    EXPECT_EQ(session.ServiceMode, 1);
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(moved)), 1);
    EXPECT_TRUE(fs::is_empty(elsewhere.Path));
}

// The menu stays usable beside the service-mode screen; a screen opened from it meanwhile keeps the menu
// disabled when the service-mode screen closes, until that screen itself closes.
TEST_F(ShellScreens, ServiceModeScreenLeavesTheMenuToTheScreenItOpens) {
    LogIn();
    QTest::keyClick(Menu(), Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto* service = OpenScreen<app::ui::Miscellaneous_SetIRTest>();
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(Menu()->isEnabled());
    QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
    auto* backupScreen = OpenScreen<backup::ui::Backup_MainFrm>();
    ASSERT_NE(backupScreen, nullptr);
    EXPECT_FALSE(Menu()->isEnabled());
    QTest::mouseClick(service->Cancel, Qt::LeftButton);
    EXPECT_EQ(OpenScreen<app::ui::Miscellaneous_SetIRTest>(), nullptr);
    EXPECT_FALSE(Menu()->isEnabled()); // the backup screen is still open
    QTest::mouseClick(backupScreen->Cancel, Qt::LeftButton);
    EXPECT_TRUE(Menu()->isEnabled());
}

TEST_F(ShellScreens, ServiceModeTestInLiveOpensOnLiveAndOkReturnsToLive) {
    app::WriteServiceMode(OpenDataSet(shipped.Folder.Path), 2);
    LogIn();
    EXPECT_EQ(session.UseHMRCTestInLive, -1);
    QTest::keyClick(Menu(), Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto* screen = OpenScreen<app::ui::Miscellaneous_SetIRTest>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Option1[0]->isChecked());
    prompter.Clear();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    QTest::keyClick(screen, Qt::Key_F2);
    EXPECT_TRUE(prompter.History().empty()); // live asks nothing
    EXPECT_EQ(session.ServiceMode, 0);
    EXPECT_EQ(session.UseHMRCTestInLive, 0);
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(shipped.Folder.Path)), 0);
}

TEST_F(ShellScreens, ServiceModeKeysAgainBringTheOneScreenToTheFront) {
    LogIn();
    auto serviceScreens = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<app::ui::Miscellaneous_SetIRTest*>(w) && w->isVisible()) ++n;
        return n;
    };
    const auto keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QTest::keyClick(Menu(), Qt::Key_F11, keys);
    auto* first = OpenScreen<app::ui::Miscellaneous_SetIRTest>();
    ASSERT_NE(first, nullptr);
    QApplication::setActiveWindow(mainWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QTest::keyClick(Menu(), Qt::Key_F11, keys);
    EXPECT_EQ(serviceScreens(), 1);
    EXPECT_EQ(OpenScreen<app::ui::Miscellaneous_SetIRTest>(), first);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));

    QTest::mouseClick(first->Cancel, Qt::LeftButton);
    EXPECT_EQ(serviceScreens(), 0);
    QApplication::setActiveWindow(mainWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QTest::keyClick(Menu(), Qt::Key_F11, keys); // closed: the keys open it afresh
    EXPECT_EQ(serviceScreens(), 1);
}

TEST_F(ShellScreens, MainWindowFillsTheAvailableAreaAndTheMenuFillsIt) {
    LogIn();
    // The frame comes a little after the window shows; the window then makes room for it.
    const QRect area = mainWindow->screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindow->frameGeometry() == area; }, 3000))
        << mainWindow->frameGeometry().width() << "x" << mainWindow->frameGeometry().height();
    EXPECT_NE(mainWindow->geometry(), area);           // the frame and title bar are inside the area
    EXPECT_EQ(Menu()->geometry(), mainWindow->rect()); // no band below or beside the menu
    EXPECT_EQ(Menu()->MainImage->geometry(), Menu()->rect());
}

TEST_F(ShellScreens, OpenerSetUpRunsAfterTheChecksBeforeTheScreenShows) {
    LogIn();
    auto dialog = [&] {
        auto* w = new QWidget(mainWindow.get(), Qt::Dialog);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(300, 120);
        return w;
    };
    QPointer<QWidget> print;
    bool shownAtSetUp = true;
    int periodAtSetUp = -1;
    shipped.Data.WriteCurrentTaxPeriod(4);
    Menu()->SetOpener(
        "PrintBtn", [&](QWidget*) { return print ? print.data() : (print = dialog()).data(); },
        [&](QWidget* screen) {
            shownAtSetUp = screen->isVisible();
            periodAtSetUp = session.CurrentTaxPeriod;
            return true;
        });
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    EXPECT_FALSE(shownAtSetUp);
    EXPECT_EQ(periodAtSetUp, 4); // the menu's own step came first
    EXPECT_TRUE(print->isVisible());
    EXPECT_EQ(session.PrintMenuLoaded, -1);
    EXPECT_FALSE(Menu()->isEnabled());

    // A set-up that fails leaves the menu enabled and shows nothing.
    shell.EnableMenu();
    QPointer<QWidget> chart;
    Menu()->SetOpener(
        "Scheduler", [&](QWidget*) { return (chart = dialog()).data(); }, [](QWidget*) { return false; });
    QTest::mouseClick(Menu()->Button("Scheduler"), Qt::LeftButton);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_FALSE(chart->isVisible());
    EXPECT_EQ(session.SchedulerLoaded, 0);
    EXPECT_EQ(session.SchedulerOpen, 0);

    QPointer<QWidget> notices;
    Menu()->SetOpener(
        "BackupRestore", [&](QWidget*) { return (notices = dialog()).data(); },
        [](QWidget*) { return false; });
    QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(notices.isNull()); // not kept loaded: closed again
    EXPECT_TRUE(Menu()->isEnabled());

    // A screen said to open 6000 twips wide, level with the top row of buttons (the month list), does.
    QPointer<QWidget> months;
    Menu()->SetOpener("Calculate", [&](QWidget*) { return (months = dialog()).data(); });
    Menu()->SetPlace("Calculate", {.WidthTwips = 6000, .LevelWithTopRow = true});
    QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
    ASSERT_TRUE(months);
    EXPECT_EQ(months->width(), common::ui::TwipsToPixelsX(6000, months));
    EXPECT_NEAR(months->pos().y(), Menu()->Button("NewEmployeeButton")->mapToGlobal(QPoint()).y(), 1);

    // The scheduler, once ready, stands over the inside of the main window.
    shell.EnableMenu();
    Menu()->SetOpener(
        "Scheduler", [&](QWidget*) { return chart.data(); }, [](QWidget*) { return true; });
    Menu()->SetPlace("Scheduler", {.OverMenu = true});
    QTest::mouseClick(Menu()->Button("Scheduler"), Qt::LeftButton);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->pos(), Menu()->mapToGlobal(QPoint()));
    EXPECT_EQ(session.SchedulerLoaded, -1);
    EXPECT_EQ(session.SchedulerOpen, -1);
}

// The main window closed by the window manager (its close box, Alt+F4) asks what the menu's Quit asks, with
// the backup reminder where no backup was taken, and No keeps the program; while the scheduler is open it is
// refused; before the login is over it ends at once, as the login's Escape does; the program's own close
// of the window asks nothing.
TEST_F(ShellScreens, MainWindowClosedByTheWindowManagerAsksTheQuitQuestion) {
    struct Case {
        const char* Name;
        bool LoggedIn;
        bool Spontaneous;
        int SchedulerOpen;
        int BackupTaken;
        std::optional<Answer> Answered; // none: no question
        const char* Title;              // the message shown; empty: none
        bool Ends;
    };
    const Case cases[] = {
        {"no backup, No", true, true, 0, 0, Answer::No, "Exit without backup", false},
        {"no backup, Yes", true, true, 0, 0, Answer::Yes, "Exit without backup", true},
        {"backup taken, No", true, true, 0, -1, Answer::No, "Quit", false},
        {"backup taken, Yes", true, true, 0, -1, Answer::Yes, "Quit", true},
        {"scheduler open", true, true, -1, 0, std::nullopt, "Error", false},
        {"before the login", false, true, 0, 0, std::nullopt, "", true},
        {"closed by the program", true, false, 0, 0, std::nullopt, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        ended = 0;
        prompter.Clear();
        if (c.LoggedIn)
            LogIn();
        else
            ASSERT_TRUE(Start());
        session.SchedulerOpen = c.SchedulerOpen;
        session.BackupTakenThisSession = c.BackupTaken;
        if (c.Answered) prompter.QueueAnswer(*c.Answered);
        QCloseEvent event;
        if (c.Spontaneous) QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(mainWindow.get(), &event); // as the window system hands it over, not as sent
        EXPECT_EQ(event.isAccepted(), c.Ends);
        EXPECT_EQ(ended, c.Ends ? 1 : 0);
        if (*c.Title) {
            ASSERT_EQ(prompter.History().size(), 1u);
            EXPECT_EQ(LastTitle(), c.Title);
            if (c.Answered) {
                const std::string& text = prompter.History().back().Text;
                if (c.BackupTaken == -1)
                    EXPECT_EQ(text, "Are you happy to quit the payroll software?");
                else
                    EXPECT_NE(text.find("You have not taken a backup disc on this occasion."),
                              std::string::npos)
                        << text;
                EXPECT_EQ(prompter.History().back().IconShown, platform::Icon::Question);
            }
        } else {
            EXPECT_TRUE(prompter.History().empty()) << LastTitle();
        }
        session.SchedulerOpen = 0;
    }
}

// The program as a keyboard user meets it: real message boxes, each answered by a key, and keys typed
// where the keyboard focus is.
class ShellByKeys : public ShellOver<platform::QtPrompter> {
  protected:
    QStringList boxes;           // the titles of the boxes shown
    QList<QWidget*> boxOwners;   // the window each box was shown over
    std::deque<Qt::Key> answers; // the key pressed on each box; Enter when none is queued
    QTimer boxWatch;

    void SetUp() override {
        ShellOver::SetUp();
        QObject::connect(&boxWatch, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            boxes << box->windowTitle();
            boxOwners << (box->parentWidget() ? box->parentWidget()->window() : nullptr);
            const Qt::Key key = answers.empty() ? Qt::Key_Return : answers.front();
            if (!answers.empty()) answers.pop_front();
            QTest::keyClick(box, key);
        });
        boxWatch.start(10);
    }
    void TearDown() override {
        boxWatch.stop();
        ShellOver::TearDown();
    }
    void StartAtTheLogin() {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Login()));
    }
    // Keys go to the widget with the keyboard focus, as on the keyboard.
    static QWidget* Focus() {
        Settle();
        return QApplication::focusWidget();
    }
    static void Type(const QString& text) {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    // Logs in by keys and presses Payroll Calculations: the month screen it opens.
    payrun::ui::MainMenu_SelectMonthFrm* LogInAndOpenTheMonthScreen() {
        StartAtTheLogin();
        Type("moke");
        Press(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
        mainWindow->Menu->Button("Calculate")->setFocus();
        Press(Qt::Key_Return);
        return OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>();
    }
};

TEST_F(ShellByKeys, WrongThenRightPasswordTypedAtOnceThenTabToQuitAndEnter) {
    StartAtTheLogin();
    auto* login = mainWindow->Login;
    Type("wrong");
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes, QStringList{"WRONG PASSWORD"});
    ASSERT_TRUE(QTest::qWaitForWindowActive(login)); // the login, not the main window, takes the keys
    EXPECT_EQ(Focus(), login->passbox);
    SaveScreenshot(login, "Miscellaneous_InitialPasswordFrm_AfterWrongPassword");
    Type("moke");
    Press(Qt::Key_Return);
    EXPECT_FALSE(login->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_EQ(Focus(), mainWindow->Menu->Button("NewEmployeeButton"));
    SaveScreenshot(mainWindow.get(), "MainMenuFrm_AfterLogin");

    for (int i = 0; i < 20 && Focus() != mainWindow->Menu->Button("Quit"); ++i)
        Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), mainWindow->Menu->Button("Quit"));
    answers.push_back(Qt::Key_Escape);
    Press(Qt::Key_Return);
    EXPECT_EQ(boxes, (QStringList{"WRONG PASSWORD", "Exit without backup"}));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_EQ(Focus(), mainWindow->Menu->Button("Quit"));
}

TEST_F(ShellByKeys, AfterLoginTheNewEmployeeButtonTakesTheFocusWhenAvailable) {
    StartAtTheLogin();
    mainWindow->Menu->SetOpener("NewEmployeeButton", [](QWidget*) { return nullptr; });
    Type("moke");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_EQ(Focus(), mainWindow->Menu->Button("NewEmployeeButton"));
}

// March already calculated: the warning stands over the month screen that has just opened, and when it
// is answered by Enter that screen, in front of the main window, has the keys.
TEST_F(ShellByKeys, MonthScreenHasTheKeysAfterTheMarchWarning) {
    shipped.Data.WriteCurrentTaxPeriod(12);
    auto* months = LogInAndOpenTheMonthScreen();
    ASSERT_NE(months, nullptr);
    ASSERT_EQ(boxes, QStringList{"Warning"});
    EXPECT_EQ(boxOwners.front(), months);
    ASSERT_TRUE(QTest::qWaitForWindowActive(months));
    EXPECT_EQ(QApplication::activeWindow(), months);
    EXPECT_EQ(Focus(), months->OK);
    EXPECT_FALSE(mainWindow->Menu->isEnabled());
    Press(Qt::Key_Escape); // the keys reach it: Escape is its Cancel
    EXPECT_FALSE(months->isVisible());
}

// A click on the main window's background activates it while the month screen is open: that screen, a
// dialog the window manager keeps in front of the main window, gets the keys back.
TEST_F(ShellByKeys, OpenScreenKeepsTheKeysWhenTheMainWindowIsActivated) {
    auto* months = LogInAndOpenTheMonthScreen();
    ASSERT_NE(months, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(months));
    EXPECT_EQ(months->windowType(), Qt::Dialog);
    EXPECT_EQ(months->windowHandle()->transientParent(), mainWindow->windowHandle());

    QWindow* mainHandle = mainWindow->windowHandle();
    bool mainActivated = false;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, mainWindow.get(),
                     [&](QWindow* w) { mainActivated = mainActivated || w == mainHandle; });
    mainWindow->raise();
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainActivated; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == months; }));
    EXPECT_EQ(Focus(), months->OK);
    Press(Qt::Key_Escape); // the keys reach it: Escape is its Cancel
    EXPECT_FALSE(months->isVisible());
    // With the menu given back, the main window keeps the keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_EQ(Focus(), mainWindow->Menu->Button("Calculate"));
}

TEST_F(ShellByKeys, ChooseEmployeeByKeys) {
    shipped.AddEmployee(3, "Ann", "Smith");
    shipped.AddEmployee(7, "Bob", "Brown", "31/05/2007");
    shipped.AddEmployee(12, "Carol", "Jones");
    std::vector<int> opened;
    StartAtTheLogin();
    // After the start-up, which installs the real employee screen.
    shell.OpenEmployeeDetails = [&](bool) { opened.push_back(session.CurrentEmployeeNumber); };
    Type("moke");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    mainWindow->Menu->Button("ChangeEmployeeButton")->setFocus();
    Press(Qt::Key_Return); // on the focused change-employee button
    auto* chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    EXPECT_EQ(Focus(), chooser->EmployeeCombo); // the list has the keys from the start

    Press(Qt::Key_Return); // Enter presses OK, with nothing chosen yet
    EXPECT_EQ(boxes, QStringList{"No employee"});
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    EXPECT_EQ(Focus(), chooser->EmployeeCombo); // the list takes the keys

    // The arrows move through the closed list without choosing.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(chooser->EmployeeCombo->currentIndex(), 1);
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    EXPECT_EQ(chooser->EmployeeCombo->currentIndex(), 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(boxes.size(), 1); // no leaver warning on the way past Bob Brown
    SaveScreenshot(chooser, "MainMenu_ChooseEmployeefrm_ByKeys");

    Press(Qt::Key_Return); // Enter in the list presses the default OK
    EXPECT_EQ(opened, std::vector<int>{3});
    EXPECT_FALSE(chooser->isVisible());
}

class CheckPassword : public ShellScreens {
  protected:
    QWidget* opener = nullptr;
    app::ui::Miscellaneous_CheckPasswordFrm* screen = nullptr;

    void OpenFor(int mode) {
        LogIn();
        opener = new QWidget(mainWindow.get(), Qt::Dialog);
        opener->show();
        shell.DisableMenu();
        screen = new app::ui::Miscellaneous_CheckPasswordFrm(shell, mainWindow.get());
        screen->Open(
            opener, mode,
            "You have opted to remove the scheduler data for all employees.  For safety you must enter the "
            "payroll (or master) password at this point and then a <return> key.");
    }
};

TEST_F(CheckPassword, ThreeWrongPasswordsCloseIt) {
    OpenFor(2);
    EXPECT_FALSE(opener->isEnabled());
    EXPECT_EQ(screen->windowTitle(), "Check password for safety.");
    SaveScreenshot(screen, "Miscellaneous_CheckPasswordFrm");
    QApplication::setActiveWindow(screen);
    TypePassword(screen->passbox, "a");
    EXPECT_EQ(QApplication::focusWidget(), screen->passbox) << "Enter's answer leaves the keys in the box";
    TypePassword(screen->passbox, "b");
    EXPECT_TRUE(screen->isVisible());
    TypePassword(screen->passbox, "c");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(opener->isEnabled());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(LastTitle(), "WRONG PASSWORD");
}

TEST_F(CheckPassword, ClosedByItsWindowItGivesTheOpenerBack) {
    OpenFor(2);
    EXPECT_FALSE(opener->isEnabled());
    screen->close(); // as Alt+F4 does
    EXPECT_TRUE(opener->isEnabled());
}

TEST_F(CheckPassword, NoToTheLastWarningRemovesNothing) {
    shipped.AddEmployee(4, "Dee", "Green");
    OpenFor(1);
    prompter.QueueAnswer(Answer::No);
    TypePassword(screen->passbox, "moke");
    EXPECT_EQ(LastTitle(), "Last Warning!");
    EXPECT_EQ(prompter.History().back().ButtonsShown, platform::Buttons::YesNoCancel);
    EXPECT_EQ(prompter.History().back().DefaultButton, Answer::No); // a stray Enter removes nothing
    EXPECT_EQ(shipped.Data.CountEmployees(true), 1);
    EXPECT_TRUE(opener->isEnabled());
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(CheckPassword, YesRemovesThePayrollDataAndGivesTheMenuBack) {
    shipped.AddEmployee(4, "Dee", "Green");
    OpenFor(1);
    prompter.QueueAnswer(Answer::Yes);
    TypePassword(screen->passbox, "7777"); // the master password serves too
    EXPECT_NE(prompter.History().back().Text.find("remove all data from the payroll system?"),
              std::string::npos);
    EXPECT_EQ(shipped.Data.CountEmployees(true), 0);
    EXPECT_FALSE(opener->isVisible());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(Menu()->isEnabled());
}

// Asked for the practice manager's password, the screen says so in its prompt.
TEST_F(CheckPassword, PracticeManagersPasswordIsAskedForByName) {
    OpenFor(0);
    EXPECT_EQ(screen->PromptLabel->text(), "Enter the payroll password");
    screen->OpenForPracticeManager(opener, "Check password for safety", "Moving the holiday year.", [] {});
    EXPECT_EQ(screen->PromptLabel->text(), "Enter the practice manager's password");
    EXPECT_GE(screen->PromptLabel->width(), screen->PromptLabel->sizeHint().width()); // shown whole
    SaveScreenshot(screen, "Miscellaneous_CheckPasswordFrm_manager");
}

// The holiday-year move takes the payroll, the practice manager's or the master password, exactly as
// typed; the removals that ask for the practice manager's refuse the payroll password.
TEST_F(CheckPassword, TheHolidayMoveTakesEveryPasswordAsTyped) {
    OpenFor(0);
    session.Passwords = store::MakePasswordFile("Payroll1", "Boss2");
    struct Case {
        const char* Typed;
        bool ManagerNeeded, Accepted;
    };
    for (const Case c : {Case{"Payroll1", false, true}, Case{"Boss2", false, true}, Case{"7777", false, true},
                         Case{"  Boss2  ", false, true}, Case{"PAYROLL1", false, false},
                         Case{"Payroll1", true, false}, Case{"Boss2", true, true}}) {
        int confirmed = 0;
        opener->setEnabled(true);
        prompter.Clear();
        if (c.ManagerNeeded)
            screen->OpenForPracticeManager(opener, "Check password for safety", "Removing.",
                                           [&] { ++confirmed; });
        else
            screen->OpenForAnyPassword(opener, "Check password for safety", "Moving.", [&] { ++confirmed; });
        EXPECT_EQ(screen->PromptLabel->text(),
                  c.ManagerNeeded ? "Enter the practice manager's password" : "Enter the password");
        TypePassword(screen->passbox, c.Typed);
        EXPECT_EQ(confirmed, c.Accepted ? 1 : 0) << c.Typed << " " << c.ManagerNeeded;
        EXPECT_EQ(prompter.History().empty(), c.Accepted) << c.Typed;
        if (!c.Accepted) {
            EXPECT_EQ(LastTitle(), "WRONG PASSWORD");
            EXPECT_TRUE(screen->passbox->text().isEmpty());
            EXPECT_TRUE(screen->isVisible()); // the first wrong entry of three
        }
        EXPECT_EQ(opener->isEnabled(), c.Accepted);
    }
}

} // namespace

// A screen opened from the main menu and closed by the window manager (Alt+F4 or its close box, which
// press none of its buttons) never leaves the menu waiting behind nothing: either the screen stands, or
// the menu is back.
TEST_F(ShellScreens, AMenuScreenClosedByTheWindowManagerGivesTheMenuBack) {
    shipped.AddPaidEmployee(1, "Ann", "Nurse");
    LogIn();
    for (const char* name : {"NewEmployeeButton", "ChangeEmployeeButton", "Leave_Btn", "Calculate", "PrintBtn",
                             "ViewBtn", "Setup", "EndofYear", "CorrectErrors", "BackupRestore", "Scheduler"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Menu()->isEnabled());
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        QTest::mouseClick(Menu()->Button(name), Qt::LeftButton);
        Settle();
        QPointer<QWidget> opened;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.count(w)) opened = w;
        if (!opened) {
            EXPECT_TRUE(Menu()->isEnabled()) << "nothing opened, and the menu waits";
            continue;
        }
        EXPECT_FALSE(Menu()->isEnabled());
        {
            // As the window system closes a window: its close event, then, taken, it goes.
            QCloseEvent event;
            QSpontaneKeyEvent::setSpontaneous(&event);
            qApp->notify(opened.data(), &event); // the program's filters see it, as they would
            if (event.isAccepted() && opened) {
                opened->hide();
                if (opened->testAttribute(Qt::WA_DeleteOnClose)) opened->deleteLater();
            }
        }
        Settle();
        bool standing = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != mainWindow.get()) standing = true;
        if (standing) {
            // A screen that asks before it closes stands: put it away as its own Cancel would.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != mainWindow.get()) w->close();
            Settle();
            if (!Menu()->isEnabled()) shell.EnableMenu();
            continue;
        }
        EXPECT_TRUE(Menu()->isEnabled()) << "the menu waits behind nothing";
        EXPECT_FALSE(common::ui::Waiting(mainWindow.get()));
        if (!Menu()->isEnabled()) shell.EnableMenu();
    }
}
