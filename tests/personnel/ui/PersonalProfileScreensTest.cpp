#include <map>

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "SubScreenFixture.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ZoomWatch.h"
#include "personnel/ui/Alerts_AddAlertfrm.h"
#include "personnel/ui/Alerts_EmployeeMainfrm.h"
#include "personnel/ui/PersonalProfile_Emergencyfrm.h"
#include "personnel/ui/PersonalProfile_EntryDetailsfrm.h"
#include "personnel/ui/PersonalProfile_Familyfrm.h"
#include "personnel/ui/PersonalProfile_Hepatitisfrm.h"
#include "personnel/ui/PersonalProfile_Listfrm.h"
#include "personnel/ui/PersonalProfile_Mainfrm.h"
#include "platform/qt/QtPrompter.h"

using namespace personnel;
using namespace personnel::ui;
using platform::Answer;

namespace {

class ProfileScreens : public SubScreenFixture {
  protected:
    employees::EmployeeScreenFlags Flags;
    QLineEdit* Surname = new QLineEdit("Smith", &EmployeeScreen);
    QLineEdit* Forename = new QLineEdit("Ann", &EmployeeScreen);
    QLineEdit* Birth = new QLineEdit("15/06/1980", &EmployeeScreen);
    QPointer<PersonalProfile_Mainfrm> Profile;

    ProfileScreens() {
        Surname->setObjectName("SurnameBox");
        Forename->setObjectName("ForeNameBox");
        Birth->setObjectName("DateofBirthBox");
        Session.PracticeManagerAccess = -1;
        Session.EmployeeEditCopy = Session.CurrentEmployee;
    }
    ~ProfileScreens() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->testAttribute(Qt::WA_DeleteOnClose) && w->isVisible()) w->close();
        QCoreApplication::processEvents();
    }
    employees::ui::EmployeeScreenLink Link() {
        auto link = SubScreenFixture::Link();
        link.Flags = &Flags;
        return link;
    }
    // `messages`: the boxes the screen shows, the test's scripted ones when none is given.
    void OpenProfile(platform::Prompter* messages = nullptr) {
        auto employee = Link();
        if (messages) employee.Prompter = platform::OwnedPrompter(*messages);
        PersonnelScreenLink link(employee);
        link.Today = [] { return common::Date{15, 6, 2007}; };
        Profile = new PersonalProfile_Mainfrm(link, nullptr);
        Show(Profile);
    }
    template <class Screen> Screen* OpenCategory(int button) {
        Profile->PersonalBtn[static_cast<std::size_t>(button)]->click();
        auto* screen = qobject_cast<Screen*>(Profile->OpenCategory.data());
        EXPECT_TRUE(screen);
        EXPECT_FALSE(Profile->isEnabled());
        return screen;
    }
    // Adds one entry through the list's Add and its dialog's OK.
    static void AddEntry(PersonalProfile_Listfrm* list, const std::vector<QString>& texts) {
        list->AddButton->click();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog);
        for (std::size_t f = 0; f < texts.size(); ++f)
            dialog->SetBoxText(static_cast<int>(f), texts[f]);
        dialog->OK->click();
        QCoreApplication::processEvents();
    }
};

