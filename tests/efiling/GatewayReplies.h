/*
 * Builds gateway reply documents as plain strings. Ack, Response and Error each make their own
 * fragments of XML and pass them through Envelope, which supplies the fixed header, class and
 * timestamp. Text is joined in without escaping, so a caller's & or < becomes part of the markup.
 */
#pragma once
// Gateway replies for the exchange tests, written as the Gateway writes them.
#include <string>
#include <vector>

namespace gatewaytest {

inline std::string Envelope(const std::string& qualifier, const std::string& correlationID,
                            const std::string& details, const std::string& errors = "",
                            const std::string& body = "<Body/>") {
    // The fragments land in different places: details inside MessageDetails, errors after the
    // empty Keys, and body after GovTalkDetails, so body must bring its own Body element.
    return "<?xml version='1.0' encoding='UTF-8'?><GovTalkMessage "
           "xmlns='http://www.govtalk.gov.uk/CM/envelope'>"
           "<EnvelopeVersion>2.0</EnvelopeVersion><Header><MessageDetails><Class>IR-PAYE-EOY</"
           "Class><Qualifier>" +
           qualifier + "</Qualifier><Function>submit</Function><CorrelationID>" + correlationID +
           "</CorrelationID>" + details +
           "<GatewayTimestamp>2008-04-20T10:15:30.456</GatewayTimestamp></MessageDetails></Header>"
           "<GovTalkDetails><Keys/>" +
           errors + "</GovTalkDetails>" + body + "</GovTalkMessage>";
}

// An acknowledgement; interval "none" leaves the attribute out.
inline std::string Ack(const std::string& id, const std::string& interval = "10",
                       const std::string& endPoint = "https://gateway.test/poll") {
    // An empty interval still writes PollInterval='', which differs from leaving the attribute
    // out.
    const std::string attribute = interval == "none" ? "" : " PollInterval='" + interval + "'";
    return Envelope("acknowledgement", id,
                    "<ResponseEndPoint" + attribute + ">" + endPoint + "</ResponseEndPoint>");
}

inline std::string Response(const std::string& id) {
    return Envelope("response", id, "", "", "<Body><SuccessResponse>Thank you</SuccessResponse></Body>");
}

struct Row {
    long Number;
    std::string Location;
    std::string Text;
};

// An error reply; rows make the business error list, count "none" leaves MessageCount out.
inline std::string Error(const std::string& raisedBy, long number, const std::string& text,
                         const std::vector<Row>& rows = {}, const std::string& count = "") {
    std::string body = "<Body/>";
    // With count "0" and no rows the list is still written, giving a MessageCount of 0 and no
    // errors.
    if (!rows.empty() || !count.empty()) {
        body = "<Body><ErrorResponse xmlns='http://www.govtalk.gov.uk/CM/errorresponse'>";
        // A given count is sent as it stands, so it may disagree with the list: two rows with
        // count "5" announce 5.
        if (count != "none")
            body += "<Application><MessageCount>" + (count.empty() ? std::to_string(rows.size()) : count) +
                    "</MessageCount></Application>";
        for (const Row& r : rows)
            body += "<Error><RaisedBy>Department</RaisedBy><Number>" + std::to_string(r.Number) +
                    "</Number><Type>business</Type><Text>" + r.Text + "</Text><Location>" + r.Location +
                    "</Location></Error>";
        body += "</ErrorResponse></Body>";
    }
    // The fatal error is written whether or not there are rows.
    return Envelope("error", "X", "",
                    "<GovTalkErrors><Error><RaisedBy>" + raisedBy + "</RaisedBy><Number>" +
                        std::to_string(number) + "</Number><Type>fatal</Type><Text>" + text +
                        "</Text></Error></GovTalkErrors>",
                    body);
}

} // namespace gatewaytest
