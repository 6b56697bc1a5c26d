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

template <class T> T* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) return s;
    return nullptr;
}

int D(const char* text) {
    return *common::SerialOf(text);
}

// Closed windows go, and the windows they disabled come back.
void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

class StatutoryScreens : public testing::Test {
  protected:
    payrun_test::SmallPractice p;
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    payrun::PayrunState state;

    void SetUp() override {
        TestApp();
        p.FillMonthlyFileForTheYear();
        store::RecordFile totals = p.Session.Data.Records("Totals.p07", store::TotalsRecordLength);
        totals.Write(store::TotalsRecordNumber(store::MaxEmployees, 12), store::BlankTotals());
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
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::processEvents();
    }
    payrun::ui::PayrunScreenContext Context() {
        payrun::ui::PayrunScreenContext c{p.Session, prompter, geometry, state};
        c.BackToMenu = [] {};
        c.ShowScreen = [](QWidget* screen) { screen->show(); };
        return c;
    }
    TemporaryAdjustments_Mainfrm* OpenGrid(int month) {
        p.Session.LastPayrunPeriod = month - 1;
        auto* select = new payrun::ui::MainMenu_SelectMonthFrm(Context(), nullptr);
        select->MonthList->setCurrentIndex(month - 1);
        select->show();
        select->OK->click();
        auto* grid = Shown<TemporaryAdjustments_Mainfrm>();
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
        wizard->NextBtn->click();
        wizard->AverageBox->setText("1500.00");
        wizard->NextBtn->click();
        return wizard->CurrentPage() == Wizard_SMP::Wizard_SMP4 ? wizard : nullptr;
    }
    // The old scheme's weeks page of the kind (0 SMP, 1 SPP, 2 SAP) for the employee, from the grid.
    Wizard_SMP* OpenOldWeeksPage(TemporaryAdjustments_Mainfrm* grid, int employee, int kind) {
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
        april.SSPAbsences[0].IsIncapacityPeriod = 1;
        april.SSPWorkPattern = {1, 1, 1, 1, 1, 1, 0, 0};
        p.Session.Data.WriteMonthlyRecord(1, 1, april);
    }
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
        QApplication::setActiveWindow(wizard);
        wizard->CurrentAdjustment.SSPDiaryDays = 11;
        wizard->DaysBox->setFocus();
        QTest::keyClicks(wizard->DaysBox, "6");
        return wizard;
    }
    long ConflictsAsked() const {
        const auto titles = Titles();
        return std::count(titles.begin(), titles.end(), std::string("Conflict with the SSP diary"));
    }
};

void Drag(Wizard_SSPDiaryfrm* diary, int from, int to, int period) {
    const QPoint a = Wizard_SSPDiaryfrm::CellOfDate(from, period);
    diary->PressCell(a.y(), a.x());
    for (int d = from + 1; d <= to; ++d) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(d, period);
        diary->MoveToCell(c.y(), c.x());
    }
    diary->ReleaseMouse();
}

} // namespace

TEST_F(StatutoryScreens, SicknessOfTwoWeeksInTheDiaryIsPaidFromTheAprilGrid) {
    auto* grid = OpenGrid(1);
    ASSERT_NE(grid, nullptr);
    const int row = RowOf(1);
    grid->OpenCell(row, payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP1);
    EXPECT_EQ(wizard->windowTitle(), "SSP Wizard for Ann Nurse");
    SaveScreenshot(wizard, "Wizard_SSP1");

    wizard->UseDiaryButton->click();
    auto* diary = Shown<Wizard_SSPDiaryfrm>();
    ASSERT_NE(diary, nullptr);
    // The keys start on Add, the way to enter a period without the mouse; the days box only shows.
    EXPECT_EQ(diary->focusWidget(), diary->AddButton);
    EXPECT_EQ(diary->SSPDaysBox->focusPolicy(), Qt::NoFocus);
    Drag(diary, D("09/04/2007"), D("22/04/2007"), 1);
    EXPECT_EQ(diary->SSPDaysBox->text(), "7");
    const QPoint first = Wizard_SSPDiaryfrm::CellOfDate(D("09/04/2007"), 1);
    EXPECT_EQ(diary->CurrentDiary->item(first.y(), first.x())->text(), "W");
    EXPECT_EQ(diary->CurrentDiary->item(first.y(), first.x())->background().color(), QColor(255, 128, 128));
    SaveScreenshot(diary, "Wizard_SSPDiaryfrm");
    // Dragging the last day back before the first removes the period; drawing it again restores it.
    diary->PressCell(first.y(), first.x() + 13);
    diary->MoveToCell(first.y(), first.x() - 1);
    diary->ReleaseMouse();
    EXPECT_EQ(diary->SSPDaysBox->text(), "0");
    Drag(diary, D("09/04/2007"), D("22/04/2007"), 1);
    // By keys: Enter on a day of the period opens it to change, as a right click does.
    QApplication::setActiveWindow(diary);
    diary->CurrentDiary->setFocus();
    diary->CurrentDiary->setCurrentCell(first.y(), first.x() + 3);
    QTest::keyClick(diary->CurrentDiary, Qt::Key_Return);
    auto* change = Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->DateBox[0]->text().trimmed(), "09/04/2007");
    EXPECT_TRUE(change->DeleteBtn->isEnabled());
    change->Cancel->click();
    Settle();
    diary->OK->click();
    Settle();

    EXPECT_EQ(wizard->DaysBox->text().trimmed(), "7");
    EXPECT_EQ(wizard->AmountBox->text().trimmed(), "101.57");
    EXPECT_EQ(wizard->focusWidget(), wizard->NextBtn); // the diary's days taken, Enter goes on
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP2);
    wizard->SSPOption[0]->click();
    SaveScreenshot(wizard, "Wizard_SSP2");
    wizard->NextBtn->click(); // an NHS member paid less than her salary: the pension page
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP3);
    SaveScreenshot(wizard, "Wizard_SSP3");
    wizard->NextBtn->click();

    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_EQ(a.SSPDays, 7);
    EXPECT_EQ(a.SSPDiaryDays, 7);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 101.57f);
    EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 101.57f);
    EXPECT_FLOAT_EQ(a.EmployerPensionablePay, 1500.0f);
    EXPECT_EQ(a.SSPAbsences[0].StartDate.Trimmed(), "09/04/2007");
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(grid->AdjustmentGrid->item(row - 1, payrun::SSPColumn - 1)->text().trimmed(), "7");
}

TEST_F(StatutoryScreens, SSPWizardChecksAndRemove) {
    auto* grid = OpenGrid(1);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    ASSERT_NE(wizard, nullptr);
    wizard->DaysBox->setText("40");
    prompter.QueueAnswer(platform::Answer::No);
    wizard->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Very high SSP payment.");
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP1);
    p.Session.PayrunAdjustments[1].SSPDays = 3;
    prompter.QueueAnswer(platform::Answer::Cancel);
    wizard->RemoveButton->click();
    EXPECT_EQ(p.Session.PayrunAdjustments[1].SSPDays, 3);
    prompter.QueueAnswer(platform::Answer::Ok);
    wizard->RemoveButton->click();
    EXPECT_EQ(p.Session.PayrunAdjustments[1].SSPDays, 0);
    EXPECT_EQ(Titles().back(), "Remove SSP");
}

// Back from the days page opens the average-salary page again with the average stored by its Next, in
// the box and in the note that names it.
TEST_F(StatutoryScreens, SSPAverageSalaryPageShowsTheAverageAgainAfterBack) {
    auto* grid = OpenGrid(1);
    ASSERT_NE(grid, nullptr);
    p.Session.PayrunAdjustments[1].SSPAverageMonthlyPay = 300;
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP0);
    EXPECT_NE(wizard->AverageNote->text().indexOf("(The average monthly salary is £300.00.)"), -1);
    wizard->AverageBox->setText("350");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP1);
    wizard->BackButton->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP0);
    EXPECT_NE(wizard->AverageNote->text().indexOf("(The average monthly salary is £350.00.)"), -1)
        << wizard->AverageNote->text().toStdString();
    EXPECT_EQ(wizard->AverageBox->text().trimmed(), "350.00");
}

// Alt+D takes the focus from the days box to the diary button: the diary opens without the conflict
// question (the diary is where the conflict is put right).
TEST_F(StatutoryScreens, DiaryButtonByItsAccessKeyAsksNoConflictQuestion) {
    auto* grid = OpenGrid(1);
    ASSERT_NE(grid, nullptr);
    p.Session.PayrunAdjustments[1].SSPDays = 7;
    p.Session.PayrunAdjustments[1].SSPDiaryDays = 7;
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP1);
    QApplication::setActiveWindow(wizard);
    wizard->DaysBox->setFocus();
    QTest::keyClick(wizard->DaysBox, Qt::Key_6);
    prompter.QueueAnswer(platform::Answer::No);
    QTest::keyClick(wizard->DaysBox, Qt::Key_D, Qt::AltModifier);
    // The button's click is animated: it lands a moment after the key.
    ASSERT_TRUE(QTest::qWaitFor([] { return Shown<Wizard_SSPDiaryfrm>() != nullptr; }, 5000));
    for (const auto& title : Titles())
        EXPECT_NE(title, "Conflict with the SSP diary");
}