// The width a box shows its text in: inside its frame, less the line edit's own margins.
int TextRoom(const QLineEdit* box) {
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins margins = box->textMargins();
    return box->width() - 2 * frame - margins.left() - margins.right() - 4;
}

} // namespace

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
        QCoreApplication::processEvents();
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
    for (QAbstractButton* b : {Profile->OK, Profile->Cancel, Profile->Help, list->OK, list->Cancel, list->Help,
                               list->PrintBtn}) {
        if (!b) continue;
        EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
        EXPECT_FALSE(b->text().isEmpty());
    }
    AddEntry(list, {"01/05/2005", "", "Leeds", "First"});
    list->AddButton->click();
    auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "A training course entry for Ann Smith");
    SaveScreenshot(dialog, "PersonalProfile_TrainingDetailsfrm");
    dialog->SetBoxText(0, "01/05/2007");
    dialog->SetBoxText(3, "Second");
    dialog->OK->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->Grid->item(0, 3)->text(), "Second");
    EXPECT_EQ(list->Grid->item(1, 3)->text(), "First");
    SaveScreenshot(list, "PersonalProfile_Trainingfrm");

    list->OK->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Flags.TrainingChanged, -1);
    EXPECT_TRUE(Profile->isEnabled());
    Profile->OK->click();
    QCoreApplication::processEvents();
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
    QCoreApplication::processEvents();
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
        list->AddButton->click();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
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
        QCoreApplication::processEvents();
        list->Cancel->click();
        QCoreApplication::processEvents();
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
    list->OK->click();
    QCoreApplication::processEvents();

    // Back on the profile the keys are on the memos button.
    EXPECT_EQ(Profile->focusWidget(), Profile->PersonalBtn[11]);

    // Reopened and cancelled at once: nothing new to lose, no question, the earlier change still held.
    Prompter.Clear();
    list = OpenCategory<PersonalProfile_Listfrm>(11);
    EXPECT_EQ(list->Grid->item(0, 1)->text(), "A note");
    list->Cancel->click();
    QCoreApplication::processEvents();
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
    Prompter.QueueAnswer(Answer::Yes);
    Profile->Cancel->click();
    QCoreApplication::processEvents();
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
    QCoreApplication::processEvents();
    EXPECT_EQ(Flags.FamilyDetailsChanged, -1);
    EXPECT_EQ(Session.EmployeeEditCopy.Children[0].Name.Trimmed(), "Bo");

    auto* contacts = OpenCategory<PersonalProfile_Emergencyfrm>(2);
    ASSERT_TRUE(contacts);
    contacts->Box[13]->setText("0777");
    SaveScreenshot(contacts, "PersonalProfile_Emergencyfrm");
    contacts->OK->click();
    QCoreApplication::processEvents();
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
    QCoreApplication::processEvents();
    EXPECT_EQ(Flags.HepatitisDetailsChanged, -1);

    Profile->OK->click();
    QCoreApplication::processEvents();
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
    QCoreApplication::processEvents();
    Profile->OK->click();
    QCoreApplication::processEvents();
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
    QCoreApplication::processEvents();
    Prompter.Clear();
    Prompter.QueueAnswer(Answer::Yes);
    Profile->Cancel->click();
    QCoreApplication::processEvents();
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
    QCoreApplication::processEvents();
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
        const QPoint button = Profile->CalendarButton1[static_cast<std::size_t>(c)]->mapTo(Profile, QPoint(0, 0));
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
    QCoreApplication::processEvents();
    const QSize without = Profile->size();
    const QPoint ok = Profile->OK->mapTo(Profile, QPoint(0, 0));
    const QPoint surname = Profile->box[0]->mapTo(Profile, QPoint(0, 0));
    const QPoint address = Profile->box[4]->mapTo(Profile, QPoint(0, 0));
    QPixmap photo(40, 50);
    photo.fill(Qt::blue);
    Profile->EmployeePicture->setPixmap(photo);
    Profile->EmployeePicture->setVisible(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(Profile->size(), without);
    EXPECT_EQ(Profile->OK->mapTo(Profile, QPoint(0, 0)), ok);
    EXPECT_EQ(Profile->box[0]->mapTo(Profile, QPoint(0, 0)), surname);
    EXPECT_EQ(Profile->box[4]->mapTo(Profile, QPoint(0, 0)), address);
}

// A name of thirty capitals, the most a name box keeps, shows whole.
// The family screen keeps its size and its boxes their places whether an age shows or not, and each
// access letter leads to one box; the hepatitis screen keeps its size when monitoring is switched off,
// and its results show 30 capitals whole.
TEST_F(ProfileScreens, FamilyAndHepatitisKeepTheirSizeAndAnAccessLetterLeadsToOneBox) {
    Session.CurrentEmployee.HepatitisMonitored = 1;
    Session.EmployeeEditCopy = Session.CurrentEmployee;
    OpenProfile();
    auto* family = OpenCategory<PersonalProfile_Familyfrm>(1);
    ASSERT_TRUE(family);
    Show(family);
    std::map<QChar, int> letters;
    for (const QLabel* l : family->findChildren<QLabel*>())
        if (const int at = l->text().indexOf('&'); at >= 0 && at + 1 < l->text().size())
            ++letters[l->text().at(at + 1).toLower()];
    for (const auto& [letter, count] : letters)
        EXPECT_EQ(count, 1) << QString(letter).toStdString();
    const QSize before = family->size();
    const QPoint spouseName = family->Box[0]->mapTo(family, QPoint(0, 0));
    family->Box[1]->setFocus();
    family->Box[1]->setText("01/01/1970");
    family->Box[2]->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(family->agelabel[1]->isVisible());
    EXPECT_EQ(family->size(), before);
    EXPECT_EQ(family->Box[0]->mapTo(family, QPoint(0, 0)), spouseName);
    family->Cancel->click();
    QCoreApplication::processEvents();

    auto* hepatitis = OpenCategory<PersonalProfile_Hepatitisfrm>(3);
    ASSERT_TRUE(hepatitis);
    Show(hepatitis);
    ASSERT_TRUE(hepatitis->HepatitisCheck->isChecked());
    const QSize shown = hepatitis->size();
    const QPoint lastDate = hepatitis->box[11]->mapTo(hepatitis, QPoint(0, 0));
    hepatitis->HepatitisCheck->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(hepatitis->size(), shown);
    EXPECT_EQ(hepatitis->box[11]->mapTo(hepatitis, QPoint(0, 0)), lastDate);
    for (auto* r : hepatitis->StatusTextField)
        EXPECT_LE(r->fontMetrics().horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"), TextRoom(r));
}

TEST_F(ProfileScreens, ThirtyCapitalsShowWholeInTheNameBoxes) {
    const QString name = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
    OpenProfile();
    auto* family = OpenCategory<PersonalProfile_Familyfrm>(1);
    ASSERT_TRUE(family);
    for (std::size_t i : {0u, 4u, 6u, 8u, 10u})
        EXPECT_LE(family->Box[i]->fontMetrics().horizontalAdvance(name), TextRoom(family->Box[i])) << i;
    family->Cancel->click();
    QCoreApplication::processEvents();
    auto* contacts = OpenCategory<PersonalProfile_Emergencyfrm>(2);
    ASSERT_TRUE(contacts);
    for (std::size_t i : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 10u})
        EXPECT_LE(contacts->Box[i]->fontMetrics().horizontalAdvance(name), TextRoom(contacts->Box[i])) << i;
}

