/*
 * Drives one GatewayProtocol at a time through a submission: the first post, the acknowledgement,
 * the polls and the ending, whether accepted, refused, odd, cancelled, timed out or failed.
 * Nothing goes over a network and no real time passes: the fake transport notes what is posted,
 * the tests hand in replies through OnReply, and they move a virtual clock on and call Tick.
 * Results are read from the protocol's Result and Receipt, from the recording view and the
 * prompter's history, and from the files left in a temporary folder. Begin must come before any
 * reply or tick, and tests that loop over cases reset the shared state their checks depend on.
 */
#include "efiling/GatewayProtocol.h"
#include "WriteHook.h"

#include <gtest/gtest.h>

#include <optional>

#include "GatewayReplies.h"
#include "LockedFolder.h"
#include "OpenQuestionPrompter.h"
#include "ReadFailure.h"
#include "TempFolder.h"
#include "efiling/SubmissionRecords.h"
#include "platform/FileSystem.h"

namespace {

using efiling::GatewayOutcome;
using efiling::GatewayRequestKind;
using namespace gatewaytest;

// One request as the protocol handed it over, so that a test can check the address, the text and
// the kind together.
struct Posted {
    std::string Url;
    std::string Body;
    GatewayRequestKind Kind;
};

// Keeps the posts in order and answers none of them: a request stays in flight until the test
// calls OnReply. The number of posts is therefore the way to see whether a poll went out.
struct FakeTransport : efiling::GatewayTransport {
    std::vector<Posted> Posts;
    int Cancels = 0;
    void Start(const std::string& url, const std::string& body, GatewayRequestKind kind) override {
        Posts.push_back({url, body, kind});
    }
    void Cancel() override { ++Cancels; }
    std::string Arrived; // what of the reply has come in when the wait is ended by hand
    std::string StopAndTakeArrived() override {
        // Counted like Cancel, so Cancels tells how often a transfer was stopped by either way.
        ++Cancels;
        return Arrived;
    }
};

// Keeps the latest text of each display and the whole conversation in order. An empty string means
// that the display hasn't been used since the view was made.
struct RecordingView : efiling::TransmissionView {
    std::string Start, Acknowledged, Tip, Busy, Elapsed;
    std::string TipLabel; // the one label both tips are shown in
    // No meter reading yet. Elapsed seconds start at 0, so -1 can't be mistaken for one.
    int Meter = -1;
    std::vector<std::string> Conversation;
    void ShowStart(const std::string& t) override { Start = t; }
    void AddConversation(const std::string& l) override { Conversation.push_back(l); }
    void ShowAcknowledged(const std::string& t, const std::string& tip) override {
        Acknowledged = t;
        Tip = tip;
        // Both tips write to TipLabel, so it holds whichever came last. Tip and Busy keep them
        // apart for tests that need to know whether one was shown at all.
        TipLabel = tip;
    }
    void ShowBusyTip(const std::string& t) override { Busy = TipLabel = t; }
    void ShowElapsed(const std::string& t, int m) override {
        Elapsed = t;
        Meter = m;
    }
};

// A transfer that came through whole with status 200. Tests of failed transfers pass a
// platform::HttpResult without Completed set instead.
platform::HttpResult Reply(const std::string& body) {
    platform::HttpResult r;
    r.Completed = true;
    r.Status = 200;
    r.Body = body;
    return r;
}

// Members are built in the order they stand: data needs folder's path, and protocol comes after
// the objects it is given, so it is destroyed before them.
class GatewayProtocolTest : public ::testing::Test {
  protected:
    TempFolder folder;
    store::DataSet data = OpenDataSet(folder.Path);
    FakeTransport transport;
    RecordingView view;
    OpenQuestionPrompter prompter;
    // Starts on Sunday 20 April 2008 at 09:05:07, the time that the expected texts count from: ten
    // seconds on, a poll is logged at 09:05:17. Millis counts from 0 at this start.
    efiling::VirtualClock clock{{2008, 4, 20, 9, 5, 7}};
    efiling::GatewaySettings settings;
    std::unique_ptr<efiling::GatewayProtocol> protocol;
    // Counts calls of OnFinished. A submission must report its end once, so tests check for
    // exactly 1 even after late replies and further ticks.
    int finishedCalls = 0;

    GatewayProtocolTest() {
        // The setting belongs to the whole process, not to this fixture, so the destructor must
        // turn it on again for the tests that follow.
        platform::SetFlushToDisk(false);
        settings.LiveEndpoint = "https://gateway.test/submission";
        settings.TestEndpoint = "https://test.gateway.test/submission";
    }

    ~GatewayProtocolTest() override { platform::SetFlushToDisk(true); }

    // Starts a fresh submission of the given kind and leaves its first post in flight. Folder,
    // prompter, view, transport, clock and finishedCalls are left as they are, so a test that
    // begins more than once sees what earlier rounds left there unless it clears it.
    void Begin(int kind = 1, bool testService = false, bool testInLive = false) {
        efiling::SubmissionMessage m;
        m.Kind = kind;
        m.TestService = testService;
        m.TestInLive = testInLive;
        m.Xml = "<GovTalkMessage>the return</GovTalkMessage>";
        // An amendment carried them once; what is stored goes by the kind, not by what the message holds.
        if (kind <= 2) {
            // Each of the 120 snapshots is 435 copies of one letter, which shows where a block in
            // a file came from. Number 1 is all B, number 26 all A, and number 120 all Q, as 120 %
            // 26 is 16.
            for (int e = 1; e <= 120; ++e)
                m.P14Snapshots.push_back(std::string(435, static_cast<char>('A' + e % 26)));
            m.P35Record = std::string(217, 'P');
        }
        protocol =
            std::make_unique<efiling::GatewayProtocol>(m, settings, data, transport, view, prompter, clock);
        // Set before Start, so that no ending can go uncounted.
        protocol->OnFinished = [this](const efiling::GatewayResult&) { ++finishedCalls; };
        protocol->Start();
    }
    // Moves the clock on in half-second ticks, as the screen's timer does.
    void Pass(int seconds) {
        // Ticks fall exactly on whole and half seconds, so Pass(9) stops just short of a
        // ten-second interval and one more second lands right on it.
        for (int i = 0; i < seconds * 2; ++i) {
            clock.Advance(500);
            protocol->Tick();
        }
    }
    // Titles of the messages and questions in the order shown, so one comparison proves both what
    // came up and that nothing else did.
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const auto& s : prompter.History())
            out.push_back(s.Title);
        return out;
    }
    // A piece of a stored file, for files made of fixed-length blocks. An offset beyond the end
    // makes substr throw, which fails the test.
    std::string Bytes(const std::string& file, size_t offset, size_t length) {
        return folder.Read(file).substr(offset, length);
    }
};

