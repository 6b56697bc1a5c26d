// The profile's sections, its access, its entry dialogs and forms, and what is named again on a visit.
#include "PersonalProfileFixture.h"
#include "common/ui/DateBoxByKeys.h"
#include "common/ui/WindowManagerClose.h"

// However a section's screen goes (its Cancel, or Alt+F4, which runs none of its buttons), the profile
// takes the keys back: on the button that opened it, or on OK from the hepatitis screen.
TEST_F(ProfileScreens, TheProfileTakesTheKeysBackHoweverASectionScreenGoes) {
    OpenProfile();
    struct Case {
        int Button;
        bool ByCancel;
    };
    const Case cases[] = {{1, true}, {1, false}, {2, false}, {3, true}, {3, false}, {7, false}};
    for (const auto& [button, byCancel] : cases) {
        SCOPED_TRACE(testing::Message() << "button " << button << (byCancel ? " Cancel" : " closed"));
        QPointer<QWidget> screen = OpenCategory<QWidget>(button);
        ASSERT_TRUE(screen);
        if (byCancel)
            screen->findChild<QPushButton*>("Cancel")->click();
        else
            screen->close();
        Settle();
        EXPECT_FALSE(screen && screen->isVisible());
        EXPECT_TRUE(Profile->isEnabled());
        EXPECT_EQ(Profile->focusWidget(),
                  button == 3 ? Profile->OK : Profile->PersonalBtn[static_cast<std::size_t>(button)]);
    }
}

TEST_F(ProfileScreens, RefusedWithoutPracticeManagerAccess) {
    Session.PracticeManagerAccess = 0;
    EXPECT_EQ(PersonalProfile_Mainfrm::Open(Link(), nullptr), nullptr);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Not available");
}

TEST_F(ProfileScreens, ListEntriesOutOfOrderReachTheEmployeeNewestFirst) {
    OpenProfile();
    EXPECT_EQ(Profile->box[0]->text().trimmed(), "Smith");
    EXPECT_TRUE(Profile->box[0]->text().startsWith(' ')); // right-aligned
    EXPECT_EQ(Profile->AgeLabel->text(), "27 yrs");
    EXPECT_TRUE(Profile->PersonalBtn[0]->isEnabled()); // photograph
    EXPECT_TRUE(Profile->PersonalBtn[9]->isEnabled()); // absence record
    SaveScreenshot(Profile, "PersonalProfile_Mainfrm");

    auto* list = OpenCategory<PersonalProfile_Listfrm>(7);
    ASSERT_TRUE(list);
    // OK, Cancel, Help and Print are picture buttons that keep their names.
    for (QAbstractButton* b :
         {Profile->OK, Profile->Cancel, Profile->Help, list->OK, list->Cancel, list->Help, list->PrintBtn}) {
        if (!b) continue;
        EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
        EXPECT_FALSE(b->text().isEmpty());
    }
    AddEntry(list, {"01/05/2005", "", "Leeds", "First"});
    auto* dialog = AddDialog(list);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "A training course entry for Ann Smith");
    SaveScreenshot(dialog, "PersonalProfile_TrainingDetailsfrm");
    dialog->SetBoxText(0, "01/05/2007");
    dialog->SetBoxText(3, "Second");
    dialog->OK->click();
    Settle();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->Grid->item(0, 3)->text(), "Second");
    EXPECT_EQ(list->Grid->item(1, 3)->text(), "First");
    SaveScreenshot(list, "PersonalProfile_Trainingfrm");

    list->OK->click();
    Settle();
    EXPECT_EQ(Flags.TrainingChanged, -1);
    EXPECT_TRUE(Profile->isEnabled());
    Profile->OK->click();
    Settle();
    const auto& saved = Session.CurrentEmployee;
    EXPECT_EQ(saved.TrainingCourses[0].Title.Trimmed(), "Second");
    EXPECT_EQ(saved.TrainingCourses[1].Title.Trimmed(), "First");
    EXPECT_EQ(Flags.PersonalDetailsChanged, -1);
    EXPECT_EQ(Flags.TrainingChanged, -1); // kept until the employee screen loads again
    EXPECT_TRUE(EmployeeScreen.isEnabled());
    EXPECT_TRUE(Prompter.History().empty());
}

// The screen is captioned "Personal Details"; a date of birth written without leaving its box (as the
// calendar writes it) reaches the age when box 4 takes the focus.
TEST_F(ProfileScreens, CaptionAndTheAgeWorkedAgainAtTheAddress) {
    OpenProfile();
    EXPECT_EQ(Profile->windowTitle(), "Personal Details");
    Profile->box[3]->setText("20/06/1957"); // 49 on 15/06/2007, the birthday still to come
    Profile->box[4]->setFocus();
    Settle();
    ASSERT_TRUE(Profile->box[4]->hasFocus());
    EXPECT_EQ(Profile->AgeLabel->text(), "49 yrs");
}

