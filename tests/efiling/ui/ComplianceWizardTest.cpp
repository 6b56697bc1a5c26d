// The compliance file wizard: months chosen, the folder chosen or typed, the file made, and its refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "EfilingFixture.h"
#include "LockedFolder.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/QtTestSupport.h"
#include "efiling/ui/Wizard_Compliance.h"

using namespace efiling::ui;

namespace {

// Gives each test its own payroll data, an open session and a scripted prompter that records
// messages instead of showing them. The two counters tell how often the wizard called back to
// enable its opener or to return to the menu.
struct ComplianceWizard : EfilingFixture {
    TempFolder Out; // the operator's folder for the compliance file
    store::Session session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    int openerEnabled = 0, toMenu = 0;
    // Declared after the session, prompter and geometry because its initialiser uses them. Tests
    // change it to preset months or the folder chooser.
    ComplianceWizardContext context{
        session, prompter, geometry, Folder.Path, [this] { ++openerEnabled; }, [this] { ++toMenu; }};

    ComplianceWizard() {
        TestApp();
        Payroll();
        session.Tax = Tax;
    }
    // Pages are made with new and no owner, so those left open are deleted here, while the session
    // and context still exist. Otherwise Page could find them in the next test.
    ~ComplianceWizard() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Wizard_Compliance*>(w)) delete w;
    }
    // Finds the wizard page on show by its number, as each step may be a window of its own. Null
    // when that page is not visible, so callers assert before using it.
    Wizard_Compliance* Page(int n) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<Wizard_Compliance*>(w); p && p->isVisible() && p->Page == n) return p;
        return nullptr;
    }
};

} // namespace

// Walks the whole wizard, with a refusal on the month page and one on the folder page, each of
// which must leave the user able to go on.
TEST_F(ComplianceWizard, MonthsFolderAndFileThroughTheFourPages) {
    (new Wizard_Compliance(context, 1))->show();
    // Each page gives each access letter to one control, whichever option is chosen.
    const auto lettersOnce = [](QWidget* page) {
        // Adds a failure for each shared letter rather than stopping at the first, so one run
        // reports them all.
        for (const auto& shared : SharedAccessLettersInEveryState(page))
            ADD_FAILURE() << page->objectName().toStdString() << ": " << shared;
    };
    lettersOnce(Page(1));
    QTest::mouseClick(Page(1)->Next, Qt::LeftButton);
    Wizard_Compliance* months = Page(2);
    ASSERT_TRUE(months);
    lettersOnce(months);
    QTest::mouseClick(months->Next, Qt::LeftButton);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Text, "You have failed to select any months");
    // The list starts at April as item 0, so item 7 is November. The file counts months from 1,
    // hence the 8 expected in "2008!8!Monthly!" below.
    months->CurrentYearMonthList->item(7)->setSelected(true); // November
    SaveScreenshot(months, "Wizard_Compliance2");
    QTest::mouseClick(months->Next, Qt::LeftButton);
    Wizard_Compliance* folder = Page(3);
    ASSERT_TRUE(folder);
    lettersOnce(folder);
    EXPECT_EQ(folder->TransferBox->text().toStdString(), Folder.Path.string());

    // A folder that cannot be written keeps the page; the chooser's folder is then used.
    folder->TransferBox->setText(QString::fromStdString((Folder / "nowhere").string()));
    QTest::mouseClick(folder->Next, Qt::LeftButton);
    EXPECT_EQ(prompter.History().back().Title, "File creation error.");
    // The same window must still be there, not a new one with the same number.
    ASSERT_EQ(Page(3), folder);
    std::filesystem::create_directories(Out.Path / "out");
    // Set after the page was made, so the test also needs the page to use the context's chooser as
    // it is when Browse is clicked.
    context.ChooseFolder = [this](QWidget*, const QString&) {
        return QString::fromStdString((Out.Path / "out").string());
    };
    QTest::mouseClick(folder->Browse, Qt::LeftButton);
    SaveScreenshot(folder, "Wizard_Compliance3");
    QTest::mouseClick(folder->Next, Qt::LeftButton);
    Wizard_Compliance* done = Page(4);
    ASSERT_TRUE(done);
    lettersOnce(done);
    EXPECT_EQ(done->PlaceLabel->text().toStdString(), (Out.Path / "out").string());
    const std::string text = Out.Read("out/ComplianceFile.CSV");
    EXPECT_TRUE(text.starts_with("2008!8!Monthly!")) << text;
    QTest::mouseClick(done->Next, Qt::LeftButton);
    EXPECT_EQ(openerEnabled, 1);
}

// Browse opens the folder chooser made over the main window, not over the page, which waits behind it; its
// Cancel gives the page back with the keys on Browse and the folder as it was.
TEST_F(ComplianceWizard, BrowseChooserLeavesThePageWaitingAndGivesItBackOnBrowse) {
    auto* page = new Wizard_Compliance(context, 3);
    page->show();
    QApplication::setActiveWindow(page);
    const QString before = page->TransferBox->text();
    page->Browse->setFocus();
    // The last flag starts as true so that its check fails, like the others, if no chooser ever
    // appears.
    bool shown = false, pageWaited = false, chooserUsable = false, overThePage = true;
    // Queued before the click because the click does not return while the modal chooser is open.
    // The timer fires inside the chooser's own event loop, notes the state and rejects it, which
    // lets the click return.
    QTimer::singleShot(0, page, [&] {
        auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!chooser) return;
        shown = true;
        pageWaited = !page->isEnabled();
        chooserUsable = chooser->isEnabled();
        overThePage = chooser->parentWidget() == page;
        chooser->reject();
    });
    page->Browse->click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(pageWaited);
    EXPECT_TRUE(chooserUsable);
    EXPECT_FALSE(overThePage);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(page->focusWidget(), page->Browse);
    EXPECT_EQ(page->TransferBox->text(), before);
}

// Months holds last year's twelve first, so index 0 is April of last year, for which the test data
// has no files. The refusal must leave no compliance file behind, and Cancel must then go back to
// the menu once.
TEST_F(ComplianceWizard, LastYearsMonthsNeedLastYearsFiles) {
    context.Months[0] = true;
    auto* folder = new Wizard_Compliance(context, 3);
    folder->show();
    QTest::mouseClick(folder->Next, Qt::LeftButton);
    EXPECT_EQ(prompter.History().back().Title, "Last year's files are missing.");
    EXPECT_FALSE(std::filesystem::exists(Folder / efiling::ComplianceFileName));
    QTest::mouseClick(folder->Cancel, Qt::LeftButton);
    EXPECT_EQ(toMenu, 1);
}

TEST_F(ComplianceWizard, TheFolderOfferedFirstTakesTheFile) {
    // This year's months start at index 12, and November is the eighth from April, so the index is
    // 19.
    context.Months[12 + 7] = true; // November of this year
    auto* folder = new Wizard_Compliance(context, 3);
    folder->show();
    ASSERT_EQ(folder->TransferBox->text().toStdString(), Folder.Path.string());
    QTest::mouseClick(folder->Next, Qt::LeftButton);
    // The message is built only when the check fails, and then the history has an entry, so back()
    // is not called on an empty list.
    EXPECT_TRUE(prompter.History().empty()) << prompter.History().back().Text;
    Wizard_Compliance* done = Page(4);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->PlaceLabel->text().toStdString(), Folder.Path.string());
    EXPECT_TRUE(Folder.Read(efiling::ComplianceFileName).starts_with("2008!8!Monthly!"));
}
