// The exchange over TLS with the stand-in Gateway on this machine, certificates verified.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "LockedFolder.h"
#include "PipeWatch.h"
#include "TempFolder.h"
#include "efiling/GatewayProtocol.h"
#include "efiling/GatewayTexts.h"
#include "efiling/SubmissionStatus.h"
#include "standin/StandInGateway.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace {

class GatewayExchangeTest : public ::testing::Test {
  protected:
    TempFolder folder;
    // Has to stay below folder: members are initialised in the order they are declared, and this
    // path is made from it.
    std::filesystem::path certs = folder / "certs";
    platform::ScriptedPrompter prompter;
    efiling::TransmissionView view;
    efiling::SystemClock clock;

    GatewayExchangeTest() {
        standin::MakeCertificate(certs);
        // The key files that make the folder a data set for the tool.
        store::WriteTaxParameters(OpenDataSet(folder.Path), store::DefaultTaxParameters(true));
        folder.Write("Employee.p07", "");
    }

    // Both endpoints get the same address, so a test does not depend on which one a message picks.
    // Without the CA file the certificate is checked against the system's store.
    efiling::GatewaySettings SettingsFor(const standin::StandInGateway& g, bool withCa = true) {
        efiling::GatewaySettings s;
        s.LiveEndpoint = s.TestEndpoint = g.Url();
        if (withCa) s.CaFile = (certs / "cert.pem").string();
        return s;
    }

    // The data set is opened anew for each call, so submission numbers and accepted records come
    // from the folder and not from memory. The transfer is declared before the transport and
    // protocol that refer to it, so it is destroyed after them.
    efiling::GatewayResult Send(const efiling::GatewaySettings& settings, int kind = 1) {
        store::DataSet data = OpenDataSet(folder.Path);
        auto transfer = platform::MakeCurlTransfer({5, 20, settings.CaFile});
        efiling::HttpGatewayTransport transport(*transfer);
        efiling::SubmissionMessage m;
        m.Kind = kind;
        m.Xml = "<GovTalkMessage><Class>IR-PAYE-EOY</Class></GovTalkMessage>";
        // The filler differs, S for the P14 records and T for the P35, so a file holding the wrong
        // record shows at once. MainReturnIsAcceptedOverVerifiedTls looks for the 217 Ts.
        m.P14Snapshots.assign(120, std::string(435, 'S'));
        m.P35Record = std::string(217, 'T');
        efiling::GatewayProtocol protocol(m, settings, data, transport, view, prompter, clock);
        return efiling::RunGatewayProtocol(protocol, *transfer);
    }
};

TEST_F(GatewayExchangeTest, MainReturnIsAcceptedOverVerifiedTls) {
    standin::Scenario s;
    s.Polls = 1;
    s.PollInterval = "1";
    standin::StandInGateway gateway(s, certs);
    gateway.Start();
    const auto result = Send(SettingsFor(gateway));
    EXPECT_EQ(result.Outcome, efiling::GatewayOutcome::Accepted);
    EXPECT_EQ(result.SubmissionNumber, 1);
    const auto requests = gateway.Requests();
    // With Polls at 1 there are three requests: the submission, a poll that is told to wait, and a
    // poll that brings the result.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Path, "/submission");
    EXPECT_EQ(requests[1].Path, "/poll");
    EXPECT_NE(requests[2].Body.find("<Qualifier >poll</Qualifier>"), std::string::npos);
    // The P35 record is kept byte for byte once the return is accepted.
    EXPECT_EQ(folder.Read("EOYP35SuccessfullSubmission.p07"), std::string(217, 'T'));
    EXPECT_TRUE(prompter.History().empty());
}

TEST_F(GatewayExchangeTest, AnUntrustedCertificateOrPlainHttpIsNeverUsed) {
    standin::StandInGateway gateway(standin::Scenario{}, certs);
    gateway.Start();
    // The system's store does not know the stand-in's certificate.
    EXPECT_EQ(Send(SettingsFor(gateway, false)).Outcome, efiling::GatewayOutcome::TransportFailed);
    auto plain = SettingsFor(gateway);
    plain.LiveEndpoint = "http://127.0.0.1:" + std::to_string(gateway.Port()) + "/submission";
    EXPECT_EQ(Send(plain).Outcome, efiling::GatewayOutcome::TransportFailed);
    EXPECT_TRUE(gateway.Requests().empty());
    // One message for each failed Send, as both write to the fixture's prompter.
    ASSERT_EQ(prompter.History().size(), 2u);
    EXPECT_EQ(prompter.History()[0].Title, "Communication Error");
    // Neither attempt reached the Gateway, so no submission number may be used up.
    EXPECT_FALSE(std::filesystem::exists(folder / "EOYNumberofSubmissions.p07"));
}

