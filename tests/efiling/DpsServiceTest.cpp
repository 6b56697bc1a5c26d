// The DPS requests and the reading of their replies, against the stand-in service in this process,
// and the download into the notice store with its failures.
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "ReadFailure.h"
#include "TempFolder.h"
#include "WriteHook.h"
#include "efiling/DpsService.h"
#include "platform/FileSystem.h"
#include "standin/StandInGateway.h"

namespace {

using platform::ScriptedPrompter;

// A fixed day, so that the dates given to undated notices, and the order that follows from them,
// do not depend on the clock.
const common::Date ServiceToday{14, 12, 2007};

// Joins a real DPSExchange to a transport that lives in memory. The transport reads the scenario
// and the flags at the moment of each request, so a test may change them after the exchange is
// made and the next request sees it.
struct DpsServiceTest : ::testing::Test {
    TempFolder folder;
    ScriptedPrompter prompter;
    // The first field is the data type that is asked for and the second the form that comes back,
    // which can differ, as with AR and AR6. Then come the sequence number, from which the marks
    // are raised, and the issue date, left empty for the reminder.
    standin::Scenario scenario = standin::ReadScenario(
        "dps-notice "
        "P6|P6|15|2007-06-01|employer=123/AB456|forename=Ann|surname=Able|nino=AB123456C|code=603L\n"
        "dps-notice P9|P9|7|2007-03-02|forename=Bob|surname=Baker|nino=AB654321|code=522L\n"
        "dps-notice SL1|SL1|3|2007-05-14|forename=Cara|surname=Cole|nino=CD111111A|start=2007-06-06\n"
        "dps-notice AR|AR6|21||text=Reminder\n"
        "dps-notice NOT|P35|4|2007-04-20|text=Thanks\n");
    // Holds failed requests too, since the transport records each one before it decides how to
    // answer.
    std::vector<platform::HttpRequest> sent;
    bool transportDown = false;
    bool replyTooLarge = false;
    store::PracticeSettings practice;

    DpsServiceTest() {
        // The settings are written to disk as well as held here, because the tests compare the two
        // after a download. The password contains characters that XML reserves, so a request that
        // did not escape it would be malformed.
        practice = store::DefaultPracticeSettings(folder.Path);
        practice.GatewayUserID = "HILL123";
        practice.GatewayPassword = "Se<cret&";
        practice.TaxOfficeNumber = "123";
        practice.EmployerPAYEReference = "AB456";
        store::WritePracticeSettings(OpenDataSet(folder.Path), practice);
    }

    static constexpr const char* TooLargeError =
        "The reply was larger than 4 MB, far more than any real reply, and was not read.";

    // Mode 0 is the live service and 1 the test service. Each call gives a fresh exchange without
    // a token, so RequestToken has to come before Retrieve or DateToIndex.
    efiling::DPSExchange Exchange(int serviceMode = 0) {
        efiling::DPSServiceSettings settings;
        // Both services share one host here, so only the path of a request shows which of them was
        // chosen.
        settings.LiveHost = settings.TestHost = "https://dps.example";
        return efiling::DPSExchange(
            settings,
            efiling::DPSIdentityFor(serviceMode, practice, {"7463", "ANYAGENT", "k7tlvemn", "123/A6"}),
            [this](const platform::HttpRequest& r) {
                sent.push_back(r);
                platform::HttpResult result;
                // Returned before Completed is set, which is how the exchange sees that no contact
                // was made.
                if (transportDown) return result;
                if (replyTooLarge) {
                    // Completed stays unset here too, so TooLarge is what tells this case from a
                    // dead line.
                    result.TooLarge = true;
                    result.Error = TooLargeError;
                    return result;
                }
                result.Completed = true;
                result.Status = 200;
                result.Body = standin::DpsReply(scenario.Dps, r.Url.substr(r.Url.find('/', 8)), r.Body);
                return result;
            },
            prompter);
    }

