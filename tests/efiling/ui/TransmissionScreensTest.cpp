// The Gateway screens driven against the stand-in Gateway over verified TLS.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>

#include "../../app/ui/ScreenChecks.h"
#include "LockedFolder.h"
#include "OpenQuestionPrompter.h"
#include "TempFolder.h"
#include "WriteHook.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "efiling/SubmissionRecords.h"
#include "efiling/ui/Wizard_EFiling_Transmission.h"
#include "efiling/ui/Wizard_EOY_PreviousSubmissionsFrm.h"
#include "efiling/ui/Wizard_Efiling_Transmission_Failure.h"
#include "platform/FileSystem.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QtPrintCanvas.h"
#include "standin/StandInGateway.h"

using namespace efiling::ui;

namespace {

// Members are built in the order declared and destroyed in reverse, so the folder exists before
// the session opens a data set in it and goes only after the session has closed. Keep that order
// when adding members: the list gateway and its opener further down also go before the session and
// the prompter, which the contexts are built from.
struct TransmissionScreens : ::testing::Test {
    TempFolder folder;
    store::Session session{OpenDataSet(folder.Path)};
    gatewaytest::OpenQuestionPrompter prompter;
    common::ScreenGeometry geometry;
    // Counts the calls of BackToMenu, so a test can tell which screen gave the menu back and that
    // it did so once.
    int menuBack = 0;

    // The body runs after the members are set up, so the session is already open here. The
    // certificate has to be made before a test constructs a StandInGateway, since each one is
    // given the "certs" folder.
    TransmissionScreens() {
        TestApp();
        platform::SetFlushToDisk(false);
        standin::MakeCertificate(folder / "certs");
    }
    // The flush setting belongs to the platform and not to this fixture, so it is switched back on
    // for the tests that run later in the same process.
    ~TransmissionScreens() override { platform::SetFlushToDisk(true); }

    TransmissionScreenContext Context(const standin::StandInGateway& gateway) {
        TransmissionScreenContext c{session, prompter, geometry};
        c.Gateway.LiveEndpoint = c.Gateway.TestEndpoint = gateway.Url();
        c.Gateway.CaFile = (folder / "certs" / "cert.pem").string();
        c.BackToMenu = [this] { ++menuBack; };
        return c;
    }

    // The Gateway's list: a main return accepted on the 20th and one rejected on the 21st.
    static standin::Scenario TwoMainReturns() {
        standin::Scenario s;
        // Served oldest first, while the screen lists newest first: BBB, of the 21st, becomes row
        // 1 and AAA, of the 20th, row 2. The tests that click on rows rely on this turn-round.
        s.List = {{"EOY", "2008-04-20T10:15:30", "SUBMISSION_RESPONSE", "AAA"},
                  {"EOY", "2008-04-21T11:00:00", "SUBMISSION_ERROR", "BBB"}};
        return s;
    }

    // "Results of Previous Submissions" opened on a stand-in Gateway serving `s`.
    std::unique_ptr<standin::StandInGateway> listGateway;
    // Held by the fixture because the screen is still in use after OpenList returns. As it is
    // declared after listGateway, it is destroyed before it.
    std::unique_ptr<QWidget> listOpener;
    Wizard_EOY_PreviousSubmissionsFrm* OpenList(const standin::Scenario& s) {
        listGateway = std::make_unique<standin::StandInGateway>(s, folder / "certs");
        listGateway->Start();
        listOpener = std::make_unique<QWidget>();
        return Wizard_EOY_PreviousSubmissionsFrm::Open(Context(*listGateway), listOpener.get());
    }

    // The message keeps Kind 1 even in the tests that open the screen with kind 4 or 6; the titles
    // checked there follow the kind given to the screen. The 217 letters T of the P35 record are
    // what the tests look for in the .p07 file after an accepted return.
    efiling::SubmissionMessage MainReturn() {
        efiling::SubmissionMessage m;
        m.Kind = 1;
        m.Xml = "<GovTalkMessage><Class>IR-PAYE-EOY</Class></GovTalkMessage>";
        m.P14Snapshots.assign(120, std::string(435, 'S'));
        m.P35Record = std::string(217, 'T');
        return m;
    }

