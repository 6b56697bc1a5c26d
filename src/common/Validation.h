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

// A message box a screen shows: its title, text and icon.
struct ScreenMessage {
    std::string Title;
    std::string Text;
    platform::Icon IconShown = platform::Icon::Warning;
};

// What leaving a date box leaves in it. Refused: the box is emptied and takes the focus back.
struct TypedDateCheck {
    std::string Text;
    bool Refused = false;
};
// The check of a typed date on leaving its box: an empty box passes; characters other than digits and "/"
// get CheckDateCharacters' message; a date is rewritten "dd/mm/yyyy" (two-digit years and years before
// 1920 as ParseDate reads them); any other text gets the screen's own message.
TypedDateCheck CheckTypedDate(const std::string& text, const ScreenMessage& notADate,
                              platform::Prompter& prompter);

// −1 when the NI number is empty or starts with a prefix HMRC issues; 0 otherwise. Shows nothing.
int ValidateNINumberPrefix(const std::string& niNumber);

// A message's paragraphs, separated by a blank line.
std::string Paragraphs(std::initializer_list<std::string> parts);

// The value of the leading digits of a text (0 when there are none).
long LeadingNumber(const std::string& text);

} // namespace common
