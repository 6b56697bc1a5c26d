// Walks the screens the main menu, their cards and the screens they open show, each opened through the
// program's own openers, and tries each by keyboard: Enter on every focused button presses it, F2 and
// Escape press the screen's OK and Cancel, the focus shows, and no text is cut off at the screen's size.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../AppTestData.h"
#include "FrontWindowCheck.h"
#include "LockedFolder.h"
#include "ScreenChecks.h"
#include "TypedValueCheck.h"
#include "app/ProgramData.h"
#include "app/ui/MainMenuFrm.h"
#include "app/ui/MainMenu_ChooseEmployeefrm.h"
#include "app/ui/Miscellaneous_InitialPasswordFrm.h"
#include "app/ui/Payroll_MDIfrm.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "employees/ui/Employee_WorkPatternFrm.h"
#include "payrun/ui/MainMenu_SelectMonthFrm.h"
#include "payrun/ui/Miscellaneous_AprilRerunFrm.h"
#include "payrun/ui/TemporaryAdjustments_Mainfrm.h"
#include "platform/Prompter.h"
#include "printing/ui/PrintOutput_Mainfrm.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "views/ui/ViewOutput_MainFrm.h"

namespace screen_walker {

struct Walk {
    const char* Name;
    // Opens the screen through the program's openers; the screen, or null when it did not open.
    std::function<QWidget*()> Open;
    const char* Ok;         // the button F2 presses, or none where F2 does nothing on the screen
    std::vector<int> Cards; // the cards of its card control to walk, none for a screen without
    const char* Focus = ""; // the control the screen opens with the focus on, where one is named
    int AskingCard = -1;    // a card that asks "do you still want to" before it shows: answered Yes
};

class ScreenWalker : public testing::Test {
  protected:
    ShippedFolder shipped;
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    app::ShellState state;
    platform::ScriptedPrompter prompter;
    app::ui::Shell shell{session, state, prompter};
    std::unique_ptr<app::ui::Payroll_MDIfrm> mainWindow;

    void SetUp() override {
        TestApp();
        static const std::string masterHash = store::HashPassword("7777", store::NewSaltHex());
        session.Access = {"moke", masterHash};
        shell.EndProgram = [] {};
        shipped.AddPaidEmployee(1, "Florence", "Nightingale");
        shipped.AddPaidEmployee(2, "Ann", "Nurse");
        // A group heading, for the setup card that shows them.
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.GroupHeadingCount = 1;
        practice.GroupHeadings[1] = "Nursing staff";
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        session.Practice = practice;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->hide();
        mainWindow.reset();
    }

