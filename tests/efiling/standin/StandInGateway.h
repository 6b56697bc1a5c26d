#pragma once
// A stand-in for HMRC's Gateway on 127.0.0.1 over TLS, for tests and for trying the program by hand.
// It plays a small scenario: the acknowledgement with its poll interval, a number of polls, then a
// response, an error or an odd qualifier; list replies for the four classes; delete replies. It
// serves a bounded number of requests for a bounded time and then stops by itself.
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "standin/DpsStandIn.h"

namespace standin {

// Writes a self-signed certificate for 127.0.0.1 and localhost and its key (cert.pem, key.pem).
void MakeCertificate(const std::filesystem::path& folder);

struct ScenarioError {
    long Number = 0;
    std::string Location;
    std::string Text;
};
struct ListEntry {
    std::string Class; // EOY, P38A, LEAVER, STARTER
    std::string TimeStamp;
    std::string Status;
    std::string CorrelationID;
};

struct Scenario {
    std::string PollInterval = "1"; // as written into the acknowledgement; "none" leaves it out
    std::string ResponseEndPoint;   // empty: the stand-in's own poll address
    int Polls = 0;                  // acknowledgements answered to polls before the final reply
    std::string Final = "response"; // response, error, or any other qualifier (sent as it is)
    bool FirstIsFinal = false;      // the first post gets the final reply at once
    std::string RaisedBy = "Department";
    long ErrorNumber = 3001;
    std::string ErrorText = "Business error";
    std::string MessageCount; // empty: the number of Errors
    std::vector<ScenarioError> Errors;
    std::vector<ListEntry> List;
    long ListErrorNumber = 0;      // non-zero: the EOY list request gets this error
    std::string PollCorrelationID; // what poll replies carry: empty the submission's own, "none" nothing
    std::size_t FinalBytes = 0;    // the final reply padded to at least this size
    bool AnnounceLength = true;    // false: no Content-Length, the reply ends with the connection
    bool CutOff = false;           // every reply stops halfway through its announced length
    bool HoldOpen = false;         // the connection stays open after the reply, until the stand-in stops
    int DeleteAcks = 1;
    int MaxRequests = 100;
    int MaxSeconds = 300;
    DpsScenario Dps; // requests under "/dps"
};

// Reads a scenario file: one "key value" a line, '#' starts a comment. Keys: poll-interval, endpoint,
// polls, final, first-is-final, raised-by, error-number, error-text, message-count,
// business NUMBER LOCATION TEXT..., list CLASS TIMESTAMP STATUS CORRELATIONID, list-error NUMBER,
// poll-correlation ID|none, final-bytes N, announce-length yes|no, cut-off yes|no, hold-open yes|no,
// delete-acks, max-requests,
// max-seconds, and the DPS service's keys (ReadDpsScenarioLine).
Scenario ReadScenario(const std::string& text);

struct SeenRequest {
    std::string Path;
    std::string Body;
    std::string Headers; // the request line and headers as received
};

class StandInGateway {
  public:
    StandInGateway(Scenario scenario, const std::filesystem::path& certificateFolder);
    ~StandInGateway();
    // Listens on 127.0.0.1 (port 0: any free one) and serves in a thread of its own.
    void Start(int port = 0);
    void Stop();
    // Waits until the server ends by its bounds.
    void Wait();
    // Serves in this thread until the request or time bound is reached.
    void Serve();
    int Port() const { return port_; }
    std::string Url(const std::string& path = "/submission") const;
    std::vector<SeenRequest> Requests() const;
    // A notice the DPS service holds from now on.
    void AddDpsNotice(const DpsNotice& notice);
    // Called with each request as it arrives, before it is answered (set before Start).
    std::function<void(const SeenRequest&)> OnRequest;

  private:
    std::string Reply(const SeenRequest& request);
    std::string Envelope(const std::string& qualifier, const std::string& function,
                         const std::string& className, const std::string& correlationID,
                         const std::string& details, const std::string& body);

    Scenario scenario_;
    std::filesystem::path certificates_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
    std::map<std::string, int> pollsAnswered_;
    std::map<std::string, int> deleteAcks_;
    int submissions_ = 0;
};

} // namespace standin
