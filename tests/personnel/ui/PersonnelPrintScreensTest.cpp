// The absence year view, the lists' Print buttons and the print menu's lists and booklet cards, as the
// operator uses them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "SubScreenFixture.h"
#include "personnel/Booklet.h"
#include "personnel/ui/EmployeeListsCard.h"
#include "personnel/ui/IndividualSummaryCard.h"
#include "personnel/ui/PersonalProfile_Absencefrm.h"
#include "personnel/ui/PersonalProfile_Listfrm.h"
#include "personnel/ui/PersonalProfile_Mainfrm.h"
#include "personnel/ui/PersonnelPrinting.h"
#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"
#include "statutory/TaxMonthDates.h"
#include "store/ShippedDataSet.h"

using namespace personnel;
using namespace personnel::ui;
using platform::PrintCall;

namespace {

// Compares the whole text of one Text call, not a part of it, so expected strings must carry the
// exact spacing and a line drawn in two calls would not be found.
bool HasText(const platform::RecordingCanvas& canvas, const std::string& text) {
    const auto texts = canvas.CallsOf(PrintCall::Kind::Text);
    return std::any_of(texts.begin(), texts.end(), [&](const PrintCall& c) { return c.Text == text; });
}

// A fixed date and time make the stamp repeatable: 12, 12, 2007 with 10 and 15 prints as
// "12/12/2007 (10:15 AM)".
const AlertPrintStamp Stamp{{12, 12, 2007}, 10, 15, {192, 192, 192}};

// The profile's printer is a recording for the whole test.
struct RecordedPrinting {
    platform::RecordingCanvas Canvas;
    int Documents = 0;
    RecordedPrinting() {
        auto& p = ProfilePrinting();
        // The function captures this object's address, so a RecordedPrinting must stay where it
        // was made for as long as anything can print through it.
        p.Canvas = [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
            // Counts requests for a canvas, not pages. Zero therefore proves that a printout
            // stopped before the printer was asked for.
            ++Documents;
            // Every document draws on the one Canvas, so calls pile up across printouts until a
            // test clears them.
            return std::make_unique<platform::DocumentSeries>(Canvas);
        };
        p.Stamp = [] { return Stamp; };
    }
    // ProfilePrinting() is shared by the whole process. Without this reset its functions would
    // still point at a destroyed object when the next test runs.
    ~RecordedPrinting() { ProfilePrinting() = {}; }
};

// Runs the profile and its category screens against a stored employee 7. A test first changes
// Session.CurrentEmployee or calls WriteAbsence, then OpenProfile, then clicks a PersonalBtn and
// takes the opened screen from Profile->OpenCategory.
class ProfilePrintScreens : public SubScreenFixture {
  protected:
    RecordedPrinting Printer;
    // A QPointer turns null when the window is deleted, so a profile that has closed itself leaves
    // no dangling pointer here.
    QPointer<PersonalProfile_Mainfrm> Profile;

    ProfilePrintScreens() {
        CopyShippedDataSet(Folder.Path, "test");
        Session.PracticeManagerAccess = -1;
        auto r = Session.CurrentEmployee;
        // Number 7 is also the one WriteAbsence uses, which ties the monthly records to this
        // employee.
        Session.Data.WriteEmployeeRecord(7, r);
    }
    // Runs before the members and the base fixture are destroyed, so the windows close while the
    // session and the recorded printer still exist.
    ~ProfilePrintScreens() override {
        // Qt defers the deletion of a window that deletes itself on close, so the pointers in this
        // list stay valid until the loop ends.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->testAttribute(Qt::WA_DeleteOnClose) && w->isVisible()) w->close();
        Settle();
    }
    void OpenProfile() {
        // Takes the edit copy at the moment of opening. Entries a test writes to CurrentEmployee
        // must come before this call to be in it.
        Session.EmployeeEditCopy = Session.CurrentEmployee;
        Profile = new PersonalProfile_Mainfrm(PersonnelScreenLink(Link()), nullptr);
        Show(Profile);
    }
    // Reads the month's record before changing it, so absences in other slots of that month are
    // kept. Calling again with the same slot replaces that absence.
    void WriteAbsence(int month, const char* start, const char* end, int slot = 0) {
        auto m = Session.Data.ReadMonthlyRecord(7, month);
        // The month and the absence slot each have their own in-use mark, and both are set here.
        store::SetInUse(m.InUse, true);
        store::SetInUse(m.SSPAbsences[static_cast<std::size_t>(slot)].InUse, true);
        m.SSPAbsences[static_cast<std::size_t>(slot)].StartDate.Set(start);
        m.SSPAbsences[static_cast<std::size_t>(slot)].EndDate.Set(end);
        // The five ones make Monday to Friday the qualifying days. The pattern belongs to the
        // month's record, so it covers every slot in it.
        m.SSPWorkPattern = {0, 1, 1, 1, 1, 1, 0, 0};
        Session.Data.WriteMonthlyRecord(7, month, m);
    }
};

} // namespace

