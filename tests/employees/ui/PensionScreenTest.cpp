/*
 * Drives the pension screen through the NHS scheme, the stakeholder scheme and no scheme, and
 * checks its boxes, prompts, layout and what reaches the session's employee. A case fills
 * Session.CurrentEmployee and the practice's agency first, then opens the screen, which loads
 * them; edits stay in the screen's working record until OK stores them. DetailsChanged and the
 * icon on Button show the caller what happened. Prompter records each message and gives the queued
 * answers, so answers are queued before the click that asks. Helpers in the middle measure pound
 * signs and drawn text for the layout cases.
 */
#include <QPointer>

#include "SubScreenFixture.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/DateBoxByKeys.h"
#include "common/ui/RenderedText.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/ui/Employee_PensionFrm.h"

using employees::ui::Employee_PensionFrm;
using platform::Answer;

namespace {

struct PensionScreen : SubScreenFixture {
    QPointer<Employee_PensionFrm> Screen;
    // A screen a case leaves open holds that case's session: it goes with the case.
    ~PensionScreen() override { delete Screen.data(); }
    // Loads the session as it stands, so the employee, the agency and the NI letter must be set
    // before this call.
    void Open() {
        Screen = new Employee_PensionFrm(Link());
        Show(Screen);
    }
    // Fills the session's employee itself, not a copy, as a part-time NHS member with a fixed
    // monthly AVC. Cases that need something else change single fields afterwards, still before
    // opening. The modes match option indexes: GroupAVCMode 1 selects AdditionalOption[1] and
    // NHSPartTime 1 selects PartTimeOption[1].
    void MakeNHSMember() {
        auto& r = Session.CurrentEmployee;
        r.PensionScheme = 1;
        r.SuperannuationNumber.SetRight("123");
        r.PensionJoinDate.SetRight("01/05/2007");
        r.NHSContributionRate = 6;
        r.NHSPartTime = 1;
        r.WholeTimeHours = 37.5f;
        r.GroupAVCMode = 1;
        r.GroupAVCAmount = 25;
        // Providers count from 1 and list rows from 0, so provider 2 shows as row 1 of AVCCombo.
        r.GroupAVCProvider = 2;
    }
};

} // namespace

TEST_F(PensionScreen, NoPensionStoresTheBlankSchemeAndClearsTheTick) {
    // Gives the button an icon to start with, so that finding none after OK proves it was taken
    // away.
    Button->setIcon(QIcon(QPixmap(8, 8)));
    Open();
    EXPECT_FALSE(Screen->PensionCheck->isChecked());
    EXPECT_FALSE(Screen->StakeholderCheck->isChecked());
    EXPECT_FALSE(Screen->PensionFrame->isEnabled());
    EXPECT_FALSE(Screen->PensionBox[0]->isEnabled());
    SaveScreenshot(Screen, "Employee_PensionFrm_none");
    Screen->OK->click();
    Settle();
    EXPECT_FALSE(Screen);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Warning"}); // the NI letter D is contracted out
    EXPECT_EQ(Session.CurrentEmployee.PensionScheme, 0);
    // The contribution rate is stored as 6 even when there is no scheme.
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.NHSContributionRate, 6);
    EXPECT_TRUE(Button->icon().isNull());
    // -1 tells the employee screen that the pension details were changed.
    EXPECT_EQ(DetailsChanged, -1);
    EXPECT_TRUE(EmployeeScreen.isEnabled());
}

