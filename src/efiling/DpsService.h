#pragma once
// The client of HMRC's DPS web services: the three SOAP requests (token, retrieve, date to index),
// the reading of their replies, the notices taken out of a retrieve reply and the download that
// fetches the six data types into the notice store.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Dates.h"
#include "efiling/DpsMessageStore.h"
#include "efiling/DpsTexts.h"
#include "platform/HttpClient.h"
#include "platform/Prompter.h"
#include "platform/XmlDocument.h"
#include "store/PracticeSettings.h"

namespace efiling {

inline constexpr const char* SoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
// The namespace of HMRC's published DPS schema "Name/Version", e.g. "CodingNoticesP6P6B/2".
std::string DPSSchemaNamespace(const std::string& nameAndVersion);
std::string DPSWrapperNamespace();

// The notice elements a data type's replies carry, in reading order, with their schemas.
struct DPSNoticeElement {
    std::string Element;
    std::string Schema; // "Name/Version"
};
std::vector<DPSNoticeElement> DPSNoticeElements(const std::string& dataType);

// Where the requests go. $PAYROLL_DPS_ENDPOINT (https://host[:port]) stands for both hosts when set.
struct DPSServiceSettings {
    std::string LiveHost = "https://dps.hmrc.gov.uk";
    std::string TestHost = "https://dpstest.hmrc.gov.uk";
    std::string CaFile; // empty: the system's certificate store
    std::string TokenUrl(bool testService) const;
    std::string ServiceUrl(bool testService) const;
};
DPSServiceSettings DPSSettingsFromEnvironment();

// The namespace of the DPS operations, "/dpsauthentication" or "/dps", on the test service's domain.
std::string DPSOperationNamespace(const std::string& path);

// What the program's maker was issued: the vendor identifier and the test service's credentials,
// from the e-filing settings file beside the program.
struct DPSConfig {
    std::string VendorID;
    std::string TestUserName;
    std::string TestPassword;
    std::string TestEntity;
};
// Throws EfilingError when the file cannot be read or lacks a value.
DPSConfig LoadDPSConfig(const std::filesystem::path& file);

struct DPSIdentity {
    std::string UserName;
    std::string Password;
    std::string Entity; // tax office number "/" PAYE reference
    std::string VendorID;
    bool TestService = false;
};
// serviceMode as the data set keeps it: 0 live, 1 test service, 2 test in live (sent as live).
DPSIdentity DPSIdentityFor(int serviceMode, const store::PracticeSettings& practice, const DPSConfig& config);

// The request texts, UTF-8, every element on its own line ended by CR LF. The token is the element
// ReadDPSToken gave back.
std::string DPSRequestTokenText(const DPSIdentity& identity);
// A token reply with the token's text masked, for the copy kept in the data folder.
std::string DPSTokenReplyMasked(const std::string& reply);
std::string DPSRetrieveText(const DPSIdentity& identity, const std::string& token,
                            const std::string& dataType, std::int32_t got);
std::string DPSDateToIndexText(const DPSIdentity& identity, const std::string& token,
                               const std::string& dataType, const common::Date& date);
// The extra request headers; the transport always sends the XML content type itself.
std::vector<std::string> DPSRequestHeaders(bool testService);

// A reply that is not XML, or a SOAP fault (found by its Fault element).
bool DPSReplyFaulty(const platform::XmlDocument* reply);
// The security token of a token reply: the result's text unescaped once more must be exactly one
// well-formed element, which is given back written out again; nothing otherwise.
std::optional<std::string> ReadDPSToken(const platform::XmlDocument& reply);
// Characters outside ASCII as character references, so the text reads the same whatever code page
// reads it; nothing for malformed UTF-8.
std::optional<std::string> DPSCharacterReferences(const std::string& utf8);
// Letters a-z as A-Z (NI numbers, form types and references are compared so).
std::string DPSUpper(std::string text);

// A notice element written out on its own: pure ASCII (other characters as references), readable
// as a document of its own. Nothing when it cannot be.
std::optional<std::string> StandaloneNoticeXml(const platform::XmlNode& node);

using DPSPost = std::function<platform::HttpResult(const platform::HttpRequest&)>;

// One session with the service: the token is kept for every later request.
class DPSExchange {
  public:
    DPSExchange(DPSServiceSettings settings, DPSIdentity identity, DPSPost post,
                platform::Prompter& prompter);

    // Each call shows its own message when it fails.
    bool RequestToken();
    std::unique_ptr<platform::XmlDocument> Retrieve(const std::string& dataType, std::int32_t got);
    std::optional<std::int32_t> DateToIndex(const std::string& dataType, const common::Date& date);

    const std::string& Token() const { return token_; }
    void SetToken(std::string token) { token_ = std::move(token); }
    // Keeps the practice's copies in `data`: the token request in Soap.xml with the password masked, and
    // each reply in ReplyBuffer (the token masked). Without it no copy is kept.
    void KeepCopiesIn(const store::DataSet& data) { data_ = &data; }
    const DPSIdentity& Identity() const { return identity_; }
    platform::Prompter& Prompter() { return prompter_; }

  private:
    // The reply, or nothing once the failure (or the too-large notice) has been shown.
    std::optional<platform::HttpResult> Send(const std::string& url, const std::string& body,
                                             const GatewayMessage& failure, bool holdsToken = false);
    void Show(const GatewayMessage& m);

    DPSServiceSettings settings_;
    DPSIdentity identity_;
    DPSPost post_;
    platform::Prompter& prompter_;
    std::string token_;
    const store::DataSet* data_ = nullptr;
};

// The notices of `nodes` as records of `dataType`, appended to `out`. A notice whose text will not fit
// the record is left out and named in `refused`. False when a notice cannot be read.
bool ExtractDPSMessages(const std::string& dataType, const std::vector<platform::XmlNode>& nodes,
                        const common::Date& today, std::vector<DPSMessageRecord>& out,
                        std::vector<std::string>& refused);

struct DPSDownloadResult {
    bool Failed = false; // its message has been shown
    bool AnyItems = false;
    int Added = 0;
    DPSHighWaterMarks Marks{};
    std::vector<std::string> Refused; // notices too long to keep
};

// Fetches the six data types after `from`, merges the new notices into `list`, writes the store and
// then the raised marks (into `practice` too). On a failure nothing is written and `list` and
// `practice` are as they were.
DPSDownloadResult DownloadDPSMessages(DPSExchange& exchange, const store::DataSet& data, DPSMessageList& list,
                                      store::PracticeSettings& practice, const DPSHighWaterMarks& from,
                                      const common::Date& today);

// The refresh screen's date: nothing when it will do, else the message that refuses it.
std::optional<GatewayMessage> CheckRefreshDate(const std::string& text, const common::Date& today);
// Sets the marks from the date, one data type at a time, and downloads from them. Once the download
// has succeeded the marks are saved, even when it brought nothing.
DPSDownloadResult RefreshDPSMessages(DPSExchange& exchange, const store::DataSet& data, DPSMessageList& list,
                                     store::PracticeSettings& practice, const common::Date& from,
                                     const common::Date& today);

} // namespace efiling