// Under a window manager the keys come back from a real message box as the window is made active again:
// a date of birth refused there keeps the screen's OK from acting however the entry ends, and nothing
// reaches the employee screen.
TEST_F(ProfileScreens, RefusedDateOfBirthStopsOkUnderAWindowManager) {
    platform::QtPrompter messages;
    OpenProfile(&messages);
    QStringList titles;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box && box->isVisible()) {
            titles << box->windowTitle();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answer.start(20);
    common::ui::EntryBox* birth = Profile->box[3];
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"F2", [&] { QTest::keyClick(birth, Qt::Key_F2); }},
        {"a click on OK",
         [&] {
             const QPoint at = Profile->OK->mapTo(Profile.data(), Profile->OK->rect().center());
             QTest::mouseClick(Profile->windowHandle(), Qt::LeftButton, {}, at);
         }},
    };
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        titles.clear();
        birth->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return birth->hasFocus(); }));
        QTest::keyClicks(birth, "31/13/1975");
        end();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !Profile || (Profile->isActiveWindow() && birth->hasFocus()); }));
        ASSERT_TRUE(Profile && Profile->isVisible()) << "the screen's OK acted";
        EXPECT_EQ(titles, QStringList{"Error in Date Format"});
        EXPECT_EQ(birth->text().trimmed(), "");
        EXPECT_EQ(Birth->text(), "15/06/1980");
    }
}

// By keys alone under a window manager: the date of birth and the induction training date refuse a day that
// is no date however the clerk goes on from it (a category's access letter opens nothing), take a date and
// a blank, and Escape leaves the refused day for Cancel.
TEST_F(ProfileScreens, DatesRefuseNoDateByEveryKeyAndTakeADateOrABlank) {
    for (const std::size_t i : {3u, 11u}) {
        SCOPED_TRACE(i == 3 ? "date of birth" : "date of induction training");
        OpenProfile();
        ASSERT_TRUE(Profile);
        date_box_keys::CheckLeavingByKeys({.Box = Profile->box[i],
                                           .Lettered = {Profile->PersonalBtn[6]},
                                           .Cancel = Profile->Cancel,
                                           .Good = "15/06/1980"},
                                          Prompter);
        if (Profile) Profile->close();
        Settle();
    }
}

// By keys alone under a window manager: the family's dates of birth show a date whole, refuse a day that is
// no date with the screen's own message however the clerk goes on from it (no calendar button here), take a
// date and a blank, and Escape leaves the refused day for Cancel.
TEST_F(ProfileScreens, FamilyDatesRefuseNoDateByEveryKeyAndTakeADateOrABlank) {
    OpenProfile();
    auto* family = OpenCategory<PersonalProfile_Familyfrm>(1);
    ASSERT_TRUE(family);
    QApplication::setActiveWindow(family);
    ASSERT_TRUE(QTest::qWaitForWindowActive(family));
    date_box_keys::CheckShownAfterEnter(family->Box[5],
                                        {{"1/2/1915", "01/02/2015", ""},
                                         {"1.2.2000", "", "Error in date."},
                                         {"31/02/2000", "", "Faulty date"}},
                                        Prompter);
    for (const std::size_t i : {5u, 7u, 9u, 11u})
        date_box_keys::CheckLeavingByKeys({.Box = family->Box[i],
                                           .Good = "01/02/2000",
                                           .Refusal = "Faulty date",
                                           .OwnCalendar = std::nullopt},
                                          Prompter);
    date_box_keys::CheckLeavingByKeys({.Box = family->Box[1],
                                       .Cancel = family->Cancel,
                                       .Good = "01/02/1970",
                                       .Refusal = "Faulty date",
                                       .OwnCalendar = std::nullopt},
                                      Prompter);
}

