#pragma once
// The stand-in of HMRC's DPS web services, served by the stand-in Gateway for paths under "/dps": the
// token request, the retrieve of a data type's notices after a mark, and the date-to-index request,
// with the live or test service's envelope prefixes, errors and SOAP faults as the scenario says.
#include <map>
#include <string>
#include <vector>

namespace standin {

struct DpsNotice {
    std::string DataType; // P6, P9, SL1, SL2, AR, NOT
    std::string FormType;
    long Sequence = 0;
    std::string IssueDate;                     // yyyy-mm-dd as sent; empty: no attribute
    std::map<std::string, std::string> Fields; // forename, surname, nino, code, w1m1, pay, tax, ...
};

struct DpsScenario {
    bool TestService = false;          // SOAP-ENV:/ns: prefixes instead of env:/n1:
    std::string Token = "DPS-TOKEN-1"; // the value inside the token element
    bool TokenFault = false;
    std::map<std::string, std::string> Errors; // data type -> DPSerror description
    std::vector<std::string> Faults;           // data types whose retrieve answers a SOAP fault
    std::vector<std::string> DateFaults;       // data types whose date-to-index answers a fault
    std::vector<DpsNotice> Notices;
};

// Reads one scenario line whose key starts "dps-"; false when the key is not one of them. Keys:
// dps-mode live|test, dps-token VALUE, dps-token-fault yes, dps-error TYPE TEXT..., dps-fault TYPE,
// dps-date-fault TYPE, dps-notice TYPE|FORM|SEQUENCE|ISSUEDATE|key=value|... (keys employer, year,
// forename, surname, nino, effective, code, w1m1, pay, tax, start, stop, text, padding).
bool ReadDpsScenarioLine(DpsScenario& scenario, const std::string& key, const std::string& rest);

// The reply to a request under "/dps".
std::string DpsReply(const DpsScenario& scenario, const std::string& path, const std::string& body);

} // namespace standin