    void LogIn() {
        mainWindow = std::make_unique<app::ui::Payroll_MDIfrm>(shell);
        ASSERT_TRUE(
            mainWindow->Startup(QLocale(QLocale::English, QLocale::UnitedKingdom), shipped.Folder.Path));
        auto* box = mainWindow->Login->passbox;
        QTest::keyClicks(box, "moke");
        QTest::keyClick(box, Qt::Key_Return);
        prompter.Clear();
        QApplication::setActiveWindow(mainWindow.get());
    }
    app::ui::MainMenuFrm* Menu() { return mainWindow->Menu; }
    template <class T> T* Shown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) return s;
        return nullptr;
    }
    QWidget* ShownNamed(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    QWidget* FromMenu(const char* button, const QString& screenName) {
        QTest::mouseClick(Menu()->Button(button), Qt::LeftButton);
        return ShownNamed(screenName);
    }
    employees::ui::Employee_MainDetailsFrm* ChangeEmployee() {
        QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
        auto* chooser = Shown<app::ui::MainMenu_ChooseEmployeefrm>();
        if (!chooser) return nullptr;
        emit chooser->EmployeeCombo->activated(0);
        return Shown<employees::ui::Employee_MainDetailsFrm>();
    }
    QWidget* FromEmployee(QPushButton* employees::ui::Employee_MainDetailsFrm::*button, const QString& name) {
        auto* screen = ChangeEmployee();
        if (!screen) return nullptr;
        (screen->*button)->click();
        return ShownNamed(name);
    }
    payrun::ui::TemporaryAdjustments_Mainfrm* AprilGrid() {
        QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
        auto* select = Shown<payrun::ui::MainMenu_SelectMonthFrm>();
        if (!select) return nullptr;
        QTimer::singleShot(0, [] {
            if (auto* w =
                    qobject_cast<payrun::ui::Miscellaneous_AprilRerunFrm*>(QApplication::activeModalWidget()))
                w->Continue->click();
        });
        select->OK->click();
        return Shown<payrun::ui::TemporaryAdjustments_Mainfrm>();
    }
    QWidget* FromGrid(int column) {
        auto* grid = AprilGrid();
        if (!grid) return nullptr;
        const auto before = QApplication::topLevelWidgets();
        grid->OpenCell(1, column);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != grid && !before.contains(w) && w->isWindow()) return w;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isEnabled() && w->objectName().startsWith("TemporaryAdjustments_") &&
                w != grid)
                return w;
        return nullptr;
    }

    // The checks on one screen, or on its current card; the focus starts where the screen put it. The
    // Enter faults are added to `enter`, told for the whole screen once its cards are walked.
    void CheckKeysAndLook(QWidget* screen, const std::string& where, std::vector<std::string>& enter,
                          const char* focus = "") {
        SCOPED_TRACE(where);
        QApplication::setActiveWindow(screen);
        Settle();
        SaveScreenshot(screen, QString::fromStdString("walk-" + where));
        for (const auto& text : ClippedTexts(screen))
            ADD_FAILURE() << "cut short: " << text;
        for (const auto& shown : LiteralAmpersands(screen))
            ADD_FAILURE() << shown;
        for (const auto& fault : NewLayoutFaults(where, screen))
            ADD_FAILURE() << fault;
        if (!focus) {
            // a later card: its focus is where the card keys put it, checked by the card tests
        } else if (const std::string fault = FocusFault(screen, focus); !fault.empty()) {
            ADD_FAILURE() << fault;
        }
        for (const auto& fault : FrontFaults(screen))
            ADD_FAILURE() << fault;
        for (const auto& fault : TabFaults(screen))
            ADD_FAILURE() << fault;
        for (const auto& fault : ArrowFaults(screen))
            ADD_FAILURE() << fault;
        for (const auto& fault : EnterFaults(screen, false))
            enter.push_back(where + ": " + fault);
        std::vector<QAbstractButton*> buttons;
        for (auto* b : screen->findChildren<QAbstractButton*>())
            if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && b->isVisible() &&
                b->isEnabled() && b->focusPolicy() & Qt::TabFocus && b->window() == screen)
                buttons.push_back(b);
        if (buttons.size() >= 2) {
            EXPECT_TRUE(FocusShows(buttons.front(), buttons.back()))
                << "focus on " << buttons.front()->objectName().toStdString();
        }
        for (const auto& fault : TypedEntryFaults(screen, where))
            ADD_FAILURE() << fault;
        // Last, as it changes each tick and option for the while.
        for (const auto& fault : AccessLetterFaultsInEveryState(screen))
            ADD_FAILURE() << fault;
    }

    void WalkScreen(const Walk& walk) {
        QWidget* screen = walk.Open();
        ASSERT_NE(screen, nullptr) << walk.Name << " did not open";
        auto* cards = screen->findChild<QTabWidget*>();
        std::vector<std::string> enter;
        if (walk.Cards.empty() || !cards) {
            CheckKeysAndLook(screen, walk.Name, enter, walk.Focus);
        } else {
            for (int card : walk.Cards) {
                if (card == walk.AskingCard) prompter.QueueAnswer(platform::Answer::Yes);
                cards->setCurrentIndex(card);
                if (!screen->isVisible()) break; // a card that refuses leaves the screen
                if (cards->currentIndex() != card) {
                    ADD_FAILURE() << walk.Name << ": card " << card << " did not open";
                    continue;
                }
                // The focus as opened is checked on the first card; the cards after it keep the card
                // control's.
                CheckKeysAndLook(screen, std::string(walk.Name) + "-card" + std::to_string(card), enter,
                                 card == walk.Cards.front() ? walk.Focus : nullptr);
            }
            cards->setCurrentIndex(walk.Cards.front());
        }
        for (const auto& fault : NewEnterFaults(screen, enter))
            ADD_FAILURE() << fault;
        if (!screen->isVisible()) return;
        QApplication::setActiveWindow(screen);
        if (walk.Ok[0]) {
            auto* ok = screen->findChild<QAbstractButton*>(walk.Ok);
            for (auto* b : screen->findChildren<QAbstractButton*>())
                if (!ok && b->isVisible() && ShownText(b->text()) == walk.Ok) ok = b;
            ASSERT_NE(ok, nullptr) << walk.Name;
            PressMark mark(ok);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_F2);
            EXPECT_TRUE(mark.Pressed()) << walk.Name << ": F2";
        }
        const QPointer<QWidget> left = screen;
        // Values were typed into the boxes: a question before throwing them away is answered Yes, and an
        // answer no question took is taken back.
        const std::size_t shown = prompter.History().size();
        prompter.QueueAnswer(platform::Answer::Yes);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_Escape);
        Settle();
        const auto& history = prompter.History();
        if (std::none_of(history.begin() + static_cast<std::ptrdiff_t>(shown), history.end(),
                         [](const auto& m) { return m.Kind == "ask"; }))
            prompter.Ask("", "", platform::Icon::None, platform::Buttons::YesNo, platform::Answer::No);
        // Escape left the screen (hidden, closed, or disabled behind the menu).
        EXPECT_TRUE(!left || !left->isVisible() || !left->isEnabled()) << walk.Name << ": Escape";
    }
};

