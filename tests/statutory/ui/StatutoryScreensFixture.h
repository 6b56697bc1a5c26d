/*
 * Drives the payroll screens as a clerk would and hands each test the window it works on. SetUp
 * prepares the stored records and registers the wizard openers; OpenGrid goes through the month
 * selection to the adjustment grid, and the other openers start from a grid cell and click on to a
 * wizard page or the diary. Windows are found among the application's visible top-level widgets,
 * so a null result means the expected window or page was not reached. Stored records must be
 * changed before the grid opens, and a prompt's answer queued before the click that raises it.
 */
#pragma once
// The statutory pay wizards over a temporary data folder, with the employee and the month they work on.
#include <gtest/gtest.h>

#include <optional>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>

#include "../../app/ui/ScreenChecks.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>

#include "../../payrun/PayrunFixture.h"
#include "common/Dates.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "payrun/AdjustmentGrid.h"
#include "payrun/ui/MainMenu_SelectMonthFrm.h"
#include "payrun/ui/StatutoryWizardOpeners.h"
#include "payrun/ui/TemporaryAdjustments_Mainfrm.h"
#include "platform/Prompter.h"
#include "statutory/TaxMonthDates.h"
#include "statutory/ui/StatutoryPayDialogs.h"
#include "statutory/ui/WizardSupport.h"
#include "statutory/ui/Wizard_SMP.h"
#include "statutory/ui/Wizard_SSP.h"
#include "statutory/ui/Wizard_SSPDiaryfrm.h"
#include "store/RecordFile.h"

namespace {

using payrun::ui::TemporaryAdjustments_Mainfrm;
using statutory::ui::Wizard_SMP;
using statutory::ui::Wizard_SSP;
using statutory::ui::Wizard_SSPDiaryfrm;

// Hidden windows are passed over. With two visible windows of one type, Qt's list order decides
// which is returned, so close one before opening the next.
template <class T> T* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) return s;
    return nullptr;
}

// The result is dereferenced without a check, so pass only a date that SerialOf can read, day
// first: 09/04/2007 is 9 April.
int D(const char* text) {
    return *common::SerialOf(text);
}

class StatutoryScreens : public testing::Test {
  protected:
    payrun_test::SmallPractice p;
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    // The screens fill this through Context, so RowOf finds an employee only after OpenGrid has
    // run.
    payrun::PayrunState state;