TEST_F(ProfilePrintScreens, AbsenceYearPaintedCountedAndPrinted) {
    // One absence over a calendar month end: 28 to 30 April are three days of which only Monday
    // the 30th qualifies, and 1 to 3 May are three qualifying days.
    WriteAbsence(1, "28/04/2007", "03/05/2007");
    // A full week from Monday to Sunday: seven days, five of them qualifying. With the absence
    // above, the year comes to 1+3+5 = 9 qualifying days and 3+3+7 = 13 in all.
    WriteAbsence(3, "04/06/2007", "10/06/2007");
    // Set before the screen opens, because the colour tick box takes its opening state from it.
    // The tick in turn gives colour mode 2 on the printout below.
    Session.Practice.ColourPrinting = 1;
    OpenProfile();
    ASSERT_TRUE(Profile->PersonalBtn[9]->isEnabled());
    Profile->PersonalBtn[9]->click();
    auto* screen = qobject_cast<PersonalProfile_Absencefrm*>(Profile->OpenCategory.data());
    ASSERT_TRUE(screen);
    // The profile is disabled while a category screen is open and enabled again once that screen
    // closes.
    EXPECT_FALSE(Profile->isEnabled());
    EXPECT_EQ(screen->windowTitle(), "Absence Record for Ann Smith");
    EXPECT_TRUE(screen->AbsenceColourCheck->isChecked());

    // 30 April (a Monday) qualifies, 29 April (Sunday) does not; the April row is grid row 3.
    const int april = statutory::FirstWeekdayOfTaxMonth(1);
    // Column 0 holds the month's name and day d stands in column april + d. An absent day is the
    // darker blue if it qualifies and the paler blue if not.
    EXPECT_EQ(screen->Diary->item(3, april + 30)->background().color(), QColor(128, 128, 255));
    EXPECT_EQ(screen->Diary->item(3, april + 29)->background().color(), QColor(192, 192, 255));
    EXPECT_EQ(screen->Diary->item(3, april + 21)->background().color(), QColor(255, 224, 192)); // a Saturday
    EXPECT_EQ(screen->Diary->item(3, april + 21)->text(), "21");
    EXPECT_EQ(screen->Diary->item(3, april + 20)->background().color(), QColor(Qt::white));
    EXPECT_EQ(screen->Diary->item(2, 0)->text(), "March");
    // Totals: April 1 and 3, May 3 and 3, June 5 and 7; the year 9 and 13.
    const std::pair<int, std::pair<QString, QString>> rows[] = {
        {1, {"1", "3"}}, {2, {"3", "3"}}, {3, {"5", "7"}}, {4, {"", ""}}};
    // The totals grid numbers its rows differently from the diary: April is row 1 here and row 3
    // there. Column 0 holds qualifying days, column 2 all days of absence, and a month without
    // absence stays blank.
    for (const auto& [month, totals] : rows) {
        EXPECT_EQ(screen->TotalsGrid->item(month, 0)->text(), totals.first) << month;
        EXPECT_EQ(screen->TotalsGrid->item(month, 2)->text(), totals.second) << month;
    }
    EXPECT_EQ(screen->TotalsFooterGrid->item(0, 0)->text(), "9");
    EXPECT_EQ(screen->TotalsFooterGrid->item(0, 2)->text(), "13");
    EXPECT_EQ(screen->TotalsHeadingGrid->item(0, 0)->text(), "Totals");
    SaveScreenshot(screen, "PersonalProfile_Absencefrm");

    // The screen opens on Print: Enter prints the record of absence; Escape goes back to the profile.
    Show(screen);
    // The key below is sent straight to the button, so only this check shows that Enter would
    // reach Print when the screen opens.
    ASSERT_EQ(QApplication::focusWidget(), screen->Print);
    QTest::keyClick(screen->Print, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Printer.Documents, 1);
    EXPECT_TRUE(HasText(Printer.Canvas, "Record of Absence                           Year to 5 April 2008"));
    EXPECT_TRUE(HasText(Printer.Canvas, "Printed on 12/12/2007 (10:15 AM)"));
    EXPECT_EQ(Printer.Canvas.ColourMode(), 2);
    QTest::keyClick(screen, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(Profile->isEnabled());
    EXPECT_TRUE(Prompter.History().empty());
}

TEST_F(ProfilePrintScreens, NoAbsencesAndPartnersRefused) {
    OpenProfile();
    Profile->PersonalBtn[9]->click();
    auto* screen = qobject_cast<PersonalProfile_Absencefrm*>(Profile->OpenCategory.data());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->AbsenceColourCheck->isChecked());
    // Months without absence are blank, while the year's footer shows "0".
    for (int r = 0; r < 13; ++r)
        EXPECT_EQ(screen->TotalsGrid->item(r, 0)->text(), "");
    EXPECT_EQ(screen->TotalsFooterGrid->item(0, 0)->text(), "0");
    EXPECT_EQ(screen->TotalsFooterGrid->item(0, 2)->text(), "0");
    screen->Cancel->click();
    Settle();

    // Changed with the profile already open, so the button is still enabled and the refusal has to
    // come from the click itself.
    Session.CurrentEmployee.EmployeeType = 7;
    Profile->PersonalBtn[9]->click();
    Settle();
    // A refused screen must leave the profile enabled, or the operator would be locked out with
    // nothing open to close.
    EXPECT_EQ(Profile->OpenCategory.data(), nullptr);
    EXPECT_TRUE(Profile->isEnabled());
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Not available");
}