    // Gives empty text when nothing has been shown, so a missing prompt fails a comparison instead
    // of reading past an empty history.
    std::string LastTitle() const {
        return prompter.History().empty() ? "" : prompter.History().back().Title;
    }
    std::string LastText() const { return prompter.History().empty() ? "" : prompter.History().back().Text; }
};

TEST_F(DpsServiceTest, TheTokenRequestCarriesTheEscapedCredentialsAndIsWrittenNowhere) {
    auto exchange = Exchange();
    ASSERT_TRUE(exchange.RequestToken());
    ASSERT_EQ(sent.size(), 1u);
    const std::string& body = sent[0].Body;
    EXPECT_EQ(sent[0].Url, "https://dps.example/dpsauthentication/service");
    // The declaration has 38 characters, followed by CR LF.
    EXPECT_EQ(body.substr(0, 40), "<?xml version='1.0' encoding='utf-8'?>\r\n");
    EXPECT_NE(body.find("<wsse:Username>HILL123</wsse:Username>\r\n"), std::string::npos);
    EXPECT_NE(body.find("<wsse:Password>Se&lt;cret&amp;</wsse:Password>\r\n"), std::string::npos);
    EXPECT_NE(body.find("<m:vendorID>7463</m:vendorID>"), std::string::npos);
    EXPECT_NE(body.find("xmlns:m=\"https://hmrc.gov.uk/dpsauthentication\""), std::string::npos);
    EXPECT_EQ(sent[0].Headers, std::vector<std::string>{"SOAPAction: \"\""});
    // The token is kept as its whole element, attribute included, because Retrieve puts it into
    // the request header just as it stands.
    EXPECT_EQ(exchange.Token(),
              "<wsse:BinarySecurityToken ValueType=\"DPS\">DPS-TOKEN-1</wsse:BinarySecurityToken>");
    // The folder already holds the practice settings, so this also checks that the password cannot
    // be read as plain text in their file.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
        EXPECT_EQ(platform::ReadWholeFile(entry.path(), TestFileBound).find("cret"), std::string::npos)
            << entry.path();
    EXPECT_FALSE(std::filesystem::is_regular_file(folder / "Soap.xml"));
}

TEST_F(DpsServiceTest, CopiesOfTheTokenRequestAndOfEachReplyAreKeptWithTheSecretsMasked) {
    const store::DataSet data = OpenDataSet(folder.Path);
    auto exchange = Exchange();
    // Without this call no copies are made, as the test above shows. It has to come before the
    // token request for that exchange to be copied.
    exchange.KeepCopiesIn(data);
    ASSERT_TRUE(exchange.RequestToken());
    // The copy keeps everything but the password, so the user name and vendor ID can still be
    // checked in it.
    const std::string soap = folder.Read("Soap.xml");
    EXPECT_EQ(soap.substr(0, 40), "<?xml version='1.0' encoding='utf-8'?>\r\n");
    EXPECT_NE(soap.find("<wsse:Username>HILL123</wsse:Username>\r\n"), std::string::npos);
    EXPECT_NE(soap.find("<wsse:Password>********</wsse:Password>\r\n"), std::string::npos);
    EXPECT_NE(soap.find("<m:vendorID>7463</m:vendorID>"), std::string::npos);
    const std::string tokenReply = folder.Read("ReplyBuffer");
    // In the reply it is the token that is masked, as whoever holds it could make further
    // requests.
    EXPECT_NE(tokenReply.find("DPSrequestTokenResult>********</"), std::string::npos) << tokenReply;
    EXPECT_EQ(tokenReply.find("DPS-TOKEN-1"), std::string::npos);
    EXPECT_EQ(tokenReply.substr(tokenReply.size() - 2), "\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
        EXPECT_EQ(platform::ReadWholeFile(entry.path(), TestFileBound).find("cret"), std::string::npos)
            << entry.path();

    ASSERT_TRUE(exchange.Retrieve("P6", 0));
    // Each reply replaces the one before, so nothing of the token reply may be left.
    const std::string reply = folder.Read("ReplyBuffer");
    EXPECT_NE(reply.find("603L"), std::string::npos);
    EXPECT_EQ(reply.find("DPSrequestTokenResult"), std::string::npos);

    // A reply whose copy cannot be written is not read.
    std::filesystem::remove(folder / "ReplyBuffer");
    // A folder in place of the file makes the write fail. The file has to be removed first, as the
    // folder could not be created over it, and the entry inside keeps the folder from being
    // removed as an empty one.
    std::filesystem::create_directory(folder / "ReplyBuffer");
    folder.Write("ReplyBuffer/in-the-way", "x");
    EXPECT_FALSE(exchange.Retrieve("P9", 0));
    EXPECT_EQ(LastTitle(), "Error Message");
    // The sentence is 71 characters long; whatever follows it in the message is not compared.
    EXPECT_EQ(LastText().substr(0, 71),
              "An error occurred when trying to interpret a response from the Gateway.");
}

TEST_F(DpsServiceTest, TheTestServiceSendsItsOwnCredentialsToItsOwnAddressWithoutHeaders) {
    // The other side must be switched as well, because the two services wrap their replies in
    // different envelopes and the exchange accepts only the one for its mode.
    scenario.Dps.TestService = true;
    auto exchange = Exchange(1);
    ASSERT_TRUE(exchange.RequestToken());
    ASSERT_TRUE(exchange.Retrieve("P6", 0));
    EXPECT_EQ(sent[0].Url, "https://dps.example/dpsauthentication/dpsauthentication.jws");
    EXPECT_EQ(sent[1].Url, "https://dps.example/dps/dps.jws");
    EXPECT_NE(sent[0].Body.find("<wsse:Username>ANYAGENT</wsse:Username>"), std::string::npos);
    EXPECT_NE(sent[0].Body.find("<wsse:Password>k7tlvemn</wsse:Password>"), std::string::npos);
    EXPECT_NE(sent[1].Body.find("<m:entity>123/A6</m:entity>"), std::string::npos);
    // The live service is sent an empty SOAPAction header; this one gets no headers at all.
    EXPECT_TRUE(sent[1].Headers.empty());
}

TEST_F(DpsServiceTest, TheTokenIsTakenOnlyAsOneWellFormedElement) {
    struct Case {
        const char* What;
        // Goes into the reply as it is, without escaping. A value that closes the element early
        // therefore changes the structure of the reply, and accepting it would carry the extra
        // markup into each later request.
        std::string Token; // what the stand-in puts inside the token element
        bool Accepted;
    } cases[] = {
        {"plain value", "ABC123", true},
        {"markup that does not close", "X</wsse:BinarySecurityToken><m:got>999", false},
        {"a second element", "X</wsse:BinarySecurityToken><wsse:BinarySecurityToken>Y", false},
        {"text beside the element", "X</wsse:BinarySecurityToken>text<wsse:BinarySecurityToken>Y", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        scenario.Dps.Token = c.Token;
        // Otherwise a message from the case before could satisfy the check on the text.
        prompter.Clear();
        auto exchange = Exchange();
        EXPECT_EQ(exchange.RequestToken(), c.Accepted);
        if (!c.Accepted) {
            EXPECT_EQ(LastText(), efiling::DPSCredentialsMessage().Text);
        }
    }
    scenario.Dps.Token = "ABC123";
    scenario.Dps.TokenFault = true;
    auto faulted = Exchange();
    EXPECT_FALSE(faulted.RequestToken());
    EXPECT_EQ(LastTitle(), "Error");
    // The token fault is still set, but the transport returns before the scenario is consulted, so
    // the title must now be the one for a failed connection.
    transportDown = true;
    auto down = Exchange();
    EXPECT_FALSE(down.RequestToken());
    EXPECT_EQ(LastTitle(), "Communication Error");
    EXPECT_NE(LastText().find("first contact with the HMRC message centre"), std::string::npos);
}

TEST_F(DpsServiceTest, RetrieveRequestAndItsFailures) {
    // One exchange and one token serve the whole test: a failed Retrieve does not force a new
    // token request.
    auto exchange = Exchange();
    ASSERT_TRUE(exchange.RequestToken());
    ASSERT_TRUE(exchange.Retrieve("P6", 0));
    const std::string& body = sent.back().Body;
    // The token stands as an element of its own line inside the Security header.
    EXPECT_NE(
        body.find(
            "<wsse:Security xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-"
            "wssecurity-secext-1.0.xsd\">\r\n                  <wsse:BinarySecurityToken ValueType=\"DPS\">"
            "DPS-TOKEN-1</wsse:BinarySecurityToken>\r\n"),
        std::string::npos);
    // With a mark of 0 the request says that nothing has been got yet.
    for (const char* part : {"<m:version>1</m:version>", "<m:service>PAYE</m:service>",
                             "<m:entityType>EmpRef</m:entityType>", "<m:entity>123/AB456</m:entity>",
                             "<m:dataType>P6</m:dataType>", "<m:got>0</m:got>", "<m:nItems>0</m:nItems>"})
        EXPECT_NE(body.find(part), std::string::npos) << part;

    struct Case {
        // Arrange sets up one failure, and Text is the whole message expected for it. The text is
        // empty for the oversized reply, which is checked by its opening words instead.
        const char* What;
        std::function<void()> Arrange;
        std::string Text;
    } cases[] = {
        {"an error element with its description",
         [&] { scenario.Dps.Errors["P9"] = "Employer reference unknown"; },
         efiling::DPSAfterAuthenticationMessage("Employer reference unknown").Text},
        {"a SOAP fault", [&] { scenario.Dps.Faults = {"P9"}; },
         efiling::DPSAfterAuthenticationMessage("").Text},
        {"the test service's envelope where the live one is expected",
         [&] { scenario.Dps.TestService = true; },
         efiling::DPSPositionMessage("Error occurred when picking up P9s.").Text},
        {"no reply", [&] { transportDown = true; }, efiling::DPSTransportFailureMessage("P9").Text},
        {"a reply past the limit", [&] { replyTooLarge = true; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // All failures are cleared before each case, since one left over, such as a dead
        // transport, would hide the next.
        scenario.Dps.Errors.clear();
        scenario.Dps.Faults.clear();
        scenario.Dps.TestService = false;
        transportDown = replyTooLarge = false;
        c.Arrange();
        EXPECT_EQ(exchange.Retrieve("P9", 0), nullptr);
        if (replyTooLarge) {
            // The reply arrived: the notice says it was too large, not that no contact was made.
            EXPECT_EQ(LastTitle(), "Communication Error");
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the text begins with the error; more may follow it.
            EXPECT_EQ(LastText().rfind(TooLargeError, 0), 0u) << LastText();
            EXPECT_EQ(LastText().find("unable to establish contact"), std::string::npos);
        } else {
            EXPECT_EQ(LastText(), c.Text);
        }
    }
}

TEST_F(DpsServiceTest, FaultsAreFoundByTheirElementNotByWords) {
    // The words of a fault appear only as text here, in a body without a Fault element. The second
    // envelope has the element under another prefix and must be recognised all the same.
    const auto words = platform::XmlDocument::Parse(
        "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body><Text>SOAP "
        "FAULTCODE "
        "mentioned</Text></env:Body></env:Envelope>");
    EXPECT_FALSE(efiling::DPSReplyFaulty(words.get()));
    const auto fault = platform::XmlDocument::Parse(
        "<e:Envelope "
        "xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><e:Fault/></e:Body></e:Envelope>");
    EXPECT_TRUE(efiling::DPSReplyFaulty(fault.get()));
    EXPECT_TRUE(efiling::DPSReplyFaulty(nullptr)); // not XML
}

TEST_F(DpsServiceTest, DateToIndexInBothServiceModes) {
    for (const bool test : {false, true}) {
        SCOPED_TRACE(test);
        scenario.Dps.TestService = test;
        // The pass before left a fault for SL1, which must not carry over into this one.
        scenario.Dps.DateFaults.clear();
        auto exchange = Exchange(test ? 1 : 0);
        ASSERT_TRUE(exchange.RequestToken());
        // The index is that of the last notice issued before the date. P6 number 15 is dated 1
        // June 2007, so 1 July gives 15, while 1 June itself gives 0 and leaves that notice still
        // to be fetched.
        EXPECT_EQ(exchange.DateToIndex("P6", {1, 7, 2007}), 15);
        EXPECT_EQ(exchange.DateToIndex("P6", {1, 6, 2007}), 0);
        EXPECT_NE(sent.back().Body.find("<m:date>2007-06-01</m:date>"), std::string::npos);
        EXPECT_NE(sent.back().Body.find("<m:DPSdate2index "), std::string::npos);
        scenario.Dps.DateFaults = {"SL1"};
        // A fault must not pass for an index: the result tests false and the message names the
        // data type.
        EXPECT_FALSE(exchange.DateToIndex("SL1", {1, 6, 2007}));
        EXPECT_EQ(LastText(), efiling::DPSDateIndexMessage("SL1", "").Text);
    }
}

TEST_F(DpsServiceTest, ADownloadStoresTheNoticesAndThenRaisesTheMarks) {
    auto exchange = Exchange();
    ASSERT_TRUE(exchange.RequestToken());
    efiling::DPSMessageList list;
    const auto r =
        efiling::DownloadDPSMessages(exchange, OpenDataSet(folder.Path), list, practice, {}, ServiceToday);
    ASSERT_FALSE(r.Failed);
    EXPECT_EQ(r.Added, 5);
    // One mark for each data type, in a fixed order: P6, P9 and SL1 come first, and the reminders
    // and notifications last. The fourth stays 0 because the scenario has no notice for it.
    EXPECT_EQ(r.Marks, (efiling::DPSHighWaterMarks{15, 7, 3, 0, 21, 4}));
    // The marks must agree in the file and in the settings held in memory, since the next download
    // starts from the latter.
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Path)).Settings.DPSHighWaterMark, r.Marks);
    EXPECT_EQ(practice.DPSHighWaterMark, r.Marks);
    const auto stored = efiling::LoadDPSMessages(OpenDataSet(folder.Path));
    ASSERT_EQ(stored.size(), 5u);
    // Newest first; the reminder without an issue date takes today's.
    EXPECT_EQ(stored[0].FormType.Trimmed(), "AR6");
    EXPECT_EQ(stored[0].IssueDate.Trimmed(), "14/12/2007");
    // A reminder names no employee, so a dash is stored in place of the name.
    EXPECT_EQ(stored[0].DisplayName.Trimmed(), "-");
    EXPECT_EQ(stored[1].FormType.Trimmed(), "P6");
    EXPECT_EQ(stored[1].DisplayName.Trimmed(), "Ann Able");
    EXPECT_EQ(stored[1].Surname.Trimmed(), "Able");
    EXPECT_EQ(stored[1].IssueDate.Trimmed(), "01/06/2007");
    EXPECT_EQ(stored[1].SequenceNumber, 15);
    EXPECT_EQ(stored[2].FormType.Trimmed(), "SL1");
    // By issue date the order is 14 December, 1 June, 14 May, 20 April and 2 March 2007, which
    // puts the P9 last although its sequence number is not the lowest.
    EXPECT_EQ(stored[4].FormType.Trimmed(), "P9");
    // Only the notice itself is stored, starting at its own root element, without the envelope
    // that it came in.
    EXPECT_EQ(stored[1].NoticeXML.Trimmed().rfind("<CodingNoticesP6P6B xmlns=", 0), 0u);

    // The second download asks from the marks and finds nothing new.
    sent.clear();
    const auto again = efiling::DownloadDPSMessages(exchange, OpenDataSet(folder.Path), list, practice,
                                                    practice.DPSHighWaterMark, ServiceToday);
    EXPECT_FALSE(again.AnyItems);
    // The list was cleared before this download, so the first entry is its P6 request, asking from
    // mark 15.
    EXPECT_NE(sent[0].Body.find("<m:got>15</m:got>"), std::string::npos);
}

TEST_F(DpsServiceTest, AFailurePartWayWritesNothingAndKeepsTheMarks) {
    auto exchange = Exchange();
    ASSERT_TRUE(exchange.RequestToken());
    efiling::DPSMessageList list;
    // SL1 is asked for third. The notices already fetched must be dropped with the rest, as a
    // download is kept whole or not at all.
    scenario.Dps.Faults = {"SL1"}; // after P6 and P9 have raised their marks
    auto r =
        efiling::DownloadDPSMessages(exchange, OpenDataSet(folder.Path), list, practice, {}, ServiceToday);
    EXPECT_TRUE(r.Failed);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(r.Marks, efiling::DPSHighWaterMarks{});
    EXPECT_EQ(practice.DPSHighWaterMark, efiling::DPSHighWaterMarks{});
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Path)).Settings.DPSHighWaterMark,
              efiling::DPSHighWaterMarks{});
    EXPECT_FALSE(std::filesystem::is_regular_file(folder / "DPSMessages.dat"));

    // The store written, then the settings fail: the next download fetches again and adds nothing twice.
    scenario.Dps.Faults.clear();
    // Fails only writes to names that begin with Pract07. The notice store is written as usual,
    // which gives the state between the two writes.
    platform::SetWriteHook([](const std::filesystem::path& p) {
        if (p.filename().string().rfind("Pract07", 0) == 0) throw platform::FileError("disc full");
    });
    r = efiling::DownloadDPSMessages(exchange, OpenDataSet(folder.Path), list, practice, {}, ServiceToday);
    // The hook outlasts this test unless it is removed, and would then break the settings writes
    // of others.
    platform::SetWriteHook({});
    EXPECT_TRUE(r.Failed);
    EXPECT_EQ(LastText(), efiling::DPSPositionMessage(efiling::DPSSortingStage).Text);
    // The store is written before the marks. A failure between them leaves the marks low, so
    // notices are fetched twice rather than lost.
    EXPECT_EQ(efiling::LoadDPSMessages(OpenDataSet(folder.Path)).size(), 5u);
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Path)).Settings.DPSHighWaterMark,
              efiling::DPSHighWaterMarks{});
    r = efiling::DownloadDPSMessages(exchange, OpenDataSet(folder.Path), list, practice,
                                     practice.DPSHighWaterMark, ServiceToday);
    EXPECT_FALSE(r.Failed);
    // The same five notices arrive again but are recognised as already stored, and this time the
    // marks catch up.
    EXPECT_EQ(r.Added, 0);
    EXPECT_EQ(efiling::LoadDPSMessages(OpenDataSet(folder.Path)).size(), 5u);
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Path)).Settings.DPSHighWaterMark[0], 15);
}

