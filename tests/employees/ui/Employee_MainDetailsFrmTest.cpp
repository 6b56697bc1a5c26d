/*
 * Drives the employee main details screen as a clerk would, by keys, clicks and focus changes, and
 * checks the messages raised and the record left on disk. A fixture owns a data folder, a session
 * opened on it and a scripted prompter whose queued answers stand in for the clerk's replies. The
 * usual path is to write a record to a slot, open the screen on it, edit, then save or cancel and
 * read the slot back. Records have to be on disk before the screen is opened, and answers queued
 * before the step that raises the question. The sub-screen registries are shared by the whole
 * process, so they are emptied after each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "../../app/AppTestData.h"
#include "LockedFolder.h"
#include "common/ui/DateBoxByKeys.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/ui/Employee_BankingFrm.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "employees/ui/Employee_WorkPatternFrm.h"
#include "platform/Prompter.h"

namespace {

using common::ui::EntryBox;
using employees::ui::Employee_MainDetailsFrm;
using employees::ui::EmployeeScreenMode;
using platform::Answer;

// Shared state for the tests: the screen works on session and prompter, while the tests compare
// the screen with what is stored in the data folder.
class EmployeeScreen : public testing::Test {
  protected:
    // Stands before session, whose initializer opens the data set in this folder. Members are
    // built in declaration order and destroyed in reverse, so the folder also outlives the
    // session.
    ShippedFolder shipped;
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    store::AccountsLinkRecord accountsLink = store::BlankAccountsLink();
    // Counts calls of the Closed callback: 0 after a refused save or a cancel answered No, 1 once
    // the screen has really finished.
    int closed = 0;
    // Turns null when the screen is deleted, so a test may delete it itself and TearDown will not
    // delete it twice.
    QPointer<Employee_MainDetailsFrm> screen;

    void SetUp() override { TestApp(); }
    // Deletes the screen first, while the session, prompter and geometry handed to it still exist.
    // The registries are emptied because the functions put there capture a test's local variables
    // by reference and must not be called from a later test.
    void TearDown() override {
        if (screen) delete screen.data();
        employees::ui::EmployeeSubScreenFactories().clear();
        employees::ui::PayDetailsOpener() = nullptr;
    }

    // Builds the context and shows the screen. The caller has to set the session's current
    // employee number and record first, as OpenNew and OpenChange do, and any geometry the test
    // depends on.
    Employee_MainDetailsFrm* Open(EmployeeScreenMode mode, std::vector<int> list = {}, bool banking = false) {
        employees::ui::EmployeeDetailsContext c{session, prompter, geometry};
        c.Mode = mode;
        c.DirectBankPaymentsOn = banking;
        c.CurrentAccountsLink = &accountsLink;
        c.EmployeeListNumbers = std::move(list);
        c.Closed = [this] { ++closed; };
        screen = new Employee_MainDetailsFrm(c, nullptr);
        screen->show();
        // Qt gives the keyboard focus only within the active window, and the box checks hang on
        // focus, so the test waits for activation. EXPECT is used because gtest's ASSERT cannot
        // return from a function that gives back a value.
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        return screen;
    }
    // Starts from a cleared record in the session alone; nothing is written to the slot until a
    // save succeeds.
    void OpenNew(int slot = 1) {
        session.CurrentEmployeeNumber = slot;
        store::ClearEmployeeRecord(session.CurrentEmployee);
        Open(EmployeeScreenMode::NewEmployee);
    }
    // Reads the slot from disk into the session, so the record, with any extra fields a test sets,
    // has to be written before this call.
    void OpenChange(int slot, std::vector<int> list = {}, bool banking = false) {
        session.CurrentEmployeeNumber = slot;
        session.CurrentEmployee = shipped.Data.ReadEmployeeRecord(slot);
        Open(EmployeeScreenMode::ChangeEmployee, std::move(list), banking);
    }
    // Types into a box as an operator would (the first keystroke replaces the text), then leaves it.
    void Type(QLineEdit* box, const QString& text, QWidget* next = nullptr) {
        // The box's check runs when it loses the focus, so the focus is moved on after the typing.
        // By default it goes to OK, which is focused but not pressed, so nothing is saved here.
        box->setFocus();
        Settle();
        QTest::keyClicks(box, text);
        (next ? next : static_cast<QWidget*>(screen->OK))->setFocus();
        Settle();
    }
    // Gives an empty string when no message was raised, so a missing message shows as a failed
    // comparison instead of a read from an empty history.
    std::string LastTitle() const {
        return prompter.History().empty() ? "" : prompter.History().back().Title;
    }

    // A complete employee as the checks want it, saved in slot `slot`.
    store::EmployeeRecord Employee(int slot, const char* forename, const char* surname, int type = 1,
                                   const char* leavingDate = "") {
        // The record is both written to the slot and returned. A test that needs more fields
        // changes the returned copy and has to write it again.
        store::EmployeeRecord r = shipped.AddEmployee(slot, forename, surname, leavingDate);
        r.EmployeeType = static_cast<std::int16_t>(type);
        // Sex 2 shows as SexOption[0] and sex 1 as SexOption[1], so the value is not the button's
        // index plus one.
        r.Sex = 2;
        r.NINumber.Set("AB123456C");
        // Category 1 is shown on the screen as the letter A.
        r.NICategory = 1;
        r.TaxCode.Set("522L");
        r.SSPQualifyingDays = 5;
        r.DateOfBirth.SetRight("12/03/1970");
        shipped.Data.WriteEmployeeRecord(slot, r);
        return r;
    }
};

TEST_F(EmployeeScreen, NewEmployeeIsEnteredAndSaved) {
    OpenNew(1);
    EXPECT_EQ(screen->windowTitle(), "Details of a new employee to the payroll");
    EXPECT_FALSE(screen->OKNext->isEnabled());
    EXPECT_FALSE(screen->EmployeePicture->isVisible());
    EXPECT_EQ(screen->NumberBox->text().trimmed(), "1");

    Type(screen->SurnameBox, "Patel2"); // a digit is refused at the save, as the personal profile refuses it
    Type(screen->ForeNameBox, "Ravi");
    Type(screen->Address1box, "3 Mill Lane");
    Type(screen->PostCodeBox, "LS1 4AB");
    // The day comes first and the two-figure year is completed: 5/6/72 becomes 05/06/1972, the 5th
    // of June.
    Type(screen->DateofBirthBox, "5/6/72");
    EXPECT_EQ(screen->DateofBirthBox->text().trimmed(), "05/06/1972");
    EXPECT_FALSE(screen->SexOption[0]->isChecked()); // the clerk chooses; nothing is preset
    EXPECT_FALSE(screen->SexOption[1]->isChecked());
    screen->TypeCombo->setCurrentIndex(0);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so it is emitted by hand to run the screen's handler. Index 0 is saved as type 1.
    emit screen->TypeCombo->activated(0);
    Type(screen->DateofStartingBox, "01/04/2007");
    Type(screen->NiNumberBox, "AB123456C");
    Type(screen->NiCodeBox, "A");
    Type(screen->TaxCodeBox, "522l");
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "522L");
    Type(screen->SSPdaysBox, "5");
    // No box was refused on being left, not even the surname with a digit in it; that one waits
    // for the save.
    EXPECT_TRUE(prompter.History().empty()) << LastTitle();
    SaveScreenshot(screen, "Employee_MainDetailsFrm_new");

    QTest::mouseClick(screen->OK, Qt::LeftButton);
    // The surname is wrong and the sex is missing, yet one message comes: the save stops at the
    // first thing it refuses.
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(LastTitle(), "Error in a surname");
    // The history builds up, so it is emptied before the next step to let the size count that
    // step's messages alone.
    prompter.Clear();
    Type(screen->SurnameBox, "Patel");
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History().back().Text, "You have not entered the sex of the employee.");
    EXPECT_EQ(closed, 0);
    // Two saves have been refused by now, and the slot on disk must still be unused, with no
    // half-entered employee in it.
    EXPECT_FALSE(store::InUse(shipped.Data.ReadEmployeeRecord(1).InUse));
    prompter.Clear();
    screen->SexOption[1]->setChecked(true);
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_TRUE(prompter.History().empty()) << LastTitle();
    EXPECT_EQ(closed, 1);
    // Read back from the data set, not from the session, to prove what was really written.
    const auto r = shipped.Data.ReadEmployeeRecord(1);
    EXPECT_TRUE(store::InUse(r.InUse));
    EXPECT_EQ(r.Surname.Trimmed(), "Patel");
    EXPECT_EQ(r.Forename.Trimmed(), "Ravi");
    EXPECT_EQ(r.PostCode.Trimmed(), "LS1 4AB");
    EXPECT_EQ(r.DateOfBirth.Trimmed(), "05/06/1972");
    EXPECT_EQ(r.Sex, 1);
    EXPECT_EQ(r.EmployeeType, 1);
    EXPECT_EQ(r.NINumber.Str(), "AB123456C");
    EXPECT_EQ(r.TaxCode.Trimmed(), "522L");
    EXPECT_EQ(r.SSPQualifyingDays, 5);
}

// Puts one bad entry after another into the boxes and checks that leaving the box raises the right
// message and brings the focus back.
TEST_F(EmployeeScreen, RefusedBoxesComeBackWithTheirMessages) {
    OpenNew(2);
    struct Case {
        QLineEdit* Box;
        QString Text;
        std::string Title;
    };
    // Built after the screen is open, since it holds pointers to its boxes. 31/02/1970 is well
    // formed but no such day, while 1-4-2007 fails on its form and has another title. AB12345 has
    // seven characters against the nine of a full number; DA123456A has nine and is refused all
    // the same.
    const Case cases[] = {
        {screen->SurnameBox, "Abcdefghijklmnopqrstuvw", "Too many letters"},
        {screen->DateofBirthBox, "31/02/1970", "Error in Date Format"},
        {screen->DateofStartingBox, "1-4-2007", "Error in date."},
        {screen->NiNumberBox, "AB12345", "Too few characters"},
        {screen->NiNumberBox, "DA123456A", "Wrong National Insurance number - DA123456A"},
        {screen->TaxCodeBox, "522Q", "Error in entry of the tax code"},
        {screen->SSPdaysBox, "12", "Too many characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        prompter.Clear();
        Type(c.Box, c.Text);
        EXPECT_EQ(LastTitle(), c.Title);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), c.Box); // the focus comes back to correct it
        if (c.Box == screen->SurnameBox) {
            // The 23 letters typed are cut to the first 20, a to t, and not thrown away.
            EXPECT_EQ(c.Box->text().trimmed(), "Abcdefghijklmnopqrst");
        }
        // Emptied before the focus moves on, so the refused text is not checked again on the way
        // out. The NI number box comes twice in the table and needs a fresh start; a message
        // raised here would be dropped at the top of the next pass.
        c.Box->clear();
        screen->OK->setFocus();
        Settle();
    }
}

TEST_F(EmployeeScreen, RefusedTaxCodeIsNeverSaved) {
    OpenNew(2);
    // Surname, sex and the other boxes are filled directly, without typing, so that the bad tax
    // code is what stands in the way of the save.
    screen->SurnameBox->setText("Jones");
    screen->SexOption[0]->setChecked(true);
    screen->TypeCombo->setCurrentIndex(0);
    screen->NiCodeBox->setText("A");
    screen->SSPdaysBox->setText("5");
    Type(screen->TaxCodeBox, "52z");
    EXPECT_EQ(LastTitle(), "Error in entry of the tax code");
    Settle();
    prompter.Clear();
    QTest::keyClick(screen, Qt::Key_F2); // the box still has the focus: its check refuses again
    EXPECT_EQ(LastTitle(), "Error in entry of the tax code");
    EXPECT_EQ(closed, 0);
    prompter.Clear();
    QTest::mouseClick(screen->OK, Qt::LeftButton); // leaving the box refuses it: OK never acts
    EXPECT_EQ(LastTitle(), "Error in entry of the tax code");
    // Still 0 because the save itself was not reached: the refusal came from leaving the tax code
    // box, before OK could act on the click.
    EXPECT_EQ(screen->EmployeeSaveRefused, 0);
    EXPECT_EQ(QApplication::focusWidget(), screen->TaxCodeBox);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(store::InUse(shipped.Data.ReadEmployeeRecordRaw(2).InUse));
}

TEST_F(EmployeeScreen, F2WhileTypingChecksTheBoxFirst) {
    Employee(4, "Ann", "Able");
    OpenChange(4);
    // The date is typed without leaving the box, so F2 arrives while the text is still unchecked.
    // The check has to run before the save, or the bad date would reach the record.
    screen->DateofStartingBox->setFocus();
    QTest::keyClicks(screen->DateofStartingBox, "31/02/2007");
    QTest::keyClick(screen, Qt::Key_F2);
    EXPECT_EQ(LastTitle(), "Error in Date Format");
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(shipped.Data.ReadEmployeeRecord(4).DateStarted.IsBlank());
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), screen->DateofStartingBox);

    screen->SurnameBox->setFocus();
    Settle();
    QTest::keyClicks(screen->SurnameBox, "Abcdefghijklmnopqrstuvw");
    QTest::keyClick(screen, Qt::Key_F2);
    EXPECT_EQ(LastTitle(), "Too many letters");
    EXPECT_EQ(closed, 0);
    Settle();
    // The first F2 was refused but left the surname cut to 20 letters, which is acceptable, so the
    // second F2 saves the shortened name and closes.
    QTest::keyClick(screen, Qt::Key_F2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shipped.Data.ReadEmployeeRecord(4).Surname.Trimmed(), "Abcdefghijklmnopqrst");
}

// Cancel on the NI letter's message is the screen's Cancel: it asks before the edits go, and No keeps
// the screen with what was typed.
TEST_F(EmployeeScreen, CancelOnTheNICodeMessageIsTheScreensCancel) {
    Employee(4, "Ann", "Able");
    OpenChange(4);
    screen->SurnameBox->setText("Abel");
    // The answers are used in the order of the questions: Cancel for the message about the NI
    // letter, then No for the question whether to drop the edits.
    prompter.QueueAnswer(Answer::Cancel);
    prompter.QueueAnswer(Answer::No);
    Type(screen->NiCodeBox, "K");
    Settle();
    EXPECT_EQ(LastTitle(), "Details have been changed.");
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(screen->NiCodeBox->text().trimmed(), "K");
    EXPECT_EQ(screen->SurnameBox->text().trimmed(), "Abel");

    prompter.QueueAnswer(Answer::Cancel);
    // The same path with Yes at the end: the screen closes, and the changed surname, which was
    // only in the box, does not reach the disk.
    prompter.QueueAnswer(Answer::Yes);
    Type(screen->NiCodeBox, "K");
    Settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shipped.Data.ReadEmployeeRecord(4).Surname.Trimmed(), "Able");
}

TEST_F(EmployeeScreen, ChangeModeShowsTheRecordAndAsksBeforeDroppingEdits) {
    // The extra fields are set on the returned copy and written again, because OpenChange reads
    // the slot from disk.
    auto r = Employee(4, "Ann", "Able");
    r.PensionScheme = 1;
    store::SetInUse(r.BankDetailsPresent, true);
    r.SortCode.Set("112233");
    r.WorkPattern = {1, 1, 1, 1, 1, 1, 0, 0};
    shipped.Data.WriteEmployeeRecord(4, r);
    OpenChange(4, {4, 6});
    EXPECT_EQ(screen->windowTitle(), "Screen to Change Employee Details");
    EXPECT_EQ(screen->SurnameBox->text().trimmed(), "Able");
    EXPECT_EQ(screen->NiCodeBox->text().trimmed(), "A");
    EXPECT_EQ(screen->DateofBirthBox->text().trimmed(), "12/03/1970");
    EXPECT_TRUE(screen->SexOption[0]->isChecked());
    // A button with details on file carries an icon. The bank details are on file too, but with
    // direct banking off their button stays plain and disabled.
    EXPECT_FALSE(screen->PensionBtn->icon().isNull());
    EXPECT_FALSE(screen->WorkPatternBtn->icon().isNull());
    EXPECT_TRUE(screen->BankBtn->icon().isNull()); // direct banking is off
    EXPECT_FALSE(screen->BankBtn->isEnabled());
    SaveScreenshot(screen, "Employee_MainDetailsFrm_change");

    // Only the date of birth changed: still a question before it is lost.
    Type(screen->DateofBirthBox, "13/03/1970");
    prompter.QueueAnswer(Answer::No);
    QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Details have been changed.");
    EXPECT_EQ(closed, 0);

    // Saving with direct banking off keeps the bank details on file.
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    const auto stored = shipped.Data.ReadEmployeeRecord(4);
    EXPECT_EQ(stored.DateOfBirth.Trimmed(), "13/03/1970");
    EXPECT_TRUE(store::InUse(stored.BankDetailsPresent));
    EXPECT_EQ(stored.SortCode.Trimmed(), "112233");
}

TEST_F(EmployeeScreen, CancelWithoutEditsClosesAtOnce) {
    Employee(4, "Ann", "Able");
    OpenChange(4);
    // Escape does the same as the Cancel button; with nothing changed there is no question to
    // answer.
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(prompter.History().empty()) << LastTitle();
    EXPECT_EQ(closed, 1);
}

TEST_F(EmployeeScreen, CloseBoxActsAsCancel) {
    Employee(4, "Ann", "Able");
    OpenChange(4);
    screen->ForeNameBox->setText("Annie");
    prompter.QueueAnswer(Answer::No);
    // QWidget::close gives false when the close event is refused, which is how the answer No keeps
    // the window open.
    EXPECT_FALSE(screen->close());
    EXPECT_EQ(LastTitle(), "Details have been changed.");
    EXPECT_EQ(closed, 0);
    prompter.QueueAnswer(Answer::Yes);
    screen->close();
    EXPECT_EQ(closed, 1);
    // The edited forename was only in the box, so answering Yes leaves the stored one as it was.
    EXPECT_EQ(shipped.Data.ReadEmployeeRecord(4).Forename.Trimmed(), "Ann");
}

// Type 7 and back by the type list's keys: the screen comes back to its own size, rows not spread apart.
TEST_F(EmployeeScreen, PartnerLayoutAndBackKeepsTheScreensSize) {
    OpenNew(1);
    Settle();
    // Taken after the pending events have run, so it is the size of the finished layout and a fair
    // one to compare with later.
    const QSize before = screen->size();
    screen->TypeCombo->setFocus();
    QTest::keyClick(screen->TypeCombo, Qt::Key_7);
    Settle();
    // PartnerLayoutShown is -1 while the partner layout is up and 0 for the employment layout. It
    // is asserted here so that the size check cannot pass without the layout having changed.
    ASSERT_EQ(screen->PartnerLayoutShown, -1);
    screen->TypeCombo->setFocus();
    QTest::keyClick(screen->TypeCombo, Qt::Key_1);
    Settle();
    ASSERT_EQ(screen->PartnerLayoutShown, 0);
    EXPECT_EQ(screen->size(), before);
}

TEST_F(EmployeeScreen, PartnerLayoutAndBack) {
    Employee(5, "Paul", "Partner", 7);
    // Employee() has already written type 7, so the record is read back and written again with the
    // drawings added before the screen opens.
    auto r = shipped.Data.ReadEmployeeRecord(5);
    r.PartnerMonthlyDrawings = 4000;
    shipped.Data.WriteEmployeeRecord(5, r);
    OpenChange(5);
    EXPECT_EQ(screen->PartnerLayoutShown, -1);
    EXPECT_FALSE(screen->TaxCodeBox->isVisible());
    EXPECT_FALSE(screen->Month1Combo->isVisible());
    EXPECT_TRUE(screen->PartnerLabel[0]->isVisible());
    EXPECT_FALSE(screen->CummBtn->isEnabled());
    EXPECT_FALSE(screen->PensionBtn->isEnabled());
    EXPECT_FALSE(screen->PayDetailsBtn->icon().isNull());
    SaveScreenshot(screen, "Employee_MainDetailsFrm_partner");

    screen->TypeCombo->setCurrentIndex(0);
    emit screen->TypeCombo->activated(0);
    EXPECT_EQ(screen->PartnerLayoutShown, 0);
    EXPECT_TRUE(screen->TaxCodeBox->isVisible());
    // The stored tax code is 522L, yet the box comes back empty: leaving the partner type does not
    // refill the employment boxes from the record. The two lists below come back as No.
    EXPECT_TRUE(screen->TaxCodeBox->text().trimmed().isEmpty());
    EXPECT_EQ(screen->Month1Combo->currentText(), "No");
    EXPECT_EQ(screen->StudentloanCombo->currentText(), "No");
    EXPECT_FALSE(screen->PartnerLabel[0]->isVisible());

    // Back to a partner by the key 7: the employment boxes are emptied and hidden again.
    screen->TaxCodeBox->setText("522L");
    screen->TypeCombo->setFocus();
    QTest::keyClick(screen->TypeCombo, Qt::Key_7);
    // The key is the type number and the index starts at 0, so key 7 selects index 6.
    EXPECT_EQ(screen->TypeCombo->currentIndex(), 6);
    EXPECT_TRUE(screen->TaxCodeBox->text().isEmpty());
    EXPECT_FALSE(screen->TaxCodeBox->isVisible());
}

TEST_F(EmployeeScreen, SaveThenNextPassesOverLeavers) {
    Employee(2, "Ann", "Able");
    Employee(4, "Ben", "Baker", 1, "30/06/2007");
    Employee(6, "Cat", "Cole");
    Employee(8, "Dan", "Dale", 1, "31/07/2007");
    // Employees 4 and 8 have leaving dates. From 2 the next step therefore passes over 4 and lands
    // on 6, and from 6 it passes over 8 and finds the list at its end.
    OpenChange(2, {2, 4, 6, 8});
    // Enabled by hand, since a mouse click on a disabled button does nothing.
    screen->OKNext->setEnabled(true);
    screen->ForeNameBox->setText("Anne");
    QTest::mouseClick(screen->OKNext, Qt::LeftButton);
    EXPECT_TRUE(prompter.History().empty()) << LastTitle();
    // The edit to employee 2 has to be on disk before the screen moves on, because the boxes are
    // then filled with employee 6.
    EXPECT_EQ(shipped.Data.ReadEmployeeRecord(2).Forename.Trimmed(), "Anne");
    EXPECT_EQ(session.CurrentEmployeeNumber, 6);
    EXPECT_EQ(screen->SurnameBox->text().trimmed(), "Cole");
    EXPECT_EQ(screen->NumberBox->text().trimmed(), "6");
    EXPECT_TRUE(screen->OKNext->isEnabled()); // 6 is not the last of the list, though only a leaver follows
    EXPECT_EQ(closed, 0);

    QTest::mouseClick(screen->OKNext, Qt::LeftButton);
    // Running out of employees is told to the clerk and then closes the screen, instead of leaving
    // it on an employee already saved.
    EXPECT_EQ(LastTitle(), "No more employees");
    EXPECT_EQ(closed, 1);
}

TEST_F(EmployeeScreen, LeaverOpensInChangeModeAndSavesKeepingTheDate) {
    Employee(3, "Lee", "Leaver", 1, "30/06/2007");
    OpenChange(3, {3});
    SaveScreenshot(screen, "Employee_MainDetailsFrm_leaver");
    Type(screen->Address1box, "New Road");
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    // Saving from this screen must not blank the leaving date, or a leaver would turn into a
    // current employee again.
    const auto r = shipped.Data.ReadEmployeeRecord(3);
    EXPECT_EQ(r.Address1.Trimmed(), "New Road");
    EXPECT_EQ(r.LeavingDate.Trimmed(), "30/06/2007");
}

TEST_F(EmployeeScreen, SaveThenNextRefusedStaysOnTheEmployee) {
    Employee(2, "Ann", "Able");
    Employee(6, "Cat", "Cole");
    OpenChange(2, {2, 6});
    screen->OKNext->setEnabled(true);
    // An empty surname makes the save fail, so the step to employee 6 must not happen.
    screen->SurnameBox->setText("");
    QTest::mouseClick(screen->OKNext, Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Error in data");
    // The request to stay open after the save must be dropped along with the refused save. If it
    // were left set, the plain OK below would not close the screen.
    EXPECT_EQ(screen->StayAfterSave, 0);
    EXPECT_EQ(session.CurrentEmployeeNumber, 2);
    screen->SurnameBox->setText("Able");
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_EQ(closed, 1);
}

TEST_F(EmployeeScreen, ScreensNotYetAvailableSayLaterRelease) {
    Employee(4, "Ann", "Able");
    OpenChange(4);
    // No opener is registered in this test, and TearDown removes those of earlier tests, so these
    // buttons have nothing to open. They have to say so in the tool tip as well as being disabled.
    for (QPushButton* b :
         {screen->PayDetailsBtn, screen->CummBtn, screen->PensionBtn, screen->WorkPatternBtn}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(b->toolTip().contains("not available yet", Qt::CaseInsensitive));
    }
}

TEST_F(EmployeeScreen, SubScreensOpenWithTheEmployeeAndTheirButton) {
    std::vector<employees::ui::EmployeeScreenLink> links;
    QPointer<QWidget> opened;
    employees::ui::EmployeeSubScreenFactories()[employees::ui::EmployeeSubScreen::WorkPattern] =
        [&](const employees::ui::EmployeeScreenLink& link, const QWidget* opener) {
            links.push_back(link);
            opened = new QWidget(common::ui::ScreenParent(opener), Qt::Dialog);
            opened->setAttribute(Qt::WA_DeleteOnClose);
            return opened.data();
        };
    std::vector<int> categories;
    employees::ui::PayDetailsOpener() = [&](const paydetails::ui::PayDetailsLink& link) -> QWidget* {
        categories.push_back(link.Session.SelectedPayCategory);
        // The employee on the screen must be in the session's edit copy before the opener is
        // called, since pay details reads it from there.
        EXPECT_EQ(link.Session.EmployeeEditCopy.Surname.Trimmed(), "Able");
        return new QWidget;
    };
    Employee(4, "Ann", "Able");
    OpenChange(4);
    ASSERT_TRUE(screen->WorkPatternBtn->isEnabled());
    QTest::mouseClick(screen->WorkPatternBtn, Qt::LeftButton);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Button, screen->WorkPatternBtn);
    // The link points at the screen's own flags, not at a copy, so a change made through it
    // reaches the screen.
    EXPECT_EQ(links[0].Flags, &screen->Flags);
    // The main screen is disabled while the sub-screen is open, so the employee cannot be edited
    // in two places at once.
    EXPECT_FALSE(screen->isEnabled());
    // However the work pattern closes, the screen comes back with the keys on Pay Details.
    opened->close();
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(screen->focusWidget(), screen->PayDetailsBtn);

    // Index 3 is type 4, and activated is not emitted here, so the category passed on has to
    // follow the list as it stands when the button is clicked.
    screen->TypeCombo->setCurrentIndex(3);
    QTest::mouseClick(screen->PayDetailsBtn, Qt::LeftButton);
    EXPECT_EQ(categories, std::vector<int>{4});
    // Other tests look for their windows among the visible top-level widgets, so none may be left
    // open here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != screen && w->isVisible()) w->close();
}

// A sub-screen stands centred at its own full size, its wrapped notes whole, not placed as an unsized
// window would be.
TEST_F(EmployeeScreen, SubScreensOpenCentredAtTheirOwnSize) {
    using employees::ui::EmployeeSubScreen;
    auto& factories = employees::ui::EmployeeSubScreenFactories();
    // The real sub-screens are built here, not plain windows, because their own layouts decide the
    // size being checked.
    factories[EmployeeSubScreen::WorkPattern] = [](const employees::ui::EmployeeScreenLink& link,
                                                   const QWidget* opener) -> QWidget* {
        return common::ui::NewScreen<employees::ui::Employee_WorkPatternFrm>(opener, link);
    };
    factories[EmployeeSubScreen::Banking] = [](const employees::ui::EmployeeScreenLink& link,
                                               const QWidget* opener) -> QWidget* {
        return common::ui::NewScreen<employees::ui::Employee_BankingFrm>(opener, link);
    };
    // The middle of the test's screen, where the sub-screens fit: placing keeps a window on the screen.
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The geometry is held in twips while Qt gives pixels, so the centre is converted, and it is
    // set before the screen is opened with it.
    geometry.ScreenCentreX = static_cast<int>(common::ui::PixelsToTwipsX(middle.x()));
    geometry.ScreenCentreY = static_cast<int>(common::ui::PixelsToTwipsY(middle.y()));
    Employee(4, "Ann", "Able");
    // Holds functions that pick the button, not the button itself, because every pass opens a new
    // screen and the old pointers would be dead.
    const struct {
        QPushButton* (*Button)(Employee_MainDetailsFrm*);
        const char* Name;
    } cases[] = {{[](Employee_MainDetailsFrm* s) { return s->WorkPatternBtn; }, "Employee_WorkPatternFrm"},
                 {[](Employee_MainDetailsFrm* s) { return s->BankBtn; }, "Employee_BankingFrm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Direct banking is turned on, since the bank button is disabled without it.
        OpenChange(4, {}, true);
        c.Button(screen)->click();
        QWidget* sub = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == c.Name && w->isVisible()) sub = w;
        ASSERT_NE(sub, nullptr);
        const int centreX = common::ui::TwipsToPixelsX(geometry.ScreenCentreX, sub);
        // Two pixels are allowed for the halved width and the rounding between twips and pixels.
        EXPECT_NEAR(sub->x() + sub->width() / 2, centreX, 2);
        // Wrapped text needs more height as the width shrinks, so the height is compared with what
        // the layout asks for at the actual width. A layout without such a dependence answers -1
        // and passes here, which leaves the minimum height below as its test.
        EXPECT_GE(sub->height(), sub->layout()->heightForWidth(sub->width()) - 1);
        EXPECT_GE(sub->height(), sub->layout()->minimumSize().height());
        SaveScreenshot(sub, QString(c.Name) + "_placed");
        sub->close();
        // The pointer turns null with the delete, so the next pass starts without an old screen on
        // display.
        delete screen.data();
    }
}

// The type list takes the boxes' plain pale cyan while it has the focus, not a shading of it.
TEST_F(EmployeeScreen, TypeListFaceIsTheBoxesHighlight) {
    OpenNew(1);
    QComboBox* list = screen->TypeCombo;
    // Reads one painted pixel, 30 in from the right edge at half height, because a style may shade
    // the face whatever colour the palette holds.
    const auto face = [list] {
        const QImage shot = list->grab().toImage();
        return shot.pixelColor(shot.width() - 30, shot.height() / 2).name();
    };
    list->setFocus();
    Settle();
    EXPECT_EQ(face(), QColor(160, 255, 255).name());
    screen->DateofStartingBox->setFocus();
    Settle();
    EXPECT_EQ(face(), QColor(Qt::white).name());
}

// Pension Details and Personal Profile stand lower on the larger screen classes: the pension screen 980
// twips (400 on the smaller classes) below this screen's top, the profile 980 below or level with it.
TEST_F(EmployeeScreen, PensionAndProfileOpenByTheScreenClass) {
    using employees::ui::EmployeeSubScreen;
    auto& factories = employees::ui::EmployeeSubScreenFactories();
    // Both sub-screens are replaced by bare windows of a fixed 200 by 100, and that size is how
    // the loop below recognises them.
    for (auto which : {EmployeeSubScreen::Pension, EmployeeSubScreen::Personal})
        factories[which] = [](const employees::ui::EmployeeScreenLink&, const QWidget* opener) -> QWidget* {
            auto* w = new QWidget(common::ui::ScreenParent(opener), Qt::Dialog);
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->setFixedSize(200, 100);
            return w;
        };
    session.PracticeManagerAccess = -1;
    // The allowance is added to the drop where there is one: 980 + 300 = 1280 twips for the
    // pension screen in classes 3 and 4, 400 + 300 = 700 in classes 1 and 2. A profile that opens
    // level gets 0, without the allowance.
    geometry.TitleBarAllowance = 300;
    Employee(4, "Ann", "Able");
    const struct {
        int Class;
        bool Pension;
        double Below; // twips under this screen's top
    } cases[] = {{4, true, 980 + 300},  {3, true, 980 + 300},  {2, true, 400 + 300}, {1, true, 400 + 300},
                 {4, false, 980 + 300}, {3, false, 980 + 300}, {2, false, 0},        {1, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.Class << (c.Pension ? " pension" : " profile"));
        geometry.ZoomLevel = c.Class;
        OpenChange(4);
        // Measured before the click, as the sub-screen's place is reckoned from where this screen
        // stood.
        const auto at = common::ui::FormRectTwips(screen);
        (c.Pension ? screen->PensionBtn : screen->PersonalBtn)->click();
        QWidget* sub = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != screen && w->isVisible() && w->width() == 200 && w->height() == 100) sub = w;
        ASSERT_NE(sub, nullptr);
        // 15 twips are one pixel at 96 dots to the inch, so the place may be out by about a pixel.
        EXPECT_NEAR(common::ui::FormRectTwips(sub).Top, at.Top + c.Below, 15);
        if (c.Pension) {
            // The pension screen is also centred across this one: half the difference of the two
            // widths is added to the left edge. The profile's left edge is not checked.
            EXPECT_NEAR(common::ui::FormRectTwips(sub).Left,
                        at.Left + (at.Width - common::ui::FormRectTwips(sub).Width) / 2, 15);
        }
        sub->close();
        delete screen.data();
    }
}

// The photograph is read through the data folder the program opened: with the data folder's parent
// swapped for a link to another practice's folders, the other practice's photograph is never shown.
TEST_F(EmployeeScreen, PhotographComesOnlyFromTheDataSetOpen) {
    namespace fs = std::filesystem;
    TempFolder root;
    const fs::path data = root / "practice" / "data";
    CopyShippedDataSet(data, "moke");
    // The lock is taken while the folder still has its first name, so the session holds the real
    // data set before the swap.
    session.HoldLock(std::make_shared<store::DataSetLock>(TakeLock(data)));
    auto r = Employee(7, "Pat", "Photo");
    r.PhotoNumber = 1;
    // Employee() writes through shipped.Data, so the record is written again through session.Data,
    // from which it is read below.
    session.Data.WriteEmployeeRecord(7, r);
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(QColor(220, 30, 30));
    fs::create_directories(root / "other" / "data" / "photographs");
    // The file name carries the employee's number in three figures, 7 as 007, and not the
    // PhotoNumber of 1. This red picture belongs to the other practice.
    ASSERT_TRUE(photo.save(QString::fromStdString((root / "other/data/photographs/photo007.jpg").string())));
    // The rename has to come first to free the name for the link. After it the old path leads to
    // the other practice's folders, while the data set that was opened lives on under moved.
    fs::rename(root / "practice", root / "moved");
    fs::create_directory_symlink(root / "other", root / "practice");

    session.CurrentEmployeeNumber = 7;
    session.CurrentEmployee = session.Data.ReadEmployeeRecord(7);
    Open(EmployeeScreenMode::ChangeEmployee);
    EXPECT_FALSE(screen->EmployeePicture->isVisible());
    // With no photograph found, the session's copy of the record has its number set to 0, so the
    // record is read again below to get the 1 back.
    EXPECT_EQ(session.CurrentEmployee.PhotoNumber, 0);
    delete screen.data();

    // Its own photograph, in the folder it opened, is the one shown.
    photo.fill(QColor(30, 220, 30));
    // This green picture goes into the folder that was opened, now reached as moved, so its colour
    // tells which of the two was read.
    fs::create_directories(root / "moved" / "data" / "photographs");
    ASSERT_TRUE(photo.save(QString::fromStdString((root / "moved/data/photographs/photo007.jpg").string())));
    session.CurrentEmployee = session.Data.ReadEmployeeRecord(7);
    Open(EmployeeScreenMode::ChangeEmployee);
    ASSERT_TRUE(screen->EmployeePicture->isVisible());
    const QImage shown = screen->EmployeePicture->pixmap().toImage();
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    // Wide limits are used because JPEG does not keep colours exactly: 220 green and 30 red pass,
    // while the other practice's 220 red and 30 green fail both.
    EXPECT_GT(centre.green(), 150);
    EXPECT_LT(centre.red(), 100);
}

TEST_F(EmployeeScreen, PhotographIsFoundWhateverTheCaseOfItsFolder) {
    auto r = Employee(7, "Pat", "Photo");
    r.PhotoNumber = 1;
    shipped.Data.WriteEmployeeRecord(7, r);
    // The folder is made with a capital P, unlike the lower-case one in the test above, which
    // matters on a file system that tells the two apart.
    std::filesystem::create_directories(shipped.Folder / "Photographs");
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(QColor(90, 120, 200));
    ASSERT_TRUE(
        photo.save(QString::fromStdString((shipped.Folder / "Photographs" / "photo007.jpg").string())));
    OpenChange(7);
    EXPECT_TRUE(screen->EmployeePicture->isVisible());
    // The photograph was found, so the number stays 1 and is not set to 0 as for a missing one.
    EXPECT_EQ(session.CurrentEmployee.PhotoNumber, 1);
    SaveScreenshot(screen, "Employee_MainDetailsFrm_photograph");

    QTest::mouseDClick(screen->EmployeePicture, Qt::LeftButton);
    // Kept as a plain pointer to the main screen, to check that it is disabled while the enlarged
    // picture is open and enabled again afterwards.
    Employee_MainDetailsFrm* owner = screen;
    employees::ui::Employee_BigPictureFrm* big = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<employees::ui::Employee_BigPictureFrm*>(w); b && b->isVisible()) big = b;
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->windowTitle(), "Enlarged employee picture");
    EXPECT_FALSE(owner->isEnabled());
    SaveScreenshot(big, "Employee_BigPictureFrm");
    QTest::mouseClick(big->Cancel, Qt::LeftButton);
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_EQ(owner->focusWidget(), owner->Cancel); // the keys back on the screen's own Cancel
}

// By keys alone under a window manager: each date shows as the date box took it, the date of birth of an
// unknown birth (01/01/1901) as typed; each refuses a day that is no date however the clerk goes on from it
// (Alt+C opens no cumulative figures), is emptied without a word on the way to its own calendar button,
// takes a date and a blank, and Escape leaves the refused day for Cancel.
TEST_F(EmployeeScreen, DatesRefuseNoDateByEveryKeyAndTakeADateOrABlank) {
    int opened = 0;
    // A factory is registered so that the cumulative button is enabled and Alt+C has something to
    // open. Without it the count of 0 at the end would prove nothing.
    employees::ui::EmployeeSubScreenFactories()[employees::ui::EmployeeSubScreen::Cumulative] =
        [&opened](const employees::ui::EmployeeScreenLink&, const QWidget*) -> QWidget* {
        ++opened;
        return nullptr;
    };
    Employee(4, "Ann", "Able");
    OpenChange(4);
    ASSERT_TRUE(screen->CummBtn->isEnabled());
    // Each row gives the text typed, the text then shown and the title of the message, blank where
    // none is expected. The date of birth keeps 1901 as typed.
    date_box_keys::CheckShownAfterEnter(
        screen->DateofBirthBox, {{"1/1/1901", "01/01/1901", ""}, {"01-04-1970", "", "Error in date."}},
        prompter);
    // Here the century is moved on: 1915 becomes 2015 and 1901 becomes 2001, unlike in the date of
    // birth above.
    date_box_keys::CheckShownAfterEnter(
        screen->DateofStartingBox,
        {{"1/4/07", "01/04/2007", ""}, {"01/04/1915", "01/04/2015", ""}, {"1/1/1901", "01/01/2001", ""}},
        prompter);
    date_box_keys::CheckShownAfterEnter(
        screen->IncrementDateBox,
        {{"1/01/1901", "01/01/2001", ""}, {"31/02/2007", "", "Error in Date Format"}}, prompter);
    for (EntryBox* box : {screen->DateofStartingBox, screen->IncrementDateBox})
        date_box_keys::CheckLeavingByKeys({.Box = box, .Lettered = {screen->CummBtn}, .Good = "01/04/2007"},
                                          prompter);
    // The date of birth is checked apart from the other two because its case also names the Cancel
    // button, for the way out by Escape.
    date_box_keys::CheckLeavingByKeys({.Box = screen->DateofBirthBox,
                                       .Lettered = {screen->CummBtn},
                                       .Cancel = screen->Cancel,
                                       .Good = "05/06/1972"},
                                      prompter);
    // Through all the attempts with the button's letter, a refused date must have kept the
    // cumulative figures from opening even once.
    EXPECT_EQ(opened, 0);
}

} // namespace