// By keys alone under a window manager: an entry dialog's dates show a date whole, refuse a day that is no
// date however the clerk goes on from it, are emptied without a word on the way to their own calendar
// button, and take a date and a blank; Escape leaves the refused day for Cancel where Escape is Cancel (the
// course dialogs' Escape only closes).
TEST_F(ProfileScreens, EntryDatesRefuseNoDateByEveryKeyAndTakeADateOrABlank) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    OpenProfile();
    struct Case {
        int Button;
        std::vector<std::size_t> Dates;
        bool EscapeIsCancel;
    };
    // The memos' date; a CPR course's next date, whose Shift+Tab goes back to a box, not onto Cancel.
    const Case cases[] = {{11, {0}, true}, {8, {3}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list);
        QPointer<PersonalProfile_EntryDetailsfrm> dialog = AddDialog(list);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        date_box_keys::CheckShownAfterEnter(static_cast<common::ui::EntryBox*>(dialog->Boxes[0]),
                                            {{"1/2/07", "01/02/2007", ""},
                                             {"12/05/1915", "12/05/2015", ""},
                                             {"1.2.07", "", "Error in date."}},
                                            Prompter);
        for (const std::size_t f : c.Dates)
            date_box_keys::CheckLeavingByKeys({.Box = static_cast<common::ui::EntryBox*>(dialog->Boxes[f]),
                                               .Cancel = c.EscapeIsCancel ? dialog->Cancel : nullptr,
                                               .Good = "14/05/2007"},
                                              Prompter);
        // The days typed are not dropped unasked: Yes lets them go.
        if (dialog && dialog->isVisible()) {
            Prompter.QueueAnswer(Answer::Yes);
            dialog->Cancel->click();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }));
        list->Cancel->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Profile->isEnabled(); }));
    }
}

TEST_F(ProfileScreens, EntryDialogsCarryTheirFrameAndNotes) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    OpenProfile();
    struct Case {
        int Button;
        const char* Frame;
        const char* Note;   // a note the frame holds
        int Pounds = 0;     // pound signs before amounts
        bool Hours = false; // "hours" after the hours per week
    };
    const Case cases[] = {
        {6, "Pay Details",
         "An entry is necessary in the date field.  All other fields are optional and not all "
         "may be necessary. (e.g. a practice may choose to note monthly rather than annual "
         "salary)",
         3, true},
        {7, "Training courses",
         "An entry is necessary in the date field.  All other fields are optional and not all may be "
         "necessary.",
         2},
        {8, "CPR Training courses",
         "A date in the \"Proposed date of next course\" field will act like an employee alert."},
        {5, "Appraisal",
         "An appraisal entry is designed as a simple note that an appraisal event has occurred.  The field "
         "lengths are restricted in length.  "},
        {10, "Discipline", "See the HELP screen for suggestions for entries into the various fields."},
        {11, "Personal Memo", "An entry is necessary in the date field and a brief summary should be added."},
        {12, "Linked Documents",
         "Use the browse button to find a Word document on the hard disc.  The document can then be viewed "
         "in "
         "\"WORD\" using the View button.  Any changes to the document will be stored when you leave "
         "\"WORD\"."},
    };
    for (const Case& c : cases) {
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list) << c.Frame;
        auto* dialog = AddDialog(list);
        ASSERT_TRUE(dialog) << c.Frame;
        auto* frame = dialog->findChild<QGroupBox*>("Frame1");
        ASSERT_TRUE(frame) << c.Frame;
        EXPECT_EQ(frame->title(), c.Frame);
        bool found = false;
        for (const QLabel* label : frame->findChildren<QLabel*>())
            found = found || label->text() == c.Note;
        EXPECT_TRUE(found) << c.Frame;
        int pounds = 0, hours = 0;
        for (const QLabel* label : frame->findChildren<QLabel*>()) {
            pounds += label->text() == QString::fromUtf8("\u00a3");
            hours += label->text() == "hours";
        }
        EXPECT_EQ(pounds, c.Pounds) << c.Frame;
        EXPECT_EQ(hours, c.Hours ? 1 : 0) << c.Frame;
        if (c.Button == 6) SaveScreenshot(dialog, "PersonalProfile_PayHistoryDetailsFrm");
        if (c.Button == 8) SaveScreenshot(dialog, "PersonalProfile_CPRDetailsfrm");
        if (c.Button == 12) SaveScreenshot(dialog, "PersonalProfile_DocumentDetailsfrm");
        dialog->Cancel->click();
        Settle();
        list->Cancel->click();
        Settle();
    }
}

