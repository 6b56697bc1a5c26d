/*
 * Opens the employee screen on a temporary data set, starts the wizard by clicking its button and
 * moves through the pages with clicks and key strokes. A test calls OpenNew() or OpenChange()
 * first, then Start() or Joiner(), and after that Press() and Type(). The page shown is asked for
 * again at each step, because a button can replace or close it. Page() also fails the test when a
 * page has shared access letters, so the helpers that go through it make that check on the way.
 * Stored() and StoreMonth2() bypass the screens and work on the data files directly.
 */
#pragma once
// The real employee screen with the cumulative wizards behind its Cumulative button.
#include <gtest/gtest.h>

#include <QLabel>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "../../app/AppTestData.h"
#include "../NICTotals.h"
#include "LockedFolder.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/Opener.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/RenderedText.h"
#include "employees/ui/CumulativeWizard.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "store/RecordFile.h"

namespace cumulative_wizard_test {

using employees::ui::CumulativeWizard;
using employees::ui::Employee_MainDetailsFrm;
using employees::ui::EmployeeScreenMode;
using employees::ui::Wizard_Cumulative_Page;
using platform::Answer;

// The real employee screen with the wizard behind its Cumulative button.
class Wizard : public testing::Test {
  protected:
    // The order of these members matters: the session opens the data set inside this folder, so
    // the folder has to be built first. Destruction runs in reverse, so the session goes before
    // the folder does.
    ShippedFolder shipped;
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    QPointer<Employee_MainDetailsFrm> screen;
    static constexpr int Slot = 3;

    void SetUp() override {
        // Comes first because Qt needs its application object before any widget is made.
        TestApp();
        session.Tax.EmergencyTaxCode = "522L";
        // The table of factories outlives a single test, so what is registered here is taken out
        // again in TearDown().
        employees::ui::EmployeeSubScreenFactories()[employees::ui::EmployeeSubScreen::Cumulative] =
            [](const employees::ui::EmployeeScreenLink& link, const QWidget* opener) -> QWidget* {
            return CumulativeWizard::For(link)->Open(opener);
        };
    }
    void TearDown() override {
        // Deleting a page deletes the windows it owns (a drop-down's list) that the list still names.
        std::vector<QPointer<QWidget>> shown;
        // Guarded pointers are collected first because deleting one page can delete other windows
        // in the list; those entries then turn null and are skipped.
        for (QWidget* w : QApplication::topLevelWidgets())
            shown.emplace_back(w);
        for (const QPointer<QWidget>& w : shown)
            if (w && w->objectName().startsWith("Wizard_Cumulative")) delete w.data();
        // The screen goes after the pages, since the wizard's controller is a child of it and
        // would be deleted with it.
        if (screen) delete screen.data();
        employees::ui::EmployeeSubScreenFactories().clear();
    }