// The full course of a main return, kind 1: post, acknowledgement, poll, a second acknowledgement,
// another poll and the response. The files are checked twice, because numbering belongs to the
// first acknowledgement and the copies of the successful submission to the response.
TEST_F(GatewayProtocolTest, MainReturnIsAcknowledgedPolledAndAcceptedWithItsRecordsKept) {
    Begin();
    ASSERT_EQ(transport.Posts.size(), 1u);
    EXPECT_EQ(transport.Posts[0].Url, "https://gateway.test/submission");
    EXPECT_EQ(transport.Posts[0].Kind, GatewayRequestKind::OriginalP14);
    EXPECT_EQ(view.Start, "Transmission started on Sun 20 Apr 2008 at 09:05 AM (based on computer clock)");
    EXPECT_TRUE(protocol->AwaitingFirstAcknowledgement());

    // The 10 is the poll interval in seconds. It runs from this moment, with the clock still at
    // 09:05:07.
    protocol->OnReply(Reply(Ack("CORR42", "10")));
    EXPECT_FALSE(protocol->AwaitingFirstAcknowledgement());
    EXPECT_EQ(view.Acknowledged, "Gateway acknowledged on Sun 20 Apr 2008 at 10:15 AM (GMT)");
    // The submission is numbered and stored at the first acknowledgement.
    EXPECT_EQ(folder.Read("EOYNumberofSubmissions.p07"), " 1 \r\n");
    const std::string correlation = folder.Read("EOYSubmissionCorrelationIDs.p07");
    // One leading byte of value 200, then the ID filled up with blanks to 32 characters: 1 + 6 +
    // 26 = 33.
    ASSERT_EQ(correlation.size(), 33u);
    EXPECT_EQ(static_cast<unsigned char>(correlation[0]), 200);
    EXPECT_EQ(correlation.substr(1), "CORR42" + std::string(26, ' '));
    EXPECT_EQ(folder.Read("EOYP14sArrayofAllSubmissions.p07").size(), 120u * 435);
    // The last block starts at 119 * 435 = 51765 and must be snapshot 120, all Q. Together with
    // the file's size this shows that the blocks were written whole and in order.
    EXPECT_EQ(Bytes("EOYP14sArrayofAllSubmissions.p07", 119 * 435, 435), std::string(435, 'A' + 120 % 26));
    EXPECT_EQ(folder.Read("EOYP35ArrayofAllSubmissions.p07"), std::string(217, 'P'));
    // An acknowledgement means received, not accepted, so the copy of the successful submission
    // must not exist yet.
    EXPECT_FALSE(std::filesystem::exists(folder / "EOYP14sSuccessfullSubmission.p07"));

    // The poll waits the interval, no less.
    Pass(9);
    EXPECT_EQ(transport.Posts.size(), 1u);
    Pass(1);
    ASSERT_EQ(transport.Posts.size(), 2u);
    // The poll goes to another path than the first post did, so the address is not simply the
    // configured endpoint again.
    EXPECT_EQ(transport.Posts[1].Url, "https://gateway.test/poll");
    EXPECT_EQ(transport.Posts[1].Kind, GatewayRequestKind::Poll);
    EXPECT_NE(transport.Posts[1].Body.find("<CorrelationID>CORR42</CorrelationID>"), std::string::npos);
    EXPECT_EQ(protocol->Receipt().Log[2], "Re-polled the Gateway at 09:05:17 AM (computer time)");
    // A repeated acknowledgement just starts another wait of ten seconds. It must not number the
    // submission again, which the submission number of 1 below confirms.
    protocol->OnReply(Reply(Ack("CORR42", "10")));
    Pass(10);
    ASSERT_EQ(transport.Posts.size(), 3u);
    protocol->OnReply(Reply(Response("CORR42")));

    ASSERT_TRUE(protocol->Finished());
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::Accepted);
    EXPECT_EQ(protocol->Result().SubmissionNumber, 1);
    EXPECT_TRUE(prompter.History().empty());
    // With a single submission on file, the array of all submissions and the copy of the
    // successful one hold the same bytes.
    EXPECT_EQ(folder.Read("EOYP14sSuccessfullSubmission.p07"),
              folder.Read("EOYP14sArrayofAllSubmissions.p07"));
    EXPECT_EQ(folder.Read("EOYP35SuccessfullSubmission.p07"), std::string(217, 'P'));
    EXPECT_EQ(data.ReadEOYData().Data.AcceptedSubmissionExists, 1);
    EXPECT_NE(folder.Read("Response.xml").find("Thank you"), std::string::npos);
    // The last reply's raw text is kept as it came, followed by CR LF.
    EXPECT_EQ(folder.Read("ReplyBuffer"), Response("CORR42") + "\r\n");

    const auto& log = protocol->Receipt().Log;
    EXPECT_EQ(log[0], "Transmission started on Apr 20 2008 at 09:05 AM");
    EXPECT_EQ(log[1], "Gateway acknowledged on Sun 20 Apr 2008 at 10:15 AM (GMT)");
    // Two polls went out, yet the response stands at index 3, right after the poll line read at
    // index 2 earlier. A further poll takes no new place in the log, so the places keep their
    // meaning however long the wait is.
    EXPECT_EQ(log[3], "Successful response from Gateway on Sun 20 Apr 2008 at 10:15 AM (GMT)");
    EXPECT_EQ(protocol->Receipt().CorrelationID, "CORR42");
    // Each round of waiting adds three lines: the notice, a rule of 23 dashes between blanks, and
    // the check with the computer's time. The last line quotes the Gateway's own timestamp
    // unformatted, fraction included.
    const std::vector<std::string> expected = {
        "The Gateway computer is waiting for a reply from the HMRC computer.",
        std::string(18, ' ') + std::string(23, '-') + std::string(20, ' '),
        "Checking the Gateway again for a reply  (at 09:05.17).",
        "The Gateway computer is waiting for a reply from the HMRC computer.",
        std::string(18, ' ') + std::string(23, '-') + std::string(20, ' '),
        "Checking the Gateway again for a reply  (at 09:05.27).",
        "Successful response from Gateway at 2008-04-20T10:15:30.456 (Gateway time - GMT)"};
    EXPECT_EQ(view.Conversation, expected);
}

