#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "QtTestSupport.h"
#include "common/ui/Opener.h"

namespace {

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
        layout->addWidget(Box);
        layout->addWidget(OK);
        resize(300, 120);
    }
};

// A screen made as the program's screens are: its arguments, then the window it is made over.
struct SubScreen : Screen {
    SubScreen(const char* name, QWidget* parent) : Screen(parent, name) {}
};

// Lets an activation and the program's answer to it arrive: on a display they come from the window
// manager.
void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    if (QGuiApplication::platformName() == "xcb") QTest::qWait(400);
}

using common::ui::RecordOpener;

// Shows the window as the program's screens show themselves: in front, with the keys.
void Open(QWidget& window) {
    window.show();
    window.activateWindow();
    Settle();
}

// What the window manager keeps the window in front of: every window it is transient for, near or far.
bool KeptInFrontOf(const QWidget& window, const QWidget& behind) {
    for (const QWindow* w = window.windowHandle() ? window.windowHandle()->transientParent() : nullptr; w;
         w = w->transientParent())
        if (w == behind.windowHandle()) return true;
    return false;
}

// A click on a window: the window system activates it, then the program answers.
QWidget* KeysAfterActivating(QWidget& window) {
    window.activateWindow();
    Settle();
    return QApplication::activeWindow();
}

struct FrontWindows : ::testing::Test {
    QApplication& App = TestApp();
    QWidget main;
    Screen chart{&main, "Chart"};

    void SetUp() override {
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
    chart.setEnabled(false);
    Open(setup);
    EXPECT_TRUE(KeptInFrontOf(setup, chart));
    EXPECT_EQ(KeysAfterActivating(chart), &setup);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(setup.Box->text(), "a");
    // The chart back once the dialog has gone: it takes the keys itself.
    setup.close();
    chart.setEnabled(true);
    EXPECT_EQ(KeysAfterActivating(chart), &chart);
}

// A screen stands in front of the window it was opened from, whichever window had the keys last: here a
// list opened beside the chart (as the help is) had them when the chart opened its set-up.
TEST_F(FrontWindows, ScreenStaysInFrontOfItsOpenerWhicheverWindowHadTheKeysLast) {
    Screen list(&main, "List");
    Open(list);
    Screen setup(&main, "Setup");
    RecordOpener(setup, &chart);
    chart.setEnabled(false);
    Open(setup);
    EXPECT_TRUE(KeptInFrontOf(setup, chart));
    EXPECT_FALSE(KeptInFrontOf(setup, list));
    EXPECT_EQ(KeysAfterActivating(chart), &setup);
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
    chooser.setEnabled(false);
    auto first = std::make_unique<Screen>(nullptr, "Page1");
    RecordOpener(*first, &chooser);
    Open(*first);
    Screen second(nullptr, "Page2");
    RecordOpener(second, first.get());
    Open(second);
    first.reset();
    QApplication::processEvents();
    EXPECT_TRUE(KeptInFrontOf(second, chooser));
    EXPECT_TRUE(KeptInFrontOf(chooser, chart));
    EXPECT_EQ(KeysAfterActivating(chooser), &second);
    // The chart, further back and waiting too, gives them to the page as well.
    chart.setEnabled(false);
    EXPECT_EQ(KeysAfterActivating(chart), &second);
}

// The main window whose menu is disabled while a screen is open takes no keys: activated, it gives them
// to the screen.
TEST_F(FrontWindows, MainWindowWithItsMenuDisabledGivesTheKeysToTheScreen) {
    auto* menu = new QPushButton("Setup", &main);
    menu->show();
    menu->setEnabled(false);
    EXPECT_EQ(KeysAfterActivating(main), &chart);
    menu->setEnabled(true); // the menu back: the main window keeps the keys
    EXPECT_EQ(KeysAfterActivating(main), &main);
}

// The card with the keys disabled for a step (a question asked, a file written) and enabled again: the
// keys stand on its first control, never nowhere.
TEST_F(FrontWindows, KeysStandOnAControlWhenTheCardWithThemIsEnabledAgain) {
    chart.OK->setFocus();
    chart.Card->setEnabled(false);
    chart.Card->setEnabled(true);
    QApplication::processEvents();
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
    chart.setEnabled(false);
    Open(setup);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&setup));
    chart.activateWindow();
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), &setup);
    // A corner of the dialog clear of its controls shows the dialog, not the screen behind it.
    const QPoint corner = setup.mapToGlobal(QPoint(3, setup.height() - 3));
    const QImage shown =
        QGuiApplication::primaryScreen()->grabWindow(0, corner.x(), corner.y(), 1, 1).toImage();
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(Qt::red));
}