TEST_F(ProfilePrintScreens, ListPrintButtonsPrintTheListsCopy) {
    // Without this the CPR list opens with its Print button disabled, as the next test shows.
    Session.CurrentEmployee.CPRMonitored = 1;
    WriteEntry(Session.CurrentEmployee, Section::CPR, 1, {"01/03/2007", "Leeds", "Mr Jones", "01/03/2008"});
    WriteEntry(Session.CurrentEmployee, Section::Training, 1,
               {"01/05/2007", "2", "Leeds", "First aid", "", "", ""});
    WriteEntry(Session.CurrentEmployee, Section::PayHistory, 1,
               {"01/04/2007", "Clerical", "", "", "", "", "1200", "", ""});
    WriteEntry(Session.CurrentEmployee, Section::Appraisals, 1, {"01/06/2007", "Dr Brown", "", "", ""});
    OpenProfile();
    struct Case {
        int Button;
        const char* Title;
    };
    // All four buttons open the same screen class, so the printed title is what tells one list
    // from another.
    for (const Case c :
         {Case{8, "Summary of CPR training courses attended."},
          Case{7, "Summary of training courses attended."}, Case{6, "Summary of previous pay scales."},
          Case{5, "Summary of Employee Appraisals."}}) {
        // Otherwise the stamp printed by the previous list would satisfy this round's check.
        Printer.Canvas.ClearCalls();
        Profile->PersonalBtn[static_cast<std::size_t>(c.Button)]->click();
        auto* list = qobject_cast<PersonalProfile_Listfrm*>(Profile->OpenCategory.data());
        ASSERT_TRUE(list);
        ASSERT_TRUE(list->PrintBtn);
        EXPECT_TRUE(list->PrintBtn->isEnabled());
        list->PrintBtn->click();
        Settle();
        EXPECT_TRUE(HasText(Printer.Canvas, c.Title)) << c.Title;
        // Three spaces follow "on" here and a single one in the record of absence; HasText tells
        // them apart.
        EXPECT_TRUE(HasText(Printer.Canvas, "Printed on   12/12/2007 (10:15 AM)"));
        if (c.Button == 8) {
            EXPECT_TRUE(HasText(Printer.Canvas, "Mr Jones"));
        }
        // The list must close before the next round, since a click on a button of a disabled
        // profile does nothing.
        list->Cancel->click();
        Settle();
    }
    // The memo list has no printout.
    Profile->PersonalBtn[11]->click();
    auto* memos = qobject_cast<PersonalProfile_Listfrm*>(Profile->OpenCategory.data());
    ASSERT_TRUE(memos);
    EXPECT_EQ(memos->PrintBtn, nullptr);
}

