#pragma once
// The end-of-year return: its P35 part (original or amended), one P14 part per employee, and the whole
// message as the transmission step assembles it.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "efiling/MessageFrame.h"
#include "efiling/P14Snapshot.h"
#include "efiling/P35Record.h"
#include "printing/P35.h"
#include "store/DataSet.h"
#include "store/TaxParameters.h"

namespace efiling {

struct EndOfYearInputs {
    const store::DataSet& Data;
    store::TaxParameters Tax;
    store::EOYDataRecord Eoy;
    std::string SchemeCessationDate; // dd/mm/yyyy, empty when the scheme continues
};

// Whether an employee was calculated under a contracted-out letter (D, E, F, G, L, S) in the year;
// `flags` narrows it to the amended employees and the months with NI figures.
bool ContractedOutLetterUsed(const store::DataSet& data,
                             const std::array<int, store::MaxEmployees + 1>* flags = nullptr);

// "<EndOfYearReturn>" to "</P35>" of an original return, with the year's boxes.
void ConstructP35XML(OutgoingXML& xml, const MessageContext& m, const EndOfYearInputs& in,
                     const printing::P35Totals& totals);
// "<EndOfYearReturn>" to "</P35Amended>": the boxes now less those of the accepted return.
void ConstructP35AmendedXML(OutgoingXML& xml, const MessageContext& m, const EndOfYearInputs& in,
                            const printing::P35Totals& totals, const EOYP35Record& accepted,
                            const std::array<int, store::MaxEmployees + 1>& flags);

// The P14 of one employee, its figures from the employee's snapshot.
void ConstructP14XML(OutgoingXML& xml, const store::EmployeeRecord& employee, const EOYP14Record& snapshot);
// The P14Amended of one changed employee; a refusal (more than four NI letters) instead when HMRC would
// not take it.
std::optional<Refusal> ConstructP14AmendedXML(OutgoingXML& xml, const store::EmployeeRecord& employee,
                                              const P14Amendment& amendment, int employeeNumber);

// The tax code as the P14 sends it; nullopt when no Code element is written.
std::optional<std::string> P14TaxCode(const std::string& trimmedCode, double thisEmploymentTax);

// The stored records of the accepted return (records 1..120 and record 1 of the two files). A missing
// or short file reads as blank slots and no stored P35.
P14Snapshots ReadAcceptedP14Snapshots(const platform::Folder& data);
EOYP35Record ReadAcceptedP35(const platform::Folder& data);

// A whole message, or the refusal that stopped it.
struct BuiltMessage {
    OutgoingXML Xml;
    std::optional<Refusal> Refused;
    printing::P35Totals Totals; // the year's boxes (the main return)
    P14Snapshots Snapshots{};   // the snapshots the message was built from, to be stored with it
    int P14Count = 0;           // P14 or P14Amended parts written
};

// The count element closing the P14s: a return leaves a count of 0 empty, an amendment writes "0".
std::string P14CountLine(int count, bool amendment);

// The main return: snapshots, header, IRheader, P35, the P14 of every employee in use but partners, the
// count and the closing lines.
BuiltMessage BuildEndOfYearMessage(const MessageContext& m, const EndOfYearInputs& in);
// An amendment against the accepted return; `p35Only` sends the amended P35 without P14Amended parts.
BuiltMessage BuildAmendmentMessage(const MessageContext& m, const EndOfYearInputs& in,
                                   const P14Amendment& amendment, const EOYP35Record& accepted, bool p35Only);

} // namespace efiling