// Each one-line text box of the entry dialogs shows the most its field keeps whole, even in capitals.
TEST_F(ProfileScreens, EntryDialogTextBoxesShowTheirLongestTextWhole) {
    OpenProfile();
    const std::pair<int, personnel::Section> lists[] = {{5, personnel::Section::Appraisals},
                                                        {6, personnel::Section::PayHistory},
                                                        {7, personnel::Section::Training},
                                                        {10, personnel::Section::Discipline},
                                                        {11, personnel::Section::Memos}};
    for (const auto& [button, section] : lists) {
        auto* list = OpenCategory<PersonalProfile_Listfrm>(button);
        ASSERT_TRUE(list) << button;
        list->AddButton->click();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog) << button;
        const auto& fields = personnel::Spec(section).Fields;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (fields[f].Kind != personnel::FieldKind::Text || fields[f].MultiLine || fields[f].IsPath) continue;
            QString capitals;
            for (int c = 0; c < fields[f].Width; ++c)
                capitals += QChar('A' + c % 26);
            auto* box = qobject_cast<QLineEdit*>(dialog->Boxes[f]);
            ASSERT_TRUE(box);
            EXPECT_LE(box->fontMetrics().horizontalAdvance(capitals), TextRoom(box))
                << fields[f].Caption << " of list " << button;
        }
        dialog->Cancel->click();
        QCoreApplication::processEvents();
        list->Cancel->click();
        QCoreApplication::processEvents();
    }
}

TEST_F(ProfileScreens, HepatitisScreenRightAlignsTakesNoF2AndGivesTheKeysToProfileOk) {
    auto& held = Session.CurrentEmployee;
    held.HepatitisMonitored = 1;
    held.HepatitisImmunisationDates[0].Set("01/02/2006");
    held.HepatitisChecks[0].Date.Set("01/06/2006");
    held.HepatitisChecks[0].Result.Set("Immune");
    held.HepatitisReminderDate.Set("01/06/2008");
    Session.EmployeeEditCopy = held;
    OpenProfile();

    auto* hepatitis = OpenCategory<PersonalProfile_Hepatitisfrm>(3);
    ASSERT_TRUE(hepatitis);
    // Each calendar button stands 1290 twips right of and 45 twips below its box's top-left corner.
    for (std::size_t i = 0; i < 12; ++i) {
        const QPoint box = hepatitis->box[i]->mapTo(hepatitis, QPoint(0, 0));
        const QPoint button = hepatitis->CalendarButton1[i]->mapTo(hepatitis, QPoint(0, 0));
        EXPECT_EQ(button.x() - box.x(), common::ui::TwipsToPixelsX(1290, hepatitis)) << i;
        EXPECT_EQ(button.y() - box.y(), common::ui::TwipsToPixelsY(45, hepatitis)) << i;
    }
    // Stored values are shown right-aligned, and so is what the boxes take when left.
    for (QLineEdit* b : {static_cast<QLineEdit*>(hepatitis->box[0]), static_cast<QLineEdit*>(hepatitis->box[11]),
                         static_cast<QLineEdit*>(hepatitis->StatusTextField[0])})
        EXPECT_TRUE(b->text().startsWith(' ')) << b->objectName().toStdString();
    EXPECT_EQ(hepatitis->box[0]->text().trimmed(), "01/02/2006");
    EXPECT_EQ(hepatitis->StatusTextField[0]->text().trimmed(), "Immune");
    Type(hepatitis->box[1], "5/6/07", hepatitis->box[2]);
    EXPECT_EQ(hepatitis->box[1]->text().trimmed(), "05/06/2007");
    EXPECT_TRUE(hepatitis->box[1]->text().startsWith(' '));
    Type(hepatitis->StatusTextField[1], "negative", hepatitis->StatusTextField[2]);
    EXPECT_TRUE(hepatitis->StatusTextField[1]->text().startsWith(' '));
    EXPECT_TRUE(hepatitis->box[3]->text().isEmpty()); // an empty box stays empty

    // F2 is not OK here: the screen stays and nothing is passed up.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Profile->OpenCategory);
    EXPECT_TRUE(Session.EmployeeEditCopy.HepatitisImmunisationDates[1].IsBlank());

    // Cancel gives the keys to the profile's OK.
    hepatitis->Cancel->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Profile->isEnabled());
    EXPECT_EQ(Profile->focusWidget(), Profile->OK);

    // Monitoring switched off: OK erases the hepatitis record of the copy at once, asking nothing, and the
    // keys go to the profile's OK again.
    hepatitis = OpenCategory<PersonalProfile_Hepatitisfrm>(3);
    ASSERT_TRUE(hepatitis);
    Prompter.Clear();
    hepatitis->HepatitisCheck->setChecked(false);
    hepatitis->OK->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_FALSE(Profile->OpenCategory);
    const auto& copy = Session.EmployeeEditCopy;
    EXPECT_EQ(copy.HepatitisMonitored, 0);
    EXPECT_TRUE(copy.HepatitisImmunisationDates[0].IsBlank());
    EXPECT_TRUE(copy.HepatitisChecks[0].Result.IsBlank());
    EXPECT_TRUE(copy.HepatitisReminderDate.IsBlank());
    EXPECT_EQ(Flags.HepatitisDetailsChanged, -1);
    EXPECT_EQ(Profile->focusWidget(), Profile->OK);
}

