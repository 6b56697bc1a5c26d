#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QHelpSearchResult>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <filesystem>

#include "../AppTestData.h"
#include "LockedFolder.h"
#include "app/MainMenuChecks.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainMenuFrm.h"
#include "app/ui/Miscellaneous_InitialPasswordFrm.h"
#include "app/ui/Payroll_MDIfrm.h"
#include "app/ui/Shell.h"
#include "backup/ui/Backup_MainFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenKeys.h"
#include "correction/ui/CorrectErrors_MainFrm.h"
#include "endofyear/ui/EndofYear_MainFrm.h"
#include "payrun/ui/MainMenu_SelectMonthFrm.h"
#include "platform/Prompter.h"
#include "views/ui/ViewOutput_MainFrm.h"

namespace help_window_test {

using app::ui::HelpWindow;

// The page a help window shows, as file#place.
std::string ShownPage() {
    const QUrl source = HelpWindow::Current()->Browser()->source();
    return (source.fileName() + (source.hasFragment() ? "#" + source.fragment() : QString())).toStdString();
}

// The built help, copied so that the word index made by a test stays in its own folder.
class HelpWindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        TestApp();
        static TempFolder copy;
        for (const char* file : {"payroll.qhc", "payroll.qch"})
            std::filesystem::copy_file(std::filesystem::path(PAYROLL_HELP_DIR) / file, copy / file,
                                       std::filesystem::copy_options::overwrite_existing);
        HelpWindow::SetCollectionFile(QString::fromStdString((copy / "payroll.qhc").string()));
        common::ui::SetHelpOpener(app::ui::OpenHelp, app::ui::HelpAvailable);
    }
    static void TearDownTestSuite() {
        common::ui::SetHelpOpener({}, {});
        // The test program never ends its application: the engine and its search threads go here.
        HelpWindow::SetCollectionFile("/nonexistent/payroll.qhc");
        EXPECT_EQ(HelpWindow::Engine(), nullptr);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->hide();
    }
};

TEST_F(HelpWindowTest, EachKindOfTopicOpensItsPage) {
    struct Case {
        const char* Topic;
        const char* Page;
    };
    // A screen, a wizard page, a dialog of the grid, a print card's and a setup card's number, and a
    // topic the help does not know, which opens the contents.
    const Case cases[] = {{"Miscellaneous_InitialPasswordFrm", "login.html"},
                          {"MainMenuFrm", "index.html#menu"},
                          {"TemporaryAdjustments_Mainfrm", "payrun.html#grid"},
                          {"Wizard_SSP1", "ssp.html#ssp1"},
                          {"TemporaryAdjustments_GrossNetfrm", "payrun.html#grossnet"},
                          {"EndofYear_MainFrm", "endofyear.html"},
                          {"1110", "leaver.html#card"},
                          {"23", "setup.html#paye"},
                          {"NoSuchScreen", "index.html"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Topic);
        ASSERT_NE(HelpWindow::Show(c.Topic, nullptr), nullptr);
        EXPECT_TRUE(HelpWindow::Current()->isVisible());
        EXPECT_EQ(ShownPage(), c.Page);
        EXPECT_FALSE(HelpWindow::Current()->Browser()->toPlainText().trimmed().isEmpty());
    }
    EXPECT_TRUE(app::ui::HelpAvailable("Wizard_SSP"));
    EXPECT_FALSE(app::ui::HelpAvailable("NoSuchScreen"));
    HelpWindow::Show("Wizard_SSP", nullptr);
    SaveScreenshot(HelpWindow::Current(), "HelpWindow");
}

// The Contents show where the page opened stands: the entry of its very section, not the first entry of
// its file; a section the Contents do not list, its page's entry.
TEST_F(HelpWindowTest, TheContentsHighlightTheEntryOfThePageOpened) {
    struct Case {
        const char* Topic;
        const char* Entry;
    };
    const Case cases[] = {{"MainMenuFrm", "The main menu"},
                          {"TemporaryAdjustments_Mainfrm", "The payrun grid"},
                          {"EndofYear_MainFrm", "The end of the year"},
                          {"Wizard_SSP1", "Statutory sick pay"},
                          {"NoSuchScreen", "Payroll help"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Topic);
        ASSERT_NE(HelpWindow::Show(c.Topic, nullptr), nullptr);
        const auto* contents = HelpWindow::Engine()->contentWidget();
        const auto entry = [contents] { return contents->currentIndex().data().toString().toStdString(); };
        EXPECT_TRUE(QTest::qWaitFor([&] { return entry() == c.Entry; }, 10000)) << entry();
    }
}

