#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <cmath>
#include <fstream>
#include <iterator>

#include "../PayrunFixture.h"
#include "common/NumberText.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/RenderedText.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ZoomWatch.h"
#include "payrun/AdjustmentGrid.h"
#include "payrun/CashAdjustment.h"
#include "payrun/GrossToNet.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayslipMessages.h"
#include "payrun/ui/MainMenu_SelectMonthFrm.h"
#include "payrun/ui/Miscellaneous_AprilRerunFrm.h"
#include "payrun/ui/TemporaryAdjustments_Assistant2SalaryFrm.h"
#include "payrun/ui/TemporaryAdjustments_BroadcastFrm.h"
#include "payrun/ui/TemporaryAdjustments_CancelAdjfrm.h"
#include "payrun/ui/TemporaryAdjustments_ExtraItemsFrm.h"
#include "payrun/ui/TemporaryAdjustments_GrossNetfrm.h"
#include "payrun/ui/TemporaryAdjustments_IncrementFrm.h"
#include "payrun/ui/TemporaryAdjustments_Mainfrm.h"
#include "payrun/ui/TemporaryAdjustments_OvertimeFrm.h"
#include "payrun/ui/TemporaryAdjustments_PartnerFrm.h"
#include "payrun/ui/TemporaryAdjustments_Pension_AmountAdjustfrm.h"
#include "payrun/ui/TemporaryAdjustments_Pension_GeneralAdjustfrm.h"
#include "payrun/ui/TemporaryAdjustments_Pension_OTAdjustfrm.h"
#include "payrun/ui/TemporaryAdjustments_Pension_SalaryOfMonthfrm.h"
#include "payrun/ui/TemporaryAdjustments_PostAmountFrm.h"
#include "payrun/ui/TemporaryAdjustments_Registrarfrm.h"
#include "payrun/ui/TemporaryAdjustments_SalaryOfMonthFrm.h"
#include "payrun/ui/Wizard_XmasBonusfrm.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrintCanvas.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace {

using payrun::ui::MainMenu_SelectMonthFrm;
using payrun::ui::TemporaryAdjustments_Mainfrm;
using platform::Answer;

template <class T> T* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) return s;
    return nullptr;
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Where two files' bytes first differ; −1 when they are the same.
long FirstDifference(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

class PayrunScreens : public testing::Test {
  protected:
    payrun_test::SmallPractice p;
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    payrun::PayrunState state;
    int backToMenu = 0;
    QString menuFocus; // the menu button BackToMenuAt asked to focus
    // How the screens are shown; the program's shell centres them on the screen.
    std::function<void(QWidget*)> showScreen = [](QWidget* screen) { screen->show(); };

    void SetUp() override {
        TestApp();
        // The tests claim earlier months were calculated; the set-up refuses a monthly file too short for
        // that.
        p.FillMonthlyFileForTheYear();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::processEvents();
    }

    payrun::ui::PayrunScreenContext Context() {
        payrun::ui::PayrunScreenContext c{p.Session, prompter, geometry, state};
        c.BackToMenu = [this] { ++backToMenu; };
        c.BackToMenuAt = [this](const QString& focusButton) {
            ++backToMenu;
            menuFocus = focusButton;
        };
        c.ShowScreen = [this](QWidget* screen) { showScreen(screen); };
        return c;
    }
    MainMenu_SelectMonthFrm* OpenSelectMonth(int listPosition) {
        auto* screen = new MainMenu_SelectMonthFrm(Context(), nullptr);
        screen->MonthList->setCurrentIndex(listPosition);
        screen->show();
        return screen;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& s : prompter.History())
            t.push_back(s.Title);
        return t;
    }
    // The May payrun's grid, through the month selection (no increment notice: the clerk's date moved).
    TemporaryAdjustments_Mainfrm* OpenMayGrid() {
        auto clerk = p.Session.Data.ReadEmployeeRecordRaw(2);
        clerk.IncrementDate.Set("01/09/2007");
        p.Session.Data.WriteEmployeeRecord(2, clerk);
        p.Session.LastPayrunPeriod = 1;
        OpenSelectMonth(1)->OK->click();
        auto* grid = Shown<TemporaryAdjustments_Mainfrm>();
        EXPECT_NE(grid, nullptr);
        return grid;
    }
};

TEST_F(PayrunScreens, MonthSelectionRefusesAnIncompleteChoice) {
    auto* screen = OpenSelectMonth(-1);
    SaveScreenshot(screen, "MainMenu_SelectMonthFrm");
    screen->OK->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{"ERROR"});
    EXPECT_EQ(prompter.History().back().Text, "You have not chosen a tax period.");

    screen->MonthList->setCurrentIndex(1);
    screen->SingleOption[1]->click();
    EXPECT_TRUE(screen->SingleCombo->isEnabled());
    EXPECT_EQ(screen->SingleCombo->count(), 5);
    EXPECT_EQ(screen->SingleCombo->itemText(1), "Bob Clerk");
    screen->OK->click();
    EXPECT_EQ(
        prompter.History().back().Text,
        "You have chosen to run a payroll for a single employee, but have failed to select an employee.");
    // Both refusals leave the screen and the menu as they were.
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(backToMenu, 0);

    screen->SingleOption[0]->click();
    EXPECT_FALSE(screen->SingleCombo->isEnabled());
    EXPECT_EQ(screen->SingleCombo->count(), 0);
}

// The employee list not in use takes the form's colour; a list in use is a flat pale cyan, as the boxes
// are, white again once left.
TEST_F(PayrunScreens, MonthSelectionListFaces) {
    geometry.FormBackColour = {239, 239, 239};
    auto* screen = OpenSelectMonth(1);
    common::ui::ApplyColourScheme(screen, geometry);
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(WaitForKeys(screen));
    const auto face = [](QWidget* list) { return FaceColours(list); };
    const std::vector<QColor> form(3, QColor(239, 239, 239)), cyan(3, QColor(160, 255, 255)),
        white(3, QColor(Qt::white));
    EXPECT_EQ(face(screen->SingleCombo), form);
    screen->MonthList->setFocus();
    EXPECT_EQ(face(screen->MonthList), cyan);
    screen->SingleOption[1]->setFocus();
    EXPECT_EQ(face(screen->MonthList), white);
    screen->SingleOption[1]->click();
    QApplication::processEvents();
    screen->SingleCombo->hidePopup();
    screen->SingleCombo->setFocus();
    EXPECT_EQ(face(screen->SingleCombo), cyan);
    screen->SingleOption[0]->setFocus();
    screen->SingleOption[0]->click();
    EXPECT_EQ(face(screen->SingleCombo), form);
}

// The arrow keys step through the closed month list without leaving it; choosing from the open list
// moves on to OK.
TEST_F(PayrunScreens, MonthListStepsByArrowKeys) {
    auto* screen = OpenSelectMonth(1);
    screen->activateWindow();
    screen->MonthList->setFocus();
    QApplication::processEvents();
    QTest::keyClick(screen->MonthList, Qt::Key_Down);
    QTest::keyClick(screen->MonthList, Qt::Key_Down);
    EXPECT_EQ(screen->MonthList->currentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), screen->MonthList);
    QTest::keyClick(screen->MonthList, Qt::Key_Up);
    EXPECT_EQ(screen->MonthList->currentIndex(), 2);
    QTest::keyClick(screen->MonthList, Qt::Key_Home);
    EXPECT_EQ(screen->MonthList->currentIndex(), 0);
    QTest::keyClick(screen->MonthList, Qt::Key_Up);
    EXPECT_EQ(screen->MonthList->currentIndex(), 0);
    QTest::keyClick(screen->MonthList, Qt::Key_End);
    EXPECT_EQ(screen->MonthList->currentIndex(), 11);
    EXPECT_EQ(QApplication::focusWidget(), screen->MonthList);
    emit screen->MonthList->activated(4);
    EXPECT_EQ(QApplication::focusWidget(), screen->OK);
}

TEST_F(PayrunScreens, DecliningAWarningReturnsToTheMenu) {
    struct Case {
        int last, listPosition;
        Answer answer;
        std::string title;
        bool screenStays;
    };
    const std::vector<Case> cases = {
        {3, 4, Answer::No, "Warning!  Check the tax period", false},
        {3, 2, Answer::No, "Warning!  Check the Tax Period", false},
        {0, 0, Answer::Cancel, "Possibly wrong tax year.", true},
    };
    for (const auto& c : cases) {
        prompter.Clear();
        backToMenu = 0;
        p.Session.LastPayrunPeriod = c.last;
        prompter.QueueAnswer(c.answer);
        auto* screen = OpenSelectMonth(c.listPosition);
        screen->OK->click();
        QApplication::processEvents();
        ASSERT_FALSE(prompter.History().empty());
        EXPECT_EQ(prompter.History().front().Title, c.title);
        EXPECT_EQ(backToMenu, c.screenStays ? 0 : 1) << c.title;
        EXPECT_EQ(Shown<MainMenu_SelectMonthFrm>() != nullptr, c.screenStays) << c.title;
        EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
        if (screen->isVisible()) screen->close();
        QApplication::processEvents();
    }
}

TEST_F(PayrunScreens, FirstAprilWarningScreen) {
    payrun::ui::Miscellaneous_AprilRerunFrm warning(nullptr);
    warning.show();
    SaveScreenshot(&warning, "Miscellaneous_AprilRerunFrm");
    EXPECT_EQ(warning.windowTitle(), "Possibly wrong tax year.");
    QTest::keyClick(&warning, Qt::Key_Escape);
    EXPECT_EQ(warning.StatusFlag, 1);
    // Enter, with no mouse, continues.
    payrun::ui::Miscellaneous_AprilRerunFrm again(nullptr);
    again.show();
    again.activateWindow();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(again.StatusFlag, 2);

    // The month selection puts the warning on that screen; its Cancel stops the set-up there.
    int asked = 0;
    auto c = Context();
    c.AprilRerunContinues = [&](QWidget*) { return ++asked > 1; };
    auto* screen = new MainMenu_SelectMonthFrm(c, nullptr);
    screen->MonthList->setCurrentIndex(0);
    screen->show();
    screen->OK->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(prompter.History().empty());
    EXPECT_TRUE(screen->isVisible());
    screen->OK->click();
    QApplication::processEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_NE(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
}

TEST_F(PayrunScreens, IncrementNoticeComesBeforeTheGrid) {
    p.Session.LastPayrunPeriod = 1;
    OpenSelectMonth(1)->OK->click();
    QApplication::processEvents();
    EXPECT_EQ(Shown<MainMenu_SelectMonthFrm>(), nullptr);
    auto* notice = Shown<payrun::ui::TemporaryAdjustments_IncrementFrm>();
    ASSERT_NE(notice, nullptr);
    SaveScreenshot(notice, "TemporaryAdjustments_IncrementFrm");
    ASSERT_EQ(notice->IncrementList->count(), 1);
    EXPECT_EQ(notice->IncrementList->item(0)->text().trimmed(), "Bob Clerk");
    EXPECT_TRUE(notice->IncrementList->item(0)->text().startsWith(' '));

    notice->Cancel->click();
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 1);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);

    OpenSelectMonth(1)->OK->click();
    Shown<payrun::ui::TemporaryAdjustments_IncrementFrm>()->OK->click();
    QApplication::processEvents();
    auto* grid = Shown<TemporaryAdjustments_Mainfrm>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->windowTitle(), "Temporary adjustments for May payrun.");
}