    void SetUp() override {
        TestApp();
        p.FillMonthlyFileForTheYear();
        store::RecordFile totals = p.Session.Data.Records("Totals.p07", store::TotalsRecordLength);
        totals.Write(store::TotalsRecordNumber(store::MaxEmployees, 12), store::BlankTotals());
        // This table lives outside the fixture and outlasts the test; setting the same two entries
        // again each time does no harm.
        auto& openers = payrun::ui::StatutoryWizardOpeners();
        openers[payrun::ui::StatutoryWizard::SSP] = statutory::ui::OpenSSPWizard;
        openers[payrun::ui::StatutoryWizard::StatutoryPay] = statutory::ui::OpenStatutoryPayWizard;
        auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
        nurse.SSPQualifyingDays = 5;
        nurse.WorkPattern[0] = 1;
        p.Session.Data.WriteEmployeeRecord(1, nurse);
        auto clerk = p.Session.Data.ReadEmployeeRecordRaw(2);
        clerk.IncrementDate.Set("01/09/2007"); // no increment notice before the grid
        p.Session.Data.WriteEmployeeRecord(2, clerk);
    }
    void TearDown() override {
        // Qt defers the deletion of windows that delete themselves on closing, so the pointers in
        // this list stay valid throughout the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        Settle();
    }
    payrun::ui::PayrunScreenContext Context() {
        payrun::ui::PayrunScreenContext c{p.Session, prompter, geometry, state};
        c.BackToMenu = [] {};
        c.ShowScreen = [](QWidget* screen) { screen->show(); };
        return c;
    }
    // Months count from April as 1, while the list counts from 0: for May, month 2, the last
    // payrun period is 1 and the list index is 1.
    TemporaryAdjustments_Mainfrm* OpenGrid(int month) {
        p.Session.LastPayrunPeriod = month - 1;
        auto* select = new payrun::ui::MainMenu_SelectMonthFrm(Context(), nullptr);
        select->MonthList->setCurrentIndex(month - 1);
        select->show();
        select->OK->click();
        auto* grid = Shown<TemporaryAdjustments_Mainfrm>();
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the caller still gets null. The last prompt's text is added because it may say
        // why no grid opened.
        EXPECT_NE(grid, nullptr) << (prompter.History().empty() ? "" : prompter.History().back().Text);
        return grid;
    }
    // The statutory pay wizard of the nurse (employee 1) from May's grid.
    Wizard_SMP* OpenMaternityWizard(TemporaryAdjustments_Mainfrm*& grid) {
        grid = OpenGrid(2);
        if (!grid) return nullptr;
        grid->OpenCell(RowOf(1), payrun::StatutoryPayColumn);
        return Shown<Wizard_SMP>();
    }
    // The nurse's maternity wizard on its leave dates page, set up under the new scheme on 1500.00.
    Wizard_SMP* OpenLeaveDatesPage() {
        TemporaryAdjustments_Mainfrm* grid = nullptr;
        auto* wizard = OpenMaternityWizard(grid);
        if (!wizard) return nullptr;
        wizard->KindOption[0]->setChecked(true);
        wizard->NextBtn->click();
        wizard->SchemeOption[0]->setChecked(true);
        wizard->NextBtn->click();
        // The setup page is left with the option it opened on.
        wizard->NextBtn->click();
        wizard->AverageBox->setText("1500.00");
        wizard->NextBtn->click();
        // A Next that was refused leaves the wizard on an earlier page, which is reported as null.
        return wizard->CurrentPage() == Wizard_SMP::Wizard_SMP4 ? wizard : nullptr;
    }
    // The old scheme's weeks page of the kind (0 SMP, 1 SPP, 2 SAP) for the employee, from the grid.
    Wizard_SMP* OpenOldWeeksPage(TemporaryAdjustments_Mainfrm* grid, int employee, int kind) {
        // The employee must suit the kind: SMP for the male employee 2 is refused with a prompt,
        // and the result is null.
        grid->OpenCell(RowOf(employee), payrun::StatutoryPayColumn);
        auto* wizard = Shown<Wizard_SMP>();
        if (!wizard) return nullptr;
        QApplication::setActiveWindow(wizard);
        wizard->KindOption[static_cast<size_t>(kind)]->setChecked(true);
        wizard->NextBtn->click();
        if (kind != 1) { // SPP has no scheme page
            wizard->SchemeOption[1]->setChecked(true);
            wizard->NextBtn->click();
        }
        // Leaves the average salary page with the figure it shows.
        wizard->NextBtn->click();
        return wizard->CurrentPage() == Wizard_SMP::Wizard_SMP_Old2 ? wizard : nullptr;
    }
    // The nurse's SSP diary from May's grid.
    Wizard_SSPDiaryfrm* OpenMayDiary() {
        auto* grid = OpenGrid(2);
        if (!grid) return nullptr;
        grid->OpenCell(RowOf(1), payrun::SSPColumn);
        if (auto* wizard = Shown<Wizard_SSP>()) wizard->UseDiaryButton->click();
        return Shown<Wizard_SSPDiaryfrm>();
    }
    // Rows count from 1, as OpenCell takes them; the table's own item() needs one less. 0 means
    // the employee is not listed.
    int RowOf(int employee) const {
        for (int r = 1; r <= state.EmployeeListCount; ++r)
            if (state.PayrunEmployeeNumbers[static_cast<size_t>(r)] == employee) return r;
        return 0;
    }
    // April's payrun recorded the nurse's PIW of 16-20 April.
    void RecordAprilPIW() {
        auto april = store::BlankMonthly();
        store::SetInUse(april.InUse, true);
        statutory::FreeSlots(april.SSPAbsences);
        store::SetInUse(april.SSPAbsences[0].InUse, true);
        april.SSPAbsences[0].StartDate.Set("16/04/2007");
        april.SSPAbsences[0].EndDate.Set("20/04/2007");
        // Set by hand, since no diary works it out here; the five days in a row let a May absence
        // link to this one.
        april.SSPAbsences[0].IsIncapacityPeriod = 1;
        april.SSPWorkPattern = {1, 1, 1, 1, 1, 1, 0, 0};
        p.Session.Data.WriteMonthlyRecord(1, 1, april);
    }
    // Oldest first, so back() is the latest prompt; it needs at least one to have been shown.
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& s : prompter.History())
            t.push_back(s.Title);
        return t;
    }
    // The SSP wizard's days page from the April grid, the diary having counted 11 days and the clerk
    // having typed 6.
    Wizard_SSP* DaysAgainstTheDiary() {
        auto* grid = OpenGrid(1);
        grid->OpenCell(RowOf(1), payrun::SSPColumn);
        auto* wizard = Shown<Wizard_SSP>();
        if (!wizard) return nullptr;
        // Without an active window, setFocus would not make the days box the application's focus
        // widget.
        QApplication::setActiveWindow(wizard);
        // Set straight on the wizard's working copy, without opening the diary. The typed 6 then
        // disagrees with 11, but nothing is asked until the box is left or Next is pressed.
        wizard->CurrentAdjustment.SSPDiaryDays = 11;
        wizard->DaysBox->setFocus();
        QTest::keyClicks(wizard->DaysBox, "6");
        return wizard;
    }
    long ConflictsAsked() const {
        // One copy is kept because Titles builds a new vector at each call, and begin and end must
        // come from the same one.
        const auto titles = Titles();
        return std::count(titles.begin(), titles.end(), std::string("Conflict with the SSP diary"));
    }
};

} // namespace
