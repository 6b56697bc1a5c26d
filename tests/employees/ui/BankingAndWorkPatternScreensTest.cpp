/*
 * Drives the banking and work pattern screens by clicks and typed text and checks both what they
 * show and what they leave behind in the session's employee record, the button's icon and the
 * shared flags. A test prepares the record first and then opens the screen, which loads its boxes
 * from it. An accepted OK deletes the screen, so results are read from the session afterwards and
 * not from the boxes. A refused OK leaves the screen open with the focus in the box at fault.
 */
#include <QPointer>

#include "SubScreenFixture.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/BankingDetails.h"
#include "employees/ui/Employee_BankingFrm.h"
#include "employees/ui/Employee_WorkPatternFrm.h"

using employees::ui::Employee_BankingFrm;
using employees::ui::Employee_WorkPatternFrm;

namespace {

struct BankingScreen : SubScreenFixture {
    // A QPointer turns null when the form is deleted. That lets tests check that the form has
    // gone, and makes the delete in the destructor harmless when it already has.
    QPointer<Employee_BankingFrm> Screen;
    // A screen a case leaves open holds that case's session: it goes with the case.
    ~BankingScreen() override { delete Screen.data(); }
    void Open() {
        Screen = new Employee_BankingFrm(Link());
        Show(Screen);
    }
    // Fills only boxes 0 to 4: bank, branch, sort code, account number and account name. The
    // reference in box 5 and the roll number in box 6 keep what they hold.
    void Fill(const std::array<QString, 5>& values) {
        for (size_t i = 0; i < values.size(); ++i)
            Screen->box[i]->setText(values[i]);
    }
};

} // namespace

TEST_F(BankingScreen, NewAccountProposesNameAndReferenceAndStoresOnOk) {
    Open();
    EXPECT_FALSE(Screen->BankCheck->isChecked());
    EXPECT_FALSE(Screen->box[0]->isEnabled());
    SaveScreenshot(Screen, "Employee_BankingFrm_empty");
    Screen->BankCheck->click();
    EXPECT_EQ(Screen->box[4]->text().trimmed(), "Ann Smith");
    EXPECT_EQ(Screen->box[5]->text().trimmed(), "00000007");
    EXPECT_TRUE(Screen->BankOption[0]->isChecked());
    EXPECT_FALSE(Screen->box[6]->isVisible());
    // The dashes in the sort code are the one thing wrong here; the same digits without them are
    // accepted below. The reference is left as proposed, so 00000007 is also what gets stored.
    Fill({"Northern Bank", "High Street", "34-56-78", "12345678", "Ann Smith"});
    SaveScreenshot(Screen, "Employee_BankingFrm");
    Screen->OK->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "ERROR");
    EXPECT_EQ(
        Prompter.History()[0].Text.rfind("You have entered the employee bank sort code incorrectly.", 0), 0u);
    // A refused OK must leave the form in place. This is an assertion because the next lines use
    // the pointer.
    ASSERT_TRUE(Screen);
    EXPECT_TRUE(Screen->isVisible());
    EXPECT_FALSE(store::InUse(Session.CurrentEmployee.BankDetailsPresent));

    Screen->box[2]->setText("345678");
    Screen->OK->click();
    // The deletion need not have happened when click() returns, so pending events are handled
    // before the pointer is expected to be null.
    Settle();
    EXPECT_FALSE(Screen);
    const auto& r = Session.CurrentEmployee;
    EXPECT_TRUE(store::InUse(r.BankDetailsPresent));
    EXPECT_EQ(r.SortCode.Str(), "345678");
    EXPECT_EQ(r.BankName.Trimmed(), "Northern Bank");
    EXPECT_EQ(r.BACSReference.Str(), "00000007");
    EXPECT_FALSE(Button->icon().isNull());
    EXPECT_EQ(BankDetailsConfirmed, -1);
    EXPECT_EQ(DetailsChanged, -1);
    EXPECT_TRUE(EmployeeScreen.isEnabled());
}

TEST_F(BankingScreen, NewEmployeesAccountNameIsTheNamesAsTyped) {
    // Before its first save a new employee's names stand only in the employee screen's boxes.
    Session.CurrentEmployee.Forename.Blank();
    Session.CurrentEmployee.Surname.Blank();
    // The boxes belong to EmployeeScreen, which deletes them with itself. They are told apart by
    // their object names and must exist before the bank box is ticked, as the tick is what
    // proposes the name.
    auto* forename = new QLineEdit("Bob", &EmployeeScreen);
    forename->setObjectName("ForeNameBox");
    // The surname is padded in front, as a right-aligned box holds it. The padding must not reach
    // the account name, which is expected with a single blank between the names.
    auto* surname = new QLineEdit("       Jones", &EmployeeScreen);
    surname->setObjectName("SurnameBox");
    Open();
    Screen->BankCheck->click();
    EXPECT_EQ(Screen->box[4]->text().trimmed(), "Bob Jones");
    // The proposed name is in the record as soon as the box is ticked; no OK has been clicked yet.
    EXPECT_EQ(Session.CurrentEmployee.AccountName.Trimmed(), "Bob Jones");
}