TEST_F(StatutoryScreens, NoToTheDiaryConflictKeepsTheDaysPage) {
    auto* wizard = DaysAgainstTheDiary();
    ASSERT_NE(wizard, nullptr);
    const auto asked = [this] { return ConflictsAsked(); };
    // Next is answered No, whether it is pressed from the box or its access key first takes the focus
    // (as a button's access key does) and then presses it: the page stays and pays nothing, and one
    // press asks once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto before = asked();
        prompter.QueueAnswer(platform::Answer::No);
        if (attempt == 1) wizard->NextBtn->setFocus(Qt::ShortcutFocusReason);
        wizard->NextBtn->click();
        EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP1);
        EXPECT_EQ(asked(), before + 1);
        EXPECT_EQ(QApplication::focusWidget(), wizard->DaysBox);
    }
    EXPECT_EQ(p.Session.PayrunAdjustments[1].SSPDays, 0);
    // Enter asks on leaving the box; Yes clears the diary and the page goes on with 6 days.
    prompter.QueueAnswer(platform::Answer::Yes);
    QTest::keyClick(wizard->DaysBox, Qt::Key_Return);
    EXPECT_EQ(wizard->CurrentAdjustment.SSPDiaryDays, 0);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP2);
    EXPECT_EQ(wizard->CurrentAdjustment.SSPDays, 6);
}

// No to the conflict holds for that press only: the clerk who goes on by the diary button to Next and
// presses it is asked again, never sent back to the box without a word.
TEST_F(StatutoryScreens, NextAfterAConflictAnsweredNoAsksAgain) {
    auto* wizard = DaysAgainstTheDiary();
    ASSERT_NE(wizard, nullptr);
    prompter.QueueAnswer(platform::Answer::No);
    QTest::keyClick(wizard->DaysBox, Qt::Key_Return);
    ASSERT_EQ(ConflictsAsked(), 1);
    // No keeps the page and puts the clerk back in the box; Yes clears the diary and goes on with 6 days.
    for (const auto answer : {platform::Answer::No, platform::Answer::Yes}) {
        SCOPED_TRACE(answer == platform::Answer::No ? "No" : "Yes");
        const long before = ConflictsAsked();
        ASSERT_EQ(QApplication::focusWidget(), wizard->DaysBox);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), wizard->UseDiaryButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), wizard->NextBtn);
        prompter.QueueAnswer(answer);
        QTest::keyClick(wizard->NextBtn, Qt::Key_Space);
        EXPECT_EQ(ConflictsAsked(), before + 1);
    }
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP2);
    EXPECT_EQ(wizard->CurrentAdjustment.SSPDays, 6);
}

TEST_F(StatutoryScreens, SSPPaymentAndPensionBoxesMoveOnByEnter) {
    auto* grid = OpenGrid(1);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    wizard->DaysBox->setText("5");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP2);
    // Back on the days page the first key replaces the days shown.
    wizard->Back();
    EXPECT_EQ(QApplication::focusWidget(), wizard->DaysBox);
    QTest::keyClicks(wizard->DaysBox, "5");
    EXPECT_EQ(wizard->DaysBox->text(), "5");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP2);
    // The "Adjustments to Pay" frame takes each option's own height.
    const int frameTwips[4] = {2600, 2515, 2515, 2775};
    auto* frame = wizard->findChild<QGroupBox*>("SSPFrame");
    ASSERT_NE(frame, nullptr);
    for (int option = 0; option < 4; ++option) {
        wizard->SSPOption[static_cast<size_t>(option)]->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->height(), common::ui::TwipsToPixelsY(frameTwips[option], wizard)) << option;
    }
    // Option 2: the payment box, then Next.
    wizard->SSPOption[2]->click();
    EXPECT_EQ(QApplication::focusWidget(), wizard->PaymentBox);
    QTest::keyClicks(wizard->PaymentBox, "500");
    QTest::keyClick(wizard->PaymentBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    // Option 3: the extra box, then past the payment box to Next; a key in the payment box is refused.
    wizard->SSPOption[3]->click();
    EXPECT_EQ(QApplication::focusWidget(), wizard->ExtraBox);
    QTest::keyClicks(wizard->ExtraBox, "100");
    QTest::keyClick(wizard->ExtraBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    EXPECT_EQ(wizard->PaymentBox->text().trimmed(), "172.55");
    SaveScreenshot(wizard, "Wizard_SSP2_option3");
    wizard->SSPOption[0]->click();
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    wizard->PaymentBox->setFocus();
    QTest::keyClick(wizard->PaymentBox, Qt::Key_5);
    EXPECT_EQ(Titles().back(), "Cannot change.");
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    EXPECT_EQ(wizard->PaymentBox->text().trimmed(), "72.55");
    // The pension page: Enter from the employee's box to the employer's, then to Finish.
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP3);
    wizard->EmployeePensionBox->setFocus();
    QTest::keyClick(wizard->EmployeePensionBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->EmployerPensionBox);
    QTest::keyClick(wizard->EmployerPensionBox, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), wizard->EmployeePensionBox);
    QTest::keyClick(wizard->EmployeePensionBox, Qt::Key_Down);
    QTest::keyClick(wizard->EmployerPensionBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
}

TEST_F(StatutoryScreens, SetDatesRefusesDaysLastMonthAlreadyHolds) {
    RecordAprilPIW();
    auto* grid = OpenGrid(2);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    wizard->UseDiaryButton->click();
    auto* diary = Shown<Wizard_SSPDiaryfrm>();
    ASSERT_NE(diary, nullptr);
    // Pressing on last month's recorded absence is refused.
    const QPoint recorded = Wizard_SSPDiaryfrm::CellOfDate(D("18/04/2007"), 2);
    diary->PressCell(recorded.y(), recorded.x());
    EXPECT_EQ(Titles().back(), "Error");
    diary->AddButton->click();
    auto* dates = Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>();
    ASSERT_NE(dates, nullptr);
    dates->Calendarbutton[0]->click(); // the first day's calendar hands on to the last day
    EXPECT_EQ(common::ui::Miscellaneous_CalendarFrm::Shared().CalendarNextControl.data(), dates->DateBox[1]);
    common::ui::Miscellaneous_CalendarFrm::Shared().CancelButton()->click();
    dates->DateBox[0]->setText("20/04/2007");
    dates->DateBox[1]->setText("25/04/2007");
    SaveScreenshot(dates, "Wizard_SSPDiarySetDatesfrm");
    dates->OK->click();
    EXPECT_EQ(Titles().back(), "Error in date.");
    dates->DateBox[0]->setText("21/04/2007");
    dates->OK->click();
    Settle();
    EXPECT_TRUE(diary->Model.IsMarked(D("21/04/2007")));
    EXPECT_EQ(diary->Result.Slots[0].IsIncapacityPeriod, 1); // five days, linked to April's PIW
    EXPECT_TRUE(diary->Model.Day(D("23/04/2007")).Linked);
}

// The mouse on May's diary, with April's recorded PIW of 16-20 April: which press starts which drag,
// where a drag ends by itself, the sizing arrow, and which cells a right click answers.
TEST_F(StatutoryScreens, DiaryMouseDragsEndAtTheGridsLimits) {
    RecordAprilPIW();
    auto* grid = OpenGrid(2);
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    Shown<Wizard_SSP>()->UseDiaryButton->click();
    auto* diary = Shown<Wizard_SSPDiaryfrm>();
    ASSERT_NE(diary, nullptr);
    auto press = [&](const char* day) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D(day), 2);
        diary->PressCell(c.y(), c.x());
    };
    auto move = [&](const char* day) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D(day), 2);
        diary->MoveToCell(c.y(), c.x());
    };
    auto marked = [&] {
        std::string days;
        for (int d = diary->Model.FirstDay(); d <= diary->Model.LastDay(); ++d)
            if (diary->Model.IsMarked(d)) days += statutory::DateText(d).substr(0, 5) + " ";
        return days;
    };
    auto sizing = [&] {
        return diary->CurrentDiary->viewport()->testAttribute(Qt::WA_SetCursor) &&
               diary->CurrentDiary->viewport()->cursor().shape() == Qt::SizeHorCursor;
    };
    auto mark = [&](int from, int to) {
        diary->Model.ClearRange(diary->Model.FirstDay(), diary->Model.LastDay());
        diary->Model.PaintRange(from, to);
        diary->RecalculateSSPDiary();
    };

    mark(D("02/05/2007"), D("04/05/2007"));
    press("03/05/2007"); // inside a period: no drag
    EXPECT_FALSE(sizing());
    move("06/05/2007");
    diary->ReleaseMouse();
    EXPECT_EQ(marked(), "02/05 03/05 04/05 ");
    press("02/05/2007"); // the first day, moved two days later: exactly the two old first days go
    EXPECT_TRUE(sizing());
    move("03/05/2007");
    move("04/05/2007");
    diary->ReleaseMouse();
    EXPECT_FALSE(sizing());
    EXPECT_EQ(marked(), "04/05 ");
    press("04/05/2007"); // a one-day period: its last day moves
    move("05/05/2007");
    move("06/05/2007");
    diary->ReleaseMouse();
    EXPECT_EQ(marked(), "04/05 05/05 06/05 ");

    // The last day dragged onto the cell before 1 May takes 1 May away and ends the drag.
    mark(D("01/05/2007"), D("03/05/2007"));
    press("03/05/2007");
    move("02/05/2007");
    move("01/05/2007");
    diary->MoveToCell(3, statutory::FirstWeekdayOfTaxMonth(2));
    EXPECT_FALSE(sizing());
    move("05/05/2007"); // the drag has ended
    EXPECT_EQ(marked(), "");

    // Leaving the month rows, or onto the month names, ends a drag as it stands.
    for (const QPoint& out : {QPoint(5, 0), QPoint(0, 3)}) { // a weekday heading, the month's name
        mark(D("10/05/2007"), D("10/05/2007"));
        press("10/05/2007");
        move("11/05/2007");
        diary->MoveToCell(out.y(), out.x());
        move("12/05/2007");
        EXPECT_EQ(marked(), "10/05 11/05 ") << out.x();
    }

    // The last day dragged onto the last day April's record holds takes back the day after it.
    mark(D("21/04/2007"), D("23/04/2007"));
    press("23/04/2007");
    move("22/04/2007");
    move("21/04/2007");
    move("20/04/2007");
    move("25/04/2007");
    EXPECT_EQ(marked(), "");

    // The month's last day moves without the sizing arrow.
    mark(D("30/05/2007"), D("31/05/2007"));
    press("31/05/2007");
    EXPECT_FALSE(sizing());
    move("30/05/2007");
    diary->ReleaseMouse();
    EXPECT_EQ(marked(), "30/05 ");

    // A right click on a month's name or an empty cell opens nothing; on a weekday heading the empty
    // set-dates dialog.
    const QPoint blank = Wizard_SSPDiaryfrm::CellOfDate(D("01/05/2007"), 2) - QPoint(1, 0);
    for (const QPoint& cell : {QPoint(0, 3), blank}) {
        const QRect r =
            diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(cell.y(), cell.x()));
        emit diary->CurrentDiary->customContextMenuRequested(r.center());
        EXPECT_EQ(Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>(), nullptr) << cell.x();
    }
    const QRect heading = diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(0, 5));
    emit diary->CurrentDiary->customContextMenuRequested(heading.center());
    auto* dates = Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>();
    ASSERT_NE(dates, nullptr);
    EXPECT_TRUE(dates->DateBox[0]->text().isEmpty());
    EXPECT_FALSE(dates->DeleteBtn->isEnabled());
    EXPECT_FALSE(diary->isEnabled());
    dates->Cancel->click();
    Settle();
    EXPECT_TRUE(diary->isEnabled());
    // On a day of a period: its dates, right-aligned, and Delete.
    const QPoint day = Wizard_SSPDiaryfrm::CellOfDate(D("30/05/2007"), 2);
    emit diary->CurrentDiary->customContextMenuRequested(
        diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(day.y(), day.x())).center());
    dates = Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>();
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->DateBox[0]->text().trimmed(), "30/05/2007");
    EXPECT_TRUE(dates->DateBox[0]->text().startsWith(' '));
    EXPECT_TRUE(dates->DateBox[1]->text().startsWith(' '));
    EXPECT_TRUE(dates->DeleteBtn->isEnabled());
    dates->Cancel->click();
    Settle();
    // The previous-period dialog shows its two boxes right-aligned, the keys in the date.
    diary->PreviousButton->click();
    auto* previous = Shown<statutory::ui::Wizard_SSPDiaryPreviousfrm>();
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->DateBox[1]->text().trimmed(), "0");
    EXPECT_TRUE(previous->DateBox[1]->text().startsWith(' '));
    EXPECT_EQ(previous->focusWidget(), previous->DateBox[0]);
    previous->Cancel->click();
    Settle();
}