TEST_F(ProfileScreens, CancelAtEachLevelDropsThatLevelAndAsksFirst) {
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(11); // memos
    AddEntry(list, {"01/01/2007", "A note", "Text"});
    // The list's Cancel asks about its own changes; No keeps it open.
    Prompter.QueueAnswer(Answer::No);
    list->Cancel->click();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(Prompter.History().back().Title, "Memo details have been changed.");
    // Closed by the window manager it asks the same, and No keeps it open.
    Prompter.QueueAnswer(Answer::No);
    EXPECT_FALSE(CloseAsTheWindowManagerDoes(list));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(Prompter.History().back().Title, "Memo details have been changed.");
    list->OK->click();
    Settle();

    // Back on the profile the keys are on the memos button.
    EXPECT_EQ(Profile->focusWidget(), Profile->PersonalBtn[11]);

    // Reopened and cancelled at once: nothing new to lose, no question, the earlier change still held.
    Prompter.Clear();
    list = OpenCategory<PersonalProfile_Listfrm>(11);
    EXPECT_EQ(list->Grid->item(0, 1)->text(), "A note");
    list->Cancel->click();
    Settle();
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_EQ(Profile->focusWidget(), Profile->PersonalBtn[11]);
    EXPECT_EQ(Flags.MemosChanged, -1);

    // The profile's Cancel names the memos; Yes drops everything but leaves the flag as it is.
    Prompter.QueueAnswer(Answer::No);
    Profile->Cancel->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_NE(Prompter.History()[0].Text.find("There may have been changes to the memos."),
              std::string::npos);
    EXPECT_TRUE(Profile->isVisible());
    Prompter.QueueAnswer(Answer::No);
    EXPECT_FALSE(CloseAsTheWindowManagerDoes(Profile));
    ASSERT_EQ(Prompter.History().size(), 2u);
    EXPECT_NE(Prompter.History()[1].Text.find("There may have been changes to the memos."),
              std::string::npos);
    EXPECT_TRUE(Profile->isVisible());
    Prompter.QueueAnswer(Answer::Yes);
    Profile->Cancel->click();
    Settle();
    EXPECT_FALSE(Profile);
    EXPECT_EQ(Flags.MemosChanged, -1);
    EXPECT_EQ(Flags.PersonalDetailsChanged, 0);
    EXPECT_FALSE(store::InUse(Session.CurrentEmployee.PersonalMemos[0].InUse));
}

TEST_F(ProfileScreens, FamilyContactsAndHepatitisForms) {
    OpenProfile();
    auto* family = OpenCategory<PersonalProfile_Familyfrm>(1);
    ASSERT_TRUE(family);
    family->Box[0]->setText("Pat");
    family->Box[8]->setText("Bo");
    Type(family->Box[9], "1/2/2000", family->Box[10]);
    EXPECT_EQ(family->Box[9]->text().trimmed(), "01/02/2000");
    EXPECT_TRUE(family->Box[9]->text().startsWith(' ')); // right-aligned
    EXPECT_EQ(family->agelabel[9]->text(), "age 7 yrs");
    SaveScreenshot(family, "PersonalProfile_Familyfrm");
    family->OK->click();
    Settle();
    EXPECT_EQ(Flags.FamilyDetailsChanged, -1);
    EXPECT_EQ(Session.EmployeeEditCopy.Children[0].Name.Trimmed(), "Bo");

    auto* contacts = OpenCategory<PersonalProfile_Emergencyfrm>(2);
    ASSERT_TRUE(contacts);
    contacts->Box[13]->setText("0777");
    SaveScreenshot(contacts, "PersonalProfile_Emergencyfrm");
    contacts->OK->click();
    Settle();
    EXPECT_TRUE(store::InUse(Session.EmployeeEditCopy.EmergencyContacts[1].InUse));

    auto* hepatitis = OpenCategory<PersonalProfile_Hepatitisfrm>(3);
    ASSERT_TRUE(hepatitis);
    EXPECT_FALSE(hepatitis->box[0]->isEnabled());
    hepatitis->HepatitisCheck->setChecked(true);
    hepatitis->box[11]->setText("01/06/2007");
    hepatitis->box[2]->setText("31/02/2007");
    hepatitis->OK->click();
    EXPECT_EQ(Prompter.History().back().Title, "Invalid Date.");
    hepatitis->box[2]->clear();
    SaveScreenshot(hepatitis, "PersonalProfile_Hepatitisfrm");
    hepatitis->OK->click();
    Settle();
    EXPECT_EQ(Flags.HepatitisDetailsChanged, -1);

    Profile->OK->click();
    Settle();
    EXPECT_EQ(Session.CurrentEmployee.HepatitisMonitored, 1);
    EXPECT_EQ(Session.CurrentEmployee.HepatitisReminderDate.Trimmed(), "01/06/2007");
    EXPECT_EQ(Session.CurrentEmployee.SpouseName.Trimmed(), "Pat");
}