TEST_F(PensionScreen, JoiningTheNHSSchemeStoresItsBoxes) {
    NiCodeBox->setText("A");
    Open();
    Screen->PensionCheck->click();
    // Each access letter that two controls share is reported as a failure of its own. It is
    // checked with the NHS boxes showing, and again for the stakeholder boxes in another case.
    for (const auto& shared : SharedAccessLetters(Screen))
        ADD_FAILURE() << shared;
    EXPECT_TRUE(Screen->PensionBox[0]->isEnabled());
    EXPECT_EQ(Screen->SBLabel->text(), "SD");
    EXPECT_FALSE(Screen->ScottishBox->isVisible());
    EXPECT_TRUE(Screen->PartTimeOption[0]->isChecked());
    // The whole-time hours box stays off while the first part-time option is chosen.
    EXPECT_FALSE(Screen->PensionBox[4]->isEnabled());
    Type(Screen->PensionBox[0], "12345", Screen->PensionBox[1]);
    Type(Screen->PensionBox[1], "1/5/15", Screen->PensionBox[2]);
    EXPECT_EQ(Screen->PensionBox[1]->text().trimmed(), "01/05/2015");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->PensionBox[1]));
    // Amounts are given two decimals when the box is left, and a rate below one loses its leading
    // zero: 0.5 becomes .50.
    Type(Screen->PensionBox[2], "0.5", Screen->AdditionalBox[0]);
    EXPECT_EQ(Screen->PensionBox[2]->text().trimmed(), ".50");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->PensionBox[2]));
    Screen->PensionBox[2]->setText("6.00");
    Screen->AdditionalOption[1]->click();
    EXPECT_TRUE(Screen->AVCPound->isVisible());
    Screen->AdditionalBox[1]->setText("20.00");
    // Row 0 is stored as provider 1, checked after OK.
    Screen->AVCCombo->setCurrentIndex(0);
    Screen->ConcurrencyOption[1]->click();
    // Box 1 holds the net amount and box 0 the gross, and leaving either one works out the other,
    // with net at 78% of gross. 78 net gives 78 / 0.78 = 100.00 gross; below, 50 gross gives 50 x
    // 0.78 = 39.00 net.
    Type(Screen->ConcurrentBox[1], "78", Screen->ConcurrentBox[0]);
    EXPECT_EQ(Screen->ConcurrentBox[0]->text().trimmed(), "100.00");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->ConcurrentBox[0]));
    Type(Screen->ConcurrentBox[0], "50", Screen->ConcurrentBox[1]);
    EXPECT_EQ(Screen->ConcurrentBox[1]->text().trimmed(), "39.00");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->ConcurrentBox[1]));
    SaveScreenshot(Screen, "Employee_PensionFrm_nhs");
    Screen->OK->click();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Warning"}); // letter A is not contracted out
    // rfind with a start of 0 tests only the beginning of the text, so the wording after it is
    // free to change.
    EXPECT_EQ(
        Prompter.History()[0].Text.rfind("You have entered this employee into the NHS pension scheme", 0),
        0u);
    const auto& r = Session.CurrentEmployee;
    EXPECT_EQ(r.PensionScheme, 1);
    // The number is stored right-aligned in ten characters: five spaces, then the five digits
    // typed.
    EXPECT_EQ(r.SuperannuationNumber.Str(), "     12345");
    EXPECT_EQ(r.PensionJoinDate.Str(), "01/05/2015");
    EXPECT_EQ(r.GroupAVCMode, 1);
    EXPECT_FLOAT_EQ(r.GroupAVCAmount, 20);
    EXPECT_EQ(r.GroupAVCProvider, 1);
    EXPECT_EQ(r.ConcurrentStakeholderMode, 1);
    // The net amount is what the record keeps; the gross 50.00 is not stored here but can be
    // worked out again from 39.
    EXPECT_FLOAT_EQ(r.ConcurrentStakeholderAmount, 39);
    EXPECT_FALSE(Button->icon().isNull());
}

// An option acts when it becomes the chosen one: pressing the chosen AVC, part-time or stakeholder option
// again (by its access key, Space or a click) keeps what was typed in its box; choosing another and coming
// back fills the box from the record again.
TEST_F(PensionScreen, PressingTheChosenOptionAgainKeepsTheTypedAmount) {
    MakeNHSMember();
    Session.CurrentEmployee.ConcurrentStakeholderMode = 1;
    Session.CurrentEmployee.ConcurrentStakeholderAmount = 39;
    Open();
    Screen->activateWindow();
    // Access keys and Space reach the controls only while the window is active, so nothing is
    // pressed before that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen));
    // The typed amounts differ from the record's 25.00, 37.50 and 39.00, so a box that is wrongly
    // filled again would show it.
    Type(Screen->AdditionalBox[1], "30", Screen->OK);
    Type(Screen->PensionBox[4], "36", Screen->OK);
    Type(Screen->ConcurrentBox[1], "50", Screen->OK);
    QTest::keyClick(Screen, Qt::Key_M, Qt::AltModifier); // "AVC as fixed monthly payment", already chosen
    // An access key presses its option for a moment, as drawn; the next press comes once it is up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Screen->AdditionalOption[1]->isDown(); }, 10000));
    // Clicking a radio button that is already chosen still raises clicked but not toggled. Code
    // that filled the box on clicked would lose the typed 30.00 here.
    Screen->AdditionalOption[1]->click();
    Screen->PartTimeOption[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Screen->PartTimeOption[1], Qt::Key_Space);
    Screen->ConcurrencyOption[1]->click();
    Settle();
    EXPECT_EQ(Screen->AdditionalBox[1]->text().trimmed(), "30.00");
    EXPECT_EQ(Screen->PensionBox[4]->text().trimmed(), "36.00");
    EXPECT_EQ(Screen->ConcurrentBox[1]->text().trimmed(), "50.00");
    // Another choice and back: the record's amount again.
    Screen->AdditionalOption[2]->click();
    Screen->AdditionalOption[1]->click();
    // The 30.00 was never stored with OK, so coming back to the option shows the 25.00 of the
    // record.
    EXPECT_EQ(Screen->AdditionalBox[1]->text().trimmed(), "25.00");
}