TEST_F(ProfileScreens, CPRListGreysWhileUnmonitored) {
    Session.CurrentEmployee.CPRMonitored = 1;
    Session.CurrentEmployee.CPRCourses[0].Date.Set("01/01/2007");
    store::SetInUse(Session.CurrentEmployee.CPRCourses[0].InUse, true);
    Session.EmployeeEditCopy = Session.CurrentEmployee;
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(8);
    ASSERT_TRUE(list && list->CPRCheck);
    EXPECT_EQ(list->Grid->item(0, 0)->text(), "01/01/2007");
    // Unticked, the headings and every cell take the form's colour; ticked, the headings are pale yellow
    // and the cells white again.
    const QColor form(192, 192, 192);
    const struct {
        bool ticked;
        QColor heading, cell;
    } cases[] = {{false, form, form}, {true, QColor(255, 255, 192), Qt::white}, {false, form, form}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked ? "ticked" : "unticked");
        list->CPRCheck->setChecked(c.ticked);
        QCoreApplication::processEvents();
        const QImage headings = list->Grid->horizontalHeader()->grab().toImage();
        EXPECT_EQ(headings.pixelColor(3, headings.height() / 2), c.heading);
        const QImage cells = list->Grid->viewport()->grab().toImage();
        const QRect first = list->Grid->visualItemRect(list->Grid->item(1, 1));
        EXPECT_EQ(cells.pixelColor(first.left() + 3, first.center().y()), c.cell);
    }
    EXPECT_FALSE(list->AddButton->isEnabled());
    EXPECT_EQ(list->Grid->item(0, 0)->text(), "");
    SaveScreenshot(list, "PersonalProfile_CPRfrm");
    list->OK->click();
    QCoreApplication::processEvents();
    // OK with the tick off gives the courses up: the slot is free and blank.
    EXPECT_EQ(Session.EmployeeEditCopy.CPRMonitored, 0);
    EXPECT_FALSE(store::InUse(Session.EmployeeEditCopy.CPRCourses[0].InUse));
    EXPECT_TRUE(Session.EmployeeEditCopy.CPRCourses[0].Date.IsBlank());
    EXPECT_EQ(Flags.CPRChanged, -1);
}

TEST_F(ProfileScreens, EmployeeAlertsListThroughTheProfile) {
    OpenProfile();
    auto* list = OpenCategory<Alerts_EmployeeMainfrm>(4);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Employee Alerts for Ann Smith");
    list->Add->click();
    auto* dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    dialog->box[1]->setText("30/06/2007");
    dialog->Text1->setPlainText("Renew registration");
    SaveScreenshot(dialog, "Alerts_AddEmployeeAlertfrm");
    dialog->OK->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->Grid->item(0, 2)->text(), "Renew registration");
    SaveScreenshot(list, "Alerts_EmployeeMainfrm");

    // Cancel asks only while the list differs from what it opened with: No keeps it open.
    Prompter.QueueAnswer(Answer::No);
    list->Cancel->click();
    EXPECT_EQ(Prompter.History().back().Title, "You may lose some changes");
    EXPECT_TRUE(list->isVisible());
    // Deleted again, the list is as it opened: Cancel closes without a question.
    list->Grid->cellClicked(0, 0);
    Prompter.QueueAnswer(Answer::Yes);
    list->Delete->click();
    EXPECT_EQ(list->EmployeeAlertEntryCount, 0);
    list->Cancel->click();
    EXPECT_EQ(Prompter.History().back().Title, "Warning");
    EXPECT_FALSE(list->isVisible());
    QCoreApplication::processEvents();

    list = OpenCategory<Alerts_EmployeeMainfrm>(4);
    list->Add->click();
    dialog = qobject_cast<Alerts_AddAlertfrm*>(list->Dialog.data());
    dialog->box[1]->setText("30/06/2007");
    dialog->Text1->setPlainText("Renew");
    dialog->OK->click();
    QCoreApplication::processEvents();
    list->OK->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Flags.EmployeeAlertsChanged, -1);
    Profile->OK->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Session.CurrentEmployee.EmployeeAlerts[0].Text.Trimmed(), "Renew");
}

