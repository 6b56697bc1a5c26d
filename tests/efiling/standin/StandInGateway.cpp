/*
 * Plays scripted HTTPS replies on the loopback address, one connection at a time, and keeps a copy
 * of each request it answers. ReadScenario turns text into the settings, Start opens the port and
 * runs Serve in a thread, and Serve reads a request, hands it to Reply and writes the text back.
 * Reply chooses between the DPS service, list, delete, poll and a new submission, counting polls
 * and deletes per correlation ID. The certificate files must exist before Serve runs, since it
 * loads them first and returns at once without them. The mutex guards the seen requests and the
 * scenario's notices, which other threads reach through Requests and AddDpsNotice while the server
 * runs.
 */
#include "standin/StandInGateway.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace standin {

namespace {
const char* Envelope_NS = "http://www.govtalk.gov.uk/CM/envelope";
const char* Error_NS = "http://www.govtalk.gov.uk/CM/errorresponse";

// The text of the first element named `name`, whatever blanks its start tag has.
std::string Element(const std::string& text, const std::string& name) {
    const size_t a = text.find("<" + name);
    if (a == std::string::npos) return "";
    const size_t gt = text.find('>', a);
    // An empty element such as <CorrelationID/> has no end tag of its own, so it is answered here
    // as empty, the same as a missing one.
    if (gt == std::string::npos || text[gt - 1] == '/') return "";
    const size_t b = text.find("</" + name + ">", gt);
    return b == std::string::npos ? "" : text.substr(gt + 1, b - gt - 1);
}
// Builds an extension from OpenSSL's text form of its value. The certificate is given as both
// issuer and subject because it signs itself. X509_add_ext stores its own copy, at the end for -1,
// so the extension is freed here.
void Add(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}
} // namespace