TEST_F(PayrunScreens, GridRowsSkipsAndCellMessages) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    SaveScreenshot(grid, "TemporaryAdjustments_Mainfrm");
    auto* table = grid->AdjustmentGrid;
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->item(0, 1)->text(), "Ann Nurse");
    EXPECT_EQ(table->item(0, 3)->text(), "1500.00");
    EXPECT_EQ(table->item(4, 3)->text(), "6000.00");
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(table->currentColumn(), 3);
    // Every row's skip button carries the tick, pressed or not.
    for (auto* skip : grid->SkipButtons)
        EXPECT_FALSE(skip->icon().isNull());
    // The headings' colours: grey over the skip and message buttons, orange over the amount paid, the
    // row's peach elsewhere (each read at the left of its heading, clear of the text).
    const QImage heading = table->horizontalHeader()->grab().toImage();
    for (int c = 0; c < payrun::GridColumnCount; ++c) {
        const QColor shown = heading.pixelColor(table->horizontalHeader()->sectionViewportPosition(c) + 1,
                                                heading.height() / 2);
        const int column = c + 1;
        const QColor expected = column == payrun::SkipColumn || column == payrun::MessageColumn
                                    ? QColor(192, 192, 192)
                                : column == payrun::AmountPaidColumn ? QColor(255, 191, 11)
                                                                     : QColor(255, 224, 192);
        EXPECT_EQ(shown, expected) << column;
    }

    // Enter on the name cell gives its message; a skipped row gives only the skipped message.
    table->setCurrentCell(0, 1);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(prompter.History().back().Text, "You cannot change the employee name at this point");
    grid->SkipButtons[0]->click();
    EXPECT_EQ(p.Session.PayrunAdjustments[1].Skip, 1);
    EXPECT_NE(table->item(0, 1)->foreground().color(), QColor(Qt::black));
    grid->OpenCell(1, 4);
    EXPECT_EQ(prompter.History().back().Title, "Employee is already skipped.");
    grid->SkipButtons[0]->click();
    EXPECT_EQ(p.Session.PayrunAdjustments[1].Skip, 0);
    EXPECT_EQ(table->item(0, 1)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(table->item(0, 11)->foreground().color(), QColor(255, 0, 0));

    // The registrar's pensionable pay; a dialog not yet on screen says so and opens nothing.
    grid->OpenCell(4, 10);
    EXPECT_EQ(prompter.History().back().Title, "Not applicable to trainee");
    grid->OpenCell(1, 9);
    EXPECT_EQ(prompter.History().back().Title, "Not available yet");
    EXPECT_TRUE(grid->isEnabled());
}

// The grid's screen as the practice's screen shows it: near the top and almost its height, centred across;
// each column and the heading row at its set size in twips, the screen as wide as they make it; Cancel and
// Help set lower than OK and Broadcast; grey below the rows; the current column's heading drawn as the
// others.
TEST_F(PayrunScreens, GridScreenLayout) {
    using common::ui::PixelsToTwipsX;
    using common::ui::PixelsToTwipsY;
    const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
    geometry.ScreenWidth = static_cast<int>(PixelsToTwipsX(screenArea.width()));
    geometry.ScreenHeight = static_cast<int>(PixelsToTwipsY(screenArea.height()));
    geometry.ScreenCentreX = geometry.ScreenWidth / 2;
    geometry.ScreenCentreY = geometry.ScreenHeight / 2;
    geometry.FormBackColour = {239, 239, 239};
    showScreen = [this](QWidget* screen) {
        common::ui::ApplyColourScheme(screen, geometry);
        screen->show();
    };
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    QApplication::processEvents();
    SaveScreenshot(grid, "TemporaryAdjustments_Mainfrm_placed");
    auto* table = grid->AdjustmentGrid;
    const int widths[] = {400, 1600, 400, 800, 800, 800, 800, 500, 500, 800, 700, 700, 700, 550};
    for (int c = 0; c < payrun::GridColumnCount; ++c)
        EXPECT_NEAR(PixelsToTwipsX(table->columnWidth(c)), widths[c], 15) << c + 1;
    EXPECT_NEAR(PixelsToTwipsY(table->horizontalHeader()->height()), 630, 15);
    EXPECT_NEAR(PixelsToTwipsY(table->rowHeight(0)), 250, 15);

    const QRect frame = grid->frameGeometry();
    // Inside its frame, the grid's width and 455 more: 10525 where every column keeps its set width.
    EXPECT_NEAR(PixelsToTwipsX(grid->width() - table->width()), 455, 15);
    EXPECT_NEAR(frame.center().x(), screenArea.center().x(), 4);
    EXPECT_NEAR(PixelsToTwipsY(frame.top()), 100, 15);
    // The whole window's height, title bar included where the window system draws one.
    EXPECT_NEAR(PixelsToTwipsY(frame.height()), geometry.ScreenHeight - 1000, 450);

    const auto top = [grid](QWidget* w) { return w->mapTo(grid, QPoint(0, 0)).y(); };
    EXPECT_EQ(top(grid->BroadcastBtn), top(grid->OK));
    EXPECT_EQ(top(grid->Help), top(grid->Cancel));
    EXPECT_NEAR(PixelsToTwipsY(top(grid->Cancel) - top(grid->OK)), 155, 15);
    EXPECT_EQ(top(grid->DateBox), top(grid->OK));

    // Five rows leave the grid's lower part empty: grey, after the colour scheme too.
    const QImage inside = table->viewport()->grab().toImage();
    EXPECT_EQ(inside.pixelColor(inside.width() / 2, inside.height() - 5), QColor(192, 192, 192));
    EXPECT_EQ(inside.pixelColor(table->columnViewportPosition(1) + 5, table->rowViewportPosition(0) + 3),
              QColor(Qt::white));

    // The heading over the current cell is drawn the same whichever cell is current.
    auto* header = table->horizontalHeader();
    const QRect type(header->sectionViewportPosition(2), 0, header->sectionSize(2), header->height());
    table->setCurrentCell(0, 2);
    const QImage current = header->grab(type).toImage();
    table->setCurrentCell(0, 4);
    EXPECT_EQ(header->grab(type).toImage(), current);
}

// Seventeen employees: the grid scrolls, and its scroll bar runs beside the rows only, not the heading row;
// the screen is then 475 twips wider than its grid (10815 beside 10340).
TEST_F(PayrunScreens, SeventeenRowsScrollBesideTheRowsOnly) {
    auto first = p.Session.Data.ReadEmployeeRecordRaw(1);
    for (int n = 6; n <= 17; ++n)
        p.Session.Data.WriteEmployeeRecord(n, first);
    const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
    geometry.ScreenWidth = static_cast<int>(common::ui::PixelsToTwipsX(screenArea.width()));
    geometry.ScreenHeight = static_cast<int>(common::ui::PixelsToTwipsY(screenArea.height()));
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    QApplication::processEvents();
    auto* table = grid->AdjustmentGrid;
    ASSERT_EQ(table->rowCount(), 17);
    const QScrollBar* bar = table->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const int barTop = bar->mapTo(table, QPoint(0, 0)).y();
    const int rowsTop = table->viewport()->mapTo(table, QPoint(0, 0)).y();
    EXPECT_NEAR(barTop, rowsTop, 1);
    const QHeaderView* headings = table->horizontalHeader();
    EXPECT_GE(barTop, headings->mapTo(table, QPoint(0, headings->height())).y() - 1);
    EXPECT_NEAR(common::ui::PixelsToTwipsX(grid->width() - table->width()), 475, 15);
    SaveScreenshot(grid, "TemporaryAdjustments_Mainfrm_scrolls");
}

// While the calendar is open the grid waits, and comes back however the calendar closes.
TEST_F(PayrunScreens, GridWaitsWhileTheCalendarIsOpen) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->Calendarbutton->click();
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    ASSERT_TRUE(calendar.isVisible());
    EXPECT_FALSE(grid->isEnabled());
    calendar.CancelButton()->click();
    EXPECT_TRUE(grid->isEnabled());
    grid->Calendarbutton->click();
    EXPECT_FALSE(grid->isEnabled());
    calendar.hide(); // a click elsewhere
    EXPECT_TRUE(grid->isEnabled());
}

