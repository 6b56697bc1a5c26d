#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "QtTestSupport.h"
#include "common/ui/Opener.h"
#include "platform/qt/KeysBack.h"
#include "platform/qt/QtPrompter.h"

namespace {

// How long a test waits for the window manager (and the display) to act: far longer than it takes on a
// machine loaded many times over; only a window manager that never acts meets it.
constexpr int WindowManagerActsMs = 60000;

// A window of the program: a card holding a box and OK.
struct Screen : QWidget {
    QWidget* Card;
    QLineEdit* Box;
    QPushButton* OK;
    Screen(QWidget* parent, const char* name) : QWidget(parent, Qt::Dialog) {
        setObjectName(name);
        Card = new QWidget(this);
        (new QVBoxLayout(this))->addWidget(Card);
        auto* layout = new QVBoxLayout(Card);
        Box = new QLineEdit(Card);
        OK = new QPushButton("OK", Card);
        Box->setObjectName("Box");
        OK->setObjectName("OK");
        layout->addWidget(Box);
        layout->addWidget(OK);
        resize(300, 120);
    }
};

// A screen made as the program's screens are: its arguments, then the window it is made over.
struct SubScreen : Screen {
    SubScreen(const char* name, QWidget* parent) : Screen(parent, name) {}
};

using common::ui::RecordOpener;

// A window waiting behind a screen opened from it, as OpenScreen leaves it: disabled and recorded waiting,
// until the end of the scope.
class WaitingBehind {
  public:
    explicit WaitingBehind(QWidget& window) : window_(window) {
        window.setEnabled(false);
        common::ui::MarkWaiting(&window, true);
    }
    ~WaitingBehind() { End(); }
    void End() {
        common::ui::MarkWaiting(&window_, false);
        window_.setEnabled(true);
    }

  private:
    QWidget& window_;
};

// Shows the window as the program's screens show themselves: in front, with the keys (on a display, once
// the window manager has given them). One the test has not placed stands down and right of those open
// already, never wholly over one of them: a click reaches each.
void Open(QWidget& window) {
    if (!window.testAttribute(Qt::WA_Moved)) {
        int open = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            open += w->isVisible() ? 1 : 0;
        window.move(20 + 60 * open, 20 + 50 * open);
    }
    window.show();
    window.activateWindow();
    EXPECT_TRUE(WaitForKeys(&window, WindowManagerActsMs)) << window.objectName().toStdString() << " never had the keys";
    Settle();
}

// A click on a window: the window system activates it, then the program answers; the keys end with `keys`.
testing::AssertionResult KeysAfterAClickOn(QWidget& window, const QWidget* keys) {
    const bool active = QApplication::activeWindow() == &window; // activated again, nothing comes
    const ActivationSeen clicked(window);
    if (const std::string missed = ClickOnWindow(window); !missed.empty())
        return testing::AssertionFailure() << missed;
    if (QTest::qWaitFor(
            [&] {
                return (active || clicked.Seen()) && QApplication::activeWindow() == keys && DisplayKeysOn(keys);
            },
            WindowManagerActsMs)) {
        Settle();
        if (QApplication::activeWindow() == keys) return testing::AssertionSuccess();
    }
    if (!active && !clicked.Seen())
        return testing::AssertionFailure()
               << "the window system never activated " << window.objectName().toStdString();
    const QWidget* now = QApplication::activeWindow();
    return testing::AssertionFailure()
           << "the keys are with " << (now ? now->objectName().toStdString() : "no window") << ", not "
           << keys->objectName().toStdString()
           << (DisplayKeysOn(keys) ? "" : " (nor has the display given it them)");
}

// The keys come to rest on `control`: on a display once the window manager has given its window them, and
// the program's answers have run.
testing::AssertionResult KeysRestOn(const QWidget* control) {
    if (QTest::qWaitFor([&] { return QApplication::focusWidget() == control && DisplayKeysOn(control->window()); },
                        WindowManagerActsMs)) {
        Settle();
        if (QApplication::focusWidget() == control) return testing::AssertionSuccess();
    }
    const QWidget* now = QApplication::focusWidget();
    const QWidget* active = QApplication::activeWindow();
    return testing::AssertionFailure()
           << "the keys are on " << (now ? now->objectName().toStdString() : "no control") << " of "
           << (active ? active->objectName().toStdString() : "no window") << ", not "
           << control->objectName().toStdString()
           << (DisplayKeysOn(control->window()) ? "" : " (nor has the display given its window them)");
}

struct FrontWindows : ::testing::Test {
    QApplication& App = TestApp();
    QWidget main;
    Screen chart{&main, "Chart"};