// The raw reply goes to ReplyBuffer before it is acted on. If that copy can't be written, even a
// good response must leave no Response.xml and end as TransportFailed.
TEST_F(GatewayProtocolTest, EachReplyIsKeptAndOneThatCannotBeKeptIsNotRead) {
    Begin(4);
    protocol->OnReply(Reply(Ack("C7", "10")));
    EXPECT_EQ(folder.Read("ReplyBuffer"), Ack("C7", "10") + "\r\n");
    // Something in the copy's place that is not a file: the reply is not taken.
    std::filesystem::remove(folder / "ReplyBuffer");
    std::filesystem::create_directory(folder / "ReplyBuffer");
    // A file inside makes the folder non-empty, so it can't be cleared away by a plain remove to
    // make room for the copy.
    folder.Write("ReplyBuffer/in-the-way", "x");
    Pass(10);
    protocol->OnReply(Reply(Response("C7")));
    ASSERT_TRUE(protocol->Finished());
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::TransportFailed);
    EXPECT_FALSE(std::filesystem::exists(folder / "Response.xml"));
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Error Message");
    // The message as it always was, and a last paragraph naming the copy and why it could not be kept.
    const std::string told =
        "An error occurred when trying to interpret a response from the Gateway.\n\n"
        "This is an unusual error.  It does not mean that your submission has failed as the submission "
        "has been passed to the HMRC machine.  The error is occurring when trying to pick up the reply."
        "\n\nWait a few minutes and then use the \"Check Status of Previous Submission\" option on the "
        "first Wizard screen.  This will tell you if the submission was successful.\n\n"
        "If unsuccessful try the submission again.\n\n";
    const std::string& text = prompter.History()[0].Text;
    EXPECT_EQ(text.substr(0, told.size()), told);
    // The search starts behind the standard paragraphs, so the reason has to stand in the added
    // last part and not somewhere in the usual text.
    EXPECT_NE(text.find("ReplyBuffer is a folder, not a file", told.size()), std::string::npos) << text;
}

// Whole seconds from 1 to 30 are taken as they come and larger ones are cut to 30, so 45 gives 30.
// Zero, a negative number or a word falls back to 10, which keeps the program from polling without
// pause.
TEST_F(GatewayProtocolTest, PollIntervalIsTheGatewaysWithinBoundsAndSaneWhenUnusable) {
    const struct {
        const char* Interval;
        int Seconds;
    } cases[] = {{"10", 10}, {"45", 30}, {"120", 30}, {"1", 1},
                 {"0", 10},  {"-5", 10}, {"abc", 10}, {"none", 10}};
    for (const auto& c : cases) {
        // The transport outlives the rounds, so its posts are emptied to make the count below
        // belong to this interval alone.
        transport.Posts.clear();
        Begin(4);
        protocol->OnReply(Reply(Ack("C", c.Interval)));
        EXPECT_EQ(protocol->PollIntervalSeconds(), c.Seconds) << c.Interval;
        Pass(c.Seconds);
        // The first post and one poll. The poll is due as soon as the interval is full, not a tick
        // later.
        EXPECT_EQ(transport.Posts.size(), 2u) << c.Interval;
    }
}

// An address from a reply is followed only with https, the same host and the standard port. Host
// letters may differ in case and :443 may be written out, but another port, a user name or a
// longer host that merely begins with the right one sends the poll back to the configured
// endpoint.
TEST_F(GatewayProtocolTest, PollsFollowAResponseEndPointOnlyOnTheGatewaysOwnHttpsHost) {
    const struct {
        const char* EndPoint;
        const char* PolledAt;
    } cases[] = {
        {"https://gateway.test/poll/1", "https://gateway.test/poll/1"},
        {"https://GATEWAY.test:443/x", "https://GATEWAY.test:443/x"},
        {"http://gateway.test/poll", "https://gateway.test/submission"},
        {"https://elsewhere.example/poll", "https://gateway.test/submission"},
        {"https://gateway.test.elsewhere.example/poll", "https://gateway.test/submission"},
        {"https://gateway.test:8443/poll", "https://gateway.test/submission"},
        {"https://user@gateway.test/poll", "https://gateway.test/submission"},
        {"", "https://gateway.test/submission"},
    };
    for (const auto& c : cases) {
        transport.Posts.clear();
        Begin(5);
        protocol->OnReply(Reply(Ack("C", "1", c.EndPoint)));
        Pass(1);
        ASSERT_EQ(transport.Posts.size(), 2u);
        // A followed address is used exactly as the reply spelt it, capitals and port included.
        EXPECT_EQ(transport.Posts[1].Url, c.PolledAt) << c.EndPoint;
    }
}

TEST_F(GatewayProtocolTest, RejectedMainReturnStaysCountedAndListsItsBusinessErrors) {
    Begin();
    // The ID must be X because the Error replies carry X. With another one the error would count
    // as a reply about a different submission and end as OddReply.
    protocol->OnReply(Reply(Ack("X", "1")));
    Pass(1);
    protocol->OnReply(
        Reply(Error("Department", 3001, "Business errors",
                    {{7001, "/P14[1]/NINO", "Bad NI number"}, {7002, "/P35", "Totals differ"}})));
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::BusinessErrors);
    ASSERT_EQ(protocol->Result().Errors.size(), 2u);
    EXPECT_EQ(protocol->Result().Errors[1].Number, 7002);
    EXPECT_EQ(protocol->Result().Errors[1].Location, "/P35");
    EXPECT_EQ(protocol->Result().Errors[1].Text, "Totals differ");
    EXPECT_TRUE(prompter.History().empty()); // the failure screen shows them
    // The return was numbered at its acknowledgement and a rejection doesn't take that back. What
    // must be absent are the signs of acceptance: the successful copy, Response.xml and the flag
    // in the answers.
    EXPECT_EQ(data.ReadEOYSubmissionCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "EOYP14sSuccessfullSubmission.p07"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Response.xml"));
    EXPECT_EQ(data.ReadEOYData().Data.AcceptedSubmissionExists, 0);
}