// A drag ends as it stands when the pointer leaves the grid, and only a move paints: a press and release
// on one day without a move marks nothing, a move inside the pressed day marks that day.
TEST_F(StatutoryScreens, DiaryDragEndsOffTheGridAndABareClickMarksNothing) {
    auto* diary = OpenMayDiary();
    ASSERT_NE(diary, nullptr);
    QWidget* viewport = diary->CurrentDiary->viewport();
    auto centre = [&](const char* day) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D(day), 2);
        return diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(c.y(), c.x())).center();
    };
    auto pointer = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    auto marked = [&] {
        std::string days;
        for (int d = diary->Model.FirstDay(); d <= diary->Model.LastDay(); ++d)
            if (diary->Model.IsMarked(d)) days += statutory::DateText(d).substr(0, 5) + " ";
        return days;
    };
    auto press = [&](const char* day) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D(day), 2);
        diary->PressCell(c.y(), c.x());
    };
    auto move = [&](const char* day) { pointer(QEvent::MouseMove, centre(day), Qt::LeftButton); };

    press("10/05/2007");
    pointer(QEvent::MouseButtonRelease, centre("10/05/2007"), Qt::NoButton);
    EXPECT_EQ(marked(), "");
    press("10/05/2007");
    move("10/05/2007");
    pointer(QEvent::MouseButtonRelease, centre("10/05/2007"), Qt::NoButton);
    EXPECT_EQ(marked(), "10/05 ");

    // Out past each edge of the grid and back: the period stays as drawn when the pointer left.
    const QRect inside = viewport->rect();
    for (const QPoint& out :
         {QPoint(inside.right() + 6, centre("15/05/2007").y()),
          QPoint(centre("15/05/2007").x(), inside.bottom() + 6), QPoint(-6, centre("15/05/2007").y())}) {
        diary->Model.ClearRange(diary->Model.FirstDay(), diary->Model.LastDay());
        diary->RecalculateSSPDiary();
        press("15/05/2007");
        move("16/05/2007");
        pointer(QEvent::MouseMove, out, Qt::LeftButton);
        move("14/05/2007");
        move("18/05/2007");
        pointer(QEvent::MouseButtonRelease, centre("18/05/2007"), Qt::NoButton);
        EXPECT_EQ(marked(), "15/05 16/05 ") << out.x() << "," << out.y();
    }
}

// Each day shows the colour of its state: the key cursor and the pointer over a day only frame it.
TEST_F(StatutoryScreens, DiaryDayUnderTheKeyCursorKeepsItsColour) {
    auto* diary = OpenMayDiary();
    ASSERT_NE(diary, nullptr);
    diary->Model.PaintRange(D("07/05/2007"), D("09/05/2007"));
    diary->RecalculateSSPDiary();
    QApplication::setActiveWindow(diary);
    diary->CurrentDiary->setFocus();
    for (const char* day : {"08/05/2007", "14/05/2007"}) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D(day), 2);
        diary->CurrentDiary->setCurrentCell(c.y(), c.x());
        Settle();
        const QRect cell = diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(c.y(), c.x()));
        const QImage shown = diary->CurrentDiary->viewport()->grab().toImage();
        const QColor want = diary->CurrentDiary->item(c.y(), c.x())->background().color();
        EXPECT_EQ(QColor(shown.pixel(cell.topLeft() + QPoint(3, 3))), want) << day;
        EXPECT_EQ(QColor(shown.pixel(cell.bottomRight() - QPoint(3, 3))), want) << day;
    }
    EXPECT_EQ(diary->CurrentDiary
                  ->item(Wizard_SSPDiaryfrm::CellOfDate(D("08/05/2007"), 2).y(),
                         Wizard_SSPDiaryfrm::CellOfDate(D("08/05/2007"), 2).x())
                  ->background()
                  .color(),
              QColor(255, 255, 192));
}

// The day grids and the legend at their sizes in twips: day cells 200 square, month names 850, the
// separators 30, widened only where a text would not fit.
TEST_F(StatutoryScreens, DiaryGridsAreLaidOutInTwips) {
    auto* diary = OpenMayDiary();
    ASSERT_NE(diary, nullptr);
    using common::ui::TwipsToPixelsX;
    using common::ui::TwipsToPixelsY;
    const QFontMetrics small(QFont("Arial", 6)), large(QFont("Arial", 8));
    const int day = std::max(
        {TwipsToPixelsX(200, diary), small.horizontalAdvance("31") + 4, large.horizontalAdvance("W") + 4});
    const int names = std::max(TwipsToPixelsX(850, diary), large.horizontalAdvance("September") + 4);
    const int row = std::max({TwipsToPixelsY(200, diary), small.height() + 2, large.height() + 2});
    for (QTableWidget* g : {diary->CurrentDiary, diary->Diary}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_EQ(g->columnWidth(0), names);
        EXPECT_EQ(g->columnWidth(1), std::max(1, TwipsToPixelsX(30, diary)));
        for (int c = 2; c < 39; ++c)
            EXPECT_EQ(g->columnWidth(c), day) << c;
        EXPECT_EQ(g->rowHeight(1), std::max(1, TwipsToPixelsY(30, diary)));
        for (int r : {0, 2, g->rowCount() - 1})
            EXPECT_EQ(g->rowHeight(r), row) << r;
    }
    for (int n = 0; n < 7; ++n) {
        auto* cell = diary->findChild<QLabel*>(QString("Legend(%1)").arg(n));
        ASSERT_NE(cell, nullptr) << n;
        EXPECT_EQ(cell->width(), std::max(TwipsToPixelsX(200, diary), small.horizontalAdvance("31") + 4))
            << n;
        EXPECT_EQ(cell->height(), std::max(TwipsToPixelsY(200, diary), small.height() + 2)) << n;
    }
}