// Every box shows its value ending at its right edge, as the scheme loads and when the box is left.
TEST_F(PensionScreen, ValuesStandRightAlignedAsLoadedAndWhenLeft) {
    // Agency 2 is the Scottish one; the employment number box is shown only for it.
    Session.Practice.PensionAgency = 2;
    MakeNHSMember();
    Session.CurrentEmployee.ScottishEmploymentNumber.SetRight("42");
    Session.CurrentEmployee.AddedYearsRate = 1.5f;
    Session.CurrentEmployee.ConcurrentStakeholderMode = 1;
    Session.CurrentEmployee.ConcurrentStakeholderAmount = 39;
    Open();
    // One row for each box: the value expected after loading, the text to type, and the value
    // expected once the box is left. The gross amount is not in the record: 39 net loads as 39 /
    // 0.78 = 50.00.
    const struct {
        const char* name;
        QLineEdit* box;
        QString loaded;
        const char* typed;
        QString left;
    } cases[] = {
        {"superannuation number", Screen->PensionBox[0], "123", "4567", "4567"},
        {"employment number", Screen->ScottishBox, "42", "77", "77"},
        {"join date", Screen->PensionBox[1], "01/05/2007", "1/6/07", "01/06/2007"},
        {"rate", Screen->PensionBox[2], "6.00", "0.5", ".50"},
        {"whole-time hours", Screen->PensionBox[4], "37.50", "36", "36.00"},
        {"added years", Screen->AdditionalBox[0], "1.50", "2", "2.00"},
        {"AVC", Screen->AdditionalBox[1], "25.00", "30", "30.00"},
        {"concurrent gross", Screen->ConcurrentBox[0], "50.00", "100", "100.00"},
        {"concurrent net", Screen->ConcurrentBox[1], "39.00", "39", "39.00"},
    };
    // All loaded values are checked before any typing, because the typing changes other boxes too:
    // 100 in the gross box turns the net one into 78.00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.box->text().trimmed(), c.loaded);
        EXPECT_TRUE(rendered::EndsAtRightEdge(c.box));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Type(c.box, c.typed, Screen->OK);
        EXPECT_EQ(c.box->text().trimmed(), c.left);
        EXPECT_TRUE(rendered::EndsAtRightEdge(c.box));
    }
    Screen->OK->click();
    EXPECT_EQ(Session.CurrentEmployee.SuperannuationNumber.Trimmed(), "4567");
    EXPECT_EQ(Session.CurrentEmployee.PensionJoinDate.Trimmed(), "01/06/2007");
}

TEST_F(PensionScreen, BadJoinDateBringsTheFormatMessage) {
    Open();
    Screen->PensionCheck->click();
    Type(Screen->PensionBox[1], "31/02/2007", Screen->PensionBox[2]);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Error in Date Format"});
    EXPECT_TRUE(Screen->PensionBox[1]->text().isEmpty());
    // The refusal takes the focus back to the date box, although the clerk had already moved on to
    // the next one.
    EXPECT_EQ(QApplication::focusWidget(), Screen->PensionBox[1]);
    Prompter.Clear();
    Type(Screen->PensionBox[1], "31/02/2007", Screen->Cancel); // leaving for Cancel checks nothing
    EXPECT_TRUE(Prompter.History().empty());
}

TEST_F(PensionScreen, ScotlandShowsTheEmploymentNumberAndOnlyFixedAVC) {
    Session.Practice.PensionAgency = 2;
    MakeNHSMember();
    Session.CurrentEmployee.ScottishEmploymentNumber.SetRight("42");
    Open();
    EXPECT_TRUE(Screen->PensionCheck->isChecked());
    EXPECT_EQ(Screen->SBLabel->text(), "SB");
    EXPECT_TRUE(Screen->ScottishBox->isVisible());
    EXPECT_EQ(Screen->ScottishBox->text().trimmed(), "42");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->ScottishBox));
    // With the Scottish agency the third AVC option can't be chosen, which leaves no AVC or the
    // fixed payment.
    EXPECT_FALSE(Screen->AdditionalOption[2]->isEnabled());
    EXPECT_TRUE(Screen->PartTimeOption[1]->isChecked());
    EXPECT_EQ(Screen->PensionBox[4]->text().trimmed(), "37.50");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->PensionBox[4]));
    EXPECT_EQ(Screen->AVCCombo->currentIndex(), 1);
    SaveScreenshot(Screen, "Employee_PensionFrm_scotland");
}