TEST_F(ProfilePrintScreens, ListPrintWithNothingToPrintWarnsBeforeChoosingThePrinter) {
    // A CPR course kept while monitoring is off.
    WriteEntry(Session.CurrentEmployee, Section::CPR, 1, {"01/03/2007", "Leeds", "Mr Jones", ""});
    OpenProfile();
    Profile->PersonalBtn[7]->click(); // training: none entered
    auto* training = qobject_cast<PersonalProfile_Listfrm*>(Profile->OpenCategory.data());
    ASSERT_TRUE(training);
    training->PrintBtn->click();
    Settle();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Nothing to print.");
    EXPECT_EQ(Prompter.History()[0].Text, "No training courses have been entered for this employee.");
    // The warning came first: no canvas was ever requested.
    EXPECT_EQ(Printer.Documents, 0);
    SaveScreenshot(training, "PersonalProfile_Trainingfrm_empty");
    training->Cancel->click();
    Settle();

    Profile->PersonalBtn[8]->click();
    auto* cpr = qobject_cast<PersonalProfile_Listfrm*>(Profile->OpenCategory.data());
    ASSERT_TRUE(cpr);
    EXPECT_FALSE(cpr->PrintBtn->isEnabled()); // unticked
    // Ticked on the screen, not yet stored: the course prints as the grid shows it.
    cpr->CPRCheck->click();
    ASSERT_TRUE(cpr->PrintBtn->isEnabled());
    cpr->PrintBtn->click();
    Settle();
    // Still only the training warning, so the CPR list printed without a message.
    EXPECT_EQ(Prompter.History().size(), 1u);
    EXPECT_TRUE(HasText(Printer.Canvas, "Mr Jones"));
    cpr->Cancel->click();
}

// ---- The print menu's cards ----

namespace {

// Drives the print menu's cards without the profile. What a card needs comes through Context(),
// and its printouts land in Recorded with Printed counting them.
struct CardFixture : ::testing::Test {
    // Members are built in this order: the application must exist before any widget, and the
    // folder before the session opened on it. Destruction runs in reverse, so the session goes
    // before its folder.
    QApplication& App = TestApp();
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    platform::RecordingCanvas Recorded;
    int Printed = 0;
    // Used here only for its fixed stamp; the cards draw on the canvas from Context().
    RecordedPrinting Profile; // the stamp

    CardFixture() {
        CopyShippedDataSet(Folder.Path, "test");
        Session.Practice.BudgetNames[2] = "Nursing";
        Session.PracticeManagerAccess = -1;
        // Slot and employee type: Ann is ordinary staff, Raj (4) the registrar and Pat (7) the
        // partner. The tests tell who was listed by these forenames, as the surname is shared.
        const std::pair<int, int> staff[] = {{1, 1}, {2, 4}, {3, 7}};
        for (const auto& [slot, type] : staff) {
            store::EmployeeRecord r;
            store::ClearEmployeeRecord(r);
            store::SetInUse(r.InUse, true);
            r.EmployeeType = static_cast<std::int16_t>(type);
            r.Forename.Set(slot == 1 ? "Ann" : slot == 2 ? "Raj" : "Pat");
            r.Surname.Set("Smith");
            r.HepatitisMonitored = 1;
            Session.Data.WriteEmployeeRecord(slot, r);
        }
    }
    printing::ui::PrintMenuContext Context() {
        return {Session,
                Prompter,
                [] {},
                [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                    ++Printed;
                    return std::make_unique<platform::DocumentSeries>(Recorded);
                },
                {},
                {},
                nullptr};
    }
};

} // namespace