TEST_F(GatewayExchangeTest, StatusListAndDeleteGoThroughTheGateway) {
    standin::Scenario s;
    // Given oldest first, but the program lists newest first: CCC of 1 May, BBB of 21 April, AAA
    // of 20 April. So entry 1 is BBB, and deleting it leaves CCC and AAA.
    s.List = {{"EOY", "2008-04-20T10:15:30", "SUBMISSION_RESPONSE", "AAA"},
              {"EOY", "2008-04-21T11:00:00", "SUBMISSION_ERROR", "BBB"},
              {"STARTER", "2008-05-01T09:30:00", "SUBMISSION_POLL", "CCC"}};
    s.PollInterval = "1";
    standin::StandInGateway gateway(s, certs);
    gateway.Start();
    const auto settings = SettingsFor(gateway);
    auto transfer = platform::MakeCurlTransfer({5, 20, settings.CaFile});
    int waits = 0;
    // The link is two callables, one to post and one to wait. This wait counts its calls and does
    // not sleep, which keeps the test quick. Both capture local variables by reference, so the
    // link must not outlive them.
    efiling::GatewayLink link{[&](const std::string& url, const std::string& body) {
                                  return platform::PostAndWait(*transfer, {url, body, {}});
                              },
                              [&](int) { ++waits; }};
    auto entries = efiling::CheckStatusOfPreviousSubmissions(link, settings, {"ISV", "pw"}, false, prompter);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].CorrelationID, "CCC");
    // Queued before the call, because the deletion takes its confirmation from the prompter.
    prompter.QueueAnswer(platform::Answer::Yes);
    EXPECT_EQ(efiling::DeletePreviousSubmission(link, settings, &(*entries)[1], false, prompter),
              efiling::DeleteOutcome::Deleted);
    // Covers the first listing as well as the deletion, which between them waited once.
    EXPECT_EQ(waits, 1);
    entries = efiling::CheckStatusOfPreviousSubmissions(link, settings, {"ISV", "pw"}, false, prompter);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[1].CorrelationID, "AAA");
}

TEST_F(GatewayExchangeTest, AGatewayThatNeverAnswersEndsAtTheRequestTimeOut) {
    // A listener that takes the connection but never answers the handshake.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which has the system choose a free one; getsockname
    // below then reads back which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The system completes connections for a listening socket even though accept is never called.
    // The client therefore gets through and hangs in the TLS handshake, not in connecting.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    // Limits well below those of the other tests, since this one has to sit through the time-out.
    auto transfer = platform::MakeCurlTransfer({1, 2, (certs / "cert.pem").string()});
    const auto result = platform::PostAndWait(
        *transfer, {"https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/submission", "<x/>", {}});
    EXPECT_FALSE(result.Completed);
    EXPECT_FALSE(result.Error.empty());
    ::close(listener);
}

// Over the wire: a reply cut off halfway is a failure after the request went out; a refused connection
// is one before it.
TEST_F(GatewayExchangeTest, AReplyCutOffIsToldApartFromNoConnection) {
    standin::Scenario s;
    s.CutOff = true;
    standin::StandInGateway gateway(s, certs);
    gateway.Start();
    auto transfer = platform::MakeCurlTransfer({5, 10, (certs / "cert.pem").string()});
    const auto cut = platform::PostAndWait(*transfer, {SettingsFor(gateway).TestEndpoint, "<x/>", {}});
    EXPECT_FALSE(cut.Completed);
    // RequestSent is what tells the two failures apart. Here the Gateway may already hold the
    // submission, so the user is given a different message from the one for a connection that was
    // never made.
    EXPECT_TRUE(cut.RequestSent) << cut.Error;
    EXPECT_EQ(efiling::TransportFailureMessage(efiling::GatewayRequestKind::OriginalP14, cut).Title,
              "Error Message");

    // Binds a socket just to learn a free port, then closes it without listening, so that a
    // connection to that port is refused.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(listener); // nothing listens there now
    const auto refused = platform::PostAndWait(
        *transfer, {"https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/submission", "<x/>", {}});
    EXPECT_FALSE(refused.Completed);
    EXPECT_FALSE(refused.RequestSent);
    EXPECT_EQ(efiling::TransportFailureMessage(efiling::GatewayRequestKind::OriginalP14, refused).Title,
              "Communication Error");
}

