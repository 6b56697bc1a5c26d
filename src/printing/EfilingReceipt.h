#pragma once
// The one-page receipt of an end-of-year Internet submission to HMRC: the practice, the Gateway user
// and the times of the exchange with the Gateway.
#include <array>
#include <optional>
#include <string>

#include "common/PrintPrimitives.h"
#include "store/PracticeSettings.h"

namespace printing {

// What the Gateway exchange of the last transmission left behind, in memory only.
struct TransmissionRecord {
    std::string CorrelationID;
    // 1: started, 2: acknowledged, 3: re-polled, 4: the response or the time-out.
    std::array<std::string, 4> Log;
};

enum class ReceiptKind { EndOfYear = 1, P38A = 2 };

struct ReceiptRefusal {
    std::string Title;
    std::string Text;
};
// A receipt stands only for a transmission the Gateway acknowledged: without a correlation identifier
// and the start of the transmission there is nothing to give a receipt for.
std::optional<ReceiptRefusal> ReceiptProblem(const TransmissionRecord& transmission);

// Prints and ends the receipt; false (nothing printed) when there is no transmission to show, after the
// refusal's message, or when the printer refused its set-up.
bool PrintEfilingReceipt(common::PrintJob& job, int kind, const store::PracticeSettings& practice,
                         const TransmissionRecord& transmission);

} // namespace printing