TEST_F(ProfileScreens, AListsChoiceIsClearedByItsMenuAndHeadingAndMadeByKeys) {
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(5); // appraisals
    AddEntry(list, {"01/05/2007", "Dr Jones"});
    AddEntry(list, {"01/05/2006", "Dr Smith"});
    Show(list);
    const QColor chosen(255, 191, 11);
    auto marked = [list](int row) { return list->Grid->item(row, 0)->background().color(); };

    // Reached by Shift+Tab from Add, the list chooses the row its keys stand on.
    list->AddButton->setFocus();
    QTest::keyClick(list->AddButton, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(list->Grid->hasFocus());
    EXPECT_EQ(list->SelectedListRow, 1);
    EXPECT_TRUE(list->EditButton->isEnabled());

    // The row's menu closed by "Cancel this menu": the mark goes and Edit and Delete wait.
    list->Grid->setFocus();
    list->Grid->setCurrentCell(1, 0);
    EXPECT_EQ(list->SelectedListRow, 2); // the arrows choose the row they reach
    QString lastItem;
    QTimer::singleShot(0, [&lastItem] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu);
        const auto actions = menu->actions();
        lastItem = actions.back()->text();
        QTest::keyClick(menu, Qt::Key_Up); // the last item, "Cancel this menu"
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent byKeys(QContextMenuEvent::Keyboard, QPoint(5, 5),
                             list->Grid->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list->Grid, &byKeys);
    EXPECT_EQ(lastItem, "Cancel this menu");
    EXPECT_NE(marked(1), chosen);
    EXPECT_FALSE(list->EditButton->isEnabled());
    EXPECT_FALSE(list->DeleteButton->isEnabled());

    // A click on a row chooses it; a click on the heading row clears the choice.
    const QRect cell = list->Grid->visualItemRect(list->Grid->item(0, 1));
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(list->SelectedListRow, 1);
    EXPECT_EQ(marked(0), chosen);
    EXPECT_TRUE(list->EditButton->isEnabled());
    QHeaderView* heading = list->Grid->horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(1) + 5, heading->height() / 2));
    EXPECT_EQ(list->SelectedListRow, 0);
    EXPECT_NE(marked(0), chosen);
    EXPECT_FALSE(list->EditButton->isEnabled());

    // Enter on a chosen row edits it, as a double-click does.
    Show(list);
    list->Grid->setFocus();
    list->Grid->setCurrentCell(0, 0);
    EXPECT_EQ(list->SelectedListRow, 1);
    QTest::keyClick(list->Grid, Qt::Key_Return);
    auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->BoxText(1), "Dr Jones");
    dialog->Cancel->click();
    QCoreApplication::processEvents();
}

TEST_F(ProfileScreens, F2ActsAsOkOnTheProfileButNeitherOnTheListsNorOnTheEntryDialogs) {
    OpenProfile();
    // Pay history, training and appraisals: the dialog has no OK key, only its OK button.
    for (int button : {6, 7, 5}) {
        SCOPED_TRACE(button);
        auto* list = OpenCategory<PersonalProfile_Listfrm>(button);
        Show(list);
        QTest::keyClick(list, Qt::Key_F2); // the lists know Escape only
        EXPECT_TRUE(list->isVisible());
        list->AddButton->click();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog);
        Show(dialog);
        dialog->SetBoxText(0, "01/05/2007");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list->Dialog);
        EXPECT_TRUE(dialog->isVisible());
        dialog->OK->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->Dialog);
        EXPECT_EQ(list->Grid->item(0, 0)->text(), "01/05/2007");
        list->OK->click();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Flags.AppraisalChanged, -1);
    EXPECT_EQ(Flags.TrainingChanged, -1);
    EXPECT_EQ(Flags.PayHistoryChanged, -1);
    Show(Profile);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!Profile || !Profile->isVisible());
    EXPECT_EQ(Session.CurrentEmployee.Appraisals[0].Date.Trimmed(), "01/05/2007");
}