TEST_F(BankingScreen, EachBlankBoxIsRefusedInTurn) {
    Open();
    Screen->BankCheck->click();
    const std::array<QString, 5> good{"Bank", "Branch", "345678", "123", "Ann Smith"};
    const char* texts[5] = {"You have failed to enter the name of the employee bank.",
                            "You have failed to enter the branch name of the employee bank.",
                            "You have entered the employee bank sort code incorrectly.",
                            "You have failed to enter the employee's account number.",
                            "You have failed to enter the name of the employee's bank account."};
    // All five boxes are refilled in each round and then one is blanked, so the message can only
    // be about that one. The form stays open throughout, as each OK is refused.
    for (size_t blank = 0; blank < 5; ++blank) {
        SCOPED_TRACE(blank);
        Fill(good);
        Screen->box[blank]->setText("  ");
        // Empties the history so that the count of one below covers this click alone.
        Prompter.Clear();
        Screen->OK->click();
        ASSERT_EQ(Prompter.History().size(), 1u);
        EXPECT_EQ(Prompter.History()[0].Title, "ERROR");
        EXPECT_EQ(Prompter.History()[0].Text.rfind(texts[blank], 0), 0u);
        EXPECT_EQ(QApplication::focusWidget(), Screen->box[blank]);
    }
    EXPECT_FALSE(store::InUse(Session.CurrentEmployee.BankDetailsPresent));
}

TEST_F(BankingScreen, LeavingABoxCutsItToItsStoredWidth) {
    Open();
    Screen->BankCheck->click();
    // The cut happens when the box loses the focus, hence the move to box 4. Of the eighteen
    // digits typed the first fourteen stay.
    Type(Screen->box[3], "123456789012345678", Screen->box[4]);
    EXPECT_EQ(Screen->box[3]->text().trimmed(), "12345678901234");
    // All fourteen digits show in the box.
    for (size_t i : {2u, 3u, 5u}) {
        // A row of nines as long as the box's stored width stands for a full number. It has to fit
        // with 8 pixels of the box to spare.
        const QString digits(employees::BankBoxWidths[i], QChar('9'));
        EXPECT_LT(Screen->box[i]->fontMetrics().horizontalAdvance(digits), Screen->box[i]->width() - 8) << i;
    }
}

TEST_F(BankingScreen, BuildingSocietyRollNumberDroppedForABankAccount) {
    // A reference to the session's record, so it can still be read after OK has closed the form.
    auto& r = Session.CurrentEmployee;
    store::SetInUse(r.BankDetailsPresent, true);
    r.IsBuildingSociety = 1;
    r.BankName.Set("Society");
    r.BranchName.Set("Town");
    r.SortCode.Set("112233");
    r.AccountNumber.Set("999");
    r.AccountName.Set("A Smith");
    r.RollNumber.Set("R/123");
    Open();
    EXPECT_TRUE(Screen->BankCheck->isChecked());
    EXPECT_TRUE(Screen->BankOption[1]->isChecked());
    EXPECT_TRUE(Screen->box[6]->isVisible());
    EXPECT_EQ(Screen->l[0]->text(), "&Name of Society");
    EXPECT_EQ(Screen->box[6]->text().trimmed(), "R/123");
    SaveScreenshot(Screen, "Employee_BankingFrm_society");
    // Taken before the option is clicked, as the form shrinks once the roll number's line goes.
    const QSize society = Screen->size();
    Screen->BankOption[0]->click();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Screen->height() != society.height(); }, 2000)); // the layout settles
    EXPECT_FALSE(Screen->box[6]->isVisible());
    // A bank account only drops the roll number's line: 480 twips shorter, as wide as before.
    EXPECT_NEAR(society.height() - Screen->height(), common::ui::TwipsToPixelsY(480, Screen), 4);
    EXPECT_EQ(Screen->width(), society.width());
    EXPECT_EQ(Screen->l[5]->text(), "BACS &Ref Number");
    Screen->OK->click();
    EXPECT_EQ(r.IsBuildingSociety, 0);
    EXPECT_TRUE(r.RollNumber.IsBlank());
}