TEST_F(PensionScreen, StakeholderChecksThenStores) {
    NiCodeBox->setText("A");
    Open();
    Screen->StakeholderCheck->click();
    for (const auto& shared : SharedAccessLetters(Screen))
        ADD_FAILURE() << shared;
    EXPECT_FALSE(Screen->PensionFrame->isVisible());
    EXPECT_TRUE(Screen->StakeholderFrame[0]->isVisible());
    EXPECT_EQ(Screen->PensionTip->text(), "Manual page 33");
    EXPECT_EQ(Screen->Stakebox[2]->text().trimmed(), "0.00");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->Stakebox[2]));
    EXPECT_TRUE(Screen->EmployeePercentageOption[0]->isChecked());
    SaveScreenshot(Screen, "Employee_PensionFrm_stakeholder");

    Screen->OK->click();
    // The company is still empty. That stops OK with an error, and the focus goes to the box to be
    // filled in.
    ASSERT_EQ(Titles(), std::vector<std::string>{"Error"});
    EXPECT_EQ(QApplication::focusWidget(), Screen->Stakebox[0]);

    Screen->Stakebox[0]->setText("Good Pensions");
    Screen->Stakebox[1]->setText("R1");
    Screen->Stakebox[4]->setText("S123456A");
    Prompter.Clear();
    // OK asks about the employee's zero first and the employer's zero second, and looks at the
    // SCON only when both are confirmed. The answers must be queued in that order.
    Prompter.QueueAnswer(Answer::Yes); // employee percentage of zero: intended
    Prompter.QueueAnswer(Answer::Yes); // employer percentage of zero: intended
    Screen->OK->click();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Warning", "Warning", "Error in SCON"}));
    EXPECT_EQ(QApplication::focusWidget(), Screen->Stakebox[4]);

    // A blank SCON is accepted, so emptying the box clears the last error.
    Screen->Stakebox[4]->setText("");
    // Moves the employer to a fixed amount, held in box 3, while the employee stays on a
    // percentage in box 2. Neither is zero any more, so OK has nothing to ask.
    Screen->EmployerOption[1]->click();
    Screen->Stakebox[3]->setText("15.00");
    Screen->Stakebox[2]->setText("4.00");
    Prompter.Clear();
    Screen->OK->click();
    EXPECT_TRUE(Prompter.History().empty());
    const auto& r = Session.CurrentEmployee;
    EXPECT_EQ(r.PensionScheme, 2);
    EXPECT_EQ(r.StakeholderCompany.Trimmed(), "Good Pensions");
    // Mode 1 is a percentage and mode 0 an amount, the reverse of the option indexes, where option
    // 0 is the percentage and option 1 the amount.
    EXPECT_EQ(r.StakeholderEmployeeMode, 1);
    EXPECT_FLOAT_EQ(r.StakeholderEmployeePercent, 4);
    EXPECT_EQ(r.StakeholderEmployerMode, 0);
    EXPECT_FLOAT_EQ(r.StakeholderEmployerAmount, 15);
}

TEST_F(PensionScreen, SwitchingSchemesAsksFirst) {
    MakeNHSMember();
    Open();
    Prompter.QueueAnswer(Answer::No);
    Screen->StakeholderCheck->click();
    ASSERT_EQ(Titles(), std::vector<std::string>{"WARNING"});
    // No is the default button, so a hasty Enter does not throw away the entries of the present
    // scheme.
    EXPECT_EQ(Prompter.History()[0].DefaultButton, Answer::No);
    // Refusing has to undo the tick that the click itself has just set, and leave the NHS tick in
    // place.
    EXPECT_FALSE(Screen->StakeholderCheck->isChecked());
    EXPECT_TRUE(Screen->PensionCheck->isChecked());

    Prompter.QueueAnswer(Answer::Yes);
    Screen->StakeholderCheck->click();
    EXPECT_TRUE(Screen->StakeholderCheck->isChecked());
    EXPECT_FALSE(Screen->PensionCheck->isChecked());
    EXPECT_TRUE(Screen->StakeholderFrame[1]->isVisible());
}

TEST_F(PensionScreen, StakeholderMemberMovedToNHSDropsTheStakeholderEntry) {
    // A reference to the stored employee, not a copy, so the checks on r see at once what OK
    // writes, while WorkingRecord shows the screen's own unsaved state.
    auto& r = Session.CurrentEmployee;
    r.PensionScheme = 2;
    r.StakeholderCompany.Set("Old Co");
    r.StakeholderReference.Set("R9");
    r.StakeholderEmployerMode = 0;
    r.StakeholderEmployerAmount = 12;
    NiCodeBox->setText("D");
    Open();
    EXPECT_EQ(Screen->Stakebox[0]->text().trimmed(), "Old Co");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->Stakebox[0]));
    Prompter.QueueAnswer(Answer::Yes);
    Screen->PensionCheck->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{"Warning"});
    EXPECT_TRUE(Screen->WorkingRecord().StakeholderCompany.IsBlank());
    EXPECT_EQ(r.StakeholderCompany.Trimmed(), "Old Co"); // not before OK
    Screen->OK->click();
    EXPECT_EQ(r.PensionScheme, 1);
    EXPECT_TRUE(r.StakeholderCompany.IsBlank());
    // Moving to the NHS scheme blanks the company but leaves the employer's amount at 12.
    EXPECT_FLOAT_EQ(r.StakeholderEmployerAmount, 12);
}

