#pragma once
// The operator's messages of the DPS exchange, the notice list and the notice screens.
#include <string>

#include "efiling/GatewayTexts.h"

namespace efiling {

inline constexpr const char* HMRCWebSite = "www.hmrc.gov.uk";

// The request of a data type could not be made or its reply did not arrive ("Communication Error").
GatewayMessage DPSTransportFailureMessage(const std::string& dataType);
// The token request was refused or its reply could not be read.
GatewayMessage DPSCredentialsMessage();
// The download failed at `stage`.
GatewayMessage DPSPositionMessage(const std::string& stage);
// A retrieve reply was a fault or an error; `errorText` empty when there is none to show.
GatewayMessage DPSAfterAuthenticationMessage(const std::string& errorText);
GatewayMessage DPSDateIndexMessage(const std::string& dataType, const std::string& reason);
GatewayMessage DPSDateIndexPositionMessage(const std::string& dataType);
// The stage text of a data type ("Error occurred when picking up P9s.").
std::string DPSStageText(const std::string& dataType);
inline constexpr const char* DPSSortingStage = "Error occurred when rearranging messages into date order.";
// Notices too long for the record, kept out of the store whole (one line each: type and number).
GatewayMessage DPSNoticesRefusedMessage(const std::string& lines);

// After a download that found nothing new: OK goes on to the list.
GatewayMessage DPSNoNewMessagesQuestion(bool anyStored);
GatewayMessage DPSRefreshNoNewMessagesQuestion();

} // namespace efiling
