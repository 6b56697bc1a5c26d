// The in-year wizards driven from their pages to the stand-in Gateway over verified TLS.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "EfilingFixture.h"
#include "LockedFolder.h"
#include "WriteHook.h"
#include "common/ui/DateBoxByKeys.h"
#include "common/ui/EntryBox.h"
#include "common/ui/MessageAnswerer.h"
#include "common/ui/QtTestSupport.h"
#include "efiling/ui/InYearWizardPages.h"
#include "platform/FileSystem.h"
#include "platform/qt/QtPrompter.h"
#include "standin/StandInGateway.h"

using namespace efiling::ui;

namespace {

struct InYearWizards : EfilingFixture {
    store::Session session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    int menuBack = 0, openerEnabled = 0, printOpened = 0, finished = 0;
    // Replaced whole by each call of Context, so a reference from an earlier call is dead after
    // the next one.
    std::unique_ptr<InYearWizardContext> context;

    InYearWizards() {
        TestApp();
        platform::SetFlushToDisk(false);
        standin::MakeCertificate(Folder / "certs");
        Payroll();
        session.Practice = Practice;
        session.Tax = Tax;
    }
    // The pages are deleted here, in the destructor's body, because the context, session and
    // prompter they work with are members and are destroyed just after it.
    ~InYearWizards() override {
        DeleteWindowsOf("efiling::ui::InYearPage");
        platform::SetFlushToDisk(true);
    }

    // A null gateway leaves the endpoints and the CA file at their defaults, for tests that expect
    // nothing to be sent. Markers or an EndProgram callback must be set on the returned context
    // after this call, since each call builds a new one.
    InYearWizardContext& Context(const standin::StandInGateway* gateway) {
        TransmissionScreenContext t{session, prompter, geometry};
        if (gateway) {
            t.Gateway.LiveEndpoint = t.Gateway.TestEndpoint = gateway->Url();
            t.Gateway.CaFile = (Folder / "certs" / "cert.pem").string();
        }
        t.BackToMenu = [this] { ++menuBack; };
        // The date is fixed rather than taken from the clock, so results do not change with the
        // day of the run. The last three callbacks count, in order, the opener enabled again, the
        // print screen opened and the wizard finished.
        context.reset(new InYearWizardContext{t, [this] { return Config; },
                                              [] {
                                                  return common::Date{1, 10, 2007};
                                              },
                                              [this] { ++openerEnabled; }, [this] { ++printOpened; },
                                              [this] { ++finished; }});
        return *context;
    }

    // The record is read back through Data, so changes made to an entry of Employees count here
    // only once they have been saved.
    void Choose(int employee) {
        session.CurrentEmployeeNumber = employee;
        session.CurrentEmployee = Data.ReadEmployeeRecord(employee);
    }

    // Looks through the open top-level windows for one of type W with this object name, and gives
    // null when there is none. Hidden windows are passed over, since a closed page may still exist
    // when a later one of the same name is wanted.
    template <class W> W* Find(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<W*>(w); s && w->objectName() == name && w->isVisible()) return s;
        return nullptr;
    }

    // Titles of the messages since the prompter was last cleared, oldest first. Comparing the
    // whole list also proves that nothing else was asked.
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& s : prompter.History())
            t.push_back(s.Title);
        return t;
    }
};

} // namespace

TEST_F(InYearWizards, LeaversP45Part1IsSentAcceptedAndLeadsToThePrintScreen) {
    standin::StandInGateway gateway(standin::Scenario{}, Folder / "certs");
    gateway.Start();
    // The postcode and NI number are saved before Choose, which reads the stored record.
    Employees[2].PostCode.Set("HT1 2AB");
    Employees[2].NINumber.Set("AB654321A");
    Save(2, Employees[2]);
    Choose(2);
    auto* page = new Wizard_P45Part1_1(Context(&gateway));
    page->show();
    SaveScreenshot(page, "Wizard_P45Part1_1");
    prompter.QueueAnswer(platform::Answer::Ok);
    QTest::mouseClick(page->Next, Qt::LeftButton);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Data is correct"});
    EXPECT_EQ(prompter.History()[0].Text,
              "The computer has checked the data which will be transmitted in the P45 (part 1) for Bob "
              "Baker-Smith.\n\nThe data is correct.\n\nClick on \"OK\" to start the transmission?");
    Wizard_P45Part1_2* success = nullptr;
    // The success page comes after the exchange with the Gateway, so the test runs the event loop
    // for up to 15 seconds until it is visible. The condition also stores the page found for use
    // below.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (success = Find<Wizard_P45Part1_2>("Wizard_P45Part1_2")); }, 15000));
    SaveScreenshot(success, "Wizard_P45Part1_2");
    EXPECT_EQ(menuBack, 0);
    ASSERT_FALSE(gateway.Requests().empty());
    EXPECT_NE(gateway.Requests()[0].Body.find("IR-PAYE-LEAVER"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Folder / "P45part1.xml"));
    QTest::mouseClick(success->Next, Qt::LeftButton);
    EXPECT_EQ(printOpened, 1);
}

