#include <gtest/gtest.h>
#include <csignal>
#include <sys/types.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include "QtTestSupport.h"
#include "ZoomWatch.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

using namespace common::ui;

namespace {

// The start-up geometry of the test's screen, in twips, as the program works it out.
common::ScreenGeometry GeometryOfScreen(const QWidget& w) {
    const QRect r = QGuiApplication::primaryScreen()->availableGeometry();
    common::ScreenGeometry g;
    g.ScreenWidth = static_cast<int>(PixelsToTwipsX(r.width(), &w));
    g.ScreenHeight = static_cast<int>(PixelsToTwipsY(r.height(), &w));
    g.ScreenCentreX = g.ScreenWidth / 2 - 100;
    g.ScreenCentreY = g.ScreenHeight / 2 - 450;
    return g;
}

struct Window : QWidget {
    explicit Window(QSize size) : QWidget(nullptr, Qt::Window) {
        setWindowTitle("Placed");
        resize(size);
    }
};

} // namespace

TEST(PositionWithin, MovesAFrameInsideTheArea) {
    const QRect area(0, 0, 1280, 1000);
    struct Case {
        QPoint at;
        QSize frame;
        QPoint expected;
    } cases[] = {
        {{100, 100}, {400, 300}, {100, 100}},   // inside: kept
        {{3875, 4838}, {400, 300}, {880, 700}}, // far past the right and bottom
        {{-50, -20}, {400, 300}, {0, 0}},       // past the left and top
        {{1000, 900}, {400, 300}, {880, 700}},  // partly past
        {{300, 200}, {1500, 1200}, {0, 0}},     // larger than the area: its top-left shows
        {{1226, 1037}, {600, 500}, {680, 500}}, // a page placed at its predecessor's corner
    };
    for (const auto& c : cases)
        EXPECT_EQ(PositionWithin(c.at, c.frame, area), c.expected) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(PositionWithin({10, 10}, {100, 100}, QRect(200, 50, 800, 600)), QPoint(200, 50));
}

TEST(WindowPlacement, CentredWindowIsWhollyOnScreenWhereTwipsAsPixelsAreNot) {
    TestApp();
    Window w({420, 300});
    const auto screen = GeometryOfScreen(w);

    // The fault this guards against: twips handed to QWidget::move.
    const common::TwipPosition twips = CentreFormPosition(&w, screen);
    w.move(twips.Left, twips.Top);
    EXPECT_FALSE(WhollyOnScreen(w));

    CentreWindow(w, screen);
    EXPECT_TRUE(WhollyOnScreen(w));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(w.frameGeometry().center().x(), area.center().x() - TwipsToPixelsX(100, &w), 2);
    w.show();
    EXPECT_TRUE(WhollyOnScreen(w));
    SaveScreenshot(&w, "window-placement-centred");
}

TEST(WindowPlacement, EveryWayOfPlacingKeepsTheWindowOnScreen) {
    TestApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Window w({300, 200});
    const struct Case {
        const char* name;
        std::function<void()> place;
    } cases[] = {
        {"PlaceWindow past the corner", [&] { PlaceWindow(w, area.bottomRight() + QPoint(500, 500)); }},
        {"PlaceWindow before the corner", [&] { PlaceWindow(w, area.topLeft() - QPoint(900, 900)); }},
        {"MoveFormTwips far off", [&] { MoveFormTwips(&w, 58125, 72570); }},
        {"MoveFormTwips out of sight", [&] { MoveFormTwips(&w, -20000, 19000); }},
        {"SetFormRectTwips past the edge",
         [&] {
             SetFormRectTwips(&w, {40000, 30000, 4500, 3000});
         }},
        {"ZoomFormFromRectangle far off",
         [&] { ZoomFormFromRectangle(&w, 72570, 58125, 3000, 4500, 0, 0, 100, 100, 200); }},
    };
    for (const auto& c : cases) {
        c.place();
        EXPECT_TRUE(WhollyOnScreen(w)) << c.name << ": " << w.x() << "," << w.y();
    }
}

TEST(WindowPlacement, WindowNotYetSizedIsCentredAtTheSizeItShowsWith) {
    TestApp();
    QWidget w(nullptr, Qt::Window);
    auto* layout = new QVBoxLayout(&w);
    for (int i = 0; i < 6; ++i)
        layout->addWidget(new QLabel(QString("A line of the wizard's explanation, number %1").arg(i)));
    CentreWindow(w, GeometryOfScreen(w));
    const QRect placed = w.geometry();
    w.show();
    EXPECT_EQ(w.size(), placed.size());
    EXPECT_LE((w.geometry().topLeft() - placed.topLeft()).manhattanLength(), 8); // the frame's margin
    EXPECT_TRUE(WhollyOnScreen(w));
}