TEST_F(PensionScreen, CancelOnTheLeaversReminderKeepsTheMembershipAndTheEmployeeScreen) {
    MakeNHSMember();
    DetailsChanged = -1; // an earlier OK of this screen changed the pension
    // A copy, so that it still holds the old values if the screen changes the session's employee.
    const auto before = Session.CurrentEmployee;
    Open();
    Prompter.QueueAnswer(Answer::Cancel);
    Screen->PensionCheck->click();
    Settle();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Is leaver's summary printed?"});
    EXPECT_EQ(Prompter.History()[0].ButtonsShown, platform::Buttons::OkCancel);
    // Cancel on this reminder closes the whole screen, not just the message, and changes nothing.
    EXPECT_FALSE(Screen);
    EXPECT_EQ(Session.CurrentEmployee.PensionScheme, 1);
    EXPECT_EQ(Session.CurrentEmployee.SuperannuationNumber, before.SuperannuationNumber);
    // The flag keeps its earlier -1 on this way out. The Cancel button of the screen is different:
    // it sets the flag to 0.
    EXPECT_EQ(DetailsChanged, -1);
    EXPECT_TRUE(EmployeeScreen.isEnabled());
}

TEST_F(PensionScreen, RefusedOkAndCancelLeaveTheRecordAsItWas) {
    MakeNHSMember();
    // Starts as a whole-time member, so that choosing part-time below is a real change which must
    // not reach the record.
    Session.CurrentEmployee.NHSPartTime = 0;
    DetailsChanged = -1; // an earlier OK of this screen changed the pension: Cancel clears the flag
    Open();
    Screen->PartTimeOption[1]->click();
    Screen->PensionBox[4]->setText("30.00");
    Prompter.QueueAnswer(Answer::Cancel);
    Screen->OK->click();
    // The part-time hours entered bring a warning; answering it with Cancel stops OK, puts the
    // focus back on the hours and keeps the screen open.
    EXPECT_EQ(Titles(), std::vector<std::string>{"WARNING"});
    EXPECT_EQ(QApplication::focusWidget(), Screen->PensionBox[4]);
    Screen->Cancel->click();
    EXPECT_EQ(Session.CurrentEmployee.NHSPartTime, 0);
    EXPECT_EQ(DetailsChanged, 0);
}

TEST_F(PensionScreen, HintFollowsTheFocus) {
    Open();
    Screen->PensionCheck->click();
    Screen->PensionBox[2]->setFocus();
    // The hint is read only after pending events have run, so that the change of focus has been
    // dealt with.
    Settle();
    EXPECT_EQ(
        Screen->PensionAdvice->text().toStdString(),
        "This should be 6.0%.  If the employee has purchased extra years, the extra rate is entered in the "
        "lower field.");
    Screen->PensionCheck->click();
    Screen->StakeholderCheck->click();
    // A widget that is hidden can't take the focus, so the stakeholder box is ticked before its
    // SCON field is given it.
    Screen->Stakebox[4]->setFocus();
    Settle();
    EXPECT_EQ(Screen->PensionAdvice->text().toStdString(),
              "Enter the scheme SCON (Scheme contracted out number) - only if the scheme is a contracted out "
              "scheme (which is very unlikely)");
}