// Two ways of sending nothing: an employee without pay is turned away with one message, and a good
// leaver is stopped by Cancel at the question. The page stays open after both, and leaving it with
// Escape enables the opener.
TEST_F(InYearWizards, LeaverWithoutPayOrWhoCancelsSendsNothing) {
    Choose(5);
    Employ(5, "Dee", "Dunn", 2, "01/01/1980", "AB111111A", "522L");
    Employees[5].Address1.Set("5 Road");
    Employees[5].PostCode.Set("HT1 2AB");
    Employees[5].LeavingDate.Set("30/09/2007");
    Save(5, Employees[5]);
    Year(5, 0, 0, 100, 10, 0, 0, 0); // the take-on record only
    auto* page = new Wizard_P45Part1_1(Context(nullptr));
    page->show();
    QTest::mouseClick(page->Next, Qt::LeftButton);
    EXPECT_EQ(Titles(), std::vector<std::string>{"No data to send"});
    EXPECT_TRUE(page->isVisible());

    prompter.Clear();
    Employees[2].PostCode.Set("HT1 2AB");
    Employees[2].NINumber.Set("AB654321A");
    Save(2, Employees[2]);
    // The page is still the one opened for employee 5, so its Next has to work on whoever the
    // session holds at the click.
    Choose(2);
    prompter.QueueAnswer(platform::Answer::Cancel);
    QTest::mouseClick(page->Next, Qt::LeftButton);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Data is correct"});
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(std::filesystem::exists(Folder / "P45part1.xml"));
    QApplication::setActiveWindow(page);
    QTest::keyClick(page, Qt::Key_Escape);
    // A count of one covers the whole test: neither refused Next enabled the opener, Escape did.
    EXPECT_EQ(openerEnabled, 1);
}

TEST_F(InYearWizards, StartersP46IsSentWithItsStatementAndAccepted) {
    standin::StandInGateway gateway(standin::Scenario{}, Folder / "certs");
    gateway.Start();
    Choose(1);
    auto* page = new Wizard_P46_1(Context(&gateway), 0, 0);
    page->show();
    SaveScreenshot(page, "Wizard_P46_1");
    page->Statement[1]->setChecked(true);
    page->StudentLoan->setChecked(true);
    page->JobTitle->setText("Receptionist");
    prompter.QueueAnswer(platform::Answer::Ok);
    QTest::mouseClick(page->Next, Qt::LeftButton);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Data is correct"});
    Wizard_P46_2* success = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (success = Find<Wizard_P46_2>("Wizard_P46_2")); }, 15000));
    SaveScreenshot(success, "Wizard_P46_2");
    // The first request is the submission itself; the polls that follow it carry no body.
    const std::string body = gateway.Requests()[0].Body;
    EXPECT_NE(body.find("IR-PAYE-STARTER"), std::string::npos);
    EXPECT_NE(body.find("<JobTitle>Receptionist</JobTitle>"), std::string::npos);
    QTest::mouseClick(success->Next, Qt::LeftButton);
    EXPECT_EQ(finished, 1);
}

