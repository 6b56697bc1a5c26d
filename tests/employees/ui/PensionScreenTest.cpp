#include <QPointer>

#include "SubScreenFixture.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/RenderedText.h"
#include "employees/ui/Employee_PensionFrm.h"

using employees::ui::Employee_PensionFrm;
using platform::Answer;

namespace {

struct PensionScreen : SubScreenFixture {
    QPointer<Employee_PensionFrm> Screen;
    // A screen a case leaves open holds that case's session: it goes with the case.
    ~PensionScreen() override { delete Screen.data(); }
    void Open() {
        Screen = new Employee_PensionFrm(Link());
        Show(Screen);
    }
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
        r.GroupAVCProvider = 2;
    }
};

} // namespace

TEST_F(PensionScreen, NoPensionStoresTheBlankSchemeAndClearsTheTick) {
    Button->setIcon(QIcon(QPixmap(8, 8)));
    Open();
    EXPECT_FALSE(Screen->PensionCheck->isChecked());
    EXPECT_FALSE(Screen->StakeholderCheck->isChecked());
    EXPECT_FALSE(Screen->PensionFrame->isEnabled());
    EXPECT_FALSE(Screen->PensionBox[0]->isEnabled());
    SaveScreenshot(Screen, "Employee_PensionFrm_none");
    Screen->OK->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Screen);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Warning"}); // the NI letter D is contracted out
    EXPECT_EQ(Session.CurrentEmployee.PensionScheme, 0);
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.NHSContributionRate, 6);
    EXPECT_TRUE(Button->icon().isNull());
    EXPECT_EQ(DetailsChanged, -1);
    EXPECT_TRUE(EmployeeScreen.isEnabled());
}

TEST_F(PensionScreen, JoiningTheNHSSchemeStoresItsBoxes) {
    NiCodeBox->setText("A");
    Open();
    Screen->PensionCheck->click();
    for (const auto& shared : SharedAccessLetters(Screen))
        ADD_FAILURE() << shared;
    EXPECT_TRUE(Screen->PensionBox[0]->isEnabled());
    EXPECT_EQ(Screen->SBLabel->text(), "SD");
    EXPECT_FALSE(Screen->ScottishBox->isVisible());
    EXPECT_TRUE(Screen->PartTimeOption[0]->isChecked());
    EXPECT_FALSE(Screen->PensionBox[4]->isEnabled());
    Type(Screen->PensionBox[0], "12345", Screen->PensionBox[1]);
    Type(Screen->PensionBox[1], "1/5/15", Screen->PensionBox[2]);
    EXPECT_EQ(Screen->PensionBox[1]->text().trimmed(), "01/05/2015");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->PensionBox[1]));
    Type(Screen->PensionBox[2], "0.5", Screen->AdditionalBox[0]);
    EXPECT_EQ(Screen->PensionBox[2]->text().trimmed(), ".50");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->PensionBox[2]));
    Screen->PensionBox[2]->setText("6.00");
    Screen->AdditionalOption[1]->click();
    EXPECT_TRUE(Screen->AVCPound->isVisible());
    Screen->AdditionalBox[1]->setText("20.00");
    Screen->AVCCombo->setCurrentIndex(0);
    Screen->ConcurrencyOption[1]->click();
    Type(Screen->ConcurrentBox[1], "78", Screen->ConcurrentBox[0]);
    EXPECT_EQ(Screen->ConcurrentBox[0]->text().trimmed(), "100.00");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->ConcurrentBox[0]));
    Type(Screen->ConcurrentBox[0], "50", Screen->ConcurrentBox[1]);
    EXPECT_EQ(Screen->ConcurrentBox[1]->text().trimmed(), "39.00");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Screen->ConcurrentBox[1]));
    SaveScreenshot(Screen, "Employee_PensionFrm_nhs");
    Screen->OK->click();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Warning"}); // letter A is not contracted out
    EXPECT_EQ(
        Prompter.History()[0].Text.rfind("You have entered this employee into the NHS pension scheme", 0),
        0u);
    const auto& r = Session.CurrentEmployee;
    EXPECT_EQ(r.PensionScheme, 1);
    EXPECT_EQ(r.SuperannuationNumber.Str(), "     12345");
    EXPECT_EQ(r.PensionJoinDate.Str(), "01/05/2015");
    EXPECT_EQ(r.GroupAVCMode, 1);
    EXPECT_FLOAT_EQ(r.GroupAVCAmount, 20);
    EXPECT_EQ(r.GroupAVCProvider, 1);
    EXPECT_EQ(r.ConcurrentStakeholderMode, 1);
    EXPECT_FLOAT_EQ(r.ConcurrentStakeholderAmount, 39);
    EXPECT_FALSE(Button->icon().isNull());
}