// The rows read are limited by the stated count, by the rows present and by ten: a count of 14
// with 14 rows lists 10, a count of 3 with one row lists 1. A count that is empty or no number
// leaves the other two limits.
TEST_F(GatewayProtocolTest, BusinessErrorRowsAreReadOnlyAsFarAsTheyExist) {
    std::vector<Row> fourteen;
    for (int i = 1; i <= 14; ++i)
        fourteen.push_back({7000 + i, "/L" + std::to_string(i), "T" + std::to_string(i)});
    std::vector<Row> duplicateInRow7 = fourteen;
    // Row 7 lies within the ten rows read, so its 5040 turns the whole reply into a refusal. In
    // the last case the same number goes unnoticed, because a count of 0 means that no row is
    // read.
    duplicateInRow7[6].Number = 5040;
    const struct {
        std::vector<Row> Rows;
        std::string Count;
        GatewayOutcome Outcome;
        size_t Listed;
        // Null where no message may appear, as plain business errors are left to the failure
        // screen.
        const char* Title;
    } cases[] = {
        {fourteen, "14", GatewayOutcome::BusinessErrors, 10, nullptr},
        {duplicateInRow7, "14", GatewayOutcome::Refused, 10, "Duplicate Submission"},
        {{{7001, "/a", "x"}, {6010, "/b", "y"}}, "", GatewayOutcome::Refused, 2, "Wrong format."},
        {{{7001, "/a", "x"}}, "3", GatewayOutcome::BusinessErrors, 1, nullptr},
        {{}, "0", GatewayOutcome::BusinessErrors, 0, nullptr},
        {{{7001, "/a", "x"}, {7002, "/b", "y"}}, "none", GatewayOutcome::BusinessErrors, 2, nullptr},
        {{{5040, "/a", "x"}}, "0", GatewayOutcome::BusinessErrors, 0, nullptr},
    };
    for (const auto& c : cases) {
        prompter.Clear();
        Begin(2);
        // The error comes as the very first reply. No correlation ID is known yet, so there is
        // none to compare it with.
        protocol->OnReply(Reply(Error("Department", 3001, "x", c.Rows, c.Count)));
        EXPECT_EQ(protocol->Result().Outcome, c.Outcome) << c.Count;
        EXPECT_EQ(protocol->Result().Errors.size(), c.Listed) << c.Count;
        if (c.Title) {
            ASSERT_EQ(prompter.History().size(), 1u);
            EXPECT_EQ(prompter.History()[0].Title, c.Title);
        } else {
            EXPECT_TRUE(prompter.History().empty());
        }
    }
}

// Title, text and buttons depend on who raised the error as well as on its number: 1031 from the
// Gateway is about the e-mail address, while from the department it gets the general message. The
// outcome is Refused throughout.
TEST_F(GatewayProtocolTest, ErrorRepliesGiveTheirOwnMessages) {
    const struct {
        const char* RaisedBy;
        long Number;
        const char* Title;
        const char* Contains;
        platform::Buttons Buttons;
    } cases[] = {
        {"Department", 3000, "Critical Error in Transmission", "'System Failure'", platform::Buttons::Ok},
        {"Gateway", 1000, "Critical Error", "not operating correctly at the moment",
         platform::Buttons::OkCancel},
        {"Gateway", 1012, "Error", "E-MAIL ADDRESS", platform::Buttons::Ok},
        {"Gateway", 1031, "Error", "E-MAIL ADDRESS", platform::Buttons::Ok},
        {"Gateway", 1046, "Error", "USER ID and/or password", platform::Buttons::Ok},
        {"Gateway", 2021, "Critical Error", "The format of the transmission is not satisfactory.",
         platform::Buttons::OkCancel},
        // Raised by the department, 1031 is no e-mail fault.
        {"Department", 1031, "Critical Error",
         "The error number is 1031.\n\nThe Gateway error text is:-\n       Oops",
         platform::Buttons::OkCancel},
    };
    for (const auto& c : cases) {
        prompter.Clear();
        Begin(1);
        protocol->OnReply(Reply(Ack("X", "1")));
        Pass(1);
        // The blanks around Oops are there on purpose: the last case's expected text has no room
        // for an extra leading one, so the error text must be trimmed before it is shown.
        protocol->OnReply(Reply(Error(c.RaisedBy, c.Number, " Oops ")));
        EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::Refused);
        ASSERT_EQ(prompter.History().size(), 1u) << c.Number;
        EXPECT_EQ(prompter.History()[0].Title, c.Title) << c.Number;
        EXPECT_EQ(prompter.History()[0].ButtonsShown, c.Buttons) << c.Number;
        EXPECT_NE(prompter.History()[0].Text.find(c.Contains), std::string::npos)
            << prompter.History()[0].Text;
    }
}

// The wording tells whether the first reply or a reply to a poll was unusable, so both are tried.
// An envelope with an unknown qualifier and a broken piece of HTML are treated alike.
TEST_F(GatewayProtocolTest, OddRepliesSayWhenTheyCame) {
    Begin(3);
    protocol->OnReply(Reply(Envelope("surprise", "C", "")));
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::OddReply);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Error Condition");
    EXPECT_NE(
        prompter.History()[0].Text.find(
            "The error information is:-\n\nFirst Gateway response did not have acknowledgement, error or "
            "response text\n\n"),
        std::string::npos);

    prompter.Clear();
    Begin(3);
    protocol->OnReply(Reply(Ack("C", "1")));
    Pass(1);
    // A proxy's page can arrive with status 200, and this one is even cut off in its last tag. It
    // must end as an odd reply with its message, not as a failure to connect.
    protocol->OnReply(Reply("<html>Proxy error</html"));
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::OddReply);
    EXPECT_NE(
        prompter.History()[0].Text.find("Gateway response did not have acknowledgement, error or response "
                                        "text when polling the Gateway."),
        std::string::npos);
}