// Pract07.dat there but unreadable (a failing disc): a fetch whose marks could not be kept asks HMRC for
// nothing and says why; one that finds the file unreadable only as it keeps the marks leaves it as it was.
TEST_F(DpsServiceTest, TheMarksAreNeverSavedOverSettingsThatCouldNotBeRead) {
    // In the first two rounds the settings are read while the disc is failing; in the third they
    // were read earlier, and the failure is met only when the marks are kept.
    for (const char* fetch : {"download", "refresh", "unreadable only at the end"}) {
        SCOPED_TRACE(fetch);
        // Empty for the round whose settings were read in good order; it decides below whether
        // they are read again and which results are expected.
        const std::string was = std::string(fetch) == "unreadable only at the end" ? "" : "refused";
        // Each round starts from readable settings and no notice store, whatever the round before
        // left.
        store::WritePracticeSettings(OpenDataSet(folder.Path), practice);
        std::filesystem::remove(folder / "DPSMessages.dat");
        const std::string before = folder.Read("Pract07.dat");
        auto exchange = Exchange();
        ASSERT_TRUE(exchange.RequestToken());
        // The token request is dropped from the record, so an empty list later means that the
        // fetch itself asked for nothing.
        sent.clear();
        efiling::DPSMessageList list;
        store::PracticeSettings held = practice;
        efiling::DPSDownloadResult r;
        {
            // Reads of the file fail only while this object lives. The block ends before the file
            // is compared below, as that comparison has to read it.
            ReadFailure failing(folder / "Pract07.dat");
            const store::DataSet data = OpenDataSet(folder.Path);
            // The settings returned by a failed read take the place of the good ones, and the
            // fetch must refuse to work with them.
            if (!was.empty()) held = store::ReadPracticeSettings(data).Settings;
            r = std::string(fetch) == "refresh"
                    ? efiling::RefreshDPSMessages(exchange, data, list, held, {1, 6, 2007}, ServiceToday)
                    : efiling::DownloadDPSMessages(exchange, data, list, held, {}, ServiceToday);
        }
        EXPECT_TRUE(r.Failed);
        // Settings that could not be read must not be replaced by a file built from defaults, so
        // the bytes have to be unchanged.
        EXPECT_EQ(folder.Read("Pract07.dat"), before);
        EXPECT_EQ(held.DPSHighWaterMark, practice.DPSHighWaterMark);
        if (!was.empty()) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(LastTitle(), "Error");
            EXPECT_NE(LastText().find("Pract07.dat could not be read"), std::string::npos) << LastText();
            EXPECT_FALSE(std::filesystem::exists(folder / "DPSMessages.dat"));
        }
    }
}

