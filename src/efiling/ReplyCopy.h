#pragma once
// The raw text of the last reply from HMRC, kept in the data folder for the practice's records.
#include <string>

#include "efiling/GatewayTexts.h"
#include "store/DataSet.h"

namespace efiling {

inline constexpr const char* ReplyCopyFileName = "ReplyBuffer";

// Replaces the copy with `reply` and CR LF; false when it cannot be written, with the reason in `why`.
bool KeepReplyCopy(const store::DataSet& data, const std::string& reply, std::string* why = nullptr);

// What the operator is told when a reply cannot be kept, and so is not read; `why`, when known, is added
// as the last paragraph (the file that could not be written, and why).
GatewayMessage ReplyNotKeptMessage(const std::string& why = {});

} // namespace efiling
