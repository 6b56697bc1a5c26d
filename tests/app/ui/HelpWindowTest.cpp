#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QHelpSearchResult>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>

#include "../AppTestData.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/Miscellaneous_InitialPasswordFrm.h"
#include "app/ui/Payroll_MDIfrm.h"
#include "app/ui/Shell.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenKeys.h"
#include "platform/Prompter.h"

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
                          {"MainMenuFrm", "index.html"},
                          {"TemporaryAdjustments_Mainfrm", "payrun.html#grid"},
                          {"Wizard_SSP1", "ssp.html"},
                          {"TemporaryAdjustments_GrossNetfrm", "payrun.html#dialogs"},
                          {"EndofYear_MainFrm", "endofyear.html"},
                          {"1110", "leaver.html#card"},
                          {"23", "setup.html#paye"},
                          {"NoSuchScreen", "index.html"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Topic);
        ASSERT_NE(HelpWindow::Show(c.Topic), nullptr);
        EXPECT_TRUE(HelpWindow::Current()->isVisible());
        EXPECT_EQ(ShownPage(), c.Page);
        EXPECT_FALSE(HelpWindow::Current()->Browser()->toPlainText().trimmed().isEmpty());
    }
    EXPECT_TRUE(app::ui::HelpAvailable("Wizard_SSP"));
    EXPECT_FALSE(app::ui::HelpAvailable("NoSuchScreen"));
    HelpWindow::Show("Wizard_SSP");
    SaveScreenshot(HelpWindow::Current(), "HelpWindow");
}

TEST_F(HelpWindowTest, F1OnTheLoginKeepsThePasswordAndHelpEmptiesIt) {
    ShippedFolder shipped;
    store::Session session{shipped.Folder.Path};
    session.Access = {"moke", ""};
    app::ShellState state;
    platform::ScriptedPrompter prompter;
    app::ui::Shell shell{session, state, prompter};
    app::ui::Payroll_MDIfrm mainWindow(shell);
    ASSERT_TRUE(mainWindow.Startup(QLocale(QLocale::English, QLocale::UnitedKingdom)));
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

TEST_F(HelpWindowTest, SearchForP45FindsTheStarterAndLeaverPages) {
    QHelpSearchEngine* search = HelpWindow::Engine()->searchEngine();
    QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
    search->reindexDocumentation();
    ASSERT_TRUE(indexed.count() > 0 || indexed.wait(30000));
    // An index the window scheduled earlier may still be written: ask again until it answers.
    QStringList pages;
    for (int attempt = 0; attempt < 40 && !(pages.contains("starter.html") && pages.contains("leaver.html"));
         ++attempt) {
        QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
        search->search("P45");
        ASSERT_TRUE(searched.count() > 0 || searched.wait(30000));
        pages.clear();
        for (const QHelpSearchResult& result : search->searchResults(0, search->searchResultCount()))
            pages << result.url().fileName();
        if (pages.isEmpty()) QTest::qWait(250);
    }
    EXPECT_TRUE(pages.contains("starter.html")) << pages.join(" ").toStdString();
    EXPECT_TRUE(pages.contains("leaver.html")) << pages.join(" ").toStdString();
}

} // namespace help_window_test