TEST_F(StatutoryScreens, MaternityLeaveFromMaySetUpUnderTheNewScheme) {
    TemporaryAdjustments_Mainfrm* grid = nullptr;
    auto* wizard = OpenMaternityWizard(grid);
    ASSERT_NE(wizard, nullptr);
    SaveScreenshot(wizard, "Wizard_SMP0");
    wizard->KindOption[0]->setChecked(true);
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP1);
    wizard->SchemeOption[0]->setChecked(true);
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP2);
    EXPECT_FALSE(wizard->SetupOption[1]->isEnabled()); // nothing set up yet
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP3);
    wizard->AverageBox->setText("1500.00");
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP4);
    wizard->FirstDayBox->setText("14/05/2007");
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->ReturnBox->text(), "11/05/2008");
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP5);
    // No contract yet: the page opens on its tick box, so F1, Escape and Enter work at once.
    EXPECT_FALSE(wizard->ContractCheck->isChecked());
    EXPECT_EQ(wizard->focusWidget(), wizard->ContractCheck);
    EXPECT_EQ(wizard->TotalWeeks->text(), ""); // no contract: every box of it empty
    wizard->ContractCheck->setChecked(true);
    EXPECT_TRUE(wizard->WeeksBox[0]->alignment() & Qt::AlignRight); // counts stand right, as figures do
    const int weeks[] = {8, 18, 13, 13};
    for (size_t b = 0; b < 4; ++b) {
        wizard->WeeksBox[b]->setText(QString::number(weeks[b]));
        wizard->PayList[b]->setCurrentIndex(static_cast<int>(b));
    }
    wizard->WeeksBox[3]->setText("14");
    wizard->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Need to define 52 weeks");
    wizard->WeeksBox[3]->setText("13");
    SaveScreenshot(wizard, "Wizard_SMP5");
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP6);
    wizard->CalculateButton->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP7);
    EXPECT_EQ(wizard->StatutoryBox->text().trimmed(), "801.11");
    EXPECT_EQ(wizard->ContractualBox->text().trimmed(), "858.90");
    EXPECT_EQ(wizard->TotalBox->text().trimmed(), "1500.00");
    EXPECT_EQ(wizard->BandDaysLabel->text(), "(18 full pay days)");
    SaveScreenshot(wizard, "Wizard_SMP7");
    // The counts and explanation lines filled at loading are shown whole.
    EXPECT_EQ(screen_walker::ClippedTexts(wizard), std::vector<std::string>{});
    wizard->NextBtn->click(); // her pay equals her salary: no pension page
    EXPECT_EQ(Titles().back(), "Pension settings");

    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_EQ(a.StatutoryPayScheme, 1);
    EXPECT_FLOAT_EQ(a.SMPNewScheme, 801.11f);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 1500.0f);
    EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 1500.0f);
    const auto stored = p.Session.Data.ReadEmployeeRecordRaw(1);
    EXPECT_EQ(stored.MaternityStartDate.Trimmed(), "14/05/2007");
    EXPECT_EQ(stored.ContractualMaternityBands[1].PayBasis, 2);
    Settle();
    EXPECT_EQ(grid->AdjustmentGrid->item(RowOf(1) - 1, payrun::StatutoryPayColumn - 1)->text().trimmed(),
              "Set");
}

TEST_F(StatutoryScreens, KeepingInTouchAndBackdatedDialogsRebuildThePayPage) {
    // Both dialogs open centred on the screen.
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    geometry.ScreenCentreX = static_cast<int>(common::ui::PixelsToTwipsX(middle.x()));
    geometry.ScreenCentreY = static_cast<int>(common::ui::PixelsToTwipsY(middle.y()));
    auto centred = [&](QWidget* dialog) {
        const QPoint c = dialog->frameGeometry().center();
        return std::abs(c.x() - middle.x()) <= 2 && std::abs(c.y() - middle.y()) <= 2;
    };
    auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
    statutory::SetLeaveDates(nurse, D("14/05/2007"), D("11/05/2008"));
    nurse.StatutoryPayAverageSalary = 1600;
    p.Session.Data.WriteEmployeeRecord(1, nurse);
    auto* grid = OpenGrid(8);
    grid->OpenCell(RowOf(1), payrun::StatutoryPayColumn);
    auto* wizard = Shown<Wizard_SMP>();
    ASSERT_NE(wizard, nullptr);
    wizard->NextBtn->click();
    wizard->NextBtn->click();
    EXPECT_TRUE(wizard->SetupOption[1]->isChecked()); // calculate straight away
    wizard->NextBtn->click();
    wizard->CalculateButton->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP7);

    wizard->KITButton->click();
    auto* kit = Shown<statutory::ui::Wizard_SMP_KITdays>();
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(centred(kit));
    QApplication::setActiveWindow(kit);
    // It opens over a disabled pay page with Cancel chosen, its manual page noted on it.
    EXPECT_FALSE(wizard->isEnabled());
    EXPECT_EQ(kit->focusWidget(), kit->Cancel);
    bool noted = false;
    for (const QLabel* label : kit->findChildren<QLabel*>())
        noted = noted || label->text() == "Manual page 61";
    EXPECT_TRUE(noted);
    // Each calendar button stands 1290 twips right of and 45 twips below its date box's top-left corner.
    for (size_t r = 0; r < 10; ++r) {
        const QPoint box = kit->box[r]->mapTo(kit, QPoint(0, 0));
        const QPoint button = kit->CalendarButton1[r]->mapTo(kit, QPoint(0, 0));
        EXPECT_NEAR(button.x() - box.x(), common::ui::TwipsToPixelsX(1290, kit), 1) << "row " << r + 1;
        EXPECT_NEAR(button.y() - box.y(), common::ui::TwipsToPixelsY(45, kit), 1) << "row " << r + 1;
    }
    // By keys: Enter from a date to its payment, Left back, Down along the dates, Enter from a payment to OK.
    kit->box[2]->setFocus();
    QTest::keyClicks(kit->box[2], "05/11/2007");
    QTest::keyClick(kit->box[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), kit->KitPaymentBox[2]);
    QTest::keyClicks(kit->KitPaymentBox[2], "100");
    QTest::keyClick(kit->KitPaymentBox[2], Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), kit->box[2]);
    QTest::keyClick(kit->box[2], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), kit->box[3]);
    // A date typed with points is refused by its characters before it is read as a date; the box is
    // emptied and keeps the focus.
    QTest::keyClicks(kit->box[3], "1.5.07");
    QTest::keyClick(kit->box[3], Qt::Key_Down);
    ASSERT_FALSE(prompter.History().empty());
    EXPECT_EQ(prompter.History().back().Title, "Error in date.");
    EXPECT_EQ(kit->box[3]->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), kit->box[3]);
    // A date that does not exist, taken past the row's calendar button by Tab, is still refused: the box
    // is emptied and takes the focus back.
    kit->box[4]->setFocus();
    QTest::keyClicks(kit->box[4], "31/02/2007");
    QTest::keyClick(kit->box[4], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), kit->CalendarButton1[4]);
    QTest::keyClick(kit->CalendarButton1[4], Qt::Key_Tab);
    EXPECT_EQ(prompter.History().back().Title, "Error in Date");
    EXPECT_EQ(kit->box[4]->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), kit->box[4]);
    // Each date has its calendar, which hands the focus on to the row's payment.
    kit->CalendarButton1[3]->click();
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    EXPECT_EQ(calendar.CalendarTargetBox.data(), kit->box[3]);
    EXPECT_EQ(calendar.CalendarNextControl.data(), kit->KitPaymentBox[3]);
    calendar.CancelButton()->click();
    kit->KitPaymentBox[2]->setFocus();
    QTest::keyClick(kit->KitPaymentBox[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), kit->OK);
    SaveScreenshot(kit, "Wizard_SMP_KITdays");
    kit->OK->click();
    Settle();
    EXPECT_EQ(p.Session.Data.ReadEmployeeRecordRaw(1).KITDays[0].Date.Trimmed(), "05/11/2007");
    EXPECT_GT(wizard->KITBox->text().trimmed().toDouble(), 80);
    EXPECT_EQ(wizard->focusWidget(), wizard->NextBtn); // the days stored, the keys go on

    prompter.QueueAnswer(platform::Answer::Yes);
    prompter.QueueAnswer(platform::Answer::Ok);
    ASSERT_TRUE(wizard->isEnabled());
    wizard->BackdatedButton->click();
    auto* backdated = Shown<statutory::ui::Wizard_SMP_backdated>();
    ASSERT_NE(backdated, nullptr);
    EXPECT_TRUE(centred(backdated));
    backdated->box[0]->setText("1500.00");
    prompter.QueueAnswer(platform::Answer::Ok);
    ASSERT_TRUE(backdated->CalculateBackdatedSMP());
    SaveScreenshot(backdated, "Wizard_SMP_backdated");
    const double amount = backdated->box[2]->text().trimmed().toDouble();
    EXPECT_GT(amount, 0);
    backdated->OK->click();
    Settle();
    EXPECT_NEAR(wizard->BackdatedBox->text().trimmed().toDouble(), amount, 0.001);
    EXPECT_EQ(wizard->focusWidget(), wizard->NextBtn);
    // Escape leaves the amount as it was and comes back to Next as well.
    prompter.QueueAnswer(platform::Answer::Yes);
    prompter.QueueAnswer(platform::Answer::Ok);
    wizard->BackdatedButton->click();
    backdated = Shown<statutory::ui::Wizard_SMP_backdated>();
    ASSERT_NE(backdated, nullptr);
    QApplication::setActiveWindow(backdated);
    ASSERT_TRUE(QTest::qWaitForWindowActive(backdated));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(wizard->isEnabled());
    EXPECT_EQ(wizard->focusWidget(), wizard->NextBtn);
    EXPECT_NEAR(wizard->BackdatedBox->text().trimmed().toDouble(), amount, 0.001);
}

