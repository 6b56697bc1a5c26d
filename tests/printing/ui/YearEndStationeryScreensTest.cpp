/*
 * Drives the year-end print screens as a user would and checks what reaches the paper, the message
 * box and the practice settings. The fixture fills a temporary data set, and its Context links the
 * screens to a scripted prompter and a recording canvas. A test opens a screen, sets options,
 * calls the click methods or sends keys, then reads the recorded texts and the last message.
 * Recordings pile up until ClearCalls, so a test that prints twice clears between prints. The
 * practice lives twice, in Session and in the settings file, and several tests compare the two.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "platform/DocumentSeries.h"
#include "printing/RecordedText.h"
#include "printing/ui/End0fYear_P60onBlankPaperFrm.h"
#include "printing/ui/EndofYear_PrintP14P60frm.h"
#include "printing/ui/EndofYear_SingleSheetP60frm.h"
#include "printing/ui/EndofYear_TypeofP60Frm.h"
#include "printing/ui/PositionCorrections.h"
#include "printing/ui/YearEndStationeryScreens.h"

using namespace printing::ui;
using printing::LaserSheetLayout;

namespace {

// Two employees, a partner between them, and their year totals.
struct StationeryScreens : ::testing::Test {
    // Members are built in this order: Session opens the data set inside Folder, and Context takes
    // Session and Prompter. Folder therefore has to stay first, which also makes it the last to be
    // destroyed.
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    platform::RecordingCanvas Printed;
    int Chosen = 0; // how often a printer or file was chosen
    // The printer callback captures this fixture, so a screen holding the Context must not print
    // after the test has ended. As it counts its calls in Chosen, a print refused before a printer
    // was asked for leaves the count unchanged.
    StationeryScreenContext Context{{Session,
                                     Prompter,
                                     [] {},
                                     [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                                         ++Chosen;
                                         // Stands for the chosen printer, drawing onto the test's recording.
                                         return std::make_unique<platform::DocumentSeries>(Printed);
                                     },
                                     {},
                                     {},
                                     nullptr},
                                    {}};

    // Session already exists when this body runs, so the same settings go both to the file and
    // into Session.Practice. Starting equal, the two copies later show which of them a screen has
    // changed.
    StationeryScreens() {
        TestApp();
        store::PracticeSettings practice;
        practice.PracticeName = "Riverside Surgery";
        practice.TaxOfficeNumber = "123";
        practice.EmployerPAYEReference = "AB456";
        practice.PrintShading = 0;
        // Up and left are negative, down and right positive, in millimetres. Neither value is
        // zero, so a screen that took over the stored offsets would show up in the tests.
        practice.FormVerticalOffset = -1.5f;
        practice.FormHorizontalOffset = 2;
        store::WritePracticeSettings(OpenDataSet(Folder.Path), practice);
        Session.Practice = practice;
        Employ(1, "Baker", 1);
        // Type 7 makes Cole the partner whom the prints leave out. Standing between the other two,
        // Cole makes list position and employee slot differ: Dale is entry 1 of the list but
        // employee 3.
        Employ(2, "Cole", 7);
        Employ(3, "Dale", 1);
    }

    void Employ(int slot, const std::string& surname, short type) {
        store::EmployeeRecord e;
        // The record is cleared first so that the fields not set below hold their blank values and
        // not whatever was in memory.
        store::ClearEmployeeRecord(e);
        store::SetInUse(e.InUse, true);
        e.EmployeeType = type;
        e.Forename.Set("Ann");
        e.Surname.Set(surname);
        e.NINumber.Set("AB123456C");
        e.TaxCode.Set("522L");
        Session.Data.WriteEmployeeRecord(slot, e);
        // The totals have an in-use mark of their own, apart from the employee's, and are written
        // for period 12, the end of the year. Pay is 1000 times the slot: 1000, 2000 and 3000.
        store::TotalsRecord t = store::BlankTotals();
        store::SetInUse(t.InUse, true);
        t.TaxablePayToDate = 1000.0 * slot;
        t.EarningsAtLELToDate[0] = 4524;
        Session.Data.WriteEmployeeTotals(slot, 12, t);
    }

    // Shortcuts such as F2 and Escape reach the active window only.
    static bool Active(QWidget* screen) {
        QApplication::setActiveWindow(screen);
        // False after the wait has run out. Callers assert on it, as key presses sent to an
        // inactive window would make the later checks fail for the wrong reason.
        return QTest::qWaitForWindowActive(screen);
    }
    // A copy of the texts recorded since the last ClearCalls, so it has to be fetched again after
    // a further print.
    std::vector<platform::PrintCall> Texts() const {
        return Printed.CallsOf(platform::PrintCall::Kind::Text);
    }
    bool PrintedText(const std::string& text) const { return HasText(Texts(), text); }
    // Gives "Title: Text" of the latest message, or an empty string if there was none. ClearCalls
    // does not touch this history, so an earlier message stays the last one until another is
    // shown.
    std::string LastMessage() const {
        return Prompter.History().empty()
                   ? std::string()
                   : Prompter.History().back().Title + ": " + Prompter.History().back().Text;
    }
};

// Prints a test page twice and then the real sheets from one screen, to show that typed
// corrections move both alike and stay in the session without reaching the file.
TEST_F(StationeryScreens, LaserSheetsOpenWithoutCorrectionsKeepTypedOnesAndPrintEveryoneButPartners) {
    auto* screen = OpenLaserSummaries(Context, LaserSheetLayout::Landscape, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "End-of-Year Summaries on Laser Sheets - LANDSCAPE version");
    EXPECT_TRUE(screen->Employees->SingleOption[0]->isChecked());
    EXPECT_FALSE(screen->Employees->EmployeeFrame->isEnabled());
    // The practice holds 1.5 mm up and 2 mm right, yet the boxes open empty: a test page printed at once
    // stands where the form has it.
    auto* c = screen->Corrections;
    EXPECT_TRUE(c->updownoption[0]->isChecked());
    EXPECT_EQ(c->UpDownBox->text(), "");
    EXPECT_TRUE(c->rightleftoption[0]->isChecked());
    EXPECT_EQ(c->rightleftbox->text(), "");
    SaveScreenshot(screen, "EndofYear_PrintP14P60frm");
    // With both boxes empty the test field must stand at exactly 217.5, 11.5. Had the stored
    // offsets been applied, it would be at 219.5, 10.
    ASSERT_TRUE(screen->PrintTest_Click());
    EXPECT_EQ(TextAtOr(Texts(), 217.5, 11.5), "XXXXX");
    Printed.ClearCalls();

    // Down 2.5 and left 1: the test page moves by them and the practice takes them in memory; the settings
    // file keeps its own until the practice settings are next saved.
    c->updownoption[1]->setChecked(true);
    c->UpDownBox->setText("2.5");
    c->rightleftoption[0]->setChecked(true);
    c->rightleftbox->setText("1");
    ASSERT_TRUE(screen->PrintTest_Click());
    // Left 1 is taken from the first coordinate and down 2.5 added to the second: 216.5, 14.
    EXPECT_EQ(TextAtOr(Texts(), 217.5 - 1, 11.5 + 2.5), "XXXXX"); // the tax office number's field
    EXPECT_EQ(Session.Practice.FormVerticalOffset, 2.5f);
    EXPECT_EQ(Session.Practice.FormHorizontalOffset, -1.0f);
    // A data set opened afresh reads the file itself; Session.Practice would give back the values
    // just typed.
    const auto stored = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
    EXPECT_EQ(stored.FormVerticalOffset, -1.5f);
    EXPECT_EQ(stored.FormHorizontalOffset, 2.0f);

    // Without this the test page's texts would still be in the recording when the real sheets are
    // checked.
    Printed.ClearCalls();
    ASSERT_TRUE(screen->ok_Click());
    EXPECT_TRUE(PrintedText("Baker"));
    EXPECT_TRUE(PrintedText("Dale"));
    EXPECT_FALSE(PrintedText("Cole"));
    // The real sheet takes the same corrections as the test page: 37.5 - 1 = 36.5 and 53.9 + 2.5 =
    // 56.4.
    EXPECT_EQ(TextAtOr(Texts(), 37.5 - 1, 53.9 + 2.5), "Baker");
    EXPECT_TRUE(Prompter.History().empty()) << LastMessage();
    screen->close();
}

// Keyboard alone: the single-employee option, an employee from the list, F2 to print, Escape to leave.
TEST_F(StationeryScreens, LaserSheetsForOneEmployeeByKeyboard) {
    auto* screen = OpenLaserSummaries(Context, LaserSheetLayout::Portrait, nullptr);
    EXPECT_EQ(screen->windowTitle(), "End-of-Year Summaries on Laser Sheets - PORTRAIT version");
    ASSERT_TRUE(Active(screen));

    // The single option with no employee chosen yet.
    screen->Employees->SingleOption[1]->setFocus();
    QTest::keyClick(screen->Employees->SingleOption[1], Qt::Key_Space);
    ASSERT_TRUE(screen->Employees->SingleOption[1]->isChecked());
    ASSERT_TRUE(screen->Employees->EmployeeFrame->isEnabled());
    // Two entries for three employees: the partner is not offered.
    ASSERT_EQ(screen->Employees->Combo2->count(), 2);
    EXPECT_EQ(screen->Employees->Combo2->itemText(0), QString(11, ' ') + "Ann Baker"); // padded to 20
    QTest::keyClick(screen, Qt::Key_F2);
    EXPECT_EQ(LastMessage(), "Selection Error: You have not selected an employee.");
    // The missing choice is reported before a printer is asked for, so the count is still 0.
    EXPECT_EQ(Chosen, 0);

    screen->Employees->Combo2->setFocus();
    // The list starts with nothing chosen, index -1, so the first Down gives entry 0 and the
    // second entry 1, which is Dale.
    QTest::keyClick(screen->Employees->Combo2, Qt::Key_Down);
    QTest::keyClick(screen->Employees->Combo2, Qt::Key_Down);
    ASSERT_EQ(screen->Employees->Combo2->currentIndex(), 1);
    QTest::keyClick(screen, Qt::Key_F2);
    EXPECT_EQ(Chosen, 1);
    EXPECT_TRUE(PrintedText("Dale"));
    EXPECT_FALSE(PrintedText("Baker"));

    // Closing may hide the window or delete it. QPointer turns null on deletion, so the check
    // after Settle accepts either without touching a dead object.
    QPointer<QWidget> alive = screen;
    QTest::keyClick(screen, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(!alive || !alive->isVisible());
}

// After landscape summaries Cancel has the focus (the portrait design leaves it where it was); the
// employee list is white while it can be chosen from and the form's colour while it is out of use.
TEST_F(StationeryScreens, LaserSummariesFocusAndTheListsColour) {
    for (const auto layout : {LaserSheetLayout::Landscape, LaserSheetLayout::Portrait}) {
        auto* screen = OpenLaserSummaries(Context, layout, nullptr);
        ASSERT_TRUE(Active(screen));
        auto* list = screen->Employees->Combo2;
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(192, 192, 192));
        screen->Employees->SingleOption[1]->click();
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(Qt::white));
        screen->Employees->SingleOption[0]->click();
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(192, 192, 192));
        // The focus is put on ok first, so that finding it on Cancel afterwards can be due to the
        // print alone.
        screen->ok->setFocus();
        screen->ok->click();
        EXPECT_TRUE(PrintedText("Baker"));
        // Compares two truths: in landscape Cancel must have the focus, in portrait it must not.
        EXPECT_EQ(screen->focusWidget() == screen->Cancel, layout == LaserSheetLayout::Landscape);
        screen->close();
        // Both passes share one recording; left uncleared, Baker from the landscape print would
        // satisfy the portrait check too.
        Printed.ClearCalls();
    }
}

// Frees slots 1 and 3 but keeps the partner in slot 2, who alone does not count as an employee to
// print for.
TEST_F(StationeryScreens, NoEmployeesOnThePayroll) {
    for (int slot : {1, 3}) {
        auto e = Session.Data.ReadEmployeeRecord(slot);
        store::SetInUse(e.InUse, false);
        Session.Data.WriteEmployeeRecord(slot, e);
    }
    EndofYear_SingleSheetP60frm screen(Context);
    screen.Employees->SingleOption_Click(1);
    EXPECT_EQ(LastMessage(), "Error: There are no employees on the payroll.");
    // Asking for a single employee is turned down: the frame stays disabled and the list empty.
    EXPECT_FALSE(screen.Employees->EmployeeFrame->isEnabled());
    EXPECT_EQ(screen.Employees->Combo2->count(), 0);
}

TEST_F(StationeryScreens, SingleSheetP60sMovedByTheCorrections) {
    auto* screen = OpenSingleSheetP60s(Context, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Employee P60s");
    EXPECT_EQ(screen->Employees->SingleOption[0]->text(), "P60 for ALL employees");
    SaveScreenshot(screen, "EndofYear_SingleSheetP60frm");
    auto* c = screen->Corrections;
    // Opened with "up" and "left" chosen and both boxes empty, whatever the practice holds.
    EXPECT_TRUE(c->updownoption[0]->isChecked());
    EXPECT_TRUE(c->rightleftoption[0]->isChecked());
    EXPECT_TRUE(c->UpDownBox->text().isEmpty());
    EXPECT_TRUE(c->rightleftbox->text().isEmpty());
    c->updownoption[1]->setChecked(true);
    c->UpDownBox->setText("2.0");
    c->rightleftoption[0]->setChecked(true);
    c->rightleftbox->setText("1.5");
    ASSERT_TRUE(screen->ok_Click());
    // Every P60 2 mm lower and 1.5 mm further left.
    EXPECT_EQ(TextAtOr(Texts(), 126.5 - 1.5, 12.5 + 2), "Baker");
    EXPECT_TRUE(PrintedText("Dale"));
    EXPECT_FALSE(PrintedText("Cole"));

    Printed.ClearCalls();
    // Up is chosen with an empty box while left 1.5 stays typed, so the test field keeps its
    // sideways shift and returns to the form's own height.
    c->updownoption[0]->setChecked(true);
    c->UpDownBox->setText("");
    ASSERT_TRUE(screen->PrintTest_Click());
    // An empty box is no correction whatever direction is chosen.
    EXPECT_EQ(TextAtOr(Texts(), 126.5 - 1.5, 12.5), "XXXXXXXXXXXXXX");
    // The empty box puts zero into the session in place of the practice's -1.5, so it does not
    // fall back to the stored offset.
    EXPECT_EQ(Session.Practice.FormVerticalOffset, 0.0f);
    // Neither print wrote the settings file.
    const auto stored = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
    EXPECT_EQ(stored.FormVerticalOffset, -1.5f);
    EXPECT_EQ(stored.FormHorizontalOffset, 2.0f);
    screen->close();
}

// Shading chosen here affects the boxes drawn but, unlike the position corrections, is not left
// behind in the session. The second half checks the two refusals in the order in which the screen
// makes them.
TEST_F(StationeryScreens, BlankPaperShadingHoldsForThePrintOnly) {
    auto* screen = OpenP60sOnBlankPaper(Context, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Printing P60s");
    EXPECT_TRUE(screen->Employees->SingleOption[0]->isChecked());
    EXPECT_TRUE(screen->ShadingOption[1]->isChecked()); // the practice prints without shading
    SaveScreenshot(screen, "End0fYear_P60onBlankPaperFrm");

    screen->ShadingOption[0]->setChecked(true);
    ASSERT_TRUE(screen->OK_Click());
    EXPECT_TRUE(PrintedText("Baker"));
    EXPECT_TRUE(PrintedText("Dale"));
    // One box filled with the grey 230, 230, 230 is enough to show that the print was shaded
    // although the practice has shading off.
    bool grey = false;
    for (const auto& box : Printed.CallsOf(platform::PrintCall::Kind::Box))
        grey = grey || box.Fill == platform::PrintColour{230, 230, 230};
    EXPECT_TRUE(grey);
    EXPECT_EQ(Session.Practice.PrintShading, 0);
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings.PrintShading, 0);

    Printed.ClearCalls();
    screen->Employees->SingleOption_Click(1);
    EXPECT_FALSE(screen->OK_Click());
    EXPECT_EQ(LastMessage(), "Selection Error: You have not selected an employee.");
    // Choosing an employee gets past the first check, so that the missing shading option can be
    // the one reported.
    screen->Employees->Combo2->setCurrentIndex(0);
    for (auto* o : screen->ShadingOption) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity
        // goes first; otherwise one option would stay chosen.
        o->setAutoExclusive(false);
        o->setChecked(false);
    }
    EXPECT_FALSE(screen->OK_Click());
    EXPECT_EQ(LastMessage(), "Selection Error: You have not selected a 'shading' option.");
    // Neither refused print drew any text.
    EXPECT_TRUE(Texts().empty());
    screen->close();
}

// One chooser stays open while its three options are tried in turn. Opened points to the screen
// opened last, and qobject_cast gives null if that screen is of another class, so the casts prove
// which screen each option leads to.
TEST_F(StationeryScreens, ChooserOpensEachLayoutsScreen) {
    auto* chooser = OpenP60LayoutChooser(Context, nullptr);
    EXPECT_EQ(chooser->windowTitle(), "Printing of Employee P60s");
    EXPECT_TRUE(chooser->P14Option[0]->isChecked());
    SaveScreenshot(chooser, "EndofYear_TypeofP60Frm");

    ASSERT_TRUE(chooser->OK_Click());
    auto* blank = qobject_cast<End0fYear_P60onBlankPaperFrm*>(chooser->Opened.data());
    ASSERT_NE(blank, nullptr);
    ASSERT_TRUE(Active(blank));
    EXPECT_TRUE(blank->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), blank->OK);
    blank->close();
    Settle();

    chooser->P14Option[1]->setChecked(true);
    ASSERT_TRUE(chooser->OK_Click());
    auto* single = qobject_cast<EndofYear_SingleSheetP60frm*>(chooser->Opened.data());
    ASSERT_NE(single, nullptr);
    ASSERT_TRUE(Active(single));
    EXPECT_EQ(QApplication::focusWidget(), single->PrintTest);
    single->close();

    // The P60 part of the laser sheets is only in the portrait design.
    chooser->P14Option[2]->setChecked(true);
    ASSERT_TRUE(chooser->OK_Click());
    auto* laser = qobject_cast<EndofYear_PrintP14P60frm*>(chooser->Opened.data());
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->Layout(), LaserSheetLayout::Portrait);
    EXPECT_EQ(laser->windowTitle(), "End-of-Year Summaries on Laser Sheets - PORTRAIT version");
    laser->close();

    // The options are exclusive, so this is the way to reach the state with none chosen.
    for (auto* o : chooser->P14Option) {
        o->setAutoExclusive(false);
        o->setChecked(false);
    }
    EXPECT_FALSE(chooser->OK_Click());
    EXPECT_EQ(LastMessage(), "Error: You have failed to select an option.");

    // The screens opened above took the activation, so the chooser needs it back before Escape can
    // reach it.
    ASSERT_TRUE(Active(chooser));
    QPointer<QWidget> alive = chooser;
    QTest::keyClick(chooser, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(!alive || !alive->isVisible());
}

} // namespace
