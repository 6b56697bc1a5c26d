/*
 * Plays the notice service for tests, turning a request's path and body into the SOAP text of a
 * reply. Scenario lines are read first, one at a time, into a DpsScenario; DpsReply then only
 * reads it, so the same request gets the same answer however often it is sent. A client asks for a
 * token, may turn a date into an index, and then fetches the notices above an index. Requests are
 * searched as text and not parsed as XML, so element names and prefixes have to match exactly.
 */
#include "standin/DpsStandIn.h"

#include <algorithm>
#include <sstream>

namespace standin {

namespace {

const char* SoapNS = "http://schemas.xmlsoap.org/soap/envelope/";
const std::string Taxation = "http://www.govtalk.gov.uk/taxation/";

// Works through the input once, so the ampersands it adds are not escaped again in the same call.
// A second call does escape them, which DpsReply relies on for the token.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Returns the text of the first element written exactly as <name>, so an opening tag with
// attributes is not found. A missing or unclosed element gives an empty string. For
// "<m:got>5</m:got>" the text starts at 0 + 5 + 2 = 7 and its length is 8 - 0 - 5 - 2 = 1.
std::string DpsElement(const std::string& text, const std::string& name) {
    const size_t a = text.find("<" + name + ">");
    if (a == std::string::npos) return "";
    const size_t b = text.find("</" + name + ">", a);
    return b == std::string::npos ? "" : text.substr(a + name.size() + 2, b - a - name.size() - 2);
}

// Empty parts in the middle are kept, but one after a final separator is dropped: "a||b" gives
// three parts and "a|b|" gives two.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        out.push_back(part);
    return out;
}

// The body goes in as it is, so callers must have escaped any text in it. The prefix follows the
// scenario's mode, so a client has to cope with both.
std::string Envelope(const DpsScenario& s, const std::string& body) {
    const std::string p = s.TestService ? "SOAP-ENV" : "env";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + p + ":Envelope xmlns:" + p + "=\"" + SoapNS +
           "\"><" + p + ":Body>" + body + "</" + p + ":Body></" + p + ":Envelope>\n";
}

std::string Fault(const DpsScenario& s, const std::string& text) {
    const std::string p = s.TestService ? "SOAP-ENV" : "env";
    return Envelope(s, "<" + p + ":Fault><faultcode>" + p + ":Server</faultcode><faultstring>" +
                           Escape(text) + "</faultstring></" + p + ":Fault>");
}

// An absent key and an empty value look the same here; callers that need the difference ask
// Fields.count.
std::string Field(const DpsNotice& n, const std::string& key) {
    const auto it = n.Fields.find(key);
    return it == n.Fields.end() ? "" : it->second;
}

// The data type picks the element and schema where it settles them. For reminders the form type
// decides between the two forms, and for the remaining types it picks P35, P11Db or, failing both,
// the incentive letter.
std::string NoticeXml(const DpsNotice& n) {
    std::string element, schema;
    if (n.DataType == "P6")
        element = "CodingNoticesP6P6B", schema = "CodingNoticesP6P6B/2";
    else if (n.DataType == "P9")
        element = "CodingNoticeP9", schema = "CodingNoticeP9/2";
    else if (n.DataType == "SL1")
        element = "StudentLoanStart", schema = "StudentLoanStart/2";
    else if (n.DataType == "SL2")
        element = "StudentLoanEnd", schema = "StudentLoanEnd/2";
    else if (n.DataType == "AR")
        element = n.FormType.find("mn") != std::string::npos ? "ReminderARmn" : "ReminderAR",
        schema = element + "/2";
    else if (n.FormType == "P35")
        element = "P35Notif", schema = "P35Notif/2";
    else if (n.FormType == "P11Db")
        element = "P11DbNotif", schema = "P11DbNotif/2";
    else
        element = "IncentiveLetter", schema = "Incentive/2";
    std::string x = "<" + element + " xmlns=\"" + Taxation + schema + "\" FormType=\"" + Escape(n.FormType) +
                    "\" SequenceNumber=\"" + std::to_string(n.Sequence) + "\"";
    if (!n.IssueDate.empty()) x += " IssueDate=\"" + Escape(n.IssueDate) + "\"";
    x += " TaxYearEnd=\"" + Escape(Field(n, "year").empty() ? "2008" : Field(n, "year")) + "\">";
    // The element is left out when the key is absent, but a key with an empty value gives an empty
    // element.
    auto add = [&](const std::string& name, const std::string& key) {
        if (n.Fields.count(key)) x += "<" + name + ">" + Escape(Field(n, key)) + "</" + name + ">";
    };
    add("EmployerRef", "employer");
    // The wrapper is written when either part of the name is given, so a notice without a name has
    // no empty Name element.
    if (n.Fields.count("forename") || n.Fields.count("surname")) {
        x += "<Name>";
        add("Forename", "forename");
        add("Surname", "surname");
        x += "</Name>";
    }
    add("NINO", "nino");
    add("EffectiveDate", "effective");
    if (n.Fields.count("code")) {
        x += "<TaxCode";
        // The indicator is an attribute of the tax code, so it has no effect in a notice without a
        // code.
        if (n.Fields.count("w1m1")) x += " Week1Month1Indicator=\"" + Escape(Field(n, "w1m1")) + "\"";
        x += ">" + Escape(Field(n, "code")) + "</TaxCode>";
    }
    add("TotalPreviousPay", "pay");
    add("TotalPreviousTax", "tax");
    add("LoanStartDate", "start");
    add("StopDate", "stop");
    add("Text", "text");
    // The field holds a count of filler characters, which lets a scenario make a reply as large as
    // it likes. It has to be a number, or stoul throws.
    if (n.Fields.count("padding"))
        x += "<Padding>" + std::string(std::stoul(Field(n, "padding")), 'x') + "</Padding>";
    return x + "</" + element + ">";
}

bool Listed(const std::vector<std::string>& list, const std::string& type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

} // namespace

// Returns false for a key it does not know and for a notice with fewer than four parts. Faults,
// date faults and notices add up over repeated lines, while a later mode, token or error for the
// same type replaces the earlier one.
bool ReadDpsScenarioLine(DpsScenario& s, const std::string& key, const std::string& rest) {
    if (key == "dps-mode")
        s.TestService = rest == "test";
    else if (key == "dps-token")
        s.Token = rest;
    else if (key == "dps-token-fault")
        s.TokenFault = rest == "yes";
    else if (key == "dps-error") {
        // The type runs up to the first blank and the rest is the description. Without a blank the
        // whole text is the type and the description is empty.
        const size_t sp = rest.find(' ');
        s.Errors[rest.substr(0, sp)] = sp == std::string::npos ? "" : rest.substr(sp + 1);
    } else if (key == "dps-fault")
        s.Faults.push_back(rest);
    else if (key == "dps-date-fault")
        s.DateFaults.push_back(rest);
    else if (key == "dps-notice") {
        const auto parts = Split(rest, '|');
        if (parts.size() < 4) return false;
        // The first four parts go by position and the third must be a number, or stol throws. From
        // the fifth on they are key=value pairs.
        DpsNotice n{parts[0], parts[1], std::stol(parts[2]), parts[3], {}};
        for (size_t i = 4; i < parts.size(); ++i) {
            // Splits at the first equals sign, so a value may contain more of them. A part without
            // one is ignored.
            const size_t eq = parts[i].find('=');
            if (eq != std::string::npos) n.Fields[parts[i].substr(0, eq)] = parts[i].substr(eq + 1);
        }
        s.Notices.push_back(n);
    } else
        return false;
    return true;
}

// The order of the checks matters: a token request is answered first because it cannot carry a
// token yet, and the other calls must show the scenario's token before anything else is looked at.
std::string DpsReply(const DpsScenario& s, const std::string& path, const std::string& body) {
    const std::string p = s.TestService ? "ns" : "n1";
    // True when the path begins with this text, so anything may follow it.
    if (path.rfind("/dpsauthentication", 0) == 0) {
        if (s.TokenFault || body.find("<wsse:Password>") == std::string::npos)
            return Fault(s, "Authentication failed");
        // The token travels escaped twice, as the service sends it.
        std::string token =
            "<wsse:BinarySecurityToken ValueType=\"DPS\">" + s.Token + "</wsse:BinarySecurityToken>";
        // An opening bracket becomes &lt; and then &amp;lt;, so the client has to unescape twice
        // to get the element back.
        token = Escape(Escape(token));
        return Envelope(s, "<ns:DPSrequestTokenResponse xmlns:ns=\"https://hmrc.gov.uk/dpsauthentication\">"
                           "<ns:DPSrequestTokenResult>" +
                               token + "</ns:DPSrequestTokenResult></ns:DPSrequestTokenResponse>");
    }
    const std::string type = DpsElement(body, "m:dataType");
    // The token must come back unescaped and directly between its tags, as the scenario gives it.
    if (body.find(">" + s.Token + "</wsse:BinarySecurityToken>") == std::string::npos)
        return Envelope(s, "<DPSerror xmlns=\"" + Taxation +
                               "DPSwrapper/1\" description=\"Token not recognised\"/>");
    const bool dateToIndex = body.find("<m:DPSdate2index") != std::string::npos;
    if (dateToIndex) {
        if (Listed(s.DateFaults, type)) return Fault(s, "No index for that date");
        // The index of the last notice issued before the date.
        const std::string date = DpsElement(body, "m:date");
        // Finds the highest sequence number dated strictly before the day. With notices 3 of
        // 2008-04-01 and 5 of 2008-04-10, the date 2008-04-10 gives 3, so a later fetch still
        // returns number 5. Dates are compared as text, which works when the year comes first.
        // With no earlier notice the index is 0.
        long index = 0;
        for (const DpsNotice& n : s.Notices)
            if (n.DataType == type && n.IssueDate < date) index = std::max(index, n.Sequence);
        return Envelope(s, "<" + p + ":DPSdate2indexResponse xmlns:" + p + "=\"https://hmrc.gov.uk/dps\"><" +
                               p + ":DPSdate2indexResult>" + std::to_string(index) + "</" + p +
                               ":DPSdate2indexResult></" + p + ":DPSdate2indexResponse>");
    }
    // A fault wins over an error set for the same type. Date faults are kept in a list of their
    // own, so a scenario can fail one call and let the other work.
    if (Listed(s.Faults, type)) return Fault(s, "Service unavailable");
    if (const auto e = s.Errors.find(type); e != s.Errors.end())
        return Envelope(s, "<DPSerror xmlns=\"" + Taxation + "DPSwrapper/1\" description=\"" +
                               Escape(e->second) + "\"/>");
    // The leading zero makes a missing or empty element read as 0, and a number is unchanged by
    // it: "12" becomes "012", which is still 12.
    const long got = std::stol("0" + DpsElement(body, "m:got"));
    std::string notices;
    long count = 0, mark = got;
    // Notices go out in scenario order, and the mark is the highest number sent. With 3 already
    // held and notices 2, 4 and 6 on file, two are returned and the mark is 6. When nothing is
    // new, the count is 0 and the client gets its own mark back.
    for (const DpsNotice& n : s.Notices)
        if (n.DataType == type && n.Sequence > got) {
            notices += NoticeXml(n);
            ++count;
            mark = std::max(mark, n.Sequence);
        }
    return Envelope(
        s, "<" + p + ":DPSretrieveResponse xmlns:" + p + "=\"https://hmrc.gov.uk/dps\"><DPSdata xmlns=\"" +
               Taxation + "DPSwrapper/1\"><DPSheader><NItemsReturned>" + std::to_string(count) +
               "</NItemsReturned><HighWaterMark>" + std::to_string(mark) + "</HighWaterMark></DPSheader>" +
               notices + "</DPSdata></" + p + ":DPSretrieveResponse>");
}

} // namespace standin
