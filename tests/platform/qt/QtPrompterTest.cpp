#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtPrompter.h"

using namespace platform;

namespace {

// Acts on the prompter's box once it is showing: checks it, saves its picture, then presses a key.
void WhenShown(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* box = nullptr;
        if (QTest::qWaitFor([&box] { return (box = QApplication::activeModalWidget()) != nullptr; }, 10000))
            act(box);
        else
            ADD_FAILURE() << "the prompter's box never showed";
    });
}

} // namespace

TEST(QtPrompter, EnterChoosesTheDefaultButtonAndKeepsTitleAndIcon) {
    TestApp();
    QtPrompter prompter;
    struct Case {
        Buttons buttons;
        Answer defaultButton;
    } cases[] = {{Buttons::YesNo, Answer::No},
                 {Buttons::YesNo, Answer::Yes},
                 {Buttons::YesNoCancel, Answer::Cancel},
                 {Buttons::OkCancel, Answer::Ok}};
    for (const auto& c : cases) {
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenShown([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            icon = box->icon();
            SaveScreenshot(box, "QtPrompter");
            QTest::keyClick(box, Qt::Key_Return);
        });
        Answer a = prompter.Ask("Cancel option", "Do you want to quit this Wizard and lose the data?",
                                Icon::Question, c.buttons, c.defaultButton);
        EXPECT_EQ(a, c.defaultButton);
        EXPECT_EQ(title, "Cancel option");
        EXPECT_EQ(icon, QMessageBox::Question);
    }
}

TEST(QtPrompter, EscapeOnYesNoAnswersNo) {
    TestApp();
    QtPrompter prompter;
    WhenShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(prompter.Ask("t", "q", Icon::Warning, Buttons::YesNo, Answer::Yes), Answer::No);
}

