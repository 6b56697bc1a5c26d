#pragma once
// Numbers as the screens and printouts show them, and the number at the start of a typed text.
#include <string>
#include <string_view>

namespace common {

// "####0.00": two decimals, half away from zero, no thousands separators; never "-0.00".
std::string FormatAmountText(double amount);
// "####0": a whole number.
std::string FormatWholeText(long number);
// The number at the start of a text (leading blanks skipped, an optional sign, digits, one decimal
// point); 0 when there is none.
double LeadingValue(std::string_view text);

} // namespace common