    void SetUp() override {
        main.setObjectName("Main");
        main.resize(800, 600);
        Open(main);
        Open(chart);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&chart));
    }
};

} // namespace

// A dialog made over the main window (as the chart's set-up screen is) but opened from the chart, which
// waits disabled: it stays in front of the chart, and a click on the chart gives the keys back to it.
TEST_F(FrontWindows, DialogMadeOverTheMainWindowStaysInFrontOfTheScreenThatOpenedIt) {
    Screen setup(&main, "Setup");
    RecordOpener(setup, &chart);
    WaitingBehind waiting(chart);
    Open(setup);
    EXPECT_TRUE(KeptInFrontOf(setup, chart));
    EXPECT_TRUE(KeysAfterAClickOn(chart, &setup));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(setup.Box->text(), "a");
    // The chart back once the dialog has gone: it takes the keys itself.
    setup.close();
    waiting.End();
    EXPECT_TRUE(KeysAfterAClickOn(chart, &chart));
}

// A screen stands in front of the window it was opened from, whichever window had the keys last: here a
// list opened beside the chart (as the help is) had them when the chart opened its set-up.
TEST_F(FrontWindows, ScreenStaysInFrontOfItsOpenerWhicheverWindowHadTheKeysLast) {
    Screen list(&main, "List");
    Open(list);
    Screen setup(&main, "Setup");
    RecordOpener(setup, &chart);
    WaitingBehind waiting(chart);
    Open(setup);
    EXPECT_TRUE(KeptInFrontOf(setup, chart));
    EXPECT_FALSE(KeptInFrontOf(setup, list));
    EXPECT_TRUE(KeysAfterAClickOn(chart, &setup));
}

