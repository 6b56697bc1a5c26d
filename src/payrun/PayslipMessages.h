#pragma once
// The payslip messages of the month being run: what the broadcast and single-employee dialogs accept,
// how wide a message may print, and where an accepted message goes.
#include <functional>
#include <optional>
#include <string>

#include "payrun/AdjustmentGrid.h"
#include "payrun/PayrunSetup.h"
#include "platform/PrintCanvas.h"
#include "store/DataSet.h"

namespace payrun {

// A message prints on at most two payslip lines, in this font.
platform::PrintFont PayslipMessageFont();
inline constexpr double MaxPayslipMessageWidth = 320; // mm

// The printed width of a text in millimetres; nullopt when it cannot be measured.
using MessageWidthMeasure = std::function<std::optional<double>(const std::string& text)>;

// The check after every change of a message box. Fits: nothing to do. TooWide: the box takes
// Shortened and the check runs again. Unmeasured: the text stays as typed.
struct MessageWidthCheck {
    enum class Result { Fits, TooWide, Unmeasured } Outcome = Result::Fits;
    std::optional<GridMessage> Message;
    std::string Shortened;
};
MessageWidthCheck CheckPayslipMessageWidth(const std::string& text, const MessageWidthMeasure& measure);

// The refusal of a text with a double quote, a comma or a colon (in that order); nullopt when accepted.
std::optional<GridMessage> ForbiddenMessageCharacter(const std::string& text);

// What is stored of an accepted text: one carriage return and one line feed taken out, then trimmed.
std::string PayslipMessageToStore(const std::string& text);

// An employee a broadcast reaches: a record in use without a leaving date.
bool ReceivesBroadcast(const store::EmployeeRecord& employee);

// The broadcast box's opening text: the month's message when every current employee has that same
// non-empty message, else empty.
std::string BroadcastBoxText(const PayrunState& state, const store::DataSet& data);

// Both set only the month being run; the broadcast leaves leavers' and free records' messages alone.
void StoreBroadcastMessage(PayrunState& state, const store::DataSet& data, const std::string& text);
void StoreSingleMessage(PayrunState& state, int employee, const std::string& text);

} // namespace payrun