TEST_F(PensionScreen, EnterAndArrowsFollowTheOptionsAndTheAgency) {
    struct Case {
        int Agency;
        int Box; // PensionBox index
        Qt::Key Key;
        const char* Expected;
    };
    // Enter leads from the first box to the employment number where the agency shows that box, and
    // to the joining date otherwise. The arrows go by position: Down passes the employment number
    // by, Right goes to it.
    const Case cases[] = {
        {1, 0, Qt::Key_Return, "PensionBox1"},    {2, 0, Qt::Key_Return, "ScottishBox"},
        {2, 0, Qt::Key_Down, "PensionBox1"},      {2, 0, Qt::Key_Right, "ScottishBox"},
        {1, 2, Qt::Key_Return, "AdditionalBox0"}, {1, 2, Qt::Key_Up, "PensionBox1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Agency) + " " + std::to_string(c.Box));
        Session.Practice.PensionAgency = static_cast<std::int16_t>(c.Agency);
        Open();
        Screen->PensionCheck->click();
        Screen->PensionBox[static_cast<size_t>(c.Box)]->setFocus();
        QTest::keyClick(Screen->PensionBox[static_cast<size_t>(c.Box)], c.Key);
        // Stops the case if nothing has the focus, since the next line reads the widget's name
        // through the pointer.
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.Expected);
        // The next round puts a new screen into the same pointer, so this one has to be closed
        // while it can still be reached.
        Screen->close();
    }
    // With "No AVC" Enter in the added-years box goes straight to OK.
    Open();
    // The agency is still 1 from the last row of the table, and a record without a scheme starts
    // with no AVC chosen.
    Screen->PensionCheck->click();
    Screen->AdditionalBox[0]->setFocus();
    QTest::keyClick(Screen->AdditionalBox[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Screen->OK);
}

// F1 and Help open the scheme's own section: the NHS scheme's, or while the stakeholder box is ticked the
// section about the stakeholder fields.
TEST_F(PensionScreen, HelpFollowsTheSchemeTicked) {
    QStringList opened;
    // Open uses the plain link, so the screen is built by hand here to give it a help opener of
    // its own that notes each topic.
    auto link = Link();
    link.OpenHelp = [&opened](const QString& topic, QWidget*) { opened << topic; };
    Screen = new Employee_PensionFrm(link);
    Show(Screen);
    Screen->PensionCheck->click();
    QTest::keyClick(Screen->PensionBox[0], Qt::Key_F1);
    Screen->StakeholderCheck->click();
    QTest::keyClick(Screen->StakeholderCheck, Qt::Key_F1);
    Screen->Help->click();
    // Three requests in order: F1 with the NHS box ticked, F1 with the stakeholder box ticked,
    // then the Help button, which must agree with F1.
    EXPECT_EQ(opened, (QStringList{"Employee_PensionFrm", "Employee_PensionFrm_Stakeholder",
                                   "Employee_PensionFrm_Stakeholder"}));
}

namespace {

// The visible "£" signs of a frame.
std::vector<QLabel*> PoundSigns(QWidget* frame) {
    std::vector<QLabel*> signs;
    for (auto* label : frame->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == QString("\u00A3")) signs.push_back(label);
    return signs;
}

// A sign stands just left of its box, on the box's row.
bool Beside(const QWidget* sign, const QWidget* box) {
    const QRect s(sign->mapTo(sign->window(), QPoint(0, 0)), sign->size());
    const QRect b(box->mapTo(box->window(), QPoint(0, 0)), box->size());
    return s.right() < b.left() && b.left() - s.right() <= 16 &&
           std::abs(s.center().y() - b.center().y()) <= 4;
}

// Pixels from the box's left inner edge to the first pixel of its text, as drawn.
int TextGapAtLeft(QWidget* box) {
    const QImage image = box->grab().toImage();
    const QRect inner = image.rect().adjusted(3, 3, -3, -3);
    const QRgb back = rendered::Dominant(image, inner);
    for (int x = inner.left(); x <= inner.right(); ++x)
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            if (rendered::ColourDistance(image.pixel(x, y), back) > 150) return x - inner.left();
    return -1;
}

} // namespace

// With no concurrent scheme both captions and both "£" signs are greyed; with one, each box has its sign.
TEST_F(PensionScreen, ConcurrentCaptionsAndSignsFollowTheScheme) {
    MakeNHSMember();
    Open();
    auto* frame = Screen->ConcurrencyFrame;
    QLabel* gross = nullptr;
    // Looks for the beginning only, so a caption with extra words is still found and then fails
    // the exact comparison below with its full text.
    for (auto* label : frame->findChildren<QLabel*>())
        if (label->text().startsWith("Gross monthly deduction (before tax)")) gross = label;
    ASSERT_NE(gross, nullptr);
    EXPECT_EQ(gross->text(), "Gross monthly deduction (before tax)");
    EXPECT_FALSE(gross->isEnabled());
    EXPECT_FALSE(Screen->ConcurrentNetLabel->isEnabled());
    auto signs = PoundSigns(frame);
    ASSERT_EQ(signs.size(), 2u);
    for (auto* sign : signs)
        EXPECT_FALSE(sign->isEnabled());

    // The third option is the one whose net amount goes to Prudential, as the caption then says.
    Screen->ConcurrencyOption[2]->click();
    EXPECT_TRUE(gross->isEnabled());
    EXPECT_TRUE(Screen->ConcurrentNetLabel->isEnabled());
    EXPECT_EQ(Screen->ConcurrentNetLabel->text(), "Net amount sent to Prudential");
    signs = PoundSigns(frame);
    ASSERT_EQ(signs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(signs[i]->isEnabled());
        EXPECT_TRUE(Beside(signs[i], Screen->ConcurrentBox[0]) || Beside(signs[i], Screen->ConcurrentBox[1]));
    }
    // Exactly one of the two signs stands beside the gross box. As each sign is already known to
    // stand by one of the boxes, the other must belong to the net box.
    EXPECT_NE(Beside(signs[0], Screen->ConcurrentBox[0]), Beside(signs[1], Screen->ConcurrentBox[0]));
}

// The payment signs stand by their boxes, choosing how a contribution is paid does not resize the window,
// and the company and the reference show every character they keep.
TEST_F(PensionScreen, StakeholderBoxesShowWholeBesideTheirSigns) {
    Open();
    Screen->StakeholderCheck->click(); // a new entry: both contributions as percentages
    Settle();
    // Taken after the stakeholder frames have settled, because ticking the box changes the window
    // by itself. Only the change from percentage to amount is measured.
    const int width = Screen->width();
    Screen->EmployeeOption[1]->click();
    Screen->EmployerOption[1]->click();
    Settle();
    EXPECT_EQ(Screen->width(), width);
    const struct {
        const char* name;
        QGroupBox* frame;
        QLineEdit* box;
    } payments[] = {{"employee", Screen->StakeholderFrame[1], Screen->Stakebox[2]},
                    {"employer", Screen->StakeholderFrame[2], Screen->Stakebox[3]}};
    for (const auto& p : payments) {
        SCOPED_TRACE(p.name);
        const auto signs = PoundSigns(p.frame);
        ASSERT_EQ(signs.size(), 1u);
        EXPECT_TRUE(Beside(signs[0], p.box));
    }
    // The texts fill the fields completely: 30 characters for the company and 20 for the
    // reference. A box too narrow would push the first letters past its left edge, which the gap
    // check notices.
    const struct {
        const char* name;
        QLineEdit* box;
        QWidget* next;
        QString text;
    } texts[] = {{"company", Screen->Stakebox[0], Screen->Stakebox[1], "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
                 {"reference", Screen->Stakebox[1], Screen->Stakebox[4], "ABCDEFGHIJKLMNOPQRST"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        Type(t.box, t.text, t.next);
        EXPECT_EQ(t.box->text().trimmed(), t.text);
        EXPECT_GT(TextGapAtLeft(t.box), 0);
        EXPECT_TRUE(rendered::EndsAtRightEdge(t.box));
    }
}

// A number typed longer than its field shows, and is stored with, its last characters.
TEST_F(PensionScreen, LongNumbersShowAndKeepTheirLastCharacters) {
    Session.Practice.PensionAgency = 2;
    MakeNHSMember();
    Session.CurrentEmployee.NHSPartTime = 0;
    Session.CurrentEmployee.GroupAVCMode = 0;
    NiCodeBox->setText("D");
    Open();
    // Eleven digits go into a field of ten, so the leading 1 is dropped. The employment number
    // keeps five, so 1234567 becomes 34567.
    Type(Screen->PensionBox[0], "12345678901", Screen->ScottishBox);
    EXPECT_EQ(Screen->PensionBox[0]->text().trimmed(), "2345678901");
    Type(Screen->ScottishBox, "1234567", Screen->PensionBox[1]);
    EXPECT_EQ(Screen->ScottishBox->text().trimmed(), "34567");
    Screen->OK->click();
    Settle();
    EXPECT_FALSE(Screen);
    EXPECT_EQ(Session.CurrentEmployee.SuperannuationNumber.Str(), "2345678901");
    EXPECT_EQ(Session.CurrentEmployee.ScottishEmploymentNumber.Str(), "34567");
}

// The provider list's "Scheme" caption is greyed with the list while there is no group AVC.
TEST_F(PensionScreen, AVCSchemeCaptionFollowsTheOption) {
    MakeNHSMember();
    Session.CurrentEmployee.GroupAVCMode = 0;
    Open();
    QLabel* scheme = nullptr;
    // The caption is found by its text, and only inside this frame, so the same word elsewhere on
    // the screen would not be taken for it.
    for (auto* label : Screen->AdditionalFrame2->findChildren<QLabel*>())
        if (label->text() == "Scheme") scheme = label;
    ASSERT_NE(scheme, nullptr);
    EXPECT_FALSE(Screen->AVCCombo->isEnabled());
    EXPECT_FALSE(scheme->isEnabled());
    Screen->AdditionalOption[1]->click();
    EXPECT_TRUE(Screen->AVCCombo->isEnabled());
    EXPECT_TRUE(scheme->isEnabled());
    // Option 0 is no group AVC; going back to it must grey the caption again, not just leave it
    // grey when the screen loads.
    Screen->AdditionalOption[0]->click();
    EXPECT_FALSE(scheme->isEnabled());
}

// The calendar button stands 1290 twips right of and 25 twips below the join date box's top-left corner.
TEST_F(PensionScreen, CalendarButtonStandsAtItsPlaceBesideTheJoinDate) {
    MakeNHSMember();
    Open();
    ASSERT_TRUE(Screen->CalendarButton1->isVisible());
    const QPoint box = Screen->PensionBox[1]->mapTo(Screen, QPoint(0, 0));
    const QPoint button = Screen->CalendarButton1->mapTo(Screen, QPoint(0, 0));
    // At 96 dots to the inch this is 1290 / 15 = 86 pixels across, and 25 / 15, just under 2
    // pixels, down.
    EXPECT_NEAR(button.x() - box.x(), common::ui::TwipsToPixelsX(1290, Screen), 1);
    EXPECT_NEAR(button.y() - box.y(), common::ui::TwipsToPixelsY(25, Screen), 1);
}

// The stakeholder frames stand one under another, each 60 twips below the frame above, at the same left.
TEST_F(PensionScreen, StakeholderFramesStandSixtyTwipsApart) {
    Open();
    Screen->StakeholderCheck->click();
    Settle();
    for (size_t i = 1; i < Screen->StakeholderFrame.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect above = Screen->StakeholderFrame[i - 1]->geometry();
        const QRect frame = Screen->StakeholderFrame[i]->geometry();
        EXPECT_EQ(frame.left(), above.left());
        // QRect's bottom is the last row inside the frame, so 1 is added to reach the first row
        // below it. A frame at 10 with a height of 50 has its bottom at 59, and with a gap of 4
        // pixels, which is 60 twips at 96 dots to the inch, the next one starts at 64.
        EXPECT_NEAR(frame.top() - (above.bottom() + 1), common::ui::TwipsToPixelsY(60, Screen), 1);
    }
}

// The window is 6500 twips tall (and the title bar's allowance) with no scheme or the NHS scheme, and 6930
// with the stakeholder frames, which take the place of the NHS basic details; every control has the room
// it needs, and the window fits a 1024 by 768 screen.
TEST_F(PensionScreen, HeightFollowsTheSchemeShown) {
    enum class Then { Nothing, TickNHS, TickStakeholder, TickThenUntickStakeholder };
    // Covers each height both as loaded from the record and as reached by ticking, since these are
    // separate ways into the same layout. At 96 dots to the inch 6500 twips are about 433 pixels
    // and 6930 are 462; an allowance of 300 adds 20.
    const struct {
        const char* name;
        int scheme; // of the record
        int agency;
        int allowance;
        Then then;
        int twips; // less the allowance
    } cases[] = {
        {"no scheme", 0, 1, 0, Then::Nothing, 6500},
        {"NHS member", 1, 1, 0, Then::Nothing, 6500},
        {"NHS member in Scotland", 1, 2, 0, Then::Nothing, 6500},
        {"stakeholder member", 2, 1, 0, Then::Nothing, 6930},
        {"NHS ticked", 0, 1, 0, Then::TickNHS, 6500},
        {"stakeholder ticked", 0, 1, 0, Then::TickStakeholder, 6930},
        {"stakeholder ticked and unticked", 0, 1, 0, Then::TickThenUntickStakeholder, 6500},
        {"NHS member, tall title bar", 1, 1, 300, Then::Nothing, 6500},
        {"stakeholder member, tall title bar", 2, 1, 300, Then::Nothing, 6930},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fills the employee afresh in each round; the next line then replaces the scheme with
        // that of the case, so schemes 0 and 2 are tried with NHS details still in the record.
        MakeNHSMember();
        Session.CurrentEmployee.PensionScheme = static_cast<std::int16_t>(c.scheme);
        Session.Practice.PensionAgency = static_cast<std::int16_t>(c.agency);
        auto link = Link();
        link.Screen.TitleBarAllowance = c.allowance;
        Screen = new Employee_PensionFrm(link);
        Show(Screen);
        if (c.then == Then::TickNHS) Screen->PensionCheck->click();
        // True for both stakeholder cases. The one that unticks again gets its second click on the
        // next line.
        if (c.then != Then::Nothing && c.then != Then::TickNHS) Screen->StakeholderCheck->click();
        if (c.then == Then::TickThenUntickStakeholder) Screen->StakeholderCheck->click();
        Settle();
        EXPECT_EQ(Screen->height(), common::ui::TwipsToPixelsY(c.twips + c.allowance, Screen));
        // If the layout needed more than the window gives, controls would be squeezed or cut off,
        // so the fixed height has to cover its minimum.
        EXPECT_LE(Screen->layout()->totalMinimumSize().height(), Screen->height());
        EXPECT_LE(Screen->layout()->totalMinimumSize().width(), Screen->width());
        EXPECT_LE(Screen->width(), 1024 - 2);
        // Frees the screen before the next round stores a new one in the pointer; the fixture's
        // destructor would only reach the last.
        delete Screen.data();
    }
}

// The stakeholder frames take the place of the NHS basic details.
TEST_F(PensionScreen, StakeholderFramesStandWhereTheNHSFramesStood) {
    Open();
    // Read before the tick, because the NHS frame is hidden afterwards and the stakeholder frame
    // must appear at this very point.
    const QPoint basicDetails = Screen->PensionFrame->mapTo(Screen, QPoint(0, 0));
    Screen->StakeholderCheck->click();
    Settle();
    EXPECT_EQ(Screen->StakeholderFrame[0]->mapTo(Screen, QPoint(0, 0)), basicDetails);
}

// By keys alone under a window manager: the joining date refuses a day that is no date however the clerk
// goes on from it, takes a date and a blank, and Escape leaves the refused day for Cancel.
TEST_F(PensionScreen, TheJoinDateRefusesNoDateByEveryKeyAndTakesADateOrABlank) {
    Open();
    // The joining date is disabled until the scheme is ticked, and a disabled box would take no
    // keys.
    Screen->PensionCheck->click();
    date_box_keys::CheckLeavingByKeys(
        {.Box = Screen->PensionBox[1], .Cancel = Screen->Cancel, .Good = "01/06/2007"}, Prompter);
}
