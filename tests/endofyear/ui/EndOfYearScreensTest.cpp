// The end-of-year facilities screen driven by the keyboard, as the practice manager drives it.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "WriteHook.h"
#include "YearFixture.h"
#include "common/ui/QtTestSupport.h"
#include "endofyear/ui/EndofYear_MainFrm.h"

using platform::Answer;

namespace {

// Holds one practice and one scripted prompter for a test. Open() wires the screen to callbacks
// that only record into this struct, so a test presses a key and then reads P11Runs, PensionRuns,
// ScottishOpened or MenuBack. The callbacks capture this, so the screen must not act on them after
// the fixture is gone.
struct EndOfYearScreens : ::testing::Test {
    endofyear_test::Year Y;
    platform::ScriptedPrompter Prompter;
    common::ScreenGeometry Geometry;
    int MenuBack = 0;
    std::vector<std::vector<int>> P11Runs, PensionRuns;
    int ScottishOpened = 0;
    bool ScottishLeaves = false;          // the summary's answer: the end-of-year work left
    std::vector<bool> ScreenEnabledUnder; // the facilities screen while the summary is up
    bool Connected = true;

    EndOfYearScreens() : Y(1) {
        TestApp();
        // The flush setting belongs to no object and outlasts the test, so the destructor has to
        // turn it back on.
        platform::SetFlushToDisk(false);
    }
    ~EndOfYearScreens() override { platform::SetFlushToDisk(true); }

    endofyear::ui::EndofYear_MainFrm* Open() {
        endofyear::ui::EndOfYearScreenContext c{Y.Session, Prompter, Geometry};
        c.BackToMenu = [this] { ++MenuBack; };
        // Connected is read only here, so a test must change it before Open(). When it is false
        // the three callbacks stay empty, and the screen disables options 2 and 3.
        if (Connected) {
            c.PrintP11s = [this](QWidget*, const std::vector<int>& e, bool) { P11Runs.push_back(e); };
            c.PrintPensionStatements = [this](QWidget*, const std::vector<int>& e, bool) {
                PensionRuns.push_back(e);
            };
            c.OpenScottishSummary = [this](QWidget* screen) {
                ++ScottishOpened;
                // Sampled during the call, because the screen is enabled again once a summary
                // returns false, and a check after the click could not see the difference.
                ScreenEnabledUnder.push_back(screen->isEnabled());
                return ScottishLeaves;
            };
        }
        c.ConfirmAccess = [](QWidget* over) { return over != nullptr; };
        c.Program = Y.Program;
        c.Today = [] { return std::string("07/04/2008"); };
        auto* screen = new endofyear::ui::EndofYear_MainFrm(c, nullptr);
        screen->show();
        // A widget has keyboard focus only inside the active window, so the hasFocus() checks
        // depend on this.
        QApplication::setActiveWindow(screen);
        return screen;
    }
    std::string LastTitle() const {
        return Prompter.History().empty() ? "" : Prompter.History().back().Title;
    }
    // Events are settled before the look, as a closed window may be destroyed only when the event
    // loop runs. QPointer turns null at the destruction, not at the close.
    static bool Gone(const QPointer<endofyear::ui::EndofYear_MainFrm>& screen) {
        Settle();
        return screen.isNull();
    }
};

} // namespace

TEST_F(EndOfYearScreens, OptionsOfLaterReleasesAreDisabledAndTheFirstAvailableIsChosen) {
    QPointer<endofyear::ui::EndofYear_MainFrm> screen = Open();
    SaveScreenshot(screen, "EndofYear_MainFrm");
    EXPECT_EQ(screen->windowTitle(), "End-of-Year Facilities");
    // These two stay disabled even with every callback connected, which makes option 2 the first
    // that can be chosen.
    for (int i : {0, 1}) {
        EXPECT_FALSE(screen->EndOption[i]->isEnabled());
        EXPECT_TRUE(screen->EndOption[i]->toolTip().contains("later release"));
    }
    EXPECT_TRUE(screen->EndOption[2]->isChecked());
    EXPECT_TRUE(screen->EndOption[2]->hasFocus());
    screen->close();

    // Without printers the print steps cannot be chosen either.
    Connected = false;
    screen = Open();
    for (int i : {2, 3}) {
        EXPECT_FALSE(screen->EndOption[i]->isEnabled());
        EXPECT_TRUE(screen->EndOption[i]->toolTip().contains("later release"));
    }
    EXPECT_TRUE(screen->EndOption[4]->isChecked());
}