    // The transmission screen shown and sending a main return; its outcome lands in `outcome`.
    QPointer<Wizard_EFiling_Transmission> Send(const standin::StandInGateway& gateway, int kind,
                                               const std::string& name,
                                               std::optional<efiling::GatewayResult>& outcome) {
        // No test deletes the screen. The QPointer turns null when the object is destroyed, so
        // waiting for that proves that the screen has cleaned up after itself; a raw pointer would
        // be left dangling.
        QPointer<Wizard_EFiling_Transmission> screen =
            new Wizard_EFiling_Transmission(Context(gateway), kind, name, nullptr);
        // Set before the sending starts, so no outcome can be missed. The caller's optional is
        // captured by reference and must live longer than the screen.
        screen->OnOutcome = [&outcome](const efiling::GatewayResult& r, const printing::TransmissionRecord&) {
            outcome = r;
        };
        screen->show();
        screen->ProcessGatewayProtocol(MainReturn());
        return screen;
    }

    // Looks for a window the test has no pointer to, because the program opened it itself. Type,
    // object name and visibility must all match; until the window is shown the result is nullptr,
    // so the call can be repeated inside qWaitFor.
    template <class W> W* Find(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<W*>(w); s && w->objectName() == name && w->isVisible()) return s;
        return nullptr;
    }
};

TEST_F(TransmissionScreens, MainReturnIsSentPolledAndAcceptedOnTheTransmissionScreen) {
    standin::Scenario s;
    s.Polls = 1;
    s.PollInterval = "1";
    standin::StandInGateway gateway(s, folder / "certs");
    gateway.Start();

    QPointer<Wizard_EFiling_Transmission> screen =
        new Wizard_EFiling_Transmission(Context(gateway), 1, "", nullptr);
    EXPECT_EQ(screen->windowTitle(), "Transmitting P14s and a P35");
    std::optional<efiling::GatewayResult> outcome;
    printing::TransmissionRecord receipt;
    // The receipt is copied out for the checks below, and the screenshot is taken inside the
    // callback because the screen destroys itself shortly after the outcome.
    screen->OnOutcome = [&](const efiling::GatewayResult& r, const printing::TransmissionRecord& t) {
        outcome = r;
        receipt = t;
        SaveScreenshot(screen, "Wizard_EFiling_Transmission");
    };
    screen->show();
    // Cancel does nothing before the Gateway has acknowledged.
    screen->ProcessGatewayProtocol(MainReturn());
    // An empty history shows that the click did not even raise the cancel question; no answer was
    // queued for one.
    QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    EXPECT_TRUE(prompter.History().empty());
    // qWaitFor runs the event loop while it waits, which the screen needs to get on with the
    // protocol. The 15 seconds are an upper limit and not a fixed delay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 15000));
    EXPECT_EQ(outcome->Outcome, efiling::GatewayOutcome::Accepted);
    EXPECT_EQ(receipt.Log[1], "Gateway acknowledged on Sun 20 Apr 2008 at 10:15 AM (GMT)");
    // An accepted return closes the screen without calling BackToMenu, unlike a cancelled or
    // failed one.
    EXPECT_EQ(menuBack, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 2000));
    // The accepted P35 record is written to the data folder byte for byte, with nothing added at
    // its end.
    EXPECT_EQ(folder.Read("EOYP35SuccessfullSubmission.p07"), std::string(217, 'T'));
}