// A reply about another submission is never this one's answer: nothing is recorded as accepted.
TEST_F(GatewayProtocolTest, EveryReplyAfterTheAcknowledgementMustCarryTheSubmissionsCorrelationID) {
    // Blanks around the ID are ignored but its letters must match exactly, so " C1 " is accepted
    // and "c1" is not. The check covers acknowledgements and errors as well as responses; the
    // Error reply fails it with its X.
    const struct {
        std::string Reply;
        GatewayOutcome Outcome;
        const char* Explained;
    } cases[] = {
        {Response("OTHER9"), GatewayOutcome::OddReply,
         "carried the CorrelationID OTHER9, but this submission's is C1."},
        {Response(""), GatewayOutcome::OddReply, "carried no CorrelationID, but this submission's is C1."},
        {Response("c1"), GatewayOutcome::OddReply, "the CorrelationID c1,"},
        {Ack("OTHER9", "1"), GatewayOutcome::OddReply, "the CorrelationID OTHER9,"},
        {Error("Department", 3001, "x", {{7001, "/a", "x"}}), GatewayOutcome::OddReply,
         "the CorrelationID X,"},
        {Response(" C1 "), GatewayOutcome::Accepted, nullptr},
    };
    for (const auto& c : cases) {
        // Emptied, not made again: the data set holds the folder it was opened on.
        for (const auto& e : std::filesystem::directory_iterator(folder.Path))
            std::filesystem::remove_all(e.path());
        prompter.Clear();
        transport.Posts.clear();
        Begin();
        protocol->OnReply(Reply(Ack("C1", "1")));
        Pass(1);
        ASSERT_EQ(transport.Posts.size(), 2u);
        protocol->OnReply(Reply(c.Reply));
        EXPECT_EQ(protocol->Result().Outcome, c.Outcome) << c.Reply;
        // The acknowledged submission stays counted whatever the reply.
        EXPECT_EQ(data.ReadEOYSubmissionCount(), 1);
        const bool accepted = c.Outcome == GatewayOutcome::Accepted;
        EXPECT_EQ(data.ReadEOYData().Data.AcceptedSubmissionExists, accepted ? 1 : 0) << c.Reply;
        EXPECT_EQ(std::filesystem::exists(folder / "EOYP35SuccessfullSubmission.p07"), accepted);
        EXPECT_EQ(std::filesystem::exists(folder / "Response.xml"), accepted);
        // The accepted case is done here; what follows is about the message that explains a
        // mismatch.
        if (!c.Explained) continue;
        ASSERT_EQ(prompter.History().size(), 1u);
        EXPECT_EQ(prompter.History()[0].Title, "Error Condition");
        EXPECT_NE(prompter.History()[0].Text.find(c.Explained), std::string::npos)
            << prompter.History()[0].Text;
        // With an interval of one second, thirty seconds would bring many polls if the submission
        // were still alive.
        Pass(30);
        EXPECT_EQ(transport.Posts.size(), 2u) << "no poll follows";
    }
}

// An ID of blanks counts as none. Without one no later reply could be matched to this submission,
// so it ends at once, before anything is numbered or stored.
TEST_F(GatewayProtocolTest, AnAcknowledgementWithoutCorrelationIDStoresAndPollsNothing) {
    Begin();
    protocol->OnReply(Reply(Ack("  ", "1")));
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::OddReply);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_NE(prompter.History()[0].Text.find("The Gateway's acknowledgement carried no CorrelationID."),
              std::string::npos);
    Pass(30);
    EXPECT_EQ(transport.Posts.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "EOYNumberofSubmissions.p07"));
}

// With no acknowledgement beforehand, the response has to do both jobs: number and store the
// submission, then mark it accepted. It must take the next number, 2, and not accept the records
// of number 1.
TEST_F(GatewayProtocolTest, AFirstReplyThatIsAlreadyTheResponseGetsItsOwnSubmissionNumber) {
    // Submission 1 was made earlier and stays as it was.
    efiling::SubmissionRecords(data).StoreSubmission(
        "OLD", std::vector<std::string>(120, std::string(435, 'o')), std::string(217, 'o'));
    Begin();
    protocol->OnReply(Reply(Response("NEWID")));
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::Accepted);
    EXPECT_EQ(protocol->Result().SubmissionNumber, 2);
    EXPECT_EQ(data.ReadEOYSubmissionCount(), 2);
    EXPECT_EQ(efiling::SubmissionRecords(data).CorrelationID(2), "NEWID");
    EXPECT_EQ(folder.Read("EOYP35SuccessfullSubmission.p07"), std::string(217, 'P'));
    // The first snapshot of this return is all B, while the earlier submission's blocks are all o.
    // The accepted copy was therefore taken from number 2 and not from the start of the array.
    EXPECT_EQ(Bytes("EOYP14sSuccessfullSubmission.p07", 0, 435), std::string(435, 'A' + 1));
    EXPECT_EQ(view.Conversation.back(),
              "Successful response from Gateway at 2008-04-20T10:15:30.456 (Gateway time - GMT)");
}

// Kind 2 is the telling one: Begin gives it P14 snapshots and a P35 record just like kind 1, and
// still nothing may be numbered or stored. The files are checked once after the loop, as anything
// left by one of the five kinds would still be there.
TEST_F(GatewayProtocolTest, OtherKindsKeepNoSubmissionRecordsButTheResponse) {
    for (int kind : {2, 3, 4, 5, 6}) {
        Begin(kind);
        protocol->OnReply(Reply(Ack("C", "1")));
        Pass(1);
        protocol->OnReply(Reply(Response("C")));
        EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::Accepted);
        EXPECT_EQ(protocol->Result().SubmissionNumber, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "EOYNumberofSubmissions.p07"));
    EXPECT_FALSE(std::filesystem::exists(folder / "EOYP14sArrayofAllSubmissions.p07"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Response.xml"));
}

// The acknowledgement tip and the busy tip share one label, so a late acknowledgement overwrites
// the busy tip. Showing it once at three minutes would not be enough; it has to be set again at
// each later tick.
TEST_F(GatewayProtocolTest, FromThreeMinutesTheBusyTipIsShownAtEveryTickEvenAfterALateAcknowledgement) {
    const std::string busy =
        "The HMRC computer is busy.  The program will keep checking for a reply for 60 minutes.  Be patient!";
    Begin();
    Pass(3 * 60 + 10); // the first post is still unanswered at 3 minutes
    EXPECT_EQ(view.TipLabel, busy);
    protocol->OnReply(Reply(Ack("C", "20")));
    EXPECT_EQ(view.TipLabel,
              "The computer will check the Gateway computer every few seconds for a reply from HMRC.");
    // A single tick, half a second after the acknowledgement. The interval is 20 seconds, so no
    // poll can be what brings the tip back.
    clock.Advance(500);
    protocol->Tick();
    EXPECT_EQ(view.TipLabel, busy);
    // And whatever else shows it meanwhile, the next tick puts it back.
    view.TipLabel.clear();
    Pass(1);
    EXPECT_EQ(view.TipLabel, busy);
}

// Cancel has three cases here: ignored without a question before the acknowledgement, asked and
// answered No, and asked and answered Yes with a poll in flight. The last must stop the transfer
// too.
TEST_F(GatewayProtocolTest, CancelIsIgnoredUntilTheFirstAcknowledgementThenAsksAndReallyStops) {
    Begin();
    protocol->Cancel();
    EXPECT_TRUE(prompter.History().empty());
    EXPECT_FALSE(protocol->Finished());

    protocol->OnReply(Reply(Ack("C", "5")));
    prompter.QueueAnswer(platform::Answer::No);
    protocol->Cancel();
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Cancel button pressed");
    EXPECT_FALSE(protocol->Finished());

    Pass(5); // a poll is on its way
    ASSERT_TRUE(protocol->RequestInFlight());
    prompter.QueueAnswer(platform::Answer::Yes);
    protocol->Cancel();
    EXPECT_TRUE(protocol->Finished());
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::Cancelled);
    // Exactly one, so neither the ignored Cancel nor the one answered No touched the transport.
    EXPECT_EQ(transport.Cancels, 1);
    // A reply that comes late writes nothing and starts nothing.
    protocol->OnReply(Reply(Response("C")));
    Pass(60);
    // The late response and a minute of ticks must not report the end a second time, accept
    // anything or send another poll.
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "Response.xml"));
    EXPECT_FALSE(std::filesystem::exists(folder / "EOYP14sSuccessfullSubmission.p07"));
    EXPECT_EQ(transport.Posts.size(), 2u);
}