// A window opened from a point (a grid's row, a point of a chart) grows from a small square there and
// opens centred, at the size its layout gives; with no steps to show it opens at once.
TEST(WindowPlacement, WindowZoomedFromAPointOpensCentred) {
    TestApp();
    QWidget w(nullptr, Qt::Window);
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel("A dialog of the payrun grid, with a line of text"));
    const auto screen = GeometryOfScreen(w);
    const QPoint point = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(150, 120);
    {
        ZoomWatch watch;
        ZoomCentredFromPoint(&w, screen, point, 170);
        EXPECT_TRUE(StartsAt(watch, point)) << (watch.Start ? watch.Start->x() : -1);
        EXPECT_NEAR(watch.Start->width(), TwipsToPixelsX(100, &w), 1);
    }
    EXPECT_TRUE(w.isVisible());
    const auto [left, top] = CentreFormPosition(&w, screen);
    EXPECT_LE((w.pos() - QPoint(TwipsToPixelsX(left, &w), TwipsToPixelsY(top, &w))).manhattanLength(), 2);
    w.hide();
    ZoomWatch none;
    ZoomCentredFromPoint(&w, screen, point, 200);
    EXPECT_EQ(none.Animations, 0);
    EXPECT_TRUE(w.isVisible());
}

// A window opened from a button of another window grows on the screen from that button to its own
// place, as a window of its own: not drawn inside the opener, where its edge would clip it.
TEST(WindowPlacement, WindowZoomedFromAControlGrowsFromItOnTheScreen) {
    TestApp();
    const QPoint corner = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    Window opener(QSize(600, 400));
    opener.move(corner + QPoint(200, 150));
    auto* button = new QWidget(&opener);
    button->setGeometry(300, 250, 80, 30);
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
    QWidget form(&opener, Qt::Window);
    form.resize(300, 200);
    const int left = static_cast<int>(PixelsToTwipsX(corner.x() + 40, &form));
    const int top = static_cast<int>(PixelsToTwipsY(corner.y() + 60, &form));
    ZoomWatch watch;
    ZoomFormFromControl(&form, left, top, &opener, button, 170);
    ASSERT_TRUE(watch.Start && watch.End);
    EXPECT_TRUE(watch.OwnWindow);
    const QPoint from = button->mapToGlobal(button->rect().center());
    EXPECT_TRUE(StartsAt(watch, from)) << watch.Start->center().x() << "," << watch.Start->center().y();
    const QRect to(TwipsToPixelsX(left, &form), TwipsToPixelsY(top, &form), 300, 200);
    EXPECT_LE((watch.End->topLeft() - to.topLeft()).manhattanLength(), 4)
        << watch.End->x() << "," << watch.End->y();
    EXPECT_LE(std::abs(watch.End->width() - to.width()) + std::abs(watch.End->height() - to.height()), 4);
    EXPECT_TRUE(form.isVisible());
}

TEST(WindowPlacement, ChildWidgetIsMovedAsGiven) {
    TestApp();
    QWidget parent;
    parent.resize(200, 200);
    QWidget child(&parent);
    PlaceWindow(child, {5000, 5000});
    EXPECT_EQ(child.pos(), QPoint(5000, 5000));
}

// A window whose title is wider than it is widened as it shows, about its middle. One its layout holds to
// the layout's own size cannot widen: placed at a point, it stays there at its size. Run in a process of
// its own, the title room being installed for the whole program.
TEST(WindowPlacement, AWindowWidensForItsTitleWhereItCanAndOtherwiseStaysWherePlaced) {
    TestApp();
    InstallTitleRoom();
    enum class Held { ByItsLayout, FixedSize, FixedWidth, NotAtAll };
    const struct Case {
        const char* Name;
        Held How;
        bool Widens;
    } cases[] = {
        {"layout of fixed size", Held::ByItsLayout, false},
        {"fixed size", Held::FixedSize, true},
        {"fixed width", Held::FixedWidth, true},
        {"free", Held::NotAtAll, true},
    };
    const QPoint target(300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window(nullptr, Qt::Window);
        window.setWindowTitle("A caption a good deal wider than the window it stands over");
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel("Short");
        label->setFixedSize(120, 40);
        layout->addWidget(label);
        if (c.How == Held::ByItsLayout) layout->setSizeConstraint(QLayout::SetFixedSize);
        if (c.How == Held::FixedSize) window.setFixedSize(150, 80);
        if (c.How == Held::FixedWidth) window.setFixedWidth(150);
        window.adjustSize();
        const int width = window.width();
        PlaceWindow(window, target);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle(); // the layout has its say
        if (c.Widens) {
            EXPECT_GT(window.width(), width);
            EXPECT_NEAR(window.x() + window.width() / 2.0, target.x() + width / 2.0, 1.0);
        } else {
            EXPECT_EQ(window.width(), width);
            EXPECT_EQ(window.pos(), target);
        }
    }
}

