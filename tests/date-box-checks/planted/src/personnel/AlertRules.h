#pragma once
#include "common/DateText.h"

namespace personnel {
// A library's own check of a date's text, inlined into the screen that calls it: its line is the
// library's.
inline bool PrintDateTaken(const std::string& text) {
    return !common::CheckTypedDate(text).Refused;
}
} // namespace personnel