// A screen opened from the chart is made over the main window, not over the chart: it takes the keys while
// the chart waits disabled behind it, and stays open when the chart closes, then in front of the main
// window, which the chart was opened from.
TEST_F(FrontWindows, ScreenOpenedFromAScreenOutlivesItsOpenerAndPassesToTheOpenersOpener) {
    auto chartOfItsOwn = std::make_unique<SubScreen>("Chart2", &main);
    RecordOpener(*chartOfItsOwn, &main);
    Open(*chartOfItsOwn);
    QPointer<SubScreen> setup = common::ui::NewScreen<SubScreen>(chartOfItsOwn.get(), "Setup");
    EXPECT_EQ(setup->parentWidget(), &main);
    chartOfItsOwn->setEnabled(false);
    Open(*setup);
    EXPECT_TRUE(setup->isEnabled());
    EXPECT_TRUE(KeptInFrontOf(*setup, *chartOfItsOwn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(setup->Box->text(), "a");
    chartOfItsOwn.reset();
    ASSERT_TRUE(setup);
    EXPECT_EQ(common::ui::RecordedOpener(*setup), &main);
    EXPECT_EQ(setup->windowHandle()->transientParent(), main.windowHandle());
    delete setup.data();
}

// Pages of a wizard hand on one to the next, each a window of its own made over no window: the page
// shown stays in front of the chooser the wizard was opened from, whichever page opened it.
TEST_F(FrontWindows, WizardPageHandedOnStaysInFrontOfTheWindowTheWizardOpenedFrom) {
    Screen chooser(nullptr, "Chooser");
    RecordOpener(chooser, &chart);
    Open(chooser);
    WaitingBehind chooserWaits(chooser);
    auto first = std::make_unique<Screen>(nullptr, "Page1");
    RecordOpener(*first, &chooser);
    Open(*first);
    Screen second(nullptr, "Page2");
    RecordOpener(second, first.get());
    Open(second);
    first.reset();
    Settle();
    EXPECT_TRUE(KeptInFrontOf(second, chooser));
    EXPECT_TRUE(KeptInFrontOf(chooser, chart));
    EXPECT_TRUE(KeysAfterAClickOn(chooser, &second));
    // The chart, further back and waiting too, gives them to the page as well.
    WaitingBehind chartWaits(chart);
    EXPECT_TRUE(KeysAfterAClickOn(chart, &second));
}

// The main window recorded waiting while its menu's screens are open takes no keys: activated, it gives
// them to the screen. A window merely without a control for the keys is not waiting.
TEST_F(FrontWindows, MainWindowWaitingForItsScreensGivesTheKeysToTheScreen) {
    auto* menu = new QPushButton("Setup", &main);
    menu->show();
    menu->setEnabled(false);
    common::ui::MarkWaiting(&main, true);
    EXPECT_TRUE(KeysAfterAClickOn(main, &chart));
    common::ui::MarkWaiting(&main, false); // no longer waiting: the main window keeps the keys
    EXPECT_TRUE(KeysAfterAClickOn(main, &main));
}

// A window disabled for a step of its own work (a file written) waits behind nothing, though a window it
// opened without waiting stands open: activated, it keeps the keys.
TEST_F(FrontWindows, WindowDisabledForItsOwnStepKeepsTheKeys) {
    Screen list(&main, "List");
    RecordOpener(list, &chart);
    Open(list);
    chart.setEnabled(false);
    EXPECT_TRUE(KeysAfterAClickOn(chart, &chart));
    chart.setEnabled(true);
}

// The card with the keys disabled for a step (a question asked, a file written) and enabled again: the
// keys stand on its first control, never nowhere.
TEST_F(FrontWindows, KeysStandOnAControlWhenTheCardWithThemIsEnabledAgain) {
    chart.OK->setFocus();
    chart.Card->setEnabled(false);
    chart.Card->setEnabled(true);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), chart.Box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(chart.Box->text(), "a");
}

// Under a window manager: a click on the disabled screen raises it, and the dialog opened from it comes
// back in front of it, as drawn on the screen, with the keys. The offscreen platform stacks nothing.
TEST_F(FrontWindows, DialogStandsInFrontOfItsScreenAsDrawnAfterAClickOnTheScreen) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's stacking";
    auto paint = [](QWidget& w, Qt::GlobalColor colour) {
        QPalette palette = w.palette();
        palette.setColor(QPalette::Window, colour);
        w.setPalette(palette);
        w.setAutoFillBackground(true);
    };
    paint(chart, Qt::blue);
    chart.setGeometry(100, 100, 600, 400);
    Screen setup(&main, "Setup");
    RecordOpener(setup, &chart);
    paint(setup, Qt::red);
    setup.setGeometry(250, 200, 300, 200);
    WaitingBehind waiting(chart);
    Open(setup);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&setup));
    EXPECT_TRUE(KeysAfterAClickOn(chart, &setup));
    // A corner of the dialog clear of its controls shows the dialog, not the screen behind it, once the
    // window manager has stacked it and it is drawn.
    const QPoint corner = setup.mapToGlobal(QPoint(3, setup.height() - 3));
    QColor shown;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            shown = QGuiApplication::primaryScreen()
                        ->grabWindow(0, corner.x(), corner.y(), 1, 1)
                        .toImage()
                        .pixelColor(0, 0);
            return shown == QColor(Qt::red);
        },
        WindowManagerActsMs))
        << shown.name().toStdString();
}