// The day-based scheme's pension page takes an employer pay up to a pound off the normal salary as
// unchanged: a part-time member keeps the usual hours rather than hours from the rate.
TEST_F(StatutoryScreens, NewSchemeEmployerPayWithinAPoundKeepsTheUsualHours) {
    auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
    statutory::SetLeaveDates(nurse, D("14/05/2007"), D("11/05/2008"));
    nurse.StatutoryPayAverageSalary = 1500;
    nurse.NHSPartTime = 1;
    nurse.Posts[0].RatePerHour = 10;
    p.Session.Data.WriteEmployeeRecord(1, nurse);
    struct Case {
        const char* Employer;
        float Hours; // 1500.00 at 10.00 an hour is 150 usual hours
    } cases[] = {{"1499.50", 150.00f}, {"1498.00", 149.80f}};
    for (const Case& c : cases) {
        TemporaryAdjustments_Mainfrm* grid = nullptr;
        auto* wizard = OpenMaternityWizard(grid);
        ASSERT_NE(wizard, nullptr);
        QApplication::setActiveWindow(wizard);
        wizard->NextBtn->click();
        wizard->NextBtn->click();
        wizard->NextBtn->click();
        wizard->CalculateButton->click();
        ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP7);
        wizard->NextBtn->click();
        ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP8);
        wizard->EmployerPensionBox->setText(c.Employer);
        wizard->NextBtn->click();
        EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].EmployerPensionablePay, std::stof(c.Employer));
        EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PensionableHours, c.Hours) << c.Employer;
        grid->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(StatutoryScreens, AContractMonthAtFullSalaryPaysTheKeepingInTouchDayToo) {
    auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
    statutory::SetLeaveDates(nurse, D("14/05/2007"), D("11/05/2008"));
    nurse.StatutoryPayAverageSalary = 1500;
    nurse.HasContractualMaternityPay = 1;
    nurse.ContractualMaternityBands = {{{8, 1}, {18, 2}, {13, 3}, {13, 4}, {0, 0}}};
    nurse.KITDays[0] = {};
    nurse.KITDays[0].Date.Set("21/05/2007");
    nurse.KITDays[0].Payment = 100;
    p.Session.Data.WriteEmployeeRecord(1, nurse);
    auto* grid = OpenGrid(2);
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(RowOf(1), payrun::StatutoryPayColumn);
    auto* wizard = Shown<Wizard_SMP>();
    ASSERT_NE(wizard, nullptr);
    wizard->NextBtn->click();
    wizard->NextBtn->click();
    ASSERT_TRUE(wizard->SetupOption[1]->isChecked());
    wizard->NextBtn->click();
    wizard->CalculateButton->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP7);
    // May at full salary (858.90 contractual + 641.10 normal work) and the day's 100.00 less its share
    // of 858.90 over the 18 days of leave (47.72): 52.28.
    EXPECT_EQ(wizard->ContractualBox->text().trimmed(), "858.90");
    EXPECT_EQ(wizard->KITBox->text().trimmed(), "52.28");
    EXPECT_EQ(wizard->TotalBox->text().trimmed(), "1552.28");
    SaveScreenshot(wizard, "Wizard_SMP7_ContractMonthWithKITDay");
    wizard->NextBtn->click();
    if (wizard->CurrentPage() == Wizard_SMP::Wizard_SMP8) {
        SaveScreenshot(wizard, "Wizard_SMP8");
        // The pension page names its page of the manual, as every other page does.
        bool manual = false;
        for (auto* label : wizard->Pages->currentWidget()->findChildren<QLabel*>())
            manual = manual || (label->isVisible() && label->text() == "Manual page 61");
        EXPECT_TRUE(manual);
        wizard->NextBtn->click();
    }
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1552.28f);
}

TEST_F(StatutoryScreens, OldSchemePaternityPayAndThePreviousWeeksDisplay) {
    auto* grid = OpenGrid(2);
    grid->OpenCell(RowOf(2), payrun::StatutoryPayColumn); // Bob, paid from two posts
    auto* wizard = Shown<Wizard_SMP>();
    ASSERT_NE(wizard, nullptr);
    wizard->KindOption[0]->setChecked(true);
    wizard->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Employee is a male.");
    wizard->KindOption[1]->setChecked(true);
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old1);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old2);
    wizard->HighWeeksBox->setText("2");
    wizard->HighWeeksBox->textEdited("2");
    EXPECT_EQ(wizard->WeeksAmountBox->text().trimmed(), "225.50");
    EXPECT_TRUE(wizard->WeeksAmountBox->isReadOnly()); // SPP pays what its weeks give
    SaveScreenshot(wizard, "Wizard_SPP_Old2");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old3);
    wizard->OldOption[0]->click();
    SaveScreenshot(wizard, "Wizard_SMP_Old3");
    wizard->NextBtn->click();
    EXPECT_EQ(Titles()[Titles().size() - 1], "Note");
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_old4);
    wizard->NextBtn->click();
    const auto& a = p.Session.PayrunAdjustments[2];
    EXPECT_EQ(a.SPPWeeks, 2);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 225.5f);
    EXPECT_FLOAT_EQ(a.PostSalary[1], 0.0f);
}

// SMP's amount is worked out for the clerk: it stands in the form's colour except while it is typed in.
// SPP's and SAP's stay white and are no stop for Tab: their weeks alone give them.
TEST_F(StatutoryScreens, OldSchemeAmountBoxColourAndFocusByKind) {
    geometry.FormBackColour = {200, 220, 240};
    const QColor form(200, 220, 240);
    const QColor white(Qt::white);
    const QColor highlight(160, 255, 255);
    auto face = [](QWidget* box) { return box->grab().toImage().pixelColor(6, box->height() / 2); };
    struct Case {
        const char* name;
        int employee, kind;
        QColor resting;
        bool tabStops;
    };
    const Case cases[] = {
        {"SMP", 1, 0, form, true},
        {"SPP", 2, 1, white, false},
        {"SAP", 1, 2, white, false},
    };
    auto* grid = OpenGrid(2);
    ASSERT_NE(grid, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* wizard = OpenOldWeeksPage(grid, c.employee, c.kind);
        ASSERT_NE(wizard, nullptr);
        auto* weeks = c.kind == 0 ? wizard->LowWeeksBox : wizard->HighWeeksBox;
        auto* amount = wizard->WeeksAmountBox;
        QTest::keyClicks(wizard->HighWeeksBox, "2");
        EXPECT_EQ(face(amount), c.resting);
        weeks->setFocus(Qt::TabFocusReason);
        QTest::keyClick(weeks, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget() == amount, c.tabStops);
        if (c.tabStops) {
            EXPECT_EQ(face(amount), highlight);
            QTest::keyClick(amount, Qt::Key_Up);
            EXPECT_EQ(QApplication::focusWidget(), weeks);
            EXPECT_EQ(face(amount), c.resting);
        }
        wizard->CancelButton->click();
        Settle();
    }
}

// April has no earlier month to bring up to the new average: the button only explains what to do by hand.
TEST_F(StatutoryScreens, BackdatedSMPInAprilOnlyExplains) {
    auto* grid = OpenGrid(1);
    ASSERT_NE(grid, nullptr);
    auto* wizard = OpenOldWeeksPage(grid, 1, 0);
    ASSERT_NE(wizard, nullptr);
    wizard->HighWeeksBox->setText("2");
    wizard->HighWeeksBox->textEdited("2");
    const QString before = wizard->WeeksAmountBox->text();
    const size_t asked = prompter.History().size();
    wizard->SSCommand1->click();
    ASSERT_EQ(prompter.History().size(), asked + 1); // no confirmations, no result
    const auto& said = prompter.History().back();
    EXPECT_EQ(said.Title, "Not applicable this month.");
    EXPECT_EQ(said.Text,
              "This facility is not designed to work in the first month of a tax year.\n\n"
              "If the salary increase means that an adjustment must be made to SMP payments in the "
              "previous year you will have to calculate the adjustment manually and insert the SMP "
              "payment due this month in the \"Calculated amount of SMP\" field.");
    EXPECT_EQ(wizard->WeeksAmountBox->text(), before);
    EXPECT_FALSE(wizard->SalaryChangeLabel->isVisible());
}

TEST_F(StatutoryScreens, PreviousWeeksDisplayAlwaysClosesOnCancel) {
    statutory::PreviousWeeks weeks;
    weeks.High[1] = 4;
    weeks.TotalHigh = 4;
    for (int kind : {0, 2, 7}) {
        auto* display = new statutory::ui::Wizard_SMPPreviousfrm(Context(), kind, weeks, nullptr);
        display->show();
        if (kind == 0) {
            EXPECT_EQ(display->Grid->item(0, 1)->text(), "4");
            SaveScreenshot(display, "Wizard_SMPPreviousfrm");
            // Read-only cells in the form colour: month column 1600 twips, week columns 1100, rows 320.
            const auto& back = geometry.FormBackColour;
            for (auto* grid : {display->Grid, display->TotalsGrid})
                for (int r = 0; r < grid->rowCount(); ++r)
                    for (int c = 0; c < grid->columnCount(); ++c) {
                        SCOPED_TRACE(testing::Message() << grid->objectName().toStdString() << r << c);
                        EXPECT_FALSE(grid->item(r, c)->flags() & Qt::ItemIsEditable);
                        EXPECT_EQ(grid->item(r, c)->background().color(), QColor(back.R, back.G, back.B));
                    }
            EXPECT_EQ(display->Grid->columnWidth(0), common::ui::TwipsToPixelsX(1600, display));
            EXPECT_EQ(display->Grid->columnWidth(2), common::ui::TwipsToPixelsX(1100, display));
            EXPECT_EQ(display->Grid->rowHeight(11), common::ui::TwipsToPixelsY(320, display));
            // The week headings are wider than their columns: they show whole, on two lines.
            const QHeaderView* heading = display->Grid->horizontalHeader();
            for (int c = 1; c <= 2; ++c) {
                const QRect needs = heading->fontMetrics().boundingRect(
                    QRect(0, 0, display->Grid->columnWidth(c) - 4, 1000), Qt::AlignCenter | Qt::TextWordWrap,
                    display->Grid->horizontalHeaderItem(c)->text());
                EXPECT_GT(needs.height(), heading->fontMetrics().height()) << c;
                EXPECT_LE(needs.height(), heading->height()) << c;
            }
            EXPECT_EQ(display->TotalsGrid->item(0, 0)->text(), "4");
            EXPECT_EQ(display->TotalsGrid->item(0, 1)->text(), "0");
            EXPECT_EQ(display->focusWidget(), display->Cancel);
        }
        display->Cancel->click();
        Settle();
        EXPECT_EQ(Shown<statutory::ui::Wizard_SMPPreviousfrm>(), nullptr) << kind;
    }
}

