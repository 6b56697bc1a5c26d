#include <QAbstractItemView>
#include <QDialog>
#include <QHash>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "common/ui/DateBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenWindow.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/Prompter.h"

using common::ui::EntryBox;
using common::ui::Miscellaneous_CalendarFrm;

namespace {

struct CalendarScreen : ::testing::Test {
    QApplication& app = TestApp();
    QWidget form;
    EntryBox* dateBox = new EntryBox(&form, EntryBox::Kind::Date);
    EntryBox* nextBox = new EntryBox(&form, EntryBox::Kind::Text);
    QPushButton* calendarButton = new QPushButton("...", &form);
    Miscellaneous_CalendarFrm& calendar = Miscellaneous_CalendarFrm::Shared();
    common::ScreenGeometry screen;

    void SetUp() override {
        dateBox->setObjectName("dateBox");
        nextBox->setObjectName("nextBox");
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(dateBox);
        layout->addWidget(calendarButton);
        layout->addWidget(nextBox);
        dateBox->setFixedWidth(120);
        form.resize(240, 120);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override { calendar.hide(); }

    void Open() {
        calendar.Open(&form, dateBox, nextBox, screen);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    }

    // Clicks the n-th cell showing a day number in the grid (counted from the top left), as a person would.
    void ClickCell(const QString& day, int occurrence = 1) {
        auto* grid = calendar.Calendar()->findChild<QAbstractItemView*>("qt_calendar_calendarview");
        ASSERT_NE(grid, nullptr);
        auto* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            for (int c = 0; c < model->columnCount(); ++c) {
                QModelIndex i = model->index(r, c);
                if (model->data(i).toString() == day && --occurrence == 0) {
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
                    return;
                }
            }
        }
        FAIL() << "no cell " << day.toStdString();
    }
};

} // namespace

TEST_F(CalendarScreen, ABlankBoxOpensOnToday) {
    dateBox->clear();
    Open();
    EXPECT_EQ(calendar.Calendar()->selectedDate(), QDate::currentDate());
    EXPECT_EQ(calendar.CalendarCallerForm, &form);
    EXPECT_EQ(calendar.CalendarTargetBox, dateBox);
    EXPECT_EQ(calendar.CalendarNextControl, nextBox);
    EXPECT_TRUE(form.isEnabled());
    SaveScreenshot(&calendar, "Miscellaneous_CalendarFrm");
}

TEST_F(CalendarScreen, StandsWhereItsCallerPlacesIt) {
    // From the window's position and the box's place in it: 640 twips and the title-bar allowance down and
    // 40 right as a rule.
    form.move(100, 250);
    Settle();
    screen.TitleBarAllowance = 120;
    const QPoint box = form.pos() + dateBox->mapTo(&form, QPoint(0, 0));
    calendar.Open(&form, dateBox, nextBox, screen, Miscellaneous_CalendarFrm::BelowBox);
    EXPECT_EQ(calendar.pos(), box + QPoint(common::ui::TwipsToPixelsX(40, dateBox),
                                           common::ui::TwipsToPixelsY(640 + 120, dateBox)));
    calendar.hide();
    // The payrun grid's: 2200 up and 500 right, with no allowance, however tall the calendar.
    calendar.Open(&form, dateBox, nextBox, screen, Miscellaneous_CalendarFrm::AboveGridBox);
    EXPECT_EQ(calendar.pos(), box + QPoint(common::ui::TwipsToPixelsX(500, dateBox),
                                           -common::ui::TwipsToPixelsY(2200, dateBox)));
}

TEST_F(CalendarScreen, ADayOfTheMonthShown) {
    dateBox->setText("17/09/2007");
    Open();
    EXPECT_EQ(calendar.Calendar()->selectedDate(), QDate(2007, 9, 17));
    calendar.Calendar()->setCurrentPage(2008, 4);
    // April 2008 starts on a Tuesday: the grid's first row holds 30 and 31 March, so the first "5" is 5
    // April.
    ClickCell("5");
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(dateBox->text().trimmed(), "05/04/2008");
    EXPECT_TRUE(dateBox->text().startsWith(' '));
    EXPECT_TRUE(nextBox->hasFocus());
    EXPECT_EQ(calendar.CalendarTargetBox, nullptr);
    EXPECT_EQ(calendar.CalendarCallerForm, nullptr);
}

