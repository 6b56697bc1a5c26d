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
#include "QueuedMark.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/Opener.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/RenderedText.h"
#include "employees/ui/CumulativeWizard.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "store/RecordFile.h"

namespace {

using employees::ui::CumulativeWizard;
using employees::ui::Employee_MainDetailsFrm;
using employees::ui::EmployeeScreenMode;
using employees::ui::Wizard_Cumulative_Page;
using platform::Answer;

// The real employee screen with the wizard behind its Cumulative button.
class Wizard : public testing::Test {
  protected:
    ShippedFolder shipped;
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    QPointer<Employee_MainDetailsFrm> screen;
    static constexpr int Slot = 3;

    void SetUp() override {
        TestApp();
        session.Tax.EmergencyTaxCode = "522L";
        employees::ui::EmployeeSubScreenFactories()[employees::ui::EmployeeSubScreen::Cumulative] =
            [](const employees::ui::EmployeeScreenLink& link, const QWidget* opener) -> QWidget* {
            return CumulativeWizard::For(link)->Open(opener);
        };
    }
    void TearDown() override {
        // Deleting a page deletes the windows it owns (a drop-down's list) that the list still names.
        std::vector<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            shown.emplace_back(w);
        for (const QPointer<QWidget>& w : shown)
            if (w && w->objectName().startsWith("Wizard_Cumulative")) delete w.data();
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
        session.CurrentEmployeeNumber = Slot;
        employees::ui::EmployeeDetailsContext c{session, prompter, geometry};
        c.Mode = mode;
        screen = new Employee_MainDetailsFrm(c, nullptr);
        screen->show();
        QApplication::setActiveWindow(screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    }
    void OpenNew() {
        session.CurrentEmployee = Employee();
        session.CurrentEmployee.InUse[0] = store::FreeMarker;
        session.CurrentEmployee.TaxCode.Set("");
        OpenScreen(EmployeeScreenMode::NewEmployee);
        screen->TaxCodeBox->setText("522L");
    }
    void OpenChange() {
        session.CurrentEmployee = Employee();
        session.Data.WriteEmployeeRecord(Slot, session.CurrentEmployee);
        OpenScreen(EmployeeScreenMode::ChangeEmployee);
    }
    CumulativeWizard* Controller() { return screen->findChild<CumulativeWizard*>("CumulativeWizard"); }
    Wizard_Cumulative_Page* Page() {
        QCoreApplication::processEvents();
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
        EXPECT_FALSE(screen->isEnabled());
        return p;
    }
    // The wizard opened and its joiner option chosen: the page that option leads to.
    Wizard_Cumulative_Page* Joiner(size_t option) {
        Start();
        Press(&Wizard_Cumulative_Page::NextBtn);
        Page()->Options[option]->click();
        return Press(&Wizard_Cumulative_Page::NextBtn);
    }
    // Next (or Back, Finish) on the page shown; returns the page shown afterwards.
    Wizard_Cumulative_Page* Press(QPushButton* Wizard_Cumulative_Page::*button) {
        (Page()->*button)->click();
        QCoreApplication::processEvents();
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
        QCoreApplication::processEvents();
        b->selectAll();
        b->del();
        QTest::keyClicks(b, text);
        p->NextBtn->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Every filled box of the page shown ends at its right edge as the page loads, just as leaving it
    // unchanged shows it (the box with the focus shows its value without the blanks).
    void ExpectPaddedAsLoaded() {
        Wizard_Cumulative_Page* p = Page();
        ASSERT_TRUE(p);
        int filled = 0;
        for (size_t i = 0; i < p->box.size(); ++i) {
            auto* b = p->box[i];
            const bool focused = b->hasFocus();
            const QString loaded = b->text();
            if (loaded.trimmed().isEmpty()) continue;
            ++filled;
            const std::string where = p->objectName().toStdString() + " box " + std::to_string(i);
            EXPECT_TRUE(rendered::EndsAtRightEdge(b)) << where << ": \"" << loaded.toStdString() << '"';
            b->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            p->NextBtn->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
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
        int tallest = 0;
        for (size_t i = 0; i < 6; ++i) {
            p->box[i]->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_GE(p->Hint->height(), p->Hint->heightForWidth(p->Hint->width()))
                << p->objectName().toStdString() << " box " << i << ": " << p->Hint->text().toStdString();
            tallest = std::max(tallest, p->Hint->heightForWidth(p->Hint->width()));
        }
        EXPECT_LE(p->Hint->height(), tallest + p->Hint->fontMetrics().lineSpacing())
            << "the hint frame is too tall";
    }
    std::string Page(const char* expected) {
        Wizard_Cumulative_Page* p = Page();
        return p ? p->objectName().toStdString() : std::string("none") + expected;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& m : prompter.History())
            t.push_back(m.Title);
        return t;
    }
    store::TotalsRecord Stored(int period) {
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
        for (int p = 0; p <= 12; ++p)
            n += store::InUse(Stored(p).InUse);
        return n;
    }
};

} // namespace

// On the P45 page Enter runs from the tax code to the pay and the tax, passing the Month 1 list; on the
// list a choice stays there and Enter goes on to the pay. On the late-P45 page Enter on the list goes on to
// Next.
TEST_F(Wizard, EnterOnTheP45PageGoesFromTheCodeToThePayAndFromTheMonth1ListToo) {
    OpenNew();
    ASSERT_TRUE(Start());
    Press(&Wizard_Cumulative_Page::NextBtn);
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
    const auto focus = [] {
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    };
    Wizard_Cumulative_Page* p = Page();
    p->box[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), p->box[1]);
    p->Month1Combo->setFocus(Qt::TabFocusReason);
    p->Month1Combo->setCurrentIndex(1);
    emit p->Month1Combo->activated(1);
    EXPECT_EQ(focus(), p->Month1Combo);
    QTest::keyClick(p->Month1Combo, Qt::Key_Return);
    EXPECT_EQ(focus(), p->box[1]);
    EXPECT_EQ(p->Month1Combo->currentIndex(), 1);
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");