TEST_F(StatutoryScreens, EarningsBelowTheLimitAndCountsOutOfRangeAreQuestioned) {
    auto* grid = OpenGrid(2);
    grid->OpenCell(RowOf(2), payrun::StatutoryPayColumn);
    auto* wizard = Shown<Wizard_SMP>();
    ASSERT_NE(wizard, nullptr);
    wizard->KindOption[1]->setChecked(true);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old1);
    wizard->OldAverageBox->setText("350.00");
    prompter.QueueAnswer(platform::Answer::No);
    wizard->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Employee does not qualify");
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old1);
    prompter.QueueAnswer(platform::Answer::Yes);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old2);
    wizard->HighWeeksBox->setText("2");
    wizard->HighWeeksBox->textEdited("2");
    EXPECT_EQ(wizard->WeeksAmountBox->text().trimmed(), "0.00");
    wizard->HighWeeksBox->setText("40000");
    wizard->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Number out of range");
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old2);
    wizard->CancelButton->click();
    Settle();

    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* ssp = Shown<Wizard_SSP>();
    ASSERT_NE(ssp, nullptr);
    ssp->DaysBox->setText("40000");
    ssp->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Number out of range");
    EXPECT_EQ(ssp->CurrentPage(), Wizard_SSP::Wizard_SSP1);
    EXPECT_EQ(p.Session.PayrunAdjustments[1].SSPDays, 0);
}

// The setup pages by keys: Enter in the average salary and Down from the return date go to Next, never
// Back, and the dates worked out from the first day show as soon as it is typed.
TEST_F(StatutoryScreens, MaternitySetupPagesByKeys) {
    TemporaryAdjustments_Mainfrm* grid = nullptr;
    auto* wizard = OpenMaternityWizard(grid);
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    wizard->KindOption[0]->setChecked(true);
    wizard->NextBtn->click();
    wizard->SchemeOption[0]->setChecked(true);
    wizard->NextBtn->click();
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP3);
    wizard->AverageBox->setFocus();
    QTest::keyClicks(wizard->AverageBox, "1500");
    QTest::keyClick(wizard->AverageBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    QTest::keyClick(wizard->NextBtn, Qt::Key_Return);
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP4);
    wizard->FirstDayBox->setFocus();
    QTest::keyClicks(wizard->FirstDayBox, "14/05/2007");
    QTest::keyClick(wizard->FirstDayBox, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), wizard->ReturnBox);
    EXPECT_EQ(wizard->CalculatedDates[3]->text(), "11 May 2008");
    EXPECT_EQ(wizard->ReturnBox->text().trimmed(), "11/05/2008");
    SaveScreenshot(wizard, "Wizard_SMP4_keys");
    QTest::keyClick(wizard->ReturnBox, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
}

// The four dates follow the first day whenever Next takes the focus: a day chosen on the calendar, or the
// box emptied there, shows at once, not only when Next is pressed. A return date already there stays.
TEST_F(StatutoryScreens, LeaveDatesFollowACalendarChoiceAsNextTakesTheFocus) {
    auto* wizard = OpenLeaveDatesPage();
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    auto* days = calendar.Calendar()->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);
    struct Case {
        QDate chosen; // none: Clear on the calendar
        std::array<const char*, 4> dates;
    };
    const Case cases[] = {
        {QDate(2007, 6, 4), {"15 Jul 2007", "02 Dec 2007", "02 Mar 2008", "01 Jun 2008"}},
        {QDate(), {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toString().toStdString());
        wizard->FirstDayBox->setFocus();
        QTest::keyClicks(wizard->FirstDayBox, "14/05/2007");
        QTest::keyClick(wizard->FirstDayBox, Qt::Key_Down);
        ASSERT_EQ(wizard->CalculatedDates[3]->text(), "11 May 2008");
        EXPECT_EQ(wizard->ReturnBox->text().trimmed(), "11/05/2008");
        QTest::keyClick(wizard->ReturnBox, Qt::Key_Up);
        QTest::keyClick(wizard->FirstDayBox, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), wizard->FirstDayCalendar);
        QTest::keyClick(wizard->FirstDayCalendar, Qt::Key_Space);
        ASSERT_TRUE(calendar.isVisible());
        if (c.chosen.isValid()) {
            calendar.Calendar()->setSelectedDate(c.chosen);
            QTest::keyClick(days, Qt::Key_Return);
        } else {
            calendar.ClearButton()->click();
        }
        EXPECT_FALSE(calendar.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(wizard->CalculatedDates[i]->text().toStdString(), c.dates[i]) << i;
        EXPECT_EQ(wizard->ReturnBox->text().trimmed(), "11/05/2008");
    }
}

// On the leave dates page and the calculation page each date's calendar button stands 1290 twips right of and
// 45 twips below its box's top-left corner, as on the keeping-in-touch dialog.
TEST_F(StatutoryScreens, LeaveDateCalendarButtonsStandAtTheirTwips) {
    auto* wizard = OpenLeaveDatesPage();
    ASSERT_NE(wizard, nullptr);
    const auto check = [wizard](const QWidget* box, const QWidget* button, const char* name) {
        const QPoint b = box->mapTo(wizard, QPoint(0, 0));
        const QPoint c = button->mapTo(wizard, QPoint(0, 0));
        std::cout << name << ": " << c.x() - b.x() << " px right, " << c.y() - b.y() << " px down\n";
        EXPECT_NEAR(c.x() - b.x(), common::ui::TwipsToPixelsX(1290, wizard), 1) << name;
        EXPECT_NEAR(c.y() - b.y(), common::ui::TwipsToPixelsY(45, wizard), 1) << name;
    };
    check(wizard->FirstDayBox, wizard->FirstDayCalendar, "first day");
    check(wizard->ReturnBox, wizard->ReturnCalendar, "return");
    wizard->FirstDayBox->setFocus();
    QTest::keyClicks(wizard->FirstDayBox, "14/05/2007");
    QTest::keyClick(wizard->FirstDayBox, Qt::Key_Down);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP5);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP6);
    check(wizard->CalcReturnBox, wizard->CalcReturnCalendar, "calculation page's return");
}

// By keys on the leave dates page: each caption's letter takes the keys to its own date box, wherever the
// box stands beside its calendar button, and no caption of any page shows its "&" or has a letter that
// reaches nothing.
TEST_F(StatutoryScreens, LeaveDateCaptionsTakeTheKeysToTheirBoxesByTheirLetters) {
    auto* wizard = OpenLeaveDatesPage();
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    const std::pair<Qt::Key, common::ui::EntryBox*> letters[] = {{Qt::Key_F, wizard->FirstDayBox},
                                                                 {Qt::Key_D, wizard->ReturnBox}};
    for (const auto& [letter, box] : letters) {
        wizard->NextBtn->setFocus();
        QTest::keyClick(wizard->NextBtn, letter, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), box) << QKeySequence(letter).toString().toStdString();
    }
    for (const auto& fault : screen_walker::LiteralAmpersands(wizard))
        ADD_FAILURE() << fault;
    for (const auto& fault : DeadAccessLetters(wizard))
        ADD_FAILURE() << fault;
}

namespace {
// The ways a clerk ends a screen without its OK: its Cancel, Escape, and the close box.
struct Ending {
    const char* How;
    std::function<void(QWidget*, QPushButton*)> End;
};
const Ending Endings[] = {
    {"Cancel", [](QWidget*, QPushButton* cancel) { cancel->click(); }},
    {"Escape",
     [](QWidget* screen, QPushButton*) {
         QApplication::setActiveWindow(screen);
         QTest::keyClick(screen->focusWidget() ? screen->focusWidget() : screen, Qt::Key_Escape);
     }},
    {"close box", [](QWidget* screen, QPushButton*) { screen->close(); }},
};
} // namespace

