#pragma once
// The check every date box makes of what was typed in it, as the box is left.
#include <string>

#include "platform/Prompter.h"

namespace common {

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
// An empty box passes; characters other than digits and "/" get CheckDateCharacters' message; a date is
// rewritten "dd/mm/yyyy" (two-digit years and years before 1920 as ParseDate reads them); any other text
// gets the screen's own message.
TypedDateCheck CheckTypedDate(const std::string& text, const ScreenMessage& notADate,
                              platform::Prompter& prompter);

} // namespace common