// F1 on a message: one that sends the clerk to the help, and the question before the program ends, open
// their answers; any other opens the page of the screen behind it, whatever its title.
TEST_F(HelpWindowTest, F1OnAMessageOpensItsAnswer) {
    struct Case {
        std::string Title, Text;
        const char* Page;
    };
    const Case cases[] = {
        {app::QuitQuestion(false).Title, app::QuitQuestion(false).Text, "index.html#quit"},
        {app::QuitQuestion(true).Title, app::QuitQuestion(true).Text, "index.html#quit"},
        {"No Password/UserID", "Details are in the HELP screen associated with Setup/Options screen 3.",
         "setup.html#register"},
        {"Error", "The NI number should not contain spaces.", "index.html"},
    };
    QWidget box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        app::ui::OpenMessageHelp(box, nullptr, c.Title, c.Text);
        ASSERT_NE(HelpWindow::Current(), nullptr);
        EXPECT_EQ(ShownPage(), c.Page);
        HelpWindow::Current()->hide();
    }
}

TEST_F(HelpWindowTest, F1OnTheLoginKeepsThePasswordAndHelpEmptiesIt) {
    ShippedFolder shipped;
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    session.Access = {"moke", ""};
    app::ShellState state;
    platform::ScriptedPrompter prompter;
    app::ui::Shell shell{session, state, prompter};
    app::ui::Payroll_MDIfrm mainWindow(shell);
    ASSERT_TRUE(mainWindow.Startup(QLocale(QLocale::English, QLocale::UnitedKingdom), shipped.Folder.Path));
    auto* login = mainWindow.Login;
    ASSERT_TRUE(login->Help->isEnabled());
    QApplication::setActiveWindow(login);
    login->passbox->setFocus();
    QTest::keyClicks(login->passbox, "mok");
    QTest::keyClick(login->passbox, Qt::Key_F1);
    ASSERT_NE(HelpWindow::Current(), nullptr);
    EXPECT_TRUE(HelpWindow::Current()->isVisible());
    EXPECT_EQ(ShownPage(), "login.html");
    EXPECT_EQ(login->passbox->text(), "mok");

    HelpWindow::Current()->hide();
    login->Help->click();
    EXPECT_TRUE(HelpWindow::Current()->isVisible());
    EXPECT_TRUE(login->passbox->text().isEmpty());
}

// A Help button says the window it was pressed in: the help opens from that window, not from whichever
// window happens to be active.
TEST_F(HelpWindowTest, HelpOpensFromTheWindowItWasAskedIn) {
    QWidget asking(nullptr, Qt::Dialog);
    asking.setObjectName("EndofYear_MainFrm");
    auto* help = new QPushButton("&Help", &asking);
    common::ui::ConnectHelpButton(help, &asking);
    QWidget active(nullptr, Qt::Dialog);
    active.setObjectName("MainMenuFrm");
    asking.show();
    active.show();
    QApplication::setActiveWindow(&active);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));

    help->click();
    ASSERT_NE(HelpWindow::Current(), nullptr);
    EXPECT_EQ(ShownPage(), "endofyear.html");
    EXPECT_EQ(common::ui::RecordedOpener(*HelpWindow::Current()), &asking);
}

TEST_F(HelpWindowTest, PagesWearTheirStyleSheet) {
    ASSERT_NE(HelpWindow::Show("MainMenu_SelectMonthFrm", nullptr), nullptr);
    QTextDocument* page = HelpWindow::Current()->Browser()->document();
    QTextBlock heading = page->begin();
    while (heading.isValid() && heading.blockFormat().headingLevel() != 1)
        heading = heading.next();
    ASSERT_TRUE(heading.isValid());
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor("#1f4e79"));
    bool italicMessage = false;
    for (QTextBlock b = page->begin(); b.isValid() && !italicMessage; b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            italicMessage =
                italicMessage || (f.fragment().text().contains("You have not chosen a tax period.") &&
                                  f.fragment().charFormat().fontItalic());
    EXPECT_TRUE(italicMessage) << "the program's messages are quoted in italics";
    SaveScreenshot(HelpWindow::Current(), "HelpWindowStyled");
}