TEST_F(EndOfYearScreens, F2PrintsTheP11sOfAllButPartnersAndThePensionStatementsOfMembers) {
    auto clerk = Y.Data.ReadEmployeeRecordRaw(2);
    // Leaves a week before the screen's today of 07/04/2008, so employee 2 is a leaver in both
    // print runs below.
    clerk.LeavingDate.Set("31/03/2008");
    Y.WriteRaw(2, clerk);
    QPointer<endofyear::ui::EndofYear_MainFrm> screen = Open();
    QTest::keyClick(screen, Qt::Key_F2);
    ASSERT_EQ(P11Runs.size(), 1u);
    EXPECT_EQ(P11Runs[0], (std::vector<int>{1, 2, 3, 4})); // the leaver too; the partner (5) never
    QTest::keyClick(screen->EndOption[2], Qt::Key_Down);
    EXPECT_TRUE(screen->EndOption[3]->isChecked());
    QTest::keyClick(screen, Qt::Key_F2);
    ASSERT_EQ(PensionRuns.size(), 1u);
    EXPECT_EQ(PensionRuns[0], (std::vector<int>{1, 2}));
    EXPECT_FALSE(Gone(screen)); // the print steps leave the screen open
    EXPECT_TRUE(Prompter.History().empty());
}

TEST_F(EndOfYearScreens, PensionStatementsWithoutMembersOrForTheScottishAgency) {
    // Employees 1 and 2 are the ones the pension run lists in the test above; with their scheme
    // set to 0 nobody is left to print for.
    for (int e : {1, 2}) {
        auto r = Y.Data.ReadEmployeeRecordRaw(e);
        r.PensionScheme = 0;
        Y.WriteRaw(e, r);
    }
    QPointer<endofyear::ui::EndofYear_MainFrm> screen = Open();
    screen->EndOption[3]->setChecked(true);
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "No Employees");
    EXPECT_TRUE(PensionRuns.empty());
    // Changed while the screen is open: the next click must follow the session's present value.
    // The summary opens although there are still no members.
    Y.Session.Practice.PensionAgency = 2;
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_EQ(ScottishOpened, 1);
    // Disabled under the summary, usable again after it; when the summary ends the work, the screen
    // closes and the main menu comes back.
    EXPECT_EQ(ScreenEnabledUnder, std::vector<bool>{false});
    // Asserted, not expected, because the lines after it use the screen.
    ASSERT_FALSE(Gone(screen));
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(MenuBack, 0);
    ScottishLeaves = true;
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_EQ(MenuBack, 1);
    EXPECT_TRUE(Gone(screen));
}

TEST_F(EndOfYearScreens, NoChosenOptionIsAnError) {
    Connected = false;
    QPointer<endofyear::ui::EndofYear_MainFrm> screen = Open();
    auto* group = screen->EndOption[4]->group();
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // one call and then restored. Without printers option 4 is the one checked at the start, so
    // clearing it leaves none.
    group->setExclusive(false);
    screen->EndOption[4]->setChecked(false);
    group->setExclusive(true);
    QTest::keyClick(screen, Qt::Key_F2);
    EXPECT_EQ(LastTitle(), "ERROR");
    EXPECT_EQ(Prompter.History().back().Text, "You have failed to choose an end-of-year option.");
}

TEST_F(EndOfYearScreens, TheTransferCancelledKeepsTheScreenAndDoneClosesIt) {
    QPointer<endofyear::ui::EndofYear_MainFrm> screen = Open();
    screen->EndOption[4]->setChecked(true);
    // Answers are queued before the key, as the prompt is answered while the key is being handled.
    Prompter.QueueAnswer(Answer::Cancel);
    QTest::keyClick(screen, Qt::Key_F2);
    EXPECT_EQ(LastTitle(), "Create a copy");
    EXPECT_FALSE(Gone(screen));
    EXPECT_EQ(MenuBack, 0);

    endofyear_test::AgreeToAll(Prompter);
    QTest::keyClick(screen, Qt::Key_F2);
    EXPECT_EQ(LastTitle(), "End of year transfer.");
    EXPECT_TRUE(Gone(screen));
    EXPECT_EQ(MenuBack, 1);
    // The completed transfer leaves the data at period 0, the start of the new year.
    EXPECT_EQ(Y.Data.ReadCurrentTaxPeriod(), 0);
}

TEST_F(EndOfYearScreens, EscapeGoesBackToTheMenu) {
    QPointer<endofyear::ui::EndofYear_MainFrm> screen = Open();
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(Gone(screen));
    EXPECT_EQ(MenuBack, 1);
}