// However the diary and its dialogs end, the window they were opened from is given back with the keys on
// the control that opened them: the days page waits across the diary and its dialogs, the diary across a
// dialog; the diary's OK sends the keys on to Next.
TEST_F(StatutoryScreens, TheDiaryAndItsDialogsGiveTheirOpenerBackHoweverTheyEnd) {
    auto* grid = OpenGrid(2);
    ASSERT_NE(grid, nullptr);
    for (const Ending& ending : Endings) {
        SCOPED_TRACE(ending.How);
        grid->OpenCell(RowOf(1), payrun::SSPColumn);
        QPointer<Wizard_SSP> page = Shown<Wizard_SSP>();
        ASSERT_NE(page, nullptr);
        page->UseDiaryButton->click();
        QPointer<Wizard_SSPDiaryfrm> diary = Shown<Wizard_SSPDiaryfrm>();
        ASSERT_NE(diary, nullptr);
        EXPECT_FALSE(page->isEnabled());
        using statutory::ui::Wizard_SSPDiaryPreviousfrm;
        using statutory::ui::Wizard_SSPDiarySetDatesfrm;
        struct Dialog {
            const char* Name;
            std::function<void()> Open;
            QWidget* KeysBack;
        };
        const QPoint day = Wizard_SSPDiaryfrm::CellOfDate(D("15/05/2007"), diary->Model.Period());
        const Dialog dialogs[] = {
            {"Add", [&] { diary->AddButton->click(); }, diary->AddButton},
            {"Enter on a day",
             [&] {
                 QApplication::setActiveWindow(diary);
                 diary->CurrentDiary->setFocus();
                 diary->CurrentDiary->setCurrentCell(day.y(), day.x());
                 QTest::keyClick(diary->CurrentDiary, Qt::Key_Return);
             },
             diary->CurrentDiary},
            {"Previous", [&] { diary->PreviousButton->click(); }, diary->PreviousButton},
        };
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(d.Name);
            d.Open();
            QWidget* dialog = Shown<Wizard_SSPDiarySetDatesfrm>();
            QPushButton* cancel = dialog ? static_cast<Wizard_SSPDiarySetDatesfrm*>(dialog)->Cancel : nullptr;
            if (auto* previous = Shown<Wizard_SSPDiaryPreviousfrm>()) {
                dialog = previous;
                cancel = previous->Cancel;
            }
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(diary->isEnabled());
            ending.End(dialog, cancel);
            Settle();
            EXPECT_EQ(Shown<Wizard_SSPDiarySetDatesfrm>(), nullptr);
            EXPECT_EQ(Shown<Wizard_SSPDiaryPreviousfrm>(), nullptr);
            EXPECT_TRUE(diary->isEnabled());
            EXPECT_FALSE(page->isEnabled());
            EXPECT_EQ(diary->focusWidget(), d.KeysBack);
        }
        ending.End(diary, diary->Cancel);
        Settle();
        ASSERT_FALSE(diary);
        EXPECT_TRUE(page->isEnabled());
        EXPECT_EQ(page->focusWidget(), page->UseDiaryButton);
        page->UseDiaryButton->click();
        diary = Shown<Wizard_SSPDiaryfrm>();
        ASSERT_NE(diary, nullptr);
        diary->OK->click();
        Settle();
        EXPECT_TRUE(page->isEnabled());
        EXPECT_EQ(page->focusWidget(), page->NextBtn);
        page->CancelButton->click();
        Settle();
    }
}

// The weeks display of the weekly scheme and the keeping-in-touch days give their page back however they
// end: the display with Next ready, the days dialog without its OK on the button that opened it.
TEST_F(StatutoryScreens, StatutoryPayDialogsGiveTheirPageBackHoweverTheyEnd) {
    auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
    statutory::SetLeaveDates(nurse, D("14/05/2007"), D("11/05/2008"));
    nurse.StatutoryPayAverageSalary = 1600;
    p.Session.Data.WriteEmployeeRecord(1, nurse);
    auto* grid = OpenGrid(8);
    ASSERT_NE(grid, nullptr);
    struct Dialog {
        const char* Name;
        std::function<Wizard_SMP*()> OpenPage;
        QPushButton* Wizard_SMP::*Button;
        QPushButton* Wizard_SMP::*KeysBack;
    };
    const Dialog dialogs[] = {
        {"Wizard_SMPPreviousfrm", [&] { return OpenOldWeeksPage(grid, 1, 0); }, &Wizard_SMP::ExamineButton,
         &Wizard_SMP::NextBtn},
        {"Wizard_SMP_KITdays",
         [&]() -> Wizard_SMP* {
             grid->OpenCell(RowOf(1), payrun::StatutoryPayColumn);
             auto* pay = Shown<Wizard_SMP>();
             for (int next = 0; pay && next < 3; ++next)
                 pay->NextBtn->click();
             if (pay) pay->CalculateButton->click();
             return pay && pay->CurrentPage() == Wizard_SMP::Wizard_SMP7 ? pay : nullptr;
         },
         &Wizard_SMP::KITButton, &Wizard_SMP::KITButton},
    };
    auto shown = [](const char* name) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    };
    for (const Dialog& d : dialogs)
        for (const Ending& ending : Endings) {
            SCOPED_TRACE(std::string(d.Name) + " " + ending.How);
            QPointer<Wizard_SMP> page = d.OpenPage();
            ASSERT_NE(page, nullptr);
            (page->*d.Button)->click();
            QWidget* dialog = shown(d.Name);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(page->isEnabled());
            QPushButton* cancel = nullptr;
            for (auto* b : dialog->findChildren<QPushButton*>())
                if (b->text() == "Cancel") cancel = b;
            ASSERT_NE(cancel, nullptr);
            ending.End(dialog, cancel);
            Settle();
            EXPECT_EQ(shown(d.Name), nullptr);
            EXPECT_TRUE(page->isEnabled());
            EXPECT_EQ(page->focusWidget(), page->*d.KeysBack);
            page->CancelButton->click();
            Settle();
        }
}

// The dates page's Next checks in a fixed order: the blank start, the blank return, then each date's
// characters and its value, then the order of the two; a return on the first day is accepted.
TEST_F(StatutoryScreens, LeaveDatesAreCheckedInOrderAtNext) {
    auto* wizard = OpenLeaveDatesPage();
    ASSERT_NE(wizard, nullptr);
    struct Case {
        const char *first, *back, *title, *firstText;
        QWidget* focus;
    };
    const Case cases[] = {
        {"", "", "No Start Date", "You have failed to add a date for the start", wizard->FirstDayBox},
        // No valid start gives no 52-week date to fill in: the blank return is named first.
        {"31/02/2007", "", "No return to work date", "You have failed to add a date for the end",
         wizard->ReturnBox},
        {"14.05.2007", "11/05/2008", "Error in date.", "You have entered the date in the wrong format.",
         wizard->FirstDayBox},
        {"31/02/2007", "11/05/2008", "Error in Date Format", "You have entered the start date",
         wizard->FirstDayBox},
        {"14/05/2007", "11-05-2008", "Error in date.", "You have entered the date in the wrong format.",
         wizard->ReturnBox},
        {"14/05/2007", "31/13/2008", "Error in Date Format", "You have entered the return to work date",
         wizard->ReturnBox},
        {"14/05/2007", "13/05/2007", "Return date is wrong", "The maternity start date is later", nullptr},
    };
    QApplication::setActiveWindow(wizard);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.back);
        // The clerk has reached Next: the boxes were left before, so only Next's own checks speak.
        wizard->FirstDayBox->clear();
        wizard->ReturnBox->clear();
        wizard->NextBtn->setFocus();
        wizard->FirstDayBox->setText(c.first);
        wizard->ReturnBox->setText(c.back);
        const size_t shown = prompter.History().size();
        wizard->NextBtn->click();
        ASSERT_EQ(prompter.History().size(), shown + 1);
        EXPECT_EQ(prompter.History().back().Title, c.title);
        EXPECT_EQ(prompter.History().back().Text.rfind(c.firstText, 0), 0u) << prompter.History().back().Text;
        EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP4);
        if (c.focus) {
            EXPECT_EQ(wizard->focusWidget(), c.focus);
        }
    }
    EXPECT_TRUE(p.Session.Data.ReadEmployeeRecordRaw(1).MaternityStartDate.IsBlank()); // nothing stored
    wizard->FirstDayBox->setText("14/05/2007");
    wizard->ReturnBox->setText("14/05/2007");
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP5);
    EXPECT_EQ(p.Session.Data.ReadEmployeeRecordRaw(1).ReturnToWorkDate.Trimmed(), "14/05/2007");
}

// Escape past the first page asks before dropping what was set up, No (the default) keeps the wizard on
// its page; on the first page it just leaves.
// Cancel and Escape close the wizard on any page without a question: what earlier pages wrote stays
// written, so there is nothing to lose.
TEST_F(StatutoryScreens, MaternityWizardEscapeClosesWithoutAQuestion) {
    for (int nexts : {0, 2}) {
        SCOPED_TRACE(nexts);
        TemporaryAdjustments_Mainfrm* grid = nullptr;
        QPointer<Wizard_SMP> wizard = OpenMaternityWizard(grid);
        ASSERT_NE(wizard, nullptr);
        QApplication::setActiveWindow(wizard);
        wizard->KindOption[0]->setChecked(true);
        wizard->SchemeOption[0]->setChecked(true);
        for (int n = 0; n < nexts; ++n)
            wizard->NextBtn->click();
        prompter.Clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : wizard.data(),
                        Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(prompter.History().empty());
        EXPECT_FALSE(wizard && wizard->isVisible());
        TearDown(); // the grid closed before the next opens
    }
}

namespace {
// The page shows this text in one of its labels.
bool Says(QWidget* page, const QString& text) {
    for (auto* label : page->findChildren<QLabel*>())
        if (label->text() == text) return true;
    return false;
}
} // namespace

