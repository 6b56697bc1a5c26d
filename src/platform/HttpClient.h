#pragma once
// HTTPS POST of a text body, one request at a time, advanced step by step so that a screen keeps
// answering while it waits and Cancel really stops the request. Certificates are always verified.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string Url;
    std::string Body;
    std::vector<std::string> Headers; // "Name: value"
};

// Far above any real reply; a larger one is refused before it fills the memory.
constexpr std::size_t DefaultMaxReplyBytes = 4 * 1024 * 1024;

struct HttpSettings {
    long ConnectTimeoutSeconds = 30;
    long RequestTimeoutSeconds = 120; // the whole exchange, reply included
    std::string CaFile;               // empty: the system's certificate store
    std::size_t MaxReplyBytes = DefaultMaxReplyBytes;
};

struct HttpResult {
    bool Completed = false; // false: the request failed (no connection, TLS, time-out, cancelled)
    long Status = 0;        // the HTTP status of a completed request
    std::string Body;       // what arrived, also after a failure or a forced end
    std::string Error;      // why it failed
    bool TooLarge = false;  // failed: the reply was larger than MaxReplyBytes (nothing of it is kept)
    bool RequestSent = false; // failed after the whole request had gone out: the reply broke off
};

// "4 MB": a reply limit as the operator reads it.
std::string ReplyLimitText(std::size_t bytes);

class HttpTransfer {
  public:
    virtual ~HttpTransfer() = default;
    // Starts a request; a request still running is cancelled first.
    virtual void Start(const HttpRequest& request) = 0;
    // Lets the request run for at most waitMs; true once it has ended (Result() then holds it).
    virtual bool Advance(int waitMs) = 0;
    virtual bool Running() const = 0;
    virtual HttpResult Result() const = 0;
    // Stops the request and closes its connection; nothing more arrives.
    virtual void Cancel() = 0;
};

// The libcurl transfer: TLS 1.2 or later, peer and host verified, no redirects followed.
std::unique_ptr<HttpTransfer> MakeCurlTransfer(const HttpSettings& settings);

// Runs a request to its end; for tools and tests that may block.
HttpResult PostAndWait(HttpTransfer& transfer, const HttpRequest& request);

} // namespace platform