// The account's frame is 3375 twips tall for a bank, 3825 with a building society's roll number
// (15 twips to the pixel at 96 dots to the inch), as opened and as chosen again.
TEST_F(BankingScreen, AccountFrameIsTheHeightItsTwipsGive) {
    struct Case {
        std::int16_t SocietyHeld;
        int Chosen; // the option then chosen
        int OpenedTwips, ChosenTwips;
    };
    // At 15 twips to the pixel 3375 gives 225 pixels and 3825 gives 255. The two rows go through
    // the change in both directions.
    const Case cases[] = {{0, 1, 3375, 3825}, {1, 0, 3825, 3375}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.SocietyHeld);
        auto& r = Session.CurrentEmployee;
        store::SetInUse(r.BankDetailsPresent, true);
        r.IsBuildingSociety = c.SocietyHeld;
        Open();
        // The division by 15 holds only at 96 dots to the inch, so the test stops here at any
        // other resolution.
        ASSERT_EQ(Screen->logicalDpiY(), 96);
        EXPECT_NEAR(Screen->LowerFrame->height(), c.OpenedTwips / 15.0, 1.0);
        Screen->BankOption[static_cast<size_t>(c.Chosen)]->click();
        Settle();
        EXPECT_NEAR(Screen->LowerFrame->height(), c.ChosenTwips / 15.0, 1.0);
        // Open() overwrites the pointer in the next round. Without this delete the earlier form
        // would stay alive out of the destructor's reach.
        delete Screen.data();
    }
}

TEST_F(BankingScreen, OkUntickedRemovesTheDetailsAndTheTick) {
    store::SetInUse(Session.CurrentEmployee.BankDetailsPresent, true);
    // The flag and the icon are set beforehand so that their removal can be seen.
    BankDetailsConfirmed = -1;
    Button->setIcon(QIcon(QPixmap(8, 8)));
    Open();
    // The details are present, so the box opens ticked and this click takes the tick away.
    Screen->BankCheck->click();
    Screen->OK->click();
    EXPECT_FALSE(store::InUse(Session.CurrentEmployee.BankDetailsPresent));
    EXPECT_TRUE(Button->icon().isNull());
    EXPECT_EQ(BankDetailsConfirmed, 0);
    EXPECT_EQ(DetailsChanged, 0);
    EXPECT_TRUE(Prompter.History().empty());
}

TEST_F(SubScreenFixture, WorkPatternFillsTheSSPDaysAndTick) {
    // A reference into the session's record. Element 0 says whether the pattern is in use and
    // elements 1 to 7 are the days, so DayOption[d] is stored in element d + 1.
    auto& pattern = Session.CurrentEmployee.WorkPattern;
    pattern = {0, 1, 1, 0, 0, 0, 0, 0}; // not in use: the days show cleared whatever they hold
    QPointer<Employee_WorkPatternFrm> screen = new Employee_WorkPatternFrm(Link());
    Show(screen);
    for (auto* day : screen->DayOption) {
        EXPECT_FALSE(day->isChecked());
        EXPECT_FALSE(day->isEnabled());
    }
    screen->UseWorkPatternCheck->click();
    for (int d = 0; d < 7; ++d)
        screen->DayOption[static_cast<size_t>(d)]->setChecked(d < 5);
    SaveScreenshot(screen, "Employee_WorkPatternFrm");
    screen->OK->click();
    Settle();
    EXPECT_FALSE(screen);
    // The leading 1 is the in-use flag and the five after it are the days ticked. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(pattern, (std::array<std::int16_t, 8>{1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(SSPdaysBox->text().trimmed(), "5");
    EXPECT_FALSE(Button->icon().isNull());
    EXPECT_TRUE(EmployeeScreen.isEnabled());

    // Opened again to show that the stored pattern is loaded. Switching it off then clears the
    // days as well as the flag and brings the SSP days to 0.
    screen = new Employee_WorkPatternFrm(Link());
    Show(screen);
    EXPECT_TRUE(screen->DayOption[0]->isChecked());
    screen->UseWorkPatternCheck->click(); // switched off
    screen->OK->click();
    EXPECT_EQ(pattern, (std::array<std::int16_t, 8>{}));
    EXPECT_EQ(SSPdaysBox->text().trimmed(), "0");
    EXPECT_TRUE(Button->icon().isNull());
}

TEST_F(SubScreenFixture, WorkPatternCancelKeepsThePattern) {
    Session.CurrentEmployee.WorkPattern = {1, 1, 0, 0, 0, 0, 0, 0};
    SSPdaysBox->setText("1");
    QPointer<Employee_WorkPatternFrm> screen = new Employee_WorkPatternFrm(Link());
    Show(screen);
    // Ticks a further day so that there is a change for Cancel to discard.
    screen->DayOption[3]->setChecked(true);
    screen->Cancel->click();
    EXPECT_EQ(Session.CurrentEmployee.WorkPattern, (std::array<std::int16_t, 8>{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SSPdaysBox->text(), "1");
    EXPECT_TRUE(EmployeeScreen.isEnabled());
}