// Each dialog of the grid grows from the cell of the row it was opened from (by a double-click or Enter),
// the message to all payslips from its button; the grid waits disabled.
TEST_F(PayrunScreens, DialogsGrowFromTheirRowOrButton) {
    p.Session.Practice.WindowOpeningSpeed = 190;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    auto* table = grid->AdjustmentGrid;
    auto cell = [table](int row, int column) {
        return table->viewport()->mapToGlobal(
            table->visualRect(table->model()->index(row - 1, column - 1)).center());
    };
    auto closeDialog = [grid] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != grid && w->isVisible() && w->objectName().startsWith("TemporaryAdjustments_")) {
                if (auto* cancel = w->findChild<QPushButton*>("Cancel"))
                    cancel->click();
                else
                    w->close();
            }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<QPoint()> from;
    } cases[] = {
        {"Ann's salary", [&] { grid->OpenCell(1, payrun::SalaryColumn); },
         [&] { return cell(1, payrun::SalaryColumn); }},
        {"Bob's extra payments by Enter",
         [&] {
             table->setCurrentCell(1, payrun::ExtraPaymentsColumn - 1);
             QTest::keyClick(table, Qt::Key_Return);
         },
         [&] { return cell(2, payrun::ExtraPaymentsColumn); }},
        {"Ann's payslip message",
         [&] {
             // The test screen is narrower than the grid: the cell is brought onto it first, as a
             // zoom never starts off the screen.
             grid->move(grid->x() - (cell(1, payrun::MessageColumn).x() - 600), grid->y());
             QApplication::processEvents();
             grid->MessageButtons[0]->click();
         },
         [&] { return cell(1, payrun::MessageColumn); }},
        {"the message to all", [&] { grid->BroadcastBtn->click(); },
         [&] { return grid->BroadcastBtn->mapToGlobal(grid->BroadcastBtn->rect().center()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZoomWatch watch;
        c.open();
        EXPECT_FALSE(grid->isEnabled());
        // Opened from the grid: the window manager keeps it in front of the grid, and it takes the keys
        // while the grid waits.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != grid && w->isVisible() && w->objectName().startsWith("TemporaryAdjustments_")) {
                ASSERT_NE(w->windowHandle(), nullptr);
                EXPECT_EQ(w->windowHandle()->transientParent(), grid->windowHandle())
                    << w->objectName().toStdString();
                EXPECT_TRUE(w->isEnabled());
            }
        EXPECT_TRUE(StartsAt(watch, c.from())) << (watch.Start ? watch.Start->center().x() : -1) << ","
                                               << (watch.Start ? watch.Start->center().y() : -1) << " from "
                                               << c.from().x() << "," << c.from().y();
        closeDialog();
        EXPECT_TRUE(grid->isEnabled());
    }
}

// By keys alone: Tab leaves the grid, the cursor keeps to the grid over the skip and message columns,
// Enter works their buttons, and a skipped employee's message button only says that he is skipped.
TEST_F(PayrunScreens, SkipAndMessageColumnsByKeys) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    auto* table = grid->AdjustmentGrid;
    grid->activateWindow();
    table->setFocus();
    QApplication::processEvents();
    auto key = [](Qt::Key k) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k);
    };
    // Tab leaves the grid for the boxes and buttons below it.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid->DateBox);
    table->setFocus();
    table->setCurrentCell(0, 1);
    key(Qt::Key_Left);
    EXPECT_EQ(table->currentColumn(), 0);
    EXPECT_EQ(QApplication::focusWidget(), table);
    key(Qt::Key_Return);
    EXPECT_EQ(p.Session.PayrunAdjustments[1].Skip, 1);
    key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), table);
    EXPECT_EQ(table->currentColumn(), 1);

    table->setCurrentCell(0, payrun::MessageColumn - 1);
    prompter.Clear();
    key(Qt::Key_Return);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Employee is already skipped."});
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_BroadcastFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());

    table->setCurrentCell(0, 0);
    key(Qt::Key_Return);
    EXPECT_EQ(p.Session.PayrunAdjustments[1].Skip, 0);
    table->setCurrentCell(0, payrun::MessageColumn - 1);
    key(Qt::Key_Return);
    EXPECT_NE(Shown<payrun::ui::TemporaryAdjustments_BroadcastFrm>(), nullptr);
}

TEST_F(PayrunScreens, PayslipDateBox) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    struct Case {
        QString typed, kept;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"1/5/07", "01/05/2007", ""},
        {"31/02/2008", "", "Error in Date Format"},
        {"1.5.07", "", "Error in date."},
    };
    for (const auto& c : cases) {
        prompter.Clear();
        grid->DateBox->setText(c.typed);
        const bool taken = grid->DateBox->Leave() == common::ui::EntryBox::Leaving::Taken;
        EXPECT_EQ(taken, c.title.empty()) << c.typed.toStdString();
        EXPECT_EQ(grid->DateBox->text().trimmed(), c.kept) << c.typed.toStdString();
        EXPECT_EQ(prompter.History().empty() ? "" : prompter.History().back().Title, c.title);
    }
}

TEST_F(PayrunScreens, CancelKeepsOrDropsWhatWasTyped) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    // Nothing typed: straight back to the menu, nothing written.
    grid->Cancel->click();
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 1);
    EXPECT_FALSE(p.Session.Data.MonthAdjustmentsSaved(2));

    grid = OpenMayGrid();
    p.Session.PayrunAdjustments[1].PostCashAdjustment[0] = 40;
    grid->Cancel->click();
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_CancelAdjfrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_CancelAdjfrm");
    EXPECT_FALSE(grid->isEnabled());
    dialog->Retain->click();
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 2);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
    EXPECT_TRUE(p.Session.Data.MonthAdjustmentsSaved(2));
    EXPECT_FLOAT_EQ(p.Session.Data.ReadTempAdjustment(1, 2).PostCashAdjustment[0], 40);

    // Previous writes nothing.
    const std::string before = FileBytes(p.Folder.Path / "Tempadj.p07");
    prompter.QueueAnswer(Answer::No); // build afresh
    grid = OpenMayGrid();
    p.Session.PayrunAdjustments[2].PostCashAdjustment[0] = 15;
    grid->Cancel->click();
    Shown<payrun::ui::TemporaryAdjustments_CancelAdjfrm>()->Previous->click();
    QApplication::processEvents();
    EXPECT_EQ(FileBytes(p.Folder.Path / "Tempadj.p07"), before);

    // Closed by its title bar, nothing is chosen: the grid is back in use with what was typed, and the
    // menu stays away.
    grid = OpenMayGrid();
    p.Session.PayrunAdjustments[2].PostCashAdjustment[0] = 15;
    grid->Cancel->click();
    const int menus = backToMenu;
    Shown<payrun::ui::TemporaryAdjustments_CancelAdjfrm>()->close();
    QApplication::processEvents();
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_CancelAdjfrm>(), nullptr);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), grid);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(backToMenu, menus);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[2].PostCashAdjustment[0], 15);
    EXPECT_EQ(FileBytes(p.Folder.Path / "Tempadj.p07"), before);
}

// The grid's close box (or Alt+F4) is its Cancel: with adjustments typed the keep-or-drop dialog comes, and
// nothing leaves the menu disabled with no window open.
TEST_F(PayrunScreens, TheGridsCloseBoxIsItsCancel) {
    // The close event as the window system delivers it (sendEvent would mark it the program's own).
    auto closeBox = [](QWidget* w) {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        static_cast<QObject*>(w)->event(&event);
        QApplication::processEvents();
    };
    // Nothing typed: straight back to the menu.
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    closeBox(grid);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
    EXPECT_EQ(backToMenu, 1);

    grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    p.Session.PayrunAdjustments[1].PostCashAdjustment[0] = 40;
    closeBox(grid);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_CancelAdjfrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), grid);
    EXPECT_FALSE(grid->isEnabled());
    // Under the dialog the close box waits for the dialog.
    closeBox(grid);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), grid);
    dialog->Retain->click();
    QApplication::processEvents();
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
    EXPECT_EQ(backToMenu, 2);
    EXPECT_TRUE(p.Session.Data.MonthAdjustmentsSaved(2));
}

TEST_F(PayrunScreens, StoppedCommitKeepsWhatWasTypedAndGoesToTheEmployee) {
    // A part-time NHS member on one post without an hourly rate stops the payrun.
    auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
    nurse.NHSPartTime = 1;
    nurse.Posts[0].RatePerHour = 0;
    p.Session.Data.WriteEmployeeRecord(1, nurse);
    const std::string monthlyBefore = FileBytes(p.Folder.Path / "Monthly.p07");
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    p.Session.PayrunAdjustments[3].PostCashAdjustment[0] = 120;
    prompter.Clear();
    EXPECT_FALSE(grid->CalculatePayroll());
    QApplication::processEvents();
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Error");
    // The grid is gone and the menu comes back at Change Employee Details, to give the rate.
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);
    EXPECT_EQ(backToMenu, 1);
    EXPECT_EQ(menuFocus, "ChangeEmployeeButton");
    // What was typed is saved for the month's next run; no payslip of the month is written.
    EXPECT_TRUE(p.Session.Data.MonthAdjustmentsSaved(2));
    EXPECT_FLOAT_EQ(p.Session.Data.ReadTempAdjustment(3, 2).PostCashAdjustment[0], 120);
    EXPECT_EQ(FileBytes(p.Folder.Path / "Monthly.p07"), monthlyBefore);
}

void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void Type(common::ui::EntryBox* box, const QString& text) {
    box->setText(text);
}

TEST_F(PayrunScreens, OvertimeOfOnePost) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(1, 5);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_OvertimeCategory1Frm");
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_OvertimeCategory1Frm");
    EXPECT_EQ(dialog->windowTitle(), "Details of Overtime Payments to Ann Nurse");
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(dialog->OT[2]->text().trimmed(), "13.84"); // the standing overtime rate, 13.845
    // The boxes' key table: from box, key, to box (-1: OK, -2: stays).
    QApplication::setActiveWindow(dialog);
    const std::array<std::array<int, 3>, 10> oneTable{{{0, Qt::Key_Down, 1},
                                                       {0, Qt::Key_Return, 1},
                                                       {1, Qt::Key_Return, -1},
                                                       {1, Qt::Key_Down, -1},
                                                       {3, Qt::Key_Up, 2},
                                                       {2, Qt::Key_Up, -2},
                                                       {0, Qt::Key_Up, -2},
                                                       {0, Qt::Key_Right, 2},
                                                       {3, Qt::Key_Left, 1},
                                                       {2, Qt::Key_Right, -2}}};
    for (const auto& [from, key, to] : oneTable) {
        dialog->OT[static_cast<size_t>(from)]->setFocus();
        QTest::keyClick(dialog->OT[static_cast<size_t>(from)], static_cast<Qt::Key>(key));
        QWidget* expected = to == -1 ? static_cast<QWidget*>(dialog->OK)
                                     : dialog->OT[static_cast<size_t>(to < 0 ? from : to)];
        EXPECT_EQ(QApplication::focusWidget(), expected) << from << " " << key;
    }

    // Hours without a rate are refused and nothing is stored.
    Type(dialog->OT[0], "2");
    Type(dialog->OT[2], "0");
    dialog->OK->click();
    EXPECT_EQ(prompter.History().back().Title, "Overtime rate is zero.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostApprovedOvertimeHours[0], 0);

    Type(dialog->OT[2], "20");
    dialog->OK->click();
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_FLOAT_EQ(a.PostApprovedOvertimeHours[0], 2);
    EXPECT_NEAR(a.PostApprovedOvertimeRateAdjustment[0], 20 - 13.845, 0.001);
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 4)->text(), "2.00");
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 12)->text(), "1565.00"); // 1500 + 2 × 20 + 25

    // Cancel stores nothing.
    grid->OpenCell(1, 5);
    dialog = Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    Type(dialog->OT[0], "9");
    dialog->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostApprovedOvertimeHours[0], 2);
}