TEST(HelpWindowPlacement, BesideTheScreenItCameFromAndOnTheScreen) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize wanted(960, 680);
    struct Case {
        QRect From;
        QRect Placed;
    };
    const Case cases[] = {
        {{0, 0, 300, 400}, {300, 0, 960, 680}},       // room on the right: whole size, level with it
        {{900, 100, 380, 500}, {0, 100, 900, 680}},   // room on the left, as wide as it is
        {{100, 0, 1000, 300}, {100, 300, 960, 680}},  // room below
        {{440, 300, 400, 300}, {320, 600, 960, 424}}, // a small centred wizard: the roomy side below
        // A centred dialog with no side where the help can be used whole (its tabs and a page): over it,
        // whole, covering as little of it as may be, rather than squeezed into a strip beside it.
        {{340, 212, 600, 600}, {320, 344, 960, 680}},
        {{100, 100, 1080, 824}, {320, 344, 960, 680}},
        {{0, 0, 1280, 1024}, {320, 0, 960, 680}},
        {{}, {160, 172, 960, 680}}, // opened from no screen: centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.From.x() << "," << c.From.y() << " " << c.From.width() << "x" << c.From.height());
        EXPECT_EQ(HelpWindow::Placement(screen, c.From, wanted), c.Placed);
    }
}

// A screen with no page's room beside it: the help lies over its edge, with a page's room, and covers none of
// its buttons or card tabs.
TEST(HelpWindowPlacement, OverTheEdgeClearOfTheButtons) {
    const QRect screen(0, 0, 1024, 768);
    const QSize wanted(960, 680);
    struct Case {
        const char* Screen;
        QRect From;
        std::vector<QRect> Keep;
    };
    const Case cases[] = {// Tabs across the top, OK at the left of the foot, Help and Cancel at its right.
                          {"setup card",
                           {12, 8, 1000, 720},
                           {{14, 30, 996, 24}, {20, 690, 80, 26}, {830, 690, 80, 26}, {920, 690, 80, 26}}},
                          // A row of buttons across the top of a screen as large as the screen.
                          {"scheduler", {0, 0, 1024, 768}, {{0, 0, 760, 48}}},
                          // Buttons down the right edge: the help goes over the left one.
                          {"buttons at the right", {0, 0, 1024, 768}, {{900, 0, 124, 768}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Screen);
        const QRect placed = HelpWindow::Placement(screen, c.From, wanted, c.Keep);
        EXPECT_TRUE(screen.contains(placed));
        EXPECT_GE(placed.width(), HelpWindow::UsableWidth);
        EXPECT_GE(placed.height(), HelpWindow::UsableHeight);
        for (const QRect& k : c.Keep)
            EXPECT_FALSE(placed.intersects(k)) << k.x() << "," << k.y();
    }
}

// The main menu in the middle of the screen, its buttons where no usable help stands clear of them: the help
// stands beside the buttons all the same, a little smaller, with a page's room, covering none of them.
TEST(HelpWindowPlacement, BesideTheMainMenusButtons) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize wanted(960, 680);
    // Its rows as they stand on a 1280 by 1024 screen: three rows of three, the four of Alerts, and the
    // bottom row of Help, Correct Errors, Backup Restore and Quit.
    const std::vector<QRect> menu{{446, 353, 378, 56},  {446, 413, 378, 100}, {446, 518, 378, 40},
                                  {460, 563, 348, 40},  {490, 607, 68, 40},   {563, 607, 68, 40},
                                  {636, 607, 68, 40},   {709, 607, 68, 40}};
    const QRect placed = HelpWindow::Placement(screen, screen, wanted, menu);
    EXPECT_TRUE(screen.contains(placed));
    for (const QRect& k : menu)
        EXPECT_FALSE(placed.intersects(k)) << k.x() << "," << k.y();
    EXPECT_GE(placed.width(), HelpWindow::UsableWidth);
    EXPECT_GE(placed.height(), HelpWindow::UsableHeight * 3 / 4);
}

