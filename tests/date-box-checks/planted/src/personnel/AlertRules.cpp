#include "personnel/AlertRules.h"

namespace personnel {
std::string LastDone(const std::string& text) {
    return common::CheckTypedDate(text).Text;
}

std::string NextDue(const std::string& text) {
    return LastDone(text) + "!";
}

std::string Reason(const std::string& text) {
    return text + ".";
}
} // namespace personnel
