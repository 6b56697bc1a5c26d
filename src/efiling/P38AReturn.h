#pragma once
// The P38A return: the employer's supplementary return for people paid in the year with no P14.
#include <vector>

#include "efiling/MessageFrame.h"
#include "store/Records.h"

namespace efiling {

// Body, IRenvelope, its IRheader (never a test marker) and the head of P38AReturn.
void ConstructP38AHeaderXML(OutgoingXML& xml, const MessageContext& m, int entryCount);
// One Employee element per entry and the P38ACount.
void ConstructP38AEmployeesXML(OutgoingXML& xml, const std::vector<store::P38AEmployeeRecord>& entries);

// The whole message of the entries (at most 20 are sent).
OutgoingXML BuildP38AMessage(const MessageContext& m, const std::vector<store::P38AEmployeeRecord>& entries);

} // namespace efiling