    Press(&Wizard_Cumulative_Page::Back);
    Page()->Options[2]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_LateP45");
    p = Page();
    p->Month1Combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p->Month1Combo, Qt::Key_Return);
    EXPECT_EQ(focus(), p->NextBtn);
}

TEST_F(Wizard, JoinerWithP45GivesTheCodeAndPreviousFiguresToTheEmployeeScreen) {
    OpenNew();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_FirstScreen");
    EXPECT_EQ(Page()->windowTitle(), "New Employee Wizard");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_Options");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "522L");

    // Refusals: no code; a month 1 code with figures; tax above pay.
    Page()->box[0]->clear();
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"No tax code"});
    Type(0, "NI");
    EXPECT_EQ(Titles().back(), "Error in entry of the tax code");
    Type(0, "S522L");
    Type(1, "1500");
    Type(2, "2000");
    EXPECT_EQ(Page()->box[1]->text().trimmed(), "1500.00");
    Page()->Month1Combo->setCurrentIndex(1);
    prompter.Clear();
    prompter.QueueAnswer(Answer::No);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Entries may be wrong."});
    Page()->Month1Combo->setCurrentIndex(0);
    prompter.Clear();
    prompter.QueueAnswer(Answer::No);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Possible error"});
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
    Type(2, "200");
    Snap();
    prompter.Clear();
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_TRUE(prompter.History().empty());
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45_Finish");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_FALSE(Page());
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "S522L");
    EXPECT_EQ(screen->Month1Combo->currentIndex(), 0);
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentPay, 1500);
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentTax, 200);
    EXPECT_FALSE(screen->CummBtn->icon().isNull());
    EXPECT_EQ(PeriodsInUse(), 0);
}

// The previous employment's tax typed and never left is stored however the page is left by Next: by its
// access key (the box keeps the focus), or by a click.
TEST_F(Wizard, P45TaxTypedThenNextIsStored) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Alt+N" : "click on Next");
        TearDown();
        SetUp();
        OpenNew();
        ASSERT_TRUE(Start());
        Press(&Wizard_Cumulative_Page::NextBtn);
        Press(&Wizard_Cumulative_Page::NextBtn);
        ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
        Type(1, "1500");
        Wizard_Cumulative_Page* p = Page();
        p->box[2]->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(p->box[2], "210");
        if (byKey)
            QTest::keyClick(p->box[2], Qt::Key_N, Qt::AltModifier);
        else
            QTest::mouseClick(p->NextBtn, Qt::LeftButton);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Page("") == "Wizard_Cumulative_New_Joiner_P45_Finish"; }, 2000));
        Press(&Wizard_Cumulative_Page::Back);
        ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
        EXPECT_EQ(Page()->box[2]->text().trimmed(), "210.00");
        Press(&Wizard_Cumulative_Page::NextBtn);
        Press(&Wizard_Cumulative_Page::Finish);
        EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentPay, 1500);
        EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentTax, 210);
    }
}