TEST_F(StatutoryScreens, AdoptionPagesSayAdoptionAndTheDatesHaveCalendars) {
    TemporaryAdjustments_Mainfrm* grid = nullptr;
    auto* wizard = OpenMaternityWizard(grid);
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    wizard->KindOption[2]->setChecked(true);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP1);
    auto* page = wizard->Pages->currentWidget();
    EXPECT_TRUE(Says(page, "Step 1 - New or Old Adoption Scheme"));
    EXPECT_TRUE(Says(page,
                     "Several important changes were made to the way that the Statutory Adoption scheme "
                     "should operate. "));
    EXPECT_TRUE(Says(page,
                     "On this screen you nust choose if you want to use the OLD method of SAP calculation "
                     "because the SAP period started before 5th April."));
    EXPECT_EQ(wizard->SchemeOption[1]->text(), "Adoption leave which started prior to April 2007.");
    SaveScreenshot(wizard, "Wizard_SAP1");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP2);
    EXPECT_TRUE(Says(wizard->Pages->currentWidget(), "Step 2  -  Design of SAP period"));
    EXPECT_FALSE(wizard->SetupOption[1]->isEnabled()); // no leave set up yet
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP3);
    EXPECT_TRUE(Says(wizard->Pages->currentWidget(), "Step 2(a) - The Average Salary for SAP"));
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP4);
    page = wizard->Pages->currentWidget();
    EXPECT_TRUE(Says(page, "First day of Adoption Leave"));
    EXPECT_TRUE(Says(page, "Last day of 6 week adoption leave "));
    EXPECT_EQ(QApplication::focusWidget(), wizard->FirstDayBox);
    // The calendar opens for its own box; Enter in the first-day box goes to Next, Down to the return date.
    wizard->FirstDayCalendar->click();
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    EXPECT_TRUE(calendar.isVisible());
    EXPECT_EQ(calendar.CalendarTargetBox.data(), wizard->FirstDayBox);
    calendar.CancelButton()->click();
    wizard->FirstDayBox->setFocus();
    QTest::keyClicks(wizard->FirstDayBox, "14/05/2007");
    QTest::keyClick(wizard->FirstDayBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    EXPECT_EQ(wizard->ReturnBox->text().trimmed(), "11/05/2008");
    // Leaving a date box checks it: no date empties it and keeps the focus; a year before 1920 moves on.
    wizard->ReturnBox->setFocus();
    QTest::keyClicks(wizard->ReturnBox, "31/02/2008");
    QTest::keyClick(wizard->ReturnBox, Qt::Key_Up);
    EXPECT_EQ(Titles().back(), "Error in Date Format");
    EXPECT_TRUE(wizard->ReturnBox->text().trimmed().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), wizard->ReturnBox);
    QTest::keyClicks(wizard->ReturnBox, "11/05/1908");
    QTest::keyClick(wizard->ReturnBox, Qt::Key_Up);
    EXPECT_EQ(wizard->ReturnBox->text().trimmed(), "11/05/2008");
    SaveScreenshot(wizard, "Wizard_SAP4");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP5);
    EXPECT_TRUE(wizard->windowTitle().startsWith("Wizard for Adoption Maternity Pay - "));
    EXPECT_EQ(wizard->PayList[1]->itemText(1), "Half salary plus SAP");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP6);
    EXPECT_EQ(wizard->ReachedLine[0]->text(), "You have entered enough information to allow the Wizard to "
                                              "calculate the adoption payments this month.");
    EXPECT_NE(wizard->CalcReturnCalendar, nullptr);
    SaveScreenshot(wizard, "Wizard_SAP6");
    EXPECT_TRUE(WhollyOnScreen(*wizard));
}

TEST_F(StatutoryScreens, OldSchemeStepsFourAndFiveByKeys) {
    TemporaryAdjustments_Mainfrm* grid = nullptr;
    auto* wizard = OpenMaternityWizard(grid);
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    wizard->KindOption[0]->setChecked(true);
    wizard->NextBtn->click();
    wizard->SchemeOption[1]->setChecked(true);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old1);
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old2);
    EXPECT_EQ(QApplication::focusWidget(), wizard->HighWeeksBox);
    QTest::keyClicks(wizard->HighWeeksBox, "4"); // the first key replaces the 0 shown
    EXPECT_EQ(wizard->HighWeeksBox->text(), "4");
    EXPECT_NE(wizard->WeeksAmountBox->text().trimmed(), "0.00");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old3);
    auto* page = wizard->Pages->currentWidget();
    EXPECT_TRUE(Says(page, "Step 4  -  SMP Calculations"));
    EXPECT_TRUE(Says(page, "SMP payment this month (set in previous screen)"));
    EXPECT_TRUE(Says(page, "Payment this month (including SMP)"));
    // Each option, chosen by Enter too, puts the focus where it is needed (never straight on to Next).
    wizard->OldOption[3]->setFocus();
    QTest::keyClick(wizard->OldOption[3], Qt::Key_Return);
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_Old3);
    EXPECT_TRUE(wizard->OldOption[3]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), wizard->OldPaymentBox);
    EXPECT_TRUE(wizard->OtherPayLabel->isVisibleTo(page));
    QTest::keyClick(wizard->OldPaymentBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    wizard->OldOption[4]->click();
    EXPECT_EQ(QApplication::focusWidget(), wizard->OldExtraBox);
    EXPECT_TRUE(wizard->AddPaymentLabel->isVisibleTo(page));
    QTest::keyClicks(wizard->OldExtraBox, "100");
    QTest::keyClick(wizard->OldExtraBox, Qt::Key_Right); // past the made-up total to Next
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    SaveScreenshot(wizard, "Wizard_SMP_Old3_option4");
    wizard->OldOption[0]->click();
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    QTest::mouseClick(wizard->OldPaymentBox, Qt::LeftButton);
    EXPECT_EQ(Titles().back(), "Cannot change.");
    EXPECT_NE(prompter.History().back().Text.find("the fourth option will allow you to enter any payment"),
              std::string::npos);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    wizard->NextBtn->click(); // an NHS member paid less than her salary: step 5
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SMP::Wizard_SMP_old4);
    page = wizard->Pages->currentWidget();
    EXPECT_TRUE(Says(page, "Step 5  -  SMP Calculations"));
    EXPECT_TRUE(Says(page, "NHS PensionRules about SMP"));
    EXPECT_TRUE(Says(page, "This is the correct setting for SMP."));
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    SaveScreenshot(wizard, "Wizard_SMP_old4");
}

namespace {
// Where the text of a box stands, measured on the box as drawn: the columns from the box's left and
// right edges to the nearest dark pixel (text) on the middle rows.
std::pair<int, int> TextGaps(QWidget* box) {
    const QImage image = box->grab().toImage();
    int left = image.width(), right = image.width();
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::min(right, image.width() - 1 - x);
            }
    return {left, right};
}
} // namespace

// The right click's dates and the previous PIW's waiting days stand at the right of their boxes as shown.
TEST_F(StatutoryScreens, PeriodDialogsShowTheirFiguresRightAligned) {
    auto* grid = OpenGrid(2);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    Shown<Wizard_SSP>()->UseDiaryButton->click();
    auto* diary = Shown<Wizard_SSPDiaryfrm>();
    ASSERT_NE(diary, nullptr);
    diary->SetPeriod(D("14/05/2007"), D("18/05/2007"));
    const QPoint day = Wizard_SSPDiaryfrm::CellOfDate(D("16/05/2007"), 2);
    diary->OpenSetDates(day.y(), day.x(), false);
    auto* dates = Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>();
    ASSERT_NE(dates, nullptr);
    QApplication::processEvents();
    for (auto* box : dates->DateBox) {
        ASSERT_FALSE(box->text().trimmed().isEmpty());
        const auto [left, right] = TextGaps(box);
        // A date nearly fills its box: whole, and ending at the box's right.
        EXPECT_LT(right, 12) << box->text().toStdString();
        EXPECT_GE(left, 2) << box->text().toStdString();
    }
    dates->Cancel->click();
    Settle();
    diary->OpenPrevious();
    auto* previous = Shown<statutory::ui::Wizard_SSPDiaryPreviousfrm>();
    ASSERT_NE(previous, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(previous->DateBox[1]->text().trimmed(), "0");
    const auto [left, right] = TextGaps(previous->DateBox[1]);
    EXPECT_LT(right, 12);
    EXPECT_GT(left, 2 * right);
    previous->Cancel->click();
    Settle();
}

// Every page of the statutory pay and SSP wizards, for each kind of pay, member of the pension scheme or
// not, and in every state its ticks and options lead to: no access letter leads to two controls.
TEST_F(StatutoryScreens, EveryWizardPageGivesEachAccessLetterToOneControl) {
    for (const std::int16_t member : {1, 2}) {
        auto nurse = p.Session.Data.ReadEmployeeRecordRaw(1);
        nurse.PensionScheme = member;
        p.Session.Data.WriteEmployeeRecord(1, nurse);
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(testing::Message() << "member " << member << ", kind " << kind);
            TemporaryAdjustments_Mainfrm* grid = nullptr;
            auto* wizard = OpenMaternityWizard(grid);
            ASSERT_NE(wizard, nullptr);
            p.Session.CurrentEmployee.PensionScheme = member;
            QApplication::setActiveWindow(wizard);
            wizard->KindOption[static_cast<size_t>(kind)]->setChecked(true);
            for (int page = Wizard_SMP::Wizard_SMP1; page <= Wizard_SMP::Wizard_SMP_old4; ++page) {
                wizard->ShowPage(static_cast<Wizard_SMP::Page>(page));
                for (const auto& shared : SharedAccessLettersInEveryState(wizard))
                    ADD_FAILURE() << "page " << page << ": " << shared;
            }
            wizard->close();
            grid->close();
            Settle();
        }
    }
    auto* grid = OpenGrid(2);
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* ssp = Shown<Wizard_SSP>();
    ASSERT_NE(ssp, nullptr);
    for (int page = Wizard_SSP::Wizard_SSP0; page <= Wizard_SSP::Wizard_SSP3; ++page) {
        ssp->ShowPage(static_cast<Wizard_SSP::Page>(page));
        for (const auto& shared : SharedAccessLettersInEveryState(ssp))
            ADD_FAILURE() << "SSP page " << page << ": " << shared;
    }
}