TEST_F(GatewayProtocolTest, NothingEndsTheSubmissionWhileTheCancelQuestionIsOpen) {
    // The answer reply comes (and the hour runs out) behind the open question: No takes the reply up,
    // Yes disconnects as the question says, and the reply is not read.
    for (const auto answer : {platform::Answer::No, platform::Answer::Yes}) {
        SCOPED_TRACE(answer == platform::Answer::No ? "No" : "Yes");
        // The round answered No leaves both files behind, and the round answered Yes checks that
        // they are absent.
        std::filesystem::remove(folder / "Response.xml");
        std::filesystem::remove(folder / "EOYP14sSuccessfullSubmission.p07");
        prompter.Clear();
        finishedCalls = 0;
        // Assigned in place, so transport stays the same object for the protocol while its posts
        // and counts start from nothing. The clock is put back in the same way.
        transport = FakeTransport();
        clock = efiling::VirtualClock({2008, 4, 20, 9, 5, 7});
        Begin();
        protocol->OnReply(Reply(Ack("C", "5")));
        Pass(5);
        ASSERT_TRUE(protocol->RequestInFlight());
        // Plays what happens behind the open question: the response arrives, then a full hour of
        // ticks passes, which is beyond the time limit. None of it may finish the submission,
        // write a file or send a poll until the question is answered.
        prompter.WhileOpen = [&] {
            protocol->OnReply(Reply(Response("C")));
            Pass(60 * 60);
            EXPECT_EQ(finishedCalls, 0);
            EXPECT_FALSE(protocol->Finished());
            EXPECT_EQ(transport.Posts.size(), 2u);
            EXPECT_FALSE(std::filesystem::exists(folder / "Response.xml"));
        };
        prompter.QueueAnswer(answer);
        protocol->Cancel();
        // The cancel question is the one thing shown. The time limit was passed meanwhile, yet no
        // timeout message may follow.
        ASSERT_EQ(Titles(), std::vector<std::string>{"Cancel button pressed"});
        ASSERT_TRUE(protocol->Finished());
        EXPECT_EQ(finishedCalls, 1);
        if (answer == platform::Answer::No) {
            // Accepted and not TimedOut: the reply that was held back counts for more than the
            // time that ran out while the question stood open.
            EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::Accepted);
            EXPECT_TRUE(std::filesystem::exists(folder / "Response.xml"));
            EXPECT_EQ(folder.Read("EOYP35SuccessfullSubmission.p07"), std::string(217, 'P'));
        } else {
            EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::Cancelled);
            EXPECT_FALSE(std::filesystem::exists(folder / "Response.xml"));
            EXPECT_FALSE(std::filesystem::exists(folder / "EOYP14sSuccessfullSubmission.p07"));
        }
        Pass(60);
        EXPECT_EQ(finishedCalls, 1);
        EXPECT_EQ(transport.Posts.size(), 2u);
    }
}

// The wait ends at 59 minutes on the clock, though the texts speak of 60. Acknowledgements must
// not extend it, so they are kept coming nearly to the end.
TEST_F(GatewayProtocolTest, AnHourWithoutAnswerTimesOutAtFiftyNineMinutes) {
    for (int kind : {1, 3}) {
        prompter.Clear();
        transport.Cancels = 0;
        Begin(kind);
        protocol->OnReply(Reply(Ack("C", "7")));
        // The Gateway keeps acknowledging; the last poll hangs.
        while (!protocol->Finished() && clock.Millis() < 61 * 60 * 1000) {
            clock.Advance(500);
            protocol->Tick();
            const std::int64_t now = clock.Millis();
            // Polls fall due every 7 seconds. The one at 58:48 is still answered, the next at
            // 58:55 is past 58:50 and stays open, so the timeout at 59:00 finds a request to stop.
            if (protocol->RequestInFlight() && now < (58 * 60 + 50) * 1000)
                protocol->OnReply(Reply(Ack("C", "7")));
            // One second short of three minutes the busy tip must not have been shown, and at
            // three minutes it must be there. Busy is read and not TipLabel, as the
            // acknowledgement tip would fill the label.
            if (now == (2 * 60 + 59) * 1000) {
                EXPECT_EQ(view.Busy, "");
            }
            if (now == 3 * 60 * 1000) {
                EXPECT_EQ(view.Busy,
                          "The HMRC computer is busy.  The program will keep checking for a reply for 60 "
                          "minutes.  Be patient!");
            }
            // The last tick before the limit, at 58:59.5. Time shown and meter are whole seconds
            // rounded down, so the meter reads 3539.
            if (now == (58 * 60 + 59) * 1000 + 500) {
                EXPECT_FALSE(protocol->Finished());
                EXPECT_EQ(view.Elapsed, "00:58:59");
                EXPECT_EQ(view.Meter, 58 * 60 + 59);
            }
        }
        ASSERT_TRUE(protocol->Finished());
        EXPECT_EQ(clock.Millis(), 59 * 60 * 1000);
        EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::TimedOut);
        EXPECT_EQ(transport.Cancels, 1); // the hanging poll is stopped
        ASSERT_EQ(prompter.History().size(), 1u);
        EXPECT_EQ(prompter.History()[0].Title, "Timeout");
        EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Warning);
        // The timeout is entered in the main return's log, while for kind 3 the same place stays
        // empty.
        EXPECT_EQ(protocol->Receipt().Log[3],
                  kind == 1 ? "Link to Gateway ran out of time after 60 minutes." : "");
        // The second round measures from zero again and expects an empty Busy up to three minutes,
        // so clock and view are both renewed.
        clock = efiling::VirtualClock({2008, 4, 20, 9, 5, 7});
        view = RecordingView();
    }
}