// A Gateway that sends its reply and keeps the connection open: F2 ends the wait and what has come in is
// read as the reply. A whole reply is taken; half of one is no XML, so it gives the odd-reply message and
// nothing is accepted.
TEST_F(GatewayExchangeTest, F2ReadsWhatAHangingGatewayHasSent) {
    struct Case {
        const char* What;
        bool CutOff;
        efiling::GatewayOutcome Outcome;
        std::vector<std::string> Titles;
    };
    for (const Case& c :
         {Case{"the whole reply", false, efiling::GatewayOutcome::Accepted, {}},
          Case{"half the reply", true, efiling::GatewayOutcome::OddReply, {"Error Condition"}}}) {
        SCOPED_TRACE(c.What);
        // A folder for each case: a Response.xml left by the first would otherwise make the second
        // case's check fail.
        TempFolder f;
        store::DataSet data = OpenDataSet(f.Path);
        // The prompter is shared by both cases, and the titles are compared as a complete list.
        prompter.Clear();
        standin::Scenario s;
        s.FirstIsFinal = true;
        s.AnnounceLength = false; // only the connection's end could tell the reply is whole
        s.CutOff = c.CutOff;
        s.HoldOpen = true;
        standin::StandInGateway gateway(s, certs);
        gateway.Start();
        const auto settings = SettingsFor(gateway);
        auto transfer = platform::MakeCurlTransfer({5, 60, settings.CaFile});
        efiling::HttpGatewayTransport transport(*transfer);
        efiling::SubmissionMessage m;
        m.Kind = 1;
        m.Xml = "<GovTalkMessage><Class>IR-PAYE-EOY</Class></GovTalkMessage>";
        m.P14Snapshots.assign(120, std::string(435, 'S'));
        m.P35Record = std::string(217, 'T');
        efiling::GatewayProtocol protocol(m, settings, data, transport, view, prompter, clock);
        // Started and advanced by hand, because RunGatewayProtocol runs through to the result and
        // leaves no moment at which to end the wait.
        protocol.Start();
        // The whole reply has come once its closing tag is there. Half a reply may never show that
        // tag, so for it the first bytes are enough: any beginning cut short of the end is no XML
        // either.
        const auto arrived = [&] {
            const std::string body = transfer->Result().Body;
            return c.CutOff ? !body.empty() : body.find("</GovTalkMessage>") != std::string::npos;
        };
        bool ended = false;
        for (int i = 0; i < 1000 && !arrived() && !ended; ++i)
            ended = transfer->Advance(50);
        ASSERT_FALSE(ended) << "the stand-in was to keep the connection open";
        ASSERT_TRUE(arrived());
        // Stands for the F2 key. The protocol must finish within this call, as nothing advances
        // the transfer afterwards.
        protocol.EndWaitByHand();
        EXPECT_TRUE(protocol.Finished());
        EXPECT_EQ(protocol.Result().Outcome, c.Outcome);
        std::vector<std::string> titles;
        for (const auto& shown : prompter.History())
            titles.push_back(shown.Title);
        EXPECT_EQ(titles, c.Titles);
        // The reply is kept on disk when it could be read, and not when it was cut off.
        EXPECT_EQ(std::filesystem::exists(f / "Response.xml"), !c.CutOff);
    }
}