TEST_F(CardFixture, ListsCardLimitsCaptionsAndEachList) {
    EmployeeListsCard card(Context());
    card.resize(760, 420);
    card.show();
    // Called by hand because no menu is present to do it when the tab is chosen.
    card.Entering(1);
    EXPECT_TRUE(card.TypeofListOption[0]->isChecked());
    EXPECT_EQ(card.TypeofEmployeeOption[0]->text(), "All employees (excluding registrars / assistants)");
    EXPECT_TRUE(card.TypeofEmployeeOption[2]->isEnabled());
    EXPECT_FALSE(card.ListCombo->isEnabled());

    // A budget list without a budget is refused.
    card.TypeofEmployeeOption[2]->click();
    EXPECT_EQ(card.ListCombo->count(), 11);
    EXPECT_TRUE(card.ListCombo->isEnabled());
    SaveScreenshot(&card, "EmployeeListsCard");
    // False means refused: the operator gets a message and no canvas is requested.
    EXPECT_FALSE(card.OK7_Click());
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Error");
    EXPECT_EQ(Printed, 0);

    // Another list: limit 0 chosen, limit 2 disabled.
    card.TypeofListOption[1]->click();
    EXPECT_TRUE(card.TypeofEmployeeOption[0]->isChecked());
    EXPECT_FALSE(card.TypeofEmployeeOption[2]->isEnabled());
    EXPECT_EQ(card.TypeofEmployeeOption[1]->text(), "Only employees with banking details.");
    EXPECT_FALSE(card.ListCombo->isEnabled());

    struct Case {
        int List, Limit;
        const char* Expect;
    };
    const Case cases[] = {{0, 0, "Ann Smith"},
                          {0, 1, "Raj Smith"},
                          {1, 0, "Ann Smith"},
                          {2, 0, "Ann Smith"},
                          {3, 1, "Employee Hepatitis Status"},
                          {4, 0, "This employee has had no appraisal details entered."},
                          {5, 0, "Latest Employee Training Courses"},
                          {6, 0, "Latest Employee CPR Courses"}};
    // The list is clicked before the limit because choosing another list puts the limit back to 0.
    for (const Case& c : cases) {
        card.TypeofListOption[static_cast<std::size_t>(c.List)]->click();
        card.TypeofEmployeeOption[static_cast<std::size_t>(c.Limit)]->click();
        Recorded.ClearCalls();
        EXPECT_TRUE(card.OK7_Click()) << c.List;
        EXPECT_TRUE(HasText(Recorded, c.Expect)) << c.List << " " << c.Expect;
    }
}

TEST_F(CardFixture, PersonnelListsNeedThePracticeManager) {
    Session.PracticeManagerAccess = 0;
    EmployeeListsCard card(Context());
    card.Entering(1);
    // Lists 0 to 2 stay open to everyone; 3 to 6 need the manager's access.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(card.TypeofListOption[static_cast<std::size_t>(i)]->isEnabled(), i < 3) << i;
    EXPECT_FALSE(card.TypeofListOption[4]->toolTip().isEmpty());
    // setChecked works on a disabled option where click() would not, so the check inside OK7_Click
    // is reached.
    card.TypeofListOption[4]->setChecked(true); // however it came to be chosen
    EXPECT_FALSE(card.OK7_Click());
    EXPECT_EQ(Prompter.History().at(0).Title, "Not available");
    EXPECT_EQ(Printed, 0);
}

