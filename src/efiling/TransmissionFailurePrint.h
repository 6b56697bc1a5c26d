#pragma once
// The printed list of the errors HMRC returned for a rejected submission.
#include <vector>

#include "common/PrintPrimitives.h"
#include "efiling/GatewayProtocol.h"

namespace efiling {

// The failure screen's text box: each row's number, location and text.
std::string TransmissionErrorListText(const std::vector<BusinessError>& errors);

// Prints and ends the document; false when the printer refused its set-up.
bool PrintTransmissionErrors(common::PrintJob& job, const std::vector<BusinessError>& errors);

} // namespace efiling
