#pragma once
// One submission through the Gateway: the first post, the acknowledgement, the polls at the interval
// the Gateway asks for, and the response or error, with the records of a main return kept on the way.
// It is fed by events (a reply, a clock tick, Cancel, F2) and reads the time from a clock, so that a
// test can run an hour of polling at once. The caller (screen, tool or test) carries the requests.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "efiling/GatewayMessages.h"
#include "efiling/GatewayTexts.h"
#include "platform/HttpClient.h"
#include "platform/Prompter.h"
#include "platform/XmlDocument.h"
#include "printing/EfilingReceipt.h"
#include "store/DataSet.h"

namespace efiling {

// Where the submissions go. A ResponseEndPoint is followed only on the same https host and port.
struct GatewaySettings {
    std::string LiveEndpoint = "https://secure.gateway.gov.uk/submission";
    std::string TestEndpoint = "https://secure.dev.gateway.gov.uk/submission";
    std::string CaFile;          // empty: the system's certificate store
    int DefaultPollSeconds = 10; // when the Gateway names no usable interval
    int MaxPollSeconds = 30;
    int TimeoutMinutes = 59;
    std::string Endpoint(bool testService) const { return testService ? TestEndpoint : LiveEndpoint; }
};

// The settings from $PAYROLL_GATEWAY_ENDPOINT (both modes) and $PAYROLL_GATEWAY_CA when they are set.
GatewaySettings GatewaySettingsFromEnvironment();

// True when `address` is https on the scheme, host and port of `endpoint`.
bool SameGatewayHost(const std::string& address, const std::string& endpoint);

// True when `endpoint` is on the Gateway the program sends to for that service, as the screens send
// (the built-in address, or the stand-in named by $PAYROLL_GATEWAY_ENDPOINT): the only place a
// Gateway password may go.
bool IsConfiguredGateway(const std::string& endpoint, bool testService);

// The clock the protocol reads: milliseconds for intervals, the civil time for what it shows.
class GatewayClock {
  public:
    virtual ~GatewayClock() = default;
    virtual std::int64_t Millis() const = 0;
    virtual CivilTime Local() const = 0;
};
class SystemClock : public GatewayClock {
  public:
    std::int64_t Millis() const override;
    CivilTime Local() const override;
};
// A clock a test moves by hand, starting at a given civil time.
class VirtualClock : public GatewayClock {
  public:
    explicit VirtualClock(CivilTime start);
    std::int64_t Millis() const override { return millis_; }
    CivilTime Local() const override;
    void Advance(std::int64_t millis) { millis_ += millis; }

  private:
    std::int64_t base_;
    std::int64_t millis_ = 0;
};

// The built message and what the protocol needs to know of it.
struct SubmissionMessage {
    int Kind = 1; // 1 main return, 2 amendments, 3 P38A, 4 P45 part 1, 5 P45 part 3, 6 P46
    bool TestService = false;
    bool TestInLive = false;
    std::string Xml; // the whole message, credentials inside
    // A main return: the 120 P14 snapshots and the P35 record of this submission, kept by the submission
    // records. The other kinds keep none.
    std::vector<std::string> P14Snapshots;
    std::string P35Record;
};

// One row of a business error list.
struct BusinessError {
    long Number = 0;
    std::string Location;
    std::string Text;
};

enum class GatewayOutcome {
    Accepted,        // a response: the next page follows
    BusinessErrors,  // error 3001 without 5040/6010: the failure screen lists Errors
    Refused,         // any other error reply (its message has been shown)
    TransportFailed, // the request failed (its message has been shown)
    OddReply,        // neither acknowledgement, response nor error (shown)
    Cancelled,       // Cancel answered Yes
    TimedOut,        // 59 minutes without an answer (shown)
    // A response whose acceptance could not be recorded (shown): not done, whatever HMRC said.
    AcceptedNotRecorded,
};

struct GatewayResult {
    GatewayOutcome Outcome = GatewayOutcome::TransportFailed;
    int Kind = 1;
    std::vector<BusinessError> Errors; // at most 10 rows
    long ErrorMessageCount = 0;
    bool TestInLiveSucceeded = false;
    int SubmissionNumber = 0; // main return: the number its records were stored under, 0 if none
};

// What the transmission screen shows; every call may be ignored by a headless caller.
class TransmissionView {
  public:
    virtual ~TransmissionView() = default;
    virtual void ShowStart(const std::string& text) {}
    virtual void ClearConversation() {}
    virtual void AddConversation(const std::string& line) {}
    virtual void ShowAcknowledged(const std::string& text, const std::string& tip) {}
    virtual void ShowBusyTip(const std::string& text) {}
    virtual void ShowElapsed(const std::string& hhmmss, int meterSeconds) {}
    // The normal mouse pointer again, before a message or question is shown.
    virtual void RestorePointer() {}
};

// Carries the requests: Start posts a body, Cancel stops it; the caller hands the reply back
// through GatewayProtocol::OnReply.
class GatewayTransport {
  public:
    virtual ~GatewayTransport() = default;
    virtual void Start(const std::string& url, const std::string& body, GatewayRequestKind kind) = 0;
    virtual void Cancel() = 0;
    // Stops the request and hands over what of its reply has arrived.
    virtual std::string StopAndTakeArrived() = 0;
};

// The transport over an HTTP transfer; whoever drives the transfer hands its result to OnReply.
class HttpGatewayTransport : public GatewayTransport {
  public:
    explicit HttpGatewayTransport(platform::HttpTransfer& transfer) : transfer_(transfer) {}
    void Start(const std::string& url, const std::string& body, GatewayRequestKind) override {
        transfer_.Start({url, body, {}});
    }
    void Cancel() override { transfer_.Cancel(); }
    std::string StopAndTakeArrived() override {
        transfer_.Cancel();
        return transfer_.Result().Body;
    }