TEST_F(ScreenWalker, EveryScreenWorksByKeysAndShowsItsTextsWhole) {
    LogIn();
    using employees::ui::Employee_MainDetailsFrm;
    const Walk walks[] = {
        {"NewEmployee", [&] { return FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm"); }, "OK", {}},
        {"ChooseEmployee",
         [&] { return FromMenu("ChangeEmployeeButton", "MainMenu_ChooseEmployeefrm"); },
         "OK",
         {}},
        {"ChangeEmployee", [&]() -> QWidget* { return ChangeEmployee(); }, "OK", {}},
        {"WorkPattern",
         [&] { return FromEmployee(&Employee_MainDetailsFrm::WorkPatternBtn, "Employee_WorkPatternFrm"); },
         "OK",
         {}},
        {"Leaver", [&] { return FromMenu("Leave_Btn", "Employee_LeavingDateFrm"); }, "OK", {}},
        {"SelectMonth", [&] { return FromMenu("Calculate", "MainMenu_SelectMonthFrm"); }, "OK", {}},
        {"PayrunGrid", [&]() -> QWidget* { return AprilGrid(); }, "", {}},
        {"Overtime", [&] { return FromGrid(5); }, "OK", {}},
        {"CashAdjustment", [&] { return FromGrid(6); }, "OK", {}},
        {"PrintMenu",
         [&] { return FromMenu("PrintBtn", "PrintOutput_Mainfrm"); },
         "",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         "Cancel0"},
        {"ViewMenu", [&] { return FromMenu("ViewBtn", "ViewOutput_MainFrm"); }, "", {0, 1, 2}, "ViewTab"},
        {"Setup",
         [&] { return FromMenu("Setup", "SetupOptions_Mainfrm"); },
         "",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         "",
         12},
        {"EndOfYear", [&] { return FromMenu("EndofYear", "EndofYear_MainFrm"); }, "", {}},
        {"CorrectErrors",
         [&] { return FromMenu("CorrectErrors", "CorrectErrors_MainFrm"); },
         "",
         {},
         "Cancel"},
        {"Backup", [&] { return FromMenu("BackupRestore", "Backup_MainFrm"); }, "", {}},
        {"Alerts", [&] { return FromMenu("Contract", "Alerts_FromMainMenufrm"); }, "", {}},
    };
    for (const auto& walk : walks) {
        WalkScreen(walk);
        for (const auto& loss : LossByDefault(prompter.History()))
            ADD_FAILURE() << walk.Name << ": " << loss;
        // Each area is left before the next opens: the menu is back.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != mainWindow.get() && !w->isAncestorOf(Menu())) w->close();
        Settle();
        shell.EnableMenu();
        prompter.Clear();
    }
}

// Keys only: the practice name typed on card 3, Enter through the boxes to OK and Enter on it saves.
TEST_F(ScreenWalker, SetupCardThreeIsSavedWithEnter) {
    LogIn();
    auto* setup = FromMenu("Setup", "SetupOptions_Mainfrm");
    ASSERT_NE(setup, nullptr);
    QApplication::setActiveWindow(setup);
    auto* cards = setup->findChild<QTabWidget*>("MhTab1");
    QTest::keyClick(cards, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(cards, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(cards, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(cards->currentIndex(), 3);
    auto* name = setup->findChild<QWidget*>("PAYEbox0");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, "Riverside Surgery");
    auto* ok = setup->findChild<QWidget*>("OK3");
    for (int i = 0; i < 20 && QApplication::focusWidget() != ok; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), ok);
    EXPECT_TRUE(ok->window()->testAttribute(Qt::WA_KeyboardFocusChange)); // its focus ring shows
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_TRUE(prompter.History().empty()) << prompter.History().back().Text;
    EXPECT_EQ(
        store::Trim(store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings.PracticeName),
        "Riverside Surgery");
    EXPECT_TRUE(Menu()->isEnabled());
}

// On the bank card Enter in the bank-system list goes on to OK, and Up back to the reference box.
TEST_F(ScreenWalker, BankSystemListMovesOnWithEnter) {
    LogIn();
    auto* setup = FromMenu("Setup", "SetupOptions_Mainfrm");
    ASSERT_NE(setup, nullptr);
    QApplication::setActiveWindow(setup);
    setup->findChild<QTabWidget*>("MhTab1")->setCurrentIndex(7);
    setup->findChild<QAbstractButton*>("BankCheck")->setChecked(true);
    setup->findChild<QAbstractButton*>("ElectronicCheck")->setChecked(true);
    auto* list = setup->findChild<QWidget*>("BankExportCombo");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), setup->findChild<QWidget*>("OK5"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), setup->findChild<QWidget*>("BankBox5"));
}

// Escape and Cancel leave the print, setup and view areas alike: hidden and disabled, so nothing brings
// one back while the menu is in use, and the next area opens alone.
TEST_F(ScreenWalker, AnAreaLeftByEscapeIsHiddenAndDisabled) {
    LogIn();
    const std::pair<const char*, const char*> areas[] = {{"PrintBtn", "PrintOutput_Mainfrm"},
                                                         {"Setup", "SetupOptions_Mainfrm"},
                                                         {"ViewBtn", "ViewOutput_MainFrm"}};
    for (const auto& [button, name] : areas) {
        SCOPED_TRACE(name);
        for (const bool escape : {true, false}) {
            QWidget* area = FromMenu(button, name);
            ASSERT_NE(area, nullptr);
            QApplication::setActiveWindow(area);
            if (escape) {
                QTest::keyClick(area, Qt::Key_Escape);
            } else {
                auto* cancel = area->findChild<QAbstractButton*>("Cancel0");
                ASSERT_NE(cancel, nullptr);
                cancel->click();
            }
            EXPECT_TRUE(Menu()->isEnabled());
            EXPECT_FALSE(area->isVisible()); // no window switching finds it
            // The areas kept loaded are disabled too (the view screen is closed).
            if (QString(name) != "ViewOutput_MainFrm") {
                EXPECT_FALSE(area->isEnabled());
            }
        }
    }
}

TEST_F(ScreenWalker, WorkPatternTakesF2AndEnterFromADay) {
    LogIn();
    for (const auto key : {Qt::Key_F2, Qt::Key_Return}) {
        auto* employee = ChangeEmployee();
        ASSERT_NE(employee, nullptr);
        employee->WorkPatternBtn->click();
        auto* pattern = Shown<employees::ui::Employee_WorkPatternFrm>();
        ASSERT_NE(pattern, nullptr);
        QApplication::setActiveWindow(pattern);
        pattern->UseWorkPatternCheck->setChecked(true);
        pattern->DayOption[0]->setChecked(true);
        pattern->DayOption[0]->setFocus();
        QTest::keyClick(pattern->DayOption[0], key);
        Settle();
        EXPECT_EQ(Shown<employees::ui::Employee_WorkPatternFrm>(), nullptr) << key;
        EXPECT_EQ(session.CurrentEmployee.WorkPattern[1], 1) << key;
        employee->close();
        Settle();
        shell.EnableMenu();
    }
}

// Escape on a new employee asks before dropping what was typed; with nothing typed it just leaves.
TEST_F(ScreenWalker, NewEmployeeEscapeAsksOnlyWhenSomethingWasTyped) {
    LogIn();
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        prompter.Clear();
        QTest::mouseClick(Menu()->Button("NewEmployeeButton"), Qt::LeftButton);
        auto* screen = Shown<employees::ui::Employee_MainDetailsFrm>();
        ASSERT_NE(screen, nullptr);
        QApplication::setActiveWindow(screen);
        if (typed) {
            screen->SurnameBox->setFocus();
            QTest::keyClicks(screen->SurnameBox, "Seacole");
            prompter.QueueAnswer(platform::Answer::No);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
        if (!typed) {
            EXPECT_TRUE(prompter.History().empty());
            EXPECT_EQ(Shown<employees::ui::Employee_MainDetailsFrm>(), nullptr);
            continue;
        }
        ASSERT_EQ(prompter.History().size(), 1u);
        EXPECT_EQ(prompter.History()[0].Title, "Details have been changed.");
        // Yes would throw the new employee away: a stray Enter keeps it.
        EXPECT_EQ(prompter.History()[0].DefaultButton, platform::Answer::No);
        EXPECT_TRUE(LossByDefault(prompter.History()).empty());
        EXPECT_EQ(Shown<employees::ui::Employee_MainDetailsFrm>(), screen); // No keeps the screen
        EXPECT_EQ(screen->SurnameBox->text().trimmed(), "Seacole");
    }
}

// Escape on the open Type of Employee list closes only the list: the screen stays with what was typed and
// nothing is asked.
TEST_F(ScreenWalker, EscapeOnAnOpenListClosesOnlyTheList) {
    LogIn();
    QTest::mouseClick(Menu()->Button("NewEmployeeButton"), Qt::LeftButton);
    auto* screen = Shown<employees::ui::Employee_MainDetailsFrm>();
    ASSERT_NE(screen, nullptr);
    QApplication::setActiveWindow(screen);
    screen->SurnameBox->setFocus();
    QTest::keyClicks(screen->SurnameBox, "Seacole");
    screen->TypeCombo->setFocus();
    QTest::keyClick(screen->TypeCombo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->TypeCombo->view()->isVisible(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(screen->TypeCombo->view()->isVisible());
    EXPECT_TRUE(prompter.History().empty());
    EXPECT_EQ(Shown<employees::ui::Employee_MainDetailsFrm>(), screen);
    EXPECT_EQ(screen->SurnameBox->text().trimmed(), "Seacole");
}

// Escape on an open drop-down list closes only the list, on every screen with one: the screen stays.
TEST_F(ScreenWalker, EscapeOnAnOpenListKeepsTheScreen) {
    LogIn();
    const std::pair<const char*, const char*> screens[] = {{"Calculate", "MainMenu_SelectMonthFrm"},
                                                           {"Leave_Btn", "Employee_LeavingDateFrm"},
                                                           {"CorrectErrors", "CorrectErrors_MainFrm"}};
    for (const auto& [button, name] : screens) {
        SCOPED_TRACE(name);
        QWidget* screen = FromMenu(button, name);
        ASSERT_NE(screen, nullptr);
        QApplication::setActiveWindow(screen);
        QComboBox* list = nullptr;
        auto findList = [&] {
            for (auto* c : screen->findChildren<QComboBox*>())
                if (!list && c->isVisible() && c->isEnabled()) list = c;
        };
        findList();
        for (auto* option : screen->findChildren<QRadioButton*>()) // a list some option enables
            if (!list && option->isVisible() && option->isEnabled()) {
                option->click();
                findList();
            }
        ASSERT_NE(list, nullptr);
        list->setFocus();
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }, 2000));
        const QPointer<QWidget> alive = screen;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
        ASSERT_TRUE(alive && alive->isVisible());
        EXPECT_FALSE(list->view()->isVisible());
        EXPECT_TRUE(prompter.History().empty());
        screen->close();
        Settle();
        shell.EnableMenu();
        prompter.Clear();
    }
}

// The card keys reach every card: a view opened by its card and closed again leaves the keys going on
// from that card, not from the card the screen returns to.
TEST_F(ScreenWalker, CardKeysReachEveryViewCard) {
    LogIn();
    auto* view = qobject_cast<views::ui::ViewOutput_MainFrm*>(FromMenu("ViewBtn", "ViewOutput_MainFrm"));
    ASSERT_NE(view, nullptr);
    QApplication::setActiveWindow(view);
    std::vector<int> reached;
    int opened = 0;
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(view->ViewTab, Qt::Key_Tab, Qt::ControlModifier);
        Settle();
        reached.push_back(view->ViewTab->currentIndex());
        if (view->OpenView) {
            ++opened;
            view->OpenView->close();
            Settle();
            QApplication::setActiveWindow(view);
        }
    }
    // The keys stop on cards 3 to 5 without opening their views (their View button does).
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(opened, 0);
}

} // namespace screen_walker