TEST_F(TransmissionScreens, BusinessErrorsAreListedOnTheFailureScreenAndPrinted) {
    standin::Scenario s;
    s.Final = "error";
    s.PollInterval = "1";
    // The first text is 200 characters long on purpose: it does not fit one printed line, so the
    // checks of the printout below also cover the splitting.
    s.Errors = {{7001, "/IRenvelope/P14[1]/NINO", std::string(200, 'x')},
                {7002, "/IRenvelope/P35/Box27", "Totals do not agree"}};
    standin::StandInGateway gateway(s, folder / "certs");
    gateway.Start();

    QPointer<Wizard_EFiling_Transmission> screen =
        new Wizard_EFiling_Transmission(Context(gateway), 6, "Anne Smith", nullptr);
    EXPECT_EQ(screen->windowTitle(), "Transmitting a P46 for Anne Smith");
    screen->show();
    screen->ProcessGatewayProtocol(MainReturn());
    // The pointer is assigned inside the waiting condition, so the wait ends at the moment it is
    // non-null and the checks after it can use it directly. It is a raw pointer and is last used
    // for the click on Cancel.
    Wizard_Efiling_Transmission_Failure* failure = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (failure =
                        Find<Wizard_Efiling_Transmission_Failure>("Wizard_Efiling_Transmission_Failure"));
        },
        15000));
    EXPECT_EQ(failure->windowTitle(), "E-Filing Wizard (P46)");
    EXPECT_EQ(failure->UpperLabel->text(),
              "The transmission of the P46 for Anne Smith has failed.  The HMRC computer "
              "has returned a failure message.");
    EXPECT_TRUE(failure->LowerLabel->text().contains("manual submission of  the P46.  The error messages"));
    // Each error takes three lines in the box: number, location and text. The check stops after
    // the first few letters of the long text, so it says nothing about how the box wraps it.
    EXPECT_TRUE(failure->TextBox->toPlainText().startsWith("Error number 7001\nLocation of Error = "
                                                           "/IRenvelope/P14[1]/NINO\nText of Error = xxx"));
    SaveScreenshot(failure, "Wizard_Efiling_Transmission_Failure");
    EXPECT_EQ(menuBack, 0); // the failure screen gives the menu back

    // Records the drawing calls instead of printing, so positions and texts can be compared
    // exactly.
    platform::RecordingCanvas canvas;
    failure->PrintList(&canvas);
    // Keeps the texts drawn at x = 50, the column in which the error values stand, in the order
    // they were drawn. Texts at other positions are left out of the comparison.
    std::vector<std::pair<double, std::string>> at50;
    for (const auto& c : canvas.CallsOf(platform::PrintCall::Kind::Text))
        if (c.X1 == 50) at50.emplace_back(c.Y1, c.Text);
    // Lines are 4 apart and a new error starts 6 below the last line of the one before. The 200
    // letters x are cut at 120, giving 120 at y = 56 and the other 80 at y = 60; the second error
    // therefore begins at 66 and not at 62.
    const std::vector<std::pair<double, std::string>> expected = {{48, "7001"},
                                                                  {52, "/IRenvelope/P14[1]/NINO"},
                                                                  {56, std::string(120, 'x')},
                                                                  {60, std::string(80, 'x')},
                                                                  {66, "7002"},
                                                                  {70, "/IRenvelope/P35/Box27"},
                                                                  {74, "Totals do not agree"}};
    EXPECT_EQ(at50, expected);
    // One print run must end its document once, however many errors it lists.
    EXPECT_EQ(canvas.CallsOf(platform::PrintCall::Kind::EndDocument).size(), 1u);

    const std::filesystem::path pdf = folder / "errors.pdf";
    {
        // The canvas lives in a block of its own so that it is destroyed, and has let go of the
        // file, before the test looks for the file and pdftotext reads it.
        platform::PdfCanvas file(platform::ChosenFileWriter(pdf));
        failure->PrintList(&file);
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // pdftotext may not be installed. Without it the test still requires that the PDF exists, but
    // leaves its text unchecked.
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        ASSERT_EQ(std::system(
                      ("pdftotext -layout '" + pdf.string() + "' '" + (folder / "errors.txt").string() + "'")
                          .c_str()),
                  0);
        const std::string text = folder.Read("errors.txt");
        EXPECT_NE(text.find("Transmission Failure to HMRC - year 2007-08."), std::string::npos);
        EXPECT_NE(text.find("Totals do not agree"), std::string::npos);
    }

    // The count goes from 0 to 1 with this click, so it is the failure screen's Cancel that gives
    // the menu back, and just once.
    QTest::mouseClick(failure->Cancel, Qt::LeftButton);
    EXPECT_EQ(menuBack, 1);
    EXPECT_TRUE(screen.isNull() || QTest::qWaitFor([&] { return screen.isNull(); }, 2000));
}