namespace {

// The window manager's process, for a test that holds it still as a busy machine holds it: let go again
// however the test ends. 0 where there is none to hold (offscreen) or its process is not known.
struct WindowManagerHold {
    pid_t Pid = QGuiApplication::platformName() == "xcb"
                    ? static_cast<pid_t>(qgetenv("PAYROLL_WINDOW_MANAGER_PID").toLongLong())
                    : 0;
    ~WindowManagerHold() {
        if (Pid > 0) ::kill(Pid, SIGCONT);
    }
};

// A screen opened from the chart's OK, made over the main window as the program makes its screens.
struct OpenedScreen : FrontWindows {
    QPointer<SubScreen> Opened;
    void SetUp() override {
        FrontWindows::SetUp();
        chart.OK->setFocus();
        Opened = common::ui::NewScreen<SubScreen>(chart.OK, "Opened");
        Opened->setAttribute(Qt::WA_DeleteOnClose);
    }
    void TearDown() override { delete Opened.data(); }

    // Ways the keys go back to the chart, each leaving the window manager held still as they go.
    struct HeldHandover {
        const char* How;
        std::function<void()> Close;
    };
    std::vector<HeldHandover> HeldHandovers(pid_t pid, platform::QtPrompter& boxes) {
        return {
            {"a screen closed",
             [this, pid] {
                 ASSERT_TRUE(common::ui::OpenScreen(*Opened, chart.OK, {}));
                 ASSERT_TRUE(WaitForKeys(Opened.data(), WindowManagerActsMs)) << "the screen never had the keys";
                 ASSERT_EQ(::kill(pid, SIGSTOP), 0);
                 Opened->close();
             }},
            {"a message answered",
             [this, pid, &boxes] {
                 // Answered by Enter once the window manager has given it the keys, held still from then on.
                 QTimer answer;
                 QObject::connect(&answer, &QTimer::timeout, [&] {
                     auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                     if (!box || QApplication::activeWindow() != box || !DisplayKeysOn(box)) return;
                     answer.stop();
                     ASSERT_EQ(::kill(pid, SIGSTOP), 0);
                     QTest::keyClick(box, Qt::Key_Return);
                 });
                 answer.start(10);
                 EXPECT_EQ(boxes.AskFor(chart.Box, "Sample", "Go on?", platform::Icon::Question,
                                        platform::Buttons::OkCancel, platform::Answer::Ok),
                           platform::Answer::Ok);
             }},
        };
    }
};

// What the display said as a window showed: whether it gave `behind` the keys, and when, from the start.
class DisplayAtShowing : public QObject {
  public:
    DisplayAtShowing(QWidget& window, const QWidget& behind, const QElapsedTimer& since)
        : behind_(&behind), since_(since) {
        window.installEventFilter(this);
    }
    std::optional<bool> BehindHadTheKeys;
    qint64 ShownAfterMs = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !BehindHadTheKeys) {
            BehindHadTheKeys = behind_ && DisplayKeysOn(behind_);
            ShownAfterMs = since_.elapsed();
        }
        return false;
    }

  private:
    QPointer<const QWidget> behind_;
    const QElapsedTimer& since_;
};

} // namespace