TEST_F(DpsServiceTest, ANoticeTooLongForTheRecordIsRefusedWholeAndANamelessOneKept) {
    // The padding makes the first notice too long for its record, while the second has a NINO but
    // no name.
    scenario.Dps.Notices = {
        {"P6", "P6", 30, "2007-08-01", {{"forename", "Long"}, {"padding", "6000"}}},
        {"P6", "P6", 31, "2007-08-02", {{"nino", "AB123456C"}, {"code", "100L"}}},
    };
    auto exchange = Exchange();
    ASSERT_TRUE(exchange.RequestToken());
    efiling::DPSMessageList list;
    const auto r =
        efiling::DownloadDPSMessages(exchange, OpenDataSet(folder.Path), list, practice, {}, ServiceToday);
    ASSERT_FALSE(r.Failed);
    // A refused notice is reported by form type and sequence number, not cut short to fit.
    EXPECT_EQ(r.Refused, std::vector<std::string>{"P6 30"});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].SequenceNumber, 31);
    // A coding notice without a name is kept with an empty display name, unlike a reminder, which
    // gets a dash.
    EXPECT_EQ(list[0].DisplayName.Trimmed(), "");
    EXPECT_TRUE(platform::XmlDocument::Parse(list[0].NoticeXML.Trimmed()));
    // The mark goes to 31, past the refused 30, so that notice does not hold back those after it.
    EXPECT_EQ(r.Marks[0], 31);
}

} // namespace