TEST_F(TransmissionScreens, TheCloseBoxActsAsCancelOnceTheGatewayHasAcknowledged) {
    standin::Scenario s;
    // With a second asked for between polls, a thousand polls cannot run out during the test, so
    // the cancelling is what ends the transmission.
    s.Polls = 1000;
    s.PollInterval = "1";
    standin::StandInGateway gateway(s, folder / "certs");
    gateway.Start();
    std::optional<efiling::GatewayResult> outcome;
    QPointer<Wizard_EFiling_Transmission> screen = Send(gateway, 4, "Bob Jones", outcome);
    // Before the acknowledgement Cancel does nothing, so closing the window any earlier would not
    // test the question.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->Protocol()->AwaitingFirstAcknowledgement(); }, 15000));
    EXPECT_TRUE(screen->TimeFrame->isVisible());
    // The answer is queued first because close() asks the question before it returns. Each close()
    // uses up one answer: No here, Yes below.
    prompter.QueueAnswer(platform::Answer::No);
    screen->close();
    // After No the close is refused and the window stays, with the transmission still going on.
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(prompter.History().back().Title, "Cancel button pressed");
    prompter.QueueAnswer(platform::Answer::Yes);
    screen->close();
    // Checked without waiting: by the time close() returns, Yes has already led to the outcome.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->Outcome, efiling::GatewayOutcome::Cancelled);
    EXPECT_EQ(menuBack, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 2000));
    // Nothing is written for a leaver's form, and nothing arrives after the window has gone: running out
    // is the outcome wanted, over well more than the second the Gateway asked between polls.
    EXPECT_FALSE(QTest::qWaitFor([&] { return std::filesystem::exists(folder / "Response.xml"); }, 2500));
}

TEST_F(TransmissionScreens, TheResponseArrivingUnderTheCancelQuestionIsTakenAfterNo) {
    standin::Scenario s;
    // With no polls to sit through, the first poll already brings the final response. That lets
    // the test have the response arrive exactly while the question is open.
    s.Polls = 0;
    s.PollInterval = "1";
    standin::StandInGateway gateway(s, folder / "certs");
    gateway.Start();
    std::optional<efiling::GatewayResult> outcome;
    QPointer<Wizard_EFiling_Transmission> screen = Send(gateway, 1, "", outcome);
    // Both conditions are needed: the acknowledgement, because Cancel is dead before it, and a
    // request under way, because that poll is the one to be answered under the question.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !screen->Protocol()->AwaitingFirstAcknowledgement() &&
                   screen->Protocol()->RequestInFlight();
        },
        15000));
    // The poll on its way is answered while the question stays open; the screen stays with it.
    prompter.WhileOpen = [&] {
        // An ASSERT in a lambda leaves just the lambda and not the test, so after a failure here
        // the question is still answered and the checks below still run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull() || !screen->Protocol()->RequestInFlight(); },
                                    15000));
        // Running out is the outcome wanted: held under the question, the reply ends nothing and no
        // further poll goes out, over well more than the second the Gateway asked between polls.
        EXPECT_FALSE(QTest::qWaitFor(
            [&] { return screen.isNull() || outcome.has_value() || gateway.Requests().size() > 2; }, 2500));
        // The two requests are the submission and the one poll. A third would mean that polling
        // went on behind the question.
        EXPECT_EQ(gateway.Requests().size(), 2u);
        EXPECT_FALSE(screen.isNull());
        EXPECT_FALSE(outcome.has_value());
    };
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    prompter.QueueAnswer(platform::Answer::No);
    QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    EXPECT_EQ(prompter.History().back().Title, "Cancel button pressed");
    // No further reply is needed here: the response held back under the question is taken once No
    // has been given.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 15000));
    EXPECT_EQ(outcome->Outcome, efiling::GatewayOutcome::Accepted);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 2000));
    EXPECT_EQ(folder.Read("EOYP35SuccessfullSubmission.p07"), std::string(217, 'T'));
    EXPECT_EQ(menuBack, 0);
}