// Its opener waits disabled behind it; however it goes (closed, put away, deleted) the opener is enabled
// again and the keys are back on the control that opened it. A screen deleted as it closes that is only
// hidden (handing over to a question) still has its opener waiting.
TEST_F(OpenedScreen, OpenerWaitsAndTakesTheKeysBackHoweverTheScreenGoes) {
    struct Closing {
        const char* How;
        bool DeletedOnClose;
        std::function<void(QWidget*)> Act;
    };
    const Closing closings[] = {{"closed", true, [](QWidget* s) { s->close(); }},
                                {"kept screen put away", false, [](QWidget* s) { s->hide(); }},
                                {"deleted", true, [](QWidget* s) { delete s; }},
                                {"hidden for a question, then closed", true, [](QWidget* s) {
                                     s->hide();
                                     Settle();
                                     EXPECT_FALSE(
                                         s->parentWidget()->findChild<QWidget*>("Chart")->isEnabled());
                                     s->close();
                                 }}};
    for (const auto& [how, deletedOnClose, close] : closings) {
        SCOPED_TRACE(how);
        delete Opened.data();
        Opened = common::ui::NewScreen<SubScreen>(chart.OK, "Opened");
        Opened->setAttribute(Qt::WA_DeleteOnClose, deletedOnClose);
        chart.Box->setFocus(); // opened by OK's access key: OK is what opened it, not the focused box
        ASSERT_TRUE(common::ui::OpenScreen(*Opened, chart.OK, {}));
        Settle();
        EXPECT_FALSE(chart.isEnabled());
        EXPECT_TRUE(Opened->isEnabled());
        EXPECT_TRUE(common::ui::Waiting(&chart));
        EXPECT_EQ(common::ui::RecordedOpener(*Opened), &chart);
        EXPECT_TRUE(WaitForKeys(Opened.data(), WindowManagerActsMs)) << "the screen never had the keys";
        EXPECT_TRUE(KeysAfterAClickOn(chart, Opened.data()));
        close(Opened.data());
        Settle();
        EXPECT_TRUE(chart.isEnabled());
        EXPECT_FALSE(common::ui::Waiting(&chart));
        EXPECT_TRUE(KeysRestOn(chart.OK));
    }
}

// Opened from the main window it is made over, the window's own controls wait (disabling the window would
// disable the screen with it); the keys go back where asked.
TEST_F(OpenedScreen, FromTheWindowItIsMadeOverItsControlsWait) {
    auto* menuButton = new QPushButton("Open", &main);
    menuButton->show();
    common::ui::OpenScreen(*Opened, menuButton, {});
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(menuButton->isEnabled());
    EXPECT_TRUE(Opened->isEnabled());
    Opened->close();
    EXPECT_TRUE(menuButton->isEnabled());
    EXPECT_FALSE(common::ui::Waiting(&main));
}

// Where asked, the keys go back elsewhere; an opener that does not wait stays enabled; a screen its
// preparation refuses never shows and leaves its opener as it was.
TEST_F(OpenedScreen, KeysBackElsewhereNoWaitingAndRefusedPreparation) {
    common::ui::OpenScreen(*Opened, chart.OK, {.KeysBackTo = chart.Box});
    Opened->close();
    EXPECT_TRUE(KeysRestOn(chart.Box));

    auto* second = common::ui::NewScreen<SubScreen>(chart.OK, "Second");
    common::ui::OpenScreen(*second, chart.OK, {.OpenerWaits = false});
    EXPECT_TRUE(chart.isEnabled());
    EXPECT_FALSE(common::ui::Waiting(&chart));
    EXPECT_TRUE(second->isVisible());
    delete second;

    auto* refused = common::ui::NewScreen<SubScreen>(chart.OK, "Refused");
    EXPECT_FALSE(
        common::ui::OpenScreen(*refused, chart.OK, {.BeforeShowing = [](QWidget&) { return false; }}));
    EXPECT_FALSE(refused->isVisible());
    EXPECT_TRUE(chart.isEnabled());
    delete refused;
}