// The family and emergency screens have no OK key: F2 stores nothing and leaves them open.
TEST_F(ProfileScreens, F2DoesNothingOnTheFamilyAndEmergencyScreens) {
    OpenProfile();
    auto* family = OpenCategory<PersonalProfile_Familyfrm>(1);
    ASSERT_TRUE(family);
    Show(family);
    family->Box[0]->setFocus();
    QTest::keyClicks(family->Box[0], "Pat");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(family->isVisible());
    EXPECT_EQ(Flags.FamilyDetailsChanged, 0);
    family->OK->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Flags.FamilyDetailsChanged, -1);

    auto* contacts = OpenCategory<PersonalProfile_Emergencyfrm>(2);
    ASSERT_TRUE(contacts);
    Show(contacts);
    contacts->Box[0]->setFocus();
    QTest::keyClicks(contacts->Box[0], "Sam");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(contacts->isVisible());
    EXPECT_FALSE(store::InUse(Session.EmployeeEditCopy.EmergencyContacts[0].InUse) &&
                 Session.EmployeeEditCopy.EmergencyContacts[0].Name.Trimmed() == "Sam");
    contacts->Cancel->click();
    QCoreApplication::processEvents();
}

TEST_F(ProfileScreens, ClosingAnEntryDialogKeepsOrClearsTheListsChoice) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    OpenProfile();
    struct Case {
        int Button;
        const char* What;
        bool ByEscape;
        bool ChoiceKept;
    };
    const Case cases[] = {
        {7, "training, Escape", true, true},      {7, "training, Cancel", false, false},
        {8, "CPR, Escape", true, true},           {5, "appraisal, Escape", true, false},
        {6, "pay history, Cancel", false, false}, {12, "documents, Cancel", false, true},
        {12, "documents, Escape", true, true},    {11, "memos, Escape", true, false},
    };
    for (const Case& c : cases) {
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list) << c.What;
        AddEntry(list, {"01/05/2007"});
        Show(list);
        list->Grid->setFocus();
        list->Grid->setCurrentCell(0, 1);
        ASSERT_EQ(list->SelectedListRow, 1) << c.What;
        list->EditButton->click();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog) << c.What;
        Show(dialog);
        if (c.ByEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            dialog->Cancel->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->Dialog) << c.What;
        EXPECT_TRUE(list->isEnabled()) << c.What;
        EXPECT_EQ(list->SelectedListRow, c.ChoiceKept ? 1 : 0) << c.What;
        EXPECT_EQ(list->EditButton->isEnabled(), c.ChoiceKept) << c.What;
        EXPECT_EQ(list->DeleteButton->isEnabled(), c.ChoiceKept) << c.What;
        EXPECT_EQ(list->Grid->item(0, 1)->background().color() != QColor(Qt::white), c.ChoiceKept) << c.What;
        EXPECT_EQ(list->focusWidget(), list->AddButton) << c.What;
        list->OK->click();
        QCoreApplication::processEvents();
    }
}

TEST_F(ProfileScreens, ThePositionBoxTakesTypingAfterItsTextOnAppraisalAndDiscipline) {
    OpenProfile();
    struct Case {
        int Button;
        int PathBox;
        const char* After; // the box after typing "x" into ".\let\L0001.doc"
    };
    const Case cases[] = {{5, 4, "x.\\let\\L0001.doc"}, {10, 4, "x.\\let\\L0001.doc"}, {12, 2, "x"}};
    for (const Case& c : cases) {
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list);
        list->AddButton->click();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog);
        Show(dialog);
        dialog->SetBoxText(c.PathBox, ".\\let\\L0001.doc");
        auto* path = static_cast<QLineEdit*>(dialog->Boxes[static_cast<std::size_t>(c.PathBox)]);
        path->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(path, Qt::Key_X);
        EXPECT_EQ(path->text(), c.After) << c.Button;
        // The note, reason or summary box turns pale cyan while it has the focus.
        QWidget* note = dialog->Boxes[c.Button == 12 ? 1 : 3];
        note->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(note->palette().color(QPalette::Base), QColor(160, 255, 255)) << c.Button;
        dialog->Boxes[0]->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(note->palette().color(QPalette::Base), QColor(Qt::white)) << c.Button;
        dialog->Cancel->click();
        QCoreApplication::processEvents();
        list->Cancel->click();
        QCoreApplication::processEvents();
    }
}