TEST_F(CalendarScreen, ADayOfAnotherMonthIsNoChoice) {
    dateBox->setText("01/04/2008");
    Open();
    // The first row of April 2008 ends March: 31 March sits before day 1.
    ClickCell("31");
    EXPECT_TRUE(calendar.isVisible());
    EXPECT_FALSE(calendar.CalendarReady);
    EXPECT_EQ(calendar.Calendar()->monthShown(), 4);
    EXPECT_EQ(dateBox->text().trimmed(), "01/04/2008");
    // After the last day: the "1" of May in the grid's tail.
    ClickCell("1", 2);
    EXPECT_TRUE(calendar.isVisible());
    EXPECT_EQ(calendar.Calendar()->monthShown(), 4);
    EXPECT_EQ(dateBox->text().trimmed(), "01/04/2008");
    // Nor is the clicked day chosen for the keys: Enter takes the day that was chosen before.
    EXPECT_EQ(calendar.Calendar()->selectedDate(), QDate(2008, 4, 1));
    ClickCell("31");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(dateBox->text().trimmed(), "01/04/2008");
}

TEST_F(CalendarScreen, ClearEmptiesTheBox) {
    dateBox->setText("05/04/2008");
    Open();
    QTest::mouseClick(calendar.ClearButton(), Qt::LeftButton);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(dateBox->text(), "");
    EXPECT_TRUE(nextBox->hasFocus());
}

TEST_F(CalendarScreen, CancelAndEscapeLeaveTheBox) {
    dateBox->setText("05/04/2008");
    Open();
    QTest::mouseClick(calendar.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(dateBox->text().trimmed(), "05/04/2008");
    Open();
    QTest::keyClick(&calendar, Qt::Key_Escape);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(dateBox->text().trimmed(), "05/04/2008");
    EXPECT_EQ(calendar.CalendarTargetBox, nullptr);
}

// Whichever way the calendar closes (a day taken by a click or by Enter, Clear, Cancel, Escape), the box
// it gives the focus to replaces its text at the first key, as a box entered by Tab does.
TEST_F(CalendarScreen, TheFirstKeyAfterTheCalendarReplacesTheText) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"a day clicked", [this] { ClickCell("5"); }},
        {"Enter on a day", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"Clear", [this] { QTest::mouseClick(calendar.ClearButton(), Qt::LeftButton); }},
        {"Cancel", [this] { QTest::mouseClick(calendar.CancelButton(), Qt::LeftButton); }},
        {"Escape", [this] { QTest::keyClick(&calendar, Qt::Key_Escape); }},
    };
    for (const auto& [way, close] : ways) {
        dateBox->setText("17/09/2007");
        nextBox->setText("600L");
        Open();
        close();
        ASSERT_FALSE(calendar.isVisible()) << way;
        ASSERT_TRUE(nextBox->hasFocus()) << way;
        QTest::keyClick(nextBox, Qt::Key_7);
        EXPECT_EQ(nextBox->text(), "7") << way;
        Settle();
    }
}

// Another window taking the focus closes the calendar: the box keeps its text and no control is focused.
TEST_F(CalendarScreen, AnotherWindowTakingTheFocusClosesIt) {
    dateBox->setText("05/04/2008");
    Open();
    QWidget other;
    other.resize(100, 60);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Settle();
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(dateBox->text().trimmed(), "05/04/2008");
    EXPECT_EQ(calendar.CalendarTargetBox, nullptr);
    EXPECT_FALSE(nextBox->hasFocus());
}

// The month and year the calendar shows stand out from their buttons under every button design: the
// clerk browsing by Page Up and Page Down reads where the calendar is.
TEST_F(CalendarScreen, MonthAndYearShownAreReadableUnderEveryDesign) {
    auto luminance = [](QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000; };
    for (int scheme : {0, 1}) {
        for (int design = 0; design <= 9; ++design) {
            screen.ActiveColourScheme = scheme;
            screen.ActiveButtonDesign = design;
            dateBox->setText("05/04/2008");
            Open();
            for (const char* name : {"qt_calendar_monthbutton", "qt_calendar_yearbutton"}) {
                auto* button = calendar.Calendar()->findChild<QWidget*>(name);
                ASSERT_NE(button, nullptr) << name;
                const QImage face = button->grab().toImage();
                // The face's own colour is the commonest; the text is what differs most from it. The
                // month button's drop-down arrow at its right is left out.
                QHash<QRgb, int> counts;
                for (int y = 2; y < face.height() - 2; ++y)
                    for (int x = 2; x < face.width() * 3 / 5; ++x)
                        ++counts[face.pixel(x, y)];
                QRgb ground = 0;
                int most = 0;
                for (auto it = counts.begin(); it != counts.end(); ++it)
                    if (it.value() > most) {
                        most = it.value();
                        ground = it.key();
                    }
                int contrast = 0;
                for (auto it = counts.begin(); it != counts.end(); ++it)
                    contrast = std::max(contrast, std::abs(luminance(it.key()) - luminance(ground)));
                EXPECT_GE(contrast, 100) << name << " scheme " << scheme << " design " << design << " ground "
                                         << std::hex << ground << std::dec << " contrast " << contrast;
            }
            calendar.hide();
        }
    }
}