// On the P45 page each caption stands over the boxes it names: the tax code's over the code box, the
// previous employment's between the month 1 list and the pay box.
TEST_F(Wizard, P45PageCaptionsStandOverTheirOwnBoxes) {
    OpenNew();
    ASSERT_TRUE(Start());
    Press(&Wizard_Cumulative_Page::NextBtn);
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
    auto* page = Page();
    QCoreApplication::processEvents();
    const auto top = [page](QWidget* w) { return w->mapTo(page, QPoint(0, 0)).y(); };
    const auto bottom = [&](QWidget* w) { return top(w) + w->height(); };
    QLabel* code = nullptr;
    QLabel* previous = nullptr;
    for (auto* l : page->findChildren<QLabel*>()) {
        if (l->text().startsWith("Tax Code (Item 6 of P45)")) code = l;
        if (l->text().startsWith("Previous Employment Pay and Tax")) previous = l;
    }
    ASSERT_NE(code, nullptr);
    ASSERT_NE(previous, nullptr);
    EXPECT_LE(bottom(code), top(page->box[0]));
    EXPECT_GE(top(previous), bottom(page->Month1Combo));
    EXPECT_LE(bottom(previous), top(page->box[1]));
    EXPECT_LT(top(page->box[1]) - bottom(previous), page->box[1]->height()); // next to it, not far above
    SaveScreenshot(page, "Wizard_Cumulative_New_Joiner_P45-captions");
}

TEST_F(Wizard, LateP45AndP46SetTheEmergencyCode) {
    OpenNew();
    session.CurrentEmployee.PreviousEmploymentPay = 99;
    Start();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Page()->Options[2]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_LateP45");
    Page()->box[0]->clear();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Titles(), std::vector<std::string>{"No tax code"});
    EXPECT_NE(prompter.History()[0].Text.find("The current emergency tax code is 522L month1."),
              std::string::npos);
    Type(0, "120H");
    Page()->Month1Combo->setCurrentIndex(1);
    Page()->Month1Combo->activated(1);
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles().back(), "Tax code needs upgrading.");
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_LateP45_Finish");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "120H");
    EXPECT_EQ(screen->Month1Combo->currentIndex(), 1);
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentPay, 0);

    // The choices are remembered while the employee screen stays open.
    Start();
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_TRUE(Page()->Options[2]->isChecked());
    Page()->Options[3]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46");
    Page()->Options[1]->click();
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "522L");
    EXPECT_EQ(Page()->Month1Combo->currentIndex(), 1);
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46_Finish");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "522L");
    EXPECT_EQ(screen->Month1Combo->currentIndex(), 1);
}

TEST_F(Wizard, StartOfYearClearsPreviousFiguresOnly) {
    OpenNew();
    session.CurrentEmployee.PreviousEmploymentTax = 5;
    Start();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_BeginningofYear");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentTax, 0);
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "522L");
}

TEST_F(Wizard, TakeOnOfANewEmployeeReachesTheFileOnlyWithTheSave) {
    OpenNew();
    Start();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals1");
    {
        // The P45 note stands between the tax-to-date box and the two boxes it speaks of.
        QLabel* note = nullptr;
        for (auto* l : Page()->findChildren<QLabel*>())
            if (l->text().startsWith("Entries in these boxes only if")) note = l;
        ASSERT_TRUE(note);
        const auto top = [&](const QWidget* w) { return w->mapTo(Page(), QPoint(0, 0)).y(); };
        EXPECT_GE(top(note), top(Page()->box[2]) + Page()->box[2]->height());
        EXPECT_LE(top(note) + note->height(), top(Page()->box[3]));
    }
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Missing data"});
    Type(0, "13");
    EXPECT_EQ(Titles().back(), "Error");
    Type(0, "6");
    Type(1, "15000");
    Type(2, "2590.90");
    Type(3, "3000");
    Type(4, "400");
    Snap();
    prompter.Clear();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals2");
    ExpectHintsWhole();
    prompter.QueueAnswer(Answer::No);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"No NIC Data"});
    Type(0, "a");
    Type(1, "2262.4");
    Type(4, "2656.8");
    Type(5, "1240.8");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "A");
    EXPECT_EQ(Page()->box[1]->text().trimmed(), "2262");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals3");
    // Each box has its note on its right: where on the P11 the figure is found, or what it is for.
    auto expectNotesBeside = [&](const std::vector<QString>& saying) {
        ASSERT_EQ(Page()->box.size(), saying.size());
        for (size_t i = 0; i < saying.size(); ++i) {
            const auto* note = Page()->findChild<QLabel*>(QString("Note%1").arg(i));
            ASSERT_TRUE(note) << i;
            EXPECT_TRUE(note->text().contains(saying[i])) << note->text().toStdString();
            const QRect box = Page()->box[i]->geometry();
            EXPECT_GE(note->geometry().left(), box.right()) << i;
            EXPECT_LT(note->geometry().top(), box.bottom()) << i;
            EXPECT_GT(note->geometry().bottom(), box.top()) << i;
        }
    };
    expectNotesBeside({"column 1f", "column 1g", "column 1h", "column 1i"});
    Type(0, "70.05");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals4");
    expectNotesBeside({"payslips only", "payslips only", "end of year returns"});
    Type(2, "54");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_TotalsFinish");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_FALSE(Page());
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentPay, 3000);
    EXPECT_EQ(PeriodsInUse(), 0); // not before the employee is saved
    emit screen->Saved();
    ASSERT_EQ(PeriodsInUse(), 1);
    const store::TotalsRecord t = Stored(6);
    EXPECT_DOUBLE_EQ(t.TaxablePayToDate, 12000);
    EXPECT_FLOAT_EQ(t.TaxToDate, 2190.90f);
    EXPECT_EQ(t.EarningsAtLELToDate[0], 2262);
    EXPECT_FLOAT_EQ(t.TotalNICToDate[0], 2656.8f);
    EXPECT_FLOAT_EQ(t.EmployeeNICToDate[0], 1240.8f);
    EXPECT_FLOAT_EQ(t.SSPToDate, 70.05f);
    EXPECT_FLOAT_EQ(t.StudentLoanToDate, 54);
    EXPECT_DOUBLE_EQ(t.NIablePayToDate, 0);
}