TEST_F(TransmissionScreens, PreviousSubmissionsAreListedHighlightedAndDeleted) {
    standin::Scenario s = TwoMainReturns();
    s.PollInterval = "1";
    standin::StandInGateway gateway(s, folder / "certs");
    gateway.Start();
    QWidget opener(nullptr, Qt::Dialog); // a screen of the program, as the print screen is
    opener.show();

    // Open returns when the list has been fetched and the screen filled, so the grid can be
    // checked at once. The opener is disabled while the list is up, which keeps the user from
    // working in both screens.
    QPointer<Wizard_EOY_PreviousSubmissionsFrm> screen =
        Wizard_EOY_PreviousSubmissionsFrm::Open(Context(gateway), &opener);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(opener.isEnabled());
    // Two entries still give six rows: the heading, the two entries and three empty rows. The grid
    // grows when there are more; sixteen entries give seventeen rows.
    EXPECT_EQ(screen->grid->rowCount(), 6);
    EXPECT_EQ(screen->grid->item(0, 0)->text(), "Date of\nSubmission");
    EXPECT_EQ(screen->grid->item(1, 0)->text(), "Monday 21 April 2008");
    EXPECT_EQ(screen->grid->item(1, 1)->text(), "11:00 AM");
    EXPECT_EQ(screen->grid->item(2, 2)->text(), "Successful submission of P14/P35.\nHMRC has accepted this "
                                                "submission and\nyour end-of-year exercise is complete.");

    // One highlighted row at most; a second click clears it; empty rows do nothing.
    screen->ClickRow(2);
    // Rows are counted with the heading as row 0, so the first entry is 1 and a selection of 0 can
    // stand for none.
    EXPECT_EQ(screen->SelectedPreviousSubmission, 2);
    EXPECT_EQ(screen->grid->item(2, 1)->background().color(), QColor(255, 191, 11));
    screen->ClickRow(1);
    EXPECT_EQ(screen->SelectedPreviousSubmission, 1);
    EXPECT_EQ(screen->grid->item(2, 1)->background().color(), QColor(Qt::white));
    screen->ClickRow(1);
    EXPECT_EQ(screen->SelectedPreviousSubmission, 0);
    // Entries fill rows 1 and 2, so row 4 is one of the empty ones.
    screen->ClickRow(4);
    EXPECT_EQ(screen->SelectedPreviousSubmission, 0);
    SaveScreenshot(screen, "Wizard_EOY_PreviousSubmissionsFrm");

    // Nothing is highlighted at this point, so the button answers with a message and no queued
    // answer is needed.
    QTest::mouseClick(screen->SSCommand2, Qt::LeftButton);
    EXPECT_EQ(prompter.History().back().Title, "No entry highlighted");

    // Row 1 is BBB, the newer entry, so AAA must be the one left after the deletion.
    screen->ClickRow(1);
    prompter.QueueAnswer(platform::Answer::Yes);
    QTest::mouseClick(screen->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(prompter.History().back().Title, "Entry to be deleted");
    ASSERT_EQ(screen->Entries().size(), 1u);
    // Entries() counts from 0 while the grid's entry rows count from 1: what is Entries()[0]
    // stands in row 1.
    EXPECT_EQ(screen->Entries()[0].CorrelationID, "AAA");
    // The selection is cleared with the deletion; kept at 1 it would now point at AAA, which
    // nobody chose.
    EXPECT_EQ(screen->SelectedPreviousSubmission, 0);

    // Escape must both enable the opener again and destroy the screen. If the opener stayed
    // disabled, the user could not go on.
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 2000));
}