TEST_F(PayrunScreens, OvertimeOfSeveralPostsAsksAPartTimeMemberAboutPension) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    const float pensionableBefore = p.Session.PayrunAdjustments[2].EmployeePensionablePay;
    grid->OpenCell(2, 5);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_OvertimeCategory2Frm");
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_OvertimeCategory2Frm");
    EXPECT_TRUE(dialog->OT[4]->isEnabled());
    EXPECT_FALSE(dialog->OT[8]->isEnabled());
    EXPECT_EQ(dialog->OTFrame[2]->title(), "Payment slot is not used");
    // The "£" labels of posts 1 and 2 stay live; those of the unused posts 3 to 5 go grey with their boxes.
    for (size_t i = 0; i < dialog->Pound.size(); ++i)
        EXPECT_EQ(dialog->Pound[i]->isEnabled(), i < 4) << i;
    // Posts 1 and 2 in use: the keys go from post to post, OK after the last (-1: OK, -2: stays).
    QApplication::setActiveWindow(dialog);
    const std::array<std::array<int, 3>, 8> severalTable{{{1, Qt::Key_Down, 4},
                                                          {3, Qt::Key_Down, 6},
                                                          {5, Qt::Key_Down, -1},
                                                          {4, Qt::Key_Up, 1},
                                                          {0, Qt::Key_Up, -2},
                                                          {3, Qt::Key_Return, 4},
                                                          {7, Qt::Key_Return, -1},
                                                          {5, Qt::Key_Right, 7}}};
    for (const auto& [from, key, to] : severalTable) {
        dialog->OT[static_cast<size_t>(from)]->setFocus();
        QTest::keyClick(dialog->OT[static_cast<size_t>(from)], static_cast<Qt::Key>(key));
        QWidget* expected = to == -1 ? static_cast<QWidget*>(dialog->OK)
                                     : dialog->OT[static_cast<size_t>(to < 0 ? from : to)];
        EXPECT_EQ(QApplication::focusWidget(), expected) << from << " " << key;
    }
    Type(dialog->OT[5], "3"); // non-approved hours of post 2

    // The overtime is stored by OK: cancelling the question keeps it (but no answer), and the overtime
    // dialog stays open.
    dialog->OK->click();
    auto* question = Shown<payrun::ui::TemporaryAdjustments_Pension_OTAdjustfrm>();
    ASSERT_NE(question, nullptr);
    SaveScreenshot(question, "TemporaryAdjustments_Pension_OTAdjustfrm");
    EXPECT_TRUE(question->PensionOTCheck[2]->isChecked());
    EXPECT_FALSE(dialog->isEnabled()); // the dialog waits behind its question
    question->Cancel->click();
    Settle();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[2].PostUnapprovedOvertimeHours[1], 3);
    EXPECT_EQ(p.Session.PayrunAdjustments[2].UnapprovedOvertimePensionable, -1);
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK); // the keys go on from the dialog's OK
    // Closed by the window manager (Alt+F4) the question goes as by Cancel.
    dialog->OK->click();
    Shown<payrun::ui::TemporaryAdjustments_Pension_OTAdjustfrm>()->close();
    Settle();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK);
    EXPECT_EQ(p.Session.PayrunAdjustments[2].UnapprovedOvertimePensionable, -1);

    dialog->OK->click();
    question = Shown<payrun::ui::TemporaryAdjustments_Pension_OTAdjustfrm>();
    question->PensionOTCheck[1]->click();
    EXPECT_FALSE(question->PensionOTCheck[2]->isChecked());
    question->OK->click();
    Settle();
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    const auto& a = p.Session.PayrunAdjustments[2];
    EXPECT_FLOAT_EQ(a.PostUnapprovedOvertimeHours[1], 3);
    EXPECT_EQ(a.UnapprovedOvertimePensionable, 1);
    EXPECT_EQ(a.ApprovedOvertimePensionable, 0);
    EXPECT_GT(a.EmployeePensionablePay, pensionableBefore);
    EXPECT_EQ(grid->AdjustmentGrid->item(1, 4)->text(), "3.00");

    // The hours cleared ask nothing, but the pensionable overtime leaves the month's pensionable pay.
    grid->OpenCell(2, 5);
    dialog = Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    ASSERT_NE(dialog, nullptr);
    Type(dialog->OT[5], "0");
    dialog->OK->click();
    Settle();
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_Pension_OTAdjustfrm>(), nullptr);
    EXPECT_FLOAT_EQ(a.PostUnapprovedOvertimeHours[1], 0);
    EXPECT_NEAR(a.EmployeePensionablePay, pensionableBefore, 0.005);
}

TEST_F(PayrunScreens, CashOfOnePostAsksAMemberAboutPension) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(1, 6);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_CashFrm");
    EXPECT_EQ(dialog->windowTitle(), "Cash adjustment for Ann Nurse");
    // Its one box: Down and Up do nothing, Enter goes on to OK.
    QApplication::setActiveWindow(dialog);
    dialog->AmountBox->setFocus();
    for (const auto key : {Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(dialog->AmountBox, key);
        EXPECT_EQ(QApplication::focusWidget(), dialog->AmountBox) << key;
    }
    QTest::keyClick(dialog->AmountBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK);
    Type(dialog->AmountBox, "30");
    dialog->OK->click();
    auto* question = Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>();
    ASSERT_NE(question, nullptr);
    SaveScreenshot(question, "TemporaryAdjustments_Pension_CashAdjustfrm");
    EXPECT_TRUE(question->Option1[0]->isChecked());
    // The amount is stored by OK: the question's Cancel keeps it, without an answer, and goes back to
    // the cash dialog.
    const float pensionableBefore = p.Session.PayrunAdjustments[1].EmployeePensionablePay;
    question->Cancel->click();
    Settle();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostCashAdjustment[0], 30);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].EmployeePensionablePay, pensionableBefore);
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK);

    dialog->OK->click();
    Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>()->OK->click();
    Settle();
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_FLOAT_EQ(a.PostCashAdjustment[0], 30);
    EXPECT_EQ(a.CashAdjustmentPensionable, 1);
    EXPECT_NEAR(a.EmployeePensionablePay, pensionableBefore + 30, 0.005);
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 5)->text(), "30.00");
}

TEST_F(PayrunScreens, CashOfSeveralPosts) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(2, 6);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_CashMultiplefrm");
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_CashMultiplefrm");
    EXPECT_EQ(dialog->AmountLabel[0]->text(), "Cash adjustment (Post 1)");
    EXPECT_EQ(dialog->AmountLabel[2]->text(), "Payment slot is not used");
    EXPECT_FALSE(dialog->Amountbox[2]->isEnabled());
    Type(dialog->Amountbox[0], "10");
    Type(dialog->Amountbox[1], "-2.5");
    dialog->Amountbox[1]->Leave();
    EXPECT_EQ(dialog->Amountbox[5]->text().trimmed(), "7.50");
    // A penny does not ask the pension question here; the pensionable pay still follows the cash.
    Type(dialog->Amountbox[0], "0.01");
    Type(dialog->Amountbox[1], "0");
    dialog->OK->click();
    Settle();
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>(), nullptr);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[2].PostCashAdjustment[0], 0.01f);
    EXPECT_TRUE(grid->isEnabled());
}

TEST_F(PayrunScreens, ReliefPayments) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    // Relief staff outside the pension scheme: stored at once.
    grid->OpenCell(3, 7);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_ReliefCategory1Frm");
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_ReliefCategory1Frm");
    EXPECT_EQ(dialog->windowTitle(), "Relief payment to Cat Relief");
    Type(dialog->AmountBox, "200");
    EXPECT_TRUE(rendered::EndsAtRightEdge(dialog->AmountBox));
    dialog->OK->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[3].PostReliefPayment[0], 200);
    EXPECT_EQ(grid->AdjustmentGrid->item(2, 6)->text(), "200.00");

    // A part-time NHS member on several posts is asked; the answer is kept with the payment.
    grid->OpenCell(2, 7);
    dialog = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_ReliefCategory2Frm");
    EXPECT_EQ(dialog->AmountLabel[1]->text(), "Relief payment (Post 2)");
    // Each post's labels end 200 twips short of its "£"; its amount ends at its box's right edge.
    const int pound = dialog->findChild<QLabel*>("Pound1")->geometry().left();
    for (QLabel* label : {dialog->AmountLabel[1], dialog->SourceLabel[1]}) {
        const int end = label->geometry().right() - rendered::TextGapAtRight(label, 0);
        EXPECT_NEAR(pound - 1 - end, common::ui::TwipsToPixelsX(200, dialog), 3)
            << label->text().toStdString();
    }
    EXPECT_TRUE(rendered::EndsAtRightEdge(dialog->Amountbox[1]));
    EXPECT_TRUE(rendered::EndsAtRightEdge(dialog->Amountbox[5]));
    Type(dialog->Amountbox[1], "-20");
    dialog->OK->click();
    auto* question = Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>();
    ASSERT_NE(question, nullptr);
    SaveScreenshot(question, "TemporaryAdjustments_Pension_ReliefAdjustfrm");
    EXPECT_EQ(question->objectName(), "TemporaryAdjustments_Pension_ReliefAdjustfrm");
    question->Option1[1]->click();
    question->OK->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[2].PostReliefPayment[1], -20);
    EXPECT_EQ(p.Session.PayrunAdjustments[2].ReliefPaymentPensionable, 0);
    EXPECT_TRUE(grid->isEnabled());
}

