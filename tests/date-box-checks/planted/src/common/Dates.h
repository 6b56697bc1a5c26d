#pragma once
// The library's reading of a date's text, as the program declares it.
#include <optional>
#include <string_view>

namespace common {
struct Date {
    int Day = 0, Month = 0, Year = 0;
};
std::optional<Date> ParseDate(std::string_view text);
} // namespace common