// F1 on the calendar opens its keys' section; the calendar closes as by Cancel, the box as it was.
TEST_F(CalendarScreen, F1OpensTheCalendarsHelp) {
    QStringList opened;
    common::ui::SetHelpOpener([&opened](const QString& topic) { opened << topic; },
                              [](const QString&) { return true; });
    dateBox->setText("05/04/2008");
    Open();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &calendar, Qt::Key_F1);
    EXPECT_EQ(opened, QStringList{"Miscellaneous_CalendarFrm"});
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(dateBox->text().trimmed(), "05/04/2008");
    common::ui::SetHelpOpener({}, {});
}

TEST_F(CalendarScreen, MarkerShowsOnlyOnTheBoxesMonth) {
    dateBox->setText("05/04/2008");
    Open();
    auto* grid = calendar.Calendar()->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    EXPECT_EQ(grid->palette().color(QPalette::Active, QPalette::Highlight), QColor(255, 255, 128));
    calendar.Calendar()->showNextMonth();
    EXPECT_EQ(grid->palette().color(QPalette::Active, QPalette::Highlight), QColor(192, 192, 192));
    calendar.Calendar()->showPreviousMonth();
    EXPECT_EQ(grid->palette().color(QPalette::Active, QPalette::Highlight), QColor(255, 255, 128));
}

// By keys alone: Tab reaches the calendar button after the box, Enter from the box passes it by, F4 or
// Alt+Down in the box opens the calendar, the arrows choose a day, Enter takes it and Escape leaves.
TEST_F(CalendarScreen, KeysOpenAndWorkTheCalendar) {
    common::ui::AttachCalendarButton(calendarButton, dateBox);
    QObject::connect(calendarButton, &QPushButton::clicked,
                     [this] { calendar.Open(&form, dateBox, nextBox, screen); });
    dateBox->setText("17/09/2007");
    dateBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dateBox, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), calendarButton);
    dateBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dateBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), nextBox);

    dateBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dateBox, Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    QWidget* grid = QApplication::focusWidget();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->window(), &calendar);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(dateBox->text().trimmed(), "25/09/2007");
    EXPECT_TRUE(nextBox->hasFocus());

    dateBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dateBox, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(dateBox->text().trimmed(), "25/09/2007");
}

// Whatever day the calendar is set to, the date chosen is one the box holds as typed: four figures of a
// year, none before 1920 (a typed year before it is read a century on), written as the calendar shows it.
TEST_F(CalendarScreen, AChosenDateIsNeverOutOfRange) {
    const struct {
        QDate Given;
        const char* Shown;
    } cases[] = {
        {QDate(-4614, 11, 25), "01/01/1920"}, {QDate(12345, 6, 7), "31/12/9999"},
        {QDate(1919, 3, 4), "01/01/1920"},    {QDate(1920, 1, 1), "01/01/1920"},
        {QDate(2007, 11, 25), "25/11/2007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        dateBox->setText("17/09/2007");
        Open();
        calendar.Calendar()->setSelectedDate(c.Given);
        auto* grid = calendar.Calendar()->findChild<QAbstractItemView*>("qt_calendar_calendarview");
        ASSERT_NE(grid, nullptr);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_FALSE(calendar.isVisible());
        EXPECT_EQ(dateBox->text().trimmed(), c.Shown);
    }
}

TEST_F(CalendarScreen, TabRunsFromTheDaysToClearThenCancel) {
    Open();
    auto* grid = calendar.Calendar()->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    // In the order they stand on the screen.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(calendar.focusWidget(), calendar.ClearButton());
    QTest::keyClick(calendar.ClearButton(), Qt::Key_Tab);
    EXPECT_EQ(calendar.focusWidget(), calendar.CancelButton());
}

// The colour a button shows on the screen: its face just inside the border, clear of the focus frame.
static QColor FaceColour(QWidget* button) {
    const QImage image = button->grab().toImage();
    return image.pixelColor(2, image.height() / 2);
}

static bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
           std::abs(a.blue() - b.blue()) <= 24;
}