TEST_F(PayrunScreens, NetBonusWizard) {
    using payrun::ui::Wizard_XmasBonusfrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(1, 11);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_ExtraItemsFrm>();
    ASSERT_NE(dialog, nullptr);
    // Three rows in use: refused.
    Type(dialog->box[2], "1");
    Type(dialog->box[4], "2");
    dialog->XmasBonus->click();
    EXPECT_EQ(prompter.History().back().Title, "There must be one zero entry.");
    EXPECT_EQ(Shown<Wizard_XmasBonusfrm>(), nullptr);
    Type(dialog->box[2], "0");
    Type(dialog->box[4], "0");
    Type(dialog->box[3], "Kept");
    dialog->XmasBonus->click();
    Settle();
    auto* wizard = Shown<Wizard_XmasBonusfrm>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(dialog->isEnabled());
    // The dialog's values are stored before the wizard opens.
    EXPECT_EQ(p.Session.PayrunAdjustments[1].ExtraPaymentText[1].Trimmed(), "Kept");
    SaveScreenshot(wizard, "Wizard_XmasBonus1");
    EXPECT_TRUE(SharedAccessLettersInEveryState(wizard).empty());
    EXPECT_TRUE(WhollyOnScreen(*wizard)) << wizard->x() << "," << wizard->y();
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->Pages->currentWidget()->objectName(), "Wizard_XmasBonus2");
    SaveScreenshot(wizard, "Wizard_XmasBonus2");
    EXPECT_TRUE(SharedAccessLettersInEveryState(wizard).empty());
    wizard->NextBtn->setFocus();
    wizard->NextBtn->click();
    EXPECT_EQ(prompter.History().back().Title, "Zero entry");
    EXPECT_EQ(wizard->Pages->currentIndex(), 1);
    // Back in the box, to type the amount at once.
    EXPECT_EQ(wizard->focusWidget(), wizard->box);
    Type(wizard->box, "100");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->Pages->currentWidget()->objectName(), "Wizard_XmasBonus3");
    SaveScreenshot(wizard, "Wizard_XmasBonus3");
    EXPECT_TRUE(SharedAccessLettersInEveryState(wizard).empty());
    EXPECT_TRUE(WhollyOnScreen(*wizard));
    // The tip is read whole, to its "after tax and NIC" clause.
    EXPECT_TRUE(wizard->TipText->text().endsWith("after tax and NIC have been deducted"));
    EXPECT_GE(wizard->TipText->height(), wizard->TipText->heightForWidth(wizard->TipText->width()));
    EXPECT_TRUE(wizard->AdviceText->text().endsWith("give a £100.00 NET incease in pay this month is:-"));
    const QString found = wizard->AmountText->text();
    EXPECT_GT(found.toDouble(), 100);
    // Cancel in the question keeps the page.
    prompter.QueueAnswer(platform::Answer::Cancel);
    wizard->Finish->click();
    EXPECT_EQ(prompter.History().back().Title, "Information");
    ASSERT_EQ(Shown<Wizard_XmasBonusfrm>(), wizard);
    wizard->Finish->click();
    Settle();
    EXPECT_EQ(Shown<Wizard_XmasBonusfrm>(), nullptr);
    EXPECT_TRUE(dialog->isEnabled());
    // The uniform allowance keeps the first row; the bonus takes the second.
    EXPECT_EQ(dialog->box[2]->text().trimmed(), found);
    EXPECT_EQ(dialog->box[3]->text().trimmed(), "Bonus Payment");
    EXPECT_TRUE(dialog->check[3]->isChecked());
    EXPECT_TRUE(dialog->check[4]->isChecked());
    EXPECT_FALSE(dialog->check[5]->isChecked());
    // The dialog's OK takes the focus, for Enter to store the rows.
    EXPECT_EQ(dialog->focusWidget(), dialog->OK);
    dialog->OK->click();
    Settle();
    EXPECT_NEAR(p.Session.PayrunAdjustments[1].ExtraPaymentAmount[1], found.toDouble(), 0.001);
}

// A bonus the wizard cannot work out leaves Finish off and the focus on Back, the way out.
TEST_F(PayrunScreens, NetBonusWizardWithNoPaymentFoundOffersBack) {
    using payrun::ui::Wizard_XmasBonusfrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(1, 11);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_ExtraItemsFrm>();
    ASSERT_NE(dialog, nullptr);
    dialog->XmasBonus->click();
    Settle();
    auto* wizard = Shown<Wizard_XmasBonusfrm>();
    ASSERT_NE(wizard, nullptr);
    wizard->NextBtn->click();
    Type(wizard->box, "100");
    state.EmployeePayCategory[1] = 7; // no net pay to raise
    wizard->NextBtn->setFocus();
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->Pages->currentIndex(), 2);
    EXPECT_FALSE(prompter.History().empty());
    EXPECT_FALSE(wizard->Finish->isEnabled());
    EXPECT_EQ(wizard->focusWidget(), wizard->Back);
    wizard->close();
}

TEST_F(PayrunScreens, ExtraPaymentsAndDeductions) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    const float pensionableBefore = p.Session.PayrunAdjustments[1].EmployeePensionablePay;
    grid->OpenCell(1, 11);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_ExtraItemsFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_ExtraPaymentsfrm");
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_ExtraPaymentsfrm");
    // The boxes show an amount and a payslip text of 20 letters whole.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_GT(dialog->box[2 * k]->width(),
                  dialog->box[2 * k]->fontMetrics().horizontalAdvance("99999.99"));
        EXPECT_GT(dialog->box[2 * k + 1]->width(),
                  dialog->box[2 * k + 1]->fontMetrics().horizontalAdvance("Overtime at Christma"));
    }
    // Each label's letter reaches a box: no '&' printed.
    for (auto* label : dialog->findChildren<QLabel*>()) {
        if (label->text().contains('&')) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        }
    }
    EXPECT_EQ(dialog->box[0]->text().trimmed(), "25.00");
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "Uniform");
    // Amounts and payslip texts stand right-aligned: padded in front, on opening and on leaving a box.
    EXPECT_TRUE(dialog->box[0]->text().startsWith(' '));
    EXPECT_TRUE(dialog->box[1]->text().startsWith(' '));
    EXPECT_TRUE(dialog->check[2]->isChecked());
    EXPECT_TRUE(dialog->XmasBonus->isEnabled());

    Type(dialog->box[5], "Boots");
    dialog->box[5]->Leave();
    EXPECT_EQ(dialog->box[5]->text().trimmed(), "Boots");
    EXPECT_TRUE(dialog->box[5]->text().startsWith(' '));
    // Twenty letters pass without a word.
    const size_t told = prompter.History().size();
    Type(dialog->box[5], "Exactly twenty lett.");
    dialog->box[5]->Leave();
    EXPECT_EQ(prompter.History().size(), told);
    EXPECT_EQ(dialog->box[5]->text().trimmed(), "Exactly twenty lett.");
    Type(dialog->box[5], "");
    dialog->box[5]->Leave();
    Type(dialog->box[3], "A text much longer than twenty");
    EXPECT_EQ(dialog->box[3]->Leave(), common::ui::EntryBox::Leaving::Refused);
    EXPECT_EQ(prompter.History().back().Title, "Too many letters");
    EXPECT_EQ(dialog->box[3]->text().trimmed(), "A text much longer t");
    Type(dialog->box[2], "-1");
    dialog->OK->click();
    EXPECT_EQ(prompter.History().back().Title, "Negative amounts");
    EXPECT_TRUE(dialog->isVisible());

    // A pensionable payment raised: the pensionable pay follows it.
    Type(dialog->box[2], "0");
    Type(dialog->box[0], "40");
    dialog->OK->click();
    Settle();
    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_FLOAT_EQ(a.ExtraPaymentAmount[0], 40);
    EXPECT_EQ(a.ExtraPaymentText[1].Trimmed(), "A text much longer t");
    EXPECT_NEAR(a.EmployeePensionablePay, pensionableBefore + 15, 0.005);
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 10)->text(), "40.00");

    grid->OpenCell(4, 12);
    dialog = Shown<payrun::ui::TemporaryAdjustments_ExtraItemsFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_ExtraDeductionsfrm");
    Type(dialog->box[0], "12.5");
    dialog->check[2]->setChecked(true);
    dialog->OK->click();
    EXPECT_EQ(prompter.History().back().Title, "Pension deduction is set elsewhere");
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[4].DeductionAmount[0], 12.5);
    EXPECT_EQ(p.Session.PayrunAdjustments[4].DeductionReducesPensionablePay[0], 1);
    EXPECT_EQ(grid->AdjustmentGrid->item(3, 11)->text(), "12.50");
}

TEST_F(PayrunScreens, PartnerDrawings) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    for (int column : {4, 8, 12}) {
        grid->OpenCell(5, column);
        auto* dialog = Shown<payrun::ui::TemporaryAdjustments_PartnerFrm>();
        ASSERT_NE(dialog, nullptr) << column;
        dialog->Cancel->click();
        Settle();
    }
    grid->OpenCell(5, 4);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_PartnerFrm>();
    EXPECT_EQ(dialog->windowTitle(), "Basic or Special drawings for Eve Partner");
    EXPECT_EQ(dialog->Label2->text(), "Basic");
    EXPECT_FALSE(dialog->Reinstate->isEnabled());
    Type(dialog->SpecialBox, "6500");
    dialog->SpecialBox->Leave();
    EXPECT_EQ(dialog->Label2->text(), "Special");
    SaveScreenshot(dialog, "TemporaryAdjustments_PartnerFrm");
    dialog->OK->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[5].PartnerDrawings, 6500);
    EXPECT_EQ(grid->AdjustmentGrid->item(4, 3)->text(), "6500.00");

    // Reinstate stores the standing drawings at once: a later Cancel keeps them.
    grid->OpenCell(5, 4);
    dialog = Shown<payrun::ui::TemporaryAdjustments_PartnerFrm>();
    EXPECT_TRUE(dialog->Reinstate->isEnabled());
    dialog->Reinstate->click();
    EXPECT_EQ(dialog->Label2->text(), "Basic");
    dialog->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[5].PartnerDrawings, 6000);
}

TEST_F(PayrunScreens, SpecialSalaryOfOnePost) {
    using payrun::ui::TemporaryAdjustments_Pension_AdjustSpecialfrm;
    using payrun::ui::TemporaryAdjustments_SpecialCategoryFrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    // Ann's pensionable pay beyond her salary of 1500 (her pensionable extra payment).
    const float extra = p.Session.PayrunAdjustments[1].EmployeePensionablePay - 1500;
    grid->OpenCell(1, 4);
    auto* dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_SpecialCategory1Frm");
    EXPECT_EQ(dialog->windowTitle(), "Basic or Special salary for Ann Nurse");
    EXPECT_EQ(dialog->BasicLabel[0]->text(), "Basic");
    EXPECT_FALSE(dialog->Reinstate->isEnabled());
    // 50 pence above the standing salary is kept without the pension question.
    Type(dialog->SpecialBox[0], "1500.50");
    dialog->SpecialBox[0]->Leave();
    EXPECT_EQ(dialog->BasicLabel[0]->text(), "Special");
    SaveScreenshot(dialog, "TemporaryAdjustments_SpecialCategory1Frm");
    dialog->OK->click();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>(), nullptr);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1500.5f);

    // Reinstate stores the standing salary at once: a later Cancel keeps it.
    grid->OpenCell(1, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    EXPECT_TRUE(dialog->Reinstate->isEnabled());
    dialog->Reinstate->click();
    EXPECT_EQ(dialog->BasicLabel[0]->text(), "Basic");
    EXPECT_FALSE(dialog->Reinstate->isEnabled());
    dialog->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1500);

    // 51 pence off asks, and the dialog closes as the question comes up. The salary is stored by OK:
    // cancelling the question keeps it, without an answer, and gives the grid back.
    const float pensionableBefore = p.Session.PayrunAdjustments[1].EmployeePensionablePay;
    grid->OpenCell(1, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    Type(dialog->SpecialBox[0], "1200");
    dialog->OK->click();
    auto* question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    SaveScreenshot(question, "TemporaryAdjustments_Pension_AdjustSpecialfrm");
    EXPECT_TRUE(question->Option1[0]->isChecked()); // not yet decided
    EXPECT_EQ(Shown<TemporaryAdjustments_SpecialCategoryFrm>(), nullptr);
    EXPECT_FALSE(grid->isEnabled());
    question->Cancel->click();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_SpecialCategoryFrm>(), nullptr);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1200);
    EXPECT_EQ(p.Session.PayrunAdjustments[1].SalaryPensionable, -1);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].EmployeePensionablePay, pensionableBefore);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), grid->AdjustmentGrid);
    grid->OpenCell(1, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    EXPECT_EQ(dialog->SpecialBox[0]->text().trimmed(), "1200.00");
    dialog->OK->click();
    Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>()->OK->click();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_SpecialCategoryFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    {
        const auto& a = p.Session.PayrunAdjustments[1];
        EXPECT_FLOAT_EQ(a.PostSalary[0], 1200);
        EXPECT_EQ(a.SalaryPensionable, 1);
        EXPECT_NEAR(a.EmployeePensionablePay, 1200 + extra, 0.005);
        EXPECT_EQ(grid->AdjustmentGrid->item(0, 3)->text(), "1200.00");
    }

    // The standing salary reinstated and confirmed still asks, presetting the answer given before.
    grid->OpenCell(1, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    dialog->Reinstate->click();
    dialog->OK->click();
    question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->Option1[0]->isChecked());
    question->Option1[1]->click();
    question->OK->click();
    Settle();
    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_FLOAT_EQ(a.PostSalary[0], 1500);
    EXPECT_EQ(a.SalaryPensionable, 0);
    EXPECT_NEAR(a.EmployeePensionablePay, 1500 + extra, 0.005);
}