// A name that does not exist gives an empty string and no error here.
std::string ScenarioFile(const std::string& name) {
    std::ifstream in(std::string(STANDIN_SCENARIOS) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(GatewayExchangeTest, ToolSendsAMessageListsAndDeletesPreviousSubmissions) {
    standin::StandInGateway gateway(standin::ReadScenario(ScenarioFile("business-errors.txt")), certs);
    gateway.Start();
    // The tool is run inside the folder and given the bare name, so the message has to lie there.
    folder.Write("EOY2008.xml", "<GovTalkMessage><Class>IR-PAYE-EOY</Class></GovTalkMessage>\r\n");
    const std::string tool = std::string(PAYROLL_TOOL) + " efile ";
    const std::string where = " --endpoint " + gateway.Url() + " --ca " + (certs / "cert.pem").string();
    const CommandRun run = RunIn(folder.Path, tool + "send EOY2008.xml" + where);
    // A return the Gateway answers with errors ends the command with exit code 1, although the
    // exchange itself worked.
    EXPECT_EQ(run.Exit, 1) << run.Output;
    const auto lines = SplitLines(run.Output);
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> steps;
    // Parsing throws on a bad line, so this also holds the tool to printing nothing but JSON.
    for (const auto& l : lines)
        steps.push_back(nlohmann::json::parse(l)["step"]);
    EXPECT_EQ(steps.front(), "start");
    EXPECT_NE(std::find(steps.begin(), steps.end(), "acknowledged"), steps.end());
    const auto outcome = nlohmann::json::parse(lines.back());
    EXPECT_EQ(outcome["outcome"], "business-errors");
    // The number is used up even though the return was turned down.
    EXPECT_EQ(outcome["submission"], 1);
    EXPECT_EQ(outcome["errors"].size(), 2u);
    EXPECT_EQ(outcome["errors"][0]["number"], 7001);
    EXPECT_EQ(outcome["errors"][0]["location"], "/IRenvelope/EndOfYearReturn/P14[1]/NINO");

    const CommandRun status =
        RunIn(folder.Path, tool + "status" + where + " --delete A1B2C3D4E5F600000000000000000002");
    EXPECT_EQ(status.Exit, 0) << status.Output;
    // The last line carries the list as it stands after the deletion, with one submission in it.
    const auto list = nlohmann::json::parse(SplitLines(status.Output).back());
    ASSERT_EQ(list["submissions"].size(), 1u);
    EXPECT_EQ(list["submissions"][0]["status"], "SUBMISSION_RESPONSE");
    EXPECT_EQ(list["submissions"][0]["date"], "Sunday 20 April 2008");
}

TEST_F(GatewayExchangeTest, APollAnsweredForAnotherSubmissionRecordsNothingAsAccepted) {
    standin::StandInGateway gateway(standin::ReadScenario(ScenarioFile("other-correlation.txt")), certs);
    gateway.Start();
    // The message goes out and is acknowledged as usual; it is the answer to the poll that carries
    // a correlation ID belonging to another submission.
    const auto result = Send(SettingsFor(gateway));
    EXPECT_EQ(result.Outcome, efiling::GatewayOutcome::OddReply);
    EXPECT_EQ(result.SubmissionNumber, 1);
    ASSERT_EQ(prompter.History().size(), 1u);
    // The user is shown the foreign ID, so the odd reply can be traced.
    EXPECT_NE(prompter.History()[0].Text.find("A1B2C3D4E5F699999999999999999999"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "EOYP35SuccessfullSubmission.p07"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Response.xml"));
    // Opened again so that the flag is read from disk. With the two files above, this covers the
    // places where an acceptance would leave a mark.
    EXPECT_EQ(OpenDataSet(folder.Path).ReadEOYData().Data.AcceptedSubmissionExists, 0);
}

// Announced or not, a reply past the limit is stopped and nothing of it kept; one below it is read.
TEST_F(GatewayExchangeTest, AReplyIsReadOnlyUpToItsLimit) {
    // The limit set below is 64 * 1024 = 65536 bytes, so 100000 is over it and 60000 under. An
    // announced length can be judged before the body comes; an unannounced one has to be counted
    // as it arrives, so both sizes are tried both ways.
    const struct {
        std::size_t Bytes;
        bool Announced;
        bool Read;
    } cases[] = {{100000, true, false}, {100000, false, false}, {60000, true, true}, {60000, false, true}};
    for (const auto& c : cases) {
        standin::Scenario s;
        s.FirstIsFinal = true;
        s.FinalBytes = c.Bytes;
        s.AnnounceLength = c.Announced;
        standin::StandInGateway gateway(s, certs);
        gateway.Start();
        platform::HttpSettings limited{5, 20, (certs / "cert.pem").string(), 64 * 1024};
        auto transfer = platform::MakeCurlTransfer(limited);
        const auto reply = platform::PostAndWait(*transfer, {gateway.Url(), "<x/>", {}});
        EXPECT_EQ(reply.Completed, c.Read) << c.Bytes << " " << c.Announced;
        EXPECT_EQ(reply.TooLarge, !c.Read);
        if (c.Read) {
            // At least, not exactly: FinalBytes is a lower bound for what the reply amounts to.
            EXPECT_GE(reply.Body.size(), c.Bytes);
        } else {
            EXPECT_TRUE(reply.Body.empty());
            EXPECT_EQ(reply.Error,
                      "The reply was larger than 64 KB, far more than any real reply, and was not read.");
        }
    }
}

// Once the program can send, a peer that closes early makes a write fail; it does not end the program.
TEST(GatewayClient, AWriteToAClosedPeerFailsWithoutEndingTheProgram) {
    // Not used again, but it must be made first: setting up a transfer is what lets the program
    // outlive such a write. By default SIGPIPE would end the whole test run at the write below.
    auto transfer = platform::MakeCurlTransfer({5, 20, "", 1024});
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ::close(ends[1]);
    // With the other end closed the write has to come back as an error, EPIPE, that the caller can
    // handle.
    EXPECT_EQ(::write(ends[0], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[0]);
}

TEST_F(GatewayExchangeTest, AnOversizedPollReplyEndsTheSubmissionWithItsOwnMessage) {
    auto s = standin::ReadScenario(ScenarioFile("large-reply.txt"));
    // 5 * 1024 * 1024 is 5242880 bytes, against a limit of 4 MB, or 4194304.
    s.FinalBytes = 5 * 1024 * 1024; // past the limit, without the file's 50 MB in this test's memory
    standin::StandInGateway gateway(s, certs);
    gateway.Start();
    // Send names no size limit of its own, so this runs against the default one.
    const auto result = Send(SettingsFor(gateway));
    EXPECT_EQ(result.Outcome, efiling::GatewayOutcome::TransportFailed);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Communication Error");
    const std::string& text = prompter.History()[0].Text;
    // Found at position 0, so the message opens with the reason.
    EXPECT_EQ(text.find("The reply was larger than 4 MB"), 0u) << text;
    EXPECT_NE(text.find("passed to the HMRC machine"), std::string::npos); // it came to a poll
    EXPECT_FALSE(std::filesystem::exists(folder / "Response.xml"));
}

// A saved copy in the envelope's own shape: the service in its header, the password in its sender's
// authentication, and anything else in its body.
std::string SavedMessage(const std::string& gatewayTest, const std::string& password,
                         const std::string& body) {
    // The parts are pasted in as they are, so a caller gives text already escaped for XML: the
    // password Se<cret&99 is passed as Se&lt;cret&amp;99.
    return "<GovTalkMessage xmlns='http://www.govtalk.gov.uk/CM/envelope'><Header><MessageDetails>"
           "<Class>IR-PAYE-LEAVER</Class><GatewayTest>" +
           gatewayTest +
           "</GatewayTest></MessageDetails><SenderDetails><IDAuthentication><SenderID>HILL123</SenderID>"
           "<Authentication><Method>clear</Method><Value>" +
           password + "</Value></Authentication></IDAuthentication></SenderDetails></Header><Body>" + body +
           "</Body></GovTalkMessage>\r\n";
}

// The practice's password goes only to the Gateway the program sends to (here the stand-in named by
// the environment, as the tests name it): any other --endpoint gets the message with its password
// masked. Test or live is read from the header's own element, never from a text found anywhere.
TEST_F(GatewayExchangeTest, ToolSendsThePasswordOnlyToTheGatewayTheProgramSendsTo) {
    auto practice = store::DefaultPracticeSettings(folder.Path);
    practice.GatewayUserID = "HILL123";
    // Holds < and & on purpose: a password put into the message unescaped would break the XML and
    // miss the value expected below.
    practice.GatewayPassword = "Se<cret&99";
    store::WritePracticeSettings(OpenDataSet(folder.Path), practice);
    folder.Write("efiling.ini", "[Channel]\nVendorID=1234\n[TestService]\nSenderID=S\nPassword=TestPw\n"
                                "TaxOfficeNumber=002\nTaxOfficeReference=R\n");
    // Has to outlive the cases, which keep a pointer into it and no copy.
    const std::string live = "<Value>Se&lt;cret&amp;99</Value>";
    standin::Scenario answeredAtOnce;
    answeredAtOnce.FirstIsFinal = true;
    const struct {
        const char* What;
        bool Configured; // the stand-in named by PAYROLL_GATEWAY_ENDPOINT
        std::string Saved;
        const char* Sent; // the authentication value posted
    } cases[] = {
        {"a live copy to the Gateway", true, SavedMessage("0", "********", ""), live.c_str()},
        {"a live copy elsewhere", false, SavedMessage("0", "********", ""), "<Value>********</Value>"},
        {"a password in clear elsewhere", false, SavedMessage("0", "Se&lt;cret&amp;99", ""),
         "<Value>********</Value>"},
        {"a test copy to the Gateway", true, SavedMessage("1", "********", ""), "<Value>TestPw</Value>"},
        {"a live copy whose body names the test service", true,
         SavedMessage("0", "********",
                      "<!-- <GatewayTest>1</GatewayTest> --><Note><GatewayTest>1</GatewayTest></Note>"),
         live.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        standin::StandInGateway gateway(answeredAtOnce, certs);
        gateway.Start();
        folder.Write("P45part1.xml", c.Saved);
        const std::string named = c.Configured ? "PAYROLL_GATEWAY_ENDPOINT='" + gateway.Url() + "' " : "";
        const CommandRun run = RunIn(
            folder.Path, named + PAYROLL_TOOL + " efile send P45part1.xml --config efiling.ini --endpoint " +
                             gateway.Url() + " --ca " + (certs / "cert.pem").string());
        // Withholding the password is not a failure: the masked message is still sent and the
        // command ends with 0.
        EXPECT_EQ(run.Exit, 0) << run.Output;
        const auto requests = gateway.Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_NE(requests[0].Body.find(c.Sent), std::string::npos) << requests[0].Body;
        if (!c.Configured) {
            // These four letters stand between the two escaped characters, so they would show up
            // whether the password leaked escaped or in clear.
            EXPECT_EQ(requests[0].Body.find("cret"), std::string::npos) << requests[0].Body;
        }
        // The notice must appear exactly when the password was held back, so both its absence and
        // its presence are checked.
        EXPECT_EQ(run.Output.find("password-withheld") != std::string::npos, !c.Configured) << run.Output;
        // The password goes into the posted message alone; the copy on disk stays as it was, mask
        // included.
        EXPECT_EQ(folder.Read("P45part1.xml"), c.Saved);
    }

    // Without a password nothing is sent.
    standin::StandInGateway gateway(answeredAtOnce, certs);
    gateway.Start();
    practice.GatewayPassword = "";
    store::WritePracticeSettings(OpenDataSet(folder.Path), practice);
    // A live message with a masked password needs the practice's own, which has just been emptied.
    folder.Write("P45part1.xml", SavedMessage("0", "********", ""));
    const CommandRun refused =
        RunIn(folder.Path, "PAYROLL_GATEWAY_ENDPOINT='" + gateway.Url() + "' " + PAYROLL_TOOL +
                               " efile send P45part1.xml --endpoint " + gateway.Url() + " --ca " +
                               (certs / "cert.pem").string());
    EXPECT_NE(refused.Exit, 0);
    EXPECT_NE(refused.Output.find("no Gateway password"), std::string::npos) << refused.Output;
    EXPECT_TRUE(gateway.Requests().empty());
}

// A message named on the command line is read only as a plain file: a pipe is refused without being
// opened (opening one waits for a writer, holding the command and the data set's lock).
TEST_F(GatewayExchangeTest, ToolRefusesAPipeForTheMessageWithoutOpeningIt) {
    // Made before the command runs, so that an attempt to open the pipe is noticed. The endpoint
    // needs no server, as the refusal has to come before sending.
    PipeWatch pipe(folder / "pipe.xml");
    ASSERT_TRUE(pipe.Made());
    const CommandRun run =
        RunIn(folder.Path, std::string(PAYROLL_TOOL) + " efile send pipe.xml --endpoint https://127.0.0.1:9");
    EXPECT_FALSE(pipe.Opened());
    EXPECT_NE(run.Exit, 0);
    EXPECT_NE(run.Output.find("pipe.xml could not be opened for reading"), std::string::npos) << run.Output;
}

TEST(StandInScenarios, EveryScenarioFileReads) {
    for (const char* name : {"accepted.txt", "business-errors.txt", "gateway-errors.txt",
                             "other-correlation.txt", "large-reply.txt"})
        EXPECT_NO_THROW(standin::ReadScenario(ScenarioFile(name))) << name;
    // An unknown key throws, so the files above also pass as holding no misspelt key.
    EXPECT_THROW(standin::ReadScenario("no-such-key 1"), std::runtime_error);
}

} // namespace