// Where each list opens its entry dialog, and whether it grows there from a button or stands there at
// once; the memo a double-click opens stays pale yellow behind its dialog.
TEST_F(ProfileScreens, EachListPlacesItsEntryDialogAndTheGridOpensItAtOnce) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    Session.Practice.WindowOpeningSpeed = 150; // the animation has steps to watch
    PersonnelScreenLink link(Link());
    link.Employee.Screen.TitleBarAllowance = 285;
    EmployeeScreen.setGeometry(20, 20, 700, 500);
    Profile = new PersonalProfile_Mainfrm(link, nullptr);
    Show(Profile);
    Profile->move(20, 0);
    struct Case {
        int Button;
        const char* What;
        int BelowListTop; // twips from the list's top to the dialog's
        bool GrowsFromTheGrid;
    };
    const Case cases[] = {
        {7, "training", 300, false}, {6, "pay history", 300, false},   {5, "appraisals", 300, false},
        {8, "CPR", 300, true},       {11, "memos", 1100 + 285, false}, {12, "documents", 390 + 285, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list);
        Show(list);
        list->move(list->x(), 0);
        AddEntry(list, {"01/05/2007"});
        ASSERT_GE(list->EntryCount, 1);
        if (list->DocumentColumn() >= 0) {
            // The date (or number) column opens nothing.
            emit list->Grid->cellDoubleClicked(0, 0);
            QCoreApplication::processEvents();
            EXPECT_FALSE(list->Dialog);
        }
        ZoomWatch watch;
        emit list->Grid->cellDoubleClicked(0, 1);
        QCoreApplication::processEvents();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(watch.Animations, c.GrowsFromTheGrid ? 1 : 0);
        EXPECT_NEAR(dialog->y() - list->y(), common::ui::TwipsToPixelsY(c.BelowListTop, dialog), 2);
        EXPECT_EQ(dialog->BoxText(0), "01/05/2007");
        if (c.Button == 11) {
            // Edit widens the memo dialog, centred over the employee screen; the row is pale yellow.
            EXPECT_NEAR(dialog->width(), common::ui::TwipsToPixelsX(9315, dialog), 2);
            EXPECT_NEAR(dialog->geometry().center().x(), EmployeeScreen.geometry().center().x(), 3);
            EXPECT_EQ(list->Grid->item(0, 1)->background().color(), QColor(255, 255, 187));
        }
        dialog->Cancel->click();
        QCoreApplication::processEvents();
        list->OK->click();
        QCoreApplication::processEvents();
    }
}