TEST_F(PayrunScreens, SalaryDialogOpensTheGrossToNetCalculator) {
    using payrun::ui::TemporaryAdjustments_GrossNetfrm;
    using payrun::ui::TemporaryAdjustments_SpecialCategoryFrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(1, 4);
    auto* dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    ASSERT_NE(dialog, nullptr);
    dialog->Calculate->click();
    auto* calculator = Shown<TemporaryAdjustments_GrossNetfrm>();
    ASSERT_NE(calculator, nullptr);
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_TRUE(calculator->isEnabled());
    // Its key table: box 0 Enter or Down to box 1, Up nowhere; box 1 Enter to Cancel, Up to box 0,
    // Down nowhere.
    QApplication::setActiveWindow(calculator);
    calculator->box[0]->setFocus();
    QTest::keyClick(calculator->box[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), calculator->box[0]);
    QTest::keyClick(calculator->box[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), calculator->box[1]);
    QTest::keyClick(calculator->box[1], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), calculator->box[1]);
    QTest::keyClick(calculator->box[1], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), calculator->box[0]);
    QTest::keyClick(calculator->box[0], Qt::Key_Return);
    QTest::keyClick(calculator->box[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), calculator->Cancel);
    calculator->Cancel->click();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_GrossNetfrm>(), nullptr);
    EXPECT_TRUE(dialog->isEnabled());
    // The close box gives the dialog back as well.
    dialog->Calculate->click();
    Shown<TemporaryAdjustments_GrossNetfrm>()->close();
    Settle();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1500); // nothing copied back
}

TEST_F(PayrunScreens, SpecialSalaryOfSeveralPosts) {
    using payrun::ui::TemporaryAdjustments_Pension_AdjustSpecialfrm;
    using payrun::ui::TemporaryAdjustments_SpecialCategoryFrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    const float pensionableBefore = p.Session.PayrunAdjustments[2].EmployeePensionablePay;
    grid->OpenCell(2, 4);
    auto* dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_SpecialCategory2Frm");
    EXPECT_TRUE(dialog->SpecialBox[1]->isEnabled());
    EXPECT_FALSE(dialog->SpecialBox[2]->isEnabled());
    EXPECT_EQ(dialog->SpecialBox[2]->text(), "");
    EXPECT_EQ(dialog->SpecialBox[5]->text().trimmed(), "1400.50");
    Type(dialog->SpecialBox[0], "850");
    dialog->SpecialBox[0]->Leave();
    EXPECT_EQ(dialog->SpecialBox[5]->text().trimmed(), "1450.50");
    // The total box is reached by Tab from the last post; what is typed there gives way to the total.
    QApplication::setActiveWindow(dialog);
    dialog->SpecialBox[1]->setFocus();
    QTest::keyClick(dialog->SpecialBox[1], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->SpecialBox[5]);
    QTest::keyClicks(dialog->SpecialBox[5], "99");
    QTest::keyClick(dialog->SpecialBox[5], Qt::Key_Tab);
    EXPECT_EQ(dialog->SpecialBox[5]->text().trimmed(), "1450.50");
    EXPECT_EQ(dialog->BasicLabel[0]->text(), "Special");
    EXPECT_EQ(dialog->BasicLabel[1]->text(), "Basic");
    EXPECT_TRUE(dialog->Reinstate->isEnabled());
    SaveScreenshot(dialog, "TemporaryAdjustments_SpecialCategory2Frm");
    dialog->OK->click();
    auto* question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    question->OK->click();
    Settle();
    const auto& a = p.Session.PayrunAdjustments[2];
    EXPECT_EQ(a.PostSalary, (std::array<float, 5>{850, 600.5f, 0, 0, 0}));
    EXPECT_EQ(a.SalaryPensionable, 1);
    EXPECT_GT(a.EmployeePensionablePay, pensionableBefore);

    // Reinstate stores the posts' standing salaries at once; a later Cancel keeps them.
    grid->OpenCell(2, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    dialog->Reinstate->click();
    EXPECT_EQ(dialog->SpecialBox[0]->text().trimmed(), "800.00");
    dialog->Cancel->click();
    Settle();
    EXPECT_EQ(a.PostSalary, (std::array<float, 5>{800, 600.5f, 0, 0, 0}));

    // The question shut by its close box gives the grid back too.
    grid->OpenCell(2, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    Type(dialog->SpecialBox[0], "900");
    dialog->OK->click();
    question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    question->close();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_SpecialCategoryFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_FLOAT_EQ(a.PostSalary[0], 900);
}

TEST_F(PayrunScreens, AssistantSalaryAsksAboutPensionForAnyDifference) {
    using payrun::ui::TemporaryAdjustments_Pension_AdjustSpecialfrm;
    using payrun::ui::TemporaryAdjustments_SpecialCategoryFrm;
    auto assistant = payrun_test::NewEmployee(5, "Fay", "Assistant");
    payrun_test::SetPost(assistant, 1, 4000, 0, 0);
    assistant.PensionScheme = 1;
    p.Session.Data.WriteEmployeeRecord(6, assistant);
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->AdjustmentGrid->rowCount(), 6);
    for (int column : {4, 5, 6, 7}) {
        grid->OpenCell(6, column);
        auto* dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
        ASSERT_NE(dialog, nullptr) << column;
        EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_AssistantSalaryFrm");
        dialog->Cancel->click();
        Settle();
    }
    grid->OpenCell(6, 4);
    auto* dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    SaveScreenshot(dialog, "TemporaryAdjustments_AssistantSalaryFrm");
    Type(dialog->SpecialBox[0], "4000.01"); // a penny asks
    dialog->OK->click();
    auto* question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    question->OK->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[6].PostSalary[0], 4000.01f);
    EXPECT_EQ(p.Session.PayrunAdjustments[6].SalaryPensionable, 1);
    EXPECT_TRUE(grid->isEnabled());

    // The question's Cancel keeps the salary OK stored and goes back to the grid, the salary dialog closed.
    grid->OpenCell(6, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    ASSERT_NE(dialog, nullptr);
    Type(dialog->SpecialBox[0], "4200");
    dialog->OK->click();
    question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    question->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[6].PostSalary[0], 4200.0f);
    EXPECT_EQ(Shown<TemporaryAdjustments_SpecialCategoryFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(grid->AdjustmentGrid->item(5, 3)->text(), "4200.00");
}

TEST_F(PayrunScreens, AssistantWhosePensionTheHealthAuthorityManages) {
    using payrun::ui::TemporaryAdjustments_Assistant2SalaryFrm;
    auto retainer = payrun_test::NewEmployee(6, "Gus", "Retainer");
    payrun_test::SetPost(retainer, 1, 3000, 0, 0);
    retainer.AssistantMonthlyPension = 180;
    p.Session.Data.WriteEmployeeRecord(6, retainer);
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(6, 7);
    auto* dialog = Shown<TemporaryAdjustments_Assistant2SalaryFrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Basic or Special salary for Gus Retainer");
    EXPECT_EQ(dialog->SpecialBox[1]->text().trimmed(), "180.00");
    EXPECT_EQ(dialog->Label2->text(), "Basic");
    EXPECT_FALSE(dialog->Reinstate->isEnabled());
    Type(dialog->SpecialBox[1], "200");
    dialog->SpecialBox[1]->Leave();
    EXPECT_EQ(dialog->Label2->text(), "Special");
    SaveScreenshot(dialog, "TemporaryAdjustments_Assistant2SalaryFrm");
    dialog->OK->click();
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    const auto& a = p.Session.PayrunAdjustments[6];
    EXPECT_FLOAT_EQ(a.PostSalary[0], 3000);
    EXPECT_FLOAT_EQ(a.FixedPensionAdjustment, 20);
    EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 0);

    // Reinstate stores the standing salary at once; the contribution only by OK. Cancel keeps both as
    // they stand.
    p.Session.PayrunAdjustments[6].PostSalary[0] = 3300;
    grid->OpenCell(6, 4);
    dialog = Shown<TemporaryAdjustments_Assistant2SalaryFrm>();
    EXPECT_EQ(dialog->SpecialBox[1]->text().trimmed(), "200.00");
    dialog->Reinstate->click();
    EXPECT_EQ(dialog->SpecialBox[1]->text().trimmed(), "180.00");
    EXPECT_EQ(dialog->Label2->text(), "Basic");
    dialog->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(a.FixedPensionAdjustment, 20);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 3000);
}