// The calendar button shows its box's highlight while the box has the focus and is white otherwise, in
// plain, drawn (style sheet) and flat button designs alike.
TEST_F(CalendarScreen, ButtonTakesItsBoxesHighlight) {
    QPushButton* button = common::ui::MakeCalendarButton("CalendarButton1", &form);
    form.layout()->addWidget(button);
    common::ui::AttachCalendarButton(button, dateBox);
    button->show();
    const QColor cyan(160, 255, 255);
    const QColor white(Qt::white);
    struct Case {
        QWidget* focus;
        QColor shown;
    };
    const Case cases[] = {{dateBox, cyan}, {nextBox, white}, {dateBox, cyan}, {button, white}};
    for (int design : {0, 5, 7, 9}) {
        SCOPED_TRACE(design);
        screen.ActiveColourScheme = 2;
        screen.ActiveButtonDesign = design;
        // The scheme is applied as a screen loads, before its boxes take the focus.
        nextBox->setFocus(Qt::TabFocusReason);
        common::ui::ApplyColourScheme(&form, screen);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.focus->objectName().toStdString());
            c.focus->setFocus(Qt::TabFocusReason);
            Settle();
            const QColor shown = FaceColour(button);
            EXPECT_TRUE(Near(shown, c.shown)) << shown.name().toStdString();
        }
    }
    EXPECT_EQ(button->text(), "...");
    EXPECT_EQ(button->toolTip(), "Calendar");
}

// Under a window manager, as a clerk works a screen made over the program's main window: the calendar
// opens from the date box's button by keys, over the main window and recorded opened from the screen; the
// arrows and Enter give the day to its box and the keys go on with the screen active again; Escape
// closes it, the box as it was.
TEST(CalendarByKeys, OpensFromItsButtonOverTheMainWindowAndGivesTheDayAndTheKeysBack) {
    TestApp();
    QWidget main;
    main.resize(640, 480);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(WaitForKeys(&main));
    auto* screen = new QDialog(&main, common::ui::ScreenWindowFlags);
    auto* date = new EntryBox(screen, EntryBox::Kind::Date);
    QPushButton* button = common::ui::MakeCalendarButton("CalendarButton1", screen);
    auto* after = new EntryBox(screen, EntryBox::Kind::Text);
    auto* layout = new QVBoxLayout(screen);
    layout->addLayout(common::ui::DateBoxWithCalendarButton(date, button));
    layout->addWidget(after);
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    common::ui::MakeDateBox(date, button, {.Next = after, .Screen = &geometry}, prompter);
    screen->resize(320, 160);
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(WaitForKeys(screen));
    date->setFocus(Qt::TabFocusReason);
    date->setText("17/09/2007");

    // Tab to the button, Space presses it.
    QTest::keyClick(date, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Space);
    auto& calendar = Miscellaneous_CalendarFrm::Shared();
    auto keysOnCalendar = [&calendar] {
        return QTest::qWaitFor([&calendar] {
            return calendar.isVisible() && QApplication::focusWidget() &&
                   QApplication::focusWidget()->window() == &calendar;
        });
    };
    ASSERT_TRUE(keysOnCalendar());
    EXPECT_EQ(calendar.parentWidget(), &main);
    EXPECT_EQ(common::ui::RecordedOpener(calendar), screen);
    EXPECT_TRUE(screen->isEnabled());
    QWidget* grid = QApplication::focusWidget();
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!calendar.isVisible(), 5000);
    EXPECT_EQ(date->text().trimmed(), "18/09/2007");
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == screen && QApplication::focusWidget() == after, 5000);

    // Back to the box, F4 opens it again; Escape leaves the box as it was, the keys going on as before.
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), date);
    QTest::keyClick(date, Qt::Key_F4);
    ASSERT_TRUE(keysOnCalendar());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!calendar.isVisible(), 5000);
    EXPECT_EQ(date->text().trimmed(), "18/09/2007");
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == screen && QApplication::focusWidget() == after, 5000);
    EXPECT_TRUE(prompter.History().empty());
}
