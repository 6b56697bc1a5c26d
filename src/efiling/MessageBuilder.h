#pragma once
// One call that the submitting screens and the tool share: the identity of the submission from the
// mode and the settings, then the whole message of its kind, or the box that refused it.
#include <optional>
#include <string>

#include "efiling/EndOfYearReturn.h"
#include "efiling/InYearMovements.h"
#include "efiling/P38AReturn.h"

namespace efiling {

struct MessageRequest {
    SubmissionKind Kind = SubmissionKind::EndOfYear;
    ServiceMode Mode = ServiceMode::Live;
    std::string SchemeCessationDate; // the main return and amendments
    bool P35Only = false;            // an amendment of the P35 alone
    int EmployeeNumber = 0;          // the in-year movements
    bool Deceased = false;
    bool Director = false;
    P45Part3Details P45Part3;
    P46Details P46;
};

struct PreparedMessage {
    MessageContext Context;
    OutgoingXML Xml;
    std::optional<Refusal> Refused;
    // The main return: its boxes and the snapshots to be stored with it when it is acknowledged.
    printing::P35Totals Totals;
    P14Snapshots Snapshots{};
    int P14Count = 0;
    // An amendment: the comparison it was built from.
    std::optional<P14Amendment> Amendment;
};

// Reads what the kind needs from the data set (EOYData.p07, the P38A entries, the accepted return).
PreparedMessage PrepareMessage(const store::DataSet& data, const store::PracticeSettings& practice,
                               const store::TaxParameters& tax, const EfilingConfig& config,
                               const MessageRequest& request);

// The box of an amendment with no accepted return to amend.
Refusal NoAcceptedSubmission();
// The box of an amendment whose accepted return holds an employee no longer on the payroll.
Refusal AmendmentNotPossible();

// The message as posted, from a saved copy whose password was masked.
std::string WithPassword(const std::string& maskedCopy, const SubmissionIdentity& identity);

// The service a message names in its own elements: its header's GatewayTest (the test service) and
// its IRheader's TestMessage (a test in the live service). Nullopt when it is not well-formed XML.
struct MessageService {
    bool TestService = false;
    bool TestInLive = false;
};
std::optional<MessageService> ReadMessageService(const std::string& xml);

// The message with the password of its sender's authentication masked, as a saved copy holds it.
// Throws EfilingError when a password is there that cannot be masked.
std::string WithoutPassword(const std::string& xml);

} // namespace efiling