TEST_F(TransmissionScreens, EveryOutcomeOfTheListIsShownWhole) {
    // Four classes with four statuses give sixteen entries, one for each pairing, dated the 1st to
    // the 16th. With the heading that makes the 17 rows expected below.
    standin::Scenario s;
    const char* statuses[] = {"SUBMISSION_RESPONSE", "SUBMISSION_ERROR", "SUBMISSION_ACKNOWLEDGE",
                              "SUBMISSION_POLL"};
    const char* classes[] = {"EOY", "P38A", "LEAVER", "STARTER"};
    int day = 1;
    for (const char* c : classes)
        for (const char* st : statuses) {
            // The day is padded to two digits, so day 9 gives 2008-04-09 and day 10 gives
            // 2008-04-10.
            const std::string date = "2008-04-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
            // The last field is the correlation ID. Class and status joined make it different for
            // each entry.
            s.List.push_back({c, date + "T10:15:30", st, std::string(c) + st});
            ++day;
        }
    QPointer<Wizard_EOY_PreviousSubmissionsFrm> screen = OpenList(s);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->grid->rowCount(), 17);
    // Wednesday's long date and the three-line outcomes wrap at the column widths: no text is cut short.
    EXPECT_EQ(screen->grid->item(1, 0)->text(), "Wednesday 16 April 2008");
    // Compared with an empty list rather than by its size, so that a failure prints the texts that
    // were cut.
    EXPECT_EQ(screen_walker::ClippedTexts(screen), std::vector<std::string>{});
    // The heading keeps its 690 twips and no entry row is lower than 700.
    EXPECT_EQ(screen->grid->rowHeight(0), common::ui::TwipsToPixelsY(690, screen));
    // Checked as a minimum, because a row with a wrapped three-line outcome may need more height
    // than this.
    for (int r = 1; r < screen->grid->rowCount(); ++r)
        EXPECT_GE(screen->grid->rowHeight(r), common::ui::TwipsToPixelsY(700, screen)) << r;
    screen->Cancel->click();
}

TEST_F(TransmissionScreens, RowsOfTheListAreChosenByKeys) {
    QPointer<Wizard_EOY_PreviousSubmissionsFrm> screen = OpenList(TwoMainReturns());
    ASSERT_TRUE(screen);
    // The window must really be on the screen before it is grabbed and sent keys.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    // On opening the whole heading row is drawn light yellow: no cell of it carries the focus.
    const QImage drawn = screen->grid->viewport()->grab().toImage();
    // The colour is read 8 pixels inside the lower right corner of each heading cell, which keeps
    // clear of the lines between the cells.
    const int headingY = screen->grid->rowViewportPosition(0) + screen->grid->rowHeight(0) - 8;
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(QColor(drawn.pixel(
                      screen->grid->columnViewportPosition(c) + screen->grid->columnWidth(c) - 8, headingY)),
                  QColor(255, 255, 192))
            << "heading cell " << c;

    // Chosen is the selection expected after the key, with 0 for none. It is not the current row:
    // Down moves the current row to 2 while row 1 stays chosen until Space is pressed.
    struct Press {
        Qt::Key Key;
        int Chosen;
    };
    // Space or Enter chooses the current row and releases it again; the heading is never chosen.
    const Press presses[] = {{Qt::Key_Space, 1}, {Qt::Key_Space, 0}, {Qt::Key_Return, 1}, {Qt::Key_Down, 1},
                             {Qt::Key_Space, 2}, {Qt::Key_Up, 2},    {Qt::Key_Space, 1},  {Qt::Key_Up, 1},
                             {Qt::Key_Space, 1}, {Qt::Key_Enter, 1}};
    int n = 0;
    // The presses build on each other, so their order matters. After the last Up the current row
    // is the heading: Space and Enter there leave row 1 chosen, whereas Space on row 1 itself
    // would have released it and given 0.
    for (const Press& p : presses) {
        QTest::keyClick(screen->grid, p.Key);
        EXPECT_EQ(screen->SelectedPreviousSubmission, p.Chosen) << "press " << n;
        ++n;
    }
    screen->Cancel->click();
}