// A wizard that shows its pages in a stack: F1 and Help open the section of the page shown, not the top of
// the wizard's page.
TEST_F(HelpWindowTest, F1OnAStackedWizardOpensThePageShown) {
    QWidget wizard;
    wizard.setObjectName("Wizard_SSP");
    auto* pages = new QStackedWidget(&wizard);
    for (const char* name : {"Wizard_SSP0", "Wizard_SSP1", "Wizard_SSP2", "Wizard_SSP3"}) {
        auto* page = new QWidget(pages);
        page->setObjectName(name);
        pages->addWidget(page);
    }
    auto* help = new QPushButton("Help", &wizard);
    common::ui::ConnectHelpButton(help, &wizard);
    common::ui::ScreenKeys::Attach(&wizard, nullptr, nullptr);
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    for (int shown : {2, 0, 3}) {
        SCOPED_TRACE(shown);
        pages->setCurrentIndex(shown);
        QTest::keyClick(&wizard, Qt::Key_F1);
        ASSERT_NE(HelpWindow::Current(), nullptr);
        EXPECT_EQ(ShownPage(), "ssp.html#ssp" + std::to_string(shown));
        HelpWindow::Current()->hide();
        help->click();
        EXPECT_EQ(ShownPage(), "ssp.html#ssp" + std::to_string(shown));
        HelpWindow::Current()->hide();
    }
}

// Opens an area from its button on the main menu: its screen shown, or null.
QWidget* OpenArea(app::ui::Payroll_MDIfrm& mainWindow, const char* button, const char* name) {
    QTest::mouseClick(mainWindow.Menu->Button(button), Qt::LeftButton);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// A new installation, logged in as the practice manager, at the main menu.
struct AtTheMenu {
    ShippedFolder shipped;
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    app::ShellState state;
    platform::ScriptedPrompter prompter;
    app::ui::Shell shell{session, state, prompter};
    app::ui::Payroll_MDIfrm mainWindow{shell};

    bool LoggedIn() {
        session.Access = {"moke", ""};
        shell.EndProgram = [] {};
        if (!mainWindow.Startup(QLocale(QLocale::English, QLocale::UnitedKingdom), shipped.Folder.Path))
            return false;
        QTest::keyClicks(mainWindow.Login->passbox, "moke");
        QTest::keyClick(mainWindow.Login->passbox, Qt::Key_Return);
        prompter.Clear();
        return true;
    }
};

// Each card of View Output opens its own section by F1, and Backup in restore mode the restore section.
TEST_F(HelpWindowTest, EachViewCardAndTheRestoreOpenTheirOwnSections) {
    AtTheMenu program;
    ASSERT_TRUE(program.LoggedIn());
    auto& [shipped, session, state, prompter, shell, mainWindow] = program;
    const auto shown = [](const QString& name) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    };
    QTest::mouseClick(mainWindow.Menu->Button("ViewBtn"), Qt::LeftButton);
    auto* view = qobject_cast<views::ui::ViewOutput_MainFrm*>(shown("ViewOutput_MainFrm"));
    ASSERT_NE(view, nullptr);
    const char* sections[] = {"views.html",        "views.html#payslips", "views.html#summary",
                              "views.html#budget", "views.html#p11",      "views.html#p32"};
    for (int card = 0; card < 6; ++card) {
        SCOPED_TRACE(card);
        {
            const QSignalBlocker quiet(view->ViewTab); // the later cards would open their views
            view->ViewTab->setCurrentIndex(card);
        }
        QApplication::setActiveWindow(view);
        view->ViewTab->setFocus();
        if (HelpWindow::Current()) HelpWindow::Current()->hide();
        QTest::keyClick(view->ViewTab, Qt::Key_F1);
        ASSERT_NE(HelpWindow::Current(), nullptr);
        EXPECT_TRUE(HelpWindow::Current()->isVisible());
        EXPECT_EQ(ShownPage(), sections[card]);
    }
    view->close();
    shell.EnableMenu();
    QTest::mouseClick(mainWindow.Menu->Button("BackupRestore"), Qt::LeftButton);
    auto* backup = qobject_cast<backup::ui::Backup_MainFrm*>(shown("Backup_MainFrm"));
    ASSERT_NE(backup, nullptr);
    for (const auto& [option, section] : {std::pair{0, "backup.html"}, std::pair{1, "backup.html#restore"}}) {
        backup->BackuporRestoreOption[option]->setChecked(true);
        QApplication::setActiveWindow(backup);
        backup->setFocus();
        QTest::keyClick(backup, Qt::Key_F1);
        EXPECT_EQ(ShownPage(), section);
    }
}