// Every box shows its value ending at its right edge, as the scheme loads and when the box is left.
TEST_F(PensionScreen, ValuesStandRightAlignedAsLoadedAndWhenLeft) {
    Session.Practice.PensionAgency = 2;
    MakeNHSMember();
    Session.CurrentEmployee.ScottishEmploymentNumber.SetRight("42");
    Session.CurrentEmployee.AddedYearsRate = 1.5f;
    Session.CurrentEmployee.ConcurrentStakeholderMode = 1;
    Session.CurrentEmployee.ConcurrentStakeholderAmount = 39;
    Open();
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
    ASSERT_EQ(Titles(), std::vector<std::string>{"Error"});
    EXPECT_EQ(QApplication::focusWidget(), Screen->Stakebox[0]);

    Screen->Stakebox[0]->setText("Good Pensions");
    Screen->Stakebox[1]->setText("R1");
    Screen->Stakebox[4]->setText("S123456A");
    Prompter.Clear();
    Prompter.QueueAnswer(Answer::Yes); // employee percentage of zero: intended
    Prompter.QueueAnswer(Answer::Yes); // employer percentage of zero: intended
    Screen->OK->click();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Warning", "Warning", "Error in SCON"}));
    EXPECT_EQ(QApplication::focusWidget(), Screen->Stakebox[4]);

    Screen->Stakebox[4]->setText("");
    Screen->EmployerOption[1]->click();
    Screen->Stakebox[3]->setText("15.00");
    Screen->Stakebox[2]->setText("4.00");
    Prompter.Clear();
    Screen->OK->click();
    EXPECT_TRUE(Prompter.History().empty());
    const auto& r = Session.CurrentEmployee;
    EXPECT_EQ(r.PensionScheme, 2);
    EXPECT_EQ(r.StakeholderCompany.Trimmed(), "Good Pensions");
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
    EXPECT_EQ(Prompter.History()[0].DefaultButton, Answer::No);
    EXPECT_FALSE(Screen->StakeholderCheck->isChecked());
    EXPECT_TRUE(Screen->PensionCheck->isChecked());

    Prompter.QueueAnswer(Answer::Yes);
    Screen->StakeholderCheck->click();
    EXPECT_TRUE(Screen->StakeholderCheck->isChecked());
    EXPECT_FALSE(Screen->PensionCheck->isChecked());
    EXPECT_TRUE(Screen->StakeholderFrame[1]->isVisible());
}

TEST_F(PensionScreen, StakeholderMemberMovedToNHSDropsTheStakeholderEntry) {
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
    EXPECT_FLOAT_EQ(r.StakeholderEmployerAmount, 12);
}

TEST_F(PensionScreen, CancelOnTheLeaversReminderKeepsTheMembershipAndTheEmployeeScreen) {
    MakeNHSMember();
    DetailsChanged = -1; // an earlier OK of this screen changed the pension
    const auto before = Session.CurrentEmployee;
    Open();
    Prompter.QueueAnswer(Answer::Cancel);
    Screen->PensionCheck->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Is leaver's summary printed?"});
    EXPECT_EQ(Prompter.History()[0].ButtonsShown, platform::Buttons::OkCancel);
    EXPECT_FALSE(Screen);
    EXPECT_EQ(Session.CurrentEmployee.PensionScheme, 1);
    EXPECT_EQ(Session.CurrentEmployee.SuperannuationNumber, before.SuperannuationNumber);
    EXPECT_EQ(DetailsChanged, -1);
    EXPECT_TRUE(EmployeeScreen.isEnabled());
}

TEST_F(PensionScreen, RefusedOkAndCancelLeaveTheRecordAsItWas) {
    MakeNHSMember();
    Session.CurrentEmployee.NHSPartTime = 0;
    Open();
    Screen->PartTimeOption[1]->click();
    Screen->PensionBox[4]->setText("30.00");
    Prompter.QueueAnswer(Answer::Cancel);
    Screen->OK->click();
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
    QCoreApplication::processEvents();
    EXPECT_EQ(
        Screen->PensionAdvice->text().toStdString(),
        "This should be 6.0%.  If the employee has purchased extra years, the extra rate is entered in the "
        "lower field.");
    Screen->PensionCheck->click();
    Screen->StakeholderCheck->click();
    Screen->Stakebox[4]->setFocus();
    QCoreApplication::processEvents();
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
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.Expected);
        Screen->close();
    }
    // With "No AVC" Enter in the added-years box goes straight to OK.
    Open();
    Screen->PensionCheck->click();
    Screen->AdditionalBox[0]->setFocus();
    QTest::keyClick(Screen->AdditionalBox[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Screen->OK);
}

// F1 and Help open the scheme's own section: the NHS scheme's, or while the stakeholder box is ticked the
// section about the stakeholder fields.
TEST_F(PensionScreen, HelpFollowsTheSchemeTicked) {
    QStringList opened;
    auto link = Link();
    link.OpenHelp = [&opened](const QString& topic) { opened << topic; };
    Screen = new Employee_PensionFrm(link);
    Show(Screen);
    Screen->PensionCheck->click();
    QTest::keyClick(Screen->PensionBox[0], Qt::Key_F1);
    Screen->StakeholderCheck->click();
    QTest::keyClick(Screen->StakeholderCheck, Qt::Key_F1);
    Screen->Help->click();
    EXPECT_EQ(opened, (QStringList{"Employee_PensionFrm", "Employee_PensionFrm_Stakeholder",
                                   "Employee_PensionFrm_Stakeholder"}));
}
