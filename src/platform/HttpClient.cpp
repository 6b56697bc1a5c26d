/*
 * Sends one HTTPS POST at a time through a libcurl multi handle, which moves only while the caller
 * is inside Advance. Start clears the last result and sets up a fresh easy handle; Advance drives
 * it, and libcurl hands arriving bytes to Collect, which gathers them in the result. Once libcurl
 * reports the end, Advance fills in the outcome and releases the handle, and the result stays
 * readable until the next Start.
 */
#include "platform/HttpClient.h"

#include <csignal>
#include <curl/curl.h>
#include <mutex>

namespace platform {

namespace {

// Runs once however many transfers are made. Ignoring SIGPIPE holds for the whole process, not
// just for libcurl.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // libcurl is told to leave signals alone (it runs beside the screens), so a server that closes
        // while a request is still being sent would raise SIGPIPE; the failed write is reported instead.
        std::signal(SIGPIPE, SIG_IGN);
    });
}

// While a request runs libcurl holds pointers to this object, body_ and error_, so they must stay
// in place until Release.
class CurlTransfer : public HttpTransfer {
  public:
    explicit CurlTransfer(HttpSettings settings) : settings_(std::move(settings)) {
        GlobalInit();
        multi_ = curl_multi_init();
    }
    ~CurlTransfer() override {
        // The easy handle has to leave the multi handle before that is cleaned up.
        Cancel();
        curl_multi_cleanup(multi_);
    }

    void Start(const HttpRequest& request) override {
        // Comes before the reset, because stopping a running request writes an error into the old
        // result.
        Cancel();
        result_ = HttpResult{};
        tooLarge_ = false;
        // CURLOPT_POSTFIELDS keeps only the pointer, so the body is copied here; the caller's
        // request may go away after Start.
        body_ = request.Body;
        easy_ = curl_easy_init();
        // running_ stays false, so the next Advance returns true at once and Result gives this
        // error.
        if (!easy_ || !multi_) {
            result_.Error = "The Internet transfer could not be set up.";
            return;
        }
        for (const std::string& h : request.Headers)
            headers_ = curl_slist_append(headers_, h.c_str());
        headers_ = curl_slist_append(headers_, "Content-Type: text/xml; charset=UTF-8");
        // An empty Expect header stops libcurl from asking for "100 Continue" and waiting for it
        // before it sends a larger body.
        headers_ = curl_slist_append(headers_, "Expect:");
        curl_easy_setopt(easy_, CURLOPT_URL, request.Url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body_.size()));
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::Collect);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        // A reply announced as too large is refused before any of it is read.
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.MaxReplyBytes));
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, settings_.ConnectTimeoutSeconds);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT, settings_.RequestTimeoutSeconds);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        if (!settings_.CaFile.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, settings_.CaFile.c_str());
        // libcurl may fail without writing a text, and an old one would then be reported as the
        // cause.
        error_[0] = '\0';
        curl_multi_add_handle(multi_, easy_);
        running_ = true;
    }

    // Returns true at once when nothing runs. Otherwise it works once, waits up to waitMs for
    // network activity if the request is unfinished, and works again; with waitMs 0 it does not
    // wait.
    bool Advance(int waitMs) override {
        if (!running_) return true;
        int still = 0;
        curl_multi_perform(multi_, &still);
        if (still > 0 && waitMs > 0) {
            curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
            curl_multi_perform(multi_, &still);
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE || msg->easy_handle != easy_) continue;
            // The message and the handle's figures must be read before Release, which ends the
            // life of both.
            const CURLcode code = msg->data.result;
            if (code == CURLE_OK) {
                // Completed means the exchange ended, not that the server agreed: a reply with
                // status 500 arrives here too.
                result_.Completed = true;
                curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result_.Status);
            } else if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
                // Reached in two ways: Collect stopped a reply that grew past the limit, or
                // libcurl refused one whose announced length was over it.
                result_.TooLarge = true;
                result_.Body.clear();
                result_.Body.shrink_to_fit();
                result_.Error = "The reply was larger than " + ReplyLimitText(settings_.MaxReplyBytes) +
                                ", far more than any real reply, and was not read.";
            } else {
                result_.Error = error_[0] ? error_ : curl_easy_strerror(code);
                // The request and its whole body went out before the failure: the reply broke off.
                long requestBytes = 0;
                curl_off_t bodyBytes = 0;
                curl_easy_getinfo(easy_, CURLINFO_REQUEST_SIZE, &requestBytes);
                curl_easy_getinfo(easy_, CURLINFO_SIZE_UPLOAD_T, &bodyBytes);
                // With a body of 500 bytes, 500 uploaded gives true and 300 gives false. The test
                // on requestBytes keeps an empty body from counting as sent when no request went
                // out.
                result_.RequestSent = requestBytes > 0 && bodyBytes == static_cast<curl_off_t>(body_.size());
            }
            Release();
            return true;
        }
        return false;
    }

    bool Running() const override { return running_; }
    HttpResult Result() const override { return result_; }

    void Cancel() override {
        // A request that has already ended keeps its result, as running_ is then false.
        if (running_ && result_.Error.empty()) result_.Error = "The request was stopped.";
        Release();
    }

  private:
    // Keeps what arrives up to the limit; past it the transfer is stopped.
    static size_t Collect(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<CurlTransfer*>(user);
        const size_t n = size * count;
        // A reply of exactly the limit is kept; one byte more is refused. Returning 0 for a
        // non-empty block makes libcurl end the transfer with a write error.
        if (self->result_.Body.size() + n > self->settings_.MaxReplyBytes) {
            self->tooLarge_ = true;
            return 0;
        }
        self->result_.Body.append(data, n);
        return n;
    }

    // May be called repeatedly, since each pointer is nulled once freed. The header list goes
    // after the easy handle, which refers to it.
    void Release() {
        if (easy_) {
            curl_multi_remove_handle(multi_, easy_);
            curl_easy_cleanup(easy_);
            easy_ = nullptr;
        }
        if (headers_) {
            curl_slist_free_all(headers_);
            headers_ = nullptr;
        }
        running_ = false;
    }

    HttpSettings settings_;
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    HttpResult result_;
    char error_[CURL_ERROR_SIZE] = {};
    bool running_ = false;
    bool tooLarge_ = false;
};

} // namespace

// Uses the largest unit that divides evenly, so nothing is rounded: 4194304 gives "4 MB", 1572864
// gives "1536 KB" and 1536 gives "1536 bytes".
std::string ReplyLimitText(std::size_t bytes) {
    constexpr std::size_t MB = 1024 * 1024;
    if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::unique_ptr<HttpTransfer> MakeCurlTransfer(const HttpSettings& settings) {
    return std::make_unique<CurlTransfer>(settings);
}

HttpResult PostAndWait(HttpTransfer& transfer, const HttpRequest& request) {
    transfer.Start(request);
    // Advance does the waiting, up to 200 ms a round, so the empty loop does not spin while the
    // network is quiet.
    while (!transfer.Advance(200)) {
    }
    return transfer.Result();
}

} // namespace platform