// Test in live serves the main return only: a P46 is refused before anything is sent, and the program ends.
TEST_F(InYearWizards, TestInLiveRefusesAStartersP46AndEndsTheProgram) {
    standin::StandInGateway gateway(standin::Scenario{}, Folder / "certs");
    gateway.Start();
    session.ServiceMode = static_cast<int>(efiling::ServiceMode::TestInLive);
    Choose(1);
    auto& context = Context(&gateway);
    int ended = 0;
    // Set on the context before the page is made, so that ending the program is counted instead of
    // carried out.
    context.Transmission.EndProgram = [&ended] { ++ended; };
    auto* page = new Wizard_P46_1(context, 0, 0);
    page->show();
    page->Statement[1]->setChecked(true);
    prompter.QueueAnswer(platform::Answer::Ok);
    QTest::mouseClick(page->Next, Qt::LeftButton);
    const auto titles = Titles();
    ASSERT_FALSE(titles.empty());
    // Just the last title is compared, as the question about the data may come before the refusal.
    EXPECT_EQ(titles.back(), "Cannot use Test in Live");
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(gateway.Requests().empty());
}

// The print screen's Deceased marker goes into the leaver's P45 part 1, its Director marker into a starter's
// P46; unmarked, neither is sent.
TEST_F(InYearWizards, PrintScreenMarkersReachTheMessagesSent) {
    standin::StandInGateway gateway(standin::Scenario{}, Folder / "certs");
    gateway.Start();
    Employees[2].PostCode.Set("HT1 2AB");
    Employees[2].NINumber.Set("AB654321A");
    Save(2, Employees[2]);
    // The latest message of the kind posted (polls carry no body).
    const auto sent = [&](const char* opening) {
        // Searched from the newest back, because both rounds post to the same gateway: a forward
        // search in the unmarked round would find the marked round's message.
        const auto requests = gateway.Requests();
        for (auto r = requests.rbegin(); r != requests.rend(); ++r)
            if (r->Body.find(opening) != std::string::npos) return r->Body;
        // An empty result cannot pass unnoticed: with neither opening tag found, one of the two
        // checks on it fails whether marked is true or false.
        return std::string();
    };
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked);
        prompter.Clear();
        auto& context = Context(&gateway);
        context.Deceased = [marked] { return marked; };
        context.Director = [marked] { return marked; };

        Choose(2);
        auto* leaver = new Wizard_P45Part1_1(context);
        leaver->show();
        prompter.QueueAnswer(platform::Answer::Ok);
        QTest::mouseClick(leaver->Next, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find<Wizard_P45Part1_2>("Wizard_P45Part1_2"); }, 15000));
        const std::string p45 = sent("<P45Part1");
        // The two checks together pin the whole tag: marked, the indicator is there and the plain
        // tag is not; unmarked, the plain tag stands, so the indicator is left out rather than
        // sent as 'no'.
        EXPECT_EQ(p45.find("<P45Part1 DeceasedIndicator = 'yes'>") != std::string::npos, marked);
        EXPECT_EQ(p45.find("<P45Part1>") != std::string::npos, !marked);
        // Closed so that the next round's Find, which takes visible windows, waits for its own
        // success page and not this one.
        Find<Wizard_P45Part1_2>("Wizard_P45Part1_2")->close();

        Choose(1);
        auto* starter = new Wizard_P46_1(context, 1, 0);
        starter->show();
        prompter.QueueAnswer(platform::Answer::Ok);
        QTest::mouseClick(starter->Next, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find<Wizard_P46_2>("Wizard_P46_2"); }, 15000));
        // The space after P46 keeps the search from matching a longer element name that begins the
        // same way.
        const std::string p46 = sent("<P46 ");
        EXPECT_EQ(p46.find("<P46 DirectorIndicator = 'yes' Class='1 '>") != std::string::npos, marked);
        EXPECT_EQ(p46.find("<P46 Class='1 '>") != std::string::npos, !marked);
        Find<Wizard_P46_2>("Wizard_P46_2")->close();
    }
}