// The sections changed on one visit to the profile are named again on the next while the employee's file
// stays open, whether the visit ended with OK or with a confirmed Cancel.
TEST_F(ProfileScreens, SectionsChangedOnAnEarlierVisitAreNamedAgain) {
    const std::string family = "There may have been changes to the family details.";
    const std::string contacts = "There may have been changes to the emergency contacts.";
    OpenProfile();
    auto* familyScreen = OpenCategory<PersonalProfile_Familyfrm>(1);
    ASSERT_TRUE(familyScreen);
    familyScreen->Box[0]->setText("Pat");
    familyScreen->OK->click();
    Settle();
    Profile->OK->click();
    Settle();
    ASSERT_FALSE(Profile);
    EXPECT_EQ(Flags.PersonalDetailsChanged, -1);

    // Second visit: nothing changed here, yet Cancel still names the family details.
    Session.EmployeeEditCopy = Session.CurrentEmployee;
    OpenProfile();
    Prompter.QueueAnswer(Answer::No);
    Profile->Cancel->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "You may lose some changes");
    EXPECT_NE(Prompter.History()[0].Text.find(family), std::string::npos);
    EXPECT_TRUE(Profile->isVisible());

    // A contact changed as well, then Yes: both lines, in the table's order; the flags stay.
    auto* contactScreen = OpenCategory<PersonalProfile_Emergencyfrm>(2);
    ASSERT_TRUE(contactScreen);
    contactScreen->Box[6]->setText("0777");
    contactScreen->OK->click();
    Settle();
    Prompter.Clear();
    Prompter.QueueAnswer(Answer::Yes);
    Profile->Cancel->click();
    Settle();
    ASSERT_EQ(Prompter.History().size(), 1u);
    const std::string& text = Prompter.History()[0].Text;
    ASSERT_NE(text.find(family), std::string::npos);
    EXPECT_LT(text.find(family), text.find(contacts));
    EXPECT_FALSE(Profile);

    // Third visit: the same two lines again.
    Session.EmployeeEditCopy = Session.CurrentEmployee;
    OpenProfile();
    Prompter.Clear();
    Prompter.QueueAnswer(Answer::Yes);
    Profile->Cancel->click();
    Settle();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_NE(Prompter.History()[0].Text.find(family), std::string::npos);
    EXPECT_NE(Prompter.History()[0].Text.find(contacts), std::string::npos);
    // The contact dropped by that Cancel never reached the employee; the family change did.
    EXPECT_FALSE(store::InUse(Session.CurrentEmployee.EmergencyContacts[0].InUse));
    EXPECT_EQ(Session.CurrentEmployee.SpouseName.Trimmed(), "Pat");
}

// Each calendar button stands 1290 twips right of and 45 twips below its date box's top-left corner.
TEST_F(ProfileScreens, CalendarButtonsStandAtTheirPlaceBesideTheDates) {
    OpenProfile();
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        QLineEdit* box = Profile->box[c == 0 ? 3u : 11u];
        const QPoint at = box->mapTo(Profile, QPoint(0, 0));
        const QPoint button =
            Profile->CalendarButton1[static_cast<std::size_t>(c)]->mapTo(Profile, QPoint(0, 0));
        EXPECT_NEAR(button.x() - at.x(), common::ui::TwipsToPixelsX(1290, Profile), 1);
        EXPECT_NEAR(button.y() - at.y(), common::ui::TwipsToPixelsY(45, Profile), 1);
        // The date stays readable in the narrower box.
        EXPECT_LE(box->fontMetrics().horizontalAdvance("28/12/2008"), TextRoom(box));
    }
}

// A photograph coming or going leaves the profile its size, so OK, Cancel and Help stay where they were.
TEST_F(ProfileScreens, ThePhotographLeavesTheProfileItsSize) {
    OpenProfile();
    ASSERT_FALSE(Profile->EmployeePicture->isVisible());
    Settle();
    const QSize without = Profile->size();
    const QPoint ok = Profile->OK->mapTo(Profile, QPoint(0, 0));
    const QPoint surname = Profile->box[0]->mapTo(Profile, QPoint(0, 0));
    const QPoint address = Profile->box[4]->mapTo(Profile, QPoint(0, 0));
    QPixmap photo(40, 50);
    photo.fill(Qt::blue);
    Profile->EmployeePicture->setPixmap(photo);
    Profile->EmployeePicture->setVisible(true);
    Settle();
    EXPECT_EQ(Profile->size(), without);
    EXPECT_EQ(Profile->OK->mapTo(Profile, QPoint(0, 0)), ok);
    EXPECT_EQ(Profile->box[0]->mapTo(Profile, QPoint(0, 0)), surname);
    EXPECT_EQ(Profile->box[4]->mapTo(Profile, QPoint(0, 0)), address);
}