// An area's own Help (its screens' help handed in by the menu) says the window it was pressed in: the help
// opens from that screen, not from whichever window happens to be active.
TEST_F(HelpWindowTest, AnAreasHelpOpensFromItsScreen) {
    AtTheMenu program;
    ASSERT_TRUE(program.LoggedIn());
    auto& [shipped, session, state, prompter, shell, mainWindow] = program;
    QWidget elsewhere(nullptr, Qt::Dialog);
    elsewhere.setObjectName("MainMenuFrm");
    struct Area {
        const char* Button;
        const char* Name;
        QPushButton* (*Help)(QWidget* screen);
    };
    const Area areas[] = {
        {"BackupRestore", "Backup_MainFrm",
         [](QWidget* w) { return qobject_cast<backup::ui::Backup_MainFrm*>(w)->Help; }},
        {"EndofYear", "EndofYear_MainFrm",
         [](QWidget* w) { return qobject_cast<endofyear::ui::EndofYear_MainFrm*>(w)->Help; }},
        {"CorrectErrors", "CorrectErrors_MainFrm",
         [](QWidget* w) { return qobject_cast<correction::ui::CorrectErrors_MainFrm*>(w)->Help; }},
        {"Calculate", "MainMenu_SelectMonthFrm",
         [](QWidget* w) { return qobject_cast<payrun::ui::MainMenu_SelectMonthFrm*>(w)->Help; }}};
    for (const auto& [button, name, helpOf] : areas) {
        SCOPED_TRACE(name);
        QWidget* area = OpenArea(mainWindow, button, name);
        ASSERT_NE(area, nullptr);
        QPushButton* help = helpOf(area);
        ASSERT_TRUE(help->isEnabled());
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        help->click();
        ASSERT_NE(HelpWindow::Current(), nullptr);
        EXPECT_TRUE(HelpWindow::Current()->isVisible());
        EXPECT_EQ(common::ui::RecordedOpener(*HelpWindow::Current()), area);
        HelpWindow::Current()->hide();
        elsewhere.hide();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &mainWindow && !w->isAncestorOf(mainWindow.Menu)) w->close();
        Settle();
        shell.EnableMenu();
        prompter.Clear();
    }
}