TEST_F(PayrunScreens, PensionablePayOfTheMonth) {
    using payrun::ui::TemporaryAdjustments_Pension_GeneralAdjustfrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    p.Session.PayrunAdjustments[1].PostCashAdjustment[0] = 40;
    const float before = p.Session.PayrunAdjustments[1].EmployeePensionablePay;
    grid->OpenCell(1, 10);
    auto* dialog = Shown<TemporaryAdjustments_Pension_GeneralAdjustfrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "NHS pension deductions for Ann Nurse");
    EXPECT_EQ(dialog->box[2]->text().trimmed(), QString::number(before * 0.06, 'f', 2)); // 6%
    EXPECT_EQ(dialog->box[3]->text(), "");
    EXPECT_FALSE(dialog->box[3]->isEnabled());
    EXPECT_FALSE(dialog->check[1]->isEnabled());
    EXPECT_TRUE(dialog->check[3]->isEnabled());
    EXPECT_FALSE(dialog->check[3]->isChecked()); // not yet decided shows unticked
    SaveScreenshot(dialog, "TemporaryAdjustments_Pension_GeneralAdjustfrm");

    // A switch clicked is stored and recalculated at once; a later Cancel keeps both.
    dialog->check[3]->click();
    EXPECT_EQ(dialog->box[0]->text().trimmed(), QString::number(before + 40, 'f', 2));
    dialog->Cancel->click();
    Settle();
    EXPECT_EQ(p.Session.PayrunAdjustments[1].CashAdjustmentPensionable, 1);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].EmployeePensionablePay, before + 40);
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 9)->text(), QString::number(before + 40, 'f', 2));
    grid->OpenCell(1, 10);
    dialog = Shown<TemporaryAdjustments_Pension_GeneralAdjustfrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->check[3]->isChecked());
    dialog->check[3]->click(); // and off again, back to the pay without the cash
    dialog->Cancel->click();
    Settle();
    EXPECT_EQ(p.Session.PayrunAdjustments[1].CashAdjustmentPensionable, 0);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].EmployeePensionablePay, before);

    // A typed pay is copied to the employer's and taken as it stands.
    grid->OpenCell(1, 10);
    dialog = Shown<TemporaryAdjustments_Pension_GeneralAdjustfrm>();
    Type(dialog->box[0], "1234.5");
    dialog->box[0]->Leave();
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "1234.50");
    EXPECT_EQ(dialog->box[2]->text().trimmed(), "74.07");
    dialog->OK->click();
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 1234.5f);
    EXPECT_FLOAT_EQ(a.EmployerPensionablePay, 1234.5f);
    EXPECT_EQ(a.CashAdjustmentPensionable, 0);
    EXPECT_EQ(a.ApprovedOvertimePensionable, 0);
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 9)->text(), "1234.50");

    // A part-time member may change every switch and the hours.
    grid->OpenCell(2, 10);
    dialog = Shown<TemporaryAdjustments_Pension_GeneralAdjustfrm>();
    ASSERT_NE(dialog, nullptr);
    for (auto* c : dialog->check)
        EXPECT_TRUE(c->isEnabled());
    EXPECT_TRUE(dialog->box[3]->isEnabled());
    EXPECT_NE(dialog->box[3]->text().trimmed(), "");
    SaveScreenshot(dialog, "TemporaryAdjustments_Pension_GeneralAdjustfrm_PartTime");
    // Opens on OK; the boxes' key table: from box, key, to box (-1: OK, -2: stays).
    QApplication::setActiveWindow(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK);
    const std::array<std::array<int, 3>, 8> table{{{0, Qt::Key_Down, 1},
                                                   {0, Qt::Key_Return, -1},
                                                   {1, Qt::Key_Down, -1},
                                                   {1, Qt::Key_Return, -1},
                                                   {3, Qt::Key_Down, -1},
                                                   {3, Qt::Key_Return, -1},
                                                   {1, Qt::Key_Up, 0},
                                                   {0, Qt::Key_Up, -2}}};
    for (const auto& [from, key, to] : table) {
        dialog->box[static_cast<size_t>(from)]->setFocus();
        QTest::keyClick(dialog->box[static_cast<size_t>(from)], static_cast<Qt::Key>(key));
        QWidget* expected = to == -1 ? static_cast<QWidget*>(dialog->OK)
                                     : dialog->box[static_cast<size_t>(to < 0 ? from : to)];
        EXPECT_EQ(QApplication::focusWidget(), expected) << from << " " << key;
    }
}

TEST_F(PayrunScreens, RegistrarAndBackDatedPay) {
    using payrun::ui::TemporaryAdjustments_BackDatedFrm;
    using payrun::ui::TemporaryAdjustments_Registrarfrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    for (int column : {4, 5, 6, 7}) {
        grid->OpenCell(4, column);
        auto* dialog = Shown<TemporaryAdjustments_Registrarfrm>();
        ASSERT_NE(dialog, nullptr) << column;
        dialog->Cancel->click();
        Settle();
    }
    grid->OpenCell(4, 4);
    auto* dialog = Shown<TemporaryAdjustments_Registrarfrm>();
    EXPECT_EQ(dialog->windowTitle(), "Details for registrar Dan Registrar");
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "150.00");
    EXPECT_EQ(dialog->box[2]->text().trimmed(), "100.00");
    for (int i : {0, 1, 2})
        EXPECT_TRUE(rendered::EndsAtRightEdge(dialog->box[static_cast<size_t>(i)])) << i;
    EXPECT_FALSE(dialog->Reinstate->isEnabled());
    EXPECT_FALSE(dialog->ExpensesFrame->isEnabled());
    Type(dialog->box[1], "175");
    dialog->box[1]->Leave();
    EXPECT_TRUE(dialog->Reinstate->isEnabled());
    SaveScreenshot(dialog, "TemporaryAdjustments_Registrarfrm");
    dialog->OK->click();
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[4].FixedPensionAdjustment, 25);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[4].EmployeePensionablePay, 0);

    // April was paid at the old salary and superannuation.
    store::MonthlyRecord april = store::BlankMonthly();
    store::SetInUse(april.InUse, true);
    april.PostSalary[0] = 2400;
    april.FixedPensionContribution = 144;
    april.CarAllowance = 100;
    p.Session.Data.WriteMonthlyRecord(4, 1, april);

    // The back-dating dialogs open 400 twips right of and below the registrar dialog's corner, however
    // the screens are shown.
    showScreen = [](QWidget* screen) {
        screen->show();
        common::ui::CentreOverWindow(*screen, nullptr);
    };
    grid->OpenCell(4, 4);
    dialog = Shown<TemporaryAdjustments_Registrarfrm>();
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "175.00");
    dialog->Reinstate->click();
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "150.00");
    dialog->Backdated->click();
    auto* back = Shown<TemporaryAdjustments_BackDatedFrm>();
    ASSERT_NE(back, nullptr);
    const QPoint corner = dialog->frameGeometry().topLeft() + QPoint(common::ui::TwipsToPixelsX(400, dialog),
                                                                     common::ui::TwipsToPixelsY(400, dialog));
    EXPECT_EQ(back->frameGeometry().topLeft(), corner);
    EXPECT_FALSE(dialog->isEnabled());
    Type(back->box, "2"); // May reaches back only to April
    EXPECT_EQ(back->box->Leave(), common::ui::EntryBox::Leaving::Refused);
    EXPECT_EQ(prompter.History().back().Title, "Too many months");
    EXPECT_EQ(back->box->text(), "");
    Type(back->box, "0.6");
    back->box->Leave();
    EXPECT_EQ(back->box->text().trimmed(), "1");
    EXPECT_EQ(back->backbox[0]->text().trimmed(), "100.00");
    EXPECT_EQ(back->backbox[1]->text().trimmed(), "6.00");
    for (QLineEdit* box : {static_cast<QLineEdit*>(back->box), static_cast<QLineEdit*>(back->backbox[0]),
                           static_cast<QLineEdit*>(back->backbox[1])})
        EXPECT_TRUE(rendered::EndsAtRightEdge(box)) << box->objectName().toStdString();
    SaveScreenshot(back, "TemporaryAdjustments_BackDatedFrm");
    back->OK->click();
    Settle();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(dialog->box[0]->text().trimmed(), "2600.00");
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "156.00");
    EXPECT_TRUE(rendered::EndsAtRightEdge(dialog->box[0]));
    EXPECT_TRUE(dialog->Reinstate->isEnabled());

    // Too many months for the car allowance closes its dialog.
    dialog->BackDatedCar->click();
    back = Shown<TemporaryAdjustments_BackDatedFrm>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->objectName(), "TemporaryAdjustments_BackDatedCarFrm");
    EXPECT_EQ(back->frameGeometry().topLeft(), corner);
    SaveScreenshot(back, "TemporaryAdjustments_BackDatedCarFrm");
    Type(back->box, "3");
    back->box->Leave();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_BackDatedFrm>(), nullptr);
    EXPECT_TRUE(dialog->isEnabled());

    // Cancel keeps none of it.
    dialog->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[4].PostSalary[0], 2500);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[4].FixedPensionAdjustment, 25);
}

// The grid's OK writes the same records as the headless payrun of the same month and adjustments.
TEST_F(PayrunScreens, GridCommitMatchesTheHeadlessPayrun) {
    payrun_test::SmallPractice headless;
    headless.FillMonthlyFileForTheYear(); // as the fixture's own practice
    for (auto* practice : {&p, &headless}) {
        auto clerk = practice->Session.Data.ReadEmployeeRecordRaw(2);
        clerk.IncrementDate.Set("01/09/2007");
        practice->Session.Data.WriteEmployeeRecord(2, clerk);
    }
    // What the operator's typing amounts to, for the headless payrun.
    auto typeAdjustments = [](store::Session& s, const payrun::PayrunState& state) {
        // The dialog shows the standing rate 13.845 as 13.84, and OK keeps what it shows.
        const double shownRate =
            13.84 - static_cast<double>(s.Data.ReadEmployeeRecordRaw(1).Posts[0].OvertimeRate);
        auto& nurse = s.PayrunAdjustments[1];
        nurse.PostApprovedOvertimeHours[0] = 3;
        nurse.PostApprovedOvertimeRateAdjustment[0] = nurse.PostUnapprovedOvertimeRateAdjustment[0] =
            static_cast<float>(shownRate);
        const auto nurseRecord = s.Data.ReadEmployeeRecord(1);
        platform::ScriptedPrompter quiet;
        payrun::RecalculatePension({nurseRecord, state.Snapshot[1], s.Practice.MonthlySalaryFormula}, nurse,
                                   quiet);
        auto& clerk = s.PayrunAdjustments[2];
        clerk.PostCashAdjustment[1] = 45.5f;
        const auto clerkRecord = s.Data.ReadEmployeeRecord(2);
        payrun::AnswerCashPensionQuestion({clerkRecord, state.Snapshot[2], s.Practice.MonthlySalaryFormula},
                                          false, clerk, quiet);
        auto& relief = s.PayrunAdjustments[3];
        relief.PostReliefPayment[0] = 200;
        const auto reliefRecord = s.Data.ReadEmployeeRecord(3);
        payrun::RecalculatePension({reliefRecord, state.Snapshot[3], s.Practice.MonthlySalaryFormula}, relief,
                                   quiet);
    };

    p.Session.LastPayrunPeriod = 0;
    prompter.QueueAnswer(Answer::Ok); // the April notice
    OpenSelectMonth(0)->OK->click();
    auto* grid = Shown<TemporaryAdjustments_Mainfrm>();
    ASSERT_NE(grid, nullptr);
    // Overtime, cash and relief as the operator types them.
    grid->OpenCell(1, 5);
    auto* overtime = Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    ASSERT_NE(overtime, nullptr);
    Type(overtime->OT[0], "3");
    overtime->OK->click();
    Settle();
    grid->OpenCell(2, 6);
    auto* cash = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(cash, nullptr);
    Type(cash->Amountbox[1], "45.50");
    cash->OK->click();
    Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>()->Option1[1]->click();
    Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>()->OK->click();
    Settle();
    grid->OpenCell(3, 7);
    auto* relief = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(relief, nullptr);
    Type(relief->AmountBox, "200");
    relief->OK->click();
    Settle();
    grid->DateBox->setText("30/04/2007");
    grid->OK->click();
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 1);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);

    platform::ScriptedPrompter quiet;
    payrun::PayrunState other;
    ASSERT_TRUE(
        payrun::RunPayrunSetup(headless.Session, other, payrun::PayrunChoice{0, false, 0}, quiet).Opened);
    typeAdjustments(headless.Session, other);
    ASSERT_TRUE(payrun::CommitPayrun(headless.Session, other, "30/04/2007", quiet).Committed);

    for (const char* file : {"Monthly.p07", "Totals.p07", "Tempadj.p07", "Employee.p07"})
        EXPECT_EQ(FirstDifference(FileBytes(p.Folder.Path / file), FileBytes(headless.Folder.Path / file)),
                  -1)
            << file;
    EXPECT_EQ(p.Session.Data.ReadCurrentTaxPeriod(), 1);
}

