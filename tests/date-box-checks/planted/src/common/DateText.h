#pragma once
// The library's reading of a typed date, as the program declares it.
#include <string>
#include <string_view>

namespace common {
struct TypedDateCheck {
    std::string Text;
    bool Refused = false;
};
TypedDateCheck LeaveDateText(std::string_view typed, bool towardsCalendar);
TypedDateCheck CheckTypedDate(const std::string& text);
} // namespace common
