#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <iterator>

#include "../PayrunFixture.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "payrun/PayrunCommit.h"
#include "payrun/ui/MainMenu_SelectMonthFrm.h"
#include "payrun/ui/Miscellaneous_AprilRerunFrm.h"
#include "payrun/ui/TemporaryAdjustments_CancelAdjfrm.h"
#include "payrun/ui/TemporaryAdjustments_IncrementFrm.h"
#include "payrun/ui/TemporaryAdjustments_Mainfrm.h"
#include "platform/Prompter.h"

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

class PayrunScreens : public testing::Test {
  protected:
    payrun_test::SmallPractice p;
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    payrun::PayrunState state;
    int backToMenu = 0;

    void SetUp() override { TestApp(); }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::processEvents();
    }

    payrun::ui::PayrunScreenContext Context() {
        payrun::ui::PayrunScreenContext c{p.Session, prompter, geometry, state};
        c.BackToMenu = [this] { ++backToMenu; };
        c.ShowScreen = [](QWidget* screen) { screen->show(); };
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
    payrun::ui::Miscellaneous_AprilRerunFrm again(nullptr);
    again.show();
    again.Continue->click();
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
    grid->OpenCell(1, 5);
    EXPECT_EQ(prompter.History().back().Title, "Not available yet");
    EXPECT_TRUE(grid->isEnabled());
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
        emit grid->DateBox->Left();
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
}

TEST_F(PayrunScreens, StoppedCommitKeepsTheGridAndWhatWasTyped) {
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
    EXPECT_FALSE(prompter.History().empty());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[3].PostCashAdjustment[0], 120);
    EXPECT_EQ(grid->AdjustmentGrid->item(2, 5)->text(), "");
    grid->PlaceinTemporaryAdjustmentGrid();
    EXPECT_EQ(grid->AdjustmentGrid->item(2, 5)->text(), "120.00");
    EXPECT_EQ(FileBytes(p.Folder.Path / "Monthly.p07"), monthlyBefore);
    EXPECT_EQ(backToMenu, 0);
}

// The grid's OK writes the same records as the headless payrun of the same month and adjustments.
TEST_F(PayrunScreens, GridCommitMatchesTheHeadlessPayrun) {
    payrun_test::SmallPractice headless;
    for (auto* practice : {&p, &headless}) {
        auto clerk = practice->Session.Data.ReadEmployeeRecordRaw(2);
        clerk.IncrementDate.Set("01/09/2007");
        practice->Session.Data.WriteEmployeeRecord(2, clerk);
    }
    auto typeAdjustments = [](store::Session& s) {
        s.PayrunAdjustments[1].PostApprovedOvertimeHours[0] = 3;
        s.PayrunAdjustments[2].PostCashAdjustment[1] = 45.5f;
        s.PayrunAdjustments[3].PostReliefPayment[0] = 200;
    };

    p.Session.LastPayrunPeriod = 0;
    prompter.QueueAnswer(Answer::Ok); // the April notice
    OpenSelectMonth(0)->OK->click();
    auto* grid = Shown<TemporaryAdjustments_Mainfrm>();
    ASSERT_NE(grid, nullptr);
    typeAdjustments(p.Session);
    grid->PlaceinTemporaryAdjustmentGrid();
    grid->DateBox->setText("30/04/2007");
    grid->OK->click();
    QApplication::processEvents();
    EXPECT_EQ(backToMenu, 1);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);

    platform::ScriptedPrompter quiet;
    payrun::PayrunState other;
    ASSERT_TRUE(
        payrun::RunPayrunSetup(headless.Session, other, payrun::PayrunChoice{0, false, 0}, quiet).Opened);
    typeAdjustments(headless.Session);
    ASSERT_TRUE(payrun::CommitPayrun(headless.Session, other, "30/04/2007", quiet).Committed);

    for (const char* file : {"Monthly.p07", "Totals.p07", "Tempadj.p07", "Employee.p07"})
        EXPECT_EQ(FileBytes(p.Folder.Path / file), FileBytes(headless.Folder.Path / file)) << file;
    EXPECT_EQ(p.Session.Data.ReadCurrentTaxPeriod(), 1);
}

} // namespace