// A window waiting across a chain of screens, each handing on to the next, waits until the chain ends:
// where it is given back, or however its last screen goes. The keys come back to the control that had them
// as the wait began, or to the one it is given back to.
TEST_F(OpenedScreen, WaitsAcrossAChainUntilItsLastScreenGoes) {
    struct Ending {
        const char* How;
        std::function<void(QWidget* last)> End;
        QWidget* KeysBack;
    };
    const Ending endings[] = {{"given back",
                               [this](QWidget* last) {
                                   common::ui::EndWaitAcrossChain(chart, chart.Box);
                                   EXPECT_TRUE(chart.isEnabled());
                                   last->close();
                               },
                               chart.Box},
                              {"closed", [](QWidget* last) { last->close(); }, chart.OK},
                              {"deleted", [](QWidget* last) { delete last; }, chart.OK},
                              {"closed, the window manager a second late",
                               [](QWidget* last) {
                                   const auto pid = static_cast<pid_t>(
                                       qgetenv("PAYROLL_WINDOW_MANAGER_PID").toLongLong());
                                   if (pid > 0 && ::kill(pid, SIGSTOP) == 0)
                                       QTimer::singleShot(1000, [pid] { ::kill(pid, SIGCONT); });
                                   last->close();
                               },
                               chart.OK}};
    for (const auto& [how, end, keysBack] : endings) {
        SCOPED_TRACE(how);
        chart.OK->setFocus();
        auto* first = common::ui::NewScreen<SubScreen>(chart.OK, "First");
        first->setAttribute(Qt::WA_DeleteOnClose);
        common::ui::OpenScreen(*first, chart.OK, {.OpenerWaits = false});
        common::ui::WaitAcrossChain(chart);
        Settle();
        EXPECT_FALSE(chart.isEnabled());
        EXPECT_TRUE(common::ui::Waiting(&chart));
        auto* second = common::ui::NewScreen<SubScreen>(first, "Second");
        second->setAttribute(Qt::WA_DeleteOnClose);
        common::ui::OpenScreen(*second, first, {.OpenerWaits = false});
        first->close();
        Settle();
        EXPECT_FALSE(chart.isEnabled()); // handed on: the chain goes on
        EXPECT_TRUE(common::ui::Waiting(&chart));
        EXPECT_TRUE(WaitForKeys(second, WindowManagerActsMs)) << "the screen handed on to never had the keys";
        EXPECT_TRUE(KeysAfterAClickOn(chart, second));
        end(second);
        Settle();
        EXPECT_TRUE(chart.isEnabled());
        EXPECT_FALSE(common::ui::Waiting(&chart));
        EXPECT_TRUE(KeysRestOn(keysBack));
    }
}

// Placed at a point, its frame's top-left stands there.
TEST_F(OpenedScreen, PlacedAtAPointByItsFrame) {
    const QRect area = chart.screen()->availableGeometry();
    const QPoint at = area.topLeft() + QPoint(40, 30);
    common::ui::OpenScreen(*Opened, chart.OK, {.Place = common::ui::Placement::At(at), .OpenerWaits = false});
    Settle();
    EXPECT_EQ(Opened->frameGeometry().topLeft(), at);
}

// The keys given back through a window manager held still, as a busy machine holds it, and a screen opened
// at once from the window given them: the handover lands before the screen shows, and the screen keeps
// the keys, the window behind never activated once the screen has had them. The keys given back by a
// screen closing and by a message answered.
TEST_F(OpenedScreen, KeysGivenBackLandBeforeTheNextScreenShows) {
    const WindowManagerHold manager;
    if (manager.Pid <= 0) GTEST_SKIP() << "needs a window manager whose process is known";
    const pid_t pid = manager.Pid;
    platform::QtPrompter boxes;
    for (const auto& [how, close] : HeldHandovers(pid, boxes)) {
        SCOPED_TRACE(how);
        chart.Box->setFocus();
        const ActivationSeen landed(chart);
        close();
        if (HasFatalFailure()) return;
        // The window manager goes on as soon as the program lets events run, the handover ahead of all
        // that the screen's showing asks of it.
        QTimer::singleShot(0, [pid] { ::kill(pid, SIGCONT); });
        QPointer<SubScreen> next = common::ui::NewScreen<SubScreen>(chart.OK, "Next");
        next->setAttribute(Qt::WA_DeleteOnClose);
        ASSERT_TRUE(common::ui::OpenScreen(*next, chart.OK, {}));
        EXPECT_TRUE(landed.Seen()) << "the screen showed before the keys given back had landed";
        next->Box->setFocus();
        ASSERT_TRUE(WaitForKeys(next.data(), WindowManagerActsMs)) << "the screen never had the keys";
        const ActivationSeen behind(chart);
        EXPECT_TRUE(KeysRestOn(next->Box));
        EXPECT_FALSE(behind.Seen()) << "the window behind took the keys from the screen";
        delete next.data();
        EXPECT_TRUE(KeysRestOn(chart.OK));
    }
}