TEST_F(PayrunScreens, PayslipMessages) {
    using payrun::ui::TemporaryAdjustments_BroadcastFrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    state.PayrunPayslipMessages[1][1] = "April's note";
    grid->BroadcastBtn->click();
    auto* broadcast = Shown<TemporaryAdjustments_BroadcastFrm>();
    ASSERT_NE(broadcast, nullptr);
    SaveScreenshot(broadcast, "TemporaryAdjustments_BroadcastFrm");
    EXPECT_EQ(broadcast->objectName(), "TemporaryAdjustments_BroadcastFrm");
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(broadcast->TextBox->text(), "");

    // A comma refuses the text and leaves it in the box.
    Type(broadcast->TextBox, "Happy Easter, all");
    broadcast->OK->click();
    EXPECT_EQ(prompter.History().back().Title, "Illegal character");
    EXPECT_TRUE(broadcast->isVisible());
    EXPECT_EQ(broadcast->TextBox->text(), "Happy Easter, all");

    // Too wide for two payslip lines: the text loses characters until it fits.
    const size_t told = prompter.History().size();
    Type(broadcast->TextBox, QString(200, 'W'));
    EXPECT_GT(prompter.History().size(), told);
    EXPECT_EQ(prompter.History().back().Title, "Full");
    EXPECT_EQ(prompter.History().back().Text, "This is the maximum number of characters");
    const QString fitted = broadcast->TextBox->text();
    EXPECT_LT(fitted.size(), 200);
    EXPECT_LE(platform::QtPrintCanvas::MeasureTextWidth(payrun::PayslipMessageFont(), fitted.toStdString()),
              payrun::MaxPayslipMessageWidth);
    EXPECT_GT(
        platform::QtPrintCanvas::MeasureTextWidth(payrun::PayslipMessageFont(), (fitted + "W").toStdString()),
        payrun::MaxPayslipMessageWidth);
    // The message took the focus and gives it back: the next key adds to what fitted (and is cut again),
    // it does not replace the whole text.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(broadcast->TextBox, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(broadcast->TextBox, &back);
    QTest::keyClick(broadcast->TextBox, Qt::Key_W);
    EXPECT_EQ(broadcast->TextBox->text(), fitted);

    Type(broadcast->TextBox, "Happy Easter");
    broadcast->OK->click();
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    for (int e = 1; e <= 5; ++e)
        EXPECT_EQ(state.PayrunPayslipMessages[2][static_cast<size_t>(e)], "Happy Easter") << e;
    EXPECT_EQ(state.PayrunPayslipMessages[1][1], "April's note");
    // The tick is the picture the skip buttons carry; the caption stays as it is.
    EXPECT_EQ(grid->BroadcastBtn->text(), "Add a Text Broadcast to ALL Payslips ");
    EXPECT_EQ(grid->BroadcastBtn->icon().pixmap(16).toImage(),
              grid->SkipButtons[0]->icon().pixmap(16).toImage());

    // One employee's own message; the next employee can take the same text.
    grid->MessageButtons[1]->click();
    auto* single = Shown<TemporaryAdjustments_BroadcastFrm>();
    ASSERT_NE(single, nullptr);
    SaveScreenshot(single, "TemporaryAdjustments_BroadcastSingleFrm");
    EXPECT_EQ(single->objectName(), "TemporaryAdjustments_BroadcastSingleFrm");
    EXPECT_EQ(single->TextBox->text(), "Happy Easter");
    EXPECT_FALSE(single->SameText->isEnabled());
    Type(single->TextBox, "See me about your rota");
    single->OK->click();
    Settle();
    const int second = state.PayrunEmployeeNumbers[2];
    EXPECT_EQ(state.PayrunPayslipMessages[2][static_cast<size_t>(second)], "See me about your rota");
    // The others' marks turn to the red picture; no text stands in for it.
    EXPECT_EQ(grid->MessageButtons[0]->text(), "");
    const QImage red = grid->MessageButtons[0]->icon().pixmap(16).toImage();
    EXPECT_EQ(red.pixelColor(red.width() / 2, red.height() / 2), QColor(255, 0, 0));
    EXPECT_TRUE(grid->BroadcastBtn->icon().isNull());

    grid->MessageButtons[0]->click();
    single = Shown<TemporaryAdjustments_BroadcastFrm>();
    ASSERT_NE(single, nullptr);
    ASSERT_TRUE(single->SameText->isEnabled());
    single->SameText->click();
    EXPECT_EQ(single->TextBox->text(), "See me about your rota");
    // Cancel stores nothing.
    single->Cancel->click();
    Settle();
    EXPECT_EQ(state.PayrunPayslipMessages[2][static_cast<size_t>(state.PayrunEmployeeNumbers[1])],
              "Happy Easter");

    // Different messages: the broadcast box opens empty.
    grid->BroadcastBtn->click();
    broadcast = Shown<TemporaryAdjustments_BroadcastFrm>();
    ASSERT_NE(broadcast, nullptr);
    EXPECT_EQ(broadcast->TextBox->text(), "");
    broadcast->Cancel->click();
    Settle();
}

TEST_F(PayrunScreens, GrossToNetCalculator) {
    state.CurrentTaxPeriod = 2;
    p.Session.CurrentEmployeeNumber = 1;
    p.Session.CurrentEmployee = p.Session.Data.ReadEmployeeRecord(1, &p.Session.TaxCode);
    auto* screen = new payrun::ui::TemporaryAdjustments_GrossNetfrm(Context());
    screen->show();
    Type(screen->box[0], "1500");
    screen->CalculateNet->click();
    SaveScreenshot(screen, "TemporaryAdjustments_GrossNetfrm");
    const payrun::GrossToNetEmployee nurse{p.Session.CurrentEmployee, p.Session.TaxCode, {}, 2, p.Session.Tax,
                                           p.Session.Practice};
    const auto at1500 = payrun::GrossToNet(nurse, 1500);
    ASSERT_TRUE(at1500);
    EXPECT_EQ(screen->box[1]->text().trimmed(),
              QString::fromStdString(common::FormatAmountText(at1500->Net)));
    EXPECT_EQ(screen->box[4]->text().trimmed(), "90.00");
    for (auto* box : screen->box)
        EXPECT_TRUE(rendered::EndsAtRightEdge(box)) << box->objectName().toStdString();

    Type(screen->box[1], "1200");
    screen->CalculateGross->setFocus();
    screen->CalculateGross->click();
    // The search keeps the focus where it was, for the keys to go on.
    EXPECT_EQ(screen->focusWidget(), screen->CalculateGross);
    const double gross = screen->box[0]->text().trimmed().toDouble();
    EXPECT_NEAR(payrun::GrossToNet(nurse, gross)->Net, 1200, 0.005);
    EXPECT_EQ(screen->box[1]->text().trimmed().toDouble(), 1200);
    EXPECT_TRUE(prompter.History().empty());

    // A partner has no figure to reach: the search ends and says so, the boxes stay.
    p.Session.CurrentEmployee = p.Session.Data.ReadEmployeeRecord(5, &p.Session.TaxCode);
    screen->CalculateGross->click();
    ASSERT_FALSE(prompter.History().empty());
    EXPECT_EQ(prompter.History().back().Title, "Net to Gross");
    EXPECT_EQ(screen->box[0]->text().trimmed().toDouble(), gross);

    screen->Cancel->click();
    Settle();
}

// Both calculations are reached by their letters from the boxes.
TEST_F(PayrunScreens, GrossToNetCalculatesByAccessLetters) {
    state.CurrentTaxPeriod = 2;
    p.Session.CurrentEmployeeNumber = 1;
    p.Session.CurrentEmployee = p.Session.Data.ReadEmployeeRecord(1, &p.Session.TaxCode);
    auto* screen = new payrun::ui::TemporaryAdjustments_GrossNetfrm(Context());
    screen->show();
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    const payrun::GrossToNetEmployee nurse{p.Session.CurrentEmployee, p.Session.TaxCode, {}, 2, p.Session.Tax,
                                           p.Session.Practice};
    Type(screen->box[0], "1500");
    screen->box[0]->setFocus();
    QTest::keyClick(screen->box[0], Qt::Key_N, Qt::AltModifier);
    const auto at1500 = payrun::GrossToNet(nurse, 1500);
    ASSERT_TRUE(at1500);
    const QString net = QString::fromStdString(common::FormatAmountText(at1500->Net));
    // The calculation runs once the box's own leaving is done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->box[1]->text().trimmed() == net; }, 2000))
        << screen->box[1]->text().toStdString() << " for " << net.toStdString();
    // The gross typed is left as a figure, as a click leaves it, and every figure ends at its box's edge.
    EXPECT_EQ(screen->box[0]->text().trimmed(), "1500.00");
    for (auto* box : screen->box)
        EXPECT_TRUE(rendered::EndsAtRightEdge(box)) << box->objectName().toStdString();
    Type(screen->box[1], "1200");
    screen->box[1]->setFocus();
    QTest::keyClick(screen->box[1], Qt::Key_G, Qt::AltModifier);
    // The gross found pays exactly the net asked.
    const auto paysTheNet = [&] {
        const auto found = payrun::GrossToNet(nurse, screen->box[0]->text().trimmed().toDouble());
        return found && std::abs(found->Net - 1200) < 0.005;
    };
    EXPECT_TRUE(QTest::qWaitFor(paysTheNet, 2000)) << screen->box[0]->text().toStdString();
    EXPECT_EQ(screen->box[1]->text().trimmed().toDouble(), 1200);
    EXPECT_TRUE(prompter.History().empty());
    screen->close();
}

} // namespace