// An error reply's box returns a P46 to the print options screen; a rejected list of errors and the failure
// screen's Cancel return to the main menu.
TEST_F(InYearWizards, ARefusedP46GoesBackToThePrintScreenAfterItsBox) {
    // The reply's number decides the way back: 1046 and 3000 show a box and enable the opener,
    // while 3001 opens the failure screen, whose Cancel goes to the main menu.
    const struct {
        const char* RaisedBy;
        long Number;
        const char* Title; // of the box; empty: the failure screen
    } cases[] = {{"Gateway", 1046, "Error"},
                 {"Department", 3000, "Critical Error in Transmission"},
                 {"Department", 3001, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        standin::Scenario s;
        s.Final = "error";
        s.RaisedBy = c.RaisedBy;
        s.ErrorNumber = c.Number;
        // The same single error is listed in all three cases, so the different outcomes come from
        // who raised the reply and its number.
        s.Errors = {{7001, "P46/Name", "Unknown"}};
        standin::StandInGateway gateway(s, Folder / "certs");
        gateway.Start();
        prompter.Clear();
        // One fixture serves all the cases, so the counts of the case before must be cleared.
        menuBack = openerEnabled = 0;
        Choose(1);
        auto* page = new Wizard_P46_1(Context(&gateway), 1, 0);
        page->show();
        prompter.QueueAnswer(platform::Answer::Ok);
        QTest::mouseClick(page->Next, Qt::LeftButton);
        if (*c.Title) {
            // The first message is the question before sending; the error's box is the second.
            ASSERT_TRUE(QTest::qWaitFor([&] { return prompter.History().size() == 2; }, 15000));
            EXPECT_EQ(prompter.History()[1].Title, c.Title);
            EXPECT_EQ(openerEnabled, 1);
            EXPECT_EQ(menuBack, 0);
            continue;
        }
        QWidget* failure = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (failure = Find<QWidget>("Wizard_Efiling_Transmission_Failure")); }, 15000));
        EXPECT_EQ(failure->windowTitle(), "E-Filing Wizard (P46)");
        // While the failure screen is up neither way back has been taken; its Cancel takes it.
        EXPECT_EQ(openerEnabled + menuBack, 0);
        QTest::mouseClick(failure->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
        EXPECT_EQ(menuBack, 1);
        EXPECT_EQ(openerEnabled, 0);
    }
}

TEST_F(InYearWizards, P45Part3EntryPageStartsFromTheEmployeeAndRefusesAtTheFirstFault) {
    Choose(2);
    auto* first = new Wizard_P45Part3_1(Context(nullptr));
    first->show();
    EXPECT_EQ(first->windowTitle(), "Transmit a P45 (part 3)");
    QTest::mouseClick(first->Next, Qt::LeftButton);
    auto* page = Find<Wizard_P45Part3_2>("Wizard_P45Part3_2");
    ASSERT_TRUE(page);
    SaveScreenshot(page, "Wizard_P45Part3_2");
    // Entries 3, 6 and 7 open already filled from the chosen employee: the tax code and the two
    // figures.
    EXPECT_EQ(page->Text1[3]->text(), "103T");
    EXPECT_EQ(page->Text1[6]->text(), "1200.50");
    EXPECT_EQ(page->Text1[7]->text(), "110.25");
    // Week 1 / month 1 empties and disables the last entries; No brings the employee's figures back.
    page->Week1Month1List->setCurrentIndex(1);
    EXPECT_FALSE(page->Text1[6]->isEnabled());
    EXPECT_TRUE(page->Text1[6]->text().isEmpty());
    page->Week1Month1List->setCurrentIndex(0);
    EXPECT_EQ(page->Text1[6]->text(), "1200.50");

    // Enter follows the paper form, and the arrows move between the weeks and the months.
    page->activateWindow();
    // An entry reports having the focus only while its window is active, so the key checks must
    // wait for that.
    ASSERT_TRUE(WaitForKeys(page));
    // Each row is the starting entry, the key and the entry that must then have the focus. Enter
    // on entry 4 passes over 5 to 6, while Right goes from 4 to 5; Down from 3 lands on 5 and Up
    // returns.
    const std::tuple<int, Qt::Key, int> moves[] = {
        {0, Qt::Key_Return, 1}, {3, Qt::Key_Down, 5}, {4, Qt::Key_Return, 6}, {4, Qt::Key_Right, 5},
        {5, Qt::Key_Left, 4},   {5, Qt::Key_Up, 3},   {8, Qt::Key_Up, 7}};
    for (const auto& [from, key, to] : moves) {
        page->Text1[static_cast<std::size_t>(from)]->setFocus();
        QTest::keyClick(page->Text1[static_cast<std::size_t>(from)], key);
        EXPECT_TRUE(page->Text1[static_cast<std::size_t>(to)]->hasFocus()) << from << " to " << to;
    }
    page->Text1[0]->setText("123");
    page->Text1[1]->setText("AB456");
    page->Text1[2]->setText("30/09/2007");
    // No last entry: the P45 is faulty, and HMRC's Employer Helpline (not the program's own) is named.
    QTest::mouseClick(page->Next, Qt::LeftButton);
    ASSERT_EQ(Titles().back(), "Error");
    EXPECT_TRUE(
        prompter.History().back().Text.ends_with("contact the HMRC Employer's Helpline (08457 143 143)."))
        << prompter.History().back().Text;
    page->Text1[4]->setText("-2");
    QTest::mouseClick(page->Next, Qt::LeftButton);
    EXPECT_EQ(Titles().back(), "Error");
    // If the window did not become active again after the message, hasFocus is false whatever the
    // page did, so the focus is judged only when it is active.
    EXPECT_TRUE(page->Text1[4]->hasFocus() || !page->isActiveWindow());
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(std::filesystem::exists(Folder / "P45part3.xml"));
}