// Values stand right in their boxes (the appraiser, the actions and the positions as stored); each date's
// calendar button stands 1290 twips right of the box's left edge and 45 twips below its top; the
// position box stands inside the "Linked Document" frame.
TEST_F(ProfileScreens, EntryDialogLayoutOfValuesCalendarButtonsAndThePosition) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    OpenProfile();
    struct Case {
        int Button;
        std::vector<QString> Entry;
        std::vector<int> Right, Left; // single-line boxes
        int PathBox = -1;
    };
    const Case cases[] = {
        {7, {"01/05/2007", "2", "Leeds", "First aid", "PCT", "45"}, {0, 1, 2, 3, 4, 5, 6}, {}},
        {8, {"01/05/2007", "Surgery", "St John", "01/05/2008"}, {0, 1, 2, 3}, {}},
        {6, {"01/05/2007", "Band 5", "3", "2", "9.23"}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {11, {"01/05/2007", "Summary"}, {0, 1}, {}},
        {5, {"01/05/2007", "Dr Jones", "01/05/2008"}, {0, 2}, {1, 4}, 4},
        {10, {"01/05/2007", "Warning", "Review"}, {0}, {1, 2, 4}, 4},
        {12, {"01/05/2007"}, {0}, {2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list);
        AddEntry(list, c.Entry);
        Show(list);
        list->Grid->setFocus();
        list->Grid->setCurrentCell(0, 1);
        list->EditButton->click();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
        ASSERT_TRUE(dialog);
        Show(dialog);
        auto alignment = [dialog](int f) {
            return static_cast<QLineEdit*>(dialog->Boxes[static_cast<std::size_t>(f)])->alignment() &
                   Qt::AlignHorizontal_Mask;
        };
        for (int f : c.Right)
            EXPECT_EQ(alignment(f), Qt::AlignRight) << f;
        for (int f : c.Left)
            EXPECT_NE(alignment(f), Qt::AlignRight) << f;
        for (std::size_t f = 0; f < dialog->Boxes.size(); ++f) {
            QPushButton* button = dialog->CalendarButtons[f];
            if (!button) continue;
            const QPoint box = dialog->Boxes[f]->mapTo(dialog, QPoint(0, 0));
            const QPoint at = button->mapTo(dialog, QPoint(0, 0));
            EXPECT_NEAR(at.x() - box.x(), common::ui::TwipsToPixelsX(1290, dialog), 1) << f;
            EXPECT_NEAR(at.y() - box.y(), common::ui::TwipsToPixelsY(45, dialog), 1) << f;
        }
        if (c.PathBox >= 0) {
            ASSERT_TRUE(dialog->DocumentFrame);
            EXPECT_TRUE(dialog->DocumentFrame->isAncestorOf(dialog->Boxes[static_cast<std::size_t>(c.PathBox)]));
        }
        dialog->Cancel->click();
        QCoreApplication::processEvents();
        list->OK->click();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(Prompter.History().empty());
}

// The calendar opened from a date box by its key checks the box as the way to its button does: a text
// that is no date goes without a message, a wrong character is refused and the calendar stays shut. Tab
// from a date box goes to its own button, then on; leaving for it gives no date message.
TEST_F(ProfileScreens, TheCalendarFromADateBoxByKeysOrTab) {
    Session.EmployeeEditCopy.CPRMonitored = 1;
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(8); // CPR courses
    ASSERT_TRUE(list);
    list->AddButton->click();
    auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
    ASSERT_TRUE(dialog);
    Show(dialog);
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    auto* date = static_cast<QLineEdit*>(dialog->Boxes[0]);
    // Tab: box 3 to its own button (no message, the non-date gone), then on to OK.
    Prompter.Clear();
    auto* next = static_cast<QLineEdit*>(dialog->Boxes[3]);
    next->setFocus();
    QCoreApplication::processEvents();
    next->setText("99/99/99");
    QTest::keyClick(next, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog->CalendarButtons[3]);
    EXPECT_TRUE(next->text().trimmed().isEmpty());
    EXPECT_TRUE(Prompter.History().empty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK);
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->CalendarButtons[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->Boxes[1]);

    struct Case {
        const char* Typed;
        const char* After;
        bool Opens;
        std::size_t Messages;
    };
    const Case cases[] = {{"31/02/2007", "", true, 0}, {"1/2/07", "01/02/2007", true, 0}, {"1a", "", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Prompter.Clear();
        date->setFocus();
        QCoreApplication::processEvents();
        date->setText(c.Typed);
        QTest::keyClick(date, Qt::Key_F4);
        QCoreApplication::processEvents();
        EXPECT_EQ(date->text().trimmed(), c.After);
        EXPECT_EQ(calendar.isVisible(), c.Opens);
        EXPECT_EQ(Prompter.History().size(), c.Messages);
        if (c.Opens) {
            if (*c.After) {
                EXPECT_EQ(calendar.Calendar()->selectedDate(), QDate(2007, 2, 1));
            }
            calendar.CancelButton()->click();
            QCoreApplication::processEvents();
            EXPECT_EQ(Prompter.History().size(), 0u); // nothing more when the calendar closes
        } else {
            EXPECT_TRUE(date->hasFocus());
        }
    }

    dialog->Cancel->click();
    QCoreApplication::processEvents();
}

// A salary of five figures shows whole in the pay history's amount columns.
TEST_F(ProfileScreens, PayHistoryAmountsShowWhole) {
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(6);
    ASSERT_TRUE(list);
    AddEntry(list, {"01/04/2007", "Band 5", "3", "", "9.23", "37.5", "1500", "18000"});
    EXPECT_EQ(list->Grid->item(0, 7)->text(), "18000.00");
    const QFontMetrics metrics(list->Grid->font());
    for (int column : {4, 5, 6, 7})
        EXPECT_GE(list->Grid->columnWidth(column), metrics.horizontalAdvance("180000.00") + 6) << column;
    list->Cancel->click();
    QCoreApplication::processEvents();
}

// Amounts of five figures show whole in the pay history and training grids, as the dates do.
TEST_F(ProfileScreens, AmountsShowWholeInTheirColumns) {
    OpenProfile();
    struct Case {
        int Button;
        const char* What;
        std::vector<QString> Entry;
        std::vector<int> AmountColumns;
    };
    const Case cases[] = {
        {6,
         "pay history",
         {"01/04/2007", "Admin", "12", "3", "10025.50", "37.50", "12000.50", "24000.00", "Rise"},
         {4, 5, 6, 7}},
        {7, "training", {"01/05/2007", "10250.50", "Leeds", "First aid", "PCT", "12500.50", "12500.50"}, {1, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto* list = OpenCategory<PersonalProfile_Listfrm>(c.Button);
        ASSERT_TRUE(list);
        AddEntry(list, c.Entry);
        ASSERT_EQ(list->EntryCount, 1);
        const QFontMetrics metrics(list->Grid->font());
        for (int column : c.AmountColumns) {
            SCOPED_TRACE(column);
            const QString text = list->Grid->item(0, column)->text();
            EXPECT_FALSE(text.isEmpty());
            // The cell's text margins take a few pixels on each side.
            EXPECT_LE(metrics.horizontalAdvance(text) + 8, list->Grid->columnWidth(column)) << text.toStdString();
        }
        list->OK->click();
        QCoreApplication::processEvents();
    }
}

// Shift+F10 on a chosen row opens the row's menu, as the menu key does; on a row below the entries it opens
// nothing.
TEST_F(ProfileScreens, ShiftF10OpensTheRowMenu) {
    OpenProfile();
    auto* list = OpenCategory<PersonalProfile_Listfrm>(10); // discipline
    AddEntry(list, {"01/05/2007", "Verbal warning"});
    Show(list);
    list->Grid->setFocus();
    list->Grid->setCurrentCell(0, 0);
    ASSERT_EQ(list->SelectedListRow, 1);
    EXPECT_EQ(MenuOpenedByShiftF10(list->Grid), QStringList({"Edit", "Delete", "", "Cancel this menu"}));
    EXPECT_FALSE(list->EditButton->isEnabled());

    Show(list);
    list->Grid->setFocus();
    list->Grid->setCurrentCell(3, 0);
    ASSERT_EQ(list->SelectedListRow, 0);
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            opened = true;
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    QTest::keyClick(list->Grid, Qt::Key_F10, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}
