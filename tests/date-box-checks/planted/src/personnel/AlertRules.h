#pragma once
#include "common/DateText.h"

namespace personnel {
// A library's own check of a date's text, inlined into the screen that calls it: its line is the
// library's.
inline bool PrintDateTaken(const std::string& text) {
    return !common::CheckTypedDate(text).Refused;
}
// A library's box check, and one that goes through it: a screen that calls either checks a typed date by
// hand.
std::string LastDone(const std::string& text);
std::string NextDue(const std::string& text);
// Calls neither: a screen may call it.
std::string Reason(const std::string& text);
} // namespace personnel