// The computer's transfer, which lets window events run at least once before each reply is taken.
struct TransferWaitingOnce : platform::HttpTransfer {
    // The transfer that does the work. It must be set before Start is called, since each method
    // passes its call on to it.
    std::unique_ptr<platform::HttpTransfer> Real;
    bool waited = false;
    void Start(const platform::HttpRequest& request) override {
        // Reset for each request, so that a transfer used again waits once more.
        waited = false;
        Real->Start(request);
    }
    // The first call after Start gets the old value false from std::exchange, so Real is not asked
    // and the result is false. From the second call on, the old value is true and Real decides.
    bool Advance(int waitMs) override { return std::exchange(waited, true) && Real->Advance(waitMs); }
    bool Running() const override { return Real->Running(); }
    platform::HttpResult Result() const override { return Real->Result(); }
    void Cancel() override { Real->Cancel(); }
};

TEST_F(TransmissionScreens, KeysPressedWhileAnEntryIsDeletedAreDropped) {
    standin::Scenario s = TwoMainReturns();
    standin::StandInGateway gateway(s, folder / "certs");
    gateway.Start();
    QWidget opener(nullptr, Qt::Dialog); // a screen of the program, as the print screen is
    opener.show();
    auto context = Context(gateway);
    // The certificate path is copied into the lambda, so the factory does not depend on the
    // context it is stored in. A new wrapper is made for each transfer asked for.
    context.MakeTransfer = [ca = context.Gateway.CaFile]() -> std::unique_ptr<platform::HttpTransfer> {
        auto t = std::make_unique<TransferWaitingOnce>();
        t->Real = platform::MakeCurlTransfer({30, 120, ca});
        return t;
    };
    QPointer<Wizard_EOY_PreviousSubmissionsFrm> screen =
        Wizard_EOY_PreviousSubmissionsFrm::Open(context, &opener);
    ASSERT_TRUE(screen);
    screen->ClickRow(1);
    // Escape (which leaves the list) and the delete key typed again reach the screen while it waits.
    prompter.WhileOpen = [&] {
        // The zero timer puts the keys off until window events are next handled, instead of
        // pressing them in the middle of this callback. With the screen as the timer's context
        // object, the timer is dropped if the screen is destroyed first.
        QTimer::singleShot(0, screen, [&] {
            QTest::keyClick(screen, Qt::Key_Escape);
            QTest::keyClick(screen->SSCommand1, Qt::Key_Space);
        });
    };
    prompter.QueueAnswer(platform::Answer::Yes);
    // The question, the deletion and the waiting all take place inside this click.
    screen->SSCommand1->click();
    // Anything the keys left queued would act now.
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    ASSERT_EQ(screen->Entries().size(), 1u);
    EXPECT_EQ(screen->Entries()[0].CorrelationID, "AAA");
    // A second question would show that Space had reached the delete button again. A hidden screen
    // or an enabled opener would show that Escape had got through.
    EXPECT_EQ(prompter.History().size(), 1u);
    EXPECT_FALSE(opener.isEnabled());
    screen->Cancel->click();
}

TEST_F(TransmissionScreens, AWrongPasswordShowsNoList) {
    standin::Scenario s;
    s.ListErrorNumber = 1046;
    standin::StandInGateway gateway(s, folder / "certs");
    gateway.Start();
    QWidget opener(nullptr, Qt::Dialog); // a screen of the program, as the print screen is
    // When the Gateway answers with an error, Open reports it and gives back no screen. The opener
    // must be usable afterwards, as there is no list whose closing would enable it.
    EXPECT_EQ(Wizard_EOY_PreviousSubmissionsFrm::Open(Context(gateway), &opener), nullptr);
    // Exactly one message: the failure is not reported a second time on the way out.
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Error");
    EXPECT_TRUE(opener.isEnabled());
}

} // namespace