TEST_F(Wizard, CancelAfterAChangeAsksAndCancelledTakeOnLeavesTheSlotClean) {
    OpenNew();
    Start();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Type(0, "4");
    prompter.Clear();
    prompter.QueueAnswer(Answer::No);
    Press(&Wizard_Cumulative_Page::Cancel);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Cancel option"});
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_Totals1");
    prompter.QueueAnswer(Answer::Yes);
    QTest::keyClick(Page(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Page());
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(PeriodsInUse(), 0);
}

// The employee screen gone under an open wizard (the program ending): the page shown goes with it at
// once, asking nothing, though typed figures would have made its Cancel ask.
TEST_F(Wizard, ThePageGoesWithTheEmployeeScreenAskingNothing) {
    OpenNew();
    Start();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Type(0, "4");
    const QPointer<Wizard_Cumulative_Page> page = Page();
    ASSERT_TRUE(page);
    prompter.Clear();
    delete screen.data();
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(Titles().empty());
}

// Each message stands over the page that raised it, page after page; over the disabled employee screen,
// closing it brought that screen up over the page and left the keys with it. Once the wizard is closed,
// messages stand over the employee screen again.
TEST_F(Wizard, MessagesStandOverThePageShown) {
    OpenChange();
    Start();
    EXPECT_EQ(Controller()->MessagesOwner(), Page());
    Page()->Options[1]->click();
    Wizard_Cumulative_Page* change1 = Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals1");
    EXPECT_EQ(Controller()->MessagesOwner(), change1);
    Type(0, "1");
    Wizard_Cumulative_Page* change2 = Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals2");
    EXPECT_EQ(Controller()->MessagesOwner(), change2);
    Press(&Wizard_Cumulative_Page::Cancel);
    EXPECT_FALSE(Page());
    EXPECT_EQ(Controller()->MessagesOwner(), screen.data());
}

TEST_F(Wizard, ViewingAMonthAndFinishingKeepsTheFiguresShownWholeAndClearsTheOtherLetters) {
    OpenChange();
    store::TotalsRecord t = store::BlankTotals();
    t.TaxablePayToDate = 5000.004;
    t.TaxToDate = 700.25f;
    const size_t letters[] = {0, 3, 7, 8}; // A, D, J, L
    for (size_t i : letters) {
        t.EarningsAtLELToDate[i] = 377;
        t.EarningsLELtoETToDate[i] = 58.5f;
        t.EarningsETtoUELToDate[i] = 1000.01f;
        t.TotalNICToDate[i] = 222.22f;
        t.EmployeeNICToDate[i] = 111.11f;
    }
    t.TotalNICToDate[1] = 5; // B: NIC but no 1a total
    t.SSPToDate = 10;
    t.GrossPayToDate = 5200;
    StoreMonth2(t);

    Start();
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_FirstScreen");
    EXPECT_EQ(Page()->windowTitle(), "Wizard to change cumulative figures");
    Snap();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals1");
    Snap();
    Page()->box[0]->setText("13");
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"No entry for tax period."});
    Page()->box[0]->setText("2");
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals2");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "6000.00");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals3");
    EXPECT_EQ(Page()->box[12]->text().trimmed(), "J");
    ExpectHintsWhole();
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals4");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals5");
    {
        QStringList shown;
        for (const QLabel* label : Page()->findChildren<QLabel*>())
            shown << label->text();
        for (const char* note :
             {"This figure only appears on the payslip - it is not used in payroll calculations.  It will "
              "include any NHS employee pension contributions. ",
              "This is the pension figure for this employment only.",
              "These two fields only apply to a limited number of employees.  Only the figures for this "
              "employment are shown."})
            EXPECT_TRUE(shown.contains(note)) << note;
    }
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_TotalsFinish");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_FALSE(Page());
    const store::TotalsRecord after = Stored(2);
    EXPECT_DOUBLE_EQ(after.TaxablePayToDate, 5000.004);
    EXPECT_FLOAT_EQ(after.TaxToDate, 700.25f);
    // A, D and J, shown, keep their NIC exactly; L (a fourth letter) and B (no 1a total) were not shown
    // and are cleared.
    store::TotalsRecord expected = t;
    employees::ClearNICLetter(expected, 1);
    employees::ClearNICLetter(expected, 8);
    EXPECT_EQ(NICTotalsOf(after), NICTotalsOf(expected));
    EXPECT_FLOAT_EQ(after.SSPToDate, 10);
    EXPECT_DOUBLE_EQ(after.GrossPayToDate, 5200);
}