TEST(QtPrompter, TellShowsTheTextWithItsPoundSign) {
    TestApp();
    QtPrompter prompter;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        text = box->text();
        icon = box->icon();
        QTest::keyClick(box, Qt::Key_Return);
    });
    prompter.Tell("Error",
                  "Pay of \xA3"
                  "10.00\n\nReturn and correct this error.",
                  Icon::Error);
    EXPECT_EQ(text, QString::fromUtf8("Pay of \u00A310.00\n\nReturn and correct this error."));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST(QtPrompter, InputReturnsTheTextOrNothing) {
    TestApp();
    QtPrompter prompter;
    WhenShown([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue("Surgery");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(prompter.Input("Name", "Enter the name", "x"), std::optional<std::string>("Surgery"));
    WhenShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(prompter.Input("Name", "Enter the name", "x"), std::nullopt);
}

// The main window with a screen in front of it, the focus in the screen's box; the screen's prompter is
// told the screen.
struct ScreenOverMainWindow : ::testing::Test {
    QApplication& App = TestApp();
    QMainWindow main;
    QWidget screen{&main, Qt::Window};
    QLineEdit* box = new QLineEdit(&screen);
    QtPrompter prompter{&main};
    OwnedPrompter screens{prompter};

    void SetUp() override {
        main.resize(400, 300);
        main.show();
        screen.show();
        QApplication::setActiveWindow(&screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        box->setFocus();
        screens.SetOwner(box);
    }
    // Tells a box through the prompter given, answers it with Enter and says whose it was.
    QWidget* OwnerOfATold(Prompter& through, const char* title = "No employees") {
        QWidget* owner = nullptr;
        WhenShown([&](QWidget* w) {
            owner = w->parentWidget();
            QTest::keyClick(w, Qt::Key_Return);
        });
        through.Tell(title, "There are no employees present.", Icon::Warning);
        return owner;
    }
};

// A box no window is named for belongs to the active screen, not to the main window the prompter was
// given, and that screen takes the keys again when the box closes.
TEST_F(ScreenOverMainWindow, BoxNamingNoWindowBelongsToTheActiveScreenWhichTakesTheKeysBack) {
    EXPECT_EQ(OwnerOfATold(prompter), &screen);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// A question and then its answer's message: the second box belongs to the screen that asked, though no
// window is active in the moment between them, so the keys go back to that screen and not to the main
// window.
TEST_F(ScreenOverMainWindow, SecondBoxInARowBelongsToTheScreenThatAsked) {
    QWidget* first = nullptr;
    WhenShown([&](QWidget* w) {
        first = w->parentWidget();
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(screens.Ask("Creating a copy.", "Do you want to continue?", Icon::Information, Buttons::YesNo,
                          Answer::Yes),
              Answer::Yes);
    QApplication::setActiveWindow(nullptr); // as the window manager leaves it while the box goes
    EXPECT_EQ(first, &screen);
    EXPECT_EQ(OwnerOfATold(screens, "Successful copy."), &screen);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// A box the screen asks for just after a dialog of its own closed, while no window has the keys yet,
// belongs to that screen, not to the main window: else the main window comes up over the screen and the
// screen is lost behind it.
TEST_F(ScreenOverMainWindow, BoxAfterADialogClosedBelongsToTheScreenBehindIt) {
    {
        QDialog warning(&screen);
        QTimer::singleShot(0, &warning, [&warning] { warning.accept(); });
        warning.exec();
    }
    QApplication::setActiveWindow(nullptr); // the keys not handed back yet
    EXPECT_EQ(OwnerOfATold(screens), &screen);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
}

// A message raised from a dialog belongs to that dialog, whichever window has the keys for the moment,
// and the dialog takes them back, its focus where it was; a copy of the dialog's prompter (handed to a
// check) still names the dialog.
TEST_F(ScreenOverMainWindow, MessageFromADialogBelongsToTheDialog) {
    QWidget dialog(&screen, Qt::Dialog); // as the program's dialogs are made
    auto* amount = new QLineEdit(&dialog);
    OwnedPrompter dialogs{screens};
    EXPECT_EQ(dialogs.Owner(), box); // the screen's, until the dialog names itself
    dialogs.SetOwner(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    amount->setFocus();
    QApplication::setActiveWindow(&main); // the keys elsewhere for the moment
    OwnedPrompter check{dialogs};
    EXPECT_EQ(OwnerOfATold(check, "Amount"), &dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), amount);
}

// A box a screen's prompter names no window for, over the scripted prompter of the tests, is passed on
// as it is.
TEST(OwnedPrompter, OverTheScriptedPrompterPassesEveryBoxOn) {
    ScriptedPrompter scripted;
    scripted.QueueAnswer(Answer::No);
    scripted.QueueInput(std::string("Surgery"));
    OwnedPrompter owned{scripted};
    owned.Tell("No employees", "There are no employees present.", Icon::Warning);
    EXPECT_EQ(owned.Ask("Delete", "Delete the payslip?", Icon::Question, Buttons::YesNo, Answer::No),
              Answer::No);
    EXPECT_EQ(owned.Input("Name", "Enter the name", "x"), std::optional<std::string>("Surgery"));
    ASSERT_EQ(scripted.History().size(), 3u);
    EXPECT_EQ(scripted.History()[0].Title, "No employees");
    EXPECT_EQ(scripted.History()[1].DefaultButton, Answer::No);
    EXPECT_EQ(scripted.History()[2].Kind, "input");
}

// A warning told by a screen just as it opens over the main window, before the window manager has handed
// it the keys (the menu already greyed): the box belongs to the new screen, which has the keys when the
// box closes, not to the main window that still holds them for the moment.
TEST(QtPrompter, BoxToldAsAScreenOpensBelongsToThatScreen) {
    TestApp();
    QMainWindow main;
    auto* menu = new QLineEdit(&main);
    main.setCentralWidget(menu);
    main.resize(400, 300);
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    menu->setFocus();
    QtPrompter prompter{&main};

    QWidget screen{&main, Qt::Window};
    auto* ok = new QLineEdit(&screen);
    OwnedPrompter screens{prompter};
    screens.SetOwner(&screen);
    screen.show();
    menu->setEnabled(false);
    QWidget* owner = nullptr;
    WhenShown([&](QWidget* w) {
        owner = w->parentWidget();
        QTest::keyClick(w, Qt::Key_Return);
    });
    screens.Tell("Warning",
                 "You have already calculated the payrun for the last month of the tax year (March).",
                 Icon::Warning);
    EXPECT_EQ(owner, &screen);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
    (void)ok;
}

// Before any window shows (the date check of start-up) the box stands centred on the screen.
TEST(QtPrompter, BoxWithoutAVisibleOwnerIsCentredOnTheScreen) {
    TestApp();
    QMainWindow hidden;
    QtPrompter prompter(&hidden);
    QWidget* owner = &hidden;
    QPoint centre;
    WhenShown([&](QWidget* w) {
        owner = w->parentWidget();
        centre = w->frameGeometry().center();
        QTest::keyClick(w, Qt::Key_Return);
    });
    prompter.Tell("Date Error", "The program has recognized that your computer has not been set up.",
                  Icon::Warning);
    EXPECT_EQ(owner, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((centre - screen.center()).manhattanLength(), 40);
}

// The restore's boxes and its password question, placed by the program's screen helpers: each centred
// on the screen it belongs to, moved wholly onto the screen where that would put it past an edge, and
// wide enough for its caption whatever the text.
TEST(QtPrompter, BoxesStandCentredOnTheirScreenWithinTheScreenCaptionsWhole) {
    TestApp();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* where;
        QPoint ownerAt; // the owning screen's top-left, relative to the available area's
        bool centred;   // the box can stand centred on it without leaving the screen
    } cases[] = {{"middle", {available.width() / 2 - 200, available.height() / 2 - 150}, true},
                 {"top left", {0, 0}, false},
                 {"bottom right", {available.width() - 120, available.height() - 90}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        QMainWindow main;
        main.resize(400, 300);
        main.move(available.topLeft() + c.ownerAt);
        main.show();
        QApplication::setActiveWindow(&main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QtPrompter prompter(&main);
        prompter.SetPlacement(common::ui::CentreOverWindow);
        std::vector<QRect> frames;
        std::vector<QString> cut;
        int leftToTheWindowManager = 0;
        auto look = [&](QWidget* w) {
            frames.push_back(w->frameGeometry());
            // Qt centres a dialog only as a hint, which the window manager may put anywhere.
            if (!w->testAttribute(Qt::WA_Moved)) ++leftToTheWindowManager;
            if (w->width() < common::ui::TitleWidth(w)) cut.push_back(w->windowTitle());
            QTest::keyClick(w, Qt::Key_Escape);
        };
        WhenShown(look);
        prompter.Ask("Check if Correct Backup",
                     "This backup was taken on :-\n\n          14/12/2007\n\nIs this the correct backup?",
                     Icon::Question, Buttons::YesNo, Answer::Yes);
        WhenShown(look);
        prompter.Input("Practice manager's password", "Enter the practice manager's password to go on.", "");
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(leftToTheWindowManager, 0);
        for (const QRect& frame : frames) {
            EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y();
            if (c.centred) {
                EXPECT_LE((frame.center() - main.frameGeometry().center()).manhattanLength(), 2);
            }
        }
        EXPECT_TRUE(cut.empty()) << (cut.empty() ? "" : cut.front().toStdString());
    }
}

// F1 on a message box or an input dialog hands its title, text and owner window to the program's help; Enter
// still answers it afterwards.
TEST(QtPrompter, F1OpensTheHelpForTheBoxShown) {
    TestApp();
    QMainWindow owner;
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QtPrompter prompter(&owner);
    struct Asked {
        QWidget* Owner = nullptr;
        QString Box;
        std::string Title, Text;
        int Times = 0;
    } asked;
    prompter.SetHelp([&asked](QWidget& box, QWidget* w, const std::string& title, const std::string& text) {
        asked.Box = box.objectName();
        asked.Owner = w;
        asked.Title = title;
        asked.Text = text;
        ++asked.Times;
    });
    // The box's own F1 key (Qt delivers it while the box is the active window), then Enter.
    const auto pressF1ThenEnter = [](QWidget* w) {
        QShortcut* f1 = nullptr;
        for (QShortcut* s : w->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(Qt::Key_F1)) f1 = s;
        EXPECT_NE(f1, nullptr);
        if (f1) emit f1->activated();
        QTest::keyClick(w, Qt::Key_Return);
    };
    WhenShown(pressF1ThenEnter);
    prompter.Tell("Not current hard disc.", "See the HELP screen.", Icon::Warning);
    EXPECT_EQ(asked.Times, 1);
    EXPECT_EQ(asked.Owner, &owner);
    EXPECT_EQ(asked.Box, "PrompterMessageBox");
    EXPECT_EQ(asked.Title, "Not current hard disc.");
    EXPECT_EQ(asked.Text, "See the HELP screen.");

    WhenShown(pressF1ThenEnter);
    (void)prompter.Input("Password", "Enter the password", "");
    EXPECT_EQ(asked.Times, 2);
    EXPECT_EQ(asked.Box, "PrompterInputDialog");
    EXPECT_EQ(asked.Title, "Password");
    EXPECT_EQ(asked.Text, "Enter the password");
}

namespace {

// A window of its own with two boxes, the keys to go to the second.
struct TwoBoxWindow {
    QWidget Window;
    QLineEdit* First = new QLineEdit(&Window);
    QLineEdit* Second = new QLineEdit(&Window);
    explicit TwoBoxWindow(QPoint at) {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(First);
        layout->addWidget(Second);
        Window.resize(300, 150);
        Window.move(at);
    }
};

} // namespace

// A box told by a screen while another window has the keys for the moment: as the box closes the window
// manager falls back to the window it focused last, the other one, so only the prompter's giving the keys
// back puts them on the screen again, in the box that had them.
TEST(QtPrompterUnderAWindowManager, KeysGoBackToTheOwnersBoxNotWhereTheManagerFallsBack) {
    TestApp();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a display with a window manager";
    TwoBoxWindow screen({60, 60});
    TwoBoxWindow other({500, 60});
    for (TwoBoxWindow* w : {&other, &screen}) {
        w->Window.show();
        w->Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w->Window));
    }
    screen.Second->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == screen.Second; }, 5000));
    other.Window.activateWindow(); // the keys elsewhere for the moment
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other.Window));

    QtPrompter prompter{&other.Window};
    OwnedPrompter screens{prompter};
    screens.SetOwner(screen.Second);
    QWidget* owner = nullptr;
    WhenShown([&](QWidget* w) {
        owner = w->parentWidget();
        QTest::keyClick(w, Qt::Key_Return);
    });
    screens.Tell("Amount", "The amount must be a number.", Icon::Warning);
    EXPECT_EQ(owner, &screen.Window);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::activeWindow() == &screen.Window && QApplication::focusWidget() == screen.Second; },
        10000))
        << "active: " << (QApplication::activeWindow() == &other.Window ? "the other window" : "another");
}