// Three failures with three messages: no contact at all, a failed poll, and a transfer that broke
// off after the return had gone out. The difference matters to the user, since in the last case
// sending again at once could mean a second submission.
TEST_F(GatewayProtocolTest, TransportFailuresGiveTheMessageOfTheRequest) {
    Begin(1);
    // A default result is neither completed nor marked as sent, so the return can't have left.
    protocol->OnReply(platform::HttpResult{});
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::TransportFailed);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Communication Error");
    const std::string& first = prompter.History()[0].Text;
    EXPECT_NE(first.find("unable to establish the first contact with the Gateway"), std::string::npos);
    EXPECT_EQ(first.find("SSL 2.0"), std::string::npos); // no advice to switch on unsafe protocols

    prompter.Clear();
    Begin(1);
    protocol->OnReply(Reply(Ack("C", "1")));
    Pass(1);
    protocol->OnReply(platform::HttpResult{});
    EXPECT_NE(prompter.History()[0].Text.find("re-establish the contact with the Gateway when polling"),
              std::string::npos);
    EXPECT_EQ(data.ReadEOYSubmissionCount(), 1); // only the acknowledged return was numbered

    // A reply that broke off after the return went out: it may have reached HMRC, so check first.
    prompter.Clear();
    Begin(1);
    platform::HttpResult brokenOff;
    // This flag alone changes the message from no contact to one that tells the user to check the
    // status first.
    brokenOff.RequestSent = true;
    protocol->OnReply(brokenOff);
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::TransportFailed);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Error Message");
    EXPECT_EQ(
        prompter.History()[0].Text,
        "The Internet transfer has not been completed successfully.\n\nThe error occurred when trying to "
        "pick up a response from the Gateway\n\nIt does not mean that your submission has failed as the "
        "submission has been passed to the HMRC machine.  The error is occurring when trying to pick up "
        "the reply.\n\nWait a few minutes and then use the \"Check Status of Previous Submission\" option "
        "on the first Wizard screen.  This will tell you if the submission was successful.\n\nIf "
        "unsuccessful try the submission again.");
}

// F2 ends the wait and what has arrived is read as the reply: a whole reply is acted on, and a reply cut
// short (or nothing at all) reads as no qualifier and ends in the odd-reply message, never as an outcome.
TEST_F(GatewayProtocolTest, EndingAWaitByHandReadsWhatHasArrived) {
    const std::string response = Response("CORR9");
    const std::string first = "First Gateway response did not have acknowledgement, error or response text";
    const std::string polling =
        "Gateway response did not have acknowledgement, error or response text when polling the Gateway.";
    struct Case {
        const char* What;
        bool DuringPoll;
        std::string Arrived;
        std::optional<GatewayOutcome> Outcome; // none: the submission goes on
        std::string Explanation;
    };
    // Holds no value and means that the submission is still running. Comparing an optional with it
    // is true just for the case without an outcome.
    const std::optional<GatewayOutcome> goesOn;
    for (const Case& c :
         std::vector<Case>{{"nothing before the acknowledgement", false, "", GatewayOutcome::OddReply, first},
                           {"half an acknowledgement", false, Ack("CORR9", "5").substr(0, 150),
                            GatewayOutcome::OddReply, first},
                           {"a whole acknowledgement", false, Ack("CORR9", "5"), goesOn, ""},
                           {"half a response to a poll", true, response.substr(0, response.size() - 20),
                            GatewayOutcome::OddReply, polling},
                           {"a whole response to a poll", true, response, GatewayOutcome::Accepted, ""}}) {
        SCOPED_TRACE(c.What);
        prompter.Clear();
        transport = {};
        Begin(1);
        // A poll has to be under way for these cases, because the explanation differs between the
        // first reply and a reply to a poll.
        if (c.DuringPoll) {
            protocol->OnReply(Reply(Ack("CORR9", "5")));
            Pass(5);
            ASSERT_EQ(transport.Posts.size(), 2u);
        }
        // The folder is kept from case to case, so the count keeps growing. Taken after the
        // acknowledgement of the poll cases, it lets the check below see what EndWaitByHand alone
        // added.
        const int numbered = data.ReadEOYSubmissionCount();
        transport.Arrived = c.Arrived;
        protocol->EndWaitByHand();
        // StopAndTakeArrived counts as one stop. The transfer must be ended even when what has
        // arrived turns out to be a whole reply.
        EXPECT_EQ(transport.Cancels, 1);
        EXPECT_EQ(protocol->Finished(), c.Outcome.has_value());
        if (c.Outcome) {
            EXPECT_EQ(protocol->Result().Outcome, *c.Outcome);
        }
        if (c.Outcome == GatewayOutcome::OddReply) {
            ASSERT_EQ(prompter.History().size(), 1u);
            EXPECT_EQ(prompter.History()[0].Title, "Error Condition");
            EXPECT_NE(prompter.History()[0].Text.find(c.Explanation), std::string::npos);
        } else {
            EXPECT_TRUE(prompter.History().empty());
        }
        // A submission is numbered only by a whole acknowledgement, and accepted only by a whole response
        // (the cases before the last leave nothing accepted).
        EXPECT_EQ(data.ReadEOYSubmissionCount(), numbered + (c.Outcome == goesOn ? 1 : 0));
        EXPECT_EQ(std::filesystem::exists(folder / "Response.xml"), c.Outcome == GatewayOutcome::Accepted);
        EXPECT_EQ(std::filesystem::exists(folder / "EOYP14sSuccessfullSubmission.p07"),
                  c.Outcome == GatewayOutcome::Accepted);
        // The cancelled transfer's late reply changes nothing.
        if (c.Outcome) {
            protocol->OnReply(Reply(response));
            EXPECT_EQ(protocol->Result().Outcome, *c.Outcome);
        }
    }
}