    store::EmployeeRecord Employee() {
        store::EmployeeRecord r;
        store::ClearEmployeeRecord(r);
        store::SetInUse(r.InUse, true);
        r.EmployeeType = 1;
        r.Surname.SetRight("Jones");
        r.Forename.SetRight("Kay");
        r.TaxCode.Set("522L");
        return r;
    }
    void OpenScreen(EmployeeScreenMode mode) {
        // The session's current employee has to be set before this is called, as the screen is
        // built on that session.
        session.CurrentEmployeeNumber = Slot;
        employees::ui::EmployeeDetailsContext c{session, prompter, geometry};
        c.Mode = mode;
        screen = new Employee_MainDetailsFrm(c, nullptr);
        screen->show();
        QApplication::setActiveWindow(screen);
        // Focus moves only work in an active window, so the helpers that type depend on this wait.
        // ASSERT_TRUE can only be used in a function that returns void.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    }
    void OpenNew() {
        session.CurrentEmployee = Employee();
        // Marks the record as free again, because a new employee has not been saved yet. The tax
        // code is blank in the record and stands only in the screen's box.
        session.CurrentEmployee.InUse[0] = store::FreeMarker;
        session.CurrentEmployee.TaxCode.Set("");
        OpenScreen(EmployeeScreenMode::NewEmployee);
        screen->TaxCodeBox->setText("522L");
    }
    void OpenChange() {
        session.CurrentEmployee = Employee();
        // The employee to change is put on file as well as in the session, so both hold the same
        // record when the screen opens.
        session.Data.WriteEmployeeRecord(Slot, session.CurrentEmployee);
        OpenScreen(EmployeeScreenMode::ChangeEmployee);
    }
    // Gives null when the screen has no such child; Page() allows for that.
    CumulativeWizard* Controller() { return screen->findChild<CumulativeWizard*>("CumulativeWizard"); }
    Wizard_Cumulative_Page* Page() {
        // Events are handled first so that a page change still under way is finished before the
        // current page is read. The result is null when no page is open.
        Settle();
        Wizard_Cumulative_Page* p = Controller() ? Controller()->Current.data() : nullptr;
        if (p)
            for (const auto& shared : SharedAccessLetters(p))
                ADD_FAILURE() << p->objectName().toStdString() << " shares " << shared;
        return p;
    }
    Wizard_Cumulative_Page* Start() {
        screen->CummBtn->click();
        Wizard_Cumulative_Page* p = Page();
        EXPECT_TRUE(p);
        if (p) {
            p->show();
            p->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        }
        // The employee screen must be locked while the wizard is open.
        EXPECT_FALSE(screen->isEnabled());
        return p;
    }
    // The wizard opened and its joiner option chosen: the page that option leads to.
    Wizard_Cumulative_Page* Joiner(size_t option) {
        // The first Next leads from the opening page to the one with the options; the second
        // leaves it with the option chosen.
        Start();
        Press(&Wizard_Cumulative_Page::NextBtn);
        Page()->Options[option]->click();
        return Press(&Wizard_Cumulative_Page::NextBtn);
    }
    // Next (or Back, Finish) on the page shown; returns the page shown afterwards.
    Wizard_Cumulative_Page* Press(QPushButton* Wizard_Cumulative_Page::*button) {
        (Page()->*button)->click();
        Settle();
        // Null after a click that closed the wizard, Finish for example, so a caller must not use
        // the result unchecked in that case.
        Wizard_Cumulative_Page* p = Page();
        if (p) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(p)) << p->objectName().toStdString();
        }
        return p;
    }
    void Snap(const char* name = nullptr) {
        Wizard_Cumulative_Page* p = Page();
        ASSERT_TRUE(p);
        SaveScreenshot(p, name ? QString(name) : p->objectName());
    }
    // Types into box i of the page shown as the operator does, and leaves it.
    void Type(size_t i, const QString& text) {
        Wizard_Cumulative_Page* p = Page();
        auto* b = p->box[i];
        b->setFocus(Qt::TabFocusReason);
        Settle();
        b->selectAll();
        b->del();
        // Real key strokes, so the box handles them as typing, which setText() would not bring
        // about.
        QTest::keyClicks(b, text);
        // Moving the focus to Next without clicking it makes the box handle being left while the
        // page stays.
        p->NextBtn->setFocus(Qt::TabFocusReason);
        Settle();
    }
    // Every filled box of the page shown ends at its right edge as the page loads, just as leaving it
    // unchanged shows it (the box with the focus shows its value without the blanks).
    void ExpectPaddedAsLoaded() {
        Wizard_Cumulative_Page* p = Page();
        ASSERT_TRUE(p);
        // Counts the boxes checked, so that a page with nothing filled in fails instead of passing
        // without a check.
        int filled = 0;
        for (size_t i = 0; i < p->box.size(); ++i) {
            auto* b = p->box[i];
            // Noted before the focus is moved, as it decides which comparison applies. A focused
            // box may load as "1000" and show the same figure with blanks in front once left, so
            // only its ending is compared; the other boxes must come back unchanged.
            const bool focused = b->hasFocus();
            const QString loaded = b->text();
            if (loaded.trimmed().isEmpty()) continue;
            ++filled;
            const std::string where = p->objectName().toStdString() + " box " + std::to_string(i);
            EXPECT_TRUE(rendered::EndsAtRightEdge(b)) << where << ": \"" << loaded.toStdString() << '"';
            b->setFocus(Qt::TabFocusReason);
            Settle();
            p->NextBtn->setFocus(Qt::TabFocusReason);
            Settle();
            if (focused)
                EXPECT_TRUE(b->text().endsWith(loaded)) << where << ": \"" << b->text().toStdString() << '"';
            else
                EXPECT_EQ(b->text().toStdString(), loaded.toStdString()) << where;
        }
        EXPECT_GT(filled, 0) << p->objectName().toStdString();
    }
    // Every hint of the NIC page shows whole, whichever box has the focus.
    void ExpectHintsWhole() {
        Wizard_Cumulative_Page* p = Page();
        ASSERT_TRUE(p && p->Hint);
        // Collects the height of the longest hint at the label's width. The label must have room
        // for each hint, yet be at most one line taller than the longest.
        int tallest = 0;
        for (size_t i = 0; i < 6; ++i) {
            p->box[i]->setFocus(Qt::TabFocusReason);
            Settle();
            EXPECT_GE(p->Hint->height(), p->Hint->heightForWidth(p->Hint->width()))
                << p->objectName().toStdString() << " box " << i << ": " << p->Hint->text().toStdString();
            tallest = std::max(tallest, p->Hint->heightForWidth(p->Hint->width()));
        }
        EXPECT_LE(p->Hint->height(), tallest + p->Hint->fontMetrics().lineSpacing())
            << "the hint frame is too tall";
    }
    std::string Page(const char* expected) {
        Wizard_Cumulative_Page* p = Page();
        // Without a page the result is "none" followed by the expected name, which can never equal
        // that name, so the comparison fails and its message still shows what was expected.
        return p ? p->objectName().toStdString() : std::string("none") + expected;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& m : prompter.History())
            t.push_back(m.Title);
        return t;
    }
    store::TotalsRecord Stored(int period) {
        // Reads the record from the totals file, so a test sees what was really written and not
        // what the session holds in memory.
        store::RecordFile f = session.Data.Records("Totals.p07", store::TotalsRecordLength);
        return f.Read<store::TotalsRecord>(store::TotalsRecordNumber(Slot, period));
    }
    // Month 2's totals, and its monthly record with 1000 of pay in a previous employment.
    void StoreMonth2(const store::TotalsRecord& t) {
        employees::StoreTotalsRecord(session.Data, Slot, 2, t);
        store::MonthlyRecord m = store::BlankMonthly();
        store::SetInUse(m.InUse, true);
        m.PreviousEmploymentPay = 1000;
        session.Data.WriteMonthlyRecord(Slot, 2, m);
    }
    int PeriodsInUse() {
        int n = 0;
        // Period 0 is counted along with the twelve months, so the result can be as high as 13.
        for (int p = 0; p <= 12; ++p)
            n += store::InUse(Stored(p).InUse);
        return n;
    }
};

} // namespace cumulative_wizard_test

using namespace cumulative_wizard_test;
