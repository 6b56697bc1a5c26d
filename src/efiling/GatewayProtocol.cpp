#include "efiling/GatewayProtocol.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "efiling/ReplyCopy.h"
#include "efiling/SubmissionRecords.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/TextEncoding.h"

namespace efiling {

GatewaySettings GatewaySettingsFromEnvironment() {
    GatewaySettings s;
    if (const char* e = std::getenv("PAYROLL_GATEWAY_ENDPOINT"); e && *e) s.LiveEndpoint = s.TestEndpoint = e;
    if (const char* c = std::getenv("PAYROLL_GATEWAY_CA"); c && *c) s.CaFile = c;
    return s;
}

namespace {
// "https://host:port" of an address, lower-cased; empty when it is not https.
std::string Origin(const std::string& address) {
    const std::string a = Trimmed(address);
    if (platform::AsciiLower(a.substr(0, 8)) != "https://") return "";
    const size_t end = a.find_first_of("/?#", 8);
    std::string authority =
        platform::AsciiLower(a.substr(8, end == std::string::npos ? std::string::npos : end - 8));
    if (authority.empty() || authority.find('@') != std::string::npos) return "";
    if (authority.find(':') == std::string::npos) authority += ":443";
    return "https://" + authority;
}

long NumericValue(const std::string& text) {
    const std::string t = Trimmed(text);
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    return end == t.c_str() ? 0 : v;
}

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
} // namespace

bool SameGatewayHost(const std::string& address, const std::string& endpoint) {
    const std::string a = Origin(address);
    return !a.empty() && a == Origin(endpoint);
}

bool IsConfiguredGateway(const std::string& endpoint, bool testService) {
    return SameGatewayHost(endpoint, GatewaySettingsFromEnvironment().Endpoint(testService));
}

std::int64_t SystemClock::Millis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

CivilTime SystemClock::Local() const {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

VirtualClock::VirtualClock(CivilTime start) : base_(SecondsSinceEpoch(start)) {}

CivilTime VirtualClock::Local() const {
    const std::time_t t = static_cast<std::time_t>(base_ + millis_ / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::unique_ptr<platform::XmlDocument> ReadReply(const std::string& text) {
    std::string lower = platform::AsciiLower(text);
    if (lower.find("soap") != std::string::npos && lower.find("faultcode") != std::string::npos)
        return nullptr;
    auto doc = platform::XmlDocument::Parse(text);
    if (!doc) return nullptr;
    doc->RegisterNamespace("ns", EnvelopeNamespace);
    doc->RegisterNamespace("ns1", ErrorResponseNamespace);
    return doc;
}

std::vector<BusinessError> ReadBusinessErrors(const platform::XmlDocument& doc, long* messageCount) {
    const auto errors = doc.Select("//ns1:Error");
    const auto countNode = doc.SelectOne("//ns1:MessageCount");
    // Without a count the rows that are there are listed.
    const long count = countNode ? NumericValue(countNode->Text()) : static_cast<long>(errors.size());
    if (messageCount) *messageCount = count;
    const size_t rows = std::min({static_cast<size_t>(std::max(count, 0L)), size_t{10}, errors.size()});
    std::vector<BusinessError> out;
    for (size_t i = 0; i < rows; ++i)
        out.push_back({NumericValue(errors[i].TextOf("ns1:Number")),
                       Trimmed(errors[i].TextOf("ns1:Location")), Trimmed(errors[i].TextOf("ns1:Text"))});
    return out;
}

GatewayProtocol::GatewayProtocol(SubmissionMessage message, GatewaySettings settings,
                                 const store::DataSet& data, GatewayTransport& transport,
                                 TransmissionView& view, platform::Prompter& prompter,
                                 const GatewayClock& clock)
    : message_(std::move(message)), settings_(std::move(settings)), data_(data), transport_(transport),
      view_(view), prompter_(prompter), clock_(clock) {
    result_.Kind = message_.Kind;
}

void GatewayProtocol::Start() {
    if (started_) return;
    started_ = true;
    receipt_ = {};
    endpoint_ = address_ = settings_.Endpoint(message_.TestService);
    const CivilTime now = clock_.Local();
    char day[16];
    std::snprintf(day, sizeof day, "%02d", now.Day);
    view_.ShowStart("Transmission started on " + DayNameShort(now.Year, now.Month, now.Day) + " " + day +
                    " " + MonthNameShort(now.Month) + " " + std::to_string(now.Year) + " at " +
                    TwelveHour(now.Hour, now.Minute, true) + " (based on computer clock)");
    view_.ClearConversation();
    receipt_.Log[0] = "Transmission started on " + MonthNameShort(now.Month) + " " + std::to_string(now.Day) +
                      " " + std::to_string(now.Year) + " at " + TwelveHour(now.Hour, now.Minute, true);
    startMillis_ = clock_.Millis();
    awaitingFirstAck_ = true;
    Post(message_.Xml, GatewayRequestKind::OriginalP14);
}

void GatewayProtocol::Post(const std::string& body, GatewayRequestKind kind) {
    requestKind_ = kind;
    inFlight_ = true;
    transport_.Start(address_, body, kind);
}

std::int64_t GatewayProtocol::MillisToNextPoll() const {
    if (ended_ || inFlight_ || asking_ || held_ || nextPollAt_ < 0) return -1;
    return std::max<std::int64_t>(0, nextPollAt_ - clock_.Millis());
}

bool GatewayProtocol::KeepsRecords() const {
    // The main return only: an amendment, like the other kinds, leaves only Response.xml.
    return message_.Kind == 1;
}

void GatewayProtocol::EndWaitByHand() {
    if (ended_ || asking_ || !inFlight_) return;
    platform::HttpResult arrived;
    arrived.Completed = true;
    arrived.Body = transport_.StopAndTakeArrived();
    inFlight_ = false;
    Take(arrived);
}

void GatewayProtocol::OnReply(const platform::HttpResult& reply) {
    if (ended_ || !inFlight_) return; // a late reply changes nothing
    inFlight_ = false;
    // Ending the submission now would close the screens under the open question.
    if (asking_) {
        held_ = reply;
        return;
    }
    Take(reply);
}

void GatewayProtocol::Take(const platform::HttpResult& reply) {
    if (!reply.Completed) {
        End();
        Show(TransportFailureMessage(requestKind_, reply));
        Finish(GatewayOutcome::TransportFailed);
        return;
    }
    std::string why;
    if (!KeepReplyCopy(data_, reply.Body, &why)) {
        End();
        Show(ReplyNotKeptMessage(why));
        Finish(GatewayOutcome::TransportFailed);
        return;
    }
    const auto doc = ReadReply(reply.Body);
    const std::string qualifier = doc ? Trimmed(doc->TextOf("//ns:Qualifier")) : std::string();
    // Once acknowledged, only a reply about this submission is its answer; another's is never recorded.
    if (doc && !awaitingFirstAck_) {
        const std::string id = Trimmed(doc->TextOf("//ns:CorrelationID"));
        if (id != correlationID_) {
            explanation_ = "The Gateway's reply carried " + CorrelationText(id) +
                           ", but this submission's is " + platform::Utf8ToCp1252(correlationID_) + ".";
            Dispatch("", nullptr, reply.Body);
            return;
        }
    }
    if (qualifier == "acknowledgement") {
        HandleAcknowledgement(*doc);
        return;
    }
    explanation_ =
        requestKind_ == GatewayRequestKind::OriginalP14
            ? "First Gateway response did not have acknowledgement, error or response text"
            : "Gateway response did not have acknowledgement, error or response text when polling the "
              "Gateway.";
    Dispatch(qualifier, doc.get(), reply.Body);
}

void GatewayProtocol::HandleAcknowledgement(const platform::XmlDocument& doc) {
    // Without a CorrelationID no poll can name the submission, nor any reply be matched to it.
    const std::string id = Trimmed(doc.TextOf("//ns:CorrelationID"));
    if (id.empty()) {
        explanation_ = "The Gateway's acknowledgement carried no CorrelationID.";
        Dispatch("", nullptr, "");
        return;
    }
    const auto endPoint = doc.SelectOne("//ns:ResponseEndPoint");
    const long interval = endPoint ? NumericValue(endPoint->Attribute("PollInterval")) : 0;
    // The Gateway decides the interval, within bounds: no interval would mean no poll at all.
    pollSeconds_ = interval > 0 ? static_cast<int>(std::min<long>(interval, settings_.MaxPollSeconds))
                                : settings_.DefaultPollSeconds;
    if (endPoint) {
        const std::string named = Trimmed(endPoint->Text());
        // Polls go only to the Gateway the submission went to, and only over https.
        if (!named.empty() && SameGatewayHost(named, endpoint_)) address_ = named;
    }
    if (awaitingFirstAck_) {
        correlationID_ = receipt_.CorrelationID = id;
        const std::string ack =
            "Gateway acknowledged " + FormatGatewayTimestamp(Trimmed(doc.TextOf("//ns:GatewayTimestamp")));
        view_.ShowAcknowledged(ack,
                               "The computer will check the Gateway computer every few seconds for a reply "
                               "from HMRC.");
        receipt_.Log[1] = ack;
        if (KeepsRecords()) StoreRecords(correlationID_);
        awaitingFirstAck_ = false;
    }
    view_.AddConversation("The Gateway computer is waiting for a reply from the HMRC computer.");
    view_.AddConversation(std::string(18, ' ') + std::string(23, '-') + std::string(20, ' '));
    nextPollAt_ = clock_.Millis() + static_cast<std::int64_t>(pollSeconds_) * 1000;
}

void GatewayProtocol::Tick() {
    if (!started_ || ended_) return;
    const std::int64_t now = clock_.Millis();
    const std::int64_t elapsed = (now - startMillis_) / 1000;
    const int hours = static_cast<int>(elapsed / 3600), minutes = static_cast<int>(elapsed / 60 % 60),
              seconds = static_cast<int>(elapsed % 60);
    view_.ShowElapsed(TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds),
                      minutes * 60 + seconds);
    // At every tick from 3 minutes: an acknowledgement arriving later must not leave its tip up.
    if (elapsed >= 3 * 60) {
        view_.ShowBusyTip(
            "The HMRC computer is busy.  The program will keep checking for a reply for 60 minutes.  "
            "Be patient!");
    }
    if (asking_ || held_) return;
    if (elapsed >= static_cast<std::int64_t>(settings_.TimeoutMinutes) * 60) {
        End();
        if (inFlight_) transport_.Cancel();
        inFlight_ = false;
        Show(TimeoutMessage(message_.Kind));
        if (message_.Kind == 1 || message_.Kind == 2)
            receipt_.Log[3] = "Link to Gateway ran out of time after 60 minutes.";
        Finish(GatewayOutcome::TimedOut);
        return;
    }
    if (!inFlight_ && nextPollAt_ >= 0 && now >= nextPollAt_) {
        nextPollAt_ = -1;
        const CivilTime t = clock_.Local();
        view_.AddConversation("Checking the Gateway again for a reply  (at " + TwoDigits(t.Hour) + ":" +
                              TwoDigits(t.Minute) + "." + TwoDigits(t.Second) + ").");
        if (polls_++ == 0) {
            std::string clock12 = TwelveHour(t.Hour, t.Minute, true);
            clock12.insert(5, ":" + TwoDigits(t.Second));
            receipt_.Log[2] = "Re-polled the Gateway at " + clock12 + " (computer time)";
        }
        Post(ConstructGovTalkPollRequest(MessageClassWord(message_.Kind), correlationID_,
                                         message_.TestService),
             GatewayRequestKind::Poll);
    }
}

void GatewayProtocol::Cancel() {
    if (!started_ || ended_ || awaitingFirstAck_ || asking_) return;
    view_.RestorePointer();
    const GatewayMessage q = CancelQuestion();
    asking_ = true;
    const platform::Answer a =
        prompter_.Ask(q.Title, q.Text, q.IconShown, q.ButtonsShown, platform::Answer::Yes);
    asking_ = false;
    std::optional<platform::HttpResult> held = std::move(held_);
    held_.reset();
    if (ended_) return;
    if (a == platform::Answer::Yes) {
        // As the question says: disconnected, whatever has come in meanwhile; the status check tells
        // the outcome.
        End();
        if (inFlight_) transport_.Cancel();
        inFlight_ = false;
        Finish(GatewayOutcome::Cancelled);
        return;
    }
    if (held) Take(*held);
}

void GatewayProtocol::Dispatch(const std::string& qualifier, const platform::XmlDocument* doc,
                               const std::string& body) {
    End();
    if (doc && qualifier == "response") {
        HandleResponse(*doc);
        return;
    }
    if (doc && qualifier == "error") {
        HandleError(*doc);
        return;
    }
    Show(OddReplyMessage(explanation_));
    Finish(GatewayOutcome::OddReply);
}

void GatewayProtocol::HandleResponse(const platform::XmlDocument& doc) {
    const std::string stamp = Trimmed(doc.TextOf("//ns:GatewayTimestamp"));
    view_.AddConversation("Successful response from Gateway at " + stamp + " (Gateway time - GMT)");
    receipt_.Log[3] = "Successful response from Gateway " + FormatGatewayTimestamp(stamp);
    try {
        data_.Handle().WriteWhole(data_.Name("Response.xml"), doc.Xml() + "\r\n");
    } catch (const std::exception& e) {
        view_.RestorePointer();
        prompter_.Tell("Error", std::string("The reply was received but could not be stored.\n\n") + e.what(),
                       platform::Icon::Error);
    }
    // The acceptance counts as done only once it is recorded: without the record the program knows of no
    // accepted return, and an amendment would be refused or sent as a whole year.
    bool recorded = true;
    if (KeepsRecords()) {
        const std::string id = Trimmed(doc.TextOf("//ns:CorrelationID"));
        try {
            // A response without an acknowledgement still gets a number of its own.
            if (result_.SubmissionNumber == 0)
                result_.SubmissionNumber = SubmissionRecords(data_).StoreSubmission(
                    id.empty() ? correlationID_ : id, message_.P14Snapshots, message_.P35Record);
            SubmissionRecords(data_).MakeAccepted(result_.SubmissionNumber);
        } catch (const std::exception& e) {
            recorded = false;
            view_.RestorePointer();
            prompter_.Tell("Error",
                           "HMRC accepted the return, but the program could not record its acceptance:\n\n" +
                               std::string(e.what()) +
                               "\n\nThe acceptance has not been recorded, so the program does not know of "
                               "this accepted return. Keep its correlation ID (" +
                               (id.empty() ? correlationID_ : id) +
                               ") and print the receipt; put right what stopped the record being kept, and "
                               "contact the Helpline before sending an amendment.",
                           platform::Icon::Error);
        }
    }
    if (receipt_.CorrelationID.empty()) receipt_.CorrelationID = Trimmed(doc.TextOf("//ns:CorrelationID"));
    result_.TestInLiveSucceeded = message_.Kind == 1 && message_.TestInLive;
    Finish(recorded ? GatewayOutcome::Accepted : GatewayOutcome::AcceptedNotRecorded);
}

void GatewayProtocol::HandleError(const platform::XmlDocument& doc) {
    const std::string raisedBy = Trimmed(doc.TextOf("//ns:RaisedBy"));
    const long number = NumericValue(doc.TextOf("//ns:Number"));
    const std::string text = Trimmed(doc.TextOf("//ns:Text"));
    if (raisedBy != "Gateway" && number == 3001) {
        result_.Errors = ReadBusinessErrors(doc, &result_.ErrorMessageCount);
        const auto has = [&](long n) {
            return std::any_of(result_.Errors.begin(), result_.Errors.end(),
                               [n](const BusinessError& e) { return e.Number == n; });
        };
        if (has(5040)) {
            Show(DuplicateSubmissionMessage());
            Finish(GatewayOutcome::Refused);
        } else if (has(6010)) {
            Show(WrongFormatMessage());
            Finish(GatewayOutcome::Refused);
        } else {
            Finish(GatewayOutcome::BusinessErrors);
        }
        return;
    }
    Show(ErrorReplyMessage(raisedBy, number, text));
    Finish(GatewayOutcome::Refused);
}

void GatewayProtocol::StoreRecords(const std::string& correlationID) {
    try {
        result_.SubmissionNumber = SubmissionRecords(data_).StoreSubmission(
            correlationID, message_.P14Snapshots, message_.P35Record);
    } catch (const std::exception& e) {
        view_.RestorePointer();
        prompter_.Tell("Error",
                       std::string("The record of this submission could not be stored.\n\n") + e.what(),
                       platform::Icon::Error);
    }
}

void GatewayProtocol::Show(const GatewayMessage& m) {
    view_.RestorePointer();
    if (m.ButtonsShown == platform::Buttons::Ok)
        prompter_.Tell(m.Title, m.Text, m.IconShown);
    else
        prompter_.Ask(m.Title, m.Text, m.IconShown, m.ButtonsShown, platform::Answer::Ok);
}

void GatewayProtocol::End() {
    ended_ = true;
}

void GatewayProtocol::Finish(GatewayOutcome outcome) {
    ended_ = true;
    if (finished_) return;
    finished_ = true;
    result_.Outcome = outcome;
    if (OnFinished) OnFinished(result_);
}

GatewayResult RunGatewayProtocol(GatewayProtocol& protocol, platform::HttpTransfer& transfer) {
    protocol.Start();
    while (!protocol.Finished()) {
        if (protocol.RequestInFlight()) {
            if (transfer.Advance(200)) protocol.OnReply(transfer.Result());
        } else {
            const std::int64_t wait = protocol.MillisToNextPoll();
            std::this_thread::sleep_for(
                std::chrono::milliseconds(wait < 0 ? 200 : std::min<std::int64_t>(wait, 500)));
        }
        protocol.Tick();
    }
    return protocol.Result();
}

} // namespace efiling