// A drop-down list opens with the rows its screen allows, scrolling for the rest, not with every row
// running past the foot of the screen.
TEST(DropDownList, OpensWithItsRowLimit) {
    TestApp();
    common::ui::InstallProgramKeys();
    for (int limit : {7, 10, 15}) {
        SCOPED_TRACE(limit);
        QWidget form;
        auto* list = new QComboBox(&form);
        for (int i = 1; i <= 32; ++i)
            list->addItem(QString("Employee %1").arg(i));
        list->setMaxVisibleItems(limit);
        form.show();
        list->showPopup();
        Settle();
        const QAbstractItemView* view = list->view();
        const int rows = view->viewport()->height() / view->sizeHintForRow(0);
        EXPECT_GE(rows, limit - 1);
        EXPECT_LE(rows, limit);
        EXPECT_TRUE(WhollyOnScreen(*view));
        list->hidePopup();
    }
}

// Under a window manager a window gets its frame only once shown: one placed while its frame is not yet
// known stands, once framed, with its frame's corner where it was put (400 twips right of and below its
// owner's corner, as the back-dating dialogs), as soon as the program says it is placed once framed; and
// it says so too of a window never framed, once it gives up waiting. The offscreen platform frames nothing.
TEST(WindowPlacement, WindowPlacedBeforeItsFrameIsKnownStandsByItsFrame) {
    TestApp();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    Window owner(QSize(500, 400));
    owner.move(100, 100);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.frameGeometry() != owner.geometry(); }));
    for (const bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "placed after showing" : "placed before showing");
        Window placed(QSize(300, 200));
        const QPoint target = owner.frameGeometry().topLeft() +
                              QPoint(TwipsToPixelsX(400, &owner), TwipsToPixelsY(400, &owner));
        if (shownFirst) placed.show();
        PlaceWindow(placed, target);
        placed.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&placed));
        // Once the program says it is placed again by its frame, it stands there.
        ASSERT_TRUE(WaitPlacedOnceFramed(placed));
        EXPECT_NE(placed.frameGeometry(), placed.geometry()) << "never framed";
        EXPECT_EQ(placed.frameGeometry().topLeft(), target);
        placed.hide();
        EXPECT_FALSE(PlacedOnceFramed(placed));
    }
    // A window the window manager never frames (one that bypasses it) is given up on after a while, and
    // said to be done with its frame all the same.
    QWidget unmanaged(nullptr, Qt::Window | Qt::X11BypassWindowManagerHint);
    unmanaged.resize(200, 100);
    unmanaged.show();
    PlaceWindow(unmanaged, QPoint(300, 200));
    ASSERT_TRUE(WaitPlacedOnceFramed(unmanaged));
    EXPECT_EQ(unmanaged.frameGeometry(), unmanaged.geometry());
}

// A busy window manager may frame a window long after it is shown (the payrun grid once stood a title bar
// above the screen's top so): the window waits for its frame however long that takes, and then stands by
// it. Here the window manager is held still for longer than the program once waited.
TEST(WindowPlacement, WindowFramedLateByABusyWindowManagerStandsByItsFrame) {
    TestApp();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    const QByteArray manager = qgetenv("PAYROLL_WINDOW_MANAGER_PID");
    if (manager.isEmpty()) GTEST_SKIP() << "the window manager's process is not known";
    const auto pid = static_cast<pid_t>(manager.toLongLong());
    Window placed(QSize(300, 200));
    const QPoint target(200, 150);
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    struct Resume {
        pid_t Pid;
        ~Resume() { ::kill(Pid, SIGCONT); }
    } resume{pid};
    placed.show();
    PlaceWindow(placed, target);
    // Not framed while the window manager is held still, so not placed by a frame yet: this wait running
    // out is the outcome expected.
    EXPECT_FALSE(QTest::qWaitFor([&] { return PlacedOnceFramed(placed); }, 4000));
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    ASSERT_TRUE(WaitPlacedOnceFramed(placed));
    EXPECT_NE(placed.frameGeometry(), placed.geometry()) << "never framed";
    EXPECT_EQ(placed.frameGeometry().topLeft(), target);
}

// Where the platform frames no window, a window is done with its frame as it shows; a hidden one is not.
TEST(WindowPlacement, WindowNeverToBeFramedIsDoneWithItsFrameAsItShows) {
    TestApp();
    if (QGuiApplication::platformName() == "xcb") GTEST_SKIP() << "a window manager frames the window";
    Window window(QSize(300, 200));
    EXPECT_FALSE(PlacedOnceFramed(window));
    PlaceWindow(window, QPoint(40, 30));
    window.show();
    EXPECT_TRUE(PlacedOnceFramed(window));
    window.hide();
    EXPECT_FALSE(PlacedOnceFramed(window));
}