// Qt counts a window active as soon as the program asks the window manager for it, before the window
// manager has acted: held still, the window manager leaves the display's keys where they were while Qt
// says they have moved. A test going on at Qt's word closed a screen before its handover had landed, and
// the keys then given back reached the display but never Qt; the tests wait for the display's word too.
TEST_F(OpenedScreen, QtCountsAWindowActiveBeforeTheWindowManagerGivesItTheKeys) {
    const WindowManagerHold manager;
    if (manager.Pid <= 0) GTEST_SKIP() << "needs a window manager whose process is known";
    const pid_t pid = manager.Pid;
    ASSERT_TRUE(common::ui::OpenScreen(*Opened, chart.OK, {.OpenerWaits = false}));
    ASSERT_TRUE(WaitForKeys(Opened.data(), WindowManagerActsMs)) << "the screen never had the keys";
    ASSERT_TRUE(KeysAfterAClickOn(chart, &chart));
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    Opened->activateWindow(); // through the window manager
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Opened.data(); }, WindowManagerActsMs))
        << "Qt never counted the screen active";
    EXPECT_FALSE(DisplayKeysOn(Opened.data())) << "the display gave the keys with the window manager held";
    EXPECT_TRUE(DisplayKeysOn(&chart));
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    EXPECT_TRUE(WaitForKeys(Opened.data(), WindowManagerActsMs)) << "the window manager never gave the screen the keys";
}

// Qt counts the window given the keys back active as soon as it hears its own asking go by: the program
// waits for the display's word. With the window manager held still the keys are on their way however long
// Qt has counted the window active, and a screen opened meanwhile shows only once the display has given
// the window behind the keys (within the program's limit on that wait).
TEST_F(OpenedScreen, KeysGivenBackAreOnTheirWayUntilTheDisplayGivesThem) {
    const WindowManagerHold manager;
    if (manager.Pid <= 0) GTEST_SKIP() << "needs a window manager whose process is known";
    const pid_t pid = manager.Pid;
    platform::QtPrompter boxes;
    for (const auto& [how, close] : HeldHandovers(pid, boxes)) {
        SCOPED_TRACE(how);
        chart.Box->setFocus();
        QElapsedTimer asked;
        asked.start(); // before the program asks: its limit runs out no sooner than this says
        close();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &chart; }, WindowManagerActsMs))
            << "Qt never counted the window behind active";
        EXPECT_FALSE(DisplayKeysOn(&chart)) << "the display gave the keys with the window manager held";
        const bool onTheirWay = platform::KeysBackUnderWay();
        if (asked.elapsed() < platform::KeysBackLimitMs) {
            EXPECT_TRUE(onTheirWay) << "the program took Qt's word that the keys were back";
        }
        // The window manager goes on once the program lets events run.
        QTimer::singleShot(0, [pid] { ::kill(pid, SIGCONT); });
        QPointer<SubScreen> next = common::ui::NewScreen<SubScreen>(chart.OK, "Next");
        next->setAttribute(Qt::WA_DeleteOnClose);
        const DisplayAtShowing showing(*next, chart, asked);
        ASSERT_TRUE(common::ui::OpenScreen(*next, chart.OK, {}));
        ASSERT_TRUE(showing.BehindHadTheKeys.has_value()) << "the screen never showed";
        if (showing.ShownAfterMs < platform::KeysBackLimitMs) {
            EXPECT_TRUE(*showing.BehindHadTheKeys) << "the screen showed before the display gave the keys back";
        }
        next->Box->setFocus();
        ASSERT_TRUE(WaitForKeys(next.data(), WindowManagerActsMs)) << "the screen never had the keys";
        EXPECT_TRUE(KeysRestOn(next->Box));
        delete next.data();
        EXPECT_TRUE(KeysRestOn(chart.OK));
    }
}
