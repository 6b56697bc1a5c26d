#pragma once
// Numbers as the screens, printouts and files show them, and numbers read from a text: the one place
// figures turn into text and back. Every conversion here is the C locale's whatever the desktop's (a
// point, never a comma), by std::to_chars and std::from_chars, so neither the desktop's locale nor a
// library that sets it can change a figure.
#include <optional>
#include <string>
#include <string_view>

namespace common {

// "####0.00": two decimals, half away from zero, no thousands separators; never "-0.00".
std::string FormatAmountText(double amount);
// "####0": a whole number.
std::string FormatWholeText(long number);
// The value with `decimals` decimals as printf's "%.Nf" writes it in the C locale: the exact binary value
// rounded (an exact half to even), no thousands separators.
std::string FixedText(double value, int decimals);
// The value to `significant` significant digits as printf's "%.Ng" (and a stream of that precision) writes
// it in the C locale: no trailing zeros, the exponent form for very large or small values.
std::string GeneralText(double value, int significant);
// A number as its plain decimal text, as printing a number shows it: a double to at most 15
// significant digits, a float as the shortest text that reads back the same; no trailing zeros, never
// the exponent form or "-0" (12.5 is "12.5", 0.00001 is "0.00001").
std::string NumberText(double value);
std::string NumberText(float value);
// The number at the start of a text (leading blanks skipped, an optional sign, digits, one decimal
// point); 0 when there is none.
double LeadingValue(std::string_view text);
// The amount a clerk typed into an amount box: its leading number, where a text with a comma and no point
// has that comma as its decimal point (the decimal key of a desktop that writes 1234,56), and commas
// before a point group thousands (1,234.56).
double TypedAmount(std::string_view text);
// The number a whole text is: an optional sign, digits and at most one decimal point, at least one digit,
// nothing else (no blanks, exponent or comma); none otherwise.
std::optional<double> NumberOf(std::string_view text);
// The whole number a whole text is (an optional minus, digits, nothing else); none otherwise or out of
// range.
std::optional<long> WholeOf(std::string_view text);

} // namespace common