// The change wizard opens on its first task, the previous employment's pay and tax, ready for Next.
TEST_F(Wizard, ChangeWizardOpensOnItsFirstOption) {
    OpenChange();
    Start();
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_FirstScreen");
    ASSERT_EQ(Page()->Options.size(), 3u);
    for (std::size_t i = 0; i < Page()->Options.size(); ++i)
        EXPECT_EQ(Page()->Options[i]->isChecked(), i == 0) << i;
    EXPECT_EQ(QApplication::focusWidget(), Page()->NextBtn);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(Page(""), "Wizard_Cumulative_Change_PreviousPayTax");
}

// Each page of the change wizard stands where the one before it stood, however its texts wrap.
TEST_F(Wizard, EveryChangePageOpensWhereThePreviousOneStood) {
    OpenChange();
    Start();
    // Near the right edge of the screen, where a page that is wide for a moment would be pulled in.
    const QRect room = Page()->screen()->availableGeometry();
    Page()->move(room.right() - Page()->frameGeometry().width() - 2, room.top() + 40);
    QCoreApplication::processEvents();
    QPoint previous = Page()->pos();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Type(0, "1");
    for (const char* expected :
         {"Wizard_Cumulative_Change_Totals1", "Wizard_Cumulative_Change_Totals2",
          "Wizard_Cumulative_Change_Totals3", "Wizard_Cumulative_Change_Totals4",
          "Wizard_Cumulative_Change_Totals5", "Wizard_Cumulative_Change_TotalsFinish"}) {
        ASSERT_EQ(Page(""), expected);
        ASSERT_TRUE(HandledWhatIsQueued()); // a late resize, and any move it brings
        // Only a page too wide to stand there whole moves, and then only as far as the screen's edge.
        const int x = std::min(previous.x(), room.right() + 1 - Page()->frameGeometry().width());
        EXPECT_EQ(Page()->pos(), QPoint(x, previous.y())) << expected;
        previous = Page()->pos();
        Press(&Wizard_Cumulative_Page::NextBtn);
    }
}

TEST_F(Wizard, ChangeOfPreviousPayAsksAndMarksTheChange) {
    OpenChange();
    session.CurrentEmployee.PreviousEmploymentPay = 1000;
    Start();
    Page()->Options[0]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_PreviousPayTax");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "1000.00");
    Type(0, "1200");
    Snap();
    prompter.QueueAnswer(Answer::Yes);
    Press(&Wizard_Cumulative_Page::Finish);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Adjustment of previous pay and tax"});
    EXPECT_EQ(prompter.History()[0].Text.rfind("You have increased the Previous Employment Pay by  \xA3"
                                               "200.00",
                                               0),
              0u);
    EXPECT_FALSE(Page());
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentPay, 1200);
    EXPECT_EQ(screen->Flags.PreviousPayTaxChanged, -1);
}

