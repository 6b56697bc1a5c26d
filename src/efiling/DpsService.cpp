/*
 * Talks to the HMRC notice service over SOAP and turns its replies into stored message records. An
 * exchange first obtains a token with RequestToken; Retrieve and DateToIndex then put that token,
 * held in the exchange, into their own requests. A download walks the data types, reads the
 * notices after each type's high water mark, and saves notices and marks together only once every
 * type has been read. A refresh first asks the service which mark belongs to a date and then runs
 * the same download from there. Failures are shown to the user where they occur, so callers mostly
 * just stop.
 */
#include "efiling/DpsService.h"

#include <cstdlib>
#include <exception>
#include <limits>

#include "efiling/DpsNoticePages.h"
#include "efiling/Identity.h"
#include "efiling/MessageText.h"
#include "efiling/ReplyCopy.h"
#include "platform/ProfileFile.h"
#include "platform/TextEncoding.h"
#include "store/FixedText.h"

namespace efiling {

namespace {

const char* SoapEncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";
const char* XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
const char* XsdNamespace = "http://www.w3.org/2001/XMLSchema";
const char* WsseNamespace =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
const DPSServiceSettings BuiltIn;

// "https://host[:port]" without a path.
std::string ServiceOrigin(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

// The two services write the envelope with different prefixes. The prefix matters because
// HasElementNamed compares names as written, not by namespace.
std::string EnvelopeTag(bool testService) {
    return testService ? "SOAP-ENV:Envelope" : "env:Envelope";
}

// XPath's name() is the name with its prefix as it stands in the reply. The name is put between
// single quotes unescaped, so it must not contain one.
bool HasElementNamed(const platform::XmlDocument& doc, const std::string& qualifiedName) {
    return doc.SelectOne("//*[name()='" + qualifiedName + "']").has_value();
}

// A whole number of at most 32 bits, blanks around it allowed.
std::optional<std::int32_t> WholeNumber(const std::string& text) {
    const std::string t = store::Trim(text);
    // Eleven characters is the length of "-2147483648", the longest value that fits. The limit
    // also keeps strtoll well inside its own range, so the comparison below sees the true number.
    if (t.empty() || t.size() > 11) return std::nullopt;
    char* end = nullptr;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    // Anything left after the digits refuses the text: "12a" stops at the "a", and a lone "-" is
    // not converted at all, so the end stays on the "-".
    if (*end != '\0' || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

} // namespace

// Rewrites UTF-8 as ASCII by turning each longer sequence into a hexadecimal reference, and gives
// nothing when a sequence is malformed. The bytes C3 A9 become "&#xE9;": C3 leaves 3, which
// shifted by six bits and joined with 29 makes E9. ASCII is copied unchanged, markup included, so
// this can be run over whole XML.
std::optional<std::string> DPSCharacterReferences(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow. A continuation byte with no lead (80 to BF)
        // and bytes from F8 up give -1 and are refused, as is a sequence that runs past the end of
        // the text.
        const int extra = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) return std::nullopt;
        unsigned long cp = c & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        char ref[16];
        std::snprintf(ref, sizeof ref, "&#x%lX;", cp);
        out += ref;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Only a to z change, whatever the locale, so the bytes of multi-byte characters stay intact.
std::string DPSUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

namespace {

std::string Cp1252(const std::string& utf8) {
    return platform::Utf8ToCp1252(utf8);
}

} // namespace

std::string DPSSchemaNamespace(const std::string& nameAndVersion) {
    return "http://www.govtalk.gov.uk/taxation/" + nameAndVersion;
}

std::string DPSWrapperNamespace() {
    return DPSSchemaNamespace("DPSwrapper/1");
}

// The elements, each with its schema, under which notices of a data type arrive. An unknown type
// gives an empty list. ExtractDPSMessages takes the first entry without checking for types whose
// notices carry a name, so a new type of that sort must be entered here too.
std::vector<DPSNoticeElement> DPSNoticeElements(const std::string& dataType) {
    if (dataType == "P6") return {{"CodingNoticesP6P6B", "CodingNoticesP6P6B/2"}};
    if (dataType == "P9") return {{"CodingNoticeP9", "CodingNoticeP9/2"}};
    if (dataType == "SL1") return {{"StudentLoanStart", "StudentLoanStart/2"}};
    if (dataType == "SL2") return {{"StudentLoanEnd", "StudentLoanEnd/2"}};
    if (dataType == "AR") return {{"ReminderAR", "ReminderAR/2"}, {"ReminderARmn", "ReminderARmn/2"}};
    if (dataType == "NOT")
        return {
            {"P11DbNotif", "P11DbNotif/2"}, {"P35Notif", "P35Notif/2"}, {"IncentiveLetter", "Incentive/2"}};
    return {};
}

std::string DPSServiceSettings::TokenUrl(bool testService) const {
    return testService ? TestHost + "/dpsauthentication/dpsauthentication.jws"
                       : LiveHost + "/dpsauthentication/service";
}

std::string DPSServiceSettings::ServiceUrl(bool testService) const {
    return testService ? TestHost + "/dps/dps.jws" : LiveHost + "/dps/service";
}

// An endpoint set in the environment replaces both hosts. Only its origin is used, since TokenUrl
// and ServiceUrl add their own paths. A variable that is set but empty counts as not set.
DPSServiceSettings DPSSettingsFromEnvironment() {
    DPSServiceSettings s;
    if (const char* e = std::getenv("PAYROLL_DPS_ENDPOINT"); e && *e)
        s.LiveHost = s.TestHost = ServiceOrigin(e);
    if (const char* ca = std::getenv("PAYROLL_GATEWAY_CA"); ca && *ca) s.CaFile = ca;
    return s;
}

std::string DPSOperationNamespace(const std::string& path) {
    // The built-in test host, never an address put in its place: the namespace names the service.
    std::string host = BuiltIn.TestHost.substr(BuiltIn.TestHost.find("://") + 3);
    return "https://" + host.substr(host.find('.') + 1) + path;
}

// The test service's values are required whichever service is used later: a missing or blank one
// throws, naming the key. The values in the returned list are matched to the fields of DPSConfig
// by position, so their order must follow that type.
DPSConfig LoadDPSConfig(const std::filesystem::path& file) {
    const EfilingConfig efiling = LoadEfilingConfig(file);
    const platform::ProfileFile profile = platform::ProfileFile::Load(file);
    auto need = [&](const char* key) {
        const std::string value = store::Trim(profile.Get("DPSTestService", key, ""));
        if (value.empty())
            throw EfilingError("The e-filing settings file " + file.filename().string() +
                               " has no DPSTestService " + key + ".");
        return value;
    };
    return {efiling.VendorID, need("UserName"), need("Password"), need("Entity")};
}

// Mode 1 takes the test account from the settings file; any other mode takes the practice's own
// gateway account. The live entity joins the two trimmed parts with a slash, so office "123" and
// reference "A45" give "123/A45".
DPSIdentity DPSIdentityFor(int serviceMode, const store::PracticeSettings& practice,
                           const DPSConfig& config) {
    DPSIdentity id;
    id.VendorID = config.VendorID;
    if (serviceMode == 1) {
        id.TestService = true;
        id.UserName = config.TestUserName;
        id.Password = config.TestPassword;
        id.Entity = config.TestEntity;
    } else {
        id.UserName = practice.GatewayUserID;
        id.Password = practice.GatewayPassword;
        id.Entity = store::Trim(practice.TaxOfficeNumber) + "/" + store::Trim(practice.EmployerPAYEReference);
    }
    return id;
}

namespace {

// Leaves the Envelope, Header and Security elements open. The caller writes the credentials at
// level 3 and must then close all three itself.
void SoapEnvelopeStart(OutgoingXML& x) {
    x.Line(0, std::string("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + SoapEnvelopeNamespace +
                  "\" xmlns:SOAP-ENC=\"" + SoapEncodingNamespace + "\" xmlns:xsi=\"" + XsiNamespace +
                  "\" xmlns:xsd=\"" + XsdNamespace + "\">");
    x.Line(1, "<SOAP-ENV:Header>");
    x.Line(2, std::string("<wsse:Security xmlns:wsse=\"") + WsseNamespace + "\">");
}

// The frame shared by the retrieve and date requests, which differ only in the operation's name
// and the elements of the tail. The tail is written after dataType in the order given.
std::string ServiceRequest(const DPSIdentity& id, const std::string& token, const std::string& operation,
                           const std::string& dataType,
                           const std::vector<std::pair<std::string, std::string>>& tail) {
    OutgoingXML x;
    x.Line(0, "<?xml version='1.0' encoding='UTF-8' ?>");
    SoapEnvelopeStart(x);
    // The token is already a complete XML element, as ReadDPSToken returned it, so it is written
    // as a line of markup and not as the text of an element.
    x.Line(3, token);
    x.Line(2, "</wsse:Security>");
    x.Line(1, "</SOAP-ENV:Header>");
    x.Line(1, "<SOAP-ENV:Body>");
    x.Line(2, "<m:" + operation + " xmlns:m=\"" + DPSOperationNamespace("/dps") + "\">");
    x.Element(3, "m:version", "1");
    x.Element(3, "m:vendorID", id.VendorID);
    x.Element(3, "m:service", "PAYE");
    x.Element(3, "m:entityType", "EmpRef");
    x.Element(3, "m:entity", id.Entity);
    x.Element(3, "m:dataType", dataType);
    for (const auto& [name, value] : tail)
        x.Element(3, name, value);
    x.Line(2, "</m:" + operation + ">");
    x.Line(1, "</SOAP-ENV:Body>");
    x.Line(0, "</SOAP-ENV:Envelope>");
    return x.Utf8();
}

} // namespace

// The only request that carries the user name and password; later ones carry the token obtained
// with it. RequestToken also calls this with a masked identity to make the copy it keeps.
std::string DPSRequestTokenText(const DPSIdentity& id) {
    OutgoingXML x;
    x.Line(0, "<?xml version='1.0' encoding='utf-8'?>");
    SoapEnvelopeStart(x);
    x.Line(3, "<wsse:UsernameToken>");
    x.Element(4, "wsse:Username", id.UserName);
    x.Element(4, "wsse:Password", id.Password);
    x.Line(3, "</wsse:UsernameToken>");
    x.Line(2, "</wsse:Security>");
    x.Line(1, "</SOAP-ENV:Header>");
    x.Line(1, "<SOAP-ENV:Body>");
    x.Line(2, "<m:DPSrequestToken xmlns:m=\"" + DPSOperationNamespace("/dpsauthentication") + "\">");
    x.Element(3, "m:version", "1");
    x.Element(3, "m:vendorID", id.VendorID);
    x.Line(2, "</m:DPSrequestToken>");
    x.Line(1, "</SOAP-ENV:Body>");
    x.Line(0, "</SOAP-ENV:Envelope>");
    return x.Utf8();
}

// Works on the plain text, so a reply that is not well-formed XML can be masked too. It replaces
// what lies between the end of the first tag named DPSrequestTokenResult and the next "<": ">abc<"
// becomes ">********<". A reply without that tag, or with nothing in it, comes back unchanged.
std::string DPSTokenReplyMasked(const std::string& reply) {
    const size_t name = reply.find("DPSrequestTokenResult");
    const size_t open = name == std::string::npos ? name : reply.find('>', name);
    const size_t close = open == std::string::npos ? open : reply.find('<', open);
    if (close == std::string::npos || close == open + 1) return reply;
    return reply.substr(0, open + 1) + "********" + reply.substr(close);
}

// The mark reached so far goes out as m:got, which is how a download continues from the previous
// one.
std::string DPSRetrieveText(const DPSIdentity& id, const std::string& token, const std::string& dataType,
                            std::int32_t got) {
    return ServiceRequest(id, token, "DPSretrieve", dataType,
                          {{"m:got", std::to_string(got)}, {"m:nItems", "0"}});
}

std::string DPSDateToIndexText(const DPSIdentity& id, const std::string& token, const std::string& dataType,
                               const common::Date& date) {
    char iso[16];
    // Month and day are padded with zeros: 2 September 2005 is sent as "2005-09-02".
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return ServiceRequest(id, token, "DPSdate2index", dataType, {{"m:date", iso}});
}

std::vector<std::string> DPSRequestHeaders(bool testService) {
    // Only live requests carry a SOAPAction header, and its value is an empty quoted string.
    if (testService) return {};
    return {"SOAPAction: \"\""};
}

// No document counts as faulty, so callers can pass the result of a parse directly and use the
// document once this returns false. The cast is there because registering the prefix needs a
// document that is not const.
bool DPSReplyFaulty(const platform::XmlDocument* reply) {
    if (!reply) return true;
    platform::XmlDocument& doc = const_cast<platform::XmlDocument&>(*reply);
    doc.RegisterNamespace("soapfault", SoapEnvelopeNamespace);
    return doc.SelectOne("//soapfault:Fault").has_value();
}

// Takes the token out of the reply as one XML element, ready to be put into the Security header of
// later requests. Gives nothing when the result is missing, cannot be parsed or holds more than
// that element.
std::optional<std::string> ReadDPSToken(const platform::XmlDocument& reply) {
    platform::XmlDocument& doc = const_cast<platform::XmlDocument&>(reply);
    doc.RegisterNamespace("ns", DPSOperationNamespace("/dpsauthentication"));
    const auto result = doc.SelectOne("//ns:DPSrequestTokenResult");
    if (!result) return std::nullopt;
    // The result's text is the token once more escaped: read it as the content of a wrapper that knows
    // the Security header's prefix, and take it only when it is exactly one element.
    const auto inner = platform::XmlDocument::Parse(std::string("<DummyTag xmlns:wsse=\"") + WsseNamespace +
                                                    "\">" + result->Text() + "</DummyTag>");
    if (!inner) return std::nullopt;
    // Two parses are needed. In the first the token's "&lt;" and "&gt;" are still text and become
    // plain characters; the second reads those characters as markup.
    const auto unescaped =
        platform::XmlDocument::Parse(std::string("<DummyTag xmlns:wsse=\"") + WsseNamespace + "\">" +
                                     inner->TextOf("/DummyTag") + "</DummyTag>");
    if (!unescaped) return std::nullopt;
    // Comments, processing instructions, a second element or text beside the token refuse it.
    // Blanks around it are allowed and are left behind, since only the element itself is returned.
    if (unescaped->Select("/DummyTag/*").size() != 1 ||
        unescaped->Select("/DummyTag/comment()").size() != 0 ||
        unescaped->Select("/DummyTag/processing-instruction()").size() != 0)
        return std::nullopt;
    for (const auto& text : unescaped->Select("/DummyTag/text()"))
        if (!store::Trim(text.Text()).empty()) return std::nullopt;
    return DPSCharacterReferences(unescaped->Select("/DummyTag/*").front().Xml());
}

// Parses the notice again by itself, apart from the reply it came in. ExtractDPSMessages relies on
// this: it later parses the same text and uses the document without checking it.
std::optional<std::string> StandaloneNoticeXml(const platform::XmlNode& node) {
    auto text = DPSCharacterReferences(node.Xml());
    if (!text || text->empty()) return std::nullopt;
    if (!platform::XmlDocument::Parse(*text)) return std::nullopt;
    return text;
}

DPSExchange::DPSExchange(DPSServiceSettings settings, DPSIdentity identity, DPSPost post,
                         platform::Prompter& prompter)
    : settings_(std::move(settings)), identity_(std::move(identity)), post_(std::move(post)),
      prompter_(prompter) {}

void DPSExchange::Show(const GatewayMessage& m) {
    prompter_.Tell(m.Title, m.Text, m.IconShown);
}

// Returns the reply only when it completed and, if a data folder is set, a copy of it could be
// kept. A copy that cannot be written therefore stops the exchange even though the reply arrived.
// Each way of returning nothing has shown its message already, so callers add none. With
// holdsToken the copy is masked, while the caller still gets the full body.
std::optional<platform::HttpResult> DPSExchange::Send(const std::string& url, const std::string& body,
                                                      const GatewayMessage& failure, bool holdsToken) {
    platform::HttpResult r = post_({url, body, DPSRequestHeaders(identity_.TestService)});
    if (r.Completed) {
        std::string why;
        if (data_ && !KeepReplyCopy(*data_, holdsToken ? DPSTokenReplyMasked(r.Body) : r.Body, &why)) {
            Show(ReplyNotKeptMessage(why));
            return std::nullopt;
        }
        return r;
    }
    // A reply refused as too large did arrive: saying the contact failed would mislead.
    Show(r.TooLarge ? TransportFailureMessage(GatewayRequestKind::CheckStatus, r) : failure);
    return std::nullopt;
}

// Must succeed before Retrieve or DateToIndex is called, as both send the token stored here. On
// failure the stored token is left as it was.
bool DPSExchange::RequestToken() {
    // The request holds the password: the copy kept has it masked.
    if (data_) {
        DPSIdentity masked = identity_;
        masked.Password = "********";
        try {
            data_->Handle().WriteWhole(data_->Name("Soap.xml"), DPSRequestTokenText(masked));
        } catch (const std::exception&) {
            // Only a copy for the records: the request goes all the same.
        }
    }
    const auto reply = Send(settings_.TokenUrl(identity_.TestService), DPSRequestTokenText(identity_),
                            TransportFailureMessage(GatewayRequestKind::CheckStatus), true);
    if (!reply) return false;
    const auto doc = platform::XmlDocument::Parse(reply->Body);
    std::optional<std::string> token;
    // The fault check comes first because it also covers a reply that did not parse, when there is
    // no document to read.
    if (!DPSReplyFaulty(doc.get())) token = ReadDPSToken(*doc);
    if (!token) {
        Show(DPSCredentialsMessage());
        return false;
    }
    token_ = *token;
    return true;
}

// Returns the parsed reply, owned by the caller, or null after a message. The checks run from the
// general to the particular: transport, SOAP fault, the envelope expected of this service, then an
// error reported inside the wrapper, whose description is shown.
std::unique_ptr<platform::XmlDocument> DPSExchange::Retrieve(const std::string& dataType, std::int32_t got) {
    const auto reply =
        Send(settings_.ServiceUrl(identity_.TestService), DPSRetrieveText(identity_, token_, dataType, got),
             DPSTransportFailureMessage(dataType));
    if (!reply) return nullptr;
    auto doc = platform::XmlDocument::Parse(reply->Body);
    if (DPSReplyFaulty(doc.get())) {
        Show(DPSAfterAuthenticationMessage(""));
        return nullptr;
    }
    // A reply can be well-formed XML and still not be the service's answer; the envelope's name as
    // written decides that.
    if (!HasElementNamed(*doc, EnvelopeTag(identity_.TestService))) {
        Show(DPSPositionMessage(DPSStageText(dataType)));
        return nullptr;
    }
    doc->RegisterNamespace("ns", DPSWrapperNamespace());
    if (const auto error = doc->SelectOne("//ns:DPSerror")) {
        Show(DPSAfterAuthenticationMessage(store::Trim(error->Attribute("description"))));
        return nullptr;
    }
    return doc;
}

// Asks which mark belongs to a date for one data type. It gives a number only when the response
// element, the result element and a whole number of 32 bits are all there; otherwise a message is
// shown and nothing returned.
std::optional<std::int32_t> DPSExchange::DateToIndex(const std::string& dataType, const common::Date& date) {
    const auto reply =
        Send(settings_.ServiceUrl(identity_.TestService),
             DPSDateToIndexText(identity_, token_, dataType, date), DPSTransportFailureMessage(dataType));
    if (!reply) return std::nullopt;
    const auto doc = platform::XmlDocument::Parse(reply->Body);
    if (DPSReplyFaulty(doc.get())) {
        Show(DPSDateIndexMessage(dataType, ""));
        return std::nullopt;
    }
    if (!HasElementNamed(*doc, EnvelopeTag(identity_.TestService))) {
        Show(DPSDateIndexPositionMessage(dataType));
        return std::nullopt;
    }
    // Finds a faultcode in any namespace, whereas DPSReplyFaulty only knows a Fault in the SOAP
    // envelope's own.
    if (doc->SelectOne("//*[local-name()='faultcode']")) {
        Show(DPSDateIndexMessage(dataType, "Error when picking up response document."));
        return std::nullopt;
    }
    // The names are compared with their prefixes, and the two services use different ones.
    const std::string prefix = identity_.TestService ? "ns:" : "n1:";
    if (HasElementNamed(*doc, prefix + "DPSdate2indexResponse")) {
        if (const auto result = doc->SelectOne("//*[name()='" + prefix + "DPSdate2indexResult']"))
            if (const auto mark = WholeNumber(result->Text())) return mark;
    }
    Show(DPSDateIndexPositionMessage(dataType));
    return std::nullopt;
}

// Appends a record to out for each notice it can keep. False means a sequence number was present
// but not a whole number; records made before it remain in out, so the caller has to discard them.
// A notice that cannot be stored does not stop the run: it is listed in refused by type and
// sequence number.
bool ExtractDPSMessages(const std::string& dataType, const std::vector<platform::XmlNode>& nodes,
                        const common::Date& today, std::vector<DPSMessageRecord>& out,
                        std::vector<std::string>& refused) {
    // For these two types no name is looked up and a dash is shown instead.
    const bool anonymous = dataType == "AR" || dataType == "NOT";
    for (const platform::XmlNode& node : nodes) {
        DPSMessageRecord r;
        store::SetInUse(r.InUse, true);
        r.DataType.Set(dataType);
        // For student loan notices the data type serves as the form type; the others carry theirs
        // in an attribute.
        if (dataType == "SL1" || dataType == "SL2")
            r.FormType.Set(dataType);
        else
            r.FormType.Set(Cp1252(store::Trim(node.Attribute("FormType"))));
        const std::string sequence = node.Attribute("SequenceNumber");
        if (!sequence.empty()) {
            const auto n = WholeNumber(sequence);
            if (!n) return false;
            r.SequenceNumber = *n;
        }
        // A missing or unreadable issue date becomes today's. The text and the serial are both
        // made from this one date, so they agree.
        const common::Date issued = DPSNoticeDate(node.Attribute("IssueDate")).value_or(today);
        r.IssueDate.Set(common::FormatDate(issued));
        r.IssueDateSerial = common::DateSerial(issued);
        const auto xml = StandaloneNoticeXml(node);
        // The size is measured after characters were turned into references, so a notice can grow
        // past the width: "é" takes six characters as "&#xE9;".
        if (!xml || xml->size() > static_cast<size_t>(DPSNoticeXMLWidth)) {
            // Cut short it would no longer be XML: the notice is not kept at all.
            refused.push_back(dataType + " " + std::to_string(r.SequenceNumber));
            continue;
        }
        r.NoticeXML.Set(*xml);
        if (anonymous) {
            r.DisplayName.Set("-");
        } else {
            // A notice without a name is kept with the parts it has rather than stopping every download.
            const auto notice = platform::XmlDocument::Parse(*xml);
            // Each type that reaches this point has exactly one entry in the list, so the first
            // one is the notice's schema.
            notice->RegisterNamespace("ns", DPSSchemaNamespace(DPSNoticeElements(dataType).front().Schema));
            const std::string forename = Cp1252(store::Trim(notice->TextOf("//ns:Forename")));
            const std::string surname = Cp1252(store::Trim(notice->TextOf("//ns:Surname")));
            r.Forename.Set(forename);
            r.Surname.Set(surname);
            r.DisplayName.Set(forename + " " + surname);
        }
        out.push_back(r);
    }
    return true;
}

namespace {

// The marks are kept in the practice settings: settings that cannot be saved stop a fetch before HMRC is
// asked, or every notice would be fetched again at each try.
bool RefusedForUnsaveableSettings(DPSExchange& exchange, const store::PracticeSettings& practice) {
    const auto why = store::PracticeSettingsUnsaveable(practice);
    if (why) exchange.Prompter().Tell("Error", *why, platform::Icon::Error);
    return why.has_value();
}

} // namespace

// Gathers the notices of all types in memory first, so a failure at any type leaves the list and
// the saved marks untouched. The exchange must already hold a token. Added and Refused are not
// cleared on failure, so Failed has to be looked at before them.
DPSDownloadResult DownloadDPSMessages(DPSExchange& exchange, const store::DataSet& data, DPSMessageList& list,
                                      store::PracticeSettings& practice, const DPSHighWaterMarks& from,
                                      const common::Date& today) {
    DPSDownloadResult result;
    result.Marks = from;
    if (RefusedForUnsaveableSettings(exchange, practice)) {
        result.Failed = true;
        return result;
    }
    std::vector<DPSMessageRecord> fetched;
    // An empty stage means Retrieve has already told the user why. The marks go back to the
    // starting ones because earlier types may have moved theirs on.
    auto fail = [&](const std::string& stage) {
        if (!stage.empty()) {
            const GatewayMessage m = DPSPositionMessage(stage);
            exchange.Prompter().Tell(m.Title, m.Text, m.IconShown);
        }
        result.Failed = true;
        result.Marks = from;
        return result;
    };
    for (size_t i = 0; i < DPSDataTypes.size(); ++i) {
        const std::string type = DPSDataTypes[i];
        const auto reply = exchange.Retrieve(type, result.Marks[i]);
        if (!reply) return fail("");
        reply->RegisterNamespace("ns", DPSWrapperNamespace());
        const auto items = WholeNumber(reply->TextOf("//ns:NItemsReturned"));
        // A missing or unreadable count is treated as no notices, and the type keeps its mark.
        if (items.value_or(0) <= 0) continue;
        result.AnyItems = true;
        const auto mark = WholeNumber(reply->TextOf("//ns:HighWaterMark")).value_or(0);
        // Notices are taken only when the mark has moved on: from 40, a reply with mark 45 is read
        // and one with mark 40 is skipped. A missing mark counts as 0.
        if (result.Marks[i] >= mark) continue;
        result.Marks[i] = mark;
        for (const DPSNoticeElement& kind : DPSNoticeElements(type)) {
            // The prefix k is bound again for each kind, since each has its own schema namespace.
            reply->RegisterNamespace("k", DPSSchemaNamespace(kind.Schema));
            if (!ExtractDPSMessages(type, reply->Select("//k:" + kind.Element), today, fetched,
                                    result.Refused))
                return fail(DPSStageText(type));
        }
    }
    // When no type returned anything, nothing is saved here, not even the marks;
    // RefreshDPSMessages saves them itself in that case.
    if (!result.AnyItems) return result;
    try {
        // Merging is done on a copy, so an error while merging or saving the notices leaves the
        // caller's list as it was.
        DPSMessageList merged = list;
        result.Added = MergeDPSMessages(merged, fetched);
        // The notices first, the marks after them: a failure between the two only fetches them again.
        SaveDPSMessages(data, merged);
        list = std::move(merged);
        SaveDPSHighWaterMarks(data, result.Marks, practice);
    } catch (const std::exception&) {
        return fail(DPSSortingStage);
    }
    return result;
}

// Returns the message to show, or nothing when the date can be used. Blank text is tested before
// the format so that it gets its own message.
std::optional<GatewayMessage> CheckRefreshDate(const std::string& text, const common::Date& today) {
    const std::string t = store::Trim(text);
    if (t.empty()) return GatewayMessage{"Error", "You have failed to enter a date.", platform::Icon::Error};
    const auto date = common::ParseDate(t);
    if (!date)
        return GatewayMessage{
            "Error",
            "You have not entered the date in the correct format.  The date must be entered in the "
            "usual format - dd/mm/yyyy",
            platform::Icon::Error};
    // Both limits are themselves allowed: 2 September 2005 and today pass, 1 September 2005 and
    // tomorrow do not. The date here is written day, month, year.
    if (common::DateSerial(*date) < common::DateSerial({2, 9, 2005}))
        return GatewayMessage{
            "Error in date",
            "The date cannot be before 2/9/2005.  This is the earliest date that the HMRC message "
            "system will accept.  There were no messages to practices using this system before "
            "that date.",
            platform::Icon::Error};
    if (common::DateSerial(*date) > common::DateSerial(today))
        return GatewayMessage{"Error in date", "The date cannot be later than today's date.",
                              platform::Icon::Error};
    return std::nullopt;
}

// Finds the mark of every data type for the chosen date before downloading anything, so one that
// cannot be found stops the refresh with nothing changed. It needs a token already held, like the
// download.
DPSDownloadResult RefreshDPSMessages(DPSExchange& exchange, const store::DataSet& data, DPSMessageList& list,
                                     store::PracticeSettings& practice, const common::Date& from,
                                     const common::Date& today) {
    // DownloadDPSMessages makes this check too, but only after the marks would have been asked
    // for; here it comes before the service is contacted.
    if (RefusedForUnsaveableSettings(exchange, practice)) {
        DPSDownloadResult refused;
        refused.Failed = true;
        refused.Marks = practice.DPSHighWaterMark;
        return refused;
    }
    DPSHighWaterMarks marks{};
    for (size_t i = 0; i < DPSDataTypes.size(); ++i) {
        const auto mark = exchange.DateToIndex(DPSDataTypes[i], from);
        if (!mark) {
            DPSDownloadResult failed;
            failed.Failed = true;
            failed.Marks = practice.DPSHighWaterMark;
            return failed;
        }
        marks[i] = *mark;
    }
    DPSDownloadResult r = DownloadDPSMessages(exchange, data, list, practice, marks, today);
    // The download saves marks only when items came back. Here the marks themselves are new, taken
    // from the date, so they are saved even when no notices followed.
    if (!r.Failed && !r.AnyItems) {
        try {
            SaveDPSHighWaterMarks(data, r.Marks, practice);
        } catch (const std::exception&) {
            const GatewayMessage m = DPSPositionMessage(DPSSortingStage);
            exchange.Prompter().Tell(m.Title, m.Text, m.IconShown);
            r.Failed = true;
        }
    }
    return r;
}

} // namespace efiling