// F1 on each area of the main menu opens the help beside it, the area and the help both whole on the screen.
TEST_F(HelpWindowTest, F1OnEachAreaLeavesItWhole) {
    ShippedFolder shipped;
    shipped.AddPaidEmployee(1, "Florence", "Nightingale");
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    session.Access = {"moke", ""};
    app::ShellState state;
    platform::ScriptedPrompter prompter;
    app::ui::Shell shell{session, state, prompter};
    shell.EndProgram = [] {};
    app::ui::Payroll_MDIfrm mainWindow(shell);
    ASSERT_TRUE(mainWindow.Startup(QLocale(QLocale::English, QLocale::UnitedKingdom), shipped.Folder.Path));
    QTest::keyClicks(mainWindow.Login->passbox, "moke");
    QTest::keyClick(mainWindow.Login->passbox, Qt::Key_Return);
    prompter.Clear();
    const std::pair<const char*, const char*> areas[] = {{"NewEmployeeButton", "Employee_MainDetailsFrm"},
                                                         {"Leave_Btn", "Employee_LeavingDateFrm"},
                                                         {"Calculate", "MainMenu_SelectMonthFrm"},
                                                         {"PrintBtn", "PrintOutput_Mainfrm"},
                                                         {"Setup", "SetupOptions_Mainfrm"},
                                                         {"EndofYear", "EndofYear_MainFrm"},
                                                         {"CorrectErrors", "CorrectErrors_MainFrm"},
                                                         {"BackupRestore", "Backup_MainFrm"}};
    for (const auto& [button, name] : areas) {
        SCOPED_TRACE(name);
        QWidget* area = OpenArea(mainWindow, button, name);
        ASSERT_NE(area, nullptr);
        QApplication::setActiveWindow(area);
        // On a real display the help is placed beside the area as it stands once framed and placed again.
        const bool display = QGuiApplication::platformName() == "xcb";
        if (display) {
            ASSERT_TRUE(WaitPlacedOnceFramed(*area));
        }
        QTest::keyClick(area->focusWidget() ? area->focusWidget() : area, Qt::Key_F1);
        Settle();
        HelpWindow* help = HelpWindow::Current();
        ASSERT_NE(help, nullptr);
        if (display) {
            ASSERT_TRUE(WaitPlacedOnceFramed(*help));
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                qEnvironmentVariable("SCREENSHOT_DIR", PAYROLL_SCREENSHOT_DIR) + "/help-beside-" + name +
                ".png");
        }
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(WhollyOnScreen(*help));
        EXPECT_TRUE(WhollyOnScreen(*area));
        // Large enough to use, its tabs in sight beside the page; beside the area, or, where no side leaves
        // room for it (the setup and employee screens), over the area, leaving its buttons and card tabs
        // in sight.
        const QRect over = help->frameGeometry().intersected(area->frameGeometry());
        EXPECT_GE(help->frameGeometry().width(), HelpWindow::UsableWidth)
            << help->frameGeometry().x() << "," << help->frameGeometry().y() << " "
            << help->frameGeometry().width() << "x" << help->frameGeometry().height() << " over "
            << area->frameGeometry().x() << "," << area->frameGeometry().y() << " "
            << area->frameGeometry().width() << "x" << area->frameGeometry().height();
        EXPECT_GE(help->frameGeometry().height(), HelpWindow::UsableHeight);
        EXPECT_TRUE(help->Sides()->isVisible() &&
                    help->Sides()->width() >= help->Sides()->tabBar()->sizeHint().width())
            << "the Contents, Index and Search tabs are squeezed out of sight";
        if (!over.isEmpty()) {
            for (const QWidget* w : area->findChildren<QWidget*>()) {
                if (!w->isVisible() ||
                    !(qobject_cast<const QPushButton*>(w) || qobject_cast<const QTabBar*>(w)))
                    continue;
                EXPECT_FALSE(over.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
                    << w->objectName().toStdString();
            }
        }
        help->hide();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &mainWindow && !w->isAncestorOf(mainWindow.Menu)) w->close();
        Settle();
        shell.EnableMenu();
        prompter.Clear();
    }
}

TEST_F(HelpWindowTest, TheIndexAndSearchTabsTakeWhatIsTyped) {
    HelpWindow* window = HelpWindow::Show("Wizard_SSP", nullptr);
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    window->Sides()->setCurrentIndex(0);
    for (const auto& [key, tab] :
         {std::pair{Qt::Key_I, 1}, std::pair{Qt::Key_S, 2}, std::pair{Qt::Key_I, 1}}) {
        QTest::keyClick(window, key, Qt::AltModifier);
        Settle();
        EXPECT_EQ(window->Sides()->currentIndex(), tab);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(window->Sides()->widget(tab)->isAncestorOf(box));
    }
}

TEST_F(HelpWindowTest, SearchForP45FindsTheStarterAndLeaverPages) {
    QHelpSearchEngine* search = HelpWindow::Engine()->searchEngine();
    QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
    search->reindexDocumentation();
    ASSERT_TRUE(indexed.count() > 0 || indexed.wait(30000));
    // An index the window scheduled earlier may still be written: ask again until it answers.
    QStringList pages;
    const auto found = [&] { return pages.contains("starter.html") && pages.contains("leaver.html"); };
    const bool answered = QTest::qWaitFor(
        [&] {
            QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
            search->search("P45");
            if (searched.count() == 0 && !searched.wait(30000)) return false;
            pages.clear();
            for (const QHelpSearchResult& result : search->searchResults(0, search->searchResultCount()))
                pages << result.url().fileName();
            return found();
        },
        60000);
    ASSERT_TRUE(answered) << pages.join(" ").toStdString();
    EXPECT_TRUE(pages.contains("starter.html")) << pages.join(" ").toStdString();
    EXPECT_TRUE(pages.contains("leaver.html")) << pages.join(" ").toStdString();
}

} // namespace help_window_test
