#pragma once
// Checks shared by every screen that takes a tax code, a date or an NI number.
#include <initializer_list>
#include <string>

#include "platform/Prompter.h"

namespace common {

// −1 when acceptable; 0 when not, after showing the reason (an empty code is refused silently).
int ValidateTaxCode(const std::string& code, platform::Prompter& prompter);

// 0 when the text holds only digits and '/'; 1 after showing the date-format message.
int CheckDateCharacters(const std::string& text, platform::Prompter& prompter);

// −1 when the NI number is empty or starts with a prefix HMRC issues; 0 otherwise. Shows nothing.
int ValidateNINumberPrefix(const std::string& niNumber);

// A message's paragraphs, separated by a blank line.
std::string Paragraphs(std::initializer_list<std::string> parts);

// The value of the leading digits of a text (0 when there are none).
long LeadingNumber(const std::string& text);

} // namespace common