// A failure to store at the acknowledgement must not stop the submission, since the return is
// already with the Gateway. It is reported, the polls continue, and the response makes up for the
// missing records.
TEST_F(GatewayProtocolTest, ARecordThatCannotBeStoredIsReportedAndStoredAgainAtTheResponse) {
    platform::SetWriteHook([](const std::filesystem::path& p) {
        if (p.filename().string().find("EOYNumberofSubmissions") != std::string::npos)
            throw platform::FileError("The disc is full.");
    });
    Begin();
    protocol->OnReply(Reply(Ack("C", "1")));
    // The hook is taken away before the response, so the second attempt at storing can succeed.
    platform::SetWriteHook({});
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Error");
    EXPECT_NE(prompter.History()[0].Text.find("The disc is full."), std::string::npos);
    // Nothing was counted by the failed attempt, so the later storing gets number 1 and leaves no
    // gap.
    EXPECT_EQ(data.ReadEOYSubmissionCount(), 0);
    // The submission goes on, and its acceptance stores it after all.
    Pass(1);
    protocol->OnReply(Reply(Response("C")));
    EXPECT_EQ(protocol->Result().Outcome, GatewayOutcome::Accepted);
    EXPECT_EQ(protocol->Result().SubmissionNumber, 1);
    EXPECT_EQ(data.ReadEOYSubmissionCount(), 1);
    EXPECT_EQ(folder.Read("EOYP35SuccessfullSubmission.p07"), std::string(217, 'P'));
}

// HMRC's acceptance that the program cannot record (its count of submissions unreadable, or the answers
// file not written) is no success: the outcome says so, the message says the acceptance was not recorded
// and what to do, and nothing is stored under a number taken from an unread count.
TEST(GatewayProtocolRecords, AnAcceptanceThatCannotBeRecordedIsReportedAsNotDone) {
    enum class Fault { CountUnreadable, AnswersNotWritten };
    for (const Fault fault : {Fault::CountUnreadable, Fault::AnswersNotWritten}) {
        SCOPED_TRACE(static_cast<int>(fault));
        TempFolder folder;
        folder.Write("EOYNumberofSubmissions.p07", " 1 \r\n");
        folder.Write("EOYSubmissionCorrelationIDs.p07", "first");
        const store::DataSet data = OpenDataSet(folder.Path);
        FakeTransport transport;
        RecordingView view;
        OpenQuestionPrompter prompter;
        efiling::VirtualClock clock{{2008, 4, 20, 9, 5, 7}};
        efiling::GatewaySettings settings;
        settings.LiveEndpoint = "https://gateway.test/submission";
        efiling::SubmissionMessage m;
        m.Kind = 1;
        m.Xml = "<GovTalkMessage>the return</GovTalkMessage>";
        // Reading fails for as long as this object exists. Being optional, it can be made for one
        // fault only and ended before the test reads the same file itself.
        std::optional<ReadFailure> failing;
        if (fault == Fault::CountUnreadable)
            failing.emplace(folder / "EOYNumberofSubmissions.p07");
        else
            platform::SetWriteHook([](const std::filesystem::path& p) {
                if (p.filename().string().find("EOYData") != std::string::npos)
                    throw platform::FileError("The disc is full.");
            });
        efiling::GatewayProtocol protocol(m, settings, data, transport, view, prompter, clock);
        protocol.Start();
        // The response comes as the first reply, so numbering, storing and accepting all happen
        // here, under the fault.
        protocol.OnReply(Reply(Response("C")));
        platform::SetWriteHook({});
        // Must come before the checks, which read the count file themselves.
        failing.reset();
        EXPECT_EQ(protocol.Result().Outcome, GatewayOutcome::AcceptedNotRecorded);
        ASSERT_FALSE(prompter.History().empty());
        // The last message is taken, as other messages may have come before it.
        const std::string said = prompter.History().back().Text;
        EXPECT_NE(said.find("HMRC accepted the return, but the program could not record its acceptance"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("The acceptance has not been recorded"), std::string::npos) << said;
        EXPECT_NE(said.find(fault == Fault::CountUnreadable ? "EOYNumberofSubmissions.p07 (the count of "
                                                              "end-of-year submissions) could not be read"
                                                            : "The disc is full."),
                  std::string::npos)
            << said;
        // Had the unreadable count been taken as 0, this submission would have become number 1 and
        // overwritten the earlier one. Both files must therefore be just as they were.
        if (fault == Fault::CountUnreadable) {
            EXPECT_EQ(folder.Read("EOYNumberofSubmissions.p07"), " 1 \r\n");
            EXPECT_EQ(folder.Read("EOYSubmissionCorrelationIDs.p07"), "first");
        }
        EXPECT_FALSE(std::filesystem::exists(folder / "EOYP35SuccessfullSubmission.p07"));
    }
}

// The flag needs an accepted return, kind 1 and TestInLive together; the second and third cases
// each lack one of these. A test in live still goes to the live endpoint, as the address check
// shows.
TEST_F(GatewayProtocolTest, OnlyAnAcceptedMainReturnSentAsTestInLiveSucceedsAsOne) {
    const struct {
        int Kind;
        bool TestInLive;
        bool Succeeded;
    } cases[] = {{1, true, true}, {1, false, false}, {2, true, false}};
    for (const auto& c : cases) {
        Begin(c.Kind, false, c.TestInLive);
        EXPECT_EQ(transport.Posts.back().Url, "https://gateway.test/submission");
        protocol->OnReply(Reply(Response("C")));
        EXPECT_EQ(protocol->Result().TestInLiveSucceeded, c.Succeeded) << c.Kind;
    }
}

// The test endpoint is used for the first post, and its host is then the one that a reply's
// address is compared with, so a poll address on the test host is followed. The poll must repeat
// the test mark and the class word of kind 4, LEAVER.
TEST_F(GatewayProtocolTest, TestServiceGoesToTheTestEndpointAndMarksItsPolls) {
    Begin(4, true);
    EXPECT_EQ(transport.Posts[0].Url, "https://test.gateway.test/submission");
    protocol->OnReply(Reply(Ack("C", "1", "https://test.gateway.test/poll")));
    Pass(1);
    EXPECT_EQ(transport.Posts[1].Url, "https://test.gateway.test/poll");
    EXPECT_NE(transport.Posts[1].Body.find("<GatewayTest>1</GatewayTest>"), std::string::npos);
    EXPECT_NE(transport.Posts[1].Body.find("IR-PAYE-LEAVER"), std::string::npos);
}

} // namespace
