/*
 * Drives the pay run screens from tests by clicking real Qt widgets, with scripted answers
 * standing in for the operator. The fixture lends its session, prompter, geometry and state to the
 * screens through one context, and counts each return to the menu. A test opens the month
 * selection or the May grid, finds whatever dialog comes up by its type among the visible windows,
 * then checks the stored adjustments, the prompts given or the bytes of the data files. Changes to
 * the data must be made before the screen that reads them is opened.
 */
#pragma once
// The pay run screens over a temporary data folder, and the helpers that read what they show and store.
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

// Finds a screen by type because the dialogs are created inside the program's code and no pointer
// comes back to the test. Hidden windows are passed over, so a closed screen still awaiting
// deletion is not found. With two of one type visible, the first in Qt's list is returned.
template <class T> T* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) return s;
    return nullptr;
}

std::string FileBytes(const std::filesystem::path& path) {
    return TempFolder::BytesOf(path);
}

// Where two files' bytes first differ; −1 when they are the same.
long FirstDifference(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    // When one file is the start of the other, the difference is at the shorter one's end: "abc"
    // against "abcd" gives 3, while "abc" against "abd" has already returned 2.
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
        // Comes first because Qt allows no widget before its application object exists.
        TestApp();
        // The tests claim earlier months were calculated; the set-up refuses a monthly file too short for
        // that.
        p.FillMonthlyFileForTheYear();
    }
    void TearDown() override {
        // Screens are closed here, while the fixture still exists, because their callbacks point
        // into it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        Settle();
    }

    // The callbacks capture the fixture, so no screen may outlive the test.
    payrun::ui::PayrunScreenContext Context() {
        payrun::ui::PayrunScreenContext c{p.Session, prompter, geometry, state};
        c.BackToMenu = [this] { ++backToMenu; };
        c.BackToMenuAt = [this](const QString& focusButton) {
            ++backToMenu;
            menuFocus = focusButton;
        };
        // Looks up showScreen at each call, so a test may replace it after a screen has been given
        // its context.
        c.ShowScreen = [this](QWidget* screen) { showScreen(screen); };
        return c;
    }
    // Positions count from 0 for April, so 1 is May; -1 leaves no month chosen.
    MainMenu_SelectMonthFrm* OpenSelectMonth(int listPosition) {
        auto* screen = new MainMenu_SelectMonthFrm(Context(), nullptr);
        screen->MonthList->setCurrentIndex(listPosition);
        screen->show();
        return screen;
    }
    // Oldest first, covering all prompts since the prompter was last cleared.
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
        // Period 1 is April, so May at list position 1 is the next month due and brings no tax
        // period warning.
        p.Session.LastPayrunPeriod = 1;
        OpenSelectMonth(1)->OK->click();
        auto* grid = Shown<TemporaryAdjustments_Mainfrm>();
        // Only records the failure and carries on, so callers must check for null before using the
        // grid.
        EXPECT_NE(grid, nullptr);
        return grid;
    }
};

// Replaces the whole text without key presses or leaving the box; tests of the leaving checks call
// Leave themselves.
void Type(common::ui::EntryBox* box, const QString& text) {
    box->setText(text);
}

} // namespace