// Under a window manager the focus comes back from a message with the reason a window's activation gives:
// a refused date must still keep every button from acting, and nothing further is asked.
TEST_F(InYearWizards, P45DateRefusedUnderAWindowManagerStopsEveryButton) {
    // The context is built by hand because Context would hand over the scripted prompter; here
    // real message windows must take the activation from the page and give it back.
    platform::QtPrompter screenPrompter;
    Choose(2);
    TransmissionScreenContext t{session, screenPrompter, geometry};
    InYearWizardContext wizard{
        t, [this] { return Config; }, [] { return common::Date{1, 10, 2007}; }, [] {}, [] {}, [] {}};
    auto* first = new Wizard_P45Part3_1(wizard);
    first->show();
    ASSERT_TRUE(WaitForKeys(first));
    first->Next->click();
    auto* page = Find<Wizard_P45Part3_2>("Wizard_P45Part3_2");
    ASSERT_TRUE(page);
    ASSERT_TRUE(WaitForKeys(page));
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Alt+O", [page] { QTest::keyClick(page->Text1[2], Qt::Key_O, Qt::AltModifier); }},
        {"F2", [page] { QTest::keyClick(page->Text1[2], Qt::Key_F2); }},
        {"Enter", [page] { QTest::keyClick(page->Text1[2], Qt::Key_Return); }},
    };
    for (const auto& [name, end] : ways) {
        // Made before the date is typed, to be there when the message opens, and afresh for each
        // way, so its titles are that round's alone.
        MessageAnswerer answers;
        page->Text1[2]->TakeFocus();
        // Shaped like a date, but there is no month 13.
        QTest::keyClicks(page->Text1[2], "31/13/2007");
        end();
        EXPECT_TRUE(QTest::qWaitFor([page] { return page->isActiveWindow(); })) << name; // keys back
        // Exactly one title: a second refusal as the focus came back, or a button acting after
        // all, would add another.
        EXPECT_EQ(answers.Titles, std::vector<std::string>{"Wrong date format"}) << name;
        EXPECT_TRUE(page->isVisible()) << name;
        EXPECT_EQ(QApplication::focusWidget(), page->Text1[2]) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(Folder / "P45part3.xml"));
    page->close();
}

// By keys alone under a window manager: the P45's leaving date refuses a day that is no date with the form's
// own message however the clerk goes on from it, Tab onto its calendar button too (Alt+O sends nothing),
// keeping the day for him to correct; it takes a date and a blank, and Escape leaves the refused day for
// Cancel.
TEST_F(InYearWizards, P45LeavingDateRefusesNoDateByEveryKeyAndTakesADateOrABlank) {
    Choose(2);
    auto* first = new Wizard_P45Part3_1(Context(nullptr));
    first->show();
    ASSERT_TRUE(WaitForKeys(first));
    first->Next->click();
    // A QPointer turns null if the page is deleted during the key checks, which include Cancel;
    // the close at the end tests it first.
    const QPointer<Wizard_P45Part3_2> page = Find<Wizard_P45Part3_2>("Wizard_P45Part3_2");
    ASSERT_TRUE(page);
    ASSERT_TRUE(WaitForKeys(page));
    date_box_keys::CheckLeavingByKeys({.Box = page->Text1[2],
                                       .Lettered = {page->Next},
                                       .Cancel = page->Cancel,
                                       .Good = "30/09/2007",
                                       .Refusal = "Wrong date format",
                                       .EmptiedOnRefusal = false,
                                       .OwnCalendar = date_box_keys::AtCalendar::Refused},
                                      prompter);
    EXPECT_FALSE(std::filesystem::exists(Folder / "P45part3.xml"));
    if (page) page->close();
}