TEST_F(CardFixture, BookletCardOptionsFollowAccessAndTheBasicDetails) {
    IndividualSummaryCard card(Context(), {});
    card.resize(760, 420);
    card.show();
    card.Entering(1);
    EXPECT_TRUE(card.PersonalCheck[BasicDetails]->isChecked());
    EXPECT_TRUE(card.AllEmployeeOption[0]->isChecked());
    EXPECT_FALSE(card.PersonalDetailCombo->isEnabled());
    EXPECT_FALSE(card.PersonalCheck[BankDetails]->isEnabled()); // no direct bank payments
    EXPECT_FALSE(card.PersonalCheck[Photograph]->isEnabled());  // no photographs reached
    EXPECT_FALSE(card.PersonalCheck[Photograph]->toolTip().isEmpty());
    EXPECT_TRUE(card.PersonalCheck[EmergencyContacts]->isEnabled());
    SaveScreenshot(&card, "IndividualSummaryCard");

    // Ticked first so that the clearing below has something to clear.
    card.PersonalCheck[EmergencyContacts]->setChecked(true);
    card.PersonalCheck[BasicDetails]->click(); // unticked: options 1 to 5 cleared and disabled
    EXPECT_FALSE(card.PersonalCheck[EmergencyContacts]->isEnabled());
    EXPECT_FALSE(card.PersonalCheck[EmergencyContacts]->isChecked());
    EXPECT_TRUE(card.PersonalCheck[TrainingCourses]->isEnabled());
    card.PersonalCheck[BasicDetails]->click();
    EXPECT_TRUE(card.PersonalCheck[EmergencyContacts]->isEnabled());

    // A single employee: the list holds every employee but the partner; none chosen is refused.
    card.AllEmployeeOption[1]->click();
    // Ann is entry 0 and Raj entry 1; Pat, the partner, is left out.
    ASSERT_EQ(card.PersonalDetailCombo->count(), 2);
    EXPECT_EQ(card.PersonalDetailCombo->itemText(1), "Raj Smith");
    EXPECT_FALSE(card.OK9_Click());
    EXPECT_EQ(Prompter.History().at(0).Title, "Selection Error");
    card.PersonalDetailCombo->setCurrentIndex(1);
    EXPECT_TRUE(card.OK9_Click());
    EXPECT_TRUE(HasText(Recorded, "Raj Smith"));
    EXPECT_TRUE(HasText(Recorded, "Registrar"));
    EXPECT_FALSE(HasText(Recorded, "Ann Smith"));

    Session.PracticeManagerAccess = 0;
    // Access is looked at again on entering, so the same card now shows the restricted options.
    card.Entering(1);
    for (BookletOption o :
         {EmergencyContacts, Photograph, PersonalMemos, TrainingCourses, PreviousPay, AbsenceDetails})
        EXPECT_FALSE(card.PersonalCheck[static_cast<std::size_t>(o)]->isEnabled()) << o;
    EXPECT_TRUE(card.PersonalCheck[NHSPensionDetails]->isEnabled());
}

TEST_F(CardFixture, CardsJoinThePrintMenu) {
    // Cards must be registered before the menu is constructed, since that is when it takes them
    // up.
    printing::ui::RegisterPrintCard(
        EmployeeListsCard::CardIndex,
        [](const printing::ui::PrintMenuContext& c, QWidget* parent) -> printing::ui::PrintCard* {
            return new EmployeeListsCard(c, parent);
        });
    printing::ui::RegisterPrintCard(
        IndividualSummaryCard::CardIndex,
        [](const printing::ui::PrintMenuContext& c, QWidget* parent) -> printing::ui::PrintCard* {
            return new IndividualSummaryCard(c, {}, parent);
        });
    printing::ui::PrintOutput_Mainfrm menu(Context());
    // The register outlives this test, so the entries are removed at once; the menu keeps the
    // cards it has already made.
    printing::ui::UnregisterPrintCard(EmployeeListsCard::CardIndex);
    printing::ui::UnregisterPrintCard(IndividualSummaryCard::CardIndex);
    menu.show();
    EXPECT_TRUE(menu.tab1->isTabEnabled(8));
    EXPECT_TRUE(menu.tab1->isTabEnabled(9));
    menu.tab1->setCurrentIndex(9);
    Settle();
    auto* booklet = qobject_cast<IndividualSummaryCard*>(menu.OtherCards.at(9));
    ASSERT_TRUE(booklet);
    // The test never calls Entering here, so this tick shows that choosing the tab prepared the
    // card.
    EXPECT_TRUE(booklet->PersonalCheck[BasicDetails]->isChecked());
    // F2 prints the booklet of all employees but the registrar and the partner.
    QTest::keyClick(&menu, Qt::Key_F2);
    Settle();
    EXPECT_EQ(Printed, 1);
    EXPECT_TRUE(HasText(Recorded, "Ann Smith"));
    EXPECT_FALSE(HasText(Recorded, "Raj Smith"));
    SaveScreenshot(&menu, "PrintOutput_Mainfrm_IndividualSummary");
}