TEST_F(Wizard, RestartKeepsTheYearsFiguresUntilTheNewWizardFinishes) {
    OpenChange();
    store::TotalsRecord t = store::BlankTotals();
    t.TaxablePayToDate = 3000;
    employees::StoreTotalsRecord(session.Data, Slot, 1, t);
    employees::StoreTotalsRecord(session.Data, Slot, 2, t);

    Start();
    Page()->Options[2]->click();
    prompter.QueueAnswer(Answer::No);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Previous figures will be lost!"});
    EXPECT_EQ(Page(""), "Wizard_Cumulative_Change_FirstScreen");
    prompter.Clear();
    prompter.QueueAnswer(Answer::Yes);
    prompter.QueueAnswer(Answer::Yes);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Previous figures will be lost!", "Check again."}));
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_FirstScreen");
    Press(&Wizard_Cumulative_Page::Cancel);
    EXPECT_FALSE(Page());
    EXPECT_EQ(PeriodsInUse(), 2); // cancelled: nothing lost

    Start();
    Page()->Options[2]->click();
    prompter.QueueAnswer(Answer::Yes);
    prompter.QueueAnswer(Answer::Yes);
    Press(&Wizard_Cumulative_Page::NextBtn);
    Press(&Wizard_Cumulative_Page::NextBtn);
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_FALSE(Page());
    EXPECT_EQ(PeriodsInUse(), 0);
    EXPECT_EQ(session.Data.ReadEmployeeRecord(Slot).Surname.Trimmed(), "Jones");
}

// A new starter with a P45 by Enter alone: each page opens on the control to fill or on Next, never on
// Back, so Enter walks to the end.
TEST_F(Wizard, NewStarterGoesThroughWithEnterOnly) {
    OpenNew();
    ASSERT_TRUE(Start());
    EXPECT_EQ(QApplication::focusWidget(), Page()->NextBtn);
    std::vector<std::string> pages;
    for (int i = 0; i < 20 && Page(); ++i) {
        if (pages.empty() || pages.back() != Page()->objectName().toStdString())
            pages.push_back(Page()->objectName().toStdString());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << pages.back();
        ASSERT_NE(focus, Page()->Back) << pages.back();
        QTest::keyClick(focus, Qt::Key_Return);
        // The page Enter leads to has the keys (or the wizard has ended).
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                Wizard_Cumulative_Page* shown = Controller() ? Controller()->Current.data() : nullptr;
                return !shown || QApplication::activeWindow() == shown;
            },
            5000))
            << pages.back();
    }
    EXPECT_FALSE(Page());
    EXPECT_EQ(pages, (std::vector<std::string>{
                         "Wizard_Cumulative_New_FirstScreen", "Wizard_Cumulative_New_Joiner_Options",
                         "Wizard_Cumulative_New_Joiner_P45", "Wizard_Cumulative_New_Joiner_P45_Finish"}));
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "522L");
    EXPECT_FALSE(screen->CummBtn->icon().isNull());
}

// Enter on a page's chosen option goes on as Next does, an arrow having chosen another first.
TEST_F(Wizard, EnterOnAnOptionGoesOnAsNext) {
    struct Step {
        std::vector<Qt::Key> Keys; // on the chosen option, before Enter
        const char* Then;          // the page Enter leads to
    };
    struct Case {
        bool Change;
        std::vector<Step> Steps;
    };
    const Case cases[] = {
        {false,
         {{{}, "Wizard_Cumulative_New_Joiner_Options"},
          {{Qt::Key_Down}, "Wizard_Cumulative_New_Joiner_BeginningofYear"}}},
        {true, {{{}, "Wizard_Cumulative_Change_PreviousPayTax"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Change);
        c.Change ? OpenChange() : OpenNew();
        ASSERT_TRUE(Start());
        for (const Step& step : c.Steps) {
            Wizard_Cumulative_Page* p = Page();
            ASSERT_TRUE(p);
            const auto chosen = std::find_if(p->Options.begin(), p->Options.end(),
                                             [](const QRadioButton* o) { return o->isChecked(); });
            ASSERT_NE(chosen, p->Options.end()) << p->objectName().toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowActive(p));
            (*chosen)->setFocus(Qt::BacktabFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == *chosen; }));
            for (const Qt::Key key : step.Keys)
                QTest::keyClick(QApplication::focusWidget(), key);
            ASSERT_TRUE(qobject_cast<QRadioButton*>(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return Page("") == step.Then; })) << Page("");
            ASSERT_TRUE(QTest::qWaitForWindowActive(Page()));
        }
        Page()->Cancel->click();
        delete screen.data();
    }
}

