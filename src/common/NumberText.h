#pragma once
// Numbers as the screens and printouts show them, and the number at the start of a typed text.
#include <string>
#include <string_view>

namespace common {

// "####0.00": two decimals, half away from zero, no thousands separators; never "-0.00".
std::string FormatAmountText(double amount);
// "####0": a whole number.
std::string FormatWholeText(long number);
// A number as its plain decimal text, as printing a number shows it: a double to at most 15
// significant digits, a float as the shortest text that reads back the same; no trailing zeros, never
// the exponent form or "-0" (12.5 is "12.5", 0.00001 is "0.00001").
std::string NumberText(double value);
std::string NumberText(float value);
// The number at the start of a text (leading blanks skipped, an optional sign, digits, one decimal
// point); 0 when there is none.
double LeadingValue(std::string_view text);

} // namespace common