// Makes a new EC key and a certificate signed with that same key, replacing the PEM files of an
// earlier run. A client has to be given cert.pem as its authority, as no public one vouches for
// it.
void MakeCertificate(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    if (!key) throw std::runtime_error("no key");
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3, the version that may carry the extensions
    // added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(std::time(nullptr)));
    // Valid from an hour ago, so a client whose clock is a little behind still accepts it, until
    // two days (172800 seconds) from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 2L * 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name, which is what makes the certificate its own root.
    X509_set_issuer_name(cert, name);
    X509_set_pubkey(cert, key);
    Add(cert, NID_basic_constraints, "critical,CA:TRUE");
    // Clients that connect by address compare it with the IP entry here, so the common name alone
    // would not do.
    Add(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    Add(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    Add(cert, NID_ext_key_usage, "serverAuth");
    // The signature covers the fields and extensions, so it must come after the last of them is
    // set.
    X509_sign(cert, key, EVP_sha256());
    FILE* c = std::fopen((folder / "cert.pem").c_str(), "w");
    PEM_write_X509(c, cert);
    std::fclose(c);
    FILE* k = std::fopen((folder / "key.pem").c_str(), "w");
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}

// Keys left out keep the defaults of Scenario. A repeated key overwrites the earlier value, except
// business and list, which add an entry each time. An unknown key throws, and so does a number
// that cannot be read, so a misspelt scenario does not run with defaults.
Scenario ReadScenario(const std::string& text) {
    Scenario s;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The comment sign counts anywhere in a line, so no value can contain it.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        std::string rest;
        std::getline(words, rest);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.erase(0, 1);
        // The carriage return goes too, so files with Windows line ends give the same values;
        // "yes" would otherwise not compare equal.
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r'))
            rest.pop_back();
        std::istringstream r(rest);
        if (key == "poll-interval")
            s.PollInterval = rest;
        else if (key == "endpoint")
            s.ResponseEndPoint = rest;
        else if (key == "polls")
            s.Polls = std::stoi(rest);
        else if (key == "final")
            s.Final = rest;
        else if (key == "first-is-final")
            s.FirstIsFinal = rest == "yes";
        else if (key == "raised-by")
            s.RaisedBy = rest;
        else if (key == "error-number")
            s.ErrorNumber = std::stol(rest);
        else if (key == "error-text")
            s.ErrorText = rest;
        else if (key == "message-count")
            s.MessageCount = rest;
        else if (key == "business") {
            // Number and location are single words and the remainder is the text: "business 5001
            // /Pay Wrong total" gives 5001, "/Pay" and "Wrong total". The blank that separates
            // location and text is still in the stream and is dropped.
            ScenarioError e;
            r >> e.Number >> e.Location;
            std::getline(r, e.Text);
            if (!e.Text.empty() && e.Text.front() == ' ') e.Text.erase(0, 1);
            s.Errors.push_back(e);
        } else if (key == "list") {
            // The four values are split at blanks, so none may contain one, and the class must be
            // the bare word that Reply compares with.
            ListEntry e;
            r >> e.Class >> e.TimeStamp >> e.Status >> e.CorrelationID;
            s.List.push_back(e);
        } else if (key == "list-error")
            s.ListErrorNumber = std::stol(rest);
        else if (key == "poll-correlation")
            s.PollCorrelationID = rest;
        else if (key == "final-bytes")
            s.FinalBytes = std::stoul(rest);
        else if (key == "announce-length")
            s.AnnounceLength = rest != "no";
        else if (key == "cut-off")
            s.CutOff = rest == "yes";
        else if (key == "hold-open")
            s.HoldOpen = rest == "yes";
        else if (key == "delete-acks")
            s.DeleteAcks = std::stoi(rest);
        else if (key == "max-requests")
            s.MaxRequests = std::stoi(rest);
        else if (key == "max-seconds")
            s.MaxSeconds = std::stoi(rest);
        else if (key.rfind("dps-", 0) == 0 && ReadDpsScenarioLine(s.Dps, key, rest))
            continue;
        else
            throw std::runtime_error("Unknown scenario line: " + line);
    }
    return s;
}

// Only stores the settings; the certificate is not read until Serve starts.
StandInGateway::StandInGateway(Scenario scenario, const std::filesystem::path& certificateFolder)
    : scenario_(std::move(scenario)), certificates_(certificateFolder) {}

// Destroying a std::thread that is still joinable ends the process, so the thread is joined
// through Stop first.
StandInGateway::~StandInGateway() {
    Stop();
}

// The port is already listening when this returns, so a client may connect at once even if the
// thread has not reached accept yet.
void StandInGateway::Start(int port) {
    // A client that stops reading (a reply past its limit) closes while the reply is still being
    // written; the write then fails instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 8) != 0)
        throw std::runtime_error("The stand-in Gateway cannot listen.");
    // For port 0 the system picks the number, and it is read back here because Url and the poll
    // address in acknowledgements are built from it.
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, as Serve reads the listener and Reply reads the port without a lock.
    thread_ = std::thread([this] { Serve(); });
}

// Sets the flag, joins, and only then closes the listener, because Serve polls that descriptor
// until it ends. A second call finds nothing to join or close. The wait can last some seconds if a
// client is silent in the middle of a request.
void StandInGateway::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

// Joins without setting the stop flag, so it lasts until a bound of the scenario is reached. The
// listener stays open until Stop.
void StandInGateway::Wait() {
    if (thread_.joinable()) thread_.join();
}

// The port is known only after Start; before that the address has port 0.
std::string StandInGateway::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy made under the lock, so the caller can go through it while requests still arrive.
std::vector<SeenRequest> StandInGateway::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

// Reply holds the same lock while it reads the notices, so a new one is seen from the next request
// on and never halfway through a reply.
void StandInGateway::AddDpsNotice(const DpsNotice& notice) {
    std::lock_guard<std::mutex> lock(mutex_);
    scenario_.Dps.Notices.push_back(notice);
}

// Ends when Stop is called, when MaxRequests replies have been sent or when MaxSeconds have
// passed. These are looked at between connections, so one already accepted is finished first.
void StandInGateway::Serve() {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_file(ctx, (certificates_ / "cert.pem").c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, (certificates_ / "key.pem").c_str(), SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(ctx);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(scenario_.MaxSeconds);
    int served = 0;
    while (!stop_ && served < scenario_.MaxRequests && std::chrono::steady_clock::now() < until) {
        pollfd p{listener_, POLLIN, 0};
        // Waits at most 100 ms at a time, so that the stop flag and the deadline are looked at
        // even when nobody connects.
        if (::poll(&p, 1, 100) <= 0) continue;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        // Each read or write gives up after five seconds, so a silent client cannot hold up the
        // single serving thread for good.
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        SSL* ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            std::string in;
            char buf[4096];
            size_t headerEnd = std::string::npos, length = 0;
            while (true) {
                const int n = SSL_read(ssl, buf, sizeof buf);
                if (n <= 0) break;
                in.append(buf, static_cast<size_t>(n));
                // The end of the headers is looked for until found and the length is taken once.
                // Without a Content-Length the body counts as empty.
                if (headerEnd == std::string::npos &&
                    (headerEnd = in.find("\r\n\r\n")) != std::string::npos) {
                    // Header names may come in any case, so the search runs on a lower-case copy;
                    // the request keeps the headers as received.
                    std::string lower = in.substr(0, headerEnd);
                    for (char& ch : lower)
                        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                    const size_t cl = lower.find("content-length:");
                    length = cl == std::string::npos ? 0 : std::stoul(lower.substr(cl + 15));
                }
                // The 4 is the blank line's \r\n\r\n: headers ending at 200 with a length of 50
                // are complete at 254 bytes.
                if (headerEnd != std::string::npos && in.size() >= headerEnd + 4 + length) break;
            }
            // A connection that ends before its headers do gets no reply and does not count
            // towards MaxRequests. One that falls silent within the body is still answered, with
            // the part that came.
            if (headerEnd != std::string::npos) {
                SeenRequest request;
                const size_t sp = in.find(' ');
                // The path lies between the first two blanks of the request line: "POST /poll
                // HTTP/1.1" gives "/poll".
                request.Path = in.substr(sp + 1, in.find(' ', sp + 1) - sp - 1);
                request.Body = in.substr(headerEnd + 4, length);
                request.Headers = in.substr(0, headerEnd);
                const std::string body = Reply(request);
                // The length is that of the whole body even when CutOff sends half of it: a body
                // of 1000 bytes is announced as 1000 and stops after 500.
                const std::string length =
                    scenario_.AnnounceLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : "";
                const std::string out = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n" + length +
                                        "Connection: close\r\n\r\n" +
                                        (scenario_.CutOff ? body.substr(0, body.size() / 2) : body);
                SSL_write(ssl, out.data(), static_cast<int>(out.size()));
                ++served;
                // Nobody else is served while a connection is held open; the loop ends with Stop
                // or the deadline.
                while (scenario_.HoldOpen && !stop_ && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            SSL_shutdown(ssl);
        }
        // SSL_set_fd leaves the descriptor to the caller, so freeing the session does not close it
        // and that is done separately.
        SSL_free(ssl);
        ::close(fd);
    }
    SSL_CTX_free(ctx);
}

// Leaves the mark %ERRORS% in GovTalkDetails for Reply to replace. The arguments go in unescaped,
// so they must already be valid XML text.
std::string StandInGateway::Envelope(const std::string& qualifier, const std::string& function,
                                     const std::string& className, const std::string& correlationID,
                                     const std::string& details, const std::string& body) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GovTalkMessage xmlns=\"") + Envelope_NS +
           "\">\n<EnvelopeVersion>2.0</EnvelopeVersion>\n<Header><MessageDetails><Class>" + className +
           "</Class><Qualifier>" + qualifier + "</Qualifier><Function>" + function + "</Function>" +
           "<CorrelationID>" + correlationID + "</CorrelationID>" + details +
           "<GatewayTimestamp>2008-04-20T10:15:30.123</GatewayTimestamp></MessageDetails></Header>\n" +
           "<GovTalkDetails><Keys/>" + "%ERRORS%</GovTalkDetails>\n" + body + "</GovTalkMessage>\n";
}

std::string StandInGateway::Reply(const SeenRequest& request) {
    // Called before the lock is taken, so the callback may itself use Requests or AddDpsNotice
    // without a deadlock.
    if (OnRequest) OnRequest(request);
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.push_back(request);
    if (request.Path.rfind("/dps", 0) == 0) return DpsReply(scenario_.Dps, request.Path, request.Body);
    const std::string& b = request.Body;
    const std::string qualifier = Element(b, "Qualifier");
    const std::string function = Element(b, "Function");
    const std::string className = Element(b, "Class");
    std::string correlation = Element(b, "CorrelationID");
    // Swaps the eight characters of the mark for the error block, or for nothing. The text must
    // come from Envelope, as replace throws when the mark is absent.
    auto finish = [](std::string text, const std::string& errors) {
        const size_t at = text.find("%ERRORS%");
        return text.replace(at, 8, errors);
    };
    auto ack = [&](const std::string& id) {
        const std::string address =
            scenario_.ResponseEndPoint.empty() ? Url("/poll") : scenario_.ResponseEndPoint;
        const std::string interval =
            scenario_.PollInterval == "none" ? "" : " PollInterval=\"" + scenario_.PollInterval + "\"";
        return finish(Envelope("acknowledgement", function, className, id,
                               "<ResponseEndPoint" + interval + ">" + address + "</ResponseEndPoint>",
                               "<Body/>\n"),
                      "");
    };
    // The filler is an XML comment inside the root element, so the reply stays well formed. The
    // comment signs add 7 more: 400 bytes with FinalBytes 1000 become 1007.
    auto padded = [&](std::string text) {
        if (text.size() < scenario_.FinalBytes)
            text.insert(text.rfind("</GovTalkMessage>"),
                        "<!--" + std::string(scenario_.FinalBytes - text.size(), 'x') + "-->");
        return text;
    };
    auto unpadded = [&](const std::string& id) {
        if (scenario_.Final == "response")
            return finish(
                Envelope("response", function, className, id, "",
                         "<Body><SuccessResponse xmlns=\"http://www.inlandrevenue.gov.uk/SuccessResponse\">"
                         "<Message code=\"0000\">Thank you for your submission</Message>"
                         "</SuccessResponse></Body>\n"),
                "");
        if (scenario_.Final == "error") {
            std::string list;
            // Either errors or a message count brings an ErrorResponse, so a count can be sent
            // that disagrees with the errors, or has none beside it. With neither, only the
            // GovTalkErrors block in the header part tells of the error.
            if (!scenario_.Errors.empty() || !scenario_.MessageCount.empty()) {
                list = std::string("<Body><ErrorResponse xmlns=\"") + Error_NS + "\" SchemaVersion=\"2.0\">";
                if (scenario_.MessageCount != "none")
                    list += "<Application><MessageCount>" +
                            (scenario_.MessageCount.empty() ? std::to_string(scenario_.Errors.size())
                                                            : scenario_.MessageCount) +
                            "</MessageCount></Application>";
                for (const ScenarioError& e : scenario_.Errors)
                    list += "<Error><RaisedBy>Department</RaisedBy><Number>" + std::to_string(e.Number) +
                            "</Number><Type>business</Type><Text>" + e.Text + "</Text><Location>" +
                            e.Location + "</Location></Error>";
                list += "</ErrorResponse></Body>\n";
            } else {
                list = "<Body/>\n";
            }
            return finish(Envelope("error", function, className, id, "", list),
                          "<GovTalkErrors><Error><RaisedBy>" + scenario_.RaisedBy + "</RaisedBy><Number>" +
                              std::to_string(scenario_.ErrorNumber) + "</Number><Type>fatal</Type><Text>" +
                              scenario_.ErrorText + "</Text></Error></GovTalkErrors>");
        }
        return finish(Envelope(scenario_.Final, function, className, id, "", "<Body/>\n"), "");
    };
    auto final = [&](const std::string& id) { return padded(unpadded(id)); };

    if (function == "list") {
        // Takes what follows the last hyphen: "A-B-EOY" gives "EOY". Without a hyphen rfind gives
        // npos, which plus one is 0, so the whole class is used.
        const std::string word = className.substr(className.rfind('-') + 1);
        if (word == "EOY" && scenario_.ListErrorNumber != 0)
            return finish(
                Envelope("error", "list", className, "", "", "<Body/>\n"),
                "<GovTalkErrors><Error><RaisedBy>Gateway</RaisedBy><Number>" +
                    std::to_string(scenario_.ListErrorNumber) +
                    "</Number><Type>fatal</Type><Text>Authentication failure</Text></Error></GovTalkErrors>");
        std::string records;
        for (const ListEntry& e : scenario_.List)
            if (e.Class == word)
                records += "<StatusRecord><TimeStamp>" + e.TimeStamp + "</TimeStamp><CorrelationID>" +
                           e.CorrelationID + "</CorrelationID><TransactionID/><Status>" + e.Status +
                           "</Status></StatusRecord>";
        return finish(
            Envelope("response", "list", className, "", "",
                     "<Body><StatusReport><SenderID>ISV</SenderID>" + records + "</StatusReport></Body>\n"),
            "");
    }
    // Tested before the qualifier, so a poll whose function is delete counts here and not against
    // Polls. With DeleteAcks 1 the first request is acknowledged and the second removes the entry,
    // which later lists then leave out.
    if (function == "delete") {
        int& acks = deleteAcks_[correlation];
        if (acks < scenario_.DeleteAcks) {
            ++acks;
            return ack(correlation);
        }
        std::erase_if(scenario_.List, [&](const ListEntry& e) { return e.CorrelationID == correlation; });
        return finish(Envelope("response", "delete", className, correlation, "", "<Body/>\n"), "");
    }
    if (qualifier == "poll") {
        // Counted under the ID the client sent, whatever ID goes back. With Polls 2 the first two
        // polls are acknowledged, and the third and later ones get the final reply.
        int& answered = pollsAnswered_[correlation];
        const std::string& other = scenario_.PollCorrelationID;
        const std::string id = other.empty() ? correlation : other == "none" ? "" : other;
        if (answered < scenario_.Polls) {
            ++answered;
            return ack(id);
        }
        return final(id);
    }
    char id[40];
    // Twelve fixed characters and twenty digits make 32, which fits the buffer with its end mark.
    // The counter gives each submission an ID, and so poll and delete counts, of its own.
    std::snprintf(id, sizeof id, "A1B2C3D4E5F6%020d", ++submissions_);
    if (scenario_.FirstIsFinal) return final(id);
    return ack(id);
}

} // namespace standin