TEST_F(Wizard, P46CodeIsCheckedOnEveryWayForwardAndOnlyAnAcceptedCodeIsHandedOn) {
    OpenNew();
    Start();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Page()->Options[3]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46");
    // Typed into the box and never left: Alt+N, or Enter in the box and then on Next.
    struct Case {
        const char* Typed;
        bool AltN;
        const char* Title;
        const char* BoxAfter;
    };
    for (const Case c : {Case{"K1000X", true, nullptr, "K1000X"}, Case{"K1000X", false, nullptr, "K1000X"},
                         Case{"1234567", true, "Too many characters", ""},
                         Case{"X522L", true, "Wrong month 1 entry", "X522L"}}) {
        Wizard_Cumulative_Page* p = Page();
        auto* b = p->box[0];
        b->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        b->selectAll();
        b->del();
        QTest::keyClicks(b, c.Typed);
        const size_t told = prompter.History().size();
        if (c.AltN) {
            QTest::keyClick(b, Qt::Key_N, Qt::AltModifier);
        } else {
            QTest::keyClick(b, Qt::Key_Return);
            QCoreApplication::processEvents();
            if (QApplication::focusWidget() == p->NextBtn) QTest::keyClick(p->NextBtn, Qt::Key_Return);
        }
        // Alt+N presses Next a moment later, as a click on it would.
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompter.History().size() > told; }, 2000)) << c.Typed;
        ASSERT_TRUE(HandledWhatIsQueued()); // so that a second refusal would have come
        ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46") << c.Typed;
        ASSERT_EQ(prompter.History().size(), told + 1) << c.Typed << ": one refusal, shown once";
        if (c.Title) {
            EXPECT_EQ(prompter.History().back().Title, c.Title);
        }
        EXPECT_EQ(Page()->box[0]->text().trimmed().toStdString(), c.BoxAfter) << c.Typed;
        EXPECT_EQ(QApplication::focusWidget(), Page()->box[0]) << c.Typed;
    }
    // A sound code typed and never left goes through with Alt+N; Finish hands that code on.
    Wizard_Cumulative_Page* p = Page();
    p->box[0]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    p->box[0]->selectAll();
    p->box[0]->del();
    QTest::keyClicks(p->box[0], "K100");
    const size_t told = prompter.History().size();
    QTest::keyClick(p->box[0], Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Page("") == "Wizard_Cumulative_New_Joiner_P46_Finish"; }, 2000));
    EXPECT_EQ(prompter.History().size(), told);
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "K100");
}

TEST_F(Wizard, AmountsAndPeriodsStandPaddedAsEachPageLoads) {
    OpenNew();
    Start();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals1");
    Type(0, "5");
    Type(1, "15000");
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals2");
    Type(0, "a");
    Type(1, "2262");
    Type(2, "58.5");
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals3");
    ExpectPaddedAsLoaded();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals4");
    ExpectPaddedAsLoaded();
    // Back to the first pages: the period, the amounts and the NIC line come back padded.
    Press(&Wizard_Cumulative_Page::Back);
    Press(&Wizard_Cumulative_Page::Back);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals2");
    ExpectPaddedAsLoaded();
    Press(&Wizard_Cumulative_Page::Back);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals1");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "5");
    ExpectPaddedAsLoaded();
}

TEST_F(Wizard, ChangePagesShowTheirFiguresPaddedAndThePeriodPaddedWhenLeft) {
    OpenChange();
    session.CurrentEmployee.PreviousEmploymentPay = 1000;
    store::TotalsRecord t = store::BlankTotals();
    t.TaxablePayToDate = 5000;
    t.TaxToDate = 700.25f;
    t.EarningsAtLELToDate[0] = 377;
    t.TotalNICToDate[0] = 222.22f;
    t.SSPToDate = 10;
    t.GrossPayToDate = 5200;
    StoreMonth2(t);

    Start();
    Page()->Options[0]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_PreviousPayTax");
    ExpectPaddedAsLoaded();
    Press(&Wizard_Cumulative_Page::Back);
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals1");
    Type(0, "2");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Page()->box[0]));
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "2");
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals2");
    for (const char* name : {"Previousbox0", "Previousbox1"}) {
        auto* shown = Page()->findChild<QLineEdit*>(name);
        ASSERT_TRUE(shown) << name;
        EXPECT_TRUE(rendered::EndsAtRightEdge(shown)) << name;
    }
    EXPECT_EQ(Page()->findChild<QLineEdit*>("Previousbox0")->text().trimmed(), "1000.00");
    {
        // The note on the read-only figures stands beside them, to the right of the two boxes and
        // within their rows, and shows whole.
        QLabel* note = nullptr;
        for (QLabel* l : Page()->findChildren<QLabel*>())
            if (l->text().startsWith("These figures are shown for information only.")) note = l;
        ASSERT_TRUE(note);
        const auto* first = Page()->findChild<QLineEdit*>("Previousbox0");
        const auto* second = Page()->findChild<QLineEdit*>("Previousbox1");
        const QRect firstBox(first->mapTo(Page(), QPoint(0, 0)), first->size());
        const QRect secondBox(second->mapTo(Page(), QPoint(0, 0)), second->size());
        const QRect noteRect(note->mapTo(Page(), QPoint(0, 0)), note->size());
        EXPECT_GT(noteRect.left(), firstBox.right());
        EXPECT_LT(noteRect.top(), secondBox.bottom());
        EXPECT_GT(noteRect.bottom(), firstBox.top());
        EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    }
    ExpectPaddedAsLoaded();
    for (const char* next : {"Wizard_Cumulative_Change_Totals3", "Wizard_Cumulative_Change_Totals4",
                             "Wizard_Cumulative_Change_Totals5"}) {
        Press(&Wizard_Cumulative_Page::NextBtn);
        ASSERT_EQ(Page(""), next);
        ExpectPaddedAsLoaded();
    }
}