  private:
    platform::HttpTransfer& transfer_;
};

class GatewayProtocol {
  public:
    GatewayProtocol(SubmissionMessage message, GatewaySettings settings, const store::DataSet& data,
                    GatewayTransport& transport, TransmissionView& view, platform::Prompter& prompter,
                    const GatewayClock& clock);

    // Posts the message.
    void Start();
    // The reply of the request in flight; ignored once the submission has ended. While the Cancel
    // question is open it is held, and taken only if the answer is No.
    void OnReply(const platform::HttpResult& reply);
    // F2: ends the wait for the reply by hand and reads what has arrived as the reply. A reply cut short
    // is no XML document, so it has no qualifier and ends in the odd-reply message, never as an outcome.
    void EndWaitByHand();
    // Every 500 ms or so: the elapsed time, the poll timer and the time-out (the last two wait while the
    // Cancel question is open).
    void Tick();
    // The Cancel button: ignored until the first acknowledgement, then asks; Yes stops everything,
    // a reply held meanwhile included; No takes up the submission where the question found it.
    void Cancel();

    bool RequestInFlight() const { return inFlight_; }
    bool Finished() const { return ended_; }
    const GatewayResult& Result() const { return result_; }
    const printing::TransmissionRecord& Receipt() const { return receipt_; }
    bool AwaitingFirstAcknowledgement() const { return awaitingFirstAck_; }
    const std::string& PollAddress() const { return address_; }
    int PollIntervalSeconds() const { return pollSeconds_; }
    // Milliseconds until the next poll is due, or -1 when none is waiting.
    std::int64_t MillisToNextPoll() const;

    // Called once when the submission has ended, after its message (if any) has been shown.
    std::function<void(const GatewayResult&)> OnFinished;

  private:
    void Post(const std::string& body, GatewayRequestKind kind);
    void Take(const platform::HttpResult& reply);
    void HandleAcknowledgement(const platform::XmlDocument& doc);
    void Dispatch(const std::string& qualifier, const platform::XmlDocument* doc, const std::string& body);
    void HandleResponse(const platform::XmlDocument& doc);
    void HandleError(const platform::XmlDocument& doc);
    void StoreRecords(const std::string& correlationID);
    void Show(const GatewayMessage& m);
    void End();
    void Finish(GatewayOutcome outcome);
    bool KeepsRecords() const;

    SubmissionMessage message_;
    GatewaySettings settings_;
    const store::DataSet& data_;
    GatewayTransport& transport_;
    TransmissionView& view_;
    platform::Prompter& prompter_;
    const GatewayClock& clock_;

    GatewayResult result_;
    printing::TransmissionRecord receipt_;
    std::string endpoint_;
    std::string address_;
    std::string correlationID_;
    std::string explanation_;
    GatewayRequestKind requestKind_ = GatewayRequestKind::OriginalP14;
    std::int64_t startMillis_ = 0;
    std::int64_t nextPollAt_ = -1;
    int pollSeconds_ = 0;
    int polls_ = 0;
    bool started_ = false;
    bool inFlight_ = false;
    bool awaitingFirstAck_ = true;
    bool ended_ = false;    // no event is taken any more (set before the last message is shown)
    bool finished_ = false; // OnFinished has been called
    bool asking_ = false;   // the Cancel question is open: nothing ends the submission meanwhile
    std::optional<platform::HttpResult> held_; // the reply that came while it was open
};

// Drives the protocol to its end over the transfer its HttpGatewayTransport uses, sleeping between
// ticks on the computer's clock (for the tool, which may block).
GatewayResult RunGatewayProtocol(GatewayProtocol& protocol, platform::HttpTransfer& transfer);

// The Gateway's business error list of an error reply: MessageCount and the rows that exist, at most 10.
std::vector<BusinessError> ReadBusinessErrors(const platform::XmlDocument& doc, long* messageCount);

// The reply text as a document with the envelope and error prefixes registered; null when it is not
// XML or is a SOAP fault.
std::unique_ptr<platform::XmlDocument> ReadReply(const std::string& text);

} // namespace efiling