// The tax code handed to the wizard stands padded in front on every page that shows it, as it loads.
TEST_F(Wizard, TaxCodeStandsPaddedAsEachCodePageLoads) {
    OpenNew();
    Start();
    Press(&Wizard_Cumulative_Page::NextBtn);
    for (const auto& [option, name] : {std::pair<size_t, const char*>{0, "Wizard_Cumulative_New_Joiner_P45"},
                                       {2, "Wizard_Cumulative_New_Joiner_LateP45"},
                                       {3, "Wizard_Cumulative_New_Joiner_P46"}}) {
        ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_Options");
        Page()->Options[option]->click();
        Press(&Wizard_Cumulative_Page::NextBtn);
        ASSERT_EQ(Page(""), name);
        EXPECT_EQ(Page()->box[0]->text().trimmed(), "522L") << name;
        EXPECT_TRUE(rendered::EndsAtRightEdge(Page()->box[0]))
            << name << ": \"" << Page()->box[0]->text().toStdString() << '"';
        Press(&Wizard_Cumulative_Page::Back);
    }
}

// The late-P45 code box keeps the last 8 characters of a longer text, as its right-aligned field does.
TEST_F(Wizard, LateP45CodeKeepsItsLastEightCharacters) {
    OpenNew();
    Joiner(2);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_LateP45");
    Type(0, "1234567890");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "34567890");
    EXPECT_EQ(Controller()->State.WizardTaxCode, "34567890");
    Type(0, "K100");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "K100");
    EXPECT_EQ(Controller()->State.WizardTaxCode, "K100");
}

// On the P46 page with no code yet, the keys still reach the statements, Back and Next: a statement fills
// the box, Next says the code is missing, Back goes to the options.
TEST_F(Wizard, P46EmptyCodeBoxLetsTheKeysOut) {
    OpenNew();
    screen->TaxCodeBox->setText("");
    Joiner(3);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46");
    auto* box = Page()->box[0];
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 2000));
    ASSERT_TRUE(box->text().trimmed().isEmpty());

    QTest::keyClick(box, Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->text().trimmed() == "522L"; }, 2000));
    EXPECT_EQ(Page()->Month1Combo->currentIndex(), 1);

    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    box->selectAll();
    box->del();
    const size_t told = prompter.History().size();
    QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompter.History().size() > told; }, 2000));
    EXPECT_EQ(prompter.History().back().Title, "No tax code");
    EXPECT_NE(prompter.History().back().Text.find("Use one of the three options"), std::string::npos);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 2000));

    QTest::keyClick(box, Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Page("") == "Wizard_Cumulative_New_Joiner_Options"; }, 2000));
}

// The first two pages' options take the access letters they are written with; Next keeps Enter and Alt+X.
TEST_F(Wizard, NewEmployeeOptionsTakeTheirOwnLetters) {
    OpenNew();
    Start();
    for (const char* name : {"Wizard_Cumulative_New_FirstScreen", "Wizard_Cumulative_New_Joiner_Options"}) {
        ASSERT_EQ(Page(""), name);
        QPointer<Wizard_Cumulative_Page> p = Page();
        p->Options[1]->click();
        QTest::keyClick(p, Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return p && p->Options[0]->isChecked(); }, 2000)) << name;
        EXPECT_EQ(Page(""), name);
        QTest::keyClick(p, Qt::Key_X, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Page("") != name; }, 2000)) << name;
    }
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
}
